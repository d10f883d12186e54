// 进阶教程! opens the tutorial modally: the main window takes no clicks meanwhile, Esc closes
// the tutorial and the main window works again.
#include <gtest/gtest.h>
#include <windows.h>

#include "e2e/expected_texts.h"
#include "e2e/message_boxes.h"
#include "e2e/session.h"

namespace mavo::e2e {

namespace {

class Tutorial : public Session {
  protected:
    void SetUp() override {
        Session::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here.
        if (HasFatalFailure()) return;
        // Must precede the start: any answer but "1" brings the update prompt before the main
        // window.
        site_.AnswerVersion("1");
        StartShown(KnownHostsBytes());
    }

    HWND OpenTutorial() {
        ClickCentre(Unit("关于软件"));
        HWND tutorial = program_->FindWindowTitled(kTutorialTitle, 20000);
        if (tutorial == nullptr) return nullptr;
        // The window can be found by its title before it is shown, so this waits for both showing
        // and idling.
        WaitFor([tutorial] { return IsWindowVisible(tutorial) != FALSE; });
        Settle(tutorial);
        return tutorial;
    }
};

TEST_F(Tutorial, OpensModallyAndTheMainWindowIgnoresClicksMeanwhile) {
    ASSERT_NE(nullptr, main_);
    HWND tutorial = OpenTutorial();
    ASSERT_NE(nullptr, tutorial) << "no tutorial window";
    RECT frame;
    GetWindowRect(tutorial, &frame);
    EXPECT_EQ(400, frame.right - frame.left);
    EXPECT_EQ(270, frame.bottom - frame.top);
    EXPECT_NE(main_, GetWindow(tutorial, GW_OWNER)) << "the main window does not own it";
    // Since the main window is not the owner, its disabled state is checked on its own.
    EXPECT_FALSE(IsWindowEnabled(main_));
    EXPECT_TRUE(site_.WaitForRequest(kTutorialPath, 10000)) << "the page was not asked for";

    // A preset click would bring up the refusal if the main window took it.
    ClickCentre(Unit("优酷"));
    // A missing box proves something only after the program has had time to show one.
    Settle(main_, 500);
    EXPECT_FALSE(MessageBoxOpen(kInfoCaption)) << "the main window took a click";
    ClickCentre(Unit("读取HOST"));
    Settle(main_, 500);
    // 读取HOST would replace the welcome text with the hosts file, as the last lines of this test
    // show.
    EXPECT_EQ(WelcomeText(), Hosts()) << "the main window took a click";
    EXPECT_TRUE(IsWindow(tutorial));

    // The clicks above brought the main window forward, and key input goes to the foreground
    // window.
    ASSERT_TRUE(BringToFront(tutorial));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([tutorial] { return !IsWindow(tutorial); })) << "Esc did not close it";
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_TRUE(program_->running());

    // The same two clicks now have to work, which shows that the modal state alone held them back.
    ClickCentre(Unit("优酷"));
    HWND box = WaitForMessageBox(kInfoCaption);
    ASSERT_NE(nullptr, box) << "the main window takes no clicks after the tutorial";
    EXPECT_EQ(kRefusal, ReadMessageBox(box).text);
    ASSERT_TRUE(AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(ClickAndWaitForChange("读取HOST"));
    EXPECT_EQ(FromGbk(KnownHostsBytes()), Hosts());
}

TEST_F(Tutorial, OpensAgainAfterItWasClosed) {
    ASSERT_NE(nullptr, main_);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        HWND tutorial = OpenTutorial();
        ASSERT_NE(nullptr, tutorial);
        ASSERT_TRUE(BringToFront(tutorial));
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([tutorial] { return !IsWindow(tutorial); }));
        // Lets the main window finish its work after the close before the next round clicks it.
        Settle(main_);
    }
    EXPECT_TRUE(IsWindowEnabled(main_));
}

}  // namespace
}  // namespace mavo::e2e
