// Boot applies what the settings screens stored: the quality level (the nearest level for one the engine
// lacks, the default for a record it cannot read) reaches the renderer's first frames, beside the volumes.
#include "game/loading/LoadingController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/KeyValueStore.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/Renderer.h"
#include "game/core/sound/SoundMN.h"
#include "game/core/ui/UISettingController.h"

using namespace Engine;
using Core::Sound::SoundMN;

namespace {

class BootSettings : public ::testing::Test {
protected:
    void SetUp() override { Audio::UseSilent(); }
    void TearDown() override {
        KeyValueStore::Default().DeleteKey(Core::Setting::UISettingController::KEY_SETTING_INFO);
        QualityLevel::Set(QualityLevel::DEFAULT);
        Time::SetTargetFrameRate(_frameRate);  // the boot caps it
        Audio::Shutdown();
    }

private:
    int _frameRate = Time::TargetFrameRate();
};

TEST_F(BootSettings, TheStoredQualityLevelIsTheOneTheFirstFramesAreDrawnAt) {
    struct Case {
        const char* What;
        std::optional<std::string> Stored;  // "SETTING_INFO"; none: nothing stored
        int Level;
        LogLevel Logged;  // a line of this level says what went wrong (Info: nothing did)
        float MusicVolume = 1.0f;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, QualityLevel::LOW, LogLevel::Info},
        {"Medium", R"({"VolumeSound":1.0,"VolumeVfx":1.0,"VolumeMusic":1.0,"Quality":1})",
         QualityLevel::MEDIUM, LogLevel::Info},
        {"High, music muted", R"({"VolumeSound":1.0,"VolumeVfx":1.0,"VolumeMusic":0.0,"Quality":2})",
         QualityLevel::HIGH, LogLevel::Info, 0.0f},
        {"Low", R"({"Quality":0})", QualityLevel::LOW, LogLevel::Info},
        {"one above the levels", R"({"Quality":3})", QualityLevel::HIGH, LogLevel::Warning},
        {"far above", R"({"Quality":2147483647})", QualityLevel::HIGH, LogLevel::Warning},
        {"below", R"({"Quality":-1})", QualityLevel::LOW, LogLevel::Warning},
        {"no quality, music muted", R"({"VolumeMusic":0.0})", QualityLevel::LOW, LogLevel::Info, 0.0f},
        {"cut short", R"({"VolumeSound":1.0,"Quality":)", QualityLevel::LOW, LogLevel::Error},
        {"not JSON", "High", QualityLevel::LOW, LogLevel::Error},
        {"a name for the level", R"({"Quality":"High"})", QualityLevel::LOW, LogLevel::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto& store = KeyValueStore::Default();
        if (c.Stored)
            store.SetString(Core::Setting::UISettingController::KEY_SETTING_INFO, *c.Stored);
        else
            store.DeleteKey(Core::Setting::UISettingController::KEY_SETTING_INFO);
        // A level other than the expected one is set before boot, so the boot has to change it.
        QualityLevel::Set((c.Level + 1) % QualityLevel::Count());

        LogCapture log;
        auto app = std::make_unique<App>();
        app->GetRuntime().Instantiate("Sound", [](Node& n) { n.AddBehaviour<SoundMN>(); });
        app->GetRuntime().Instantiate("Loading", [](Node& n) {
            n.AddBehaviour<Vantor::Loading::LoadingController>(60.0f);  // the login scene stays away
        });
        app->Step(1.0f / 60.0f);
        EXPECT_EQ(QualityLevel::Get(), c.Level);
        EXPECT_EQ(app->GetRenderer().FrameQualityLevel(), c.Level);
        app->Step(1.0f / 60.0f);
        EXPECT_EQ(app->GetRenderer().FrameQualityLevel(), c.Level);
        if (c.Logged != LogLevel::Info) {
            EXPECT_EQ(log.Count(c.Logged), 1);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        }
        float music = -1.0f;
        ASSERT_TRUE(Audio::GetMixer().GetFloat(SoundMN::KEY_VOLUME_MUSIC, music));
        EXPECT_FLOAT_EQ(music, SoundMN::VolumeToDb(c.MusicVolume));
        app.reset();
    }
}

}  // namespace
