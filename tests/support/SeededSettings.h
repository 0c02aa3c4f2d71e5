#pragma once
#include "platform/RandomSource.h"
#include "core/Settings.h"

// The settings a first start ends with, glyph tables filled, drawing from a seeded source so
// that a test sees the same problems on every run.
inline Settings SeededSettings(quint64 seed) {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    s.rand = std::make_shared<RandomSource>(seed);
    return s;
}
