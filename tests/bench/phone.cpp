// The benchmark phone and the table of screens in their busiest states.
#include "phone.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>

#include "HelloWorld.h"
#include "LevelFrame.h"
#include "Levels.h"
#include "LevelScreen.h"
#include "LevelScreen1.h"
#include "LevelScreen2.h"
#include "LevelScreen7.h"
#include "engine/sdl/sdl_font_renderer.h"
#include "engine/sdl/sdl_image_loader.h"

namespace bench {

// Builds a headless game on SDL and brings its scenes to a repeatable state for measuring. A table
// pairs each scene's maker with a step that makes it busy and one that keeps it so. Showing a
// screen runs its scene, lets its pictures load and only then applies the busy step, which looks
// for its layer in the running scene and so needs that order. Two tree walks report the sprites
// that draw and the pictures a scene uses.
const char* Phone::glDisplay() { return SDL_getenv("DOCTOR_GL_DISPLAY"); }

Phone::Phone(Options o) {
    std::string error;
    if (o.renderDriver) {
        // As a phone draws: the driver named, with its batching.
        if (const char* x = glDisplay()) SDL_setenv("DISPLAY", x, 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.renderDriver);
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    }
    display_ = engine::sdl::SdlDisplay::open({o.width, o.height, true}, &error);
    // Hints are global to the process: reset here, they cannot carry over to the next phone, which
    // may want the software renderer.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
    if (!display_) {
        std::fprintf(stderr, "no display: %s\n", error.c_str());
        std::abort();
    }
    engine::setLogToStderr(false);
    engine::Services s;
    auto files = std::make_unique<engine::DirectoryFiles>(RESOURCE_DIR);
    // Taken before the move below: the loaders need the object itself, which stays where it is
    // when its owner changes.
    engine::FileSource& f = *files;
    s.files = std::move(files);
    s.images = std::make_unique<engine::sdl::SdlImageLoader>(*display_, f, o.atlasPageSize, o.decodeInBackground);
    s.fonts = std::make_unique<engine::sdl::SdlFontRenderer>(*display_, f);
    auto r = std::make_unique<engine::sdl::SdlRenderer>(*display_, o.blitRectangles);
    // A borrowed pointer for the counters; ownership goes on to the director with the services.
    renderer_ = r.get();
    s.renderer = std::move(r);
    director_ = std::make_unique<engine::Director>(std::move(s));
    director_->setView(engine::View::create("Tutorial", {float(o.width), float(o.height)}));
    director_->view()->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
}

Phone::~Phone() {
    // The director goes first: its loaders and renderer were built on the display.
    director_.reset();
    display_.reset();
    engine::setLogToStderr(true);
}

void Phone::frames(int n) {
    // The step is fixed, so 60 frames are one second of game time however long they take to run.
    for (int i = 0; i < n; ++i) director_->frame(1 / 60.0f);
}

void Phone::tap(const engine::Node& node) {
    // The box is in the parent's space, hence the parent's conversion below. An origin of (100,
    // 200) and a size of 40 x 60 give the centre (120, 230).
    const engine::Rect box = node.boundingBox();
    const engine::Node* parent = node.parent();
    const engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    const engine::Vec2 view = director_->convertToView(parent ? parent->convertToWorldSpace(centre) : centre);
    // Each phase gets a frame of its own, and both use the point worked out beforehand, so the
    // touch ends where it began even if the node moves in between.
    director_->queueTouch(engine::TouchPhase::Began, 0, view);
    frames(1);
    director_->queueTouch(engine::TouchPhase::Ended, 0, view);
    frames(1);
}

namespace {

template <class T>
T* layerOf(Phone& phone) {
    for (const auto& c : phone.director().runningScene()->children()) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    // A busy step on the wrong screen stops the program rather than measuring the wrong thing.
    std::abort();
}

void nothing(Phone&) {}
void still(Phone&, int) {}

// The magnified view open over the first wound with its four germs, as the
// magnifier leaves it.
void magnifiedView(Phone& phone) {
    auto* l = layerOf<LevelScreen1>(phone);
    for (engine::Sprite* s : {l->hintSprite1, l->hintSprite2}) s->setVisible(false);
    for (engine::Sprite* s : {l->magnifiedView, l->magnifiedFrame, l->germSprite1, l->germSprite2, l->germSprite3,
                              l->germSprite4}) {
        s->setVisible(true);
    }
    l->magnifierSprite->setTexture("sprey.png");
    l->sprayMode = 1;
    phone.frames(1);
}

void cellView(Phone& phone) {
    layerOf<LevelScreen2>(phone)->BloodPopupShow(0);
    phone.frames(1);
}

// A thousand taps on the wardrobe buttons, two frames each: the sparkles of
// the last two seconds are still on show.
void thousandTouches(Phone& phone) {
    auto* l = layerOf<LevelScreen7>(phone);
    engine::Sprite* buttons[] = {l->dressButtonSprite, l->pantsButtonSprite, l->gogglesButtonSprite,
                                 l->toyButtonSprite};
    // Drawing is off for the 2000 frames of tapping, and back on afterwards for the measurement.
    phone.director().setDrawEnabled(false);
    // Each run of four taps hits every button once, in a shifting order: 0, 3, 2, 1, then 1, 0, 3,
    // 2.
    for (int i = 0; i < 1000; ++i) phone.tap(*buttons[(i * 7 + i / 4) % 4]);
    phone.director().setDrawEnabled(true);
}

// Goes on tapping, a touch every two frames, so the sparkles stay.
void keepTapping(Phone& phone, int frame) {
    auto* l = layerOf<LevelScreen7>(phone);
    engine::Sprite* buttons[] = {l->dressButtonSprite, l->pantsButtonSprite, l->gogglesButtonSprite,
                                 l->toyButtonSprite};
    // Halving the frame number keeps a touch's two phases on one button: frames 0 and 1 use button
    // 0, frames 2 and 3 button 1, and frame 8 starts over.
    const engine::Node& b = *buttons[(frame / 2) % 4];
    const engine::Rect box = b.boundingBox();
    const engine::Vec2 view = phone.director().convertToView(
        b.parent()->convertToWorldSpace({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}));
    // Only queued: the caller runs the frame that delivers it, unlike Phone::tap.
    phone.director().queueTouch(frame % 2 ? engine::TouchPhase::Ended : engine::TouchPhase::Began, 0, view);
}

}  // namespace

const std::vector<Screen>& screens() {
    // The levels measured in a busier state than their start.
    struct Busy {
        int level;
        const char* state;
        void (*busy)(Phone&);
        void (*keepBusy)(Phone&, int);
    };
    static const Busy busier[] = {
        {1, "Magnified", magnifiedView, still},
        {2, "CellView", cellView, still},
        {7, "After1000Touches", thousandTouches, keepTapping},
    };
    static const std::vector<Screen> table = [] {
        static std::vector<std::string> names;  // the screens keep pointers into it
        // Room for every level up front, so push_back never reallocates: moving a short string
        // would leave the c_str() pointers handed out below dangling.
        names.reserve(kLevels.size());
        std::vector<Screen> out = {
            {"Title", [] { return HelloWorld::createScene(); }, nothing, still},
            {"LevelSelect", [] { return LevelScreen::createScene(); }, nothing, still},
        };
        for (const LevelInfo& level : kLevels) {
            Screen screen{nullptr, level.createScene, nothing, still};
            std::string name = "Level" + std::to_string(level.number);
            for (const Busy& b : busier) {
                if (b.level != level.number) continue;
                // Level 2 becomes "Level2CellView", while a level without a busier state stays
                // plain, as "Level3".
                name += b.state;
                screen.busy = b.busy;
                screen.keepBusy = b.keepBusy;
            }
            names.push_back(name);
            screen.name = names.back().c_str();
            out.push_back(screen);
        }
        return out;
    }();
    return table;
}

namespace {

// Hidden sprites count too, as a busy step may reveal them; a sprite without a texture is not
// pending.
bool anyPicturePending(const engine::Node& node) {
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node); s && s->texture() && s->texture()->arePixelsPending()) {
        return true;
    }
    for (const auto& c : node.children()) {
        if (anyPicturePending(*c)) return true;
    }
    return false;
}

