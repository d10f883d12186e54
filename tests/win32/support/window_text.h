// What windows show, read as a screen reader reads it: through window messages, which a window
// of this thread and one of another process answer alike (GetWindowText would not read the edit
// box of another process). A window that does not answer within a minute gives what came so far.
#pragma once

#include <windows.h>

#include <string>

namespace mavo::test {

// The window's text (WM_GETTEXT).
std::wstring TextOf(HWND window);
// One pane of a status bar (SB_GETTEXTW into memory lent in the bar's own process).
std::wstring StatusPaneText(HWND statusBar, int pane = 0);

}  // namespace mavo::test
