#include "runtime/win32/win32_platform.h"

namespace mavo {

void Win32Platform::OpenWebPage(std::string_view) {}

}  // namespace mavo
