// Texts and byte sets as they cross between handlers and the runtime.
//
// Every value a runtime operation hands out lives on the runtime heap and belongs to the caller,
// who gives it back with FreeValue after its last use. Absent values are null pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mavo {

// A GBK byte string ended by NUL; nullptr is the absent text, which counts as empty.
using Text = char*;

// A counted run of bytes that may hold NULs; the bytes follow the header in the same block.
struct ByteSet {
    std::int32_t size;
};
inline unsigned char* BytesOf(ByteSet* set) {
    return reinterpret_cast<unsigned char*>(set + 1);
}
inline const unsigned char* BytesOf(const ByteSet* set) {
    return reinterpret_cast<const unsigned char*>(set + 1);
}

// Built-in constants: never allocated, so FreeValue leaves them alone.
extern const char kEmptyText[];
extern const ByteSet kEmptyBytes;

// A new block of `size` bytes on the runtime heap. Running out of memory is fatal.
void* AllocValue(std::size_t size);

// The same, for the few callers that may fail without ending the program: null when no memory
// can be had.
void* TryAllocValue(std::size_t size);

// Ends the program with the runtime's fatal error for a request of `size` bytes that could not
// be met. Every allocation of the program that fails ends here, the global operator new included.
[[noreturn]] void OutOfMemory(std::size_t size);

// For tests only: the runtime heap refuses any block larger than `bytes`, as if memory had run
// out, so that a test can show what running out does with files and texts of a few kilobytes.
// kNoHeapLimit, the default, lifts it again. The program never calls this.
inline constexpr std::size_t kNoHeapLimit = static_cast<std::size_t>(-1);
void SetHeapLimitForTests(std::size_t bytes);

// Gives a text, byte set or block back to the runtime heap. Null and anything the heap did not
// hand out (built-in constants above all) are left alone.
void FreeValue(const void* value);

// How many blocks the runtime heap has handed out and not yet taken back; tests use it to prove
// that a handler released everything it got.
std::size_t LiveValueCount();

// New heap values built from raw bytes, for the runtime and its backends.
Text NewText(const char* bytes, std::size_t length);
// The same, but the absent text when there are no bytes, as texts come back from the runtime.
Text TextOrAbsent(std::string_view bytes);
ByteSet* NewByteSet(const void* bytes, std::size_t length);
// A byte set of `length` bytes still to be filled, or null when no memory can be had for it.
ByteSet* TryNewByteSet(std::size_t length);

}  // namespace mavo
