#include "runtime/win32/win32_platform.h"

namespace mavo {

ByteSet* Win32Platform::HttpReadFile(std::string_view) { return nullptr; }

}  // namespace mavo
