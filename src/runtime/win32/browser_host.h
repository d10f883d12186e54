// The HtmlViewer unit on Windows: the WebBrowser control in a small OLE site of our own.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

namespace mavo {

class BrowserHost {
  public:
    // Creates the control in `parent` at `bounds` (client coordinates), sets offline browsing off,
    // silent off and text size 2, then navigates to `address`. Null when it cannot be created.
    static std::unique_ptr<BrowserHost> Create(HWND parent, const RECT& bounds,
                                               std::wstring_view address);
    virtual ~BrowserHost() = default;  // tears the control down in the documented order

    // Gives the control's in-place object a key message before dispatch; true when it used it.
    virtual bool TranslateAccelerator(MSG& message) = 0;
    // True when `window` is the control's window or one inside it.
    virtual bool Contains(HWND window) const = 0;
    // The control's own window, a child of `parent`; the control owns it.
    virtual HWND window() const = 0;
    virtual void Focus() = 0;
};

}  // namespace mavo
