// Nodes: bounding boxes, drawing order, what gets drawn, and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;
using enginetest::Stage;

// Exercises nodes from single boxes up to whole frames: the geometry of lone nodes, the transform
// a node keeps, the order a tree is walked in, and what reaches the renderer. The geometry tests
// use bare nodes and call their getters directly. The Drawing and Removal tests build on Stage,
// whose harness has to step a frame before quads, batches or a removal can be observed. Drawing
// order is checked both as a list of node names and as the images a recording renderer receives.
TEST(BoundingBox, FollowsScaleAnchorAndRotation) {
    // A 40 x 20 node at (100, 100).
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect box;
    };
    // At 45 degrees each side of the box is (40 + 20) * cos 45, about 42.43, so the box is square
    // and, centred on (100, 100), starts near 78.79.
    const float diag = 60 / std::sqrt(2.0f);  // 40 and 20 turned 45 degrees
    // The anchor is the fraction of the content size that lands on the position: a centre anchor
    // gives x = 100 - 0.5 * 40 = 80 and y = 100 - 0.5 * 20 = 90. Rotation is clockwise with y up,
    // so a quarter turn about the corner swings the 40 side down to y = 60. Mirroring must not
    // give a negative width, and scale 0 collapses the box onto the position whatever the anchor
    // or rotation.
    const Case cases[] = {
        {"bottom-left anchor", {0, 0}, 1, 1, 0, {100, 100, 40, 20}},
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {80, 90, 40, 20}},
        {"top-right anchor", {1, 1}, 1, 1, 0, {60, 80, 40, 20}},
        {"doubled about the centre", {0.5f, 0.5f}, 2, 2, 0, {60, 80, 80, 40}},
        {"stretched wide", {0, 0}, 3, 0.5f, 0, {100, 100, 120, 10}},
        {"mirrored", {0.5f, 0.5f}, -1, 1, 0, {80, 90, 40, 20}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, {90, 80, 20, 40}},
        {"quarter turn about the corner", {0, 0}, 1, 1, 90, {100, 60, 20, 40}},
        {"eighth turn", {0.5f, 0.5f}, 1, 1, 45, {100 - diag / 2, 100 - diag / 2, diag, diag}},
        {"scale 0 centre anchor", {0.5f, 0.5f}, 0, 0, 0, {100, 100, 0, 0}},
        {"scale 0 corner anchor", {1, 1}, 0, 0, 30, {100, 100, 0, 0}},
    };
    for (const Case& c : cases) {
        Node n;
        n.setContentSize({40, 20});
        n.setAnchorPoint(c.anchor);
        n.setPosition(100, 100);
        n.setScale(c.scaleX, c.scaleY);
        n.setRotation(c.rotation);
        const Rect b = n.boundingBox();
        // The tolerance absorbs float rounding in the sines and cosines of the turned cases.
        EXPECT_NEAR(b.minX(), c.box.minX(), 1e-3) << c.name;
        EXPECT_NEAR(b.minY(), c.box.minY(), 1e-3) << c.name;
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3) << c.name;
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3) << c.name;
    }
}

