// The site answers "1": the program starts into its welcome text, and the user reads, appends,
// enters, saves, restores and leaves, all with real clicks and keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/expected_texts.h"
#include "e2e/message_boxes.h"
#include "e2e/session.h"
#include "hosts/block_presets.h"
#include "hosts/sample_hosts.h"

namespace mavo::e2e {

namespace {

// Each test begins with the version answer "1", the known hosts file on disk and the main window
// in front. StartShown records a missing window with a non-fatal EXPECT, so each test asserts
// main_ before it touches the window.
class CurrentVersion : public Session {
  protected:
    void SetUp() override {
        Session::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the program would start although the site is not ready.
        if (HasFatalFailure()) return;
        // Set before the start, so the program's first request already finds the answer.
        site_.AnswerVersion("1");
        StartShown(KnownHostsBytes());
    }

    void ReadHostsFile() {
        // The box holds another text before the first read, so a change shows that the click was
        // handled; the exact text is checked next.
        ASSERT_TRUE(ClickAndWaitForChange("读取HOST")) << "读取Host changed nothing";
        ASSERT_EQ(FromGbk(KnownHostsBytes()), Hosts());
    }

    // A real click on 恢复默认: its prompt once it is shown, or null.
    HWND AskToRestore() {
        ClickCentre(Unit("恢复默认"));
        return WaitForMessageBox(kInfoCaption);
    }

    // Start and end of the selection of 编辑框1 (EM_GETSEL packs them in its answer).
    std::pair<int, int> Selection() const {
        // With null pointers the edit box reports only through the return value, 16 bits for each
        // end, so the pair is right only for positions up to 65535.
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(Unit("编辑框1"), EM_GETSEL, 0, 0, SMTO_NORMAL, 10000, &answer);
        return {LOWORD(answer), HIWORD(answer)};
    }

    // GetFocus knows only windows of the calling thread's own queue, so the focus is read from the
    // thread that owns the main window.
    HWND FocusOfMain() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(main_, nullptr), &info);
        return info.hwndFocus;
    }
};

// Seconds since midnight of a status message's " HH:MM:SS " part; -1 when it has another form.
int StatusSeconds(const std::wstring& status, const std::wstring& message) {
    // The fixed part takes 10 characters: spaces at 0 and 9, colons at 3 and 6, digits between
    // them. The size is tested first, which keeps the later indexes in range.
    if (status.size() != 10 + message.size() || status[0] != L' ' || status[9] != L' ' ||
        status.substr(10) != message || status[3] != L':' || status[6] != L':') {
        return -1;
    }
    for (int at : {1, 2, 4, 5, 7, 8}) {
        if (!std::iswdigit(status[static_cast<std::size_t>(at)])) return -1;
    }
    auto two = [&](int at) { return (status[at] - L'0') * 10 + (status[at + 1] - L'0'); };
    if (two(1) > 23 || two(4) > 59 || two(7) > 59) return -1;
    // " 09:05:07 " gives 9 * 3600 + 5 * 60 + 7 = 32707.
    return two(1) * 3600 + two(4) * 60 + two(7);
}

// Local time in whole seconds, the same resolution as the status message, so a save within the
// second of the first reading still counts as inside the span.
int NowSeconds() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
}

// Whether `seconds` lies between `from` and `to`, across midnight too.
bool Between(int seconds, int from, int to) {
    const int day = 24 * 3600;
    // Both distances are measured forward from `from`, modulo one day. From 86398 to 3 the span is
    // 5 seconds: 1 lies 3 after the start and passes, 10 lies 12 after it and fails.
    return (seconds - from + day) % day <= (to - from + day) % day;
}

// What a full GBK text is after the program appended a built-in ASCII block.
std::wstring With(const std::string& gbk, const char* block) {
    // ASCII bytes mean the same in GBK, so the block can be joined as bytes and the whole decoded
    // once.
    return FromGbk(gbk + block);
}

