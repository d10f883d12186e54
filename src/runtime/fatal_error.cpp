#include "runtime/fatal_error.h"

#include "runtime/runtime.h"

namespace mavo {

std::string FatalErrorText(int errorNumber, const char* message) {
    std::string text = "运行时出错!\r\n\r\n";
    if (errorNumber != 0) text += "错误代码：" + std::to_string(errorNumber) + "\r\n\r\n";
    if (message != nullptr && *message != '\0')
        text += std::string("错误信息：") + message + "\r\n";
    return text;
}

namespace {

// The runtime's table of numbered errors, as far as this program can raise them.
const char* NumberedErrorMessage(int errorNumber) {
    return errorNumber == 6 ? "调用DLL命令后发现堆栈错误" : nullptr;
}

[[noreturn]] void EndWithFatalError(int errorNumber, const char* message) {
    Runtime& runtime = CurrentRuntime();
    runtime.platform().ShowFatalErrorBox(FatalErrorText(errorNumber, message));
    runtime.DropExitRoutine();
    runtime.platform().ExitProcess(-1);
    __builtin_unreachable();  // ExitProcess ends the process
}

}  // namespace

void ReportRuntimeError(int errorNumber) {
    EndWithFatalError(errorNumber, NumberedErrorMessage(errorNumber));
}

void FatalError(const char* message) {
    EndWithFatalError(0, message);
}

}  // namespace mavo
