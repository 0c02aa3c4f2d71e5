#pragma once
#include <algorithm>
#include <cmath>
#include <functional>

// Text-size searches climb from size 1 to the first size at which the text no longer fits
// the way they want, and every size measured sets up a font face (fontconfig is asked each
// time). Widths grow with the size, so a caller that can tell from one measure roughly where
// the climb ends (`end`; 0 when it cannot) starts at three quarters of that; should the climb
// stop at once there, it starts again from 1, so the size found is the one a climb from 1
// finds. `stops(size)` measures that size; it is called last for the size returned. The
// result is the first size from 1 at which `stops` holds, or `largest`.
inline int ClimbToFirstStop(double end, int largest, const std::function<bool(int)>& stops) {
    const int from = end > 0 ? int(std::clamp(std::floor(0.75 * end), 1.0, double(largest))) : 1;
    for (int first = from;; first = 1) {
        int size = first;
        while (!stops(size) && size < largest) ++size;
        if (size > first || first == 1) return size;
    }
}
