// The design resolution on real screens, and touch points from the screen
// into a node's own space.
#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/harness.h"

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

namespace {

// The frame is in pixels, the visible size in design units, and the scale is pixels per unit. For
// the tall phone 1920 / 1024 is 1.875, and 1080 / 1.875 gives 576 units of width.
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
        // Under FixedHeight only the 1024 decides the scale. The width of 768 is replaced by
        // whatever the screen shows at that scale, rounded up to a whole unit.
        view.setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
        EXPECT_EQ(view.visibleSize(), s.visible) << s.name;
        EXPECT_FLOAT_EQ(view.scaleX(), s.scale) << s.name;
        EXPECT_FLOAT_EQ(view.scaleY(), s.scale) << s.name;
        EXPECT_EQ(view.visibleOrigin(), Vec2(0, 0)) << s.name;
    }
}

// The harness comes up with the 768 x 1024 fixed-height design already in place, so the director
// has to report the same sizes as the bare view above.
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
        // A size of 100 x 100 differs from the current one, so a refusal that kept the policy but
        // took the new size would show in the checks below.
        view.setDesignResolution(100, 100, p);
        EXPECT_EQ(view.policy(), ResolutionPolicy::FixedHeight);
        EXPECT_EQ(view.designSize(), Size(768, 1024));
        EXPECT_EQ(view.visibleSize(), Size(576, 1024));
    }
    // A policy that is supported is still accepted afterwards. Here the width sets the scale, 1080
    // / 768 = 1.40625, and 1920 / 1.40625 = 1365.33 rounds up to 1366.
    view.setDesignResolution(768, 1024, ResolutionPolicy::FixedWidth);
    EXPECT_EQ(view.visibleSize(), Size(768, 1366));
}

// View points are pixels counted down from the top-left corner, and GL points are design units
// counted up from the bottom-left. On the tablet, at scale 2, (384, 512) becomes 384 / 2 = 192 and
// 1024 - 512 / 2 = 768.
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
        // The way back must undo the conversion, so each case is checked in both directions.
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
        // Measured from the node's bottom-left corner in its own unscaled units, where the centre
        // is (20, 10). The 20 units on screen add 20 to x when plain and 10 when doubled. Turned a
        // quarter, they add to y instead: 30, or 20 when doubled as well.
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
        // The layer's shift of 100 brings this to 288, the middle of the phone's 576 units.
        node->setPosition(188, 512);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        // The scene is handed over here, but the plain node pointer stays usable because the
        // running scene keeps its children.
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

namespace {

// Where the pictures' quads reach, in pixels, and how many untextured
// quads (the bars) cover the frame around them.
class ExtentRenderer : public engine::Renderer {
public:
    void beginFrame(int, int) override {
        // The limits start inside out, so the first vertex replaces them. They are reset for every
        // frame, and a test therefore reads the extent of the last frame drawn.
        minX = minY = 1e9f, maxX = maxY = -1e9f;
        barArea = 0;
    }
    void drawTriangles(const engine::Texture* texture, engine::BlendMode, const engine::Vertex* v, int count,
                       const int*, int) override {
        // Four vertices in a row make one quad; the index list is not needed for the extent, and
        // an incomplete group at the end is left out.
        for (int q = 0; q + 3 < count; q += 4) {
            if (!texture) {
                // Width is taken from vertex 0 to 1 and height from vertex 2 to 0, which relies on
                // upright rectangles with their corners in that order.
                barArea += (v[q + 1].x - v[q].x) * (v[q].y - v[q + 2].y);
                continue;
            }
            for (int i = q; i < q + 4; ++i) {
                minX = std::min(minX, v[i].x), maxX = std::max(maxX, v[i].x);
                minY = std::min(minY, v[i].y), maxY = std::max(maxY, v[i].y);
            }
        }
    }
    void fillFrame(uint8_t, uint8_t, uint8_t, uint8_t) override {}
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float barArea = 0;
};

// A scene whose one picture covers its whole visible size.
std::unique_ptr<engine::Scene> coveredScene() {
    auto scene = engine::Scene::create();
    auto* layer = scene->addChild(engine::Layer::create<engine::Layer>());
    // No such picture is needed: the sprite still has a size to divide by below and is still drawn
    // with a texture, which is how the renderer tells it from a bar.
    auto* sprite = layer->addChild(engine::Sprite::create("missing-on-purpose.png"));
    // A layer takes its size when it is created, so the same function builds a scene for whatever
    // frame is current.
    const Size visible = layer->contentSize();
    // With the anchor in the corner the picture grows right and up from the origin, covering the
    // visible size exactly.
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(visible.width / sprite->contentSize().width, visible.height / sprite->contentSize().height);
    return scene;
}

}  // namespace

