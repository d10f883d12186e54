#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "runtime/headless/headless_platform.h"
#include "runtime/library_commands.h"
#include "runtime/program.h"
#include "runtime/runtime.h"

namespace mavo::test {
namespace {

constexpr UnitDef kBars[] = {
    {"两格", UnitType::StatusBar, nullptr, {0, 0, 200, 20}, kVisible, "", 2},
    {"一格", UnitType::StatusBar, nullptr, {0, 20, 200, 20}, kVisible, "", 1},
};
const FormDef kBarForm{"Bars", kMainWindowForm.window, kBars, {}};
const FormDef* const kBarForms[] = {&kBarForm};

TEST(StatusPanes, TheFormGivesEachBarItsPanesAndOnlyThoseTakeText) {
    auto owned = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform& platform = *owned;
    Runtime runtime(std::move(owned), ProgramData{kBarForms, {}});
    RuntimeService(Service::LoadProgramData);
    LoadStartWindow(WindowId{0});
    const UnitRef two{WindowId{0}, "两格"}, one{WindowId{0}, "一格"};
    for (int pane : {-1, 0, 1, 2}) {
        SetStatusPaneText(two, pane, ("two " + std::to_string(pane)).c_str());
        SetStatusPaneText(one, pane, ("one " + std::to_string(pane)).c_str());
    }
    EXPECT_EQ((std::vector<std::string>{"two 0", "two 1"}), platform.unit(WindowId{0}, 0).panes);
    EXPECT_EQ((std::vector<std::string>{"one 0"}), platform.unit(WindowId{0}, 1).panes);
}

}  // namespace
}  // namespace mavo::test
