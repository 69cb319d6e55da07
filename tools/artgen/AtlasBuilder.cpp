/*
 * Packs images into rows and pastes them onto one sheet. Build() needs two passes: the first
 * places the cells and finds the sheet size, and the second copies pixels onto a canvas of that
 * size.
 */
#include "tools/artgen/AtlasBuilder.h"

#include <algorithm>

namespace Tools::Art {

AtlasBuilder::AtlasBuilder(std::string name, int maxWidth, int padding)
    : _name(std::move(name)), _maxWidth(maxWidth), _padding(padding) {}

void AtlasBuilder::Add(std::string cellName, Canvas image) {
    _entries.push_back({std::move(cellName), std::move(image)});
}

Atlas AtlasBuilder::Build() const {
    Atlas atlas;
    atlas.Name = _name;
    int x = _padding, y = _padding, rowHeight = 0, width = 0;
    for (const Entry& e : _entries) {
        int w = e.Image.Width(), h = e.Image.Height();
        // With a limit of 100 and padding 2, a 60-wide cell moves x to 64; a 40-wide one would
        // then need 106 and wraps. The first test lets an image wider than the limit stay at the
        // start of its row.
        if (x > _padding && x + w + _padding > _maxWidth) {
            x = _padding;
            y += rowHeight + _padding;
            rowHeight = 0;
        }
        atlas.Cells.push_back({e.Name, x, y, w, h});
        x += w + _padding;
        rowHeight = std::max(rowHeight, h);
        width = std::max(width, x);
    }
    atlas.Width = std::max(width, 1);
    atlas.Height = std::max(y + rowHeight + _padding, 1);
    Canvas sheet(atlas.Width, atlas.Height);
    for (std::size_t i = 0; i < _entries.size(); ++i)
        sheet.Copy(_entries[i].Image, atlas.Cells[i].X, atlas.Cells[i].Y);
    atlas.Pixels = sheet.ToRgba8();
    return atlas;
}

}  // namespace Tools::Art
