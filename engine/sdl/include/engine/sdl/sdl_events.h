// SDL events into the engine: the mouse and fingers become the single touch,
// the Back key (and Escape) the director's Back, window minimise/hide/restore
// and the system's background and foreground events call the application's
// handlers (once per change), and so do the host's audio-focus changes
// (sdl_audio_focus.h); the system short of memory gives back the pictures
// the screen does not show; a window that changed size gives the
// director its new frame, and a lost GPU device gets the display a new
// renderer and reloads every texture in use.
//
//   engine::sdl::EventPump pump(director, display);
//   SDL_Event e;
//   while (SDL_PollEvent(&e)) pump.handle(e);
//   if (pump.quitRequested()) ...
#pragma once

#include <SDL2/SDL.h>

#include "engine/director.h"
#include "engine/sdl/sdl_display.h"

namespace engine::sdl {

class EventPump {
public:
    EventPump(Director& director, SdlDisplay& display)
        : director_(director), display_(&display), scale_(display.pixelsPerPoint()) {}
    // Without a display a device reset can only reload onto the renderer
    // there is, which survives lost textures but not a lost context.
    explicit EventPump(Director& director, float pixelsPerPoint = 1) : director_(director), scale_(pixelsPerPoint) {}

    void handle(const SDL_Event& e);
    bool quitRequested() const { return quit_; }

    // The application's background and foreground handlers (or, without an
    // application, the frame loop's stop and start); repeats are ignored.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

private:
    Vec2 toView(float x, float y) const { return {x * scale_, y * scale_}; }

    void resetDevice();
    void followWindowSize();

    Director& director_;
    SdlDisplay* display_ = nullptr;
    float scale_;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
};

// Uploads every cached texture again and re-renders every label of the
// running and outgoing scenes (after the GPU device was reset).
void reloadTextures(Director& director);

}  // namespace engine::sdl
