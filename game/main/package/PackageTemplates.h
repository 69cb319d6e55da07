#pragma once
// PackageTemplates: the packs of the "packs" data and their panels made in code: Register puts one panel
// template per pack under its panel name; CreateControl makes the pack buttons (a column of them, the first
// at `position`) with their error line under a hub node.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Node.h"
#include "game/main/package/PackShopData.h"
#include "game/main/package/UIPackageControl.h"

namespace Vantor::Shop {

class PackageTemplates {
public:
    static constexpr const char* DATA_FILE = "packs";
    static constexpr int PANEL_SLOTS = 3;

    // The packs table; null (logged) when the data does not load.
    static std::shared_ptr<const PackShopDataSO> Packs();
    // Registers a panel template for every pack of `packs` (the table when null); false without packs.
    static bool Register(std::shared_ptr<const PackShopDataSO> packs = nullptr);
    // Builds the panel of `data` under `root`.
    static void BuildPanel(Engine::Node& root, const PackShopData& data);
    // Makes the pack buttons of `packs` (the table when null) under `parent`; null without packs.
    static UIPackageControl* CreateControl(Engine::Node& parent, glm::vec2 position,
                                           std::shared_ptr<const PackShopDataSO> packs = nullptr);
};

}  // namespace Vantor::Shop
