/*
 * Creates textures whose pixels stay in memory as four bytes each, red first. The factories log
 * and return null when loading or validation fails. What they do return therefore holds exactly
 * width * height * 4 bytes, which PixelAt relies on when it indexes.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace Engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name, bool smooth)
    : _width(width), _height(height), _pixels(std::move(pixels)), _name(std::move(name)), _smooth(smooth) {}

std::shared_ptr<Texture> Texture::FromPng(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 forces RGBA output whatever the file holds; `channels` receives the file's own
    // count and is not used for sizing.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Error("Texture: cannot load \"{}\": {}", path,
                   stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    // Copied out before stb's buffer is freed. The cast makes the product size_t, avoiding int
    // overflow.
    std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    auto name = std::filesystem::path(path).filename().string();
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(pixels), std::move(name), true));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             std::string name, bool smooth) {
    // A 2x2 image must bring exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Texture: \"{}\" has {} bytes for {}x{} RGBA pixels", name, rgba.size(), width, height);
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(
        width, height, std::vector<std::uint8_t>(rgba.begin(), rgba.end()), std::move(name), smooth));
}

std::shared_ptr<Texture> Texture::White() {
    // Built on the first call, then shared by every caller.
    static const std::shared_ptr<Texture> white = [] {
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        return FromPixels(1, 1, pixel, "white", false);
    }();
    return white;
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    // Outside the image the result equals a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    // Red lands in the top byte: opaque red reads 0xFF0000FF.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace Engine
