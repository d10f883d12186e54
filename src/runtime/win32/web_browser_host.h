// The BrowserHost behind BrowserHost::Create, for code of the backend (and its tests) that needs
// the control itself.
#pragma once

#include <exdisp.h>

#include "runtime/win32/browser_host.h"
#include "runtime/win32/browser_site.h"
#include "runtime/win32/com_ptr.h"

namespace mavo {

class WebBrowserHost final : public BrowserHost {
  public:
    WebBrowserHost(HWND parent, const RECT& bounds);
    ~WebBrowserHost() override;

    // Creates the control, puts it into our site and activates it in place at the rectangle.
    bool Activate();
    void SetUpAndNavigate(std::wstring_view address);

    bool TranslateAccelerator(MSG& message) override;
    bool Contains(HWND window) const override;
    void Focus() override;

    IWebBrowser2* browser() const { return browser_.Get(); }  // we keep the reference
    HWND window() const override { return window_; }

  private:
    HWND parent_;  // we don't own it
    RECT bounds_;
    ComPtr<BrowserSite> site_;
    ComPtr<IOleObject> object_;
    ComPtr<IOleInPlaceObject> inPlace_;
    ComPtr<IOleInPlaceActiveObject> active_;
    ComPtr<IWebBrowser2> browser_;
    HWND window_ = nullptr;  // the control's own window; the control owns it
};

}  // namespace mavo
