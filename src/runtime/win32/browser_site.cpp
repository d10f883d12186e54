/*
 * Answers the questions an embedded OLE control puts to its container, so that it can live inside
 * a plain window at a fixed rectangle. Create builds a frame and a site that owns one reference to
 * it; the control reaches the site through its client-site pointer and gets the frame from
 * GetWindowContext during in-place activation. Both objects count their own references and delete
 * themselves at zero, so the frame can outlive the site while the control still holds it. The
 * counts are plain increments, which ties both objects to one thread.
 */
#include "runtime/win32/browser_site.h"

#include <utility>

namespace mavo {

namespace {

// Raised by both constructors and lowered by both destructors: one site with its frame counts as
// 2.
long objectsAlive = 0;

}  // namespace

long BrowserSiteObjectsAlive() {
    return objectsAlive;
}

// The frame the control asks for while it activates in place. The program has neither menus nor
// tool bars for the control to merge into, so every negotiation ends in "nothing here".
class BrowserFrame final : public IOleInPlaceFrame {
  public:
    explicit BrowserFrame(HWND frameWindow) : frameWindow_(frameWindow) { ++objectsAlive; }

    // The four interfaces form a single inheritance chain, so one pointer serves for each of them.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceUIWindow ||
            iid == IID_IOleInPlaceFrame) {
            *object = static_cast<IOleInPlaceFrame*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied first because `delete this` takes the member with it.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) return E_POINTER;
        *window = frameWindow_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override {
        return INPLACE_E_NOTOOLSPACE;
    }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS widths) override {
        // Null means the control wants no tool space, which is all we can offer.
        return widths == nullptr ? S_OK : INPLACE_E_NOTOOLSPACE;
    }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override {
        return S_OK;  // we ask the control itself for its active object when keys come
    }

    // Zero in each group width tells the control that the container put no menus of its own into
    // the shared menu.
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS widths) override {
        if (widths != nullptr) {
            for (LONG& width : widths->width) width = 0;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE says the frame did not use the key, so its handling goes on elsewhere.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  private:
    // Private, so that the object can only live on the heap and end through Release.
    ~BrowserFrame() { --objectsAlive; }

    // Starts at the creator's reference, which ComPtr adopts without an AddRef.
    ULONG references_ = 1;
    HWND frameWindow_;  // we don't own it
};

ComPtr<BrowserSite> BrowserSite::Create(HWND parent, const RECT& bounds) {
    // The frame stands for the top-level window, while the site itself reports `parent`. Without a
    // root, `parent` serves as both.
    HWND frameWindow = GetAncestor(parent, GA_ROOT);
    ComPtr<BrowserFrame> frame(new BrowserFrame(frameWindow != nullptr ? frameWindow : parent));
    return ComPtr<BrowserSite>(new BrowserSite(parent, bounds, std::move(frame)));
}

BrowserSite::BrowserSite(HWND parent, const RECT& bounds, ComPtr<BrowserFrame> frame)
    : parent_(parent), bounds_(bounds), frame_(std::move(frame)) {
    ++objectsAlive;
}

BrowserSite::~BrowserSite() {
    // The frame reference goes after this body, so with no other holder the count falls from 2 to
    // 1 here and then to 0.
    --objectsAlive;
}

HRESULT BrowserSite::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // Both bases carry an IUnknown. It must come from the same base each time, since COM compares
    // IUnknown pointers to tell whether two interfaces belong to one object.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
        *object = static_cast<IOleClientSite*>(this);
    } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
        *object = static_cast<IOleInPlaceSite*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// Overrides the method of both bases, so references taken through either interface share one
// count.
ULONG BrowserSite::AddRef() {
    return ++references_;
}

ULONG BrowserSite::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT BrowserSite::SaveObject() {
    return E_NOTIMPL;
}

HRESULT BrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker != nullptr) *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT BrowserSite::GetContainer(IOleContainer** container) {
    if (container != nullptr) *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT BrowserSite::ShowObject() {
    return S_OK;
}

HRESULT BrowserSite::OnShowWindow(BOOL) {
    return S_OK;
}

HRESULT BrowserSite::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

HRESULT BrowserSite::GetWindow(HWND* window) {
    if (window == nullptr) return E_POINTER;
    *window = parent_;
    return S_OK;
}

HRESULT BrowserSite::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

HRESULT BrowserSite::CanInPlaceActivate() {
    // S_FALSE here would refuse in-place activation.
    return S_OK;
}

HRESULT BrowserSite::OnInPlaceActivate() {
    return S_OK;
}

HRESULT BrowserSite::OnUIActivate() {
    return S_OK;
}

HRESULT BrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                      LPRECT position, LPRECT clip,
                                      LPOLEINPLACEFRAMEINFO frameInfo) {
    // Checked before anything is written, so a failed call hands out no reference.
    if (frame == nullptr || doc == nullptr || position == nullptr || clip == nullptr ||
        frameInfo == nullptr) {
        return E_POINTER;
    }
    // The caller releases the frame it receives, so it needs a reference of its own: a count of 1
    // becomes 2 here and returns to 1 on that Release, leaving ours intact.
    frame_->AddRef();
    *frame = frame_.Get();
    *doc = nullptr;  // the frame doubles as the document window
    *position = bounds_;
    *clip = bounds_;
    frameInfo->fMDIApp = FALSE;
    frameInfo->hwndFrame = GetAncestor(parent_, GA_ROOT);
    // No accelerator table, hence zero entries: the container has no shortcuts for the control to
    // look out for.
    frameInfo->haccel = nullptr;
    frameInfo->cAccelEntries = 0;
    return S_OK;
}

HRESULT BrowserSite::Scroll(SIZE) {
    return E_NOTIMPL;
}

HRESULT BrowserSite::OnUIDeactivate(BOOL) {
    return S_OK;
}

HRESULT BrowserSite::OnInPlaceDeactivate() {
    return S_OK;
}

HRESULT BrowserSite::DiscardUndoState() {
    return E_NOTIMPL;
}

HRESULT BrowserSite::DeactivateAndUndo() {
    return E_NOTIMPL;
}

HRESULT BrowserSite::OnPosRectChange(LPCRECT) {
    return S_OK;  // the unit's rectangle is fixed by its form; the control stays where we put it
}

}  // namespace mavo
