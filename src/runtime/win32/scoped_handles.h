// One small owner per handle kind, so every early return cleans up by itself. Copying is
// deleted: a handle has exactly one owner.
#pragma once

#include <ole2.h>
#include <windows.h>

#include <utility>

namespace mavo {

template <typename Handle, BOOL(WINAPI* Close)(Handle)>
class ScopedHandle {
  public:
    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : handle_(handle) {}
    ~ScopedHandle() { Reset(); }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Gives up ownership without closing: for a handle that the system has already destroyed.
    Handle Release() { return std::exchange(handle_, nullptr); }
    void Reset(Handle handle = nullptr) {
        if (handle_ != nullptr) Close(handle_);
        handle_ = handle;
    }

  private:
    Handle handle_ = nullptr;
};

inline BOOL WINAPI DeleteFontObject(HFONT font) {
    return DeleteObject(font);
}

using ScopedWindow = ScopedHandle<HWND, DestroyWindow>;
using ScopedFont = ScopedHandle<HFONT, DeleteFontObject>;
using ScopedIcon = ScopedHandle<HICON, DestroyIcon>;

// OLE on this thread for as long as the object lives; only a successful start is balanced.
class ScopedOle {
  public:
    ScopedOle() = default;
    ~ScopedOle() { Reset(); }
    ScopedOle(const ScopedOle&) = delete;
    ScopedOle& operator=(const ScopedOle&) = delete;

    void Initialize() {
        if (!initialized_) initialized_ = SUCCEEDED(OleInitialize(nullptr));
    }
    void Reset() {
        if (initialized_) OleUninitialize();
        initialized_ = false;
    }

  private:
    bool initialized_ = false;
};

}  // namespace mavo
