/*
 * Checks how the engine finds, copies and destroys game objects. Lookups are compared by address,
 * so a copy cannot pass for its template, and destruction is followed through the Recorder log and
 * through ObjectRef serials, which can still be asked about once an object is gone. The last test
 * repeats destruction from inside the object's own running steps, where the engine is still
 * walking over what is being removed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds a plain number and a string, so a copied template shows whether both kinds of field travel
// with it.
class Tagged : public ComponentBase<Tagged> {
public:
    int value = 0;
    std::string note;
};

class Objects : public EngineTest {};

TEST_F(Objects, FindSeesActiveObjectsOnly) {
    GameObject& hiddenParent = engine.createObject("hiddenParent", nullptr, false);
    // Active by its own flag but placed under an inactive parent, which is enough to hide it from
    // find.
    engine.createObject("underHidden", &hiddenParent);
    engine.createObject("inactive", nullptr, false);
    // The inactive twin is made first, so find has to pass over it and go on to the active one
    // instead of giving up at the first match by name.
    engine.createObject("twin", nullptr, false);
    GameObject& activeTwin = engine.createObject("twin");
    GameObject& plain = engine.createObject("plain");

    EXPECT_EQ(engine.find("plain"), &plain);
    EXPECT_EQ(engine.find("twin"), &activeTwin);
    for (const char* name : {"hiddenParent", "underHidden", "inactive", "nothing"})
        EXPECT_EQ(engine.find(name), nullptr) << name;
}

TEST_F(Objects, FindChildFollowsAPathThroughInactiveChildren) {
    GameObject& panel = engine.createObject("Panel_home");
    GameObject& videoBg = engine.createObject("videoBg", &panel, false);
    GameObject& amount = engine.createObject("videoAmount", &videoBg, false);

    // Each part of the path names a direct child of the object reached so far. "videoAmount" alone
    // therefore fails: it is a grandchild of the panel and needs "videoBg/" in front.
    EXPECT_EQ(panel.findChild("videoBg"), &videoBg);
    EXPECT_EQ(panel.findChild("videoBg/videoAmount"), &amount);
    for (const char* path : {"videoAmount", "videoBg/missing", "missing/videoAmount", ""})
        EXPECT_EQ(panel.findChild(path), nullptr) << '"' << path << '"';
}

TEST_F(Objects, InstantiateCopiesATemplateActiveWithItsChildrenAndFields) {
    GameObject& pieceBlue = engine.createObject("pieceBlue", nullptr, false);
    pieceBlue.layer = 8;
    pieceBlue.addComponent<Tagged>().value = 7;
    GameObject& glow = engine.createObject("glow", &pieceBlue);
    glow.setLocalPosition({0, 0.25f, 0});
    glow.addComponent<Tagged>().note = "rim";
    GameObject& board = engine.createObject("board");
    // Away from the origin, so the world and local positions of a copy placed under it differ.
    board.setPosition({1, 1, 0});
    EXPECT_EQ(engine.find("pieceBlue"), nullptr) << "a template is inactive, so it is never found";

    GameObject& copy = engine.instantiate(pieceBlue, {3, 4, 0}, &board);

    // The template is still inactive and the copy is active, so the shared name now leads to the
    // copy.
    EXPECT_EQ(engine.find("pieceBlue"), &copy);
    EXPECT_NE(&copy, &pieceBlue);
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_FALSE(pieceBlue.activeSelf());
    EXPECT_EQ(copy.parent(), &board);
    EXPECT_THAT(board.children(), ElementsAre(&copy));
    EXPECT_EQ(copy.position(), (Vec3{3, 4, 0}));
    // The position passed to instantiate is a world position: {3, 4, 0} less the board's {1, 1, 0}
    // leaves {2, 3, 0} as the local one.
    EXPECT_EQ(copy.localPosition(), (Vec3{2, 3, 0}));
    EXPECT_EQ(copy.layer, 8);

    auto* tag = copy.getComponent<Tagged>();
    ASSERT_NE(tag, nullptr);
    // The copy owns a component of its own, tied to the copy. A shared one would let a change on a
    // piece reach the template.
    EXPECT_NE(tag, pieceBlue.getComponent<Tagged>());
    EXPECT_EQ(tag->value, 7);
    EXPECT_EQ(&tag->gameObject(), &copy);
    GameObject* copiedGlow = copy.findChild("glow");
    ASSERT_NE(copiedGlow, nullptr);
    EXPECT_NE(copiedGlow, &glow);
    EXPECT_EQ(copiedGlow->getComponent<Tagged>()->note, "rim");
    // The child keeps its local offset under the new parent: 4 + 0.25 gives 4.25.
    EXPECT_EQ(copiedGlow->position(), (Vec3{3, 4.25f, 0}));
    EXPECT_THAT(pieceBlue.children(), ElementsAre(&glow)) << "the template keeps its own children";
}

TEST_F(Objects, InstantiateWithoutAParentPlacesARootAtTheWorldPosition) {
    GameObject& original = engine.createObject("pieceRed", nullptr, false);
    GameObject& copy = engine.instantiate(original, {-2, 5, 1});
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.position(), (Vec3{-2, 5, 1}));
    EXPECT_EQ(copy.name(), "pieceRed");
}

TEST_F(Objects, DestroyWaitsForTheEndOfTheFrame) {
    GameObject& victim = engine.createObject("victim");
    record(victim, "victim");
    // destroy only schedules the removal, so find still returns the victim right after the call.
    // The victim goes on to get lateUpdate and gui, and its disable and destroy follow at the end
    // of the frame.
    record(engine.createObject("killer"), "killer").whenUpdated = [&](Recorder& self) {
        self.engine().destroy(victim);
        EXPECT_EQ(self.engine().find("victim"), &victim);
    };
    engine.step();
    EXPECT_THAT(stepsOf(log, "victim"),
                ElementsAre("create", "enable", "start", "update", "lateUpdate", "gui", "disable", "destroy"));
    EXPECT_EQ(engine.find("victim"), nullptr);
}

TEST_F(Objects, DestroyImmediateTakesTheObjectAndItsChildrenAtOnce) {
    GameObject& parent = engine.createObject("parent");
    GameObject& child = engine.createObject("child", &parent);
    record(child, "child");
    // The serials are taken while the objects are alive; after destroyImmediate the references to
    // parent and child may no longer be used, but resolve can still be asked.
    const ObjectRef parentRef{parent.serial()};
    const ObjectRef childRef{child.serial()};
    engine.step();
    log.clear();

    engine.destroyImmediate(parent);

    // The parent has no recorder, so these entries show that its destruction reached the child's
    // component too.
    EXPECT_THAT(log, ElementsAre("child.disable", "child.destroy"));
    EXPECT_EQ(engine.find("parent"), nullptr);
    EXPECT_EQ(engine.find("child"), nullptr);
    EXPECT_EQ(engine.resolve(parentRef), nullptr);
    EXPECT_EQ(engine.resolve(childRef), nullptr);
    EXPECT_THAT(engine.liveObjects(), IsEmpty());
}

TEST_F(Objects, ADestroyStepThatDestroysItsOwnObjectAgainRunsOnce) {
    GameObject& o = engine.createObject("o");
    // The hook calls destroyImmediate on an object that is already being destroyed. The inner call
    // has to return without running the steps again, or the two would call each other without end.
    record(o, "o").whenDestroyed = [](Recorder& r) { r.engine().destroyImmediate(r.gameObject()); };
    engine.step();
    log.clear();
    engine.destroyImmediate(o);
    EXPECT_THAT(log, ElementsAre("o.disable", "o.destroy"));
    EXPECT_EQ(engine.find("o"), nullptr);
}

// After the destroy the coroutine still runs on to its second wait, so its frame must outlive the
// object until then. It does not touch the component again and is never resumed.
Task destroyOwnObject(Component* c) {
    co_await nextFrame();
    c->engine().destroyImmediate(c->gameObject());
    co_await nextFrame();
}

// Run under AddressSanitizer: the object must stay in memory until the frame that destroyed it ends.
TEST(ObjectsSelfDestruction, AComponentMayDestroyItsOwnObjectWhileItRuns) {
    struct Case {
        const char* how;
        std::function<void(Recorder&)> arm;
        std::vector<std::string> sibling;  // a second component on the same object
    };
    // The sibling sits behind the acting component, so its steps show where the engine stopped.
    // Destroyed at once in update, it misses even its first update; with destroy it finishes the
    // frame. The task resumes in frame 2 after the updates, so the sibling gets a second update
    // but no second lateUpdate.
    const Case cases[] = {
        {"destroyImmediate in update",
         [](Recorder& r) { r.whenUpdated = [](Recorder& me) { me.engine().destroyImmediate(me.gameObject()); }; },
         {"create", "enable", "start", "disable", "destroy"}},
        {"destroy in update",
         [](Recorder& r) { r.whenUpdated = [](Recorder& me) { me.engine().destroy(me.gameObject()); }; },
         {"create", "enable", "start", "update", "lateUpdate", "gui", "disable", "destroy"}},
        {"destroyImmediate in a task",
         [](Recorder& r) { r.whenStarted = [](Recorder& me) { me.startTask(destroyOwnObject(&me)); }; },
         {"create", "enable", "start", "update", "lateUpdate", "gui", "update", "disable", "destroy"}},
    };
    for (const auto& c : cases) {
        // Declared before the rig, so it is destroyed after it: the recorders in the rig hold a
        // pointer to this log.
        Log log;
        Rig rig;
        GameObject& self = rig.engine.createObject("self");
        c.arm(self.addComponent<Recorder>(&log, "self"));
        self.addComponent<Recorder>(&log, "sibling");
        rig.engine.createObject("child", &self).addComponent<Recorder>(&log, "child");
        rig.engine.createObject("after").addComponent<Recorder>(&log, "after");
        for (int i = 0; i < 3; ++i) rig.engine.step();

        EXPECT_EQ(rig.engine.find("self"), nullptr) << c.how;
        EXPECT_EQ(rig.engine.find("child"), nullptr) << c.how;
        EXPECT_EQ(stepsOf(log, "sibling"), c.sibling) << c.how;
        EXPECT_EQ(stepsOf(log, "child").back(), "destroy") << c.how;
        // create, enable and start come once, then update, lateUpdate and gui in each of three
        // frames: 12 entries.
        EXPECT_EQ(stepsOf(log, "after").size(), 3u + 3u * 3u) << c.how << ": the others run on undisturbed";
    }
}

}  // namespace
}  // namespace vantoro::testing
