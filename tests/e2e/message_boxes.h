// Message boxes of the program under test: found by caption among the boxes of its process, read,
// and answered with a real click on one of their buttons.
#pragma once

#include <windows.h>

#include <string>

#include "win32/support/message_box_watcher.h"

namespace mavo::e2e {

inline constexpr wchar_t kInfoCaption[] = L"信息：";

// The box with this caption once it is shown and has its buttons; null after the time-out.
HWND WaitForMessageBox(DWORD processId, const wchar_t* caption, DWORD timeoutMs = 10000);
// Whether a box with this caption is open right now.
bool MessageBoxOpen(DWORD processId, const wchar_t* caption);
// Whether the box shows an icon: the platform's box template holds an icon control either way,
// which stays empty for a box without one.
bool ShowsIcon(HWND box);
// Clicks the box's button `id` (IDOK, IDCANCEL) and waits until the box is gone.
bool AnswerMessageBox(HWND box, int id);

using test::ReadMessageBox;
using test::SeenBox;

}  // namespace mavo::e2e
