// What only shows from outside a process: exit codes, the exit routine, the fatal error box; and
// the message box command answered by a watcher.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "runtime/core_commands.h"
#include "win32/support/child_programs.h"
#include "win32/support/find_window.h"
#include "win32/support/input.h"
#include "win32/support/message_box_watcher.h"
#include "win32/support/win32_app.h"

namespace mavo::test {

namespace {

// Counts matches anywhere in the text. For "exit\nexit\n" the search finds positions 0 and 5 and
// returns 2. Text without a match, including an empty file, gives 0.
int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

// Polls every 50 ms until the child has a visible top-level window with this title, and gives
// nullptr when the time is up. The search is bound to the child's process ID, since other programs
// may show the same title. The handle stays open for the caller.
HWND WaitForWindow(HANDLE child, const wchar_t* title, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < deadline) {
        HWND window = FindTopLevel(GetProcessId(child), nullptr, title);
        if (window != nullptr && IsWindowVisible(window)) return window;
        Sleep(50);
    }
    return nullptr;
}

}  // namespace

TEST(ProcessTest, NormalEndHasExitCodeZeroAndOneExitRoutineCall) {
    const std::wstring log = TempFilePath(L"mavo-normal");
    HANDLE child = StartChild(L"normal", log);
    ASSERT_NE(child, nullptr);
    HWND window = WaitForWindow(child, kChildWindowTitle, 15000);
    ASSERT_NE(window, nullptr) << "the child's window never showed";
    // The message is posted and not sent, so the test doesn't wait inside the other process while
    // it closes.
    PostMessageW(window, WM_CLOSE, 0, 0);
    // WaitForChild closes the handle, so child must not be used afterwards. The log is read only
    // now, when the ended child can't add to it.
    EXPECT_EQ(WaitForChild(child, 15000), 0u);
    EXPECT_EQ(CountLines(ReadWholeFile(log), "exit"), 1) << "exit routine calls";
    DeleteFileW(log.c_str());
}

// A program of an earlier test that is still on the display (one that was killed, say) has
// windows of the same class and title as the program a test starts now: neither the child's
// window nor its box may be taken from it.
TEST(ProcessTest, AnotherProgramsWindowIsNeverTakenForTheChilds) {
    const std::wstring log = TempFilePath(L"mavo-other-window");
    HANDLE other = StartChild(L"normal", log);
    ASSERT_NE(other, nullptr);
    HWND otherWindow = WaitForWindow(other, kChildWindowTitle, 15000);
    ASSERT_NE(otherWindow, nullptr);

    HANDLE child = StartChild(L"normal", log);
    ASSERT_NE(child, nullptr);
    HWND window = WaitForWindow(child, kChildWindowTitle, 15000);
    EXPECT_NE(window, otherWindow) << "took the other program's window";
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForChild(child, 15000), 0u);

    // A timeout of 0 only asks for the current state: WAIT_TIMEOUT means that the process is still
    // running.
    EXPECT_EQ(WaitForSingleObject(other, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the other program was closed";
    PostMessageW(otherWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForChild(other, 15000), 0u);
    DeleteFileW(log.c_str());
}

TEST(ProcessTest, AnotherProgramsBoxIsNeverTakenForTheChilds) {
    const std::wstring log = TempFilePath(L"mavo-other-box");
    HANDLE other = StartChild(L"fatal", log);
    ASSERT_NE(other, nullptr);
    const ULONGLONG deadline = GetTickCount64() + 15000;
    // The first box must be on the display before the second program starts, or there would be
    // nothing to confuse the child's box with.
    while (FindMessageBox(GetProcessId(other), L"错误") == nullptr && GetTickCount64() < deadline)
        Sleep(50);
    ASSERT_NE(FindMessageBox(GetProcessId(other), L"错误"), nullptr)
        << "the other box never showed";

    HANDLE child = StartChild(L"fatal", log);
    ASSERT_NE(child, nullptr);
    MessageBoxWatcher box(GetProcessId(child), L"错误", BoxAnswer::Ok);
    EXPECT_TRUE(box.Wait().found);
    EXPECT_EQ(WaitForChild(child, 15000), static_cast<DWORD>(-1)) << "its box was not answered";

    // Checked only after the second program has ended, when its watcher has already given its
    // answer. A watcher that ignored the process ID could have closed this box instead.
    EXPECT_NE(FindMessageBox(GetProcessId(other), L"错误"), nullptr)
        << "the other box was answered";
    MessageBoxWatcher otherBox(GetProcessId(other), L"错误", BoxAnswer::Ok);
    EXPECT_TRUE(otherBox.Wait().found);
    EXPECT_EQ(WaitForChild(other, 15000), static_cast<DWORD>(-1));
    DeleteFileW(log.c_str());
}

TEST(ProcessTest, EscClosesTheLastWindowAndEndsTheRun) {
    const std::wstring log = TempFilePath(L"mavo-esc");
    HANDLE child = StartChild(L"normal", log);
    ASSERT_NE(child, nullptr);
    HWND window = WaitForWindow(child, kChildWindowTitle, 15000);
    ASSERT_NE(window, nullptr);
    HWND button = FindWindowExW(window, nullptr, L"Button", nullptr);
    ASSERT_NE(button, nullptr);
    // The key goes to the button and not to the window, so Esc has to work from a control inside
    // the form. The last argument is that of a first key press: repeat count 1 in the low word and
    // scan code 1, the Esc key, above it.
    PostMessageW(button, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_EQ(WaitForChild(child, 15000), 0u);
    EXPECT_EQ(CountLines(ReadWholeFile(log), "exit"), 1);
    DeleteFileW(log.c_str());
}

// The child is the name passed on in --child=, and text is the full wording that its error box
// must show.
struct FatalCase {
    const wchar_t* child;
    std::wstring text;
};

TEST(ProcessTest, FatalErrorShowsItsBoxAndEndsWithMinusOneWithoutExitRoutine) {
    // Each child reaches the error box by another route: a numbered error, a plain message, a
    // wrong property, a failed C++ allocation and a request above the heap limit. Only the first
    // has a line with an error code.
    const FatalCase cases[] = {
        {L"fatal",
         L"运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n"},
        {L"fatal-message", L"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"},
        {L"wrong-property", L"运行时出错!\r\n\r\n错误信息：窗口组件“按钮1”没有所访问的属性\r\n"},
        {L"out-of-memory", L"运行时出错!\r\n\r\n错误信息：分配 " + std::to_wstring(kHugeRequest) +
                               L" 字节内存失败!\r\n"},
        {L"heap-out-of-memory", L"运行时出错!\r\n\r\n错误信息：分配 5000 字节内存失败!\r\n"},
    };
    for (const FatalCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.child)));
        const std::wstring log = TempFilePath(L"mavo-fatal");
        HANDLE child = StartChild(c.child, log);
        ASSERT_NE(child, nullptr);
        // The child stays in its error box until someone answers, so the watcher has to press OK
        // before the wait for its end can succeed.
        MessageBoxWatcher watcher(GetProcessId(child), L"错误", BoxAnswer::Ok);
        const SeenBox box = watcher.Wait();
        ASSERT_TRUE(box.found) << "no box captioned 错误";
        // A static shows text without its line ends' CRs the same way; compare what it holds.
        EXPECT_EQ(box.text, c.text);
        EXPECT_TRUE(box.hasErrorIcon);
        EXPECT_EQ(box.buttons.size(), 1u) << "one OK button";
        EXPECT_EQ(box.owner, nullptr) << "no owner window";
        // Windows reports exit codes as unsigned numbers, so -1 arrives as 0xFFFFFFFF.
        EXPECT_EQ(WaitForChild(child, 15000), static_cast<DWORD>(-1));
        // These children register the exit routine before they fail, so an empty count shows that
        // the fatal end skips it. A log that was never created reads as empty text and also counts
        // 0.
        EXPECT_EQ(CountLines(ReadWholeFile(log), "exit"), 0) << "exit routine calls";
        DeleteFileW(log.c_str());
    }
}

