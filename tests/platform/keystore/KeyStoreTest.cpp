/*
 * Checks that a text sealed by the key store opens again only with the key kept in that store's
 * folder. Several KeyStore objects are made over one folder to show that the key lives in the file
 * and not in the object. Damaged texts, foreign keys and a broken key file must give an empty
 * result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/keystore/KeyStore.h"
#include "tests/platform/backend/BackendTestSupport.h"

using Platform::Keys::KeyStore;

TEST(KeyStore, SealsWithAPrivateKeyFileAndOpensOnlyItsOwnTexts) {
    BackendTest::TempDir dir;
    KeyStore store(dir.Path() / "data");
    auto sealed = store.Encrypt("hunter2-password");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->find("hunter2"), std::string::npos);
    EXPECT_NE(*store.Encrypt("hunter2-password"), *sealed);  // a fresh nonce each time

    struct stat info {};
    ASSERT_EQ(::stat(store.File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // Another object over the same folder reads the same key.
    EXPECT_EQ(KeyStore(dir.Path() / "data").Decrypt(*sealed), "hunter2-password");

    std::string flipped = *sealed;
    // Swaps the middle character for another Base64 letter, so the text differs but keeps its
    // length and alphabet.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    KeyStore otherInstall(dir.Path() / "other");
    // Sealing something first gives the other store a working key, so its later failure comes from
    // a different key, not a missing one.
    ASSERT_TRUE(otherInstall.Encrypt("x"));
    for (auto [name, text, keys] : {std::tuple{"damaged", flipped, &store}, std::tuple{"empty", std::string(), &store},
                                    std::tuple{"not Base64", std::string("%%%"), &store},
                                    std::tuple{"another install's key", *sealed, &otherInstall}}) {
        EXPECT_FALSE(keys->Decrypt(text)) << name;
    }
}

TEST(KeyStore, AKeyFileThatIsNoKeyIsReplacedAndOldTextsNoLongerOpen) {
    BackendTest::TempDir dir;
    auto sealed = KeyStore(dir.Path()).Encrypt("secret");
    ASSERT_TRUE(sealed);
    // The temporary stream closes at the end of this statement, so the short content is on disk
    // before the next store reads it.
    std::ofstream(dir.Path() / KeyStore::FILE_NAME, std::ios::trunc) << "short";
    KeyStore store(dir.Path());
    EXPECT_FALSE(store.Decrypt(*sealed));
    auto fresh = store.Encrypt("again");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(KeyStore(dir.Path()).Decrypt(*fresh), "again");
}
