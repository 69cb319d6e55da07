#pragma once
// Pictures fetched from the web: checked for size (bytes, then width and height from the header alone)
// before any pixel is decoded.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace Engine {

struct WebImageLimits {
    size_t MaxBytes = 2u << 20;
    int MaxWidth = 1024;
    int MaxHeight = 1024;
};

class WebImage {
public:
    // The texture, or null with the reason in `error`.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, const WebImageLimits& limits, std::string& error,
                                           std::string name = "web image");
};

}  // namespace Engine
