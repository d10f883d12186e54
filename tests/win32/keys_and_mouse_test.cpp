// Real keyboard and mouse input on MainWindow: the tab order, Esc, Enter, the key-down event,
// dragging by the client area and the focus that comes back on activation.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "runtime/win32/window_system.h"
#include "win32/support/input.h"
#include "win32/support/win32_app.h"
#include "win32/support/window_text.h"

namespace mavo::test {

namespace {

std::vector<std::pair<int, int>> g_keyDowns;
std::vector<std::string> g_clicks;

void RecordKeyDown(std::int32_t key, std::int32_t modifiers) {
    g_keyDowns.emplace_back(key, modifiers);
}
void RecordYouku() {
    g_clicks.push_back("优酷");
}

constexpr Binding kBindings[] = {
    {"编辑框1", kEventKeyDown, RecordKeyDown},
    {"优酷", kEventClick, RecordYouku},
};
const FormDef kForm = TestForm(kMainWindowForm, kBindings);
const FormDef* const kForms[] = {&kForm};

const char* const kTabOrder[] = {
    "编辑框1",  "IP编辑框1", "编辑框2",  "添加", "优酷",  "保存设置",
    "恢复默认", "读取HOST",  "土豆",     "奇艺", "乐视",  "搜狐",
    "迅雷看看", "关于软件",  "一键添加", "百度", "CNTV2",
};

class KeysAndMouseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_keyDowns.clear();
        g_clicks.clear();
        app.Load(MainWindow);
        top = app.Top(MainWindow);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(BringToFront(top)) << "MainWindow did not come to the front";
    }

    // The unit that holds the focus, by name; "" when none of them.
    std::string FocusedUnit() const {
        for (HWND h = GetFocus(); h != nullptr && h != top; h = GetParent(h)) {
            if (GetParent(h) == top) {
                const int unit = GetDlgCtrlID(h) - kFirstUnitControlId;
                if (unit >= 0 && unit < static_cast<int>(kForm.units.size()))
                    return kForm.units[static_cast<std::size_t>(unit)].name;
            }
        }
        return "";
    }

    void Press(WORD key, std::initializer_list<WORD> modifiers = {}) {
        PressKey(key, modifiers);
        PumpMessages(150);
    }

    RECT WindowRect() const {
        RECT rect;
        GetWindowRect(top, &rect);
        return rect;
    }

    Win32App app{kForms};
    HWND top = nullptr;
};

}  // namespace

TEST_F(KeysAndMouseTest, TabWalksTheWholeTabOrderAndWraps) {
    ASSERT_EQ(FocusedUnit(), "编辑框1");
    const std::size_t count = std::size(kTabOrder);
    for (std::size_t i = 1; i <= count; ++i) {
        Press(VK_TAB);
        const std::string expected = kTabOrder[i % count];
        EXPECT_EQ(FocusedUnit(), expected) << "after Tab number " << i;
    }
    EXPECT_TRUE(g_keyDowns.empty()) << "plain Tab never reaches the key-down event";
    EXPECT_EQ(GetWindowTextLengthW(app.Unit(MainWindow, "编辑框1")), 0) << "no tab typed";
}

TEST_F(KeysAndMouseTest, ShiftTabWalksBackwardsAndWraps) {
    ASSERT_EQ(FocusedUnit(), "编辑框1");
    const std::size_t count = std::size(kTabOrder);
    for (std::size_t i = 1; i <= count; ++i) {
        Press(VK_TAB, {VK_SHIFT});
        const std::string expected = kTabOrder[(count - i % count) % count];
        EXPECT_EQ(FocusedUnit(), expected) << "after Shift+Tab number " << i;
    }
    for (const auto& [key, modifiers] : g_keyDowns) {
        EXPECT_EQ(key, VK_SHIFT) << "only Shift's own presses reach the key-down event";
    }
}

TEST_F(KeysAndMouseTest, EnterInTheHostsBoxFiresKeyDownAndStartsANewLine) {
    Press('A');
    Press(VK_RETURN);
    Press('B');
    EXPECT_EQ(TextOf(app.Unit(MainWindow, "编辑框1")), L"a\r\nb");
    ASSERT_EQ(g_keyDowns.size(), 3u);
    EXPECT_EQ(g_keyDowns[1], std::make_pair(VK_RETURN, 0));
}

