/*
 * Checks access to the main window's units through their properties: comparing a unit's text with
 * a given one, writing the properties a unit has, and ending the process when a unit lacks the
 * property or the value has the wrong type. Most tests go through the runtime calls and look at
 * the result in the headless platform. The fatal cases run in child processes, so the window
 * loaded by the fixture stays usable in the parent.
 */
#include <gtest/gtest.h>

#include "headless_app.h"
#include "runtime/unit.h"

namespace mavo::test {
namespace {

using main_window::更新;
using main_window::编辑框1;

class UnitAccess : public HeadlessApp {
  protected:
    void SetUp() override { LoadMain(); }
};

// An empty content equals both kEmptyText and null, while a single space equals neither. Case and
// length count: "abc" differs from "ABC" and from "ab".
TEST_F(UnitAccess, UnitTextEqualsComparesAFreshCopyAndReleasesIt) {
    const struct {
        const char* content;
        const char* text;
        bool equal;
    } cases[] = {
        {"", kEmptyText, true}, {"", nullptr, true},      {"abc", "abc", true},
        {"abc", "abd", false},  {"abc", "ab", false},     {"ab", "abc", false},
        {"abc", "ABC", false},  {" ", kEmptyText, false}, {"主机", "主机", true},
    };
    for (const auto& c : cases) {
        Hosts() = c.content;
        EXPECT_EQ(c.equal, UnitTextEquals(编辑框1, Property::Content, c.text))
            << '"' << c.content << "\" against \"" << (c.text != nullptr ? c.text : "(absent)")
            << '"';
        EXPECT_EQ(c.content, Hosts()) << "the unit is left as it was";
    }
    Unit("更新").text = "1";
    EXPECT_TRUE(UnitTextEquals(更新, Property::Caption, "1"));
    // A trailing line break makes the texts differ; nothing is trimmed before the comparison.
    EXPECT_FALSE(UnitTextEquals(更新, Property::Caption, "1\r\n"));
    // The comparisons read copies of the unit's text, so an unchanged count shows that those
    // copies were released.
    EXPECT_EQ(liveAtStart, LiveValueCount());
}

}  // namespace
}  // namespace mavo::test

namespace mavo::test {
namespace {

using main_window::IP编辑框1;
using main_window::更新;
using main_window::编辑框1;

struct WrongAccess {
    const char* what;
    // A plain function pointer delays the access until EXPECT_EXIT calls it; the lambdas convert
    // to it because they capture nothing.
    void (*access)();
    const char* message;
};

using UnitAccessDeathTest = UnitAccess;

// The value's type matters as much as the property: the edit box has a selection start, but
// reading it as a text is fatal, and so is writing its content as an integer. The DeathTest suffix
// makes googletest run this suite ahead of ordinary ones.
TEST_F(UnitAccessDeathTest, APropertyThatTheUnitDoesNotHaveIsFatal) {
    const WrongAccess cases[] = {
        {"caption of an edit box", [] { FreeValue(ReadUnitProperty(编辑框1, Property::Caption)); },
         "窗口组件“编辑框1”没有所访问的属性"},
        {"address of an edit box", [] { FreeValue(ReadUnitProperty(编辑框1, Property::Address)); },
         "窗口组件“编辑框1”没有所访问的属性"},
        {"selection start read as a text",
         [] { FreeValue(ReadUnitProperty(编辑框1, Property::SelectionStart)); },
         "窗口组件“编辑框1”没有所访问的属性"},
        {"content of a button",
         [] {
             FreeValue(ReadUnitProperty({MainWindow, "读取HOST"}, Property::Content));
         },
         "窗口组件“读取HOST”没有所访问的属性"},
        {"content of a label", [] { WriteUnitProperty(更新, Property::Content, "x"); },
         "窗口组件“更新”没有所访问的属性"},
        {"caption of an edit box written",
         [] { WriteUnitProperty(编辑框1, Property::Caption, "x"); },
         "窗口组件“编辑框1”没有所访问的属性"},
        {"address written", [] { WriteUnitProperty(IP编辑框1, Property::Address, "1.2.3.4"); },
         "窗口组件“IP编辑框1”没有所访问的属性"},
        {"content written as an integer", [] { WriteUnitProperty(编辑框1, Property::Content, 5); },
         "窗口组件“编辑框1”没有所访问的属性"},
        {"selection of a label", [] { WriteUnitProperty(更新, Property::SelectionStart, 0); },
         "窗口组件“更新”没有所访问的属性"},
        {"selection length written as a text",
         [] { WriteUnitProperty(编辑框1, Property::SelectionLength, "-1"); },
         "窗口组件“编辑框1”没有所访问的属性"},
    };
    for (const WrongAccess& c : cases) {
        // The access must end its process with code 255 and print the message to stderr, where it
        // is matched as a pattern. The parent carries on, so one failing case does not hide the
        // next.
        EXPECT_EXIT(c.access(), ::testing::ExitedWithCode(255), c.message) << c.what;
    }
}

TEST_F(UnitAccess, TheTableOfPropertiesIsReachable) {
    WriteUnitProperty(编辑框1, Property::Content, "abc");
    WriteUnitProperty(编辑框1, Property::SelectionStart, 1);
    WriteUnitProperty(编辑框1, Property::SelectionLength, 1);
    WriteUnitProperty(更新, Property::Caption, "2");
    EXPECT_TRUE(UnitTextEquals(编辑框1, Property::Content, "abc"));
    EXPECT_TRUE(UnitTextEquals(更新, Property::Caption, "2"));
    // Addresses can be read but not written, so this is the value present after loading.
    EXPECT_TRUE(UnitTextEquals(IP编辑框1, Property::Address, "127.0.0.1"));
    // Start 1 followed by length 1 selects from 1 to 2.
    EXPECT_EQ(std::make_pair(1, 2), HostsSelection());
}

}  // namespace
}  // namespace mavo::test
