/*
 * Decodes an encoded picture held in memory into a texture, going from the cheapest test to the
 * dearest: byte count, header, dimensions, then the full decode. A step that refuses sets the
 * error text and returns null before the next one runs.
 */
#include "engine/web/WebImage.h"

#include <stb/stb_image.h>

#include <span>

namespace Engine {

std::shared_ptr<Texture> WebImage::Decode(std::string_view bytes, const WebImageLimits& limits, std::string& error,
                                          std::string name) {
    // The decoder takes its length as an int, so the INT32_MAX bound holds however high MaxBytes
    // is set.
    if (bytes.empty() || bytes.size() > limits.MaxBytes || bytes.size() > size_t(INT32_MAX)) {
        error = "the picture has " + std::to_string(bytes.size()) + " bytes, more than " +
                std::to_string(limits.MaxBytes) + " or none";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = "not a picture";
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > limits.MaxWidth || height > limits.MaxHeight) {
        error = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", larger than " +
                std::to_string(limits.MaxWidth) + "x" + std::to_string(limits.MaxHeight);
        return nullptr;
    }
    // The last argument asks for four channels whatever the picture has, so 100x50 gives 20000
    // bytes; `channels` still reports the source's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "the picture cannot be decoded";
        return nullptr;
    }
    auto texture = Texture::FromPixels(width, height, std::span<const uint8_t>(pixels, size_t(width) * height * 4),
                                       std::move(name));
    stbi_image_free(pixels);
    if (!texture) error = "the picture cannot be decoded";
    return texture;
}

}  // namespace Engine
