// A sprite's picture held ahead: decoded before it is asked for, and when
// it is swapped in still on its way, the draw shows the old picture instead
// of waiting for it; a screenshot's frame waits.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Pixels that come when the test says, or when a draw waits for them.
class ComingTexture : public engine::Texture {
public:
    ComingTexture(const std::string& name, int side) : Texture(name, side, side) { setPixelsPending(); }
    void arrive() {
        arriving_ = true;
        awaitPixels();
    }
    mutable int waitedByDraw = 0;

private:
    void finishPixels() const override { waitedByDraw += !arriving_; }
    bool arriving_ = false;
};

// Every picture "<side>.png" square, its pixels still coming.
class ComingLoader : public engine::ImageLoader {
public:
    explicit ComingLoader(std::map<std::string, std::weak_ptr<ComingTexture>>& made) : made_(made) {}
    std::shared_ptr<engine::Texture> load(const std::string& name, std::string&) override {
        auto t = std::make_shared<ComingTexture>(name, std::stoi(name));
        made_[name] = t;
        return t;
    }
    std::shared_ptr<engine::Texture> placeholder(const std::string& name) override {
        return std::make_shared<engine::Texture>(name, 64, 64, true);
    }

private:
    std::map<std::string, std::weak_ptr<ComingTexture>>& made_;
};

// The textures and corners of the frame's quads.
class QuadRenderer : public engine::Renderer {
public:
    struct Quad {
        const engine::Texture* texture;
        float left, top, right, bottom;
    };
    void beginFrame(int, int) override { quads.clear(); }
    void drawTriangles(const engine::Texture* texture, engine::BlendMode, const engine::Vertex* v, int count,
                       const int*, int) override {
        for (int q = 0; q + 4 <= count; q += 4) quads.push_back({texture, v[q].x, v[q + 2].y, v[q + 2].x, v[q].y});
    }
    void fillFrame(uint8_t, uint8_t, uint8_t, uint8_t) override {}
    std::vector<Quad> quads;
};

struct AheadStage {
    std::map<std::string, std::weak_ptr<ComingTexture>> made;
    QuadRenderer* renderer = nullptr;
    std::unique_ptr<engine::Director> director;
    engine::Sprite* sprite = nullptr;

    AheadStage() {
        engine::Services s;
        s.images = std::make_unique<ComingLoader>(made);
        auto r = std::make_unique<QuadRenderer>();
        renderer = r.get();
        s.renderer = std::move(r);
        director = std::make_unique<engine::Director>(std::move(s));
        director->setView(engine::View::create("test", {768, 1024}));
        director->view()->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
        auto scene = engine::Scene::create();
        sprite = scene->addChild(engine::Sprite::create("20.png"));
        sprite->setPosition(100, 100);
        director->runWithScene(std::move(scene));
        arrive("20.png");
    }
    std::shared_ptr<ComingTexture> texture(const std::string& name) { return made.at(name).lock(); }
    void arrive(const std::string& name) { texture(name)->arrive(); }
    const QuadRenderer::Quad& drawn() {
        director->draw();
        EXPECT_EQ(renderer->quads.size(), 1u);
        return renderer->quads.at(0);
    }
};

TEST(SpriteAhead, ThePictureHeldAheadIsLoadedAndSwappedInWithoutALoad) {
    AheadStage stage;
    stage.sprite->keepAhead("40.png");
    const auto ahead = stage.texture("40.png");
    ASSERT_TRUE(ahead);
    EXPECT_EQ(stage.sprite->aheadTexture(), ahead);
    stage.sprite->setTexture("40.png");
    EXPECT_EQ(stage.sprite->texture(), ahead);
    EXPECT_FALSE(stage.sprite->aheadTexture());
    // One held at a time: the next gives back the last.
    stage.sprite->keepAhead("30.png");
    stage.sprite->keepAhead("50.png");
    EXPECT_FALSE(stage.director->textures().contains("30.png"));
    EXPECT_TRUE(stage.director->textures().contains("50.png"));
    // The picture on show is not held twice.
    stage.sprite->keepAhead("40.png");
    EXPECT_FALSE(stage.sprite->aheadTexture());
    EXPECT_FALSE(stage.director->textures().contains("50.png"));
}

