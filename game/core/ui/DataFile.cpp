/*
 * Reads a whole data file into a string, looking the folder up anew on each call.
 */
#include "game/core/ui/DataFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace Core::UI {

std::string DataDirectory() {
    if (const char* dir = std::getenv("VANTOR_DATA_DIR"); dir && *dir) return dir;
    return VANTOR_DATA_DIR;
}

bool ReadDataText(std::string_view fileName, std::string& text) {
    std::string path = DataDirectory() + "/" + std::string(fileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Error("Data file {} could not be read", path);
        return false;
    }
    std::ostringstream buffer;
    // An empty file marks only buffer as failed, which is not looked at, so it gives an empty text
    // and true.
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace Core::UI
