// artgen <output folder>: draws the game's art atlases into the folder.
#include <iostream>

#include "tools/artgen/ArtCatalog.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: artgen <output folder>\n";
        return 2;
    }
    auto atlases = Tools::Art::BuildAllAtlases();
    if (!Tools::Art::WriteAtlases(atlases, argv[1])) return 1;
    std::cout << "artgen: wrote " << atlases.size() << " atlases to " << argv[1] << "\n";
    return 0;
}
