#pragma once
// ReserveGrowing: room for a list refilled every frame whose length creeps up. `assign` and an insert into
// an empty vector allocate exactly the length asked for, so a count one higher each frame would reallocate
// every frame; growing at least twofold keeps that rare.
#include <algorithm>
#include <cstddef>

namespace Engine {

// Makes `list` hold at least `needed` elements without reallocating, at least doubling its capacity when it
// must grow.
template <typename List>
void ReserveGrowing(List& list, std::size_t needed) {
    if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
}

}  // namespace Engine
