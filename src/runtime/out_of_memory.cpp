// Every allocation of the program that fails ends in the runtime's fatal error with the size that
// was asked for. The global allocation functions are replaced for that: the standard containers
// and `new` would otherwise throw std::bad_alloc, which nothing in the program catches, and the
// process would end without the box and without its exit code. The nothrow forms keep their
// promise and give null: whoever asks for them copes with a failure.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "runtime/fatal_error.h"
#include "runtime/runtime.h"
#include "runtime/value.h"

namespace mavo {

void OutOfMemory(std::size_t size) {
    // Showing the box needs a little memory of its own; when even that fails, or when there is no
    // runtime to show it, the process ends at once with the same exit code.
    static bool reporting = false;
    if (reporting || !RuntimeExists()) std::_Exit(-1);
    reporting = true;
    char message[64];
    std::snprintf(message, sizeof message, "分配 %zu 字节内存失败!", size);
    FatalError(message);
}

}  // namespace mavo

namespace {

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) mavo::OutOfMemory(size);
    return block;
}

void* TryAllocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (rounded < size) return nullptr;
#ifdef _WIN32
    return _aligned_malloc(rounded == 0 ? align : rounded, align);
#else
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
#endif
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    void* block = TryAllocateAligned(size, alignment);
    if (block == nullptr) mavo::OutOfMemory(size);
    return block;
}

void FreeAligned(void* block) {
#ifdef _WIN32
    _aligned_free(block);
#else
    std::free(block);
#endif
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TryAllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TryAllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    FreeAligned(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    FreeAligned(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    FreeAligned(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    FreeAligned(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    FreeAligned(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    FreeAligned(block);
}
