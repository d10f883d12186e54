#include "runtime/value.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace mavo {

const char kEmptyText[] = "";
const ByteSet kEmptyBytes{0};

namespace {

// The runtime heap: every block it hands out is recorded, so that FreeValue can tell its own
// blocks from built-in constants and the tests can count what is still live. One thread uses it.
std::unordered_set<const void*>& LiveBlocks() {
    static std::unordered_set<const void*> blocks;
    return blocks;
}

std::size_t g_heapLimit = kNoHeapLimit;

}  // namespace

void SetHeapLimitForTests(std::size_t bytes) {
    g_heapLimit = bytes;
}

void* TryAllocValue(std::size_t size) {
    if (size > g_heapLimit) return nullptr;
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) return nullptr;
    LiveBlocks().insert(block);
    return block;
}

void* AllocValue(std::size_t size) {
    void* block = TryAllocValue(size);
    if (block == nullptr) OutOfMemory(size);
    return block;
}

void FreeValue(const void* value) {
    if (value == nullptr) return;
    if (LiveBlocks().erase(value) == 0) return;  // a built-in constant, not ours to free
    std::free(const_cast<void*>(value));
}

std::size_t LiveValueCount() {
    return LiveBlocks().size();
}

Text NewText(const char* bytes, std::size_t length) {
    Text text = static_cast<Text>(AllocValue(length + 1));
    if (length != 0) std::memcpy(text, bytes, length);
    text[length] = '\0';
    return text;
}

Text TextOrAbsent(std::string_view bytes) {
    return bytes.empty() ? nullptr : NewText(bytes.data(), bytes.size());
}

ByteSet* TryNewByteSet(std::size_t length) {
    // A byte set counts its bytes in 32 bits.
    if (length > static_cast<std::size_t>(INT32_MAX) - sizeof(ByteSet)) return nullptr;
    auto* set = static_cast<ByteSet*>(TryAllocValue(sizeof(ByteSet) + length));
    if (set != nullptr) set->size = static_cast<std::int32_t>(length);
    return set;
}

ByteSet* NewByteSet(const void* bytes, std::size_t length) {
    auto* set = static_cast<ByteSet*>(AllocValue(sizeof(ByteSet) + length));
    set->size = static_cast<std::int32_t>(length);
    if (length != 0) std::memcpy(BytesOf(set), bytes, length);
    return set;
}

}  // namespace mavo