// The frame changes size while a screen runs: the screen keeps the visible
// size it was built in, drawn whole and centred with bars, and its touches
// land on the design points it shows; screens built afterwards fill the frame.
TEST(FrameChange, TheRunningScreenKeepsItsSizeCentredAndTheNextFillsTheFrame) {
    struct Case {
        const char* name;
        Size from, to;
        // What a screen built after the change gets. For the turned phone, 1920 / (1080 / 1024) =
        // 1820.44 rounds up to 1821.
        Size newVisible;
        float scale;  // the running screen's pixels per unit after the change
        Vec2 offset;  // its top-left corner in the new frame
    };
    const Case cases[] = {
        // 576 units at 1080 / 1024, bars (1920 - 607.5) / 2 wide.
        {"phone turned", {1080, 1920}, {1920, 1080}, {1821, 1024}, 1080.0f / 1024, {656.25f, 0}},
        // 1366 units narrowed to 1536 pixels, bars above and below.
        {"landscape tablet turned", {2048, 1536}, {1536, 2048}, {768, 1024}, 1536.0f / 1366,
         {0, (2048 - 1024 * 1536.0f / 1366) / 2}},
        {"window widened", {576, 1024}, {800, 1024}, {800, 1024}, 1, {112, 0}},
    };
    for (const Case& c : cases) {
        engine::testing::Harness h(c.from);
        auto extent = std::make_unique<ExtentRenderer>();
        // The director takes over the renderer, so this reference is what remains for reading the
        // numbers.
        ExtentRenderer& drawn = *extent;
        h.director().setRenderer(std::move(extent));
        h.run(coveredScene());
        // Kept from before the change, because every later expectation about the running screen is
        // in terms of this size.
        const Size built = h.director().getVisibleSize();

        h.director().setFrameSize(c.to);
        EXPECT_EQ(h.count("frame"), 1) << c.name;
        EXPECT_EQ(h.director().getFrameSize(), c.to) << c.name;
        EXPECT_EQ(h.director().getVisibleSize(), built) << c.name << ": the running screen's handlers";
        EXPECT_EQ(h.director().frameVisibleSize(), c.newVisible) << c.name;
        // A layer made now takes the new frame's size, while the running screen goes on reporting
        // its old one.
        EXPECT_EQ(engine::Layer::create<engine::Layer>()->contentSize(), c.newVisible) << c.name << ": a build now";

        h.step();
        EXPECT_NEAR(drawn.minX, c.offset.x, 1e-2) << c.name;
        EXPECT_NEAR(drawn.minY, c.offset.y, 1e-2) << c.name;
        EXPECT_NEAR(drawn.maxX, c.offset.x + built.width * c.scale, 1e-2) << c.name;
        EXPECT_NEAR(drawn.maxY, c.offset.y + built.height * c.scale, 1e-2) << c.name;
        // The turned phone shows 607.5 x 1080 = 656100 square pixels of 1920 x 1080, so the bars
        // must add up to 1417500. A gap or an overlap between bars and picture changes that sum.
        const float shownArea = built.width * c.scale * built.height * c.scale;
        EXPECT_NEAR(drawn.barArea, c.to.width * c.to.height - shownArea, 1) << c.name << ": black bars around it";

        // The bottom-left and the top-right corners the screen shows.
        const Vec2 bottomLeft{c.offset.x, c.offset.y + built.height * c.scale};
        const Vec2 topRight{c.offset.x + built.width * c.scale, c.offset.y};
        // The corner is at the running screen's own width, not the new visible width: touches have
        // to follow what is shown.
        for (const auto& [view, gl] : {std::pair{bottomLeft, Vec2(0, 0)}, std::pair{topRight, Vec2(built.width, 1024)}}) {
            const Vec2 got = h.director().convertToGL(view);
            EXPECT_NEAR(got.x, gl.x, 1e-2) << c.name;
            EXPECT_NEAR(got.y, gl.y, 1e-2) << c.name;
            const Vec2 back = h.director().convertToView(gl);
            EXPECT_NEAR(back.x, view.x, 1e-2) << c.name;
            EXPECT_NEAR(back.y, view.y, 1e-2) << c.name;
        }

        // The next screen, built after the change, fills the frame.
        h.director().replaceScene(coveredScene(), 0);
        h.step(2);
        EXPECT_EQ(h.director().getVisibleSize(), c.newVisible) << c.name;
        EXPECT_NEAR(drawn.minX, 0, 1e-2) << c.name;
        EXPECT_NEAR(drawn.minY, 0, 1e-2) << c.name;
        EXPECT_NEAR(drawn.maxY, c.to.height, 1e-2) << c.name;
        // Not an exact match, because the rounded-up width may reach past the edge: 1821 units at
        // 1080 / 1024 are about 1920.6 pixels.
        EXPECT_GE(drawn.maxX, c.to.width - 1e-2) << c.name;
        EXPECT_EQ(drawn.barArea, 0) << c.name;
        EXPECT_EQ(h.director().convertToGL({0, c.to.height}), Vec2(0, 0)) << c.name;
    }
}

// The running screen is fitted from its own built size at each change, so turning there and back
// leaves no bars or shift: the frame's centre is again (288, 512).
TEST(FrameChange, TurnedBackTheScreenFillsTheFrameAgain) {
    engine::testing::Harness h({1080, 1920});
    h.run(coveredScene());
    h.director().setFrameSize({1920, 1080});
    h.director().setFrameSize({1080, 1920});
    EXPECT_EQ(h.director().convertToGL({540, 960}), Vec2(288, 512));
    h.director().setFrameSize({1080, 1920});
    EXPECT_EQ(h.count("frame"), 2) << "the same size again is no change";
    // One zero side is enough to refuse the frame, and the last good size stays.
    h.director().setFrameSize({0, 1920});
    EXPECT_EQ(h.director().getFrameSize(), Size(1080, 1920)) << "an empty frame is refused";
}
