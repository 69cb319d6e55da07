/*
 * Runs UIAssetBundleMN from the bundle list to the loaded bundles, with FixtureServer answering
 * its requests. The manager fetches the list, picks the entries of the current platform, downloads
 * each bundle or takes it from the cache folder, and opens it. Start builds a manager and steps
 * the app until it is done, and the tests then look at request counts, log lines, loaded bundles
 * and widgets. Further cases cover callers that wait for the end, a local development folder and
 * the check on entry paths.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/web/WebCache.h"
#include "game/core/ui/UIAssetBundleMN.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/TestFiles.h"

using namespace Engine;
using namespace Core::AssetBundle;

namespace {

// The cache folder lives as long as the fixture, so a second Start within one test meets the files
// left by the first.
class AssetBundles : public ::testing::Test {
protected:
    AssetBundles() {
        // The platform name is static state. It is set before a manager exists, since it decides
        // which part of the list is used, and the destructor resets it for later tests.
        DeviceInfo::SetPlatformName("Android");
        server.Serve("/forest.bundle", R"({"Scenes":["Scenes/Forest.scene"],"Assets":["Tree.png"]})");
        server.Serve("/desert.bundle", R"({"Scenes":["Scenes/Desert.scene","Scenes/Oasis.scene"]})");
        server.Serve("/ios.bundle", R"({"Scenes":["Scenes/Ios.scene"]})");
        ServeList(1);
        app.GetRuntime().RegisterScene({"Other", "Scenes/Other", [](Runtime&) {}});
    }
    ~AssetBundles() override {
        DeviceInfo::Reset();
    }

    // Serving the same path again replaces the earlier answer. Only the forest entry varies;
    // desert stays at version 1, so a test can see one bundle renewed while the other comes from
    // the cache.
    void ServeList(int forestVersion, const std::string& forestHash = "") {
        server.Serve("/list.json", R"([{"Platform":"IOS","AssetBundleInfos":[{"Version":1,"Url":")" +
                                       server.Url("/ios.bundle") + R"("}]},
            {"Platform":"Android","AssetBundleInfos":[
              {"Version":)" + std::to_string(forestVersion) + R"(,"Url":")" + server.Url("/forest.bundle") +
                                       R"(","Hash":")" + forestHash + R"("},
              {"Version":1,"Url":")" + server.Url("/desert.bundle") + R"("}]}])");
    }
    AssetBundleData Data(const std::string& listPath = "/list.json") {
        AssetBundleData data;
        data._url = server.Url(listPath);
        return data;
    }
    // A fresh manager (the earlier one destroyed), run until its downloads are done.
    UIAssetBundleMN* Start(AssetBundleData data) {
        if (managerNode) {
            // Destroy takes effect at the end of the frame, so one step has to pass before the
            // next manager is built.
            managerNode->Destroy();
            app.Step(1.0f / 60.0f);
        }
        // Data, widgets and cache folder are all set inside the build callback, so the manager has
        // them before it starts its downloads.
        managerNode = app.GetRuntime().Instantiate("Bundles", [&](Node& n) {
            n.AddBehaviour<Canvas>();
            panel = Ui::CreateRect(n, "Panel", {540, 960});
            fill = Ui::CreateImage(*panel, "Fill", {400, 20});
            label = Ui::CreateText(*panel, "Progress", "", 20, {100, 30});
            auto* manager = n.AddBehaviour<UIAssetBundleMN>();
            manager->SetDestroyOnLoad(false);  // as under the init object
            manager->SetAssetBundleData(std::move(data));
            manager->SetWidgets(fill, label, panel);
            manager->SetCacheFolder(folder);
        });
        auto* manager = managerNode->GetBehaviour<UIAssetBundleMN>();
        // The requests need real time as well as frames, hence the short sleep. The bound gives
        // them at least five seconds and turns a manager that never ends into a failed check
        // instead of a hanging test.
        for (int i = 0; i < 5000 && !manager->IsDone(); ++i) {
            app.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // EXPECT is used because googletest's ASSERT returns without a value, which does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(manager->IsDone());
        return manager;
    }

    App app;
    FixtureServer server;
    TempFolder temp;
    // Initialised from temp and so declared after it, because members are built in the order of
    // declaration.
    const std::filesystem::path folder = temp.Path;
    // Null tells Start that there is no earlier manager to destroy.
    Node* managerNode = nullptr;
    // This and the two widgets below belong to the tree built by the latest Start and go stale
    // once that node is destroyed.
    Node* panel = nullptr;
    Image* fill = nullptr;
    Text* label = nullptr;
};

}  // namespace

TEST(AssetBundleProgress, WholePercentTruncated) {
    struct Case {
        float Progress;
        const char* Text;
    };
    // Truncating keeps "100%" for a finished download: 0.999 gives 99.9 and shows as 99%, where
    // rounding would already show 100%.
    for (const Case& c : {Case{0.426f, "42%"}, Case{0.999f, "99%"}, Case{1.0f, "100%"}, Case{0.0f, "0%"}})
        EXPECT_EQ(UIAssetBundleMN::ProgressText(c.Progress), c.Text) << c.Progress;
}

TEST_F(AssetBundles, FetchesThePlatformsBundlesInOrderThenServesThemFromTheCache) {
    LogCapture log;
    auto* manager = Start(Data());
    EXPECT_EQ(server.Hits("/forest.bundle"), 1);
    EXPECT_EQ(server.Hits("/desert.bundle"), 1);
    EXPECT_EQ(server.Hits("/ios.bundle"), 0) << "another platform's bundle";
    ASSERT_EQ(manager->LoadedBundles().size(), 2u);
    EXPECT_EQ(manager->LoadedBundles()[0].GetAllScenePaths()[0], "Scenes/Forest.scene");
    EXPECT_EQ(manager->LoadedBundles()[1].GetAllScenePaths().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Success download Asset Bundle:" + server.Url("/forest.bundle")));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Scenes/Oasis.scene"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FLOAT_EQ(manager->AssetBundleProgress(), 1.0f);
    // The progress value is already 1 here; the widgets are checked after 61 more frames, just
    // over a second of game time.
    for (int i = 0; i < 61; ++i) app.Step(1.0f / 60.0f);
    EXPECT_EQ(label->Content, "100%");
    EXPECT_FLOAT_EQ(fill->FillAmount, 1.0f);

    // A second start with the same versions: nothing is fetched but the list.
    manager = Start(Data());
    EXPECT_EQ(server.Hits("/forest.bundle"), 1);
    EXPECT_EQ(manager->LoadedBundles().size(), 2u);
    // One version up: that bundle alone comes again.
    ServeList(2);
    Start(Data());
    // Hits add up over the whole test: one from the first start and one for the new version.
    EXPECT_EQ(server.Hits("/forest.bundle"), 2);
    EXPECT_EQ(server.Hits("/desert.bundle"), 1);
}

TEST_F(AssetBundles, BadBundlesAreLoggedAndTheRestStillComes) {
    ServeList(1, std::string(64, '0'));  // a hash the forest bundle does not have
    // The download itself succeeds, but the entry climbs out of the bundle, so the failure comes
    // from opening it and has a different message.
    server.Serve("/desert.bundle", R"({"Scenes":["../../outside.scene"]})");
    LogCapture log;
    auto* manager = Start(Data());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error download " + server.Url("/forest.bundle") + ": hash mismatch"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error open " + server.Url("/desert.bundle") + ": the entry"));
    EXPECT_TRUE(manager->LoadedBundles().empty());
    // A file with the wrong hash must not stay in the cache, where a later start with the same
    // version could take it for the right one.
    EXPECT_FALSE(std::filesystem::exists(folder / WebCache::FileNameFor(server.Url("/forest.bundle"))));

    // The right hash is taken.
    ServeList(1, WebCache::Sha256Hex(R"({"Scenes":["Scenes/Forest.scene"],"Assets":["Tree.png"]})"));
    // One and not two, because desert still has its bad entry. The hash above is computed from the
    // same text that the constructor serves for forest, so the two literals must stay equal.
    EXPECT_EQ(Start(Data())->LoadedBundles().size(), 1u);
}

TEST_F(AssetBundles, NoListStillEndsAndReleasesTheWaitingCaller) {
    struct Case {
        const char* Platform;
        std::string ListPath;
        std::string Error;
    };
    server.Serve("/broken.json", "{", 200);
    server.Serve("/failing.json", "", 503);
    // Three stages at which the list can fail: the request is answered with an error, the answer
    // is no valid JSON, or the list is fine but has no entry for the platform.
    const Case cases[] = {
        {"Android", "/failing.json", "Error Get AssetBundleInfos:HTTP error 503"},
        {"Android", "/broken.json", "Bundle list: invalid JSON"},
        {"Linux", "/list.json", "Platform not support"},
    };
    for (const Case& c : cases) {
        DeviceInfo::SetPlatformName(c.Platform);
        LogCapture log;
        auto* manager = Start(Data(c.ListPath));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error)) << c.ListPath;
        EXPECT_TRUE(manager->LoadedBundles().empty());

        int called = 0;
        // A manager that ended without a bundle still counts as ended, so a caller who asks
        // afterwards is released within one step.
        auto operation = UIAssetBundleMN::OpenAssetBundleLoadingAsync([&] { ++called; });
        EXPECT_TRUE(panel->ActiveSelf());
        app.Step(1.0f / 60.0f);
        EXPECT_EQ(called, 1) << c.ListPath;
        EXPECT_TRUE(operation->IsDone());
    }
    // The panel stays until closed or a scene loads.
    EXPECT_TRUE(panel->ActiveSelf());
    // The manager's node survives loads, so the panel pointer stays valid and the panel is hidden,
    // not destroyed.
    app.GetRuntime().LoadSceneAsync("Other");
    app.Step(1.0f / 60.0f);
    app.Step(1.0f / 60.0f);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(AssetBundles, WaitersAreCalledOnceTheDownloadsEndAndAtOnceWithoutAManager) {
    int called = 0;
    // No manager exists yet, so the callback runs inside the call and the returned operation is
    // already done.
    EXPECT_TRUE(UIAssetBundleMN::OpenAssetBundleLoadingAsync([&] { ++called; })->IsDone());
    EXPECT_EQ(called, 1);

    // Built by hand, because Start returns only after the downloads have ended and the waiting has
    // to begin before that. It also shows that the manager works without widgets.
    managerNode = app.GetRuntime().Instantiate("Bundles", [&](Node& n) {
        auto* manager = n.AddBehaviour<UIAssetBundleMN>();
        manager->SetAssetBundleData(Data());
        manager->SetCacheFolder(folder);
    });
    auto operation = UIAssetBundleMN::OpenAssetBundleLoadingAsync([&] { ++called; });
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(called, 1) << "not before the downloads end";
    for (int i = 0; i < 5000 && !operation->IsDone(); ++i) {
        app.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(called, 2);
    // Waiting adds no request of its own: the bundle was fetched once.
    EXPECT_EQ(server.Hits("/desert.bundle"), 1);

    // A manager destroyed while someone waits lets the waiter go.
    server.Serve("/slow.json", "[]");
    managerNode->Destroy();
    app.Step(1.0f / 60.0f);
    managerNode = app.GetRuntime().Instantiate("Bundles", [&](Node& n) {
        auto* manager = n.AddBehaviour<UIAssetBundleMN>();
        manager->SetAssetBundleData(Data("/slow.json"));
        manager->SetCacheFolder(folder);
    });
    operation = UIAssetBundleMN::OpenAssetBundleLoadingAsync([&] { ++called; });
    // No step runs between the request and this call, so the downloads cannot have finished first
    // and it is the destruction that releases the waiter.
    managerNode->Destroy();
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(called, 3);
    EXPECT_TRUE(operation->IsDone());
}

TEST_F(AssetBundles, DevelopmentModeReadsBundlesFromALocalFolder) {
    std::filesystem::create_directories(folder / "dev");
    std::ofstream(folder / "dev" / "forest.bundle") << R"({"Scenes":["Scenes/Local.scene"]})";
    // This file really exists one level above the development folder, so its refusal comes from
    // the path check and not from a missing file.
    std::ofstream(folder / "secret.bundle") << R"({"Scenes":["Scenes/Secret.scene"]})";
    AssetBundleData data = Data();
    data.DevelopmentFolder = (folder / "dev").string();
    // One good name, one that climbs out, one absolute path and one that does not exist. A bad
    // name is logged and skipped, and the good one still loads.
    data._pathsEditor = {"forest.bundle", "../secret.bundle", "/etc/passwd", "missing.bundle"};
    LogCapture log;
    auto* manager = Start(data);
    ASSERT_EQ(manager->LoadedBundles().size(), 1u);
    EXPECT_EQ(manager->LoadedBundles()[0].GetAllScenePaths()[0], "Scenes/Local.scene");
    EXPECT_EQ(server.Hits("/list.json"), 0) << "no network in development mode";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error load ../secret.bundle"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error load /etc/passwd"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error load missing.bundle"));
}

TEST(LoadedAssetBundle, EntriesMustStayInsideTheBundle) {
    struct Case {
        const char* Path;
        bool Safe;
    };
    // The check looks at whole path segments: "a/../b" fails for its middle segment, while
    // "..hidden" passes because it only begins with dots. Backslashes separate segments too, and
    // an empty segment, as in "a//b", is refused.
    const Case cases[] = {{"Scenes/A.scene", true}, {"a/b/c", true},    {"..", false},      {"a/../b", false},
                          {"/abs", false},          {"\\abs", false},   {"C:/x", false},    {"a//b", false},
                          {"", false},              {"a\\..\\b", false}, {"..hidden", true}};
    for (const Case& c : cases) EXPECT_EQ(LoadedAssetBundle::IsSafeEntryPath(c.Path), c.Safe) << c.Path;
    std::string error;
    // The top level must be an object and Scenes a list of texts. The last case shows that Scenes
    // may be missing altogether.
    EXPECT_FALSE(LoadedAssetBundle::Open("[1]", error));
    EXPECT_FALSE(LoadedAssetBundle::Open(R"({"Scenes":"x"})", error));
    EXPECT_FALSE(LoadedAssetBundle::Open(R"({"Scenes":[3]})", error));
    EXPECT_TRUE(LoadedAssetBundle::Open(R"({"Other":1})", error));
}
