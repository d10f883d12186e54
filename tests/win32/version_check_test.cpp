// The version check at start on the real backend: the real MainWindow, the real Runtime, WinINet
// against our server on the site address of this build, the prompt answered from a second
// thread, the opened address caught by the stand-in browser.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/program_start.h"
#include "build_settings.h"
#include "hosts/block_presets.h"
#include "runtime/win32/gbk.h"
#include "update/version_check.h"
#include "win32/support/child_programs.h"
#include "win32/support/message_box_watcher.h"
#include "win32/support/shell_open_recorder.h"
#include "win32/support/site_port.h"
#include "win32/support/test_http_server.h"
#include "win32/support/win32_app.h"
#include "win32/support/window_text.h"

namespace mavo::test {
namespace {

// Starts MainWindow against a chosen server answer and checks which branch the version check took.
// StartWith puts the server, address recorder, message box watcher and margin hook in place before
// it loads the window, then gathers the outcome in an AfterStart for the tests to compare. A body
// that reads as exactly "1" leads to the welcome text, margins and debug privilege; other answers
// lead to the prompt, where only OK opens an address. The remaining tests check the privilege call
// in this process and, in child programs, the fatal box for bad declared functions.
const std::wstring kPromptCaption = L"禾木博客=提示";
const std::wstring kPromptText = L"请到官方下载最新版本\r\n如果能正常满足你的需求,那就无须更新!";

std::string SiteRoot() {
    return "http://" MAVO_SITE_HOST "/";
}

// Looks for the privilege in the token of this process. One that is held but switched off counts
// as false, as does one that is absent or a token that cannot be read.
bool DebugPrivilegeEnabled() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    LUID debug{};
    LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &debug);
    DWORD size = 0;
    // This call has no buffer and is expected to fail; it is made for the size it returns, which
    // the second call needs.
    GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
    std::string buffer(size, '\0');
    bool enabled = false;
    if (GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size)) {
        const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
        for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
            const LUID_AND_ATTRIBUTES& entry = privileges->Privileges[i];
            // The LUID is looked up by name above because its value is not fixed across systems or
            // restarts. Both halves must match.
            if (entry.Luid.LowPart == debug.LowPart && entry.Luid.HighPart == debug.HighPart) {
                enabled = (entry.Attributes & SE_PRIVILEGE_ENABLED) != 0;
            }
        }
    }
    CloseHandle(token);
    return enabled;
}

// Switches the privilege for the whole process, so the setting outlives the call and carries over
// into later tests.
bool SetDebugPrivilege(bool enable) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        return false;
    }
    TOKEN_PRIVILEGES state{};
    state.PrivilegeCount = 1;
    LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &state.Privileges[0].Luid);
    state.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
    // AdjustTokenPrivileges reports success even when the token does not hold the privilege and
    // nothing was changed. Only the last error tells, so it is read at once, before CloseHandle
    // can replace it.
    const bool adjusted = AdjustTokenPrivileges(token, FALSE, &state, 0, nullptr, nullptr) &&
                          GetLastError() == ERROR_SUCCESS;
    CloseHandle(token);
    return adjusted;
}

// Every EM_SETMARGINS sent on this thread while it lives. The default margins that Wine gives
// the hosts box's font are 3 pixels too, so the message itself is what tells the branches apart.
class MarginMessages {
  public:
    struct Sent {
        HWND window;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The hook covers only the current thread, so the object must be created on the thread that
    // owns the window. Clearing the list keeps messages of an earlier case out of this one.
    MarginMessages()
        : hook_(SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId())) {
        sent_.clear();
    }
    ~MarginMessages() {
        if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    }
    MarginMessages(const MarginMessages&) = delete;
    MarginMessages& operator=(const MarginMessages&) = delete;

    bool hooked() const { return hook_ != nullptr; }
    // Picks out the messages for one window in the order they were sent, since the hook records
    // those for every window of the thread.
    std::vector<std::pair<WPARAM, LPARAM>> To(HWND window) const {
        std::vector<std::pair<WPARAM, LPARAM>> to;
        for (const Sent& sent : sent_) {
            if (sent.window == window) to.emplace_back(sent.wParam, sent.lParam);
        }
        return to;
    }

  private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The structure is read only after the code is known to be HC_ACTION; for other codes
        // lParam need not point to one.
        if (code == HC_ACTION && message->message == EM_SETMARGINS) {
            sent_.push_back({message->hwnd, message->wParam, message->lParam});
        }
        // Passes the call on so that other hooks still see it. The handle argument is ignored by
        // the system, so null will do.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Static because the hook callback is a plain function with no object to reach. Two instances
    // alive at once would therefore share and clear the same list.
    static inline std::vector<Sent> sent_;
    HHOOK hook_;
};

