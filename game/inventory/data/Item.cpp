/*
 * Makes owned items with a fresh random unique id and looks up their definition in the installed
 * ItemCollection; making an item needs no catalogue, Params does.
 */
#include "game/inventory/data/Item.h"

#include <random>
#include <stdexcept>

#include "game/inventory/ItemCollection.h"

namespace Inventory::Data {

Item::Item(std::string id, int count) : Id(std::move(id)), UniqueId(NewUniqueId()), Count(count) {}

Item::Item(std::string id, Inventory::Data::Modifier modifier, int count)
    : Id(std::move(id)), UniqueId(NewUniqueId()), Modifier(modifier), Count(count) {}

const ItemParams& Item::Params() const {
    const auto& collection = ItemCollection::Instance();
    if (!collection) throw std::logic_error("Item collection is not installed");
    return collection->GetItemParams(*this);
}

std::string Item::NewUniqueId() {
    // Each thread seeds its own generator once, so ids can be made on several threads without a
    // lock.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    uint64_t high = generator();
    uint64_t low = generator();
    // Shaped as a version-4 random id.
    high = (high & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    // Hex digit 13 is now 4, and digit 17 becomes 8, 9, a or b.
    low = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    return fmt::format("{:016x}{:016x}", high, low);
}

}  // namespace Inventory::Data
