#pragma once
// Every atlas the game's art consists of, and writing them as PNG + JSON manifest with an index.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"

namespace Tools::Art {

// Builds every atlas, in index order. Deterministic: the same bytes on every run.
std::vector<Atlas> BuildAllAtlases();
// {"atlases": [{"name": ..., "texture": ..., "manifest": ...}, ...]}
std::string IndexManifest(const std::vector<Atlas>& atlases);
// Writes <name>.png and <name>.json per atlas, then index.json, into `folder` (created when missing).
// Returns false, with a message on stderr, when a file cannot be written.
bool WriteAtlases(const std::vector<Atlas>& atlases, const std::filesystem::path& folder);

}  // namespace Tools::Art
