// A fixture for game tests: a harness on a 1080 x 1920 phone (576 x 1024
// visible), sound on, and helpers to build a screen and find its members.
//
//   class Level3Test : public GameTest {};
//   TEST_F(Level3Test, CottonCleansDirt) {
//       auto* level = start<LevelScreen3>();
//       drag(at("cottonSprite"), at("dirtSprite1"));
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Music.h"
#include "engine/testing/harness.h"

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(engine::Size frame = {1080, 1920}) : h(frame) { MUSIC = 1; }
    ~GameTest() override { MUSIC = 1; }

    // Runs a fresh scene of the screen class and gives back its layer.
    // A scene already running is replaced at once; one frame lets it go.
    template <class T>
    T* start() {
        h.run(T::createScene());
        if (h.director().isTransitioning()) h.step();
        return layerOf<T>();
    }
    // The running scene's layer, if it is a T.
    template <class T>
    T* layerOf() {
        engine::Scene* s = h.scene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front().get());
    }
    std::string sceneName() { return h.scene() ? h.scene()->className() : std::string(); }
    // Lets a fade finish so the new scene is the only one.
    void finishFade() { h.advance(1.1); }
    // The gear's column opened, its restart tapped, the new level faded in.
    void restartFromTheGear() {
        h.tap(at("settingsButton"));
        h.advance(0.6);
        h.tap(at("restartButton"));
        finishFade();
    }

    engine::Vec2 at(const std::string& name, engine::Vec2 offset = {}) { return h.at(name, offset); }
    // A node's position in design units of the layout tables.
    engine::Vec2 designPos(engine::Node* n) { return h.toDesign(n->position()); }

    engine::testing::Harness h;
};