TEST(Transform, AKeptTransformFollowsEverySetter) {
    // Each setter on a node whose transform was already worked out: the
    // node must give what a fresh node in the same state gives.
    struct Case {
        const char* name;
        void (*set)(Node&);
    };
    // A value has to differ from what start leaves behind, as rotation 33 does from 10, or a stale
    // transform would still match. A new setter that affects the transform needs a row here.
    const Case cases[] = {
        {"position", [](Node& n) { n.setPosition(30, -4); }},
        {"position as a point", [](Node& n) { n.setPosition(Vec2{7, 9}); }},
        {"anchor", [](Node& n) { n.setAnchorPoint({0.25f, 1}); }},
        {"content size", [](Node& n) { n.setContentSize({12, 80}); }},
        {"scale", [](Node& n) { n.setScale(2); }},
        {"scale x and y", [](Node& n) { n.setScale(0.5f, 3); }},
        {"scale x", [](Node& n) { n.setScaleX(-1); }},
        {"scale y", [](Node& n) { n.setScaleY(1.5f); }},
        {"rotation", [](Node& n) { n.setRotation(33); }},
        {"skew x", [](Node& n) { n.setSkewX(10); }},
        {"skew y", [](Node& n) { n.setSkewY(-20); }},
    };
    // The centred anchor and the non-zero size matter: with anchor (0, 0) the content size would
    // not enter the transform, and that row could not fail.
    auto start = [](Node& n) {
        n.setContentSize({40, 20});
        n.setAnchorPoint({0.5f, 0.5f});
        n.setPosition(100, 100);
        n.setRotation(10);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node kept, fresh;
        // Only this node is asked for its transform before the setter runs, which is what lets a
        // transform kept too long show up as a difference from the fresh node.
        start(kept);
        (void)kept.nodeToParentTransform();
        c.set(kept);
        start(fresh);
        c.set(fresh);
        const engine::AffineTransform a = kept.nodeToParentTransform(), b = fresh.nodeToParentTransform();
        // Compared exactly: both nodes hold the same values and go through the same arithmetic.
        EXPECT_EQ(std::vector<float>({a.a, a.b, a.c, a.d, a.tx, a.ty}),
                  std::vector<float>({b.a, b.b, b.c, b.d, b.tx, b.ty}));
    }
}

// The box is in the parent's coordinates. Had the parent's transform been applied, it would start
// at 500 + 3 * 10 = 530 and measure 120 x 60.
TEST(BoundingBox, IgnoresVisibilityOpacityAndTheParentsTransform) {
    Node parent;
    parent.setPosition(500, 500);
    parent.setScale(3);
    auto* n = parent.addChild(Node::create());
    n->setContentSize({40, 20});
    n->setPosition(10, 10);
    n->setVisible(false);
    n->setOpacity(0);
    const Rect b = n->boundingBox();
    EXPECT_EQ(b.origin, Vec2(10, 10));
    EXPECT_EQ(b.size, engine::Size(40, 20));
}

TEST(Opacity, StaysAnIntegerBetween0And255) {
    // Out-of-range values are clamped, not wrapped: cut down to a byte, 258 would become 2 and -3
    // would become 253.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {129, 129}, {255, 255}, {258, 255}};
    for (const auto& [asked, kept] : cases) {
        Node n;
        n.setOpacity(asked);
        EXPECT_EQ(n.opacity(), kept) << asked;
    }
}

namespace {

std::vector<std::string> drawOrder(Node& root) {
    std::vector<Node*> nodes;
    engine::collectInDrawOrder(root, nodes);
    std::vector<std::string> names;
    for (Node* n : nodes) names.push_back(n->name());
    return names;
}

// The parent owns the new node, so the returned pointer is good only while the node stays in the
// tree. Among equal z values, the order of calls is the arrival order.
Node* named(Node& parent, const char* name, int z) {
    auto* n = parent.addChild(Node::create(), z);
    n->setName(name);
    return n;
}

}  // namespace

// Z-order ranks siblings only, and a child's whole subtree is drawn before the next sibling. So
// deeperChild, at 0, still comes before behind, at -1, because its parent is at -2; and
// firstBehind goes just before first, not before root.
TEST(DrawingOrder, ZOrderThenArrivalAndNegativeBeforeTheParent) {
    Node root;
    root.setName("root");
    Node* first = named(root, "first", 0);
    named(root, "second", 0);
    named(root, "top", 5);
    named(root, "behind", -1);
    Node* deeper = named(root, "deeper", -2);
    named(*deeper, "deeperChild", 0);
    named(*first, "firstBehind", -1);
    named(*first, "firstChild", 0);

    using Names = std::vector<std::string>;
    EXPECT_EQ(drawOrder(root), (Names{"deeper", "deeperChild", "behind", "root", "firstBehind", "first",
                                      "firstChild", "second", "top"}));

    // Re-ordering to the same z-order still moves the node above its equals.
    first->setLocalZOrder(0);
    // The subtree moves as one: firstBehind and firstChild go along with first, past second but
    // still below top.
    EXPECT_EQ(drawOrder(root), (Names{"deeper", "deeperChild", "behind", "root", "second", "firstBehind",
                                      "first", "firstChild", "top"}));
    // The search goes deeper than direct children: firstChild is a grandchild of root.
    EXPECT_EQ(root.findByName("firstChild")->parent(), first);
    EXPECT_EQ(root.findByName("nobody"), nullptr);
}

