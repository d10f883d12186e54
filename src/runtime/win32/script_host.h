// The Script unit on Windows: the JScript engine hosted through Active Scripting.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mavo {

class ScriptHost {
  public:
    // Null when no JScript engine can be had.
    static std::unique_ptr<ScriptHost> Create();
    virtual ~ScriptHost() = default;

    // Adds code to the engine's global scope; false when the engine rejects it.
    virtual bool AddCode(std::wstring_view code) = 0;
    // Runs a global function by its exact name with no arguments; the result as a string, or
    // nothing when the name is unknown or the run fails.
    virtual std::optional<std::wstring> Run(std::wstring_view procedure) = 0;
};

}  // namespace mavo
