#pragma once
// UIMapController: the hub's map selection. For now only its two persisted indices: the highest unlocked map
// and the chosen map (records "INDEX_MAP_UNLOCK" and "INDEX_CURRENT_MAP"); the screen itself comes later.
namespace Vantor::Map {

class UIMapController {
public:
    static constexpr const char* KEY_INDEX_MAP_UNLOCK = "INDEX_MAP_UNLOCK";
    static constexpr const char* KEY_INDEX_CURRENT_MAP = "INDEX_CURRENT_MAP";

    static inline int IndexMapUnlock = 0;   // maps 0..IndexMapUnlock are playable
    static inline int IndexCurrentMap = 0;  // the chosen map

    // Writes "INDEX_CURRENT_MAP", then "INDEX_MAP_UNLOCK". Until the backend records exist this only logs.
    static void SaveIndex();
};

}  // namespace Vantor::Map
