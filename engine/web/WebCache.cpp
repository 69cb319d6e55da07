/*
 * Keeps downloads in a folder as pairs: the bytes under a hashed name, and a JSON record under
 * that name plus ".json". Request decides hit or miss at once, reading and hashing the kept file
 * on the calling thread; Poll then finishes the operation, directly for a hit, or by checking and
 * storing the request's body. The bytes are written before the record, and a hit needs them to
 * hash to what the record says, so a new body beside an old record is a miss unless the bytes are
 * the same.
 */
#include "engine/web/WebCache.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/device/DevicePaths.h"

namespace Engine {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written beside the target and renamed over it, so a crash never leaves half a file under the real name.
bool WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    // The suffix goes after the full name, so the data file and its ".json" record get different
    // temporary files.
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Flushing here brings out a write error that the destructor would swallow. The inner
        // scope then closes the stream before the rename, since some systems refuse to rename an
        // open file.
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

WebCache::WebCache(std::filesystem::path folder)
    : _folder(folder.empty() ? DevicePaths::DataDir() / "bundles" : std::move(folder)) {}

std::string WebCache::Sha256Hex(std::string_view bytes) {
    // Runs once, on the first hash; initialisation of a local static is guarded by the language,
    // so two threads cannot both enter it.
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    static const char* HEX = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : digest) {
        // High half first: the byte 0xA7 gives 'a' (10) and then '7', so 32 bytes become 64
        // characters.
        hex += HEX[b >> 4];
        hex += HEX[b & 15];
    }
    return hex;
}

std::string WebCache::FileNameFor(std::string_view url) {
    return Sha256Hex(url) + ".bundle";
}

std::shared_ptr<CachedDownload> WebCache::Request(std::string url, int version, std::string expectedSha256,
                                                  WebRequestOptions options) {
    auto download = std::make_shared<CachedDownload>();
    download->_url = url;
    download->_version = version;
    download->_expectedHash = Lower(std::move(expectedSha256));
    // The name depends on the address alone, so another version of the same address overwrites the
    // earlier pair.
    download->_path = _folder / FileNameFor(url);
    download->_recordPath = download->_path;
    download->_recordPath += ".json";

    // A hit: the record names this address and version, and the file still holds what was kept.
    if (auto record = ReadFile(download->_recordPath))
        if (auto value = Json::Parse(*record, "Bundle cache record"); value && value->is_object()) {
            std::string keptUrl, keptHash;
            int keptVersion = -1;
            try {
                Json::ReadField(*value, "Url", keptUrl);
                Json::ReadField(*value, "Version", keptVersion);
                Json::ReadField(*value, "Sha256", keptHash);
            } catch (const std::exception&) {
                // A field of the wrong type drops the version back to -1, which matches no version
                // from 0 up, and the file is fetched again.
                keptVersion = -1;
            }
            if (keptUrl == url && keptVersion == version)
                if (auto bytes = ReadFile(download->_path)) {
                    std::string actual = Sha256Hex(*bytes);
                    // Both hashes in play are compared with the bytes on disk, so a changed
                    // expected hash forces a download even at the same version.
                    if (actual == keptHash && (download->_expectedHash.empty() || actual == download->_expectedHash)) {
                        download->_fromCache = true;
                        return download;
                    }
                }
        }
    // Reached on a miss only: _request stays null on a hit, so Poll has to test _fromCache before
    // it touches the request.
    download->_request = WebRequest::Get(std::move(url), options);
    return download;
}

float CachedDownload::DownloadProgress() {
    if (IsDone() || _fromCache) return 1.0f;
    return _request ? _request->Progress() : 0.0f;
}

bool CachedDownload::Poll() {
    if (IsDone()) return true;
    // Request settled the hit but left the operation open; it becomes done here, so hits need
    // polling too.
    if (_fromCache) {
        Complete();
        return true;
    }
    if (!_request->Poll()) {
        SetProgress(_request->Progress());
        return false;
    }
    if (_request->Failed()) {
        Fail(_request->Error());
        return true;
    }
    const std::string& bytes = _request->Body();
    std::string actual = WebCache::Sha256Hex(bytes);
    if (!_expectedHash.empty() && actual != _expectedHash) {
        Fail("hash mismatch: expected " + _expectedHash + ", got " + actual);
        return true;
    }
    Json::Value record = Json::Value::object();
    record["Url"] = _url;
    record["Version"] = _version;
    record["Sha256"] = actual;
    if (!DevicePaths::EnsureDir(_path.parent_path()) || !WriteFile(_path, bytes) ||
        !WriteFile(_recordPath, Json::Dump(record))) {
        Fail("cannot write the cache file " + _path.string());
        return true;
    }
    Complete();
    return true;
}

}  // namespace Engine
