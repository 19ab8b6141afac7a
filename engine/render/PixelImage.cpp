/*
 * Moves RGBA8 pictures between PNG files and memory through stb, and reads single pixels in screen
 * coordinates.
 */
#include "engine/render/PixelImage.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return Color(0, 0, 0, 0);
    // Rows are stored top first, so y is flipped: in a 4x3 image, (1, 0) lies in row 2 and starts
    // at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &Pixels[(size_t(Height - 1 - y) * size_t(Width) + size_t(x)) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

bool PixelImage::LoadPng(const std::string& path, PixelImage& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // A few header bytes may claim a picture of gigabytes: the size is checked before decoding.
    constexpr long MaxPixels = 4096L * 4096L;
    if (stbi_info(path.c_str(), &w, &h, &channels) && long(w) * long(h) > MaxPixels) {
        error = "image '" + path + "' is " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels, more than an image may have (4096x4096)";
        return false;
    }
    // The final 4 makes stb deliver four channels whatever the file holds, which the w * h * 4
    // copy below relies on; `channels` only receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read image '" + path + "': " + stbi_failure_reason();
        return false;
    }
    out.Width = w;
    out.Height = h;
    out.Pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

bool PixelImage::SavePng(const std::string& path) const {
    // The writer reads Width * 4 bytes per row unchecked, so a buffer of another size is refused
    // first.
    if (Width <= 0 || Height <= 0 || Pixels.size() != size_t(Width) * size_t(Height) * 4) return false;
    return stbi_write_png(path.c_str(), Width, Height, 4, Pixels.data(), Width * 4) != 0;
}

} // namespace engine
