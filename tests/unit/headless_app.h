// A fixture that runs the real program data on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/program_start.h"
#include "build_settings.h"
#include "runtime/headless/headless_platform.h"
#include "runtime/runtime.h"

namespace mavo::test {

class HeadlessApp : public ::testing::Test {
  protected:
    HeadlessApp() {
        auto owned = std::make_unique<HeadlessPlatform>();
        platform = owned.get();
        runtime = std::make_unique<Runtime>(std::move(owned), kProgramData);
        platform->dllFunction = [](const std::string& function, std::span<const std::intptr_t>) {
            return function == "advapi32.dll!AdjustTokenPrivileges" ? std::intptr_t{1} : 0;
        };
        RuntimeService(Service::LoadProgramData);
    }

    // Loads MainWindow as the start routine does; the site answers `version` (none: no answer).
    void LoadMain(std::optional<std::string> version = std::string("1")) {
        if (version)
            platform->httpBodies["http://" MAVO_SITE_HOST "/soft/othost/othost.txt"] = version;
        LoadStartWindow(MainWindow);
        liveAtStart = LiveValueCount();
    }

    int Index(const char* unit) const { return FindUnit(kMainWindowForm, unit); }
    HeadlessPlatform::Unit& Unit(const char* name) {
        return platform->unit(MainWindow, Index(name));
    }
    std::string& Hosts() { return Unit("编辑框1").text; }
    void Click(const char* unit) { runtime->FireClick(MainWindow, Index(unit)); }
    void Key(int keyCode, int modifiers) {
        runtime->PreTranslateKey(MainWindow, Index("编辑框1"), keyCode, modifiers);
    }
    std::string Pane() { return Unit("状态条1").panes[0]; }
    // The selection of 编辑框1 as the control holds it: start and end positions.
    std::pair<int, int> HostsSelection() {
        return {Unit("编辑框1").selStart, Unit("编辑框1").selEnd};
    }

    HeadlessPlatform* platform;
    std::unique_ptr<Runtime> runtime;
    std::size_t liveAtStart = 0;
};

}  // namespace mavo::test
