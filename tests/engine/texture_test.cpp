// The texture cache: each file loaded once, real sizes from the PNG header,
// and a visible placeholder for a missing or broken image.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/testing/damaged_files.h"
#include "stage.h"

namespace {

// Counts the loads that reach the real loader.
class CountingLoader : public engine::ImageLoader {
public:
    // The map is kept by reference, so it must outlive the loader.
    CountingLoader(engine::FileSource& files, std::map<std::string, int>& loads) : real_(files), loads_(loads) {}
    std::shared_ptr<engine::Texture> load(const std::string& name, std::string& why) override {
        // Counted before the real load, so a load that fails is counted too.
        ++loads_[name];
        return real_.load(name, why);
    }
    // Passed through uncounted: a missing image adds one to its count, not two.
    std::shared_ptr<engine::Texture> placeholder(const std::string& name) override { return real_.placeholder(name); }

private:
    engine::PngSizeLoader real_;
    std::map<std::string, int>& loads_;
};

// Replaces only the image loader; the other services stay as a default-constructed Services has
// them.
engine::Services countingServices(engine::FileSource& files, std::map<std::string, int>& loads) {
    engine::Services services;
    services.images = std::make_unique<CountingLoader>(files, loads);
    return services;
}

// The current director, its loads of the fixture images counted by file.
struct CountingStage {
    // The order of the members matters: the director is built from the two above it and, being
    // last, is destroyed first, while the map its loader writes to still exists.
    engine::DirectoryFiles files{enginetest::fixtureDir()};
    std::map<std::string, int> loads;
    engine::Director director{countingServices(files, loads)};
};

}  // namespace

TEST(TextureCache, LoadsEachFileOnceAndSpritesTakeItsSize) {
    CountingStage stage;
    auto& loads = stage.loads;

    auto a = engine::Sprite::create("pill.png");
    auto b = engine::Sprite::create("pill.png");
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(a->contentSize(), engine::Size(40, 20));
    b->setTexture("button.png");
    EXPECT_EQ(b->contentSize(), engine::Size(100, 40));
    b->setTexture("pill.png");
    // Sprite a shows pill.png throughout, so b's way back to it finds the texture in the cache and
    // the count stays at 1.
    EXPECT_EQ(loads, (std::map<std::string, int>{{"pill.png", 1}, {"button.png", 1}}));
}

TEST(TextureCache, MissingOrBrokenImagesGetOnePlaceholderLogAndTraceEach) {
    const std::pair<const char*, const char*> cases[] = {
        {"no_such_image.png", "missing image: no_such_image.png"},
        {"not_an_image.png", "missing image: not_an_image.png (not a PNG file)"},
    };
    for (const auto& [name, line] : cases) {
        // A fresh harness for each case starts with an empty log, trace and cache, which the exact
        // counts below depend on.
        engine::testing::Harness h({768, 1024}, enginetest::fixtureDir());
        auto first = engine::Sprite::create(name);
        auto again = engine::Sprite::create(name);
        auto other = engine::Sprite::create("pill.png");
        // The third request comes through setTexture on a sprite that had a good image, so both
        // ways of asking must share the one report.
        other->setTexture(name);

        for (engine::Sprite* s : {first.get(), again.get(), other.get()}) {
            ASSERT_NE(s->texture(), nullptr) << name;
            EXPECT_TRUE(s->texture()->isPlaceholder()) << name;
            EXPECT_EQ(s->contentSize(), engine::Size(64, 64)) << name;
            // The sprite keeps the name it was asked for, even though it shows the placeholder.
            EXPECT_EQ(s->imageName(), name);
        }
        EXPECT_EQ(h.logLines().size(), 1u) << name;
        EXPECT_TRUE(h.logged(line)) << name;
        // The first count takes in every missing event, the second only those for this file; both
        // being 1 means nothing else was reported.
        EXPECT_EQ(h.count("missing"), 1) << name;
        EXPECT_EQ(h.count("missing", "file", name), 1) << name;
    }
}

