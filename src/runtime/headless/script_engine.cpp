/*
 * Runs JavaScript in one Duktape heap that lives as long as the object, so global functions
 * defined through AddCode are there for later Run calls. Script errors are caught and come back as
 * false or as no result.
 */
#include "runtime/headless/script_engine.h"

#include <duktape.h>

#include <string>

namespace mavo {

ScriptEngine::ScriptEngine() : context_(duk_create_heap_default()) {}

ScriptEngine::~ScriptEngine() {
    duk_destroy_heap(context_);
}

bool ScriptEngine::AddCode(std::string_view code) {
    const std::string source(code);
    const bool added = duk_peval_string(context_, source.c_str()) == 0;
    duk_pop(context_);
    return added;
}

std::optional<std::string> ScriptEngine::Run(std::string_view procedure,
                                             const std::optional<std::array<int, 3>>& clock) {
    if (clock) {
        // `new Date()` gives the fake time of day; the real constructor stays reachable.
        const std::string fake =
            "(function(){var R=this.__realDate||Date;this.__realDate=R;"
            "Date=function(){return new R(2026,0,1," +
            std::to_string((*clock)[0]) + "," + std::to_string((*clock)[1]) + "," +
            std::to_string((*clock)[2]) + ");};})();";
        // The first run saves the real constructor in `__realDate`; later runs pick it up from
        // there instead of wrapping the previous fake.
        duk_peval_string_noresult(context_, fake.c_str());
    }
    const std::string name(procedure);
    std::optional<std::string> result;
    if (duk_get_global_string(context_, name.c_str()) && duk_is_function(context_, -1) &&
        duk_pcall(context_, 0) == DUK_EXEC_SUCCESS) {
        result = duk_safe_to_string(context_, -1);
    }
    // Exactly one value is on the stack on each path: undefined, a non-function, the result or the
    // error.
    duk_pop(context_);
    return result;
}

}  // namespace mavo
