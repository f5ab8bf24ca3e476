// What the SDL renderer draws: transforms, opacity, colour, z-order, blend
// modes and placeholders, read back as pixels; and how many draw calls.
#include <functional>

#include <gtest/gtest.h>

#include "sdl_fixture.h"

namespace {

using sdltest::Rgba;
using sdltest::SdlScene;

// Compares red, green and blue one by one and ignores alpha. The tolerance takes up the rounding
// of blends: yellow's red of 240 at opacity 128 is about 120.5, so either neighbour passes.
bool near(Rgba a, Rgba b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

constexpr Rgba kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{220, 40, 40, 255},
    kGreen{40, 170, 60, 255}, kBlue{40, 70, 200, 255}, kMagenta{255, 0, 255, 255};

// One pixel to check after the frame. Clearing equal asks only that something was drawn there: the
// skew case probes (170, 56) for anything but black.
struct Probe {
    int x, y;  // view pixels, origin top-left
    Rgba colour;
    bool equal = true;  // false: anything but this colour
};

// The name also becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores. The build function fills an empty layer before the first frame is drawn.
struct DrawCase {
    const char* name;
    std::function<void(engine::Layer&)> build;
    std::vector<Probe> probes;
};

// The layer owns the sprite, and the plain pointer returned lets a case chain one more setter. The
// position is in design units with y upwards: a bottom-left anchor at (20, 20) lands at view (20,
// 180), so the probe at (25, 175) is inside and (15, 175) outside.
engine::Sprite* sprite(engine::Layer& l, const char* image, engine::Vec2 at, int z = 0) {
    auto* s = l.addChild(engine::Sprite::create(image), z);
    s->setPosition(at);
    return s;
}

// 200 x 200 frame, one design unit per pixel; view y = 200 - y.
const DrawCase kCases[] = {
    {"AnchorAtBottomLeftPutsTheCornerOnThePosition",
     [](engine::Layer& l) { sprite(l, "demo_green.png", {20, 20})->setAnchorPoint({0, 0}); },
     {{25, 175, kWhite}, {100, 130, kGreen}, {15, 175, kBlack}, {100, 115, kBlack}}},
    {"RotationTurnsClockwise",
     [](engine::Layer& l) { sprite(l, "demo_red.png", {100, 100})->setRotation(90); },
     {{135, 135, kWhite}, {135, 65, kRed}, {65, 65, kRed}}},
    {"SkewXLeansTheTopRight",
     [](engine::Layer& l) { sprite(l, "demo_blue.png", {100, 100})->setSkewX(30); },
     {{170, 56, kBlack, false}, {60, 56, kBlack}, {30, 145, kBlack, false}, {140, 145, kBlack}}},
    {"ScaleShrinksAboutTheAnchor",
     [](engine::Layer& l) { sprite(l, "demo_red.png", {100, 100})->setScale(0.5f); },
     {{80, 100, kRed}, {70, 100, kBlack}, {100, 130, kBlack}}},
    {"OpacityBlendsWithWhatIsBelow",
     [](engine::Layer& l) { sprite(l, "demo_yellow.png", {100, 100})->setOpacity(128); },
     {{100, 100, {120, 105, 10, 255}}}},
    {"ColourTintsTheImage",
     [](engine::Layer& l) { sprite(l, "demo_yellow.png", {100, 100})->setColor({255, 0, 0}); },
     {{100, 100, {240, 0, 0, 255}}}},
    {"HigherZOrderIsOnTopWhateverTheArrival",
     [](engine::Layer& l) {
         // Red arrives first but has the higher order. If arrival decided, the later green would
         // cover it at the probe.
         sprite(l, "demo_red.png", {100, 100}, 2);
         sprite(l, "demo_green.png", {100, 100}, 1);
     },
     {{60, 100, kRed}}},
    {"AdditiveAddsToWhatIsBelow",
     [](engine::Layer& l) {
         sprite(l, "demo_green.png", {100, 100});
         // The sums of green and red are 40 + 220 = 260, held at 255, then 170 + 40 = 210 and 60 +
         // 40 = 100, which is the colour probed.
         sprite(l, "demo_red.png", {100, 100})->setBlendMode(engine::BlendMode::Additive);
     },
     {{100, 100, {255, 210, 100, 255}}}},
    {"MissingImageDrawsTheChecker",
     [](engine::Layer& l) { sprite(l, "no_such.png", {100, 100})->setAnchorPoint({0, 0}); },
     {{102, 90, kMagenta}, {110, 90, kBlack}, {118, 90, kMagenta}}},
    {"CorruptImageDrawsTheChecker",
     [](engine::Layer& l) { sprite(l, "corrupt.png", {100, 100})->setAnchorPoint({0, 0}); },
     {{102, 90, kMagenta}, {110, 90, kBlack}, {118, 90, kMagenta}}},
};

// googletest finds this by argument lookup and prints the case's name in messages, where it would
// otherwise print the struct's raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class DrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawTest, PixelsAreWhereTheTransformPutsThem) {
    SdlScene s;
    GetParam().build(s.layer());
    s.frame();
    for (const Probe& p : GetParam().probes) {
        const Rgba got = s.pixel(p.x, p.y);
        // Comparing with p.equal lets one line serve both kinds of probe, those that must match
        // and those that must not.
        EXPECT_EQ(near(got, p.colour), p.equal)
            << "at (" << p.x << ", " << p.y << ") got " << got.r << "," << got.g << "," << got.b;
    }
}

INSTANTIATE_TEST_SUITE_P(Sprites, DrawTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawCalls, OneCallPerRunOfOneTextureAndBlend) {
    struct Row {
        const char* name;
        std::vector<const char*> images;
        int calls;
    };
    const Row rows[] = {
        {"same texture", {"demo_red.png", "demo_red.png", "demo_red.png", "demo_red.png"}, 1},
        {"alternating", {"demo_red.png", "demo_blue.png", "demo_red.png", "demo_blue.png"}, 4},
        {"two runs", {"demo_red.png", "demo_red.png", "demo_blue.png", "demo_blue.png"}, 2},
    };
    for (const Row& row : rows) {
        SdlScene s;
        // The z order follows the list, so the sprites draw in the order written. The alternating
        // row must then cost four calls: merging equal textures across the row would change what
        // lies on top.
        for (size_t i = 0; i < row.images.size(); ++i) sprite(s.layer(), row.images[i], {float(20 + 10 * i), 50}, int(i));
        s.frame();
        EXPECT_EQ(s.renderer().drawCallsLastFrame(), row.calls) << row.name;
        EXPECT_EQ(s.renderer().quadsLastFrame(), int(row.images.size())) << row.name;
    }
}

TEST(Placeholder, BrokenImagesAreLoggedOnceEachAnd64Square) {
    SdlScene s;
    auto* a = sprite(s.layer(), "no_such.png", {50, 50});
    // A second sprite of the same missing file, so that the count of one below shows the report is
    // not repeated.
    sprite(s.layer(), "no_such.png", {60, 60});
    auto* b = sprite(s.layer(), "corrupt.png", {70, 70});
    s.frame();
    EXPECT_EQ(a->contentSize(), engine::Size(64, 64));
    EXPECT_EQ(b->contentSize(), engine::Size(64, 64));
    EXPECT_EQ(s.logCount("missing image: no_such.png"), 1);
    EXPECT_EQ(s.logCount("missing image: corrupt.png"), 1);
}

TEST(FadeOverlay, MidpointIsBlackAndQuarterIsHalfDark) {
    SdlScene s;
    sprite(s.layer(), "demo_yellow.png", {100, 100})->setScale(3);
    s.frame();
    // Fixes the undimmed colour first, so the darker values below can only come from the fade.
    EXPECT_TRUE(near(s.pixel(100, 100), {240, 210, 20, 255}));
    auto next = engine::Scene::create();
    s.director().replaceScene(std::move(next), 1.0f);
    // 15 frames of a sixtieth are a quarter of the one-second change. Black is reached at the
    // half, so the picture is half dark by now: 240, 210, 20 become 120, 105, 10. One frame moves
    // red by about 8, which the tolerance of 12 allows for.
    for (int i = 0; i < 15; ++i) s.frame();
    EXPECT_TRUE(near(s.pixel(100, 100), {120, 105, 10, 255}, 12)) << "a quarter in: half dark";
    for (int i = 0; i < 15; ++i) s.frame();
    EXPECT_TRUE(near(s.pixel(100, 100), kBlack, 10)) << "halfway: black";
}

}  // namespace
