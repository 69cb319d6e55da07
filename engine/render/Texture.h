#pragma once
// A 2D texture: RGBA8 pixels kept in memory (top row first), uploaded by the GL renderer on first use.
// Texture coordinates everywhere in the renderer start at the image's lower-left corner (v grows up).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Shared by sprites, materials and atlases through std::shared_ptr; immutable once made.
class Texture {
public:
    // Loads a PNG (or any format stb_image reads). On failure logs why and returns null.
    static std::shared_ptr<Texture> FromPng(const std::string& path);
    // Takes width * height RGBA pixels, top row first. Wrong sizes are logged and give null.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                               std::string name = "memory", bool smooth = true);
    // A 1x1 opaque white texture, for untextured quads.
    static std::shared_ptr<Texture> White();

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    // Linear filtering when true, nearest when false.
    bool Smooth() const { return _smooth; }
    std::span<const std::uint8_t> Pixels() const { return _pixels; }
    // The RGBA value at (x, y), y counted from the top row.
    std::uint32_t PixelAt(int x, int y) const;

private:
    Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name, bool smooth);

    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    std::string _name;
    bool _smooth;
};

}  // namespace Engine
