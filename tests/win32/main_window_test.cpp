// MainWindow on the real backend: the window and every unit as the form builds them.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "runtime/win32/window_system.h"
#include "win32/support/painting.h"
#include "win32/support/win32_app.h"
#include "win32/support/window_text.h"

namespace mavo::test {

namespace {

const FormDef kForm = TestForm(kMainWindowForm, {});  // no version check
const FormDef* const kForms[] = {&kForm};

// One expected row for a unit. Row i is checked against unit i of the form and against control ID
// kFirstUnitControlId + i, so the rows must stay in form order.
struct UnitCase {
    const char* name;
    const wchar_t* className;  // nullptr: the unit has no window
    RECT inClient;             // left, top, width, height in the client area
    DWORD required;            // style bits that must be set
    DWORD forbidden;           // style bits that must not be set
    DWORD requiredEx;
};

// BS_CENTER and BS_VCENTER are two bits each (left plus right, top plus bottom), so as required
// bits they demand both halves.
constexpr DWORD kPush = BS_MULTILINE | BS_CENTER | BS_VCENTER | WS_VISIBLE;
constexpr DWORD kLabel = SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | WS_VISIBLE;

// There are 25 rows. The script component is row 22 and has no window, yet it keeps its place in
// the numbering: 分组框1 and 编辑框1 after it are still units 23 and 24.
const UnitCase kUnits[] = {
    {"一键添加1", L"Button", {408, 256, 130, 55}, kPush | BS_DEFPUSHBUTTON | WS_DISABLED, 0, 0},
    {"CNTV2", L"Button", {473, 128, 64, 24}, kPush, WS_DISABLED | BS_DEFPUSHBUTTON, 0},
    {"百度", L"Button", {398, 128, 64, 24}, kPush, WS_DISABLED | BS_DEFPUSHBUTTON, 0},
    {"更新", L"Static", {523, 519, 20, 20}, kLabel, WS_BORDER | SS_NOTIFY, 0},
    {"当前版本", L"Static", {466, 517, 55, 24}, kLabel, WS_BORDER | SS_NOTIFY, 0},
    {"一键添加", L"Button", {408, 200, 120, 24}, kPush, WS_DISABLED, 0},
    {"关于软件", L"Button", {424, 472, 80, 30}, kPush, WS_DISABLED, 0},
    {"迅雷看看", L"Button", {473, 96, 64, 24}, kPush, WS_DISABLED, 0},
    {"搜狐", L"Button", {398, 96, 64, 24}, kPush, WS_DISABLED, 0},
    {"乐视", L"Button", {473, 64, 64, 24}, kPush, WS_DISABLED, 0},
    {"奇艺", L"Button", {398, 64, 64, 24}, kPush, WS_DISABLED, 0},
    {"土豆", L"Button", {473, 30, 64, 24}, kPush, WS_DISABLED, 0},
    {"读取HOST", L"Button", {423, 366, 80, 30}, kPush, WS_DISABLED, 0},
    {"恢复默认", L"Button", {424, 437, 80, 30}, kPush, WS_DISABLED, 0},
    {"保存设置", L"Button", {423, 402, 80, 30}, kPush, WS_DISABLED, 0},
    {"分组框3", L"Button", {8, 551, 544, 41}, BS_GROUPBOX | WS_VISIBLE, 0, 0},
    {"优酷", L"Button", {398, 31, 64, 24}, kPush, WS_DISABLED, 0},
    {"分组框2", L"Button", {384, 10, 168, 533}, BS_GROUPBOX | WS_VISIBLE, 0, 0},
    {"添加", L"Button", {343, 567, 32, 19}, kPush, WS_DISABLED, 0},
    {"编辑框2",
     L"Edit",
     {128, 569, 200, 16},
     ES_AUTOHSCROLL | WS_VISIBLE,
     ES_MULTILINE | ES_NOHIDESEL | ES_READONLY | ES_PASSWORD | WS_VSCROLL | WS_HSCROLL,
     WS_EX_CLIENTEDGE},
    {"IP编辑框1", L"SysIPAddress32", {17, 569, 104, 17}, WS_VISIBLE, 0, 0},
    {"状态条1",
     L"msctls_statusbar32",
     {393, 565, 140, 20},
     CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER | WS_VISIBLE,
     SBARS_SIZEGRIP,
     0},
    {"脚本组件1", nullptr, {}, 0, 0, 0},
    {"分组框1", L"Button", {3, 1, 555, 599}, BS_GROUPBOX | WS_VISIBLE, 0, 0},
    {"编辑框1",
     L"Edit",
     {9, 16, 369, 528},
     ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VISIBLE,
     ES_AUTOHSCROLL | ES_NOHIDESEL | ES_READONLY | WS_VSCROLL | WS_HSCROLL,
     WS_EX_CLIENTEDGE},
};

// Gives an empty string when the call fails, because the buffer starts out zeroed.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Gives the child's place in the form of UnitCase::inClient, with width and height in right and
// bottom. If the client area starts at screen point (92, 44), a button at (500, 300) to (630, 355)
// maps to (408, 256) to (538, 311) and comes back as {408, 256, 130, 55}.
RECT RectInClient(HWND top, HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    // A null source window means screen coordinates. The count of 2 makes the call treat the RECT
    // as its two corner points.
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
    return RECT{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// GoogleTest builds a new fixture for each test, so each one starts with its own app and a freshly
// loaded MainWindow.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { app.Load(MainWindow); }
    Win32App app{kForms};
};

}  // namespace

TEST_F(MainWindowTest, WindowHasTitleSizeFrameAndCentredPosition) {
    HWND top = app.Top(MainWindow);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(TextOf(top), L"Mavo-Hosts  -  管理编辑软件");
    RECT rect;
    GetWindowRect(top, &rect);
    EXPECT_EQ(rect.right - rect.left, 567) << "outer width";
    EXPECT_EQ(rect.bottom - rect.top, 629) << "outer height";
    // The division drops the half pixel: on a screen 1920 wide, (1920 - 567) / 2 gives 676.
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 567) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 629) / 2);
    const LONG_PTR style = GetWindowLongPtrW(top, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME) << "the frame must not resize";
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_EQ(GetWindow(top, GW_OWNER), nullptr) << "MainWindow has a taskbar button";
    // These calls read the icons of the window class, so an icon given to the window alone with
    // WM_SETICON would not satisfy them.
    EXPECT_NE(GetClassLongPtrW(top, GCLP_HICON), 0) << "DEFAULT_ICON, large";
    EXPECT_NE(GetClassLongPtrW(top, GCLP_HICONSM), 0) << "DEFAULT_ICON, small";
}

