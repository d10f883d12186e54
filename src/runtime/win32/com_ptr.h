// One owned reference to a COM object: released when the owner goes, never copied, so every
// early return gives its references back by itself.
#pragma once

#include <unknwn.h>

#include <utility>

namespace mavo {

template <typename T>
class ComPtr {
  public:
    ComPtr() = default;
    // Adopts a reference the caller already holds; no AddRef.
    explicit ComPtr(T* owned) : p_(owned) {}
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    ~ComPtr() { Reset(); }

    void Reset() {
        if (T* old = std::exchange(p_, nullptr)) old->Release();
    }
    // The slot for an out-parameter; whatever was held before is released first.
    T** Put() {
        Reset();
        return &p_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    // The same object under another interface; empty when it has none.
    template <typename U>
    ComPtr<U> As() const {
        ComPtr<U> other;
        if (p_ != nullptr) p_->QueryInterface(__uuidof(U), other.PutVoid());
        return other;
    }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

}  // namespace mavo
