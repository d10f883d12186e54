// Forms are data: a window's settings, its units in form order, and the bindings of unit events
// to handlers. Client-area positions, stacking and tab order are derived from the tables.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace mavo {

enum class UnitType {
    Window,
    EditBox,
    GroupBox,
    Label,
    Button,
    IPEditBox,
    StatusBar,
    Script,
    HtmlViewer
};

// Windows of the program, by their place in the program data's form list.
enum class WindowId : int {};

struct Rect {
    int left, top, width, height;
};

enum UnitFlags : unsigned {
    kVisible = 1u << 0,
    kDisabled = 1u << 1,
    kTabStop = 1u << 2,
    kDefaultButton = 1u << 3,  // Button: drawn with the heavier frame
    kMultiLine = 1u << 4,      // EditBox: Enter inserts a line break, lines wrap, no scroll bars
    kRaisedText = 1u << 5,     // Label: white text under black text one pixel right and down
};

struct UnitDef {
    const char* name;
    UnitType type;
    const char* parent;  // a group box of the same form, or nullptr for the window
    Rect rect;           // left and top relative to the parent's client area; outer size
    unsigned flags;
    const char* caption;  // caption, initial content, initial address or start address
    int statusPanes = 0;  // StatusBar: its panes, side by side, each starting empty
};

// Event indices as the forms bind them.
inline constexpr int kEventClick = 0;
inline constexpr int kEventCreated = 0;
inline constexpr int kEventMoved = 3;
inline constexpr int kEventResized = 4;
inline constexpr int kEventKeyDown = -9;

// Modifier state of a key-down event.
inline constexpr int kModCtrl = 1;
inline constexpr int kModShift = 2;
inline constexpr int kModAlt = 4;

struct Binding {
    constexpr Binding(const char* unit, int event, void (*handler)())
        : unit(unit), event(event), plain(handler) {}
    constexpr Binding(const char* unit, int event, void (*handler)(std::int32_t, std::int32_t))
        : unit(unit), event(event), keyDown(handler) {}

    const char* unit;  // nullptr binds an event of the window itself
    int event;
    void (*plain)() = nullptr;
    void (*keyDown)(std::int32_t keyCode, std::int32_t modifiers) = nullptr;
};

struct WindowSettings {
    const char* title;
    int width, height;  // outer size; the window starts centred on the primary screen
    bool minimizeBox;
    bool maximizeBox;
    bool dragByClientArea;  // a press on the background, a group box or a label moves the window
    bool escCloses;
};

struct FormDef {
    const char* name;
    WindowSettings window;
    std::span<const UnitDef> units;
    std::span<const Binding> bindings;
};

// Derived from a form.
int FindUnit(const FormDef& form, const char* name);  // index, or -1
Rect ClientRect(const FormDef& form, int unit);       // position in the window's client area
bool IsTabStop(const FormDef& form, int unit);        // by the form alone: may ever take a Tab
// The tab order: the reverse of the form's order, over tab stops only.
// Wraps around; -1 when no unit can take the focus. `from` may be -1 (no unit focused).
int NextTabStop(const FormDef& form, int from, bool backwards,
                const std::function<bool(int unit)>& canFocus);
// Where a window's first showing puts the focus: the first unit of the tab order, or -1.
int FirstTabStop(const FormDef& form);
// Centred on a screen of that size: (screen - window) / 2, rounding toward zero.
constexpr int CentredPosition(int screenSize, int windowSize) {
    return (screenSize - windowSize) / 2;
}

}  // namespace mavo
