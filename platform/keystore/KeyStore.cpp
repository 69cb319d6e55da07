/*
 * Seals and opens short texts with one secretbox key that is loaded on demand. Encrypt and Decrypt
 * both go through LoadKey first, which uses the key in memory, then the file, and makes a new key
 * only for Encrypt. The nonce travels in front of the cipher text, so Decrypt needs just the text
 * and the key.
 */
#include "platform/keystore/KeyStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/device/DevicePaths.h"

namespace Platform::Keys {

KeyStore::KeyStore(std::filesystem::path folder) : _file(std::move(folder) / FILE_NAME) {}

KeyStore KeyStore::Default() { return KeyStore(Engine::DevicePaths::DataDir()); }

bool KeyStore::LoadKey(bool create) {
    // A key once loaded stays for the life of the object; later changes to the file are not
    // noticed.
    if (_key.size() == crypto_secretbox_KEYBYTES) return true;
    // Returns 1 when already initialised, so only a negative result is a failure.
    if (sodium_init() < 0) return false;
    std::ifstream in(_file, std::ios::binary);
    if (in) {
        std::vector<unsigned char> key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (key.size() == crypto_secretbox_KEYBYTES) {
            _key = std::move(key);
            return true;
        }
        // Decrypt stops here and leaves the file alone, as a fresh key could not open an old text.
        if (!create) return false;
        Engine::Log::Warning("The install key file {} is not a key; a new key replaces it", _file.string());
    }
    if (!create) return false;
    if (!Engine::DevicePaths::EnsureDir(_file.parent_path())) return false;
    std::vector<unsigned char> key(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(key.data());
    // Written to a private temporary file first, then moved into place, so no reader ever sees half a key.
    std::filesystem::path temporary = _file;
    // Same folder as the key file, so the rename stays within one file system and replaces the
    // target in one step.
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The mode given to open applies only to a newly created file; fchmod also covers a leftover
    // one. fsync puts the bytes on disk before the rename makes them the key.
    bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
                   ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    std::error_code error;
    if (written) std::filesystem::rename(temporary, _file, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        Engine::Log::Error("The install key cannot be stored in {}", _file.parent_path().string());
        return false;
    }
    // Set only once the file is in place, so nothing is sealed with a key that would be lost at
    // exit.
    _key = std::move(key);
    return true;
}

std::optional<std::string> KeyStore::Encrypt(std::string_view secret) {
    if (!LoadKey(true)) return std::nullopt;
    // Nonce 24, MAC 16, then the text: a 10-byte secret gives 50 bytes, or 68 Base64 characters.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
    // A new nonce for each call; secretbox loses its protection if one repeats under the same key.
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), sealed.data(),
                          _key.data());
    std::string text(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts the closing zero byte, which is cut off here.
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

std::optional<std::string> KeyStore::Decrypt(std::string_view sealed) {
    if (sealed.empty() || !LoadKey(false)) return std::nullopt;
    std::vector<unsigned char> raw(sealed.size());
    size_t length = 0;
    // With no end pointer given, trailing characters that are not Base64 make decoding fail. The
    // minimum of 40 bytes keeps the subtraction below from wrapping; exactly 40 is an empty
    // secret.
    if (sodium_base642bin(raw.data(), raw.size(), sealed.data(), sealed.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    std::string secret(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // The MAC is checked first, so a wrong key or a changed byte gives nothing rather than
    // garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()), raw.data() + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, raw.data(), _key.data()) != 0) {
        return std::nullopt;
    }
    return secret;
}

}  // namespace Platform::Keys
