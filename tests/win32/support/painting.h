// What a window's own painting can reach on the screen.
#pragma once

#include <windows.h>

namespace mavo::test {

struct ClientClip {
    int region = ERROR;  // NULLREGION, SIMPLEREGION, COMPLEXREGION, or ERROR
    RECT box{};          // bounds of the clip region, in client coordinates
};

// GetClipBox on a DC of the window's client area that leaves out its siblings above it and
// other windows over it, but not its own children: they paint inside it on its behalf (the
// browser's window is filled by the document view in it).
ClientClip ClipOfClientArea(HWND window);

}  // namespace mavo::test
