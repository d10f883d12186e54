#include "runtime/win32/script_host.h"

#include <activscp.h>
#include <dispex.h>
#include <ole2.h>
#include <windows.h>

#include <string>

#include "runtime/win32/com_ptr.h"

namespace mavo {

namespace {

// The host side the engine talks to. We give the engine no named items and no window; we note
// every script error, so that a failed parse or run is seen even where the engine's own result
// would not tell.
class ScriptSite final : public IActiveScriptSite {
  public:
    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IActiveScriptSite)) {
            *object = static_cast<IActiveScriptSite*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IActiveScriptSite
    HRESULT STDMETHODCALLTYPE GetLCID(LCID* lcid) override {
        if (lcid == nullptr) return E_POINTER;
        *lcid = GetUserDefaultLCID();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR, DWORD, IUnknown** item,
                                          ITypeInfo** type) override {
        if (item != nullptr) *item = nullptr;
        if (type != nullptr) *type = nullptr;
        return TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR* version) override {
        if (version != nullptr) *version = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError*) override {
        errorSeen_ = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnEnterScript() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnLeaveScript() override { return S_OK; }

    // Clears the record before a call into the engine; whether that call raised an error after.
    void ForgetError() { errorSeen_ = false; }
    bool errorSeen() const { return errorSeen_; }

  private:
    ~ScriptSite() = default;  // only Release ends it

    ULONG references_ = 1;
    bool errorSeen_ = false;
};

// A VARIANT that clears itself, and an EXCEPINFO that frees its strings.
struct ScopedVariant {
    VARIANT value;
    ScopedVariant() { VariantInit(&value); }
    ~ScopedVariant() { VariantClear(&value); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
};
struct ScopedExcepInfo {
    EXCEPINFO value{};
    ScopedExcepInfo() = default;
    ~ScopedExcepInfo() {
        SysFreeString(value.bstrSource);
        SysFreeString(value.bstrDescription);
        SysFreeString(value.bstrHelpFile);
    }
    ScopedExcepInfo(const ScopedExcepInfo&) = delete;
    ScopedExcepInfo& operator=(const ScopedExcepInfo&) = delete;
};

class JScriptHost final : public ScriptHost {
  public:
    JScriptHost(ComPtr<IActiveScript> engine, ComPtr<IActiveScriptParse> parser,
                ComPtr<ScriptSite> site)
        : engine_(std::move(engine)), parser_(std::move(parser)), site_(std::move(site)) {}

    // The engine is closed before any reference goes: Close makes it drop its hold on the site
    // and on everything the scripts made, which releasing alone would leave to its whim.
    ~JScriptHost() override {
        engine_->Close();
        parser_.Reset();
        engine_.Reset();
        site_.Reset();
    }

    bool AddCode(std::wstring_view code) override {
        const std::wstring text(code);  // the engine wants it ended by NUL
        ScopedExcepInfo exception;
        site_->ForgetError();
        const HRESULT result =
            parser_->ParseScriptText(text.c_str(), nullptr, nullptr, nullptr, 0, 0,
                                     SCRIPTTEXT_ISVISIBLE, nullptr, &exception.value);
        return result == S_OK && !site_->errorSeen();
    }

    std::optional<std::wstring> Run(std::wstring_view procedure) override {
        ComPtr<IDispatch> global;
        if (FAILED(engine_->GetScriptDispatch(nullptr, global.Put())) || !global) {
            return std::nullopt;
        }
        const std::optional<DISPID> id = FindExactly(global, procedure);
        if (!id) return std::nullopt;

        DISPPARAMS noArguments{};
        ScopedVariant result;
        ScopedExcepInfo exception;
        site_->ForgetError();
        const HRESULT invoked =
            global->Invoke(*id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &noArguments,
                           &result.value, &exception.value, nullptr);
        if (FAILED(invoked) || site_->errorSeen()) return std::nullopt;
        if (FAILED(VariantChangeType(&result.value, &result.value, 0, VT_BSTR))) {
            return std::nullopt;
        }
        const BSTR text = result.value.bstrVal;
        return std::wstring(text != nullptr ? text : L"", SysStringLen(text));
    }

  private:
    // The name must match with its letter case: plain GetIDsOfNames makes no promise about case,
    // so we ask the engine's IDispatchEx with the case-sensitive flag.
    static std::optional<DISPID> FindExactly(const ComPtr<IDispatch>& global,
                                             std::wstring_view procedure) {
        ComPtr<IDispatchEx> exact = global.As<IDispatchEx>();
        if (!exact) return std::nullopt;
        BSTR name = SysAllocStringLen(procedure.data(), static_cast<UINT>(procedure.size()));
        if (name == nullptr) return std::nullopt;
        DISPID id = DISPID_UNKNOWN;
        const HRESULT found = exact->GetDispID(name, fdexNameCaseSensitive, &id);
        SysFreeString(name);
        if (FAILED(found) || id == DISPID_UNKNOWN) return std::nullopt;
        return id;
    }

    ComPtr<IActiveScript> engine_;
    ComPtr<IActiveScriptParse> parser_;
    ComPtr<ScriptSite> site_;
};

}  // namespace

std::unique_ptr<ScriptHost> ScriptHost::Create() {
    CLSID jscript{};
    if (FAILED(CLSIDFromProgID(L"JScript", &jscript))) return nullptr;
    ComPtr<IActiveScript> engine;
    if (FAILED(CoCreateInstance(jscript, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IActiveScript),
                                engine.PutVoid())) ||
        !engine) {
        return nullptr;
    }
    ComPtr<ScriptSite> site(new ScriptSite);
    // mingw's uuid library has no IID_IActiveScriptParse64; __uuidof picks the right one for
    // either bitness.
    ComPtr<IActiveScriptParse> parser = engine.As<IActiveScriptParse>();
    const bool ready = parser && SUCCEEDED(engine->SetScriptSite(site.Get())) &&
                       SUCCEEDED(parser->InitNew()) &&
                       SUCCEEDED(engine->SetScriptState(SCRIPTSTATE_CONNECTED));
    if (!ready) {
        engine->Close();
        return nullptr;
    }
    return std::make_unique<JScriptHost>(std::move(engine), std::move(parser), std::move(site));
}

}  // namespace mavo
