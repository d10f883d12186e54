/*
 * Loads the main window with a chosen answer to its version request and follows the consequences.
 * An answer that reads "1" up to its first NUL gives the welcome text, margins and the privilege
 * calls. Any other answer goes into the label and raises a prompt, and OK opens a zip address made
 * from the answer. All this happens inside LoadMain, so prompt answers and callbacks must be set
 * before it. The last two tests call the privilege and address functions directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "build_settings.h"
#include "headless_app.h"
#include "hosts/block_presets.h"
#include "update/download_address.h"
#include "update/version_check.h"

namespace mavo::test {
namespace {

const std::string kSiteRoot = "http://" MAVO_SITE_HOST "/";

class VersionCheck : public HeadlessApp {
  protected:
    std::string Caption() { return Unit("更新").text; }
    bool MarginsSet() {
        for (const auto& m : platform->messages) {
            // 0xD3 is EM_SETMARGINS; wParam 3 selects both margins, and lParam 0x30003 holds the
            // left one in its low word and the right one in its high word, 3 pixels each.
            if (m.message == 0xD3 && m.wParam == 3 && m.lParam == 0x30003) return true;
        }
        return false;
    }
};

TEST_F(VersionCheck, CurrentVersionShowsTheWelcomeTextWithMargins) {
    LoadMain("1");
    EXPECT_EQ("1", Caption());
    EXPECT_EQ(kWelcomeText, Hosts());
    EXPECT_TRUE(MarginsSet());
    EXPECT_TRUE(platform->boxes.empty());
    EXPECT_TRUE(platform->window(MainWindow).shown);
    ASSERT_EQ(1u, platform->httpRequests.size());
    EXPECT_EQ("http://" MAVO_SITE_HOST "/soft/othost/othost.txt", platform->httpRequests[0]);
    const std::vector<std::string> calls = {
        "kernel32.dll!GetCurrentProcess", "advapi32.dll!OpenProcessToken",
        "advapi32.dll!LookupPrivilegeValueA", "advapi32.dll!AdjustTokenPrivileges"};
    // Comparing the vectors fixes the order and the number of calls as well as their names.
    EXPECT_EQ(calls, platform->dllCalls);
}

TEST_F(VersionCheck, TextEndsAtTheFirstNul) {
    // The length 6 keeps the NUL and "more" in the body; without it the string would end at "1"
    // and test nothing new.
    LoadMain(std::string("1\0more", 6));
    EXPECT_EQ("1", Caption());
    EXPECT_EQ(kWelcomeText, Hosts());
}

struct AnswerCase {
    const char* name;
    // nullopt stands for a request that got no answer; it ends like an empty body, with an empty
    // caption and a prompt.
    std::optional<std::string> body;
    std::string caption;
    // The part expected between the site root and ".zip", already percent-encoded.
    std::string opened;
};

TEST_F(VersionCheck, AnyOtherAnswerPromptsAndOkOpensTheSafeDownloadAddress) {
    const AnswerCase cases[] = {
        {"1 with cr lf", std::string("1\r\n"), "1\r\n", "1%0D%0A"},
        {"leading space", std::string(" 1"), " 1", "%201"},
        {"leading zero", std::string("01"), "01", "01"},
        {"nul first",
         std::string("\0"
                     "1",
                     2),
         "", ""},
        {"empty", std::string(), "", ""},
        {"no answer", std::nullopt, "", ""},
        {"a path", std::string("soft/othost/v2.1"), "soft/othost/v2.1", "soft/othost/v2.1"},
        {"query and fragment", std::string("x?x=1#y"), "x?x=1#y", "x%3Fx%3D1%23y"},
        {"quotes", std::string("a\" b'"), "a\" b'", "a%22%20b%27"},
        {"non-ascii", std::string("版本"), "版本", "%B0%E6%B1%BE"},
    };
    for (const AnswerCase& c : cases) {
        // Boxes, messages and opened pages pile up in a platform, so each case gets a new one;
        // otherwise the counts of 1 below would fail from the second case on.
        auto owned = std::make_unique<HeadlessPlatform>();
        platform = owned.get();
        // The old runtime goes before the new one is built, so the two never exist together.
        runtime.reset();
        runtime = std::make_unique<Runtime>(std::move(owned), kProgramData);
        RuntimeService(Service::LoadProgramData);
        platform->boxAnswers = {BoxButton::Ok};
        LoadMain(c.body);
        EXPECT_EQ(c.caption, Caption()) << c.name;
        ASSERT_EQ(1u, platform->boxes.size()) << c.name;
        EXPECT_EQ("请到官方下载最新版本\r\n如果能正常满足你的需求,那就无须更新!",
                  platform->boxes[0].text);
        EXPECT_EQ("禾木博客=提示", platform->boxes[0].caption);
        // MB_TASKMODAL (0x2000) with MB_OKCANCEL (1).
        EXPECT_EQ(0x2001u, platform->boxes[0].flags);
        ASSERT_EQ(1u, platform->openedPages.size()) << c.name;
        // Encoding keeps the answer inside the path: "x?x=1#y" becomes "x%3Fx%3D1%23y", so it
        // starts neither a query nor a fragment. An empty answer leaves just ".zip" after the
        // root.
        EXPECT_EQ(kSiteRoot + c.opened + ".zip", platform->openedPages[0]) << c.name;
        EXPECT_EQ("", Hosts()) << c.name;
        EXPECT_FALSE(MarginsSet()) << c.name;
        EXPECT_TRUE(platform->dllCalls.empty()) << c.name;
    }
}

TEST_F(VersionCheck, CancelOpensNothingAndShowsAnEmptyBox) {
    platform->boxAnswers = {BoxButton::Cancel};
    LoadMain("2");
    EXPECT_TRUE(platform->openedPages.empty());
    EXPECT_EQ("", Hosts());
    EXPECT_TRUE(platform->window(MainWindow).shown);
    EXPECT_EQ(liveAtStart, LiveValueCount());
}

TEST_F(VersionCheck, ThePromptComesBeforeTheWindowIsShown) {
    // Starting at true makes the test fail if the prompt never appears and the callback never
    // runs.
    bool shownDuringPrompt = true;
    platform->onMessageBox = [&](const HeadlessPlatform::Box&) {
        shownDuringPrompt = platform->window(MainWindow).shown;
    };
    platform->boxAnswers = {BoxButton::Cancel};
    LoadMain("old");
    EXPECT_FALSE(shownDuringPrompt);
}

TEST_F(VersionCheck, DebugPrivilegeIsTrueOnlyWhenAdjustReturnsOne) {
    LoadMain("1");
    // 2 is the telling case: it is nonzero, yet must not count as success.
    for (std::intptr_t answer : {std::intptr_t{1}, std::intptr_t{0}, std::intptr_t{2}}) {
        std::vector<std::vector<std::intptr_t>> args;
        platform->dllFunction = [&](const std::string& function, std::span<const std::intptr_t> a) {
            args.emplace_back(a.begin(), a.end());
            // The first three functions answer 0 and all four calls are still expected, so the
            // result hangs on the last answer alone.
            return function == "advapi32.dll!AdjustTokenPrivileges" ? answer : 0;
        };
        EXPECT_EQ(answer == 1, EnableDebugPrivilege()) << answer;
        ASSERT_EQ(4u, args.size());
        EXPECT_EQ(0x28, args[1][1]) << "TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY";
        // Text arguments arrive as integers holding addresses, hence the casts. Index 2 is
        // LookupPrivilegeValueA, the third call.
        EXPECT_STREQ("", reinterpret_cast<const char*>(args[2][0]));
        EXPECT_STREQ("SeDebugPrivilege", reinterpret_cast<const char*>(args[2][1]));
        EXPECT_EQ(0, args[3][1]) << "DisableAllPrivileges";
        EXPECT_EQ(16, args[3][3]) << "previous-state buffer length";
    }
    EXPECT_EQ(liveAtStart, LiveValueCount());
}

TEST(DownloadAddress, KeepsOnlyUnreservedBytesAndSlashesOfTheVersionText) {
    const struct {
        const char* version;
        const char* path;
    } cases[] = {{"Az09-._~/ %\r\n", "Az09-._~/%20%25%0D%0A"}, {"", ""}, {nullptr, ""}};
    // Letters, digits, "-._~" and "/" pass through. The percent sign is itself encoded, so text
    // that is already escaped is escaped again. Null gives the same address as an empty version.
    for (const auto& c : cases) {
        Text address = DownloadAddress(c.version);
        EXPECT_EQ(std::string("http://" MAVO_SITE_HOST "/") + c.path + ".zip", address);
        FreeValue(address);
    }
}

}  // namespace
}  // namespace mavo::test
