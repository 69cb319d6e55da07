#include "tools/artgen/Atlas.h"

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
    nlohmann::ordered_json cells = nlohmann::ordered_json::object();
    for (const Cell& c : Cells) cells[c.Name] = {c.X, c.Y, c.W, c.H};
    nlohmann::ordered_json root;
    root["texture"] = TextureFile();
    root["width"] = Width;
    root["height"] = Height;
    root["cells"] = std::move(cells);
    return root.dump(1) + "\n";
}

std::vector<std::uint8_t> Atlas::EncodePng() const {
    std::vector<std::uint8_t> bytes;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* begin = static_cast<std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    if (Width <= 0 || Height <= 0 || Pixels.size() != static_cast<std::size_t>(Width) * Height * 4) return bytes;
    stbi_write_png_to_func(append, &bytes, Width, Height, 4, Pixels.data(), Width * 4);
    return bytes;
}

}  // namespace Tools::Art
