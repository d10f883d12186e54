/*
 * Lists the DLL functions in the order of DeclaredFunction, whose values are indexes here, so both
 * must change together.
 */
#include "update/declared_functions.h"

namespace mavo {

namespace {
constexpr DllDeclaration kDeclarations[] = {
    {"kernel32.dll", "GetCurrentProcess"},
    {"advapi32.dll", "OpenProcessToken"},
    {"advapi32.dll", "LookupPrivilegeValueA"},
    {"advapi32.dll", "AdjustTokenPrivileges"},
};
}  // namespace

const std::span<const DllDeclaration> kDeclaredFunctions{kDeclarations};

}  // namespace mavo
