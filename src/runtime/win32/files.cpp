#include "runtime/win32/win32_platform.h"

namespace mavo {

ByteSet* Win32Platform::ReadFileBytes(std::string_view) { return nullptr; }
bool Win32Platform::WriteFileBytes(std::string_view, std::span<const unsigned char>) { return false; }

}  // namespace mavo
