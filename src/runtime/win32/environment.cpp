#include <string>
#include <utility>
#include <vector>

#include "runtime/win32/gbk.h"
#include "runtime/win32/win32_platform.h"

namespace mavo {

namespace {

using Variable = std::pair<std::wstring, std::wstring>;  // name, value

std::vector<Variable> CopyEnvironment() {
    std::vector<Variable> variables;
    wchar_t* block = GetEnvironmentStringsW();
    if (block == nullptr) return variables;
    for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring_view line(entry);
        // Names such as "=C:" begin with "=": the separator is the first "=" after the start.
        const std::size_t equals = line.find(L'=', 1);
        if (equals == std::wstring_view::npos) continue;
        variables.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    FreeEnvironmentStringsW(block);
    return variables;
}

// The environment as the program found it. The copy is taken during static initialisation,
// before main and before any code of ours can call SetEnvironmentVariable, so that what a handler
// reads never depends on what the process did to its environment since it started.
const std::vector<Variable>& StartEnvironment() {
    static const std::vector<Variable> variables = CopyEnvironment();
    return variables;
}
[[maybe_unused]] const bool kStartEnvironmentTaken = (StartEnvironment(), true);

bool SameName(std::wstring_view a, std::wstring_view b) {
    // The system compares variable names ordinally without letter case, and so do we.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

Text Win32Platform::ReadEnvironmentVariable(std::string_view name) {
    if (name.empty()) return nullptr;
    const std::wstring wideName = GbkToWide(name);
    for (const Variable& variable : StartEnvironment()) {
        if (!SameName(variable.first, wideName)) continue;
        return TextOrAbsent(WideToGbk(variable.second));
    }
    return nullptr;
}

}  // namespace mavo
