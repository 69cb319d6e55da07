/*
 * Builds and caches one atlas and material pair per name. Get and CellRect both go through Load,
 * so whichever asks first creates the entry and the other reuses it. The glyph atlas gets a
 * material with a table of cell rectangles; other names get one that takes its rectangle per
 * instance.
 */
#include "game/gameplay/gameplay/BattleMaterials.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "game/gameplay/monster/MonsterAtlas.h"

namespace Vantor::GamePlay {

namespace {

// The glyph cells in glyph-index order: the digits, the block mark, the critical mark.
constexpr std::string_view GLYPH_CELLS[] = {"digit_0", "digit_1", "digit_2", "digit_3",
                                            "digit_4", "digit_5", "digit_6", "digit_7",
                                            "digit_8", "digit_9", "block",   "critical"};

// Atlas stays empty when loading failed, but Load still fills in Material.
struct Entry {
    std::optional<Engine::Atlas> Atlas;
    std::shared_ptr<Engine::Material> Material;
};

// Load hands out references into this map, which stay valid as entries are added because std::map
// doesn't move its nodes. std::less<> lets find take a string_view without making a string.
std::map<std::string, Entry, std::less<>>& Cache() {
    static std::map<std::string, Entry, std::less<>> cache;
    return cache;
}

Entry& Load(std::string_view name) {
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    Entry entry;
    entry.Atlas = Engine::Atlas::Load(Monster::MonsterAtlas::ManifestPath(name).string());
    if (!entry.Atlas)
        Engine::Log::Warning("Battle drawing: no atlas \"{}\"; its instances draw untextured", name);
    auto texture = entry.Atlas ? entry.Atlas->GetTexture() : nullptr;
    if (name == BattleMaterials::GLYPH_ATLAS) {
        entry.Material = std::make_shared<Engine::Material>(std::string(Engine::Shaders::GLYPH_INDEX),
                                                            texture, std::string(name));
        std::vector<glm::vec4> cells;
        for (std::string_view cell : GLYPH_CELLS) {
            auto rect = entry.Atlas ? entry.Atlas->UVRect(cell) : std::nullopt;
            // A missing cell still takes a slot, filled with the whole texture. Skipping it would
            // shift the later ones: index 10 must stay "block" and 11 "critical".
            cells.push_back(rect.value_or(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)));
        }
        entry.Material->SetVectorArray("_Cells", cells);
    } else {
        entry.Material = std::make_shared<Engine::Material>(std::string(Engine::Shaders::ATLAS_UV_RECT),
                                                            texture, std::string(name));
    }
    // Failed loads are cached too, so a missing atlas is neither loaded nor warned about again.
    return cache.emplace(std::string(name), std::move(entry)).first->second;
}

}  // namespace

std::shared_ptr<const Engine::Material> BattleMaterials::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    return Load(name).Material;
}

glm::vec4 BattleMaterials::CellRect(std::string_view atlas, std::string_view cell) {
    const glm::vec4 whole(0.0f, 0.0f, 1.0f, 1.0f);
    if (atlas.empty()) return whole;
    // The first call for a name also creates its material.
    const Entry& entry = Load(atlas);
    if (!entry.Atlas) return whole;
    return entry.Atlas->UVRect(cell).value_or(whole);
}

}  // namespace Vantor::GamePlay
