/*
 * Defines the tutorial window as form data and opens it from the main window's button. The form
 * binds no events, so its units run no handlers.
 */
#include "app/tutorial_window.h"

#include "app/main_window.h"
#include "build_settings.h"
#include "runtime/core_commands.h"

namespace mavo {

namespace {

// Parents are looked up within one form, so 分组框1 here is not the one in MainWindow. 标签1 ends up at
// 12 + 6 + 2 = 20 across and 16 + 189 + 2 = 207 down.
constexpr UnitDef kUnits[] = {
    {"标签1",
     UnitType::Label,
     "分组框2",
     {12, 16, 355, 16},
     kVisible | kRaisedText,
     "如果有更好,更全的Hosts,欢迎向我提供!    Email:" MAVO_CONTACT_EMAIL},
    {"分组框2", UnitType::GroupBox, "分组框1", {6, 189, 380, 40}, kVisible, "联系作者"},
    {"超文本浏览框1",
     UnitType::HtmlViewer,
     "分组框1",
     {5, 16, 380, 168},
     kVisible | kTabStop,
     "http://" MAVO_SITE_HOST "/soft/othost/jiaocheng.html"},
    {"分组框1", UnitType::GroupBox, nullptr, {2, 2, 390, 235}, kVisible, "进阶教程"},
};

}  // namespace

const FormDef kTutorialWindowForm{
    "TutorialWindow",
    {.title = "只有你想不到,没有我做不到!",
     .width = 400,
     .height = 270,
     .minimizeBox = false,
     .maximizeBox = false,
     .dragByClientArea = false,
     .escCloses = true},
    kUnits,
    {},
};

void OnTutorialClicked() {
    LoadWindow(TutorialWindow, &MainWindow, true);
}

}  // namespace mavo
