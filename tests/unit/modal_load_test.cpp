/*
 * Opens the tutorial as a modal window over the main window and checks what is enabled, shown and
 * loaded before, during and after. The platform's modalLoop callback stands for the time the
 * window is open: it runs inside the load call, which returns once the window is closed. Failed
 * loads and the effect on the program's quit code are covered too.
 */
#include <gtest/gtest.h>

#include "app/tutorial_window.h"
#include "headless_app.h"
#include "runtime/core_commands.h"

namespace mavo::test {
namespace {

class ModalLoad : public HeadlessApp {};

TEST_F(ModalLoad, MainWindowIsDisabledWhileTheTutorialIsOpenAndEnabledAfter) {
    LoadMain();
    // Both start out opposite to what is expected, so the test fails if the modal loop never runs.
    bool mainEnabledInside = true, tutorialShownInside = false;
    platform->modalLoop = [&](WindowId window) {
        EXPECT_EQ(TutorialWindow, window);
        mainEnabledInside = platform->window(MainWindow).enabled;
        tutorialShownInside = platform->window(TutorialWindow).shown;
        runtime->FireClick(MainWindow, Index("关于软件"));  // cannot open a second one
        runtime->RequestClose(TutorialWindow);
    };
    Click("关于软件");
    EXPECT_FALSE(mainEnabledInside);
    EXPECT_TRUE(tutorialShownInside);
    EXPECT_TRUE(platform->window(MainWindow).enabled);
    EXPECT_FALSE(runtime->IsLoaded(TutorialWindow)) << "the click returns only after the close";
    EXPECT_TRUE(runtime->IsLoaded(MainWindow));
}

// The load puts back the state it found instead of simply enabling the parent.
TEST_F(ModalLoad, AWindowDisabledBeforeStaysDisabled) {
    LoadMain();
    platform->window(MainWindow).enabled = false;
    EXPECT_TRUE(LoadWindow(TutorialWindow, &MainWindow, true));
    EXPECT_FALSE(platform->window(MainWindow).enabled);
}

// LoadMain is left out on purpose, so the parent does not exist yet.
TEST_F(ModalLoad, AParentThatIsNotLoadedGivesFalseAndBuildsNothing) {
    EXPECT_FALSE(LoadWindow(TutorialWindow, &MainWindow, true));
    EXPECT_FALSE(platform->window(TutorialWindow).exists);
}

TEST_F(ModalLoad, AWindowThatCannotBeBuiltGivesFalseAndLeavesMainEnabled) {
    LoadMain();
    platform->failWindowCreation = true;
    EXPECT_FALSE(LoadWindow(TutorialWindow, &MainWindow, true));
    EXPECT_TRUE(platform->window(MainWindow).enabled);
}

// ProgramStart loads the main window itself, so the site's answer is supplied here instead of
// through LoadMain. The quit code must still be unset after the tutorial closes and becomes 0 once
// the main window goes.
TEST_F(ModalLoad, ClosingTheTutorialDoesNotEndTheProgram) {
    platform->httpBodies["http://" MAVO_SITE_HOST "/soft/othost/othost.txt"] = "1";
    platform->messageLoop = [&] {
        Click("关于软件");
        EXPECT_FALSE(platform->quitCode.has_value());
        runtime->RequestClose(MainWindow);
    };
    EXPECT_EQ(0, runtime->RunApplication(ProgramStart));
    EXPECT_EQ(std::optional<int>(0), platform->quitCode);
}

}  // namespace
}  // namespace mavo::test
