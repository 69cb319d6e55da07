#pragma once
// PNG encoding of 8-bit RGBA images (rows top first), kept apart so the encoder can be built without
// sanitizers: it is third-party code and the slowest part of writing the art.
#include <cstdint>
#include <vector>

namespace Tools::Art {

// The PNG file bytes; empty when encoding fails.
std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::uint8_t* pixels);

}  // namespace Tools::Art
