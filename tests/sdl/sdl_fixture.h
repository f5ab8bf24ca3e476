// A headless SDL director for backend tests: software renderer on a memory
// surface, the demo assets plus the broken files of fixtures/, log lines
// kept, and pixels read back in view coordinates.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/engine.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_renderer.h"

namespace sdltest {

// Files a test made first, then the fixture directory, then the demo assets.
class TestFiles : public engine::FileSource {
public:
    std::optional<std::string> read(const std::string& name) override {
        if (auto it = made.find(name); it != made.end()) return it->second;
        if (auto f = fixtures_.read(name)) return f;
        return demo_.read(name);
    }
    std::map<std::string, std::string> made;

private:
    engine::DirectoryFiles fixtures_{FIXTURE_DIR};
    engine::DirectoryFiles demo_{DEMO_ASSETS};
};

struct Rgba {
    int r, g, b, a;
};

class SdlScene {
public:
    // atlasPageSize 0: every image on a texture of its own.
    explicit SdlScene(int w = 200, int h = 200, bool audio = false, int atlasPageSize = 0,
                      bool decodeInBackground = false);
    ~SdlScene();

    engine::Director& director() { return *director_; }
    TestFiles& files() { return *files_; }
    engine::sdl::SdlRenderer& renderer() { return *renderer_; }
    engine::sdl::SdlDisplay& display() { return *display_; }
    // A layer in a running scene (design resolution = frame size, scale 1).
    engine::Layer& layer() { return *layer_; }
    void frame() { director_->frame(1 / 60.0f); }
    // The pixel at view (x, y), origin top-left.
    Rgba pixel(int x, int y);
    int logCount(const std::string& start) const;
    // The whole frame's pixels, row after row.
    std::vector<Uint8> framePixels();
    std::vector<std::string> logs;

private:
    std::unique_ptr<engine::sdl::SdlDisplay> display_;
    TestFiles* files_ = nullptr;
    std::unique_ptr<engine::Director> director_;
    engine::sdl::SdlRenderer* renderer_ = nullptr;
    engine::Layer* layer_ = nullptr;
    int sink_ = 0;
    SDL_Surface* pixels_ = nullptr;
};

}  // namespace sdltest