TEST(SpriteAhead, APictureStillComingLeavesTheOldOneOnShowWhereItStood) {
    AheadStage stage;
    stage.sprite->keepAhead("40.png");
    stage.sprite->setTexture("40.png");
    // The scene holds the new picture at once.
    EXPECT_EQ(stage.sprite->imageName(), "40.png");
    EXPECT_EQ(stage.sprite->contentSize(), engine::Size(40, 40));

    const engine::Texture* old = stage.sprite->drawnInstead().get();
    ASSERT_TRUE(old);
    EXPECT_EQ(old->name(), "20.png");
    const QuadRenderer::Quad q = stage.drawn();
    EXPECT_EQ(q.texture, old) << "the old picture, not a wait";
    EXPECT_EQ(stage.texture("40.png")->waitedByDraw, 0);
    EXPECT_TRUE(stage.director->lastDrawShowedOldPictures());
    // Its own size about the sprite's anchor: centred on (100, 100), y down.
    EXPECT_FLOAT_EQ(q.left, 90);
    EXPECT_FLOAT_EQ(q.right, 110);
    EXPECT_FLOAT_EQ(q.top, 1024 - 110);
    EXPECT_FLOAT_EQ(q.bottom, 1024 - 90);

    // Up: the new picture draws, and the old one leaves the cache.
    stage.arrive("40.png");
    const QuadRenderer::Quad up = stage.drawn();
    EXPECT_EQ(up.texture, stage.sprite->texture().get());
    EXPECT_FLOAT_EQ(up.left, 80);
    EXPECT_FALSE(stage.director->lastDrawShowedOldPictures());
    EXPECT_FALSE(stage.sprite->drawnInstead());
    EXPECT_FALSE(stage.director->textures().contains("20.png"));
}

TEST(SpriteAhead, TapsFasterThanTheDecodesKeepTheLastPictureUpOnShow) {
    AheadStage stage;
    for (const char* next : {"30.png", "40.png", "50.png"}) {
        stage.sprite->keepAhead(next);
        stage.sprite->setTexture(next);
        EXPECT_EQ(stage.drawn().texture->name(), "20.png") << next;
    }
    // Held: the one up, the one asked for; the one skipped is given back.
    EXPECT_FALSE(stage.director->textures().contains("30.png"));
    EXPECT_FALSE(stage.director->textures().contains("40.png"));
    EXPECT_TRUE(stage.director->textures().contains("20.png"));
}

TEST(SpriteAhead, AScreenshotsFrameWaitsForThePictureStillComing) {
    AheadStage stage;
    stage.sprite->keepAhead("40.png");
    stage.sprite->setTexture("40.png");
    stage.director->drawEveryPictureUp();
    ASSERT_EQ(stage.renderer->quads.size(), 1u);
    EXPECT_EQ(stage.renderer->quads[0].texture, stage.sprite->texture().get());
    EXPECT_EQ(stage.texture("40.png")->waitedByDraw, 1);
    EXPECT_FALSE(stage.director->lastDrawShowedOldPictures());
}

TEST(SpriteAhead, APictureNotHeldAheadIsWaitedFor) {
    // An animation's next frame, say: the draw never shows a frame late.
    AheadStage stage;
    stage.sprite->setTexture("40.png");
    EXPECT_FALSE(stage.sprite->drawnInstead());
    EXPECT_EQ(stage.drawn().texture, stage.sprite->texture().get());
    EXPECT_EQ(stage.texture("40.png")->waitedByDraw, 1);
}

}  // namespace