TEST(Drawing, HiddenNodesAndTheirChildrenAreSkipped) {
    Stage s;
    auto* shown = s.layer->addChild(engine::Sprite::create("pill.png"));
    auto* hidden = s.layer->addChild(engine::Sprite::create("pill.png"));
    hidden->addChild(engine::Sprite::create("pill.png"));
    shown->addChild(engine::Sprite::create("pill.png"));
    hidden->setVisible(false);
    s.h.step();
    // The layer adds no quad of its own. The child of the hidden sprite was never hidden itself;
    // it is skipped because its parent is.
    EXPECT_EQ(s.h.renderer().quads, 2);
    // One texture and one blend: one batch.
    EXPECT_EQ(s.h.renderer().drawCalls, 1);

    hidden->setVisible(true);
    shown->setVisible(false);
    s.h.step();
    EXPECT_EQ(s.h.renderer().quads, 2);
}

namespace {

// Remembers the image of each batch it is sent.
struct BatchRecorder : engine::Renderer {
    // One entry per batch, not per quad, and never cleared, so a test should step a single frame
    // before comparing.
    std::vector<std::string> images;
    void drawTriangles(const engine::Texture* t, engine::BlendMode, const engine::Vertex*, int, const int*,
                       int) override {
        images.push_back(t ? t->name() : "");
    }
    void fillFrame(uint8_t, uint8_t, uint8_t, uint8_t) override {}
};

}  // namespace

TEST(Drawing, FollowsTheDrawingOrder) {
    Stage s;
    auto recorder = std::make_unique<BatchRecorder>();
    // Taken before the move, since the director owns the recorder afterwards.
    BatchRecorder* batches = recorder.get();
    s.director().setRenderer(std::move(recorder));
    auto* body = s.layer->addChild(engine::Sprite::create("button.png"), 1);
    body->addChild(engine::Sprite::create("face_1.png"), -1);
    body->addChild(engine::Sprite::create("face_2.png"), 2);
    body->addChild(engine::Sprite::create("face_3.png"), 2);
    s.layer->addChild(engine::Sprite::create("pill.png"), 1);
    s.layer->addChild(engine::Sprite::create("pill.png"), 0);
    s.h.step();
    // The pill at z 0 was added last but draws first; the pill at z 1 comes after the button,
    // which arrived earlier. No two neighbours share an image, so no batches merge and each sprite
    // has its own entry.
    EXPECT_EQ(batches->images, (std::vector<std::string>{"pill.png", "face_1.png", "button.png", "face_2.png",
                                                         "face_3.png", "pill.png"}));
}

TEST(Removal, RemovingItselfFromItsOwnCallBackIsSafeAndTakesEffectAfterTheFrame) {
    Stage s;
    bool gone = false;
    auto* n = s.layer->addChild(std::make_unique<enginetest::Watched>(&gone));
    n->setName("leaving");
    int timerCalls = 0;
    n->schedule("tick", 0, [&](float) { ++timerCalls; });
    bool seenInFrame = false;
    // The MoveTo behind the call leaves a second of the sequence still to run, so the node is
    // removed with an action in progress.
    n->runAction(engine::Sequence::create(
        engine::CallFunc::create([&] {
            n->removeFromParent();
            // Still reachable for the rest of the frame.
            seenInFrame = s.h.find("leaving") == n && !gone;
        }),
        engine::MoveTo::create(1, {300, 300})));
    s.h.step();
    // From here n points to a destroyed node, so the checks use the flags, the name search and the
    // layer's child list instead.
    EXPECT_TRUE(seenInFrame);
    EXPECT_TRUE(gone);
    EXPECT_EQ(s.h.find("leaving"), nullptr);
    EXPECT_TRUE(s.layer->children().empty());
    // Its timer goes with it.
    const int callsBefore = timerCalls;
    // Comparing with the count taken after the removal keeps the test independent of whether the
    // timer ran during the first frame.
    s.h.step(3);
    EXPECT_EQ(timerCalls, callsBefore);
}
