#include "engine/render/OrthographicCamera.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

namespace {

using namespace Engine;

// A portrait battle camera: 10 units tall, 5 wide, centred on (2, 3), looking along +z from z = -10.
OrthographicCamera BattleCamera() {
    OrthographicCamera camera;
    camera.Size = 5.0f;
    camera.Aspect = 0.5f;
    camera.Position = {2.0f, 3.0f, -10.0f};
    camera.Near = 0.3f;
    camera.Far = 1000.0f;
    return camera;
}

TEST(OrthographicCamera, ConvertsBetweenScreenPixelsAndWorld) {
    auto camera = BattleCamera();
    const glm::vec2 screen{500.0f, 1000.0f};
    struct Case {
        glm::vec2 Screen;
        glm::vec2 World;
    };
    const Case cases[] = {
        {{250.0f, 500.0f}, {2.0f, 3.0f}},    // centre
        {{0.0f, 0.0f}, {-0.5f, 8.0f}},       // top-left corner: y grows down on screen
        {{500.0f, 1000.0f}, {4.5f, -2.0f}},  // bottom-right
        {{125.0f, 750.0f}, {0.75f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Screen.x << "," << c.Screen.y);
        glm::vec2 world = camera.ScreenToWorld(c.Screen, screen);
        EXPECT_NEAR(world.x, c.World.x, 1e-5f);
        EXPECT_NEAR(world.y, c.World.y, 1e-5f);
        glm::vec2 back = camera.WorldToScreen(c.World, screen);
        EXPECT_NEAR(back.x, c.Screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.Screen.y, 1e-3f);
    }
    // A zero-sized screen (a minimised window) gives the camera centre, not a division by zero.
    EXPECT_EQ(camera.ScreenToWorld({10, 10}, {0, 0}), glm::vec2(2.0f, 3.0f));
}

TEST(OrthographicCamera, ViewProjectionMapsTheViewVolumeToClipSpace) {
    auto camera = BattleCamera();
    glm::mat4 m = camera.ViewProjection();
    glm::vec4 lowNear = m * glm::vec4(-0.5f, -2.0f, -9.7f, 1.0f);
    glm::vec4 highFar = m * glm::vec4(4.5f, 8.0f, 990.0f, 1.0f);
    glm::vec4 centre = m * glm::vec4(2.0f, 3.0f, 0.0f, 1.0f);
    EXPECT_NEAR(lowNear.x, -1.0f, 1e-5f);
    EXPECT_NEAR(lowNear.y, -1.0f, 1e-5f);
    EXPECT_NEAR(lowNear.z, -1.0f, 1e-5f);
    EXPECT_NEAR(highFar.x, 1.0f, 1e-5f);
    EXPECT_NEAR(highFar.y, 1.0f, 1e-5f);
    EXPECT_NEAR(highFar.z, 1.0f, 1e-4f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-6f);
}

TEST(OrthographicCamera, FrustumPlanesPointInwardAndKeepPointsOnTheEdge) {
    auto camera = BattleCamera();
    auto planes = camera.FrustumPlanes();
    // left, right, bottom, top, near, far
    EXPECT_EQ(planes[0].Normal, glm::vec3(1, 0, 0));
    EXPECT_EQ(planes[1].Normal, glm::vec3(-1, 0, 0));
    EXPECT_EQ(planes[2].Normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(planes[3].Normal, glm::vec3(0, -1, 0));
    EXPECT_EQ(planes[4].Normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(planes[5].Normal, glm::vec3(0, 0, -1));
    EXPECT_FLOAT_EQ(planes[0].Distance, 0.5f);
    EXPECT_FLOAT_EQ(planes[1].Distance, 4.5f);
    EXPECT_FLOAT_EQ(planes[2].Distance, 2.0f);
    EXPECT_FLOAT_EQ(planes[3].Distance, 8.0f);

    struct Case {
        glm::vec3 Point;
        bool Inside;
    };
    const Case cases[] = {
        {{2.0f, 3.0f, 0.0f}, true},     // centre
        {{-0.5f, 3.0f, 0.0f}, true},    // exactly on the left edge counts as inside
        {{4.5f, 8.0f, 0.0f}, true},     // top-right corner
        {{-0.51f, 3.0f, 0.0f}, false},  // just past the left edge
        {{5.5f, 3.0f, 0.0f}, false},    // one unit past the right edge (a spawning monster)
        {{2.0f, -2.01f, 0.0f}, false},  // below
        {{2.0f, 9.0f, 0.0f}, false},    // above
        {{2.0f, 3.0f, -9.8f}, false},   // between the camera and its near plane
        {{2.0f, 3.0f, -9.7f}, true},    // on the near plane
        {{2.0f, 3.0f, 990.5f}, false},  // beyond the far plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Point.x << "," << c.Point.y << "," << c.Point.z);
        bool inside = true;
        for (const Plane& p : planes) inside = inside && glm::dot(p.Normal, c.Point) + p.Distance >= 0.0f;
        EXPECT_EQ(inside, c.Inside);
        EXPECT_EQ(camera.Contains(c.Point), c.Inside);
    }
}

}  // namespace
