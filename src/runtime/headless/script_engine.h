// The headless script unit: JavaScript through an embedded engine, for the time script.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct duk_hthread;

namespace mavo {

class ScriptEngine {
  public:
    ScriptEngine();
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    bool AddCode(std::string_view code);
    // The procedure's return value as a string; nothing when it is not defined or fails. A clock
    // of hours, minutes and seconds stands in for the local time of `new Date()`.
    std::optional<std::string> Run(std::string_view procedure,
                                   const std::optional<std::array<int, 3>>& clock);

  private:
    duk_hthread* context_;
};

}  // namespace mavo
