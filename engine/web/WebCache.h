#pragma once
// The versioned download cache: a file fetched by address and version number is kept in a folder under a
// name made from a hash of its address; asked again at the same version it is served from the folder
// without a request, at any other version it is downloaded again. An expected SHA-256 (hex), when given,
// must match before a download is kept or a cached copy served.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/web/WebRequest.h"

namespace Engine {

// One fetch through the cache. Poll once a frame on the main thread (or co_await WaitForCache).
class CachedDownload : public AsyncOperation {
public:
    bool Poll();
    // The cached file, once done without failure.
    const std::filesystem::path& Path() const { return _path; }
    // Served from the folder without a request.
    bool FromCache() const { return _fromCache; }
    // Download progress of the request, 0..1 (1 once done).
    float DownloadProgress();

private:
    friend class WebCache;
    std::shared_ptr<WebRequest> _request;
    std::filesystem::path _path;
    std::filesystem::path _recordPath;
    std::string _url;
    int _version = 0;
    std::string _expectedHash;
    bool _fromCache = false;
};

class WebCache {
public:
    // The folder is created on first use. Default: "bundles" in the player's data folder.
    explicit WebCache(std::filesystem::path folder = {});

    std::shared_ptr<CachedDownload> Request(std::string url, int version, std::string expectedSha256 = {},
                                            WebRequestOptions options = {});

    const std::filesystem::path& Folder() const { return _folder; }
    // The file name an address is kept under (a hash of the address, so no part of it reaches a path).
    static std::string FileNameFor(std::string_view url);
    // SHA-256 of the bytes, lower-case hex.
    static std::string Sha256Hex(std::string_view bytes);

private:
    std::filesystem::path _folder;
};

inline WaitUntilAwaiter WaitForCache(std::shared_ptr<CachedDownload> download) {
    return WaitUntil([download = std::move(download)] { return download->Poll(); });
}

}  // namespace Engine
