/*
 * Turns a finished atlas into the contents of its two files, a JSON manifest built as text in cell
 * order and a PNG image.
 */
#include "tools/artgen/Atlas.h"

#include <nlohmann/json.hpp>

#include "tools/artgen/PngEncoder.h"

namespace Tools::Art {

std::string Atlas::Manifest() const {
    // One cell per line keeps the file readable and diffable.
    std::string out = "{\n \"texture\": " + nlohmann::json(TextureFile()).dump() + ",\n";
    out += " \"width\": " + std::to_string(Width) + ",\n \"height\": " + std::to_string(Height) + ",\n";
    out += " \"cells\": {";
    for (std::size_t i = 0; i < Cells.size(); ++i) {
        const Cell& c = Cells[i];
        // The separator goes before each cell, so no comma follows the last one.
        out += i == 0 ? "\n" : ",\n";
        out += "  " + nlohmann::json(c.Name).dump() + ": [" + std::to_string(c.X) + ", " +
               std::to_string(c.Y) + ", " + std::to_string(c.W) + ", " + std::to_string(c.H) + "]";
    }
    out += Cells.empty() ? "}\n}\n" : "\n }\n}\n";
    return out;
}

std::vector<std::uint8_t> Atlas::EncodePng() const {
    // Four bytes per pixel, so 16 x 8 needs 512. The encoder receives a bare pointer and cannot
    // check the length itself.
    if (Width <= 0 || Height <= 0 || Pixels.size() != static_cast<std::size_t>(Width) * Height * 4) return {};
    return EncodePngRgba(Width, Height, Pixels.data());
}

}  // namespace Tools::Art
