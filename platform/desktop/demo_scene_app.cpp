// The engine demo scene: sprites that show rotation, anchor, skew, opacity
// and z-order, a touch pad, a menu, two particle systems, a label, music and
// effects. The end-to-end and screenshot tests drive it through scripts; its
// log lines are what they check.
#include <memory>
#include <string>

#include "app_factory.h"
#include "engine/engine.h"

namespace {

// The demo scene's files come from its own directory (demo_assets/), not
// from the game's asset set, so their names are built here.
std::string asset(const char* stem, const char* extension) { return std::string(stem) + extension; }

// Builds the whole demo in init() and afterwards only reacts to touches and menu items. The names
// given to the nodes are what a script's "@pad" or "@fadeButton" refers to, so renaming a node
// means changing the scripts too.
class EngineDemo : public engine::Layer {
public:
    // The class name is the one the demo script's expect-scene asks for. If the layer cannot be
    // created, the caller still gets a scene, but an empty one.
    static std::unique_ptr<engine::Scene> scene() {
        auto s = engine::Scene::create();
        s->setClassName("EngineDemo");
        if (auto layer = engine::Layer::create<EngineDemo>()) s->addChild(std::move(layer));
        return s;
    }

    bool init() override {
        if (!Layer::init()) return false;
        const engine::Size v = engine::Director::getInstance()->getVisibleSize();
        // Both factors must be set before the first add(), which places its sprite through at(). A
        // visible size of 576 x 1024 gives sx_ 0.75 and sy_ 1, so design x 384 lands at 216.
        sx_ = v.width / 768.0f;
        sy_ = v.height / 1024.0f;

        auto* bg = add("bg", asset("demo_bg", ".png"), {384, 512}, -10);
        // Fills the visible area as long as the picture is 64 x 64; a picture of another size
        // needs other divisors.
        bg->setScale(v.width / 64.0f, v.height / 64.0f);

        add("rotated", asset("demo_red", ".png"), {150, 850})->setRotation(30);
        auto* anchored = add("anchored", asset("demo_green", ".png"), {300, 800});
        anchored->setAnchorPoint({0, 0});
        add("skewed", asset("demo_blue", ".png"), {620, 850})->setSkewX(20);
        add("faded", asset("demo_yellow", ".png"), {150, 650})->setOpacity(128);
        // Added first but with the higher z-order: drawn on top.
        add("zHigh", asset("demo_blue", ".png"), {470, 640}, 2);
        add("zLow", asset("demo_green", ".png"), {420, 680}, 1);
        add("tinted", asset("demo_yellow", ".png"), {650, 650})->setColor({255, 80, 80});

        // Kept in a member because the touch callbacks need the sprite long after init() has
        // returned.
        pad_ = add("pad", asset("demo_pad", ".png"), {384, 420}, 3);
        auto padListener = std::make_shared<engine::TouchListener>();
        // A touch the pad claims stops there, so the layer's own listener does not log it as well.
        padListener->swallowTouches = true;
        padListener->onBegan = [this](const engine::Touch& t) {
            // The bounding box is in the coordinates of the pad's parent, this layer, so the touch
            // is converted to the layer's space first. Returning false leaves the touch to other
            // listeners.
            if (!pad_->boundingBox().contains(convertToNodeSpace(t.location()))) return false;
            // Restarts the count, so "pad ended" reports the moves of this touch alone.
            padMoves_ = 0;
            engine::log("pad began");
            return true;
        };
        padListener->onMoved = [this](const engine::Touch&) { ++padMoves_; };
        padListener->onEnded = [this](const engine::Touch&) { engine::log("pad ended after %d moves", padMoves_); };
        padListener->onCancelled = [this](const engine::Touch&) { engine::log("pad cancelled"); };
        pad_->addTouchListener(padListener);

        auto layerListener = std::make_shared<engine::TouchListener>();
        layerListener->onBegan = [](const engine::Touch& t) {
            engine::log("layer began at %.0f,%.0f", t.location().x, t.location().y);
            // Claims any touch that gets this far, wherever it lies; without this, "layer ended"
            // would not follow.
            return true;
        };
        layerListener->onEnded = [](const engine::Touch&) { engine::log("layer ended"); };
        addTouchListener(layerListener);

        auto sound = engine::MenuItemImage::create(asset("demo_button", ".png"), asset("demo_button_down", ".png"),
                                                   [this](engine::Node*) { playSounds(); });
        sound->setName("soundButton");
        // Item positions count from the menu's origin in the middle of the view, so that origin is
        // subtracted. In a 768 x 1024 view, {200, 150} becomes {-184, -362}.
        sound->setPosition(at({200, 150}) - menuOrigin(v));
        auto fade = engine::MenuItemImage::create(asset("demo_button", ".png"), asset("demo_button_down", ".png"),
                                                  [](engine::Node*) {
                                                      engine::log("menu fadeButton");
                                                      // scene() is static, so this callback needs no
                                                      // pointer to the layer it is about to replace. The
                                                      // demo script waits 0.5 and then 0.6 seconds after
                                                      // the tap, just longer than the 1.0 given here,
                                                      // before it checks the scene.
                                                      engine::Director::getInstance()->replaceScene(scene(), 1.0f);
                                                  });
        fade->setName("fadeButton");
        fade->setPosition(at({568, 150}) - menuOrigin(v));
        // Both items are moved into the menu, which leaves `sound` and `fade` empty; names and
        // positions have to be set before this line.
        auto* menu = addChild(engine::Menu::create(std::move(sound), std::move(fade)), 5);
        menu->setName("menu");

        auto* sparkle = addChild(engine::ParticleSystem::create(asset("demo_sparkle", ".plist")), 6);
        sparkle->setName("sparkle");
        sparkle->setPosition(at({384, 560}));
        auto* swirl = addChild(engine::ParticleSystem::create(asset("demo_swirl", ".plist")), 6);
        swirl->setName("swirl");
        swirl->setPosition(at({620, 420}));

        auto* title = addChild(engine::Label::create("Engine demo", asset("DemoSans", ".ttf"), 48), 7);
        title->setName("title");
        title->setPosition(at({384, 970}));
        title->setColor({20, 40, 120});

        // Asked for again whenever fadeButton builds a new scene, since init() then runs anew.
        engine::Director::getInstance()->audio().playBackgroundMusic(asset("demo_music", ".mp3"), true);
        return true;
    }

private:
    // Scales each axis by its own factor, so the layout stretches with the view and keeps no fixed
    // aspect.
    engine::Vec2 at(engine::Vec2 design) const { return {design.x * sx_, design.y * sy_}; }
    static engine::Vec2 menuOrigin(engine::Size v) { return {v.width / 2, v.height / 2}; }

