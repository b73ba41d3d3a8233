/*
 * Reads a framebuffer back into a bitmap and encodes it as PNG in memory before anything touches
 * the disk. The GL context must be current, and a window has to be read before it is presented,
 * since a swap may leave its back buffer undefined.
 */
#include "engine/render/gl/Screenshot.h"

#include <cstring>

#include "engine/render/gl/GlHeaders.h"
#include "engine/services/WholeFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

Bitmap ReadPixels(const RenderTarget& target) {
    Bitmap image;
    image.width = target.size.x;
    image.height = target.size.y;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Rows are packed without padding, as the buffer size and the row arithmetic below assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // A screenshot is what the player saw: the window does not blend with what lies behind it.
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> swap(row);
    // Rows trade places in pairs: of 5 rows, 0 and 4 swap, then 1 and 3, and row 2 stays.
    for (int y = 0; y < image.height / 2; ++y) {
        uint8_t* top = &image.pixels[static_cast<size_t>(y) * row];
        uint8_t* bottom = &image.pixels[static_cast<size_t>(image.height - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

bool WritePng(const Bitmap& image, const std::string& path, std::string& error) {
    int size = 0;
    unsigned char* png =
        stbi_write_png_to_mem(image.pixels.data(), image.width * 4, image.width, image.height, 4, &size);
    if (!png) {
        error = "out of memory";
        return false;
    }
    const bool written = WriteWholeFile(
        path, std::string_view(reinterpret_cast<const char*>(png), static_cast<std::size_t>(size)), error);
    // The encoder's buffer is owned here and is released whether or not the write succeeded.
    STBIW_FREE(png);
    return written;
}

} // namespace engine
