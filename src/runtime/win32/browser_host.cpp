#include "runtime/win32/browser_host.h"

#include <oleauto.h>

#include <string>

#include "runtime/win32/web_browser_host.h"

namespace mavo {

namespace {

// The middle of the browser's five text sizes, from smallest (0) to largest (4).
constexpr LONG kTextSizeMedium = 2;

}  // namespace

WebBrowserHost::WebBrowserHost(HWND parent, const RECT& bounds)
    : parent_(parent), bounds_(bounds), site_(BrowserSite::Create(parent, bounds)) {}

bool WebBrowserHost::Activate() {
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                object_.PutVoid()))) {
        return false;
    }
    if (FAILED(object_->SetClientSite(site_->clientSite()))) return false;
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_->clientSite(), 0, parent_,
                               &bounds_))) {
        return false;
    }
    inPlace_ = object_.As<IOleInPlaceObject>();
    browser_ = object_.As<IWebBrowser2>();
    if (!inPlace_ || !browser_) return false;
    if (FAILED(inPlace_->GetWindow(&window_)) || window_ == nullptr) return false;
    inPlace_->SetObjectRects(&bounds_, &bounds_);
    active_ = object_.As<IOleInPlaceActiveObject>();
    return true;
}

// The browser's settings in the order the form gives them, then the start address. Each step's
// outcome is the browser's business: a page that cannot be shown still leaves a working unit.
void WebBrowserHost::SetUpAndNavigate(std::wstring_view address) {
    browser_->put_Offline(VARIANT_FALSE);
    browser_->put_Silent(VARIANT_FALSE);

    VARIANT textSize;
    VariantInit(&textSize);
    textSize.vt = VT_I4;
    textSize.lVal = kTextSizeMedium;
    browser_->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &textSize, nullptr);

    const std::wstring text(address);
    BSTR url = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (url == nullptr) return;
    browser_->Navigate(url, nullptr, nullptr, nullptr, nullptr);
    SysFreeString(url);
}

// The control first gives up its place and its link to our site; only then do the references
// go, ours to the control before the site's last one.
WebBrowserHost::~WebBrowserHost() {
    if (object_) {
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
    }
    active_.Reset();
    inPlace_.Reset();
    browser_.Reset();
    object_.Reset();
    site_.Reset();
}

bool WebBrowserHost::TranslateAccelerator(MSG& message) {
    return active_ && active_->TranslateAccelerator(&message) == S_OK;
}

bool WebBrowserHost::Contains(HWND window) const {
    return window != nullptr && window_ != nullptr &&
           (window == window_ || IsChild(window_, window));
}

void WebBrowserHost::Focus() {
    object_->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_->clientSite(), 0, parent_, &bounds_);
    // Without a page the control may take the activation but leave the focus where it was.
    if (!Contains(GetFocus())) SetFocus(window_);
}

std::unique_ptr<BrowserHost> BrowserHost::Create(HWND parent, const RECT& bounds,
                                                 std::wstring_view address) {
    if (parent == nullptr || !IsWindow(parent)) return nullptr;
    auto host = std::make_unique<WebBrowserHost>(parent, bounds);
    if (!host->Activate()) return nullptr;
    host->SetUpAndNavigate(address);
    return host;
}

}  // namespace mavo