    engine::Sprite* add(const char* name, const std::string& image, engine::Vec2 design, int z = 0) {
        auto* s = addChild(engine::Sprite::create(image), z);
        s->setName(name);
        s->setPosition(at(design));
        return s;
    }

    // A loop, a beep and a tone; with two channels the tone takes the beep's
    // channel, and stopping the beep's id must leave the tone alone.
    void playSounds() {
        engine::log("menu soundButton");
        engine::Audio& audio = engine::Director::getInstance()->audio();
        const unsigned loop = audio.playEffect(asset("demo_loop", ".wav"), true);
        const unsigned beep = audio.playEffect(asset("demo_beep", ".wav"));
        const unsigned tone = audio.playEffect(asset("demo_tone", ".mp3"));
        audio.stopEffect(beep);
        // The volume logged below shows what became of this 5: a volume of 1 would be logged as
        // 128.
        audio.setEffectsVolume(5.0f);
        const engine::AudioBackend& device = audio.backend();
        // The loop's state decides for all three sounds: when there is none, only the "no mixer"
        // line is logged.
        if (const auto looping = device.effectState(loop)) {
            auto playing = [&](unsigned id) { return int(device.effectState(id)->playing); };
            engine::log("playing loop=%d beep=%d tone=%d", playing(loop), playing(beep), playing(tone));
            // In the mixer's steps of 0 to 128.
            engine::log("channel volume %d", int(looping->volume * 128 + 0.5f));
        } else {
            engine::log("playing: no mixer");
        }
        // The loop was started with repeat on and would otherwise play on after this function.
        audio.stopEffect(loop);
        // Comes after the logging, so it cannot disturb the channels reported above.
        audio.playEffect(asset("demo_missing", ".wav"));
    }

    float sx_ = 1, sy_ = 1;
    engine::Sprite* pad_ = nullptr;
    int padMoves_ = 0;
};

class DemoSceneApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* d = engine::Director::getInstance();
        // Must come before EngineDemo::scene(), whose init() reads the visible size. The height
        // stays 1024 and the width follows the window's shape, which is why sx_ can differ from 1.
        d->view()->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
        d->runWithScene(EngineDemo::scene());
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director* d = engine::Director::getInstance();
        // Whatever is stopped or paused here has its counterpart in
        // applicationWillEnterForeground(); keep the two lists matched.
        d->stopAnimation();
        d->audio().pauseBackgroundMusic();
        d->audio().pauseAllEffects();
    }
    void applicationWillEnterForeground() override {
        engine::Director* d = engine::Director::getInstance();
        d->startAnimation();
        d->audio().resumeBackgroundMusic();
        d->audio().resumeAllEffects();
    }
};

}  // namespace

// game_app_factory.cpp defines the same function, so a program links one or the other.
std::unique_ptr<engine::Application> makeApplication() { return std::make_unique<DemoSceneApp>(); }
