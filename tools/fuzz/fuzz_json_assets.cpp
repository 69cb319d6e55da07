// Fuzzes the JSON reader and the data-asset shapes: any text must parse or be refused, and any parsed
// document must load into each table (running its hooks) or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/core/sound/SoundData.h"
#include "game/core/ui/LoadingData.h"
#include "game/gameplay/gameplay/PrefabTemplates.h"
#include "game/gameplay/map/MapDataSO.h"
#include "game/gameplay/monster/MonsterDataSO.h"
#include "game/gameplay/pickup/PickupDataSO.h"
#include "game/gameplay/player/PlayerData.h"
#include "game/inventory/ItemCollection.h"
#include "game/main/rune/RuneDataSO.h"

namespace {

template <typename T>
void LoadAs(const Engine::Json::Value& value) {
    Engine::ValidationReport report("fuzz.json");
    T table;
    try {
        value.get_to(table);
        if constexpr (Engine::HasPrepare<T>) Prepare(table, report);
        if constexpr (Engine::HasValidate<T>) {
            if (report.Ok()) Validate(std::as_const(table), report);
        }
    } catch (const std::exception&) {
        // Refused, as Assets::Load refuses it.
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto value = Engine::Json::ParseChecked(text, problem);
    if (value) {
        Engine::Json::Dump(*value);
        LoadAs<Vantor::Map::MapDataSO>(*value);
        LoadAs<Vantor::Monster::MonsterDataSO>(*value);
        LoadAs<Vantor::Pickup::PickupDataSO>(*value);
        LoadAs<Vantor::Player::PlayerData>(*value);
        LoadAs<Vantor::GamePlay::PrefabTemplatesSO>(*value);
        LoadAs<Core::Sound::SoundData>(*value);
        LoadAs<Core::Loading::LoadingData>(*value);
    }
    Inventory::ItemCollection::FromText(text, "fuzz.json");
    Vantor::Rune::RuneDataSO::FromText(text, "fuzz.json");
    return 0;
}
