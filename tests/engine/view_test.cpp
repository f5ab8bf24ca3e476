// The design resolution on real screens, and touch points from the screen
// into a node's own space.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/harness.h"

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

namespace {

struct Screen {
    const char* name;
    Size frame;
    Size visible;
    float scale;
};

const Screen kScreens[] = {
    {"tall phone", {1080, 1920}, {576, 1024}, 1.875f},
    {"tablet", {1536, 2048}, {768, 1024}, 2.0f},
    {"landscape", {1024, 768}, {1366, 1024}, 0.75f},  // 1365.33 rounds up
};

}  // namespace

TEST(FixedHeight, VisibleWidthFollowsTheScreenAndHeightStays1024) {
    for (const Screen& s : kScreens) {
        engine::View view("Tutorial", s.frame);
        view.setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
        EXPECT_EQ(view.visibleSize(), s.visible) << s.name;
        EXPECT_FLOAT_EQ(view.scaleX(), s.scale) << s.name;
        EXPECT_FLOAT_EQ(view.scaleY(), s.scale) << s.name;
        EXPECT_EQ(view.visibleOrigin(), Vec2(0, 0)) << s.name;
    }
}

TEST(FixedHeight, DirectorReportsTheViewsSizes) {
    for (const Screen& s : kScreens) {
        engine::testing::Harness h(s.frame);
        EXPECT_EQ(h.director().getVisibleSize(), s.visible) << s.name;
        EXPECT_EQ(h.director().getFrameSize(), s.frame) << s.name;
        EXPECT_EQ(h.director().getVisibleOrigin(), Vec2(0, 0)) << s.name;
    }
}

TEST(DesignResolution, TheCentredPoliciesAreRefusedAndTheViewStaysAsItWas) {
    engine::View view("Tutorial", {1080, 1920});
    view.setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    for (ResolutionPolicy p : {ResolutionPolicy::ShowAll, ResolutionPolicy::NoBorder}) {
        view.setDesignResolution(100, 100, p);
        EXPECT_EQ(view.policy(), ResolutionPolicy::FixedHeight);
        EXPECT_EQ(view.designSize(), Size(768, 1024));
        EXPECT_EQ(view.visibleSize(), Size(576, 1024));
    }
    view.setDesignResolution(768, 1024, ResolutionPolicy::FixedWidth);
    EXPECT_EQ(view.visibleSize(), Size(768, 1366));
}

TEST(ViewToGL, FlipsYAndDividesByTheScale) {
    struct Case {
        const char* name;
        Size frame;
        Vec2 view;
        Vec2 gl;
    };
    const Case cases[] = {
        {"phone top-left", {1080, 1920}, {0, 0}, {0, 1024}},
        {"phone bottom-right", {1080, 1920}, {1080, 1920}, {576, 0}},
        {"phone centre", {1080, 1920}, {540, 960}, {288, 512}},
        {"tablet quarter", {1536, 2048}, {384, 512}, {192, 768}},
        {"landscape bottom-left", {1024, 768}, {0, 768}, {0, 0}},
        {"landscape centre", {1024, 768}, {512, 384}, {682.6667f, 512}},
    };
    for (const Case& c : cases) {
        engine::testing::Harness h(c.frame);
        const Vec2 gl = h.director().convertToGL(c.view);
        EXPECT_NEAR(gl.x, c.gl.x, 1e-3) << c.name;
        EXPECT_NEAR(gl.y, c.gl.y, 1e-3) << c.name;
        const Vec2 back = h.director().convertToView(gl);
        EXPECT_NEAR(back.x, c.view.x, 1e-3) << c.name;
        EXPECT_NEAR(back.y, c.view.y, 1e-3) << c.name;
    }
}

// A 40 x 20 node centred on the phone's middle (288, 512), inside a layer
// moved 100 units right. The finger lands 20 units right of the node's centre.
TEST(ViewToNode, TouchLandsWhereTheNodeSeesIt) {
    struct Case {
        const char* name;
        float scale;
        float rotation;
        Vec2 local;
    };
    const Case cases[] = {
        {"plain", 1, 0, {40, 10}},
        {"doubled", 2, 0, {30, 10}},
        // Turned a quarter clockwise, the node's up points right on screen.
        {"quarter turn", 1, 90, {20, 30}},
        {"doubled and turned", 2, 90, {20, 20}},
    };
    for (const Case& c : cases) {
        engine::testing::Harness h({1080, 1920});
        auto scene = engine::Scene::create();
        auto* layer = scene->addChild(engine::Layer::create<engine::Layer>());
        layer->setPosition(100, 0);
        auto* node = layer->addChild(engine::Node::create());
        node->setContentSize({40, 20});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(188, 512);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        h.run(std::move(scene));

        // 20 design units right of (288, 512) is 37.5 pixels right of the
        // screen's centre (540, 960).
        const Vec2 gl = h.director().convertToGL({540 + 37.5f, 960});
        const Vec2 local = node->convertToNodeSpace(gl);
        EXPECT_NEAR(local.x, c.local.x, 1e-3) << c.name;
        EXPECT_NEAR(local.y, c.local.y, 1e-3) << c.name;
        const Vec2 world = node->convertToWorldSpace(local);
        EXPECT_NEAR(world.x, gl.x, 1e-3) << c.name;
        EXPECT_NEAR(world.y, gl.y, 1e-3) << c.name;
    }
}