TEST_F(MainWindowTest, EveryUnitHasItsClassStylesRectangleAndControlId) {
    HWND top = app.Top(MainWindow);
    ASSERT_NE(top, nullptr);
    // This has to stop the test on a mismatch, because the loop uses one index for both tables.
    ASSERT_EQ(std::size(kUnits), kForm.units.size());
    for (std::size_t i = 0; i < std::size(kUnits); ++i) {
        const UnitCase& c = kUnits[i];
        SCOPED_TRACE(kForm.units[i].name);
        // Ties the row to the form before the index is used to compute the control ID. Otherwise
        // two swapped rows would show up as confusing style and rectangle failures.
        ASSERT_EQ(app.Index(MainWindow, c.name), static_cast<int>(i)) << "form order";
        HWND unit = GetDlgItem(top, kFirstUnitControlId + static_cast<int>(i));
        if (c.className == nullptr) {
            EXPECT_EQ(unit, nullptr) << "a Script unit has no window";
            continue;
        }
        ASSERT_NE(unit, nullptr) << "expected a control with ID " << 1000 + i;
        EXPECT_EQ(GetParent(unit), top) << "every unit is a child of the top-level window";
        // Window class names are not case-sensitive in Windows, so the comparison ignores case
        // too.
        EXPECT_EQ(_wcsicmp(ClassOf(unit).c_str(), c.className), 0)
            << "expected class " << testing::PrintToString(std::wstring(c.className)) << ", got "
            << testing::PrintToString(ClassOf(unit));
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(unit, GWL_STYLE));
        const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(unit, GWL_EXSTYLE));
        // Comparing with the whole mask demands each required bit; a plain non-zero test would
        // pass with one of them. The forbidden mask must come out as 0, so a single bit of it
        // fails. Style bits in neither mask are left open.
        EXPECT_EQ(style & c.required, c.required) << std::hex << "style " << style;
        EXPECT_EQ(style & c.forbidden, 0u) << std::hex << "style " << style;
        EXPECT_EQ(exStyle & c.requiredEx, c.requiredEx) << std::hex << "ex style " << exStyle;
        const RECT got = RectInClient(top, unit);
        EXPECT_EQ(got.left, c.inClient.left) << "left";
        EXPECT_EQ(got.top, c.inClient.top) << "top";
        EXPECT_EQ(got.right, c.inClient.right) << "width";
        // This picks out 编辑框2, the one edit row without ES_MULTILINE among its required bits. Its
        // height may exceed the 16 in the table, since a single line needs room for its font;
        // left, top and width stay exact.
        if (std::wcscmp(c.className, L"Edit") == 0 && !(c.required & ES_MULTILINE)) {
            EXPECT_GE(got.bottom, c.inClient.bottom) << "one line of the font at least";
        } else {
            EXPECT_EQ(got.bottom, c.inClient.bottom) << "height";
        }
    }
}

