#pragma once
// KeyStore: the install's own secret key, for small secrets kept on the device (the saved e-mail password).
// The key is made at random on first use and kept in a file of its own in the data folder, readable by the
// user only (0600), never in the key-value storage. Texts are sealed with libsodium's secretbox and carried
// as Base64 of nonce + cipher text.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Keys {

class KeyStore {
public:
    static constexpr const char* FILE_NAME = "install.key";

    // Uses (or creates) the key file in `folder`.
    explicit KeyStore(std::filesystem::path folder);

    // The key store of the data folder (Engine::DevicePaths::DataDir()), read from the environment on each call.
    static KeyStore Default();

    // Base64 text of the sealed secret; nothing when no key can be made or kept (logged).
    std::optional<std::string> Encrypt(std::string_view secret);
    // The secret; nothing when the text is not one this install's key sealed (another key, damaged, empty).
    std::optional<std::string> Decrypt(std::string_view sealed);

    const std::filesystem::path& File() const { return _file; }

private:
    // Loads the key, making a new one when there is none or the file is not a key.
    bool LoadKey(bool create);

    std::filesystem::path _file;
    std::vector<unsigned char> _key;
};

}  // namespace Platform::Keys
