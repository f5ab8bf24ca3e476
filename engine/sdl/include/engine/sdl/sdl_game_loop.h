// The frame loop every platform runs, with the start-up written once: the
// application's context attributes are applied before the window exists,
// SDL's events (and, with a screen, its video) come up before any thread
// starts, its first screen's pictures go to the decoders, then the display
// opens,
// the director gets the services and the view, and the application
// launches. Each frame: events, update and draw, present.
//
//   engine::sdl::LoopOptions options;
//   options.width = 576, options.height = 1024, options.headless = true;
//   options.resourceDir = "Resources";
//   std::string error;
//   auto loop = engine::sdl::GameLoop::start(app, std::move(options), &error);
//   if (!loop) ... error says why no display opened ...
//   loop->run();                  // until SDL_QUIT
//   while (loop->step()) {}       // or one frame at a time, from an outside driver
//
// A driver that owns the frame callback (a browser's animation frame) calls
// step() from it and drops the loop once step() returns false.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_services.h"

namespace engine::sdl {

struct LoopOptions {
    // 0 x 0: the screen's size, narrowed to what the renderer can draw on
    // (system bars take part of a phone's screen).
    int width = 0, height = 0;
    bool headless = false;        // a memory surface; fixed 1/60 s frames
    bool realtime = false;        // headless frames paced at 60 per second
    // Headless frames are drawn only when something reads them (saveFrame):
    // nobody sees the others, and the game does the same either way. True
    // draws and presents every frame, as a window does.
    bool drawEveryFrame = false;
    // Fixed 1/60 s frames on a window too: a driver that holds frames back
    // (a browser page under test) gets the same game time per frame as a
    // headless run.
    bool fixedFrames = false;
    // While in the background draw nothing and sleep until SDL reports the
    // way back (the phone's surface is gone). Off: frames go on, stopped
    // director and all, as a script in the background needs.
    bool sleepInBackground = false;
    std::string title = "Little Doctor";
    bool fullscreen = false;      // the window asks for the whole screen (a phone's)
    std::unique_ptr<FileSource> files;  // null: the files of resourceDir
    std::string resourceDir;
    AudioOptions audio;

    // Called with the new director before the application launches (trace
    // sinks that must see the first scene).
    std::function<void(Director&)> beforeLaunch;
    // Around the director's frame; afterFrame gets the frame's time and
    // returns false to end the loop before the frame is presented.
    std::function<void()> beforeFrame;
    std::function<bool(double dt)> afterFrame;
    // After each frame is presented.
    std::function<void()> presented;
};

class GameLoop {
public:
    // Null, with the reason in `error`, when no display opens.
    static std::unique_ptr<GameLoop> start(Application& app, LoopOptions options, std::string* error);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // One frame; false once the loop is to end (SDL_QUIT, or afterFrame said so).
    bool step();
    // Frames until step() returns false, or `frameLimit` frames when it is positive.
    void run(int frameLimit = 0);

    // Saves the frame as it stands as a PNG file, drawing it first when
    // frames are not drawn as they pass.
    bool saveFrame(const std::string& path, std::string* error);

    Director& director() { return *director_; }
    SdlDisplay& display() { return *display_; }
    EventPump& events() { return *events_; }

private:
    explicit GameLoop(LoopOptions options) : options_(std::move(options)) {}
    double nextDelta();
    void pace();

    LoopOptions options_;
    std::unique_ptr<SdlDisplay> display_;
    std::unique_ptr<Director> director_;
    std::unique_ptr<EventPump> events_;
    uint64_t last_ = 0, nextTick_ = 0;
};

}  // namespace engine::sdl