using MarginList = std::vector<std::pair<WPARAM, LPARAM>>;
// Exactly one message that sets both sides to 3. A second, identical message would make the lists
// differ and fail the comparison.
const MarginList kThreePixelMargins{{EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(3, 3)}};

// The outcome of one start, copied out so that the tests can look at it after the window is
// closed. An empty opened means that no address arrived in time.
struct AfterStart {
    std::wstring caption;  // of 更新
    SeenBox prompt;
    MarginList marginMessages;  // sent to 编辑框1
    DWORD margins = 0;          // EM_GETMARGINS of 编辑框1
    std::wstring hosts;
    std::optional<std::string> opened;
    bool debugPrivilege = false;
};

// Starts MainWindow as the program does, with the site answering `answer` (none: nothing
// listens), and answers a prompt with `button`.
AfterStart StartWith(const std::optional<HttpAnswer>& answer, BoxAnswer button) {
    // The privilege belongs to the process, so one enabled by an earlier case would still be on.
    // Clearing it makes the value read at the end speak for this start alone.
    SetDebugPrivilege(false);
    // Left empty when there is no answer, so a connection to the site port finds no listener.
    std::optional<TestHttpServer> server;
    if (answer) {
        server.emplace(static_cast<std::uint16_t>(SitePort()));
        EXPECT_TRUE(server->listening());
        server->Answer(*answer);
    }
    ShellOpenRecorder recorder;
    EXPECT_TRUE(recorder.ready());
    // A check that ends in no prompt is given a little while to show one anyway.
    const bool promptExpected = button != BoxAnswer::None;
    // Must exist before the window is loaded, because a message box blocks its thread until
    // someone answers it. When no prompt is expected the watcher still answers with Cancel, so a
    // wrong prompt fails the test instead of hanging it.
    MessageBoxWatcher watcher(kPromptCaption, promptExpected ? button : BoxAnswer::Cancel,
                              promptExpected ? 20000 : 1500);

    AfterStart after;
    // Installed before Load so that messages sent while the window is being set up are caught.
    MarginMessages margins;
    EXPECT_TRUE(margins.hooked());
    // Declared last and so destroyed first: the window is gone before the hook, watcher, recorder
    // and server are taken down.
    Win32App app(kProgramData.forms, kProgramData.declaredFunctions);
    app.Load(MainWindow);
    after.prompt = watcher.Wait();
    after.caption = TextOf(app.Unit(MainWindow, "更新"));
    HWND hosts = app.Unit(MainWindow, "编辑框1");
    after.marginMessages = margins.To(hosts);
    after.margins = static_cast<DWORD>(SendMessageW(hosts, EM_GETMARGINS, 0, 0));
    after.hosts = TextOf(hosts);
    // Waits long only when OK was pressed. Otherwise a short wait is enough to notice an address
    // that should not have been opened.
    after.opened = recorder.NextAddress(button == BoxAnswer::Ok ? 10000 : 1500);
    after.debugPrivilege = DebugPrivilegeEnabled();
    app.Close(MainWindow);
    return after;
}

class VersionCheckOnWine : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so StartWith is not reached with
        // port 0.
        if (SitePort() == 0) GTEST_SKIP() << "not on this build: its site host is not on 127.0.0.1";
    }
};

struct CurrentCase {
    const char* name;
    std::string body;
};

TEST_F(VersionCheckOnWine, OneMeansCurrentWelcomeTextMarginsAndThePrivilege) {
    // The explicit length 6 keeps the NUL and "more" in the body. The text ends at the NUL, so
    // this body also reads as "1".
    const CurrentCase cases[] = {{"one", "1"}, {"one then nul", std::string("1\0more", 6)}};
    for (const CurrentCase& c : cases) {
        const AfterStart after = StartWith(HttpAnswer{HttpResponse(c.body)}, BoxAnswer::None);
        EXPECT_EQ(L"1", after.caption) << c.name;
        EXPECT_FALSE(after.prompt.found) << c.name;
        EXPECT_EQ(kThreePixelMargins, after.marginMessages) << c.name;
        EXPECT_EQ(3u, LOWORD(after.margins)) << c.name;
        EXPECT_EQ(3u, HIWORD(after.margins)) << c.name;
        EXPECT_EQ(GbkToWide(kWelcomeText), after.hosts) << c.name;
        EXPECT_FALSE(after.opened.has_value()) << c.name;
        EXPECT_TRUE(after.debugPrivilege) << c.name;
    }
}

