#include "e2e/message_boxes.h"

#include "e2e/user.h"

namespace mavo::e2e {

HWND WaitForMessageBox(const wchar_t* caption, DWORD timeoutMs) {
    HWND box = nullptr;
    WaitFor(
        [&] {
            box = test::FindMessageBox(caption);
            return box != nullptr && IsWindowVisible(box);
        },
        timeoutMs);
    if (box == nullptr || !IsWindowVisible(box)) return nullptr;
    Settle(box);  // let it finish its set-up: focus, default button
    return box;
}

bool MessageBoxOpen(const wchar_t* caption) {
    return test::FindMessageBox(caption) != nullptr;
}

bool AnswerMessageBox(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    if (button == nullptr) return false;
    ClickCentre(button);
    return WaitFor([box] { return !IsWindow(box); }, 10000);
}

}  // namespace mavo::e2e
