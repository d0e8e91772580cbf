/*
 * Casts rays from the origin through a fixed layout of round colliders and compares the names of
 * those hit. The fixture builds the layout once per test, and the table then varies direction,
 * length and layer mask. A second test takes colliders out of play and expects the ray to pass
 * them by.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

constexpr int kBlue = 8;
constexpr int kRed = 9;
// A layer number is a bit position in the mask: layer 8 gives 256, and both layers together give
// 768.
constexpr std::uint32_t kBlueMask = 1u << kBlue;
constexpr std::uint32_t kBothMask = kBlueMask | (1u << kRed);

class Raycast : public EngineTest {
protected:
    Raycast() {
        // A row of pieces one unit apart, as on the board, plus one on the diagonal.
        place("start", {0, 0, 0}, kBlue);
        place("blue1", {1, 0, 0}, kBlue);
        place("red2", {2, 0, 0}, kRed);
        place("blue3", {3, 0, 0}, kBlue);
        place("behind", {-1, 0, 0}, kBlue);
        place("far", {20, 0, 0}, kBlue);
        place("diagonal", {2, 2, 0}, kBlue);
    }
    GameObject& place(const char* name, Vec3 at, int layer) {
        GameObject& o = engine.createObject(name);
        o.setPosition(at);
        o.layer = layer;
        // With radius 0.4, a piece at distance 1 has its near surface at 0.6.
        o.addComponent<Collider>(0.4f);
        return o;
    }
    // The names are sorted, so the expected lists are alphabetical and say nothing about the order
    // in which the ray meets the colliders.
    std::vector<std::string> hits(Vec3 dir, float length, std::uint32_t mask) const {
        std::vector<std::string> names;
        for (Collider* c : const_cast<Raycast*>(this)->engine.physics().raycastAll({0, 0, 0}, dir, length, mask))
            names.push_back(c->gameObject().name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Raycast, ReportsMaskedCollidersAlongTheRayWithinItsLength) {
    struct Case {
        const char* what;
        Vec3 dir;
        float length;
        std::uint32_t mask;
        std::vector<std::string> expected;
    };
    // A hit needs the ray to reach the surface, not the centre: 0.61 passes the surface at 0.6 and
    // 0.55 does not. The diagonal piece is about 2.83 away, its surface about 2.43, so 2.5 hits
    // and 2.3 misses. The piece at the origin, where each ray begins, is not reported.
    const Case cases[] = {
        {"one layer", {1, 0, 0}, 3, kBlueMask, {"blue1", "blue3"}},
        {"two layers", {1, 0, 0}, 3, kBothMask, {"blue1", "blue3", "red2"}},
        {"an unnormalised direction", {5, 0, 0}, 3, kBothMask, {"blue1", "blue3", "red2"}},
        {"stops at its length", {1, 0, 0}, 1.5f, kBothMask, {"blue1"}},
        {"reaches a surface within its length", {1, 0, 0}, 0.61f, kBothMask, {"blue1"}},
        {"ends short of the first surface", {1, 0, 0}, 0.55f, kBothMask, {}},
        {"backwards", {-1, 0, 0}, 3, kBlueMask, {"behind"}},
        {"diagonal is normalised", {1, 1, 0}, 2.5f, kBlueMask, {"diagonal"}},
        {"diagonal too short", {1, 1, 0}, 2.3f, kBlueMask, {}},
        {"length 0", {1, 0, 0}, 0, kBothMask, {}},
        {"no direction", {0, 0, 0}, 3, kBothMask, {}},
        {"empty mask", {1, 0, 0}, 3, 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(hits(c.dir, c.length, c.mask), c.expected) << c.what;
}

TEST_F(Raycast, InactiveAndDestroyedCollidersAreNotHit) {
    // Three ways out of the ray's path: an inactive object, a destroyed one, and a disabled
    // collider on an object that stays active. The ray of 30 spans the whole row, so only the
    // piece at 20 remains.
    engine.find("blue1")->setActive(false);
    engine.destroyImmediate(*engine.find("blue3"));
    engine.find("red2")->getComponent<Collider>()->setEnabled(false);
    EXPECT_THAT(hits({1, 0, 0}, 30, kBothMask), ::testing::ElementsAre("far"));
}

}  // namespace
}  // namespace vantoro::testing
