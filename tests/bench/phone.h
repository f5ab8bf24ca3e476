// A headless phone for benchmarks: the SDL software renderer on a 576 x 1024
// memory surface (or another size), the real Resources/, silent audio, and the game's screens
// built on it, each brought to its busiest state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_renderer.h"

class LevelFrame;
struct LevelInfo;

namespace bench {

class Phone {
public:
    // The configuration measured: atlas pages (0: none), blits of
    // rectangles on the software renderer, and images decoded on worker
    // threads (as the program does) or on the spot.
    struct Options {
        int atlasPageSize = engine::sdl::SdlImageLoader::kAtlasPageSize;
        bool blitRectangles = true;
        bool decodeInBackground = true;
        // A GPU render driver ("opengles2"), on the X server of
        // DOCTOR_GL_DISPLAY; null: the software renderer.
        const char* renderDriver = nullptr;
        // The frame in pixels.
        int width = 576, height = 1024;
    };
    // The GL display benchmarks draw on, or null (and why) without one.
    static const char* glDisplay();
    Phone() : Phone(Options{}) {}
    explicit Phone(Options options);
    ~Phone();
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    engine::Director& director() { return *director_; }
    engine::sdl::SdlRenderer& renderer() { return *renderer_; }
    engine::sdl::SdlDisplay& display() { return *display_; }
    void frames(int n);
    // A tap at the centre of the node's box: down one frame, up the next.
    void tap(const engine::Node& node);

private:
    std::unique_ptr<engine::sdl::SdlDisplay> display_;
    std::unique_ptr<engine::Director> director_;
    engine::sdl::SdlRenderer* renderer_ = nullptr;
};

struct Screen {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> build;
    // Brings the running scene to the state measured (after a second of
    // settling in); may poke the screen's members.
    std::function<void(Phone&)> busy;
    // Called before each measured frame `frame` (0, 1, ...) to keep it busy.
    std::function<void(Phone&, int frame)> keepBusy;
};

const std::vector<Screen>& screens();
// Runs the screen until its pictures are up and brings it to its busy state.
void show(Phone& phone, const Screen& screen);
// Runs the level's scene for a second and until its pictures are up; its
// layer, or null.
LevelFrame* startLevel(Phone& phone, const LevelInfo& level);
// Each level that ends with a completion popup, started on a phone of its
// own: its name ("Level3") and its layer (null if it has none).
void forEachLevelWithAPopup(const std::function<void(Phone&, LevelFrame*, const std::string& name)>& play);

// Every sprite that draws this frame (visible all the way up, not fully
// transparent), in drawing order.
std::vector<const engine::Sprite*> drawnSprites(engine::Node& root);
// Image files a scene's sprites use (no labels, no particles).
std::vector<std::string> imagesOf(engine::Node& root);

}  // namespace bench