struct PromptCase {
    const char* name;
    std::optional<std::string> response;  // none: nothing listens
    std::wstring caption;
    std::string openedPath;  // after the site root, before ".zip"
};

// The comparison is exact: "01", " 1" and "1" with a line break all prompt. Letters, digits, "/"
// and "." stay as they are in the address, while other bytes are escaped one by one, so the two
// GBK characters become four escapes and "?" or "#" cannot start a query or fragment. A leading
// NUL, an empty body and no server all give an empty name. The NUL literal is split because "\01"
// would be a single octal escape.
std::vector<PromptCase> PromptCases() {
    return {
        {"one with cr lf", HttpResponse("1\r\n"), L"1\r\n", "1%0D%0A"},
        {"leading space", HttpResponse(" 1"), L" 1", "%201"},
        {"leading zero", HttpResponse("01"), L"01", "01"},
        {"nul first",
         HttpResponse(std::string("\0"
                                  "1",
                                  2)),
         L"", ""},
        {"empty body", HttpResponse(""), L"", ""},
        {"nothing listening", std::nullopt, L"", ""},
        {"abc", HttpResponse("abc"), L"abc", "abc"},
        {"a path", HttpResponse("soft/othost/v2.1"), L"soft/othost/v2.1", "soft/othost/v2.1"},
        {"error page", HttpResponse("<b>Not Found</b>", true, "404 Not Found"), L"<b>Not Found</b>",
         "%3Cb%3ENot%20Found%3C/b%3E"},
        {"query and fragment", HttpResponse("x?x=1#y"), L"x?x=1#y", "x%3Fx%3D1%23y"},
        {"quotes and spaces", HttpResponse("a\" b'"), L"a\" b'", "a%22%20b%27"},
        {"line breaks inside", HttpResponse("a\r\nb"), L"a\r\nb", "a%0D%0Ab"},
        {"gbk", HttpResponse("版本"), L"版本", "%B0%E6%B1%BE"},
    };
}

// A case with no response yields no answer at all, which makes StartWith leave out the server; an
// empty body still yields one.
std::optional<HttpAnswer> AnswerOf(const PromptCase& c) {
    if (!c.response) return std::nullopt;
    return HttpAnswer{*c.response};
}

TEST_F(VersionCheckOnWine, AnyOtherTextPromptsAndOkOpensTheSafeDownloadAddress) {
    for (const PromptCase& c : PromptCases()) {
        const AfterStart after = StartWith(AnswerOf(c), BoxAnswer::Ok);
        EXPECT_EQ(c.caption, after.caption) << c.name;
        ASSERT_TRUE(after.prompt.found) << c.name;
        EXPECT_EQ(kPromptText, after.prompt.text) << c.name;
        // Guards the dereference on the next line. For the body " 1" the address must be the site
        // root followed by "%201.zip".
        ASSERT_TRUE(after.opened.has_value()) << c.name;
        EXPECT_EQ(SiteRoot() + c.openedPath + ".zip", *after.opened) << c.name;
        // An empty hosts box and no margin messages show that the branch for a current version did
        // not run as well.
        EXPECT_TRUE(after.hosts.empty()) << c.name;
        EXPECT_TRUE(after.marginMessages.empty()) << c.name;
    }
}

TEST_F(VersionCheckOnWine, ThePromptHasOkAndCancelAndNoOwner) {
    const AfterStart after = StartWith(HttpAnswer{HttpResponse("2")}, BoxAnswer::Cancel);
    ASSERT_TRUE(after.prompt.found);
    EXPECT_EQ(kPromptCaption, after.prompt.caption);
    EXPECT_EQ(2u, after.prompt.buttons.size());
    // A null owner means that the prompt is not tied to the main window.
    EXPECT_EQ(nullptr, after.prompt.owner);
}

TEST_F(VersionCheckOnWine, CancelOrTheCloseBoxOpensNothing) {
    // The three ways of refusing must end alike: the caption still shows the server's text, and
    // nothing else is done.
    for (const BoxAnswer answer : {BoxAnswer::Cancel, BoxAnswer::CloseBox, BoxAnswer::Escape}) {
        const AfterStart after = StartWith(HttpAnswer{HttpResponse("2")}, answer);
        EXPECT_TRUE(after.prompt.found);
        EXPECT_EQ(L"2", after.caption);
        // The dereference is evaluated only when the check fails, and then there is a value to
        // print.
        EXPECT_FALSE(after.opened.has_value()) << *after.opened;
        EXPECT_TRUE(after.hosts.empty());
        EXPECT_TRUE(after.marginMessages.empty());
        EXPECT_FALSE(after.debugPrivilege);
    }
}

