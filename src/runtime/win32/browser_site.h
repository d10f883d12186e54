// The container side of the WebBrowser control: the client site with its in-place site, and the
// frame the control asks for. Just what the control needs to live in one of our windows: no menus,
// no tool space, no document window of our own.
#pragma once

#include <ole2.h>

#include "runtime/win32/com_ptr.h"

namespace mavo {

// How many site and frame objects are alive; tests use it to prove teardown drops every reference.
long BrowserSiteObjectsAlive();

class BrowserFrame;

class BrowserSite final : public IOleClientSite, public IOleInPlaceSite {
  public:
    // One reference, owned by the returned pointer. `parent` is the window the control sits in,
    // `bounds` its rectangle in the parent's client coordinates.
    static ComPtr<BrowserSite> Create(HWND parent, const RECT& bounds);

    IOleClientSite* clientSite() { return this; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override;
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL show) override;
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override;

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enterMode) override;

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnUIActivate() override;
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                               LPRECT position, LPRECT clip,
                                               LPOLEINPLACEFRAMEINFO frameInfo) override;
    HRESULT STDMETHODCALLTYPE Scroll(SIZE extent) override;
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL undoable) override;
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override;
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override;
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT position) override;

  private:
    BrowserSite(HWND parent, const RECT& bounds, ComPtr<BrowserFrame> frame);
    ~BrowserSite();

    ULONG references_ = 1;
    HWND parent_;  // we don't own it
    RECT bounds_;
    ComPtr<BrowserFrame> frame_;
};

}  // namespace mavo
