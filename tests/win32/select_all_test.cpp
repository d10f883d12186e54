// Ctrl+A in the hosts box with real key input: the key-down handler selects the whole text only
// when Ctrl is the one modifier held, and lets every key go on to the box. Wine's edit control
// selects everything on Ctrl+A by itself too (also with Shift), so the handler's part is seen in
// the stored selection length it leaves: a later selection start keeps that length.
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <utility>

#include "app/main_window.h"
#include "hosts/hosts_handlers.h"
#include "runtime/unit.h"
#include "win32/support/input.h"
#include "win32/support/win32_app.h"

namespace mavo::test {

namespace {

constexpr Binding kBindings[] = {{"编辑框1", kEventKeyDown, OnHostsEditKeyDown}};
const FormDef kForm = TestForm(kMainWindowForm, kBindings);
const FormDef* const kForms[] = {&kForm};

constexpr wchar_t kText[] = L"127.0.0.1 ads.example.com\r\n127.0.0.1 stats.example.com";

class SelectAllTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app.Load(MainWindow);
        ASSERT_TRUE(BringToFront(app.Top(MainWindow)));
        edit = app.Unit(MainWindow, "编辑框1");
        SetWindowTextW(edit, kText);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 3, 3);
    }

    std::pair<DWORD, DWORD> Selection() const {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    Win32App app{kForms};
    HWND edit = nullptr;
};

struct ModifierCase {
    const char* name;
    std::initializer_list<WORD> modifiers;
    bool handlerSelects;
};

}  // namespace

TEST_F(SelectAllTest, OnlyCtrlAloneWithASelectsTheWholeText) {
    const DWORD length = static_cast<DWORD>(GetWindowTextLengthW(edit));
    const ModifierCase cases[] = {
        {"Ctrl+A", {VK_CONTROL}, true},
        {"Ctrl+Shift+A", {VK_CONTROL, VK_SHIFT}, false},
        {"Alt+A", {VK_MENU}, false},
    };
    for (const ModifierCase& c : cases) {
        WriteUnitProperty(main_window::编辑框1, Property::SelectionStart, -1);  // length back to 0
        SendMessageW(edit, EM_SETSEL, 3, 3);
        PressKey('A', c.modifiers);
        PumpMessages(150);
        if (c.handlerSelects) {
            EXPECT_EQ(std::make_pair(DWORD{0}, length), Selection()) << c.name;
        }
        EXPECT_EQ(static_cast<int>(length), GetWindowTextLengthW(edit))
            << c.name << " typed into the box";
        WriteUnitProperty(main_window::编辑框1, Property::SelectionStart, 5);
        const DWORD end = c.handlerSelects ? length : 5;
        EXPECT_EQ(std::make_pair(DWORD{5}, end), Selection()) << c.name;
    }
}

}  // namespace mavo::test
