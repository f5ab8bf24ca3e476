// Menus of image buttons: select, move off and back, activate on release,
// cancel, and items that let the touch go on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage.h"

using engine::MenuItemImage;
using engine::Vec2;

namespace {

// A menu at the centre (384, 512) of the 768 x 1024 stage with "play" at its
// centre and "gear" 100 units above; under it a layer listener that claims
// whatever reaches it. Buttons are 100 x 40, 110 x 44 while pressed.
struct MenuStage : enginetest::Stage {
    std::vector<std::string> activated;
    // Filled together with activated, one sender for each name.
    std::vector<engine::Node*> senders;
    bool layerGotTouch = false;
    // Borrowed pointers: the menu takes over the items, and the scene tree keeps them alive as
    // long as the stage.
    MenuItemImage* play = nullptr;
    MenuItemImage* gear = nullptr;
    engine::Menu* menu = nullptr;

    inline static const Vec2 kPlay{384, 512};
    inline static const Vec2 kGear{384, 612};
    inline static const Vec2 kAway{100, 100};

    MenuStage() {
        auto under = std::make_shared<engine::TouchListener>();
        // The assignment's value is true, so one expression both records the touch and claims it.
        under->onBegan = [this](const engine::Touch&) { return layerGotTouch = true; };
        layer->addTouchListener(under);
        auto p = item("play");
        auto g = item("gear");
        // The pointers must be taken before the items are moved into the menu, which empties p and
        // g.
        play = p.get();
        gear = g.get();
        gear->setPosition(0, 100);
        // Order 10 puts the menu above the layer's own listener, so a touch reaches that listener
        // only if no item claims it.
        menu = layer->addChild(engine::Menu::create(std::move(p), std::move(g)), 10);
    }
    std::unique_ptr<MenuItemImage> item(const std::string& name) {
        // The callback captures this, so a MenuStage has to stay where it was built: copying or
        // moving it would leave the callbacks writing to the old one. The name is captured by
        // value because the parameter is gone by the time of the press.
        auto i = MenuItemImage::create("button.png", "button_pressed.png", [this, name](engine::Node* sender) {
            activated.push_back(name);
            senders.push_back(sender);
        });
        i->setName(name);
        return i;
    }
};

struct Step {
    // For Cancel the point is ignored; the table fills it in only to complete the step.
    enum Kind { Down, Move, Up, Cancel } kind;
    Vec2 at;
};

// Feeds the steps to the harness one by one, in order, without checking anything in between; the
// caller looks at the final state.
void play(MenuStage& s, const std::vector<Step>& steps) {
    for (const Step& st : steps) {
        switch (st.kind) {
        case Step::Down: s.h.down(st.at); break;
        case Step::Move: s.h.move(st.at); break;
        case Step::Up: s.h.up(st.at); break;
        case Step::Cancel: s.h.cancel(); break;
        }
    }
}

}  // namespace

TEST(Menu, TouchScripts) {
    const Vec2 onPlay = MenuStage::kPlay, onGear = MenuStage::kGear, away = MenuStage::kAway;
    // Half of 100 x 40 added to the centre: 384 + 50 = 434 and 512 + 20 = 532.
    const Vec2 playEdge{434, 532};  // the box's top-right corner belongs to it
    struct Case {
        const char* name;
        // Runs on the fresh stage before the first step, for cases that need an item or the menu
        // changed.
        std::function<void(MenuStage&)> setUp;
        std::vector<Step> steps;
        std::vector<std::string> activated;
        bool layerGotTouch;
    };
    const auto nothing = [](MenuStage&) {};
    // An item that is disabled, hidden or inside a hidden menu must not swallow the touch, so the
    // layer below gets it. In "between items" the touch begins on no item; sliding onto play later
    // neither selects nor activates it. Once an item has claimed a touch, moving off it does not
    // hand the touch to the layer.
    const Case cases[] = {
        {"tap", nothing, {{Step::Down, onPlay}, {Step::Up, onPlay}}, {"play"}, false},
        {"tap on the edge", nothing, {{Step::Down, playEdge}, {Step::Up, playEdge}}, {"play"}, false},
        {"the other item", nothing, {{Step::Down, onGear}, {Step::Up, onGear}}, {"gear"}, false},
        {"moved off and released", nothing, {{Step::Down, onPlay}, {Step::Move, away}, {Step::Up, away}}, {}, false},
        {"moved off and back",
         nothing,
         {{Step::Down, onPlay}, {Step::Move, away}, {Step::Move, onPlay}, {Step::Up, onPlay}},
         {"play"},
         false},
        {"cancelled", nothing, {{Step::Down, onPlay}, {Step::Cancel, onPlay}}, {}, false},
        {"disabled item", [](MenuStage& s) { s.play->setEnabled(false); },
         {{Step::Down, onPlay}, {Step::Up, onPlay}}, {}, true},
        {"hidden item", [](MenuStage& s) { s.play->setVisible(false); },
         {{Step::Down, onPlay}, {Step::Up, onPlay}}, {}, true},
        {"hidden menu", [](MenuStage& s) { s.menu->setVisible(false); },
         {{Step::Down, onPlay}, {Step::Up, onPlay}}, {}, true},
        {"between items", nothing, {{Step::Down, away}, {Step::Move, onPlay}, {Step::Up, onPlay}}, {}, true},
    };
    for (const Case& c : cases) {
        // A new stage for each case keeps activations and the layer's flag from leaking into the
        // next one.
        MenuStage s;
        c.setUp(s);
        play(s, c.steps);
        EXPECT_EQ(s.activated, c.activated) << c.name;
        EXPECT_EQ(s.layerGotTouch, c.layerGotTouch) << c.name;
        // No case activates more than one item, so the first name is the one that belongs to the
        // sender. With nothing activated there are no senders either, and front() is not reached
        // on an empty list.
        for (engine::Node* sender : s.senders) EXPECT_EQ(sender, s.h.find(s.activated.front())) << c.name;
        // Whatever the script did, no press may be left showing at its end.
        EXPECT_FALSE(s.play->isSelected()) << c.name;
    }
}

