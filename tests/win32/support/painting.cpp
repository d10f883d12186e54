/*
 * Measures the visible client area through a cached DC; without a DC the result keeps region ERROR
 * and an empty box.
 */
#include "win32/support/painting.h"

namespace mavo::test {

ClientClip ClipOfClientArea(HWND window) {
    ClientClip clip;
    HDC dc = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (dc == nullptr) return clip;
    clip.region = GetClipBox(dc, &clip.box);
    ReleaseDC(window, dc);
    return clip;
}

}  // namespace mavo::test
