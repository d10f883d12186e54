/*
 * Gives handlers plain functions for message boxes, the environment, files, windows and unit
 * messages. They fill in defaults and convert arguments or results where needed, then pass the
 * work to the current runtime or its platform, so a runtime has to exist by then.
 */
#include "runtime/core_commands.h"

#include <vector>

#include "runtime/runtime.h"

namespace mavo {

namespace {

constexpr std::int32_t kSystemModal = 0x1000;
constexpr std::int32_t kTaskModal = 0x2000;

// OK and any button not listed give 0, so callers cannot tell them apart.
std::int32_t AnswerFor(BoxButton button) {
    switch (button) {
        case BoxButton::Cancel:
            return 1;
        case BoxButton::Abort:
            return 2;
        case BoxButton::Retry:
            return 3;
        case BoxButton::Ignore:
            return 4;
        case BoxButton::Yes:
            return 5;
        case BoxButton::No:
            return 6;
        default:
            return 0;
    }
}

}  // namespace

std::int32_t ShowMessageBox(const char* message, std::int32_t flags, const char* caption) {
    // A box is at least task modal: flags of 1 become 0x2001, while flags with 0x1000 set stay
    // unchanged.
    if ((flags & kSystemModal) == 0) flags |= kTaskModal;
    const BoxButton button = CurrentRuntime().platform().RunMessageBox(
        message != nullptr ? message : kEmptyText, caption != nullptr ? caption : "信息：",
        static_cast<std::uint32_t>(flags));
    return AnswerFor(button);
}

Text ReadEnvironmentVariable(const char* name) {
    return CurrentRuntime().platform().ReadEnvironmentVariable(name);
}

ByteSet* ReadFileBytes(const char* fileName) {
    // The name must not be null, as its first character is read; an empty name gives the same null
    // as a failed read.
    if (*fileName == '\0') return nullptr;
    return CurrentRuntime().platform().ReadFileBytes(fileName);
}

bool WriteFileBytes(const char* fileName, std::initializer_list<const ByteSet*> parts) {
    if (*fileName == '\0') return false;
    // The parts are joined first, so that the platform gets the whole content in one call. No part
    // may be null, because its size is read.
    std::vector<unsigned char> bytes;
    for (const ByteSet* part : parts)
        bytes.insert(bytes.end(), BytesOf(part), BytesOf(part) + part->size);
    return CurrentRuntime().platform().WriteFileBytes(fileName, bytes);
}

bool LoadWindow(WindowId window, const WindowId* parent, bool modal) {
    return CurrentRuntime().LoadWindow(window, parent, modal);
}

std::int32_t SendUnitMessage(UnitRef unit, std::int32_t message, std::int32_t wParam,
                             std::int32_t lParam) {
    const ResolvedUnit at = ResolveUnit(unit);
    return static_cast<std::int32_t>(CurrentRuntime().platform().SendUnitMessage(
        at.window, at.index, static_cast<std::uint32_t>(message), wParam, lParam));
}

}  // namespace mavo
