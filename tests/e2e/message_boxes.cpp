/*
 * Polls for the program's message boxes from outside and works on them with window messages and
 * clicks. A box is handed out only when it is visible and settled, so a caller can read and answer
 * it at once.
 */
#include "e2e/message_boxes.h"

#include "e2e/user.h"

namespace mavo::e2e {

HWND WaitForMessageBox(DWORD processId, const wchar_t* caption, DWORD timeoutMs) {
    HWND box = nullptr;
    WaitFor(
        [&] {
            box = test::FindMessageBox(processId, caption);
            return box != nullptr && IsWindowVisible(box);
        },
        timeoutMs);
    // Tested again because the wait also ends on a time-out, perhaps with a box that exists but is
    // still hidden.
    if (box == nullptr || !IsWindowVisible(box)) return nullptr;
    Settle(box);  // let it finish its set-up: focus, default button
    return box;
}

bool MessageBoxOpen(DWORD processId, const wchar_t* caption) {
    return test::FindMessageBox(processId, caption) != nullptr;
}

bool ShowsIcon(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        wchar_t kind[16];
        // Other window classes give these low style bits their own meanings, so the class must be
        // Static too.
        if ((style & SS_TYPEMASK) != SS_ICON || GetClassNameW(child, kind, 16) == 0 ||
            _wcsicmp(kind, L"Static") != 0) {
            continue;
        }
        if (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0) return true;
    }
    return false;
}

bool AnswerMessageBox(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    if (button == nullptr) return false;
    ClickCentre(button);
    return WaitFor([box] { return !IsWindow(box); }, 10000);
}

}  // namespace mavo::e2e