TEST_F(MainWindowTest, StackingFollowsTheFormPerParentWithGroupContentsAboveTheGroup) {
    // From the top: the window's own units in form order, then what stands in 分组框1 (with the
    // labels of 分组框2 above 分组框2), then 分组框1 itself.
    const char* const expected[] = {
        "一键添加1", "CNTV2",   "百度",      "一键添加", "关于软件", "迅雷看看",
        "搜狐",      "乐视",    "奇艺",      "土豆",     "读取HOST", "恢复默认",
        "添加",      "编辑框2", "IP编辑框1", "状态条1",  "保存设置", "分组框3",
        "优酷",      "更新",    "当前版本",  "分组框2",  "编辑框1",  "分组框1",
    };
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the next one below it, so the names are
    // collected from the top of the stack to the bottom.
    HWND top = app.Top(MainWindow);
    std::vector<std::string> got;
    for (HWND child = GetWindow(top, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // Turns the control ID back into an index into the form's units. Children with IDs outside
        // that range are skipped. The script component has no window, so 24 names are expected
        // from 25 units.
        const int unit = GetDlgCtrlID(child) - kFirstUnitControlId;
        if (unit >= 0 && unit < static_cast<int>(kForm.units.size()))
            got.push_back(kForm.units[static_cast<std::size_t>(unit)].name);
    }
    EXPECT_EQ(got, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

TEST_F(MainWindowTest, NoUnitsPaintingIsClippedByAGroupBoxAroundIt) {
    HWND top = app.Top(MainWindow);
    ASSERT_NE(top, nullptr);
    for (std::size_t i = 0; i < kForm.units.size(); ++i) {
        HWND unit = GetDlgItem(top, kFirstUnitControlId + static_cast<int>(i));
        if (unit == nullptr) continue;
        SCOPED_TRACE(kForm.units[i].name);
        RECT client;
        GetClientRect(unit, &client);
        // The clip box has to equal the full client rectangle. If a group box around the unit cut
        // away its area, the box would shrink or the region would be empty, and the unit would
        // show only in part or not at all.
        const ClientClip clip = ClipOfClientArea(unit);
        EXPECT_NE(NULLREGION, clip.region) << "nothing of it can be painted";
        EXPECT_TRUE(EqualRect(&client, &clip.box))
            << "clip box " << clip.box.left << "," << clip.box.top << " to " << clip.box.right
            << "," << clip.box.bottom;
    }
}

TEST_F(MainWindowTest, UnitsShowTheirCaptionsAndFonts) {
    HWND top = app.Top(MainWindow);
    // Stock objects are shared handles, so comparing the handle itself is enough to recognise this
    // font.
    const HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (std::size_t i = 0; i < kForm.units.size(); ++i) {
        const UnitDef& def = kForm.units[i];
        HWND unit = GetDlgItem(top, kFirstUnitControlId + static_cast<int>(i));
        if (unit == nullptr) continue;
        SCOPED_TRACE(def.name);
        const HFONT font = reinterpret_cast<HFONT>(SendMessageW(unit, WM_GETFONT, 0, 0));
        // The status bar has a font of its own, so its attributes are compared instead of a
        // handle. A negative lfHeight gives the character height, here 12 pixels, and 400 is
        // normal weight.
        if (def.type == UnitType::StatusBar) {
            LOGFONTW logFont{};
            GetObjectW(font, sizeof logFont, &logFont);
            EXPECT_STREQ(logFont.lfFaceName, L"宋体");
            EXPECT_EQ(logFont.lfHeight, -12);
            EXPECT_EQ(logFont.lfWeight, 400);
            EXPECT_EQ(logFont.lfCharSet, DEFAULT_CHARSET);
            // With a count of 0 and no array, SB_GETPARTS only returns how many parts there are.
            EXPECT_EQ(SendMessageW(unit, SB_GETPARTS, 0, 0), 1) << "one pane";
            continue;
        }
        if (def.type == UnitType::IPEditBox) {
            // The address box hands its font on to its four fields.
            HWND field = GetWindow(unit, GW_CHILD);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)), gui);
            DWORD address = 0;
            EXPECT_EQ(SendMessageW(unit, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)), 4);
            EXPECT_EQ(address, static_cast<DWORD>(MAKEIPADDRESS(127, 0, 0, 1)));
            continue;
        }
        EXPECT_EQ(font, gui) << "the default GUI font";
        EXPECT_EQ(TextOf(unit), Wide(def.caption));
        if (def.type == UnitType::EditBox) {
            // The cast makes the comparison unsigned, so a limit of 0xFFFFFFFF counts as the
            // largest value and not as -1.
            EXPECT_GE(static_cast<DWORD>(SendMessageW(unit, EM_GETLIMITTEXT, 0, 0)), 0x7FFF'FFFEu)
                << "no limit set";
        }
    }
}

TEST_F(MainWindowTest, FocusStartsInTheHostsBox) {
    // GetFocus sees only windows of the calling thread's message queue, so this also relies on the
    // form living on the test's own thread.
    EXPECT_EQ(GetFocus(), app.Unit(MainWindow, "编辑框1"));
}

}  // namespace mavo::test