// The fixtures' pill.png with its header rewritten.
class HugeHeaders : public engine::FileSource {
public:
    // Only the size in the header changes; the pixel data is still that of the 40 x 20 pill.
    // Whatever the engine decides about these files therefore comes from the header. Names outside
    // the table read as missing.
    std::optional<std::string> read(const std::string& name) override {
        const std::string pill = *engine::DirectoryFiles(enginetest::fixtureDir()).read("pill.png");
        const std::map<std::string, std::string> files = {
            {"edge.png", engine::testing::withPngSize(pill, 4096, 4096)},
            {"wide.png", engine::testing::withPngSize(pill, 4097, 20)},
            {"huge.png", engine::testing::withPngSize(pill, 16384, 16384)},
            {"giant.png", engine::testing::withPngSize(pill, 60000, 60000)},
            {"widest.png", engine::testing::withPngSize(pill, 0xffffffffu, 1)},
        };
        auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

TEST(TextureCache, APictureLargerThanTheEngineDrawsIsRefusedFromItsHeader) {
    // One side over the limit is enough, as 4097 x 20 shows. The width 0xffffffff is reported as
    // 2147483647, the largest int: wrapped to -1 instead, it would slip past a "more than 4096"
    // comparison.
    const std::pair<const char*, const char*> refused[] = {
        {"wide.png", "4097 x 20"},     {"huge.png", "16384 x 16384"},     {"giant.png", "60000 x 60000"},
        {"widest.png", "2147483647 x 1"},
    };
    for (const auto& [name, size] : refused) {
        engine::testing::Harness h({768, 1024}, std::make_unique<HugeHeaders>());
        auto sprite = engine::Sprite::create(name);
        EXPECT_TRUE(sprite->texture()->isPlaceholder()) << name;
        EXPECT_EQ(sprite->contentSize(), engine::Size(64, 64)) << name;
        // An ASSERT, because the next check indexes the first log line and must not run on an
        // empty log.
        ASSERT_EQ(h.logLines().size(), 1u) << name;
        EXPECT_EQ(h.logLines()[0], std::string("missing image: ") + name + " (" + size +
                                       " is more than the 4096 x 4096 a picture may have)");
        EXPECT_EQ(h.count("missing", "file", name), 1) << name;
    }
    engine::testing::Harness h({768, 1024}, std::make_unique<HugeHeaders>());
    // Exactly 4096 on both sides is still accepted, so the limit itself is a legal size.
    EXPECT_EQ(engine::Sprite::create("edge.png")->contentSize(), engine::Size(4096, 4096));
    EXPECT_TRUE(h.logLines().empty());
}

TEST(TextureCache, AfterASceneChangeDropsWhatNoSceneUses) {
    engine::testing::Harness h({768, 1024}, enginetest::fixtureDir());
    auto first = engine::Scene::create();
    first->addChild(engine::Sprite::create("pill.png"));
    first->addChild(engine::Sprite::create("button.png"));
    h.run(std::move(first));
    auto second = engine::Scene::create();
    second->addChild(engine::Sprite::create("button.png"));
    h.director().replaceScene(std::move(second), 0.5f);
    h.step(30);
    // What the cache holds is checked only once the change is over; if the 30 steps did not finish
    // it, the test stops here. By then button.png is used by the second scene and pill.png by
    // none.
    ASSERT_FALSE(h.director().isTransitioning());
    auto& cache = h.director().textures();
    EXPECT_FALSE(cache.contains("pill.png"));
    EXPECT_TRUE(cache.contains("button.png"));
}

TEST(TextureCache, AnImageSwappedOutIsGivenBackOnceNothingShowsIt) {
    CountingStage stage;
    auto& loads = stage.loads;
    engine::TextureCache& cache = stage.director.textures();

    auto a = engine::Sprite::create("pill.png");
    auto b = engine::Sprite::create("pill.png");
    a->setTexture("button.png");
    EXPECT_TRUE(cache.contains("pill.png")) << "the other sprite still shows it";
    b->setTexture("button.png");
    // Gone as soon as the last sprite swaps it out, without a frame being stepped.
    EXPECT_FALSE(cache.contains("pill.png"));
    EXPECT_EQ(a->texture(), b->texture()) << "one texture for both";

    // Held outside any sprite (a frame of an animation, say), it stays.
    const auto held = cache.get("face_1.png");
    a->setTexture("face_1.png");
    // Loads pill.png a second time, since the cache dropped it above. Meanwhile b still shows
    // button.png, so that one is kept.
    a->setTexture("pill.png");
    EXPECT_TRUE(cache.contains("face_1.png"));

    // Shown again, it is loaded again.
    b->setTexture("pill.png");
    EXPECT_EQ(a->texture(), b->texture());
    // The two loads of pill.png are the first sprite's and a's return to it; b's return then
    // shares a's texture. The face is loaded once, by the direct request to the cache, and a
    // reuses it.
    EXPECT_EQ(loads, (std::map<std::string, int>{{"pill.png", 2}, {"button.png", 1}, {"face_1.png", 1}}));
}

TEST(TextureCache, ShowingTheImageOnShowAgainKeepsItsTextureAndRestoresItsSize) {
    CountingStage stage;
    auto& loads = stage.loads;

    auto sprite = engine::Sprite::create("pill.png");
    // Holding the texture here also keeps it cached while the sprite moves on, so the label below
    // gets the same one without a second load.
    const auto pill = sprite->texture();
    // A size the image does not have, so that a setTexture which returned early for an unchanged
    // name would be noticed.
    sprite->setContentSize({1, 1});
    sprite->setTexture("pill.png");
    EXPECT_EQ(sprite->texture(), pill);
    EXPECT_EQ(sprite->contentSize(), engine::Size(40, 20));

    // A name that only starts like the one on show is another image.
    sprite->setTexture("pill.png.png");
    // No such file is among the fixtures, so the sprite now shows a placeholder; comparing only
    // the start of the name would have left the pill in place.
    EXPECT_NE(sprite->texture(), pill);
    EXPECT_EQ(sprite->imageName(), "pill.png.png");

    // A label shows rendered text under no image name: an image asked for
    // replaces it.
    auto label = engine::Label::create("pill.png", "Arial.ttf", 20);
    // The label's text is deliberately the same as the file name: text must not be taken for an
    // image already on show.
    label->setTexture("pill.png");
    EXPECT_EQ(label->texture(), pill);
    EXPECT_EQ(label->contentSize(), engine::Size(40, 20));
    EXPECT_EQ(loads, (std::map<std::string, int>{{"pill.png", 1}, {"pill.png.png", 1}}));
}

namespace {

// Pixels still on their way when the draw first needs them; notes how many
// draw calls the frame had made by the time they went up.
class LateTexture : public engine::Texture {
public:
    explicit LateTexture(const engine::CountingRenderer& r) : Texture("late.png", 8, 8), renderer_(r) {
        setPixelsPending();
    }
    // Stays -1 until the pixels are asked for, so 0 means they went up before any draw call rather
    // than not at all. It is mutable because finishPixels is const.
    mutable int drawCallsBeforePixels = -1;

private:
    void finishPixels() const override { drawCallsBeforePixels = renderer_.drawCalls; }
    const engine::CountingRenderer& renderer_;
};

TEST(RenderContext, PicturesWaitedForAreUpBeforeTheFramesFirstDrawCall) {
    engine::CountingRenderer r;
    engine::RenderContext ctx;
    ctx.renderer = &r;
    ctx.visibleHeight = 100;
    engine::Texture a("a.png", 8, 8), b("b.png", 8, 8);
    LateTexture late(r);
    const engine::Vec2 corners[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    // Drawing each batch as soon as the texture changed would have made two calls, for a and b,
    // before late was reached.
    const engine::Texture* frame[] = {&a, &b, &late, &a, &a};
    for (const engine::Texture* t : frame) {
        ctx.quad(t, engine::BlendMode::Alpha, corners, 255, 255, 255, 255);
    }
    // Checked before the flush, so adding the quad must itself have fetched the pixels, with the
    // earlier quads still undrawn.
    EXPECT_EQ(late.drawCallsBeforePixels, 0) << "an upload after a draw call stalls a GPU";
    ctx.flush();
    // Only neighbouring quads with the same texture merge. Joining the first a to the last two
    // would draw them out of order, under or over b and late.
    EXPECT_EQ(r.drawCalls, 4) << "a, b, late, then a twice in one call";
    EXPECT_EQ(r.quads, 5);
}

}  // namespace