TEST(Menu, PressedItemShowsItsSelectedImageWhileHeld) {
    MenuStage s;
    s.h.down(MenuStage::kPlay);
    EXPECT_TRUE(s.play->isSelected());
    EXPECT_EQ(s.play->texture()->name(), "button_pressed.png");
    // The item takes the size of the picture on show, so it grows from 100 x 40 to 110 x 44 while
    // pressed.
    EXPECT_EQ(s.play->contentSize(), engine::Size(110, 44));
    s.h.move(MenuStage::kAway);
    EXPECT_FALSE(s.play->isSelected());
    EXPECT_EQ(s.play->texture()->name(), "button.png");
    // The touch still belongs to play after leaving it, so coming back selects it again without a
    // new touch down.
    s.h.move(MenuStage::kPlay);
    EXPECT_TRUE(s.play->isSelected());
    // Disabled while held: released, it does nothing.
    s.play->setEnabled(false);
    EXPECT_FALSE(s.play->isSelected());
    // The release is on the item, so only its being disabled can stop the activation.
    s.h.up(MenuStage::kPlay);
    EXPECT_TRUE(s.activated.empty());
}

// A touch taken away without an end (the app sent to the background, a
// scene change) unpresses the item it held, which then fires nothing.
TEST(Menu, ADroppedTouchLeavesThePressedItemAtItsNormalImage) {
    struct Case {
        const char* name;
        // Takes the touch away from the stage while play is held, without sending a release or a
        // cancel.
        std::function<void(MenuStage&)> drop;
    };
    const Case cases[] = {
        {"to the background and back",
         [](MenuStage& s) {
             s.h.background();
             s.h.foreground();
         }},
        {"a fade to another scene", [](MenuStage& s) { s.director().replaceScene(engine::Scene::create(), 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuStage s;
        s.h.down(MenuStage::kPlay);
        // Without a real press first, the checks after the drop would pass for nothing.
        ASSERT_TRUE(s.play->isSelected());
        c.drop(s);
        EXPECT_FALSE(s.play->isSelected());
        EXPECT_EQ(s.play->texture()->name(), "button.png");
        // The late release shows that the drop made the menu forget the touch, not just change the
        // picture.
        s.h.up(MenuStage::kPlay);
        EXPECT_TRUE(s.activated.empty());
    }
}

TEST(Menu, TheItemDrawnOnTopWins) {
    MenuStage s;
    // Gear now stands at (384, 522) and covers y from 502 to 542, which includes play's centre at
    // 512. Both have the same z-order, so the later arrival is on top.
    s.gear->setPosition(0, 10);  // overlaps play; added after it
    s.h.tap(MenuStage::kPlay);
    EXPECT_EQ(s.activated, (std::vector<std::string>{"gear"}));
    // Below play in drawing order, gear loses the same point; touch order has to follow what the
    // player sees.
    s.gear->setLocalZOrder(-1);
    s.h.tap(MenuStage::kPlay);
    EXPECT_EQ(s.activated, (std::vector<std::string>{"gear", "play"}));
}

TEST(Menu, NewNormalImageShowsAtOnceOrAfterThePress) {
    MenuStage s;
    // Not pressed, so the new picture shows straight away.
    s.play->setNormalImage("pill.png");
    EXPECT_EQ(s.play->texture()->name(), "pill.png");
    s.h.down(MenuStage::kPlay);
    s.gear->setNormalImage("face_1.png");
    // Play is held: the change is kept back behind the pressed picture and appears on release.
    // Gear, changed during the same touch, is not held up by it.
    s.play->setNormalImage("face_2.png");
    EXPECT_EQ(s.play->texture()->name(), "button_pressed.png");
    s.h.up(MenuStage::kPlay);
    EXPECT_EQ(s.play->texture()->name(), "face_2.png");
    EXPECT_EQ(s.gear->texture()->name(), "face_1.png");
}

TEST(Menu, StandsAtTheVisibleCentre) {
    engine::testing::Harness h({1080, 1920}, enginetest::fixtureDir());
    auto menu = engine::Menu::create(MenuItemImage::create("button.png", "button.png", nullptr));
    // The screen's proportions, 1080 / 1920 = 0.5625, give a visible area 576 wide at 1024 high,
    // and half of each is (288, 512). A menu centred on the 768-wide design would stand at 384
    // instead.
    EXPECT_EQ(menu->position(), Vec2(288, 512));
}
