/*
 * Gives each new rune its own unique id and finds its definition by Id, so runes with the same Id
 * share one definition.
 */
#include "game/main/rune/Rune.h"

#include "game/inventory/data/Item.h"
#include "game/main/rune/RuneDataSO.h"

namespace Vantor::Rune {

Rune::Rune(std::string id, int level)
    : Id(std::move(id)), UniqueId(Inventory::Data::Item::NewUniqueId()), Level(level) {}

const RuneData* Rune::Data() const {
    const auto& table = RuneDataSO::Instance();
    return table ? table->GetRuneData(Id) : nullptr;
}

}  // namespace Vantor::Rune
