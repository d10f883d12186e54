#include "runtime/win32/win32_platform.h"

namespace mavo {

Text Win32Platform::ReadEnvironmentVariable(std::string_view) { return nullptr; }

}  // namespace mavo