// A second of game time, then until the running scene's pictures are up:
// the workers decode on the wall clock, and a busy machine can leave them
// behind the frames.
void settle(Phone& phone) {
    phone.frames(60);
    // The limit is on the wall clock; when it runs out, settling ends quietly with pictures still
    // pending.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (anyPicturePending(*phone.director().runningScene()) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        phone.frames(1);
    }
}

}  // namespace

void show(Phone& phone, const Screen& screen) {
    phone.director().runWithScene(screen.build());
    settle(phone);
    screen.busy(phone);
}

// The layer belongs to the running scene, so the pointer is good only while the phone keeps that
// scene.
LevelFrame* startLevel(Phone& phone, const LevelInfo& level) {
    phone.director().runWithScene(level.createScene());
    settle(phone);
    for (const auto& c : phone.director().runningScene()->children()) {
        if (auto* frame = dynamic_cast<LevelFrame*>(c.get())) return frame;
    }
    return nullptr;
}

void forEachLevelWithAPopup(const std::function<void(Phone&, LevelFrame*, const std::string& name)>& play) {
    for (const LevelInfo& info : kLevels) {
        if (!info.hasPopup) continue;
        // A fresh phone each round, destroyed after the call: the callback must not keep the phone
        // or the layer.
        Phone phone;
        play(phone, startLevel(phone, info), "Level" + std::to_string(info.number));
    }
}

namespace {

void collect(const engine::Node& node, std::vector<const engine::Sprite*>& out) {
    // A hidden node hides its whole subtree, whereas zero opacity below leaves out only the sprite
    // itself.
    if (!node.isVisible()) return;
    const auto& kids = node.children();
    size_t i = 0;
    // Children with negative z come before their parent, the rest after it: z of -1, 0 and 2 gives
    // -1, the node, 0, 2. This relies on the children being sorted by z.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(*kids[i], out);
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node); s && s->opacity() > 0 && s->texture()) out.push_back(s);
    for (; i < kids.size(); ++i) collect(*kids[i], out);
}

// Unlike collect, this goes into hidden nodes as well; the set drops repeats and sorts the names.
void names(engine::Node& node, std::set<std::string>& out) {
    if (auto* s = dynamic_cast<engine::Sprite*>(&node); s && !s->imageName().empty()) out.insert(s->imageName());
    for (const auto& c : node.children()) names(*c, out);
}

}  // namespace

std::vector<const engine::Sprite*> drawnSprites(engine::Node& root) {
    std::vector<const engine::Sprite*> out;
    collect(root, out);
    return out;
}

std::vector<std::string> imagesOf(engine::Node& root) {
    std::set<std::string> out;
    names(root, out);
    return {out.begin(), out.end()};
}

}  // namespace bench
