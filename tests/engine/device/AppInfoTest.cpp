/*
 * Checks that the reported version can be replaced and put back, and that OpenUrl hands just
 * well-formed http and https addresses to the opener, logging an error for each one it refuses.
 */
#include "engine/device/AppInfo.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using Engine::AppInfo;

TEST(AppInfo, TheVersionIsTheBuildsUnlessReplaced) {
    const std::string build = AppInfo::Version();
    EXPECT_FALSE(build.empty());
    AppInfo::SetVersionOverride("1.0.4");
    EXPECT_EQ(AppInfo::Version(), "1.0.4");
    AppInfo::SetVersionOverride("");
    EXPECT_EQ(AppInfo::Version(), build);
}

TEST(AppInfo, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    // Records the addresses instead of opening a browser; returning true reports success to
    // OpenUrl.
    AppInfo::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Engine::LogCapture log;
    for (const char* bad : {"", "http://", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/x",
                            "https://host/a b", "https://host/\n--x", "-https://host"}) {
        EXPECT_FALSE(AppInfo::OpenUrl(bad)) << bad;
    }
    EXPECT_TRUE(AppInfo::OpenUrl("https://vantor.example.com/download"));
    EXPECT_TRUE(AppInfo::OpenUrl("http://127.0.0.1:8080/x?y=1"));
    // Takes the recorder out again, because it refers to the local `opened`.
    AppInfo::SetUrlOpener({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://vantor.example.com/download",
                                                "http://127.0.0.1:8080/x?y=1"}));
    // One error for each of the eight refused addresses.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 8);
}
