// The site answers anything but "1", or nothing: the update prompt comes before the window is
// shown, Cancel leaves an empty box, OK opens the download address in the browser.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <ostream>
#include <string>

#include "e2e/expected_texts.h"
#include "e2e/message_boxes.h"
#include "e2e/session.h"
#include "win32/support/shell_open_recorder.h"

namespace mavo::e2e {

namespace {

struct PromptCase {
    const char* name;
    std::optional<std::string> body;  // nothing: the connection closes without a byte
    int answer;                       // IDOK or IDCANCEL
    const wchar_t* version;           // what 更新 shows
    const wchar_t* opened;            // the download address after the site root, or null
};

const PromptCase kCases[] = {
    {"NewerVersionCancelled", "2.0", IDCANCEL, L"2.0", nullptr},
    {"NewerVersionAccepted", "soft/othost/v2", IDOK, L"soft/othost/v2", L"soft/othost/v2.zip"},
    {"OneWithLineEndIsNotCurrent", "1\r\n", IDCANCEL, L"1\r\n", nullptr},
    {"NoAnswerAccepted", std::nullopt, IDOK, L"", L".zip"},
    {"EmptyBodyCancelled", "", IDCANCEL, L"", nullptr},
};

void PrintTo(const PromptCase& c, std::ostream* out) {
    *out << c.name;
}

class UpdatePrompt : public Session, public testing::WithParamInterface<PromptCase> {};

// Margins of a fresh edit box made like 编辑框1, as the platform gives them by default.
DWORD DefaultMarginsLike(HWND edit) {
    HWND own =
        CreateWindowExW(static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_EXSTYLE)), L"EDIT", L"",
                        static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE)) &
                            ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE),
                        0, 0, 369, 528, nullptr, nullptr, nullptr, nullptr);
    SendMessageW(own, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    const auto margins = static_cast<DWORD>(SendMessageW(own, EM_GETMARGINS, 0, 0));
    DestroyWindow(own);
    return margins;
}

TEST_P(UpdatePrompt, ComesBeforeTheWindowAndIsAnswered) {
    const PromptCase& c = GetParam();
    if (c.body) {
        site_.AnswerVersion(*c.body);
    } else {
        site_.AnswerVersionWithNothing();
    }
    test::ShellOpenRecorder browser;
    ASSERT_TRUE(browser.ready()) << "cannot register url_recorder.exe as the http handler";
    Start(KnownHostsBytes());
    ASSERT_FALSE(HasFatalFailure());

    HWND box = WaitForMessageBox(kUpdateCaption, 20000);
    ASSERT_NE(nullptr, box) << "no update prompt";
    const SeenBox seen = ReadMessageBox(box);
    EXPECT_EQ(kUpdatePrompt, seen.text);
    EXPECT_NE(nullptr, GetDlgItem(box, IDOK));
    EXPECT_NE(nullptr, GetDlgItem(box, IDCANCEL));
    EXPECT_FALSE(ShowsIcon(box)) << "the prompt has no icon";
    HWND hidden = program_->FindMainWindow(0);
    ASSERT_NE(nullptr, hidden) << "the main window is created before the check";
    EXPECT_FALSE(IsWindowVisible(hidden)) << "the prompt comes before the window is shown";
    EXPECT_EQ(c.version, TextOf(program_->Unit("更新")));

    ASSERT_TRUE(AnswerMessageBox(box, c.answer));
    main_ = program_->WaitForMainWindow();
    ASSERT_NE(nullptr, main_) << "the main window was not shown after the prompt";
    EXPECT_EQ(L"", Hosts());
    EXPECT_EQ(DefaultMarginsLike(Unit("编辑框1")),
              static_cast<DWORD>(SendMessageW(Unit("编辑框1"), EM_GETMARGINS, 0, 0)))
        << "the margins stay as the platform sets them";

    if (c.opened != nullptr) {
        const std::optional<std::string> opened = browser.NextAddress(10000);
        ASSERT_TRUE(opened.has_value()) << "the download address was not opened";
        EXPECT_EQ(ToGbk(SiteRoot() + c.opened), *opened) << browser.lastCommandLine();
    } else {
        Settle(main_);
        EXPECT_FALSE(browser.NextAddress(1000).has_value()) << "Cancel opens nothing";
    }
    EXPECT_EQ(KnownHostsBytes(), ReadBytes(HostsPath()));
}

// A site that sends a byte every second for ever holds the request only until its deadline:
// the prompt comes with what arrived until then, well before the site would have ended.
class SlowSite : public Session {};

TEST_F(SlowSite, ATricklingSiteHoldsTheStartOnlyUntilTheDeadline) {
    site_.AnswerVersionTrickling("2", '.', 1000);
    const ULONGLONG start = GetTickCount64();
    Start(KnownHostsBytes());
    ASSERT_FALSE(HasFatalFailure());
    const ULONGLONG spent = GetTickCount64() - start;
    HWND box =
        WaitForMessageBox(kUpdateCaption, spent < 20000 ? 20000 - static_cast<DWORD>(spent) : 0);
    ASSERT_NE(nullptr, box) << "no update prompt within 20 s of the start";
    const std::wstring version = TextOf(program_->Unit("更新"));
    ASSERT_GE(version.size(), 2u) << "the first byte and some of the trickle";
    EXPECT_EQ(L"2" + std::wstring(version.size() - 1, L'.'), version);
    ASSERT_TRUE(AnswerMessageBox(box, IDCANCEL));
    main_ = program_->WaitForMainWindow();
    EXPECT_NE(nullptr, main_) << "the main window was not shown after the prompt";
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdatePrompt, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PromptCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace mavo::e2e
