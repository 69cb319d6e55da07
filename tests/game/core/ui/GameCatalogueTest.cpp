/*
 * Tests the catalogue of other apps, from the JSON download to the cards, their icons and the
 * store pages they open. A local server supplies the catalogue and pictures, and opened links are
 * recorded in a list. Downloads finish on other threads, so the tests step frames until a
 * condition holds and then assert it. Failing downloads, broken JSON and the search for the
 * running app's own entry are covered too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Reachability.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/ui/UIAllGameMN.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/TestFiles.h"

using namespace Engine;
using namespace Core::AllGame;

namespace {

// Carries routines for the test.
class Runner : public Behaviour {};

class GameCatalogue : public ::testing::Test {
protected:
    GameCatalogue() : driver(app) {
        // The first picture is small and usable. The second is a real PNG whose width of 4000 gets
        // it refused.
        server.Serve("/a.png", PngBytes(8, 8));
        server.Serve("/huge.png", PngBytes(4000, 1));
        // The server's address is known only at run time, so the icon links are spliced into the
        // raw string. Each entry has its own purpose: Alpha is complete, Vantor's icon is never
        // served and gives a 404, and Gamma has an oversized icon and a link that is not a web
        // page.
        server.Serve("/games.json", R"([
            {"Name":"Alpha","LinkCHPlay":"https://play.example/alpha","LinkAppStore":"https://apps.example/alpha",
             "LinkIcon":")" + server.Url("/a.png") + R"(","Version":"1.2","VersionAssetBundle":3},
            {"Name":"Vantor","LinkCHPlay":"https://play.example/vantor","LinkAppStore":"https://apps.example/vantor",
             "LinkIcon":")" + server.Url("/gone.png") + R"("},
            {"Name":"Gamma","LinkCHPlay":"file:///etc/passwd","LinkIcon":")" + server.Url("/huge.png") + R"("}])");
        UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
    }
    // The link handler and the device overrides are global, so both are put back here and do not
    // leak into the next test.
    ~GameCatalogue() override {
        UrlOpener::SetHandler(nullptr);
        DeviceInfo::Reset();
    }

    AllGameData Data(const std::string& path = "/games.json") {
        AllGameData data;
        data.LinkGameInfos = server.Url(path);
        return data;
    }
    // Only wires the manager up. Its work starts with the frames stepped afterwards, so data and
    // widgets are in place by then.
    UIAllGameMN* Manager(AllGameData data) {
        Node* canvas = Ui::CreateCanvas(app.GetRuntime(), "Canvas");
        panel = Ui::CreateRect(*canvas, "Panel", {540, 960});
        Node* container = Ui::CreateRect(*panel, "Container", {500, 800});
        Button* close = Ui::CreateButton(*panel, "Close", "X", {60, 60}, {220, 420});
        auto* manager = canvas->AddBehaviour<UIAllGameMN>();
        manager->SetAllGameData(std::move(data));
        manager->SetWidgets(panel, container, close);
        return manager;
    }
    // Frames until the condition holds (the requests run on threads), at most ten seconds.
    void Until(const std::function<bool()>& done) {
        // 5000 rounds with a 2 ms pause make up the ten seconds. Running out is not reported here,
        // so callers assert the condition again afterwards.
        for (int i = 0; i < 5000 && !done(); ++i) {
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Members are built in this order and destroyed in reverse: the driver takes the app in its
    // constructor, so the app must stay declared before it.
    App app;
    UiTestDriver driver;
    FixtureServer server;
    Node* panel = nullptr;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(GameCatalogue, OneCardPerAppInOrderWithIconsAndStoreLinks) {
    LogCapture log;
    auto* manager = Manager(Data());
    driver.Step();
    EXPECT_FALSE(panel->ActiveSelf()) << "hidden from the first frame";
    // The three icon downloads answer in any order: wait for the two failures and the one picture.
    Until([&] {
        // The size is tested first because the last condition indexes card 0. The two errors are
        // the icon that gives a 404 and the one that is too large.
        return manager->Cards().size() == 3 && log.Count(LogLevel::Error) >= 2 &&
               !manager->Cards()[0]->GetNode().Find("Icon")->GetBehaviour<Image>()->Sprite.empty();
    });
    auto cards = manager->Cards();
    ASSERT_EQ(cards.size(), 3u);
    const char* names[] = {"Alpha", "Vantor", "Gamma"};
    // Cards follow the catalogue's order, whichever icon arrives first.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cards[i]->GameInfo.Name, names[i]);
        EXPECT_EQ(cards[i]->GetNode().Find("Name")->GetBehaviour<Text>()->Content, names[i]);
    }
    EXPECT_EQ(manager->GetGameInfos()[0].VersionAssetBundle, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"Name\":\"Alpha\"")) << "the downloaded text is logged";

    // Icons: the downloaded picture, or the template's when it cannot be had.
    Image* icon = cards[0]->GetNode().Find("Icon")->GetBehaviour<Image>();
    Sprite sprite;
    // The image holds a sprite name, not a picture. Resolving it and finding a width of 8 proves
    // it stands for the downloaded file.
    ASSERT_TRUE(UiSprites::Resolve(icon->Sprite, "", sprite)) << icon->Sprite;
    EXPECT_EQ(sprite.Texture->Width(), 8);
    EXPECT_TRUE(cards[1]->GetNode().Find("Icon")->GetBehaviour<Image>()->Sprite.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error get icon:HTTP error 404"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error get icon:the picture is 4000x1"));

    // Store pages by platform (the buttons are bound on the cards' first frame, once shown); an address
    // that is not a web page is not opened.
    UIAllGameMN::OpenPanelAllGame();
    EXPECT_TRUE(panel->ActiveSelf());
    driver.Step();
    auto press = [&](UIGame* card) { card->GetNode().Find("OpenApp")->GetBehaviour<Button>()->OnClick.Invoke(); };
    DeviceInfo::SetPlatformName("Android");
    press(cards[0]);
    DeviceInfo::SetPlatformName("iOS");
    press(cards[1]);
    DeviceInfo::SetPlatformName("Linux");
    press(cards[0]);
    press(cards[2]);
    // Four presses give three links: Alpha on Android opens its LinkCHPlay, Vantor on iOS its
    // LinkAppStore, and Alpha on Linux falls back to LinkCHPlay. Gamma's file address is dropped.
    const std::vector<std::string> expected = {"https://play.example/alpha", "https://apps.example/vantor",
                                               "https://play.example/alpha"};
    EXPECT_EQ(opened, expected);

    ASSERT_TRUE(driver.Click("Close"));
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(GameCatalogue, NoCatalogueLeavesAnEmptyPanel) {
    server.Serve("/failing.json", "", 500);
    // The text stops after the colon, so the download succeeds and the parser is what fails.
    server.Serve("/broken.json", "{\"Name\":");
    struct Case {
        const char* Path;
        const char* Error;
    };
    for (const Case& c : {Case{"/failing.json", "Error get gameInfos:HTTP error 500"},
                          Case{"/broken.json", "Game catalogue: invalid JSON"}}) {
        // A fresh capture for each case, so an error logged in the previous round cannot satisfy
        // this one.
        LogCapture log;
        auto* manager = Manager(Data(c.Path));
        Until([&] { return log.Contains(LogLevel::Error, c.Error); });
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error)) << c.Path;
        // A few extra frames give any card that might still be created the chance to appear before
        // the list is checked.
        driver.Step(3);
        EXPECT_TRUE(manager->Cards().empty());
        // The manager is removed and a frame stepped, so the next case starts with its own and the
        // check after the loop runs with none.
        manager->GetNode().Destroy();
        driver.Step();
    }
    LogCapture log;
    UIAllGameMN::OpenPanelAllGame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no manager"));
}

TEST_F(GameCatalogue, TheRunningAppFindsItsOwnEntryOnceThereIsANetwork) {
    Runner* runner = app.GetRuntime().CreateNode("Runner")->AddBehaviour<Runner>();
    const AllGameData data = Data();
    bool finished = false;
    auto start = [&](std::shared_ptr<std::optional<GameInfo>> out) {
        finished = false;
        // The coroutine lambda captures nothing and takes everything as parameters. Parameters
        // live in the coroutine's frame, while captures would die with this temporary lambda
        // before the routine resumes. The two references point to locals of the test, which
        // outlive the routine's run.
        runner->StartRoutine([](const AllGameData& d, auto result, bool& done) -> Routine {
            co_await d.GetCurrentGameInfosAsync(result);
            done = true;
        }(data, std::move(out), finished));
    };

    Reachability::Set(NetworkReachability::NotReachable);
    // The shared optional is how the routine hands back its result: still empty once the routine
    // has finished means no entry matched.
    auto own = std::make_shared<std::optional<GameInfo>>();
    start(own);
    // Thirty frames offline must not produce a single request, so the routine is waiting and not
    // retrying.
    driver.Step(30);
    EXPECT_EQ(server.Hits("/games.json"), 0) << "waits for a network";
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    Until([&] { return finished; });
    ASSERT_TRUE(finished);
    ASSERT_TRUE(own->has_value());
    // The entry is picked by product name, and Vantor matches without any override.
    EXPECT_EQ((*own)->LinkCHPlay, "https://play.example/vantor");

    // No entry is called Delta, so the search must still finish and leave the result empty.
    DeviceInfo::SetProductName("Delta");
    auto none = std::make_shared<std::optional<GameInfo>>();
    start(none);
    Until([&] { return finished; });
    ASSERT_TRUE(finished);
    EXPECT_FALSE(none->has_value());
}
