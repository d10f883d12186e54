/*
 * Loads the small form on a headless runtime, writes to panes inside and outside each status bar's
 * range, and checks which texts were kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/headless/headless_platform.h"
#include "runtime/runtime.h"
#include "runtime/startup_services.h"
#include "small_form.h"

namespace mavo::test {
namespace {

TEST(StatusPanes, TheFormGivesEachBarItsPanesAndOnlyThoseTakeText) {
    auto owned = std::make_unique<HeadlessPlatform>();
    // Ownership moves into the runtime on the next line, so this reference is valid only while the
    // runtime lives.
    HeadlessPlatform& platform = *owned;
    Runtime runtime(std::move(owned), ProgramData{kSmallForms, {}});
    RuntimeService(Service::LoadProgramData);
    LoadStartWindow(kSmallWindow);
    WriteEveryPane();
    const auto panes = [&](const char* bar) {
        return platform.unit(kSmallWindow, FindUnit(kSmallForm, bar)).panes;
    };
    // Comparing whole vectors also shows that indexes -1 and 2 added no pane.
    EXPECT_EQ((std::vector<std::string>{"two panes 0", "two panes 1"}), panes("two panes"));
    EXPECT_EQ((std::vector<std::string>{"one pane 0"}), panes("one pane"));
}

}  // namespace
}  // namespace mavo::test
