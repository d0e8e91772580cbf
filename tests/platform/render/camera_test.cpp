/*
 * Checks that an orthographic camera converts between screen and world points consistently, at two
 * common window sizes and at a single pixel. It first pins the centre and the visible extent, then
 * sends points both ways, since a round trip alone would not notice a wrong scale.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

TEST(CameraTest, ScreenAndWorldRoundTripAtEverySize) {
    for (const Size size : {Size{800, 480}, Size{1280, 720}, Size{1, 1}}) {
        Rig rig(size);
        GameObject& eye = rig.engine.createObject("Main Camera");
        eye.setPosition({3, 2.5f, -10});
        auto& cam = eye.addComponent<Camera>();
        cam.orthographic = true;
        cam.orthographicSize = 4;
        rig.engine.step();
        ASSERT_EQ(rig.engine.mainCamera(), &cam);

        const auto w = static_cast<float>(size.w);
        const auto h = static_cast<float>(size.h);
        // The middle of the screen must land on the camera's own x and y.
        const Vec3 centre = cam.screenToWorld({w / 2, h / 2});
        EXPECT_NEAR(centre.x, 3, 1e-5) << size.w;
        EXPECT_NEAR(centre.y, 2.5f, 1e-5) << size.w;
        EXPECT_NEAR(cam.screenToWorld({0, 0}).y - cam.screenToWorld({0, h}).y, 8, 1e-4)
            << size.w << ": the visible height is twice the orthographic size, top above bottom";
        // The width follows from the aspect ratio: at 800x480 it is 8 * 800 / 480, about 13.33
        // units.
        EXPECT_NEAR(cam.screenToWorld({w, 0}).x - cam.screenToWorld({0, 0}).x, 8 * w / h, 1e-4) << size.w;

        for (const Vec2 p : {Vec2{0, 0}, Vec2{w, h}, Vec2{w * 0.25f, h * 0.75f}, Vec2{w * 0.9f, h * 0.1f}}) {
            const Vec2 back = cam.worldToScreen(cam.screenToWorld(p));
            EXPECT_NEAR(back.x, p.x, 1e-3) << size.w << "x" << size.h;
            EXPECT_NEAR(back.y, p.y, 1e-3) << size.w << "x" << size.h;
        }
        // The same trip begun from the world side, comparing only x and y.
        const Vec2 onScreen = cam.worldToScreen({4, 3.5f, 0});
        const Vec3 world = cam.screenToWorld(onScreen);
        EXPECT_NEAR(world.x, 4, 1e-4);
        EXPECT_NEAR(world.y, 3.5f, 1e-4);
    }
}

}  // namespace
}  // namespace vantoro::testing
