// A small form for what MainWindow has only one of: IP address boxes whose initial addresses lie
// in and out of range, and status bars of one and of two panes. The native tests and the Windows
// tests load it alike, so both backends are held to the same outcomes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "runtime/library_commands.h"
#include "runtime/unit.h"

namespace mavo::test {

inline constexpr WindowId kSmallWindow{0};

inline constexpr UnitDef kSmallUnits[] = {
    {"good", UnitType::IPEditBox, nullptr, {0, 0, 104, 17}, kVisible, "10.20.30.40"},
    {"field too large", UnitType::IPEditBox, nullptr, {0, 20, 104, 17}, kVisible, "1.2.3.256"},
    {"three fields", UnitType::IPEditBox, nullptr, {0, 40, 104, 17}, kVisible, "1.2.3"},
    {"spaced", UnitType::IPEditBox, nullptr, {0, 60, 104, 17}, kVisible, " 1.2.3.4"},
    {"none", UnitType::IPEditBox, nullptr, {0, 80, 104, 17}, kVisible, nullptr},
    {"two panes", UnitType::StatusBar, nullptr, {0, 110, 200, 20}, kVisible, "", 2},
    {"one pane", UnitType::StatusBar, nullptr, {0, 140, 200, 20}, kVisible, "", 1},
};
inline const FormDef kSmallForm{"Small", kMainWindowForm.window, kSmallUnits, {}};
inline const FormDef* const kSmallForms[] = {&kSmallForm};

// Only an initial address of four fields from 0 to 255 fills its box; every other box is blank,
// so reading its address gives the absent text.
inline void ExpectInitialAddresses() {
    const struct {
        const char* unit;
        const char* address;  // nullptr: the box is blank
    } cases[] = {{"good", "10.20.30.40"},
                 {"field too large", nullptr},
                 {"three fields", nullptr},
                 {"spaced", nullptr},
                 {"none", nullptr}};
    for (const auto& c : cases) {
        Text address = ReadUnitProperty({kSmallWindow, c.unit}, Property::Address);
        if (c.address == nullptr) {
            EXPECT_EQ(nullptr, address) << c.unit;
        } else {
            EXPECT_STREQ(c.address, address) << c.unit;
        }
        FreeValue(address);
    }
}

// Writes "BAR PANE" to the panes -1 to 2 of both bars. Only the panes that the form gives a bar
// may take their text: "two panes 0", "two panes 1" and "one pane 0".
inline void WriteEveryPane() {
    for (const char* bar : {"two panes", "one pane"}) {
        for (int pane : {-1, 0, 1, 2}) {
            SetStatusPaneText({kSmallWindow, bar}, pane,
                              (std::string(bar) + " " + std::to_string(pane)).c_str());
        }
    }
}

}  // namespace mavo::test
