#pragma once
// Small file fixtures: a temporary folder removed with its contents at scope end, and PNG bytes of a
// given size.
#include <stb/stb_image_write.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor-test-XXXXXX").string();
        Path = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(Path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path Path;
};

// A plain grey picture of width x height, encoded as PNG.
inline std::string PngBytes(int width, int height) {
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4, 128);
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}