// With flags 1 the box has two buttons, and with 0 it has one. The expected result is 0 for OK and
// 1 for Cancel.
struct BoxCase {
    std::int32_t flags;
    BoxAnswer answer;
    std::int32_t expected;
    std::size_t buttons;
};

TEST(ProcessTest, MessageBoxAnswers) {
    // Escape and the close box count as Cancel when there is a Cancel button. In a box with OK
    // alone they give 0, the same as OK.
    const BoxCase cases[] = {
        {1, BoxAnswer::Ok, 0, 2},       {1, BoxAnswer::Cancel, 1, 2}, {1, BoxAnswer::Escape, 1, 2},
        {1, BoxAnswer::CloseBox, 1, 2}, {0, BoxAnswer::Ok, 0, 1},     {0, BoxAnswer::Escape, 0, 1},
        {0, BoxAnswer::CloseBox, 0, 1},
    };
    // Despite its name the array holds one button. The form only gives the app something to be
    // built from; this test never loads it.
    static const UnitDef kNoUnits[1] = {
        {"按钮1", UnitType::Button, nullptr, {1, 1, 10, 10}, kVisible, ""}};
    static const FormDef kTiny{"Tiny", {"tiny", 100, 100, false, false, false, true}, kNoUnits, {}};
    static const FormDef* const kTinyForms[] = {&kTiny};
    Win32App app(kTinyForms);
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flags " << c.flags << ", answer " << static_cast<int>(c.answer));
        // The watcher must exist before the box opens, because ShowMessageBox returns only after
        // the box has been answered. Wait then hands over what was seen. The null caption in the
        // call leads to the title 信息：.
        MessageBoxWatcher watcher(L"信息：", c.answer);
        const std::int32_t got = ShowMessageBox("你好", c.flags, nullptr);
        const SeenBox box = watcher.Wait();
        ASSERT_TRUE(box.found) << "no box captioned 信息：";
        EXPECT_EQ(box.text, L"你好");
        EXPECT_EQ(box.buttons.size(), c.buttons);
        EXPECT_EQ(got, c.expected) << "expected answer " << c.expected << ", got " << got;
    }
    MessageBoxWatcher watcher(L"标题", BoxAnswer::Ok);
    ShowMessageBox("正文", 0, "标题");
    EXPECT_TRUE(watcher.Wait().found) << "a given caption is used";
}

}  // namespace mavo::test

namespace mavo::test {

TEST(ProcessTest, RealProgramShowsMainWindowAndEndsWithZero) {
    HANDLE child = StartChild(L"program", TempFilePath(L"mavo-program"));
    ASSERT_NE(child, nullptr);
    HWND window = WaitForWindow(child, L"Mavo-Hosts  -  管理编辑软件", 20000);
    ASSERT_NE(window, nullptr) << "MainWindow never showed";
    int units = 0;
    // Adds 1 for each ID from 1000 to 1024 that has a control. That range covers 25 units, and the
    // script component has no window, so the sum is 24.
    for (int id = 1000; id < 1025; ++id) units += GetDlgItem(window, id) != nullptr;
    EXPECT_EQ(units, 24) << "every unit but the script has a control";
    // When the variable is set, the window stays up for that many milliseconds, which leaves time
    // to take a picture of it. Otherwise there is no pause.
    if (const char* shot = std::getenv("MAVO_SCREENSHOT_PAUSE_MS")) Sleep(std::atoi(shot));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForChild(child, 15000), 0u);
}

}  // namespace mavo::test