TEST_F(CurrentVersion, StartsWithTheWelcomeTextItsMarginsAndNoPrompt) {
    ASSERT_NE(nullptr, main_);
    EXPECT_FALSE(MessageBoxOpen(kUpdateCaption));
    // Shows that the site was really asked, so the absent update prompt is the result of its
    // answer.
    EXPECT_TRUE(site_.Requested(kVersionPath));
    EXPECT_EQ(L"1", TextOf(Unit("更新")));
    EXPECT_EQ(WelcomeText(), Hosts());
    // The answer packs the left margin in the low word and the right one in the high word, so no
    // pointer has to cross the process boundary.
    const LRESULT margins = SendMessageW(Unit("编辑框1"), EM_GETMARGINS, 0, 0);
    EXPECT_EQ(3, LOWORD(margins)) << "left margin";
    EXPECT_EQ(3, HIWORD(margins)) << "right margin";
    EXPECT_EQ(Unit("编辑框1"), FocusOfMain());
    EXPECT_EQ(L"", Status());
}

TEST_F(CurrentVersion, PresetsAreRefusedWhileTheBoxHoldsTheWelcomeText) {
    ASSERT_NE(nullptr, main_);
    for (const char* preset : {"优酷", "CNTV2", "一键添加"}) {
        SCOPED_TRACE(preset);
        ClickCentre(Unit(preset));
        HWND box = WaitForMessageBox(kInfoCaption);
        ASSERT_NE(nullptr, box) << "no refusal";
        const SeenBox seen = ReadMessageBox(box);
        EXPECT_EQ(kRefusal, seen.text);
        EXPECT_NE(nullptr, GetDlgItem(box, IDOK));
        EXPECT_EQ(nullptr, GetDlgItem(box, IDCANCEL));
        EXPECT_FALSE(ShowsIcon(box)) << "the refusal has no icon";
        // The box must be gone before the next round, whose wait looks for the same caption and
        // could otherwise find this one again.
        ASSERT_TRUE(AnswerMessageBox(box, IDOK));
        Settle(main_);
        EXPECT_EQ(WelcomeText(), Hosts());
    }
}

TEST_F(CurrentVersion, ReadingShowsTheFileAndPresetsAppendToIt) {
    ASSERT_NE(nullptr, main_);
    ReadHostsFile();
    const int length = static_cast<int>(Hosts().size());
    // Equal start and end mean an empty selection, which is the caret. A line end counts as two
    // characters here, CR and LF.
    EXPECT_EQ(std::make_pair(length, length), Selection()) << "the caret stands at the end";

    ASSERT_TRUE(ClickAndWaitForChange("优酷"));
    EXPECT_EQ(With(KnownHostsBytes(), kYoukuBlock), Hosts());
    ASSERT_TRUE(ClickAndWaitForChange("一键添加"));
    // The second preset goes after the first, so the expected text grows: file, first block, then
    // the combined block.
    EXPECT_EQ(With(KnownHostsBytes() + kYoukuBlock, kAllPresetsBlock), Hosts());
    EXPECT_FALSE(MessageBoxOpen(kInfoCaption));
    EXPECT_EQ(KnownHostsBytes(), ReadBytes(HostsPath())) << "appending saves nothing";
}

