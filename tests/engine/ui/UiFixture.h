#pragma once
// A headless app with the UI installed, a 540x960 canvas and a driver, for widget tests.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestDriver.h"

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : driver(app) {
        Engine::Canvas::SetScreenSize({0, 0});
        canvas = Engine::Ui::CreateCanvas(app.GetRuntime(), "Canvas");
    }
    ~UiFixture() override { Engine::Input::Reset(); }

    Engine::App app;
    Engine::UiTestDriver driver;
    Engine::Node* canvas = nullptr;
};
