#pragma once
// Reads a data asset (JSON under the data folder: VANTOR_DATA_DIR from the environment, else the build's).
// A missing or invalid file is a logged error and leaves the object as it was.
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace Core::UI {

std::string DataDirectory();
// The file's text; false (logged) when it cannot be read.
bool ReadDataText(std::string_view fileName, std::string& text);

template <typename T>
bool LoadDataFile(std::string_view fileName, T& object) {
    std::string text;
    if (!ReadDataText(fileName, text)) return false;
    return Engine::Json::FromText(text, object, fileName);
}

}  // namespace Core::UI
