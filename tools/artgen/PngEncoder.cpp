/*
 * Turns a block of RGBA pixels into PNG file bytes in memory, using the stb writer compiled
 * privately into this source. The writer hands its output to a callback that collects it in the
 * returned vector.
 */
#include "tools/artgen/PngEncoder.h"

#include <cstring>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wconversion"
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Tools::Art {

std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::uint8_t* pixels) {
    std::vector<std::uint8_t> bytes;
    // It captures nothing so that it converts to stb's plain function pointer; the vector arrives
    // through context instead.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        if (size <= 0) return;
        std::size_t at = out->size();
        out->resize(at + static_cast<std::size_t>(size));
        std::memcpy(out->data() + at, data, static_cast<std::size_t>(size));
    };
    if (width <= 0 || height <= 0 || pixels == nullptr) return bytes;
    // Rows must be tightly packed, width * 4 bytes each. Failure discards partial output.
    if (stbi_write_png_to_func(append, &bytes, width, height, 4, pixels, width * 4) == 0) bytes.clear();
    return bytes;
}

}  // namespace Tools::Art
