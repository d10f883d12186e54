#include "runtime/win32/script_host.h"

namespace mavo {

std::unique_ptr<ScriptHost> ScriptHost::Create() { return nullptr; }

}  // namespace mavo
