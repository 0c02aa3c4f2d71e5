#pragma once
#include "core/Settings.h"

// The settings a first start ends with, glyph tables filled. A test that needs the same
// problems on every run hands what draws them a seeded RandomSource.
inline Settings TestSettings() {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    return s;
}
