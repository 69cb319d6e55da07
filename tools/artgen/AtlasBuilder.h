#pragma once
// Packs named images into rows of an atlas, in the order they are added, with a clear gap between cells.
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Canvas.h"

namespace Tools::Art {

// Collects cells, then lays them out left to right in rows no wider than `maxWidth` pixels.
class AtlasBuilder {
public:
    explicit AtlasBuilder(std::string name, int maxWidth = 1024, int padding = 2);

    void Add(std::string cellName, Canvas image);
    Atlas Build() const;

private:
    struct Entry {
        std::string Name;
        Canvas Image;
    };
    std::string _name;
    int _maxWidth;
    int _padding;
    std::vector<Entry> _entries;
};

}  // namespace Tools::Art
