// soundgen <output folder>: synthesises the game's sounds into the folder.
#include <iostream>

#include "tools/soundgen/SoundCatalog.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen <output folder>\n";
        return 2;
    }
    auto clips = Tools::Sound::BuildAllSounds();
    if (!Tools::Sound::WriteSounds(clips, argv[1])) return 1;
    std::cout << "soundgen: wrote " << clips.size() << " sounds to " << argv[1] << "\n";
    return 0;
}
