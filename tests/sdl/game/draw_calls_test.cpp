// Draw calls per frame on every screen, in its busiest state: at most one
// per atlas page its sprites use, plus one per particle system and label on
// show. Level 2's cell view is the one exception: its 1300 x 1400 popup is
// too big to share a page and lies between images of one page, which
// therefore takes two runs. A level's completion popup, which arrives while
// the level is on show, keeps to the same bound.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "LevelFrame.h"
#include "engine/engine.h"
#include "phone.h"

namespace {

struct OnShow {
    std::set<const engine::Texture*> pages;
    int particleSystems = 0;
    int labels = 0;
};

void survey(engine::Node& node, OnShow& out) {
    if (!node.isVisible()) return;
    if (auto* p = dynamic_cast<engine::ParticleSystem*>(&node)) out.particleSystems += p->particleCount() > 0;
    if (dynamic_cast<engine::Label*>(&node)) {
        ++out.labels;
    } else if (auto* s = dynamic_cast<engine::Sprite*>(&node); s && s->texture() && s->opacity() > 0) {
        out.pages.insert(&s->texture()->page());
    }
    for (const auto& c : node.children()) survey(*c, out);
}

// Draw calls of the frame just drawn against the bound, plus `extraRuns`.
void expectAFewCalls(bench::Phone& phone, const std::string& screen, int extraRuns = 0) {
    OnShow seen;
    survey(*phone.director().runningScene(), seen);
    const int bound = int(seen.pages.size()) + seen.particleSystems + seen.labels + extraRuns;
    EXPECT_LE(phone.renderer().drawCallsLastFrame(), bound) << screen;
    EXPECT_GT(phone.renderer().quadsLastFrame(), 0) << screen;
}

TEST(DrawCalls, EveryScreenDrawsInAFewCalls) {
    const std::map<std::string, int> extraRuns = {{"Level2CellView", 1}};
    for (const bench::Screen& screen : bench::screens()) {
        bench::Phone phone;
        bench::show(phone, screen);
        phone.frames(1);
        const auto extra = extraRuns.find(screen.name);
        expectAFewCalls(phone, screen.name, extra == extraRuns.end() ? 0 : extra->second);
    }
}

// The completion popup's pictures arrive while the level is on show, after
// its build; they still draw in a call per page, not one per picture.
TEST(DrawCalls, ALevelsCompletionPopupDrawsInAFewCalls) {
    bench::forEachLevelWithAPopup([](bench::Phone& phone, LevelFrame* level, const std::string& name) {
        ASSERT_TRUE(level) << name;
        level->LevelCompleted(0);
        phone.frames(1);
        expectAFewCalls(phone, name + " completed");
    });
}

}  // namespace
