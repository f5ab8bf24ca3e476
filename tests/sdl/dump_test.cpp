// The node tree of the "dump" trace event.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/harness.h"

namespace {

// Builds one layer with two sprites and a menu, runs it in the harness and searches the text from
// engine::dumpNodes for exact pieces of JSON, so the order of the fields and the way numbers are
// written count as much as the values.
TEST(Dump, ListsTheLayersNodesInDrawingOrderWithTheirChildren) {
    engine::testing::Harness h({768, 1024}, DEMO_ASSETS);
    auto scene = engine::Scene::create();
    auto* layer = scene->addChild(std::make_unique<engine::Layer>());
    auto* top = layer->addChild(engine::Sprite::create("demo_red.png"), 5);
    top->setName("top");
    top->setPosition(288, 512.5f);
    top->setScale(0.75f, 1);
    auto* under = layer->addChild(engine::Sprite::create("demo_blue.png"), -1);
    under->setName("under");
    under->setVisible(false);
    under->setOpacity(30);
    auto item = engine::MenuItemImage::create("demo_button.png", "demo_button_down.png", nullptr);
    item->setName("okButton");
    item->setEnabled(false);
    layer->addChild(engine::Menu::create(std::move(item)))->setName("menu");
    h.run(std::move(scene));

    const std::string json = engine::dumpNodes(*h.scene());
    // Index 1 leaves room for a single character ahead of it, so the sprite with z -1 comes first
    // and neither the scene nor the layer has an entry before it.
    EXPECT_EQ(json.find("{\"name\":\"under\""), 1u) << json;
    // Added last and without a z, the menu still precedes z 5. A missing menu fails too, since
    // npos is less than no index.
    EXPECT_LT(json.find("\"menu\""), json.find("\"top\"")) << json;
    EXPECT_NE(json.find("\"name\":\"top\",\"kind\":\"Sprite\",\"image\":\"demo_red.png\",\"x\":288,\"y\":512.5,"
                        "\"sx\":0.75,\"sy\":1,\"rot\":0,\"z\":5,\"visible\":true,\"opacity\":255"),
              std::string::npos) << json;
    EXPECT_NE(json.find("\"visible\":false,\"opacity\":30"), std::string::npos) << json;
    EXPECT_NE(json.find("\"children\":[{\"name\":\"okButton\",\"kind\":\"MenuItemImage\",\"image\":\"demo_button.png\""),
              std::string::npos) << json;
    EXPECT_NE(json.find("\"enabled\":false"), std::string::npos) << json;
}

}  // namespace
