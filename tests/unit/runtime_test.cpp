/*
 * Exercises the runtime beneath the program: message boxes, start and end of the message loop,
 * fatal errors, memory limits and calls of declared library functions. Most tests set a condition
 * on the headless platform, call one runtime command and look at what the platform recorded. Tests
 * of fatal errors use EXPECT_EXIT, which runs the statement in a child process and checks its exit
 * code and its error output.
 */
#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <string>
#include <vector>

#include "headless_app.h"
#include "runtime/core_commands.h"
#include "runtime/fatal_error.h"
#include "runtime/library_commands.h"
#include "runtime/text_ops.h"
#include "runtime/value.h"

namespace mavo::test {
namespace {

class Runtime_ : public HeadlessApp {};

struct BoxCase {
    BoxButton button;
    std::int32_t answer;
};

// Answers count from 0 in the order of the button codes, so Ok gives 0 and No gives 6. A box
// closed without a button answers as Ok does.
TEST_F(Runtime_, MessageBoxAnswersByTheButtonThatClosedIt) {
    LoadMain();
    const BoxCase cases[] = {
        {BoxButton::Ok, 0},    {BoxButton::Cancel, 1}, {BoxButton::Abort, 2},
        {BoxButton::Retry, 3}, {BoxButton::Ignore, 4}, {BoxButton::Yes, 5},
        {BoxButton::No, 6},    {BoxButton::None, 0},
    };
    for (const BoxCase& c : cases) {
        platform->boxAnswers.push_back(c.button);
        EXPECT_EQ(c.answer, ShowMessageBox("m", 1)) << static_cast<int>(c.button);
    }
}

// An empty caption is kept, and only a missing one is replaced by the default; a null text shows
// as empty. The flags gain 0x2000, turning 1 into 0x2001, unless the caller already asked for
// system-modal with 0x1000.
TEST_F(Runtime_, MessageBoxUsesTheDefaultCaptionOnlyWhenAbsentAndIsTaskModal) {
    LoadMain();
    ShowMessageBox("a", 1);
    ShowMessageBox("b", 0, "");
    ShowMessageBox(nullptr, 0x1000, "禾木博客=提示");
    ASSERT_EQ(3u, platform->boxes.size());
    EXPECT_EQ("信息：", platform->boxes[0].caption);
    EXPECT_EQ(0x2001u, platform->boxes[0].flags);
    EXPECT_EQ("", platform->boxes[1].caption);
    EXPECT_EQ("", platform->boxes[2].text);
    EXPECT_EQ("禾木博客=提示", platform->boxes[2].caption);
    EXPECT_EQ(0x1000u, platform->boxes[2].flags) << "system-modal boxes get no task-modal bit";
}

TEST_F(Runtime_, LoadingTheProgramDataInitialisesOleAndTheCurrentDirectoryOnce) {
    EXPECT_EQ(1, platform->oleInitializations);
    EXPECT_EQ("executable folder", platform->currentDirectoryNote);
}

// The fixture loads the program data but no window, so there is nothing to wait for and no quit
// code is set.
TEST_F(Runtime_, MessageLoopReturnsAtOnceWithoutWindows) {
    RunMessageLoop();
    EXPECT_FALSE(platform->quitCode.has_value());
}

// Global because the exit routine is registered as a plain function and cannot carry state. Tests
// that count calls set it back to 0 first.
int g_exitCalls = 0;
void CountingExitRoutine() {
    ++g_exitCalls;
}

// A start routine for RunApplication: it registers the exit routine before the loop, so that it is
// known by the time the window closes.
int StartAndCloseMain() {
    RuntimeService(Service::RegisterExitRoutine, CountingExitRoutine);
    LoadStartWindow(MainWindow);
    RunMessageLoop();
    return 0;
}

// The message loop callback closes the only window. That sets the quit code to 0, and the exit
// routine runs once.
TEST_F(Runtime_, ClosingTheLastWindowQuitsWithZeroAndCallsTheExitRoutineOnce) {
    platform->httpBodies["http://" MAVO_SITE_HOST "/soft/othost/othost.txt"] = "1";
    platform->messageLoop = [&] { runtime->RequestClose(MainWindow); };
    g_exitCalls = 0;
    EXPECT_EQ(0, runtime->RunApplication(StartAndCloseMain));
    EXPECT_EQ(std::optional<int>(0), platform->quitCode);
    EXPECT_EQ(1, g_exitCalls);
    EXPECT_FALSE(runtime->IsLoaded(MainWindow));
}

// The line with the code appears only for a code other than 0, and the message line only when
// there is a message.
TEST_F(Runtime_, FatalErrorTextsHaveTheirLines) {
    EXPECT_EQ("运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n",
              FatalErrorText(6, "调用DLL命令后发现堆栈错误"));
    EXPECT_EQ("运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n",
              FatalErrorText(0, "载入启动窗口失败"));
    EXPECT_EQ("运行时出错!\r\n\r\n", FatalErrorText(0, ""));
}

using RuntimeDeathTest = Runtime_;

// The process ends with -1, which the parent sees as 255 because only the low eight bits of an
// exit status survive.
TEST_F(RuntimeDeathTest, RuntimeErrorSixShowsTheBoxAndExitsWithMinusOne) {
    g_exitCalls = 0;
    RuntimeService(Service::RegisterExitRoutine, CountingExitRoutine);
    EXPECT_EXIT({ ReportRuntimeError(6); }, ::testing::ExitedWithCode(255), "错误代码：6");
}

TEST_F(RuntimeDeathTest, AStartWindowThatCannotBeBuiltIsFatal) {
    platform->failWindowCreation = true;
    EXPECT_EXIT(LoadStartWindow(MainWindow), ::testing::ExitedWithCode(255), "载入启动窗口失败");
}

// LoadMain is not called, so the unit's window does not exist when its content is read.
TEST_F(RuntimeDeathTest, ReachingAUnitOfAWindowNotLoadedIsFatal) {
    EXPECT_EXIT(ReadUnitProperty(main_window::编辑框1, Property::Content),
                ::testing::ExitedWithCode(255), "未载入欲访问窗口组件所在的窗口");
}

// Without a dllFunction the platform resolves nothing; the message names both the library and the
// function of declared command 1.
TEST_F(RuntimeDeathTest, AMissingDeclaredFunctionIsFatal) {
    platform->dllFunction = nullptr;
    EXPECT_EXIT(CallDllCommand(1, {}), ::testing::ExitedWithCode(255),
                "无法找到指定DLL库文件“advapi32.dll”中的输出命令“OpenProcessToken”");
}

// The platform is told to report this function as leaving the stack unbalanced, which ends in
// error 6.
TEST_F(RuntimeDeathTest, AStackMovedByADeclaredFunctionIsRuntimeErrorSix) {
    LoadMain();
    platform->unbalancedFunctions.insert("kernel32.dll!GetCurrentProcess");
    EXPECT_EXIT(CallDllCommand(0, {}), ::testing::ExitedWithCode(255),
                "错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误");
}

// Every allocation that fails ends in the fatal error with the size that was asked for: the
// runtime heap's own, a standard container's and a plain new. None reaches the exit routine.
TEST_F(RuntimeDeathTest, RunningOutOfMemoryIsTheFatalErrorWithTheSize) {
    g_exitCalls = 0;
    RuntimeService(Service::RegisterExitRoutine, CountingExitRoutine);
    EXPECT_EXIT(
        {
            SetHeapLimitForTests(4096);
            AllocValue(5000);
        },
        ::testing::ExitedWithCode(255), "错误信息：分配 5000 字节内存失败!");
    // The two texts need 6 + 5 bytes and one for the final zero, so 12 are asked for against a
    // limit of 10.
    EXPECT_EXIT(
        {
            SetHeapLimitForTests(10);
            ConcatTexts({"abcdef", "ghijk"});
        },
        ::testing::ExitedWithCode(255), "分配 12 字节内存失败!");
    // Volatile keeps the compiler from knowing the size, so it can neither reject the request nor
    // remove it. Half the range is far beyond any real memory.
    static volatile std::size_t huge = std::numeric_limits<std::size_t>::max() / 2;
    const std::string message = "分配 " + std::to_string(huge) + " 字节内存失败!";
    EXPECT_EXIT(
        {
            std::vector<char> bytes;
            bytes.resize(huge);
        },
        ::testing::ExitedWithCode(255), message.c_str());
    // The plain new must report the same size as the vector, with no exception reaching the
    // caller.
    EXPECT_EXIT({ delete[] new char[huge]; }, ::testing::ExitedWithCode(255), message.c_str());
    EXPECT_EQ(0, g_exitCalls);
}

// The nothrow forms keep their promise: no memory gives null, and the program goes on.
TEST_F(Runtime_, NothrowNewGivesNullWhenNoMemoryCanBeHad) {
    static volatile std::size_t huge = std::numeric_limits<std::size_t>::max() / 2;
    char* bytes = new (std::nothrow) char[huge];
    EXPECT_EQ(nullptr, bytes);
    delete[] bytes;
}

// 10000 bytes exceed the limit of 5000 while 3 fit, so the same limit gives null for one file and
// a value for the other. Running short here is not fatal, unlike in AllocValue.
TEST_F(Runtime_, AFileThatFindsNoMemoryReadsAsAbsent) {
    platform->files["big"] = std::string(10000, 'b');
    platform->files["small"] = "abc";
    const std::size_t live = LiveValueCount();
    SetHeapLimitForTests(5000);
    ByteSet* big = ReadFileBytes("big");
    ByteSet* small = ReadFileBytes("small");
    // Lifted before the first assertion, which could otherwise leave the test with the limit still
    // in force.
    SetHeapLimitForTests(kNoHeapLimit);
    EXPECT_EQ(nullptr, big);
    ASSERT_NE(nullptr, small);
    EXPECT_EQ(3, small->size);
    FreeValue(small);
    // The failed read must leave nothing allocated, and the small value has just been freed.
    EXPECT_EQ(live, LiveValueCount());
}

TEST_F(Runtime_, DeclaredFunctionsResolveOnceAndPassTheirArguments) {
    LoadMain();
    std::vector<std::intptr_t> seen;
    // Replaces the fixture's own function and answers 7 to each call. The arguments are copied
    // because the span only refers to them.
    platform->dllFunction = [&](const std::string&, std::span<const std::intptr_t> args) {
        seen.assign(args.begin(), args.end());
        return std::intptr_t{7};
    };
    EXPECT_EQ(7, CallDllCommand(1, {1, 2, 3}));
    EXPECT_EQ(7, CallDllCommand(1, {4}));
    // assign replaces the earlier contents, so only the second call's single argument is left;
    // nothing of 1, 2, 3 may be passed along with it.
    EXPECT_EQ(std::vector<std::intptr_t>{4}, seen);
}

}  // namespace
}  // namespace mavo::test
