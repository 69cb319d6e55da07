#pragma once
// A sound by name, loaded from <sounds dir>/<name>.wav. A clip whose file is missing or unreadable stays
// usable and plays silence (the reason is logged once, when it is loaded).
#include <string>

namespace Engine {

struct AudioClip {
    std::string Name;
    std::string Path;
    bool Missing = false;
    void* Data = nullptr;  // the backend's loaded sound, owned by the backend
};

}  // namespace Engine