TEST(EnableDebugPrivilegeOnWine, EnablesTheDebugPrivilegeOfOurOwnToken) {
    Win32App app(kProgramData.forms, kProgramData.declaredFunctions);
    // Without a known disabled state the checks below would prove nothing. This also stops the
    // test when the token does not hold the privilege.
    ASSERT_TRUE(SetDebugPrivilege(false));
    ASSERT_FALSE(DebugPrivilegeEnabled());
    EXPECT_TRUE(EnableDebugPrivilege());
    EXPECT_TRUE(DebugPrivilegeEnabled());
    EXPECT_TRUE(EnableDebugPrivilege());  // already enabled: still a success
    EXPECT_TRUE(DebugPrivilegeEnabled());
}

struct MissingCase {
    const wchar_t* child;
    std::wstring text;
};

TEST(DeclaredFunctionOnWine, OneThatCannotBeFoundEndsTheProgramWithTheFatalBox) {
    // One case has a real library with a missing function, the other a missing library. Both must
    // give the same message, with the library and function names filled in.
    const MissingCase cases[] = {
        {L"missing-function",
         L"运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“kernel32.dll”中的输出命令“"
         L"NoSuchFunction”\r\n"},
        {L"missing-library",
         L"运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“no-such-library.dll”中的输出命令“"
         L"GetCurrentProcess”\r\n"},
    };
    for (const MissingCase& c : cases) {
        const std::wstring log = TempFilePath(L"declared-call");
        HANDLE child = StartChild(c.child, log);
        ASSERT_NE(nullptr, child) << c.child;
        // Tied to the child's process id, so a box with the same caption from another program is
        // not taken for this one.
        MessageBoxWatcher watcher(GetProcessId(child), L"错误", BoxAnswer::Ok);
        const SeenBox box = watcher.Wait();
        // The wait comes after the box has been answered, because the child cannot end while its
        // box is open.
        const DWORD code = WaitForChild(child, 10000);
        ASSERT_TRUE(box.found) << c.child;
        EXPECT_EQ(c.text, box.text) << c.child;
        EXPECT_EQ(1u, box.buttons.size()) << c.child;
        EXPECT_TRUE(box.hasErrorIcon) << c.child;
        EXPECT_EQ(nullptr, box.owner) << c.child;
        // The exit code is unsigned, so -1 arrives as 0xFFFFFFFF.
        EXPECT_EQ(static_cast<DWORD>(-1), code) << c.child;
        EXPECT_EQ("", ReadWholeFile(log)) << c.child << ": the exit routine must not run";
        DeleteFileW(log.c_str());
    }
}

TEST(DeclaredFunctionOnWine, OneThatDoesNotFitItsFunctionEndsTheProgramWithRuntimeError6) {
#if !defined(__i386__)
    GTEST_SKIP() << "not on this build: the stack check needs i686; on x86_64 the caller takes "
                    "the arguments off the stack, so no declaration moves it";
#endif
    // On i686 a stdcall function removes its own arguments, while a cdecl function leaves them to
    // the caller. A declaration with the wrong convention or an argument too many therefore leaves
    // the stack pointer off after the call.
    const wchar_t* const children[] = {L"stack-cdecl", L"stack-extra-argument"};
    for (const wchar_t* child : children) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(child)));
        const std::wstring log = TempFilePath(L"declared-call");
        HANDLE process = StartChild(child, log);
        ASSERT_NE(nullptr, process);
        MessageBoxWatcher watcher(GetProcessId(process), L"错误", BoxAnswer::Ok);
        const SeenBox box = watcher.Wait();
        const DWORD code = WaitForChild(process, 10000);
        ASSERT_TRUE(box.found) << "no box captioned 错误";
        EXPECT_EQ(L"运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n",
                  box.text);
        EXPECT_EQ(1u, box.buttons.size()) << "one OK button";
        EXPECT_TRUE(box.hasErrorIcon);
        EXPECT_EQ(nullptr, box.owner) << "no owner window";
        EXPECT_EQ(static_cast<DWORD>(-1), code);
        EXPECT_EQ("", ReadWholeFile(log)) << "the exit routine must not run";
        DeleteFileW(log.c_str());
    }
}

}  // namespace
}  // namespace mavo::test
