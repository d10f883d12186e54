// A declared function that leaves the stack moved ends the program with runtime error 6.
#include <gtest/gtest.h>

#include "headless_app.h"
#include "runtime/startup_services.h"
#include "update/version_check.h"

namespace mavo::test {
namespace {

using DeclaredCallDeathTest = HeadlessApp;

TEST_F(DeclaredCallDeathTest, AMovedStackDuringTheVersionCheckShowsTheFiveLineBox) {
    // Every function reports success, so the moved stack alone can end the run.
    platform->dllFunction = [](const std::string&, std::span<const std::intptr_t>) {
        return std::intptr_t{1};
    };
    platform->unbalancedFunctions.insert("advapi32.dll!AdjustTokenPrivileges");
    // The exit happens in a child process, so the fixture here survives it. The anchors demand
    // that the box text is the whole error output.
    EXPECT_EXIT(LoadMain("1"), ::testing::ExitedWithCode(255),
                "^\\[错误\\] 运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈"
                "错误\r\n$");
}

// If the run went on past the first call, a second box or "still running" would follow and the
// closing anchor would fail.
TEST_F(DeclaredCallDeathTest, TheFirstUnbalancedCallEndsTheRunBeforeTheNext) {
    platform->dllFunction = [](const std::string&, std::span<const std::intptr_t>) {
        return std::intptr_t{0};
    };
    platform->unbalancedFunctions.insert("kernel32.dll!GetCurrentProcess");
    EXPECT_EXIT(
        {
            LoadMain("1");
            std::fprintf(stderr, "still running");
        },
        ::testing::ExitedWithCode(255), "^\\[错误\\] [^\n]*\n\r\n错误代码：6\r\n\r\n[^\n]*\n$");
}

}  // namespace
}  // namespace mavo::test
