// Labels through SDL2_ttf, and what a missing font does.
#include <gtest/gtest.h>

#include "sdl_fixture.h"

namespace {

using sdltest::SdlScene;

// Counts the pixels whose channels add up to more than 200 of 765, so faint edges of glyphs are
// left out. The far edges are exclusive: {40, 25, 40, 30} covers x 40 to 79 and y 25 to 54, 1200
// pixels.
int litPixels(SdlScene& s, engine::Rect viewBox) {
    int lit = 0;
    for (int y = int(viewBox.minY()); y < int(viewBox.maxY()); ++y) {
        for (int x = int(viewBox.minX()); x < int(viewBox.maxX()); ++x) {
            const auto p = s.pixel(x, y);
            lit += p.r + p.g + p.b > 200;
        }
    }
    return lit;
}

TEST(Label, DrawsItsTextInItsBoxAndResizesWithIt) {
    SdlScene s(120, 80);
    auto* label = s.layer().addChild(engine::Label::create("Hi", "DemoSans.ttf", 30));
    // The middle of the 120 x 80 view, where y is 40 counted from the top or from the bottom, so
    // the box checked below is centred on the label.
    label->setPosition(60, 40);
    s.frame();
    const engine::Size two = label->contentSize();
    EXPECT_GT(two.width, 10);
    EXPECT_GT(two.height, 20);
    EXPECT_GT(litPixels(s, {40, 25, 40, 30}), 20);
    label->setString("Hi there");
    // No frame runs in between: setString itself must update the size. Eight characters against
    // two leave ample room for the factor of 2.
    EXPECT_GT(label->contentSize().width, two.width * 2);
    EXPECT_TRUE(s.logs.empty());
}

TEST(Label, LabelsOfOneTextFontAndSizeShareATexture) {
    SdlScene s(120, 80);
    auto* a = s.layer().addChild(engine::Label::create("Hi", "DemoSans.ttf", 30));
    auto* b = s.layer().addChild(engine::Label::create("Hi", "DemoSans.ttf", 30));
    auto* bigger = s.layer().addChild(engine::Label::create("Hi", "DemoSans.ttf", 31));
    auto* other = s.layer().addChild(engine::Label::create("Ho", "DemoSans.ttf", 30));
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_NE(a->texture(), bigger->texture());
    EXPECT_NE(a->texture(), other->texture());
    // A changed label must find the texture already made for its new text, not only a newly
    // created one.
    other->setString("Hi");
    EXPECT_EQ(other->texture(), a->texture());
}

TEST(Label, MissingFontLogsOnceAndGivesAnEmptyEstimatedBox) {
    SdlScene s(120, 80);
    auto* a = s.layer().addChild(engine::Label::create("Hi", "NoSuchFont.ttf", 30));
    a->setPosition(60, 40);
    // A different text with the same missing font: the single log line expected below means the
    // failure is remembered by font, not by label.
    s.layer().addChild(engine::Label::create("again", "NoSuchFont.ttf", 30));
    s.frame();
    EXPECT_EQ(s.logCount("cannot load font NoSuchFont.ttf"), 1);
    EXPECT_GT(a->contentSize().width, 0);
    EXPECT_EQ(litPixels(s, {0, 0, 120, 80}), 0);
    // Changing the text of a label whose font never loaded must not crash; reaching the end of the
    // test is the check.
    a->setString("still fine");
}

// Two directors side by side (a benchmark's two phones): the one that goes
// first leaves the other's fonts open, and its labels still render.
TEST(Label, AFontRendererThatGoesFirstLeavesTheOthersFontsOpen) {
    SdlScene kept(120, 80);
    kept.layer().addChild(engine::Label::create("Hi", "DemoSans.ttf", 30))->setPosition(60, 40);
    kept.frame();
    {
        SdlScene gone(120, 80);
        gone.layer().addChild(engine::Label::create("Hi", "DemoSans.ttf", 30));
        gone.frame();
    }
    // A new text, since another "Hi" could share the texture made earlier and would not need the
    // font again.
    auto* later = kept.layer().addChild(engine::Label::create("Ho", "DemoSans.ttf", 30));
    later->setPosition(60, 40);
    kept.frame();
    EXPECT_GT(litPixels(kept, {40, 25, 40, 30}), 20);
}

}  // namespace
