/*
 * Switches on one privilege in the process's own token through a chain of indexed DLL calls. The
 * process handle opens the token, the looked-up LUID is copied into the new state, and the last
 * call takes both. All their output lands in one heap record, which must stay allocated until that
 * call returns.
 */
#include <cstdint>
#include <cstring>

#include "runtime/library_commands.h"
#include "runtime/value.h"
#include "update/declared_functions.h"
#include "update/version_check.h"

namespace mavo {

namespace {

// The Windows records, as 32-bit little-endian words.
struct PrivilegeRecords {
    std::uint32_t luid[2];      // low part, high part
    std::uint32_t newState[4];  // count, luid low, luid high, attributes
    std::uint32_t previousState[4];
    std::uint32_t returnedLength;
    std::intptr_t token;  // a handle is as wide as a pointer
};

constexpr std::intptr_t kTokenAdjustPrivileges = 0x20;
constexpr std::intptr_t kTokenQuery = 0x08;
constexpr std::uint32_t kPrivilegeEnabled = 2;

std::intptr_t Address(const void* p) {
    return reinterpret_cast<std::intptr_t>(p);
}

}  // namespace

bool EnableDebugPrivilege() {
    auto* records = static_cast<PrivilegeRecords*>(AllocValue(sizeof(PrivilegeRecords)));
    // Zeroed first, so a field that no call fills reads as 0.
    std::memset(records, 0, sizeof *records);

    const std::intptr_t process = CallDllCommand(kGetCurrentProcess, {});
    CallDllCommand(kOpenProcessToken,
                   {process, kTokenAdjustPrivileges | kTokenQuery, Address(&records->token)});
    CallDllCommand(kLookupPrivilegeValueA,
                   {Address(""), Address("SeDebugPrivilege"), Address(records->luid)});
    records->newState[0] = 1;
    records->newState[1] = records->luid[0];
    records->newState[2] = records->luid[1];
    records->newState[3] = kPrivilegeEnabled;
    // The 0 after the token is DisableAllPrivileges as FALSE; with TRUE the call would ignore
    // newState.
    const std::intptr_t adjusted = CallDllCommand(
        kAdjustTokenPrivileges,
        {records->token, 0, Address(records->newState), sizeof records->previousState,
         Address(records->previousState), Address(&records->returnedLength)});

    FreeValue(records);
    // The API returns a 32-bit BOOL, so only the low 32 bits count.
    return static_cast<std::int32_t>(adjusted) == 1;
}

}  // namespace mavo
