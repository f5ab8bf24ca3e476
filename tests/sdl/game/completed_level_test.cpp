// A completed level is done with what only its hidden sprites show (the
// views it closed, the steps of its tasks): those pictures go as its popup
// comes up, instead of staying through the fade to the next screen.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "LevelFrame.h"
#include "engine/engine.h"
#include "phone.h"

namespace {

void collect(const engine::Node& node, bool shown, std::set<const engine::Texture*>& visible,
             std::set<const engine::Texture*>& hidden) {
    shown = shown && node.isVisible();
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node); s && s->texture()) {
        (shown ? visible : hidden).insert(s->texture().get());
    }
    for (const auto& c : node.children()) collect(*c, shown, visible, hidden);
}

struct Pictures {
    std::set<const engine::Texture*> visible, onlyHidden;
};

Pictures picturesOf(engine::Scene& scene) {
    Pictures p;
    std::set<const engine::Texture*> hidden;
    collect(scene, true, p.visible, hidden);
    for (const engine::Texture* t : hidden) {
        if (!p.visible.count(t)) p.onlyHidden.insert(t);
    }
    return p;
}

int pendingAmong(const std::set<const engine::Texture*>& pictures) {
    int n = 0;
    for (const engine::Texture* t : pictures) n += t->arePixelsPending();
    return n;
}

// Each level's popup raised once its start is up. A level whose hidden
// pictures share its pages with the ones it shows keeps them (level 6).
// The popup's own pictures are still to come.
TEST(CompletedLevel, GivesBackThePicturesOnlyItsHiddenSpritesShowAndKeepsTheRestUp) {
    int givenBack = 0;
    bench::forEachLevelWithAPopup([&givenBack](bench::Phone& phone, LevelFrame* level, const std::string& name) {
        ASSERT_TRUE(level) << name;
        const Pictures before = picturesOf(*phone.director().runningScene());
        ASSERT_EQ(pendingAmong(before.visible) + pendingAmong(before.onlyHidden), 0) << name << ": all up before";
        level->LevelCompleted(0);
        // What it still shows stays up, the pictures its popup shares with
        // it (the clock's background) among them.
        const Pictures after = picturesOf(*phone.director().runningScene());
        for (const engine::Texture* t : after.visible) {
            const bool wasUp = before.visible.count(t) || before.onlyHidden.count(t);
            EXPECT_FALSE(wasUp && t->arePixelsPending()) << name << ": " << t->name();
        }
        givenBack += pendingAmong(after.onlyHidden);
    });
    EXPECT_GT(givenBack, 0);
}

}  // namespace
