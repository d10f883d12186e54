/*
 * Sends key presses to the main window's units through PreTranslateKey and checks the verdict
 * together with the effect on focus, selection and window. Handled goes with keys the runtime
 * consumes itself, such as Tab and Esc, and PassOn with keys that still go on to the control. A
 * separate table checks how keypad codes are normalised.
 */
#include <gtest/gtest.h>

#include "headless_app.h"
#include "runtime/runtime.h"

namespace mavo::test {
namespace {

class Keys : public HeadlessApp {
  protected:
    void SetUp() override { LoadMain(); }
    KeyVerdict Press(const char* unit, int key, int modifiers) {
        return runtime->PreTranslateKey(MainWindow, Index(unit), key, modifiers);
    }
    // A negative focus index means that no unit has the focus; it must be caught before it is used
    // to index the units.
    const char* Focused() {
        const int focus = platform->window(MainWindow).focus;
        return focus < 0 ? "(none)" : kMainWindowForm.units[focus].name;
    }
};

TEST_F(Keys, FirstShowingFocusesTheHostsBox) {
    EXPECT_STREQ("编辑框1", Focused());
}

// The order wraps round: Shift+Tab on the first unit reaches CNTV2, the last one, and Tab there
// returns to the first.
TEST_F(Keys, TabAndShiftTabMoveThroughTheOrderAndNeverReachTheBox) {
    Hosts() = "x";
    EXPECT_EQ(KeyVerdict::Handled, Press("编辑框1", 0x09, 0));
    EXPECT_STREQ("IP编辑框1", Focused());
    EXPECT_EQ(KeyVerdict::Handled, Press("IP编辑框1", 0x09, kModShift));
    EXPECT_STREQ("编辑框1", Focused());
    EXPECT_EQ(KeyVerdict::Handled, Press("编辑框1", 0x09, kModShift));
    EXPECT_STREQ("CNTV2", Focused());
    EXPECT_EQ(KeyVerdict::Handled, Press("CNTV2", 0x09, 0));
    EXPECT_STREQ("编辑框1", Focused());
}

// With 添加 disabled, Tab from 编辑框2 lands on the unit after it.
TEST_F(Keys, TabSkipsUnitsThatCannotTakeTheFocusNow) {
    Unit("添加").enabled = false;
    Press("编辑框2", 0x09, 0);
    EXPECT_STREQ("优酷", Focused());
}

// PassOn does not mean that nothing happened: Ctrl+A has already selected all 9 bytes of the text
// when the verdict comes back.
TEST_F(Keys, CtrlTabAndEnterGoOnToTheBoxAfterTheKeyDownEvent) {
    Hosts() = "some text";
    Unit("编辑框1").selStart = Unit("编辑框1").selEnd = 1;
    EXPECT_EQ(KeyVerdict::PassOn, Press("编辑框1", 0x09, kModCtrl));
    EXPECT_STREQ("编辑框1", Focused());
    EXPECT_EQ(KeyVerdict::PassOn, Press("编辑框1", 0x0D, 0));
    EXPECT_EQ(KeyVerdict::PassOn, Press("编辑框1", 'A', kModCtrl));
    EXPECT_EQ(std::make_pair(0, 9), HostsSelection()) << "Ctrl+A selected through the event";
}

// The shifted press goes first, since the plain one unloads the window. Unsaved text does not hold
// the close back.
TEST_F(Keys, EscClosesTheWindowFromAnyUnitButShiftEscDoesNot) {
    EXPECT_EQ(KeyVerdict::PassOn, Press("编辑框1", 0x1B, kModShift));
    EXPECT_TRUE(runtime->IsLoaded(MainWindow));
    Hosts() = "unsaved";
    EXPECT_EQ(KeyVerdict::Handled, Press("编辑框1", 0x1B, 0));
    EXPECT_FALSE(runtime->IsLoaded(MainWindow));
}

struct KeyCodeCase {
    int virtualKey;
    int keyCode;
};

// Keypad digits 0x60 to 0x69 become '0' to '9', and minus, point and slash become the main keys'
// codes. Multiply (0x6A) and add (0x6B) stay as they are.
TEST(NormalizeKeyCode, KeypadKeysGiveTheMainKeyboardsCodes) {
    const KeyCodeCase cases[] = {{0x60, '0'},  {0x65, '5'},  {0x69, '9'}, {0x6D, 0xBD},
                                 {0x6E, 0xBE}, {0x6F, 0xBF}, {'A', 'A'},  {0x11, 0x11},
                                 {0x6A, 0x6A}, {0x6B, 0x6B}};
    for (const KeyCodeCase& c : cases)
        EXPECT_EQ(c.keyCode, NormalizeKeyCode(c.virtualKey)) << c.virtualKey;
}

}  // namespace
}  // namespace mavo::test
