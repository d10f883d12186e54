// Writing the content of an edit box. WM_SETTEXT of a large text into a wrapping multi-line box
// costs seconds under Wine (about 4.5 s for 5 MB), while appending a tail with EM_REPLACESEL
// costs milliseconds; the preset buttons append to texts of that size. So when the new text is
// the old one plus a tail, only the tail is added, and the box is then left exactly as a full
// WM_SETTEXT leaves it: caret at 0, first line in view, no undo, not modified.
#include "runtime/win32/window_system.h"

namespace mavo {

namespace {

void AppendTail(HWND edit, std::size_t oldLength, const wchar_t* tail) {
    const auto end = static_cast<WPARAM>(oldLength);
    SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(tail));
}

void ResetAsFullWrite(HWND edit) {
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
}

}  // namespace

void WriteEditText(HWND edit, const std::wstring& text) {
    const std::wstring old = WindowText(edit);
    if (!old.empty() && text.size() >= old.size() && text.compare(0, old.size(), old) == 0) {
        if (text.size() > old.size()) AppendTail(edit, old.size(), text.c_str() + old.size());
        ResetAsFullWrite(edit);
        return;
    }
    SetWindowTextW(edit, text.c_str());
}

}  // namespace mavo
