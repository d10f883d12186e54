// Declared Windows functions: finding them, and calling them with their arguments in order.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <vector>

#include "runtime/win32/dll_call.h"

namespace mavo::test {
namespace {

std::vector<std::intptr_t> g_seen;

std::intptr_t WINAPI EightWords(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d,
                                std::intptr_t e, std::intptr_t f, std::intptr_t g,
                                std::intptr_t h) {
    g_seen = {a, b, c, d, e, f, g, h};
    return a - h;
}

TEST(DeclaredFunctions, TheProgramsFourDeclarationsAreFound) {
    EXPECT_NE(nullptr, FindDeclaredFunction("kernel32.dll", "GetCurrentProcess"));
    EXPECT_NE(nullptr, FindDeclaredFunction("advapi32.dll", "OpenProcessToken"));
    EXPECT_NE(nullptr, FindDeclaredFunction("advapi32.dll", "LookupPrivilegeValueA"));
    EXPECT_NE(nullptr, FindDeclaredFunction("advapi32.dll", "AdjustTokenPrivileges"));
}

TEST(DeclaredFunctions, AMissingLibraryOrFunctionIsNotFound) {
    EXPECT_EQ(nullptr, FindDeclaredFunction("no-such-library.dll", "GetCurrentProcess"));
    EXPECT_EQ(nullptr, FindDeclaredFunction("kernel32.dll", "NoSuchFunction"));
    EXPECT_EQ(nullptr, FindDeclaredFunction("kernel32.dll", ""));
}

TEST(DeclaredFunctions, ACallPassesTheArgumentsInOrderAndGivesTheResult) {
    bool balanced = false;
    void* process = FindDeclaredFunction("kernel32.dll", "GetCurrentProcess");
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(GetCurrentProcess()),
              CallDeclaredFunctionChecked(process, {}, &balanced));
    EXPECT_TRUE(balanced);

    void* mulDiv = FindDeclaredFunction("kernel32.dll", "MulDiv");
    const std::array<std::intptr_t, 3> args{10, 6, 4};
    balanced = false;
    EXPECT_EQ(15, CallDeclaredFunctionChecked(mulDiv, args, &balanced));
    EXPECT_TRUE(balanced);

    const std::array<std::intptr_t, 8> eight{1, 2, 3, 4, 5, 6, 7, 80};
    balanced = false;
    EXPECT_EQ(-79,
              CallDeclaredFunctionChecked(reinterpret_cast<void*>(&EightWords), eight, &balanced));
    EXPECT_TRUE(balanced);
    EXPECT_EQ(std::vector<std::intptr_t>(eight.begin(), eight.end()), g_seen);
}

TEST(DeclaredFunctions, AFailedCallLeavesItsOutputAtZero) {
    // OpenProcessToken with a handle that is no process: the token handle stays 0.
    void* open = FindDeclaredFunction("advapi32.dll", "OpenProcessToken");
    std::intptr_t token = 0;
    const std::array<std::intptr_t, 3> args{0, 0x28, reinterpret_cast<std::intptr_t>(&token)};
    bool balanced = false;
    EXPECT_EQ(0, static_cast<std::int32_t>(CallDeclaredFunctionChecked(open, args, &balanced)));
    EXPECT_TRUE(balanced);
    EXPECT_EQ(0, token);
}

}  // namespace
}  // namespace mavo::test