TEST_F(KeysAndMouseTest, CtrlTabFiresKeyDownAndStaysInTheBox) {
    Press(VK_TAB, {VK_CONTROL});
    ASSERT_EQ(g_keyDowns.size(), 2u) << "Ctrl itself, then Ctrl+Tab";
    EXPECT_EQ(g_keyDowns[0], std::make_pair(VK_CONTROL, 0)) << "Ctrl does not count itself";
    EXPECT_EQ(g_keyDowns[1], std::make_pair(VK_TAB, 1));
    EXPECT_EQ(FocusedUnit(), "编辑框1");
}

TEST_F(KeysAndMouseTest, ModifiersAndKeypadCodes) {
    Press(VK_NUMPAD7, {VK_SHIFT, VK_MENU});
    ASSERT_FALSE(g_keyDowns.empty());
    EXPECT_EQ(g_keyDowns.back().second, 2 | 4) << "Shift and Alt";
    g_keyDowns.clear();
    Press(VK_SUBTRACT);
    ASSERT_FALSE(g_keyDowns.empty());
    EXPECT_EQ(g_keyDowns.back(), std::make_pair(0xBD, 0)) << "keypad minus as the main one";
}

TEST_F(KeysAndMouseTest, EnterElsewhereClicksNothing) {
    for (const char* unit : {"编辑框2", "IP编辑框1", "优酷"}) {
        SCOPED_TRACE(unit);
        app.platform().FocusUnit(MainWindow, app.Index(MainWindow, unit));
        Press(VK_RETURN);
        EXPECT_TRUE(g_clicks.empty());
        EXPECT_TRUE(IsWindow(top));
    }
    app.platform().FocusUnit(MainWindow, app.Index(MainWindow, "优酷"));
    Press(VK_SPACE);
    EXPECT_EQ(g_clicks.size(), 1u) << "Space presses the focused button";
}

TEST_F(KeysAndMouseTest, EscClosesTheWindowFromAnyUnit) {
    SetWindowTextW(app.Unit(MainWindow, "编辑框1"), L"unsaved");
    Press(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(app.runtime().IsLoaded(MainWindow));
    EXPECT_TRUE(g_keyDowns.empty()) << "plain Esc never reaches the key-down event";
}

TEST_F(KeysAndMouseTest, DraggingGroupCaptionOrLabelMovesTheWindowButNoButtonDoes) {
    struct DragCase {
        const char* what;
        POINT inClient;
        bool moves;
    };
    const DragCase cases[] = {
        {"caption 预设", {395, 12}, true},
        {"label 当前版本:", {475, 529}, true},
        {"background", {560, 300}, true},
        {"button 优酷", {430, 43}, false},
        {"disabled button 一键添加1", {473, 283}, false},
        {"status bar 状态条1", {463, 575}, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT before = WindowRect();
        const POINT from = ClientToScreenPoint(top, c.inClient.x, c.inClient.y);
        MouseDrag(from, POINT{from.x - 40, from.y - 30});
        const RECT after = WindowRect();
        if (c.moves) {
            EXPECT_EQ(after.left - before.left, -40) << "moved left by";
            EXPECT_EQ(after.top - before.top, -30) << "moved up by";
        } else {
            EXPECT_EQ(after.left, before.left);
            EXPECT_EQ(after.top, before.top);
        }
    }
    EXPECT_EQ(g_clicks.size(), 0u) << "a press that moved off the button is no click";
    MouseClick(ClientToScreenPoint(top, 430, 43));
    PumpMessages(200);
    EXPECT_EQ(g_clicks.size(), 1u) << "a click on 优酷";
}

TEST_F(KeysAndMouseTest, FocusComesBackAfterAnotherWindowWasActive) {
    app.platform().FocusUnit(MainWindow, app.Index(MainWindow, "搜狐"));
    ASSERT_EQ(FocusedUnit(), "搜狐");
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(BringToFront(other));
    EXPECT_NE(GetFocus(), app.Unit(MainWindow, "搜狐"));
    ASSERT_TRUE(BringToFront(top));
    EXPECT_EQ(FocusedUnit(), "搜狐");
    DestroyWindow(other);
}

}  // namespace mavo::test
