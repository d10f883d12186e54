// MainWindow: the start-up window and its units as the handlers name them.
#pragma once

#include "runtime/form.h"
#include "runtime/unit.h"

namespace mavo {

inline constexpr WindowId MainWindow{0};
extern const FormDef kMainWindowForm;

namespace main_window {
constexpr UnitRef 编辑框1{MainWindow, "编辑框1"};      // the hosts text
constexpr UnitRef 编辑框2{MainWindow, "编辑框2"};      // host name of a manual entry
constexpr UnitRef IP编辑框1{MainWindow, "IP编辑框1"};  // address of a manual entry
constexpr UnitRef 更新{MainWindow, "更新"};            // the fetched version text
constexpr UnitRef 状态条1{MainWindow, "状态条1"};
constexpr UnitRef 脚本组件1{MainWindow, "脚本组件1"};
}  // namespace main_window

}  // namespace mavo
