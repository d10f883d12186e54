// TutorialWindow: the modal window with the tutorial page and the contact line.
#pragma once

#include "runtime/form.h"

namespace mavo {

inline constexpr WindowId TutorialWindow{1};
extern const FormDef kTutorialWindowForm;

// Click of 关于软件: shows the tutorial modally over MainWindow.
void OnTutorialClicked();

}  // namespace mavo
