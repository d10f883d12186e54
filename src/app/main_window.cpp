/*
 * Describes the start-up window as constant tables: its units, the handlers their events run, and
 * the window's own settings. kMainWindowForm ties the three together. Unit names are the keys
 * between them: parents, bindings and the UnitRefs used by the handlers repeat them as text, so a
 * renamed unit has to be renamed in each of those places. Once the window runs, the handlers share
 * the hosts text through the content of 编辑框1, not through a variable.
 */
#include "app/main_window.h"

#include "app/tutorial_window.h"
#include "hosts/hosts_handlers.h"
#include "update/version_check.h"

namespace mavo {

namespace {

// IsTabStop asks for both flags, so a button without kVisible would also drop out of the tab
// order.
constexpr unsigned kButton = kVisible | kTabStop;

// Form order: earlier units lie above later ones, and the tab order runs from the last to the
// first. Rectangles are relative to the parent's client area.
constexpr UnitDef kUnits[] = {
    {"一键添加1",
     UnitType::Button,
     nullptr,
     {408, 256, 130, 55},
     kButton | kDisabled | kDefaultButton,
     "视频网站需要清理Cookie!\r\n清理方法见进阶教程~!"},
    {"CNTV2", UnitType::Button, nullptr, {473, 128, 64, 24}, kButton, "谷歌联盟"},
    {"百度", UnitType::Button, nullptr, {398, 128, 64, 24}, kButton, "百度联盟"},
    {"更新", UnitType::Label, "分组框2", {139, 509, 20, 20}, kVisible, ""},
    {"当前版本", UnitType::Label, "分组框2", {82, 507, 55, 24}, kVisible, "当前版本:"},
    {"一键添加", UnitType::Button, nullptr, {408, 200, 120, 24}, kButton, "一键添加所有!"},
    {"关于软件", UnitType::Button, nullptr, {424, 472, 80, 30}, kButton, "进阶教程!"},
    {"迅雷看看", UnitType::Button, nullptr, {473, 96, 64, 24}, kButton, "迅雷看看"},
    {"搜狐", UnitType::Button, nullptr, {398, 96, 64, 24}, kButton, "搜狐"},
    {"乐视", UnitType::Button, nullptr, {473, 64, 64, 24}, kButton, "乐视"},
    {"奇艺", UnitType::Button, nullptr, {398, 64, 64, 24}, kButton, "奇艺"},
    {"土豆", UnitType::Button, nullptr, {473, 30, 64, 24}, kButton, "土豆"},
    {"读取HOST", UnitType::Button, nullptr, {423, 366, 80, 30}, kButton, "读取Host"},
    {"恢复默认", UnitType::Button, nullptr, {424, 437, 80, 30}, kButton, "恢复默认"},
    {"保存设置", UnitType::Button, "分组框1", {420, 401, 80, 30}, kButton, "保存设置"},
    {"分组框3", UnitType::GroupBox, "分组框1", {5, 550, 544, 41}, kVisible, "手动"},
    {"优酷", UnitType::Button, "分组框1", {395, 30, 64, 24}, kButton, "优酷"},
    {"分组框2", UnitType::GroupBox, "分组框1", {381, 9, 168, 533}, kVisible, "预设"},
    {"添加", UnitType::Button, nullptr, {343, 567, 32, 19}, kButton, "添加"},
    {"编辑框2", UnitType::EditBox, nullptr, {128, 569, 200, 16}, kVisible | kTabStop, ""},
    {"IP编辑框1",
     UnitType::IPEditBox,
     nullptr,
     {17, 569, 104, 17},
     kVisible | kTabStop,
     "127.0.0.1"},
    {"状态条1", UnitType::StatusBar, nullptr, {393, 565, 140, 20}, kVisible, "", 1},
    {"脚本组件1", UnitType::Script, "分组框1", {336, 38, 26, 26}, 0, nullptr},
    {"分组框1", UnitType::GroupBox, nullptr, {3, 1, 555, 599}, kVisible, "本地Hosts"},
    {"编辑框1",
     UnitType::EditBox,
     "分组框1",
     {6, 15, 369, 528},
     kVisible | kTabStop | kMultiLine,
     ""},
};

// The handler's signature picks the Binding constructor: OnHostsEditKeyDown takes two integers and
// lands in keyDown, while the click handlers take none and land in plain. kEventCreated and
// kEventClick are both 0, so the null unit name is what marks the first entry as the window's own
// event.
constexpr Binding kBindings[] = {
    {nullptr, kEventCreated, OnMainWindowCreated},
    {"编辑框1", kEventKeyDown, OnHostsEditKeyDown},
    {"读取HOST", kEventClick, OnReadHostsClicked},
    {"恢复默认", kEventClick, OnRestoreDefaultClicked},
    {"保存设置", kEventClick, OnSaveHostsClicked},
    {"优酷", kEventClick, OnYoukuPresetClicked},
    {"土豆", kEventClick, OnTudouPresetClicked},
    {"奇艺", kEventClick, OnQiyiPresetClicked},
    {"乐视", kEventClick, OnLetvPresetClicked},
    {"搜狐", kEventClick, OnSohuPresetClicked},
    {"迅雷看看", kEventClick, OnXunleiPresetClicked},
    {"百度", kEventClick, OnBaiduAdsPresetClicked},
    {"CNTV2", kEventClick, OnGoogleAdsPresetClicked},
    {"一键添加", kEventClick, OnAddAllPresetsClicked},
    {"添加", kEventClick, OnAddEntryClicked},
    {"关于软件", kEventClick, OnTutorialClicked},
};

}  // namespace

// The size is the outer one; on a 1920 by 1080 screen CentredPosition gives (1920 - 567) / 2 = 676
// and (1080 - 629) / 2 = 225.
const FormDef kMainWindowForm{
    "MainWindow",
    {.title = "Mavo-Hosts  -  管理编辑软件",
     .width = 567,
     .height = 629,
     .minimizeBox = true,
     .maximizeBox = false,
     .dragByClientArea = true,
     .escCloses = true},
    kUnits,
    kBindings,
};

}  // namespace mavo
