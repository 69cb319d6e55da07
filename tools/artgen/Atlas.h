#pragma once
// A generated texture atlas: the RGBA image and its named cells, written as <Name>.png plus <Name>.json.
#include <cstdint>
#include <string>
#include <vector>

namespace Tools::Art {

// One named rectangle of an atlas, in pixels, origin top-left.
struct Cell {
    std::string Name;
    int X = 0, Y = 0, W = 0, H = 0;
};

// An atlas image (8-bit RGBA, rows top first) with its cells in the order they were added.
struct Atlas {
    std::string Name;  // file stem, e.g. "monsters_slime"
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
    std::vector<Cell> Cells;

    std::string TextureFile() const { return Name + ".png"; }
    std::string ManifestFile() const { return Name + ".json"; }
    // {"texture": ..., "width": W, "height": H, "cells": {"name": [x, y, w, h], ...}}
    std::string Manifest() const;
    // The image as PNG file bytes.
    std::vector<std::uint8_t> EncodePng() const;
};

}  // namespace Tools::Art
