#pragma once
// PixelImage: RGBA8 pixels in memory, top row first, with PNG reading and writing (through stb).
// Screenshots are written with it; tests and tools read them back with it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels; // Width * Height * 4 bytes

    // The pixel at (x, y) with y counted from the BOTTOM row, as screen coordinates are; each
    // channel in [0, 1].
    Color At(int x, int y) const;

    // Returns false (and says why in `error`) when the file cannot be read or is not a PNG.
    [[nodiscard]] static bool LoadPng(const std::string& path, PixelImage& out, std::string& error);
    // Returns false when the file cannot be written.
    [[nodiscard]] bool SavePng(const std::string& path) const;
};

} // namespace engine
