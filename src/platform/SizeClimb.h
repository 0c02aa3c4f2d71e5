#pragma once
#include <algorithm>
#include <cmath>
#include <functional>

// Text-size searches look for the first size from 1 at which the text no longer fits the way
// they want (`stops(size)`), or `largest` when no smaller size stops. Every size measured sets
// up a font face, and fontconfig is asked each time: that was most of a window's start-up when
// the search climbed one size at a time. Widths and heights never shrink as the size grows, so
// a size that stops has every larger one stopping too, and one that does not has every smaller
// one running on: the first stop lies between the largest size known to run on and the
// smallest known to stop, and is found there by halving. The search begins at `end`, where the
// caller can tell from one measure that the climb ends (0 when it cannot: from 1), and steps
// away from it by 1, 2, 4… sizes until it has the stop between two measures, so a good guess
// costs two or three faces where the climb took a quarter of the size. `stops` is called last
// for the size returned, so the caller's measures are those of that size; it is never called
// for `largest` unless that is the size returned.
inline int ClimbToFirstStop(double end, int largest, const std::function<bool(int)>& stops) {
    largest = std::max(1, largest);
    int runsOn = 0;      // the largest size known not to stop; 0 while none is known
    int stop = largest;  // the smallest size known to stop, or `largest` while none is known
    int last = 0;        // the size `stops` was last called for
    const auto measure = [&](int size) {
        last = size;
        const bool stopped = stops(size);
        (stopped ? stop : runsOn) = size;
        return stopped;
    };
    if (measure(end > 0 ? int(std::clamp(std::floor(end), 1.0, double(largest))) : 1)) {
        // Down until a size runs on, or 1 stops.
        for (long long step = 1; runsOn == 0 && stop > 1; step *= 2)
            measure(int(std::max<long long>(1, stop - step)));
    } else {
        // Up until a size stops, short of `largest`: that is the answer when none below does.
        for (long long step = 1; stop == largest && runsOn < largest - 1; step *= 2)
            measure(int(std::min<long long>(largest - 1, runsOn + step)));
    }
    while (stop - runsOn > 1) measure(runsOn + (stop - runsOn) / 2);
    if (last != stop) stops(stop);
    return stop;
}
