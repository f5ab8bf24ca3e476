// The wardrobe on the real backend, decoding on its workers: the item a
// touch shows next is decoded while the current one is on show, so the
// frame of the touch has nothing to decode; and a touch that comes before
// it is up leaves the item before on show rather than making the draw wait.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "LevelScreen7.h"
#include "Levels.h"
#include "engine/engine.h"
#include "phone.h"

namespace {

LevelScreen7* wardrobe(bench::Phone& phone) {
    for (const LevelInfo& level : kLevels) {
        if (level.number == 7) return dynamic_cast<LevelScreen7*>(bench::startLevel(phone, level));
    }
    return nullptr;
}

// Frames, drawn, until `done` or 20 s of the wall clock: the workers decode
// on it, however busy the machine.
template <class F> bool framesUntil(bench::Phone& phone, F&& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        phone.frames(1);
    }
    return true;
}

struct Category {
    const char* label;
    engine::Sprite* LevelScreen7::*button;
    engine::Sprite* LevelScreen7::*item;
};
const Category kCategories[] = {
    {"dress", &LevelScreen7::dressButtonSprite, &LevelScreen7::dressSprite},
    {"pants", &LevelScreen7::pantsButtonSprite, &LevelScreen7::pantsSprite},
    {"glasses", &LevelScreen7::gogglesButtonSprite, &LevelScreen7::glassesSprite},
    {"toy", &LevelScreen7::toyButtonSprite, &LevelScreen7::toySprite},
};

TEST(WardrobeAhead, TheItemATouchShowsIsUpBeforeTheTouch) {
    bench::Phone phone;
    LevelScreen7* level = wardrobe(phone);
    ASSERT_NE(level, nullptr);
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.label);
        engine::Sprite* item = level->*c.item;
        for (int touch = 0; touch < 3; ++touch) {
            const std::shared_ptr<engine::Texture> next = item->aheadTexture();
            ASSERT_TRUE(next) << "the next item is held";
            ASSERT_TRUE(framesUntil(phone, [&] { return !next->arePixelsPending(); }));
            phone.tap(*(level->*c.button));
            EXPECT_EQ(item->texture(), next);
            EXPECT_FALSE(item->texture()->arePixelsPending()) << "nothing left for the draw to decode";
            EXPECT_FALSE(item->drawnInstead());
        }
    }
}

TEST(WardrobeAhead, TouchesFasterThanTheDecodesNeverLeaveTheItemsBehind) {
    bench::Phone phone;
    LevelScreen7* level = wardrobe(phone);
    ASSERT_NE(level, nullptr);
    // A touch every other frame, every frame drawn, with the workers held
    // back by nothing: whatever the draw showed meanwhile, each item comes.
    for (int i = 0; i < 40; ++i) phone.tap(*(level->*kCategories[i % 4].button));
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.label);
        engine::Sprite* item = level->*c.item;
        EXPECT_TRUE(framesUntil(phone, [&] {
            return !item->texture()->arePixelsPending() && !item->drawnInstead() &&
                   !item->aheadTexture()->arePixelsPending();
        }));
        EXPECT_EQ(item->contentSize(), item->texture()->size());
    }
}

}  // namespace
