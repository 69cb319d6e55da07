// Fuzzes the device store with damaged files: whatever is on disk, opening it, reading and writing must work
// (on a rebuilt or fresh store when the file is damaged) and never crash. An input with its first byte odd
// is the whole file; otherwise its bytes are patches (two bytes of place, one of value) to a real store of
// fifty entries, which reaches the damage handling far more often than random bytes do.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/KeyValueStore.h"

namespace {

std::filesystem::path g_folder;
std::string g_template;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantor-fuzz-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    g_folder = pattern;
    auto file = g_folder / "template.sqlite";
    {
        Engine::KeyValueStore store(file);
        Engine::KeyValueStore::Transaction writes(store);
        for (int i = 0; i < 50; ++i) {
            store.SetString("text" + std::to_string(i), std::string(40, 'a' + i % 26));
            store.SetInt("int" + std::to_string(i), i);
        }
    }
    std::ifstream in(file, std::ios::binary);
    g_template.assign(std::istreambuf_iterator<char>(in), {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
    std::filesystem::create_directories(g_folder, error);
    auto file = g_folder / Engine::KeyValueStore::FILE_NAME;
    std::string bytes;
    if (size > 0 && (data[0] & 1) != 0) {
        bytes.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    } else {
        bytes = g_template;
        for (size_t i = 1; i + 2 < size && !bytes.empty(); i += 3) {
            size_t place = (static_cast<size_t>(data[i]) << 8 | data[i + 1]) * bytes.size() / 65536;
            bytes[place] = static_cast<char>(data[i + 2]);
        }
    }
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    {
        Engine::KeyValueStore store(file);
        store.GetString("LOGIN_INFO");
        store.GetInt("runs");
        store.GetFloat("volume");
        {
            Engine::KeyValueStore::Transaction writes(store);
            store.IncreaseInt("runs", 1);
            store.SetString("LOGIN_INFO", "{}");
        }
        if (store.GetInt("runs") == 0 || store.GetString("LOGIN_INFO") != "{}") __builtin_trap();
    }
    return 0;
}
