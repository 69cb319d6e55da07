#pragma once
// The downloaded bundle list: per platform, the bundles to fetch in order, each an address and a version
// number, and optionally the SHA-256 (hex) its file must have.
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Core::AssetBundle {

struct AssetBundleInfo {
    int Version = 0;
    std::string Url;
    std::string Hash;  // empty: not checked
};
VANTOR_JSON(AssetBundleInfo, Version, Url, Hash)

struct RootAssetBundleInfo {
    std::string Platform;  // "Android", "IOS", "OS", "Windows" or "WebGL"
    std::vector<AssetBundleInfo> AssetBundleInfos;
};
VANTOR_JSON(RootAssetBundleInfo, Platform, AssetBundleInfos)

}  // namespace Core::AssetBundle
