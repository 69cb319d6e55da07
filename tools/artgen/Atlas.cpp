#include "tools/artgen/Atlas.h"

#include <cstring>
#include <nlohmann/json.hpp>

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

std::string Atlas::Manifest() const {
    // One cell per line keeps the file readable and diffable.
    std::string out = "{\n \"texture\": " + nlohmann::json(TextureFile()).dump() + ",\n";
    out += " \"width\": " + std::to_string(Width) + ",\n \"height\": " + std::to_string(Height) + ",\n";
    out += " \"cells\": {";
    for (std::size_t i = 0; i < Cells.size(); ++i) {
        const Cell& c = Cells[i];
        out += i == 0 ? "\n" : ",\n";
        out += "  " + nlohmann::json(c.Name).dump() + ": [" + std::to_string(c.X) + ", " + std::to_string(c.Y) + ", " +
               std::to_string(c.W) + ", " + std::to_string(c.H) + "]";
    }
    out += Cells.empty() ? "}\n}\n" : "\n }\n}\n";
    return out;
}

std::vector<std::uint8_t> Atlas::EncodePng() const {
    std::vector<std::uint8_t> bytes;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        if (size <= 0) return;
        std::size_t at = out->size();
        out->resize(at + static_cast<std::size_t>(size));
        std::memcpy(out->data() + at, data, static_cast<std::size_t>(size));
    };
    if (Width <= 0 || Height <= 0 || Pixels.size() != static_cast<std::size_t>(Width) * Height * 4)
        return bytes;
    stbi_write_png_to_func(append, &bytes, Width, Height, 4, Pixels.data(), Width * 4);
    return bytes;
}

}  // namespace Tools::Art
