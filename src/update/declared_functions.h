// The Windows functions the program declares, called through CallDllCommand by index.
#pragma once

#include <span>

#include "runtime/startup_services.h"

namespace mavo {

enum DeclaredFunction : int {
    kGetCurrentProcess = 0,
    kOpenProcessToken = 1,
    kLookupPrivilegeValueA = 2,
    kAdjustTokenPrivileges = 3,
};

extern const std::span<const DllDeclaration> kDeclaredFunctions;

}  // namespace mavo