TEST_F(CurrentVersion, AManualEntryAppendsTheTypedAddressAndHost) {
    ASSERT_NE(nullptr, main_);
    ReadHostsFile();

    // The address box's four fields, left to right: each is selected and typed over.
    HWND address = Unit("IP编辑框1");
    std::vector<HWND> fields;
    for (HWND f = GetWindow(address, GW_CHILD); f != nullptr; f = GetWindow(f, GW_HWNDNEXT))
        fields.push_back(f);
    ASSERT_EQ(4u, fields.size());
    // GetWindow walks the children in Z order, which need not match their places on screen, so
    // they are sorted by their left edges.
    std::sort(fields.begin(), fields.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    const wchar_t* parts[] = {L"10", L"8", L"0", L"2"};
    for (std::size_t i = 0; i < 4; ++i) {
        ClickCentre(fields[i]);
        // Home and then Shift+End select whatever the field holds, so the typed number replaces it
        // instead of joining it.
        PressKey(VK_HOME);
        PressKey(VK_END, {VK_SHIFT});
        TypeText(parts[i]);
        // Lets the field take its keys before the next click moves the focus away.
        Settle(main_);
    }
    ClickCentre(Unit("编辑框2"));
    TypeText(L"ads.例子.cn");
    Settle(main_);
    // Checked before the click, so that trouble with typing the Chinese characters shows up here
    // and not as a wrong entry.
    ASSERT_EQ(L"ads.例子.cn", TextOf(Unit("编辑框2")));

    ASSERT_TRUE(ClickAndWaitForChange("添加"));
    // The known file ends without a line break, so the entry brings its own CR LF in front. Seven
    // spaces stand between address and host.
    const std::wstring expected = FromGbk(KnownHostsBytes()) + L"\r\n10.8.0.2       ads.例子.cn";
    EXPECT_EQ(expected, Hosts());
    const int length = static_cast<int>(expected.size());
    EXPECT_EQ(std::make_pair(length, length), Selection()) << "the caret stands at the end";
    EXPECT_EQ(KnownHostsBytes(), ReadBytes(HostsPath()));
}

TEST_F(CurrentVersion, SavingWritesTheBoxAndASecondSaveFindsNoChange) {
    ASSERT_NE(nullptr, main_);
    ReadHostsFile();
    ASSERT_TRUE(ClickAndWaitForChange("优酷"));
    const std::string box = ToGbk(Hosts());

    // One reading before the click and one after the message enclose the moment of the save,
    // however slowly the run goes.
    const int before = NowSeconds();
    ClickCentre(Unit("保存设置"));
    // The status is empty until the first save, so any text counts as the message.
    ASSERT_TRUE(WaitForStatusChange(L"")) << "no status message";
    const int after = NowSeconds();
    const std::wstring saved = Status();
    const int at = StatusSeconds(saved, kSaved);
    ASSERT_NE(-1, at) << "got \"" << ToGbk(saved) << "\"";
    EXPECT_TRUE(Between(at, before, after)) << ToGbk(saved) << " is not the time of the save";
    EXPECT_EQ(box, ReadBytes(HostsPath())) << "the file holds exactly the box's bytes";

    // Equal bytes alone could not tell a skipped write from a repeated one; the time of last
    // change can.
    const std::optional<FILETIME> written = LastWrite(HostsPath());
    ClickCentre(Unit("保存设置"));
    // The two messages differ in their words, so the change is seen even when both saves fall
    // within the same second.
    ASSERT_TRUE(WaitForStatusChange(saved)) << "no second status message";
    const std::wstring unchanged = Status();
    EXPECT_NE(-1, StatusSeconds(unchanged, kUnchanged)) << "got \"" << ToGbk(unchanged) << "\"";
    EXPECT_EQ(box, ReadBytes(HostsPath()));
    const std::optional<FILETIME> still = LastWrite(HostsPath());
    // Both times must exist, as the comparison dereferences them.
    ASSERT_TRUE(written && still);
    EXPECT_EQ(0, CompareFileTime(&*written, &*still)) << "an unchanged box is not written";
}

TEST_F(CurrentVersion, RestoreAsksFirstCancelKeepsTheBoxAndOkPutsInTheSample) {
    ASSERT_NE(nullptr, main_);
    ReadHostsFile();

    HWND box = AskToRestore();
    ASSERT_NE(nullptr, box) << "no restore prompt";
    EXPECT_EQ(kRestorePrompt, ReadMessageBox(box).text);
    EXPECT_NE(nullptr, GetDlgItem(box, IDOK));
    EXPECT_NE(nullptr, GetDlgItem(box, IDCANCEL));
    EXPECT_FALSE(ShowsIcon(box)) << "the prompt has no icon";
    ASSERT_TRUE(AnswerMessageBox(box, IDCANCEL));
    Settle(main_);
    EXPECT_EQ(FromGbk(KnownHostsBytes()), Hosts()) << "Cancel changes nothing";

    box = AskToRestore();
    ASSERT_NE(nullptr, box) << "no restore prompt the second time";
    ASSERT_TRUE(AnswerMessageBox(box, IDOK));
    // Waits for any departure from the old text; the exact comparison comes after it, so a wrong
    // text is printed in the failure.
    ASSERT_TRUE(WaitFor([&] { return Hosts() != FromGbk(KnownHostsBytes()); }));
    EXPECT_EQ(Ascii(kSampleHostsText), Hosts());
    EXPECT_EQ(std::make_pair(0, 0), Selection()) << "the caret stands at the start";
    EXPECT_EQ(KnownHostsBytes(), ReadBytes(HostsPath())) << "restoring saves nothing";
}

// taskkill without /F posts WM_CLOSE; while the prompt has the main window disabled, the request
// goes unheeded like a press on the disabled window's close box, and the program goes on.
TEST_F(CurrentVersion, ACloseRequestDuringTheRestorePromptIsIgnored) {
    ASSERT_NE(nullptr, main_);
    ReadHostsFile();
    HWND box = AskToRestore();
    ASSERT_NE(nullptr, box) << "no restore prompt";
    // The disabled window is the condition under test: with an enabled one, the WM_CLOSE below
    // would prove something else.
    ASSERT_FALSE(IsWindowEnabled(main_)) << "the prompt leaves the main window enabled";
    PostMessageW(main_, WM_CLOSE, 0, 0);
    // A negative check: when all goes well, the whole second is waited out.
    EXPECT_FALSE(WaitFor([&] { return !IsWindow(main_); }, 1000)) << "the main window went";
    ASSERT_TRUE(AnswerMessageBox(box, IDOK));
    EXPECT_TRUE(WaitFor([&] { return Hosts() == Ascii(kSampleHostsText); }, 5000))
        << "the sample text is not in the box";
    Settle(main_);
    EXPECT_FALSE(MessageBoxOpen(L"错误")) << "the program ended in its fatal error";
    EXPECT_TRUE(program_->running());
    EXPECT_TRUE(IsWindowEnabled(main_));

    // The same message now has to work, which ties the earlier refusal to the open prompt and not
    // to WM_CLOSE itself.
    PostMessageW(main_, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program_->WaitForExit(10000)) << "a later close ends the program normally";
}

TEST_F(CurrentVersion, CtrlASelectsTheWholeHostsText) {
    ASSERT_NE(nullptr, main_);
    ReadHostsFile();
    // The click gives the box the keyboard focus and may put the caret anywhere; the selection
    // must still run from 0 to the full length.
    ClickCentre(Unit("编辑框1"));
    Settle(main_);
    PressKey('A', {VK_CONTROL});
    const int length = static_cast<int>(Hosts().size());
    EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair(0, length); }, 5000))
        << "selection " << Selection().first << ".." << Selection().second << " of " << length;
    EXPECT_EQ(FromGbk(KnownHostsBytes()), Hosts()) << "Ctrl+A types nothing";
}

TEST_F(CurrentVersion, EscEndsTheProgramWithExitCodeZeroWithoutAsking) {
    ASSERT_NE(nullptr, main_);
    ReadHostsFile();
    ASSERT_TRUE(ClickAndWaitForChange("优酷"));  // an unsaved change asks nothing either
    ClickCentre(Unit("编辑框1"));
    Settle(main_);
    PressKey(VK_ESCAPE);
    // A time-out would give STILL_ACTIVE, so 0 proves both that the process ended and that it
    // ended normally.
    EXPECT_EQ(0u, program_->WaitForExit(10000));
    EXPECT_FALSE(MessageBoxOpen(kInfoCaption));
    EXPECT_EQ(KnownHostsBytes(), ReadBytes(HostsPath()));
}

}  // namespace
}  // namespace mavo::e2e
