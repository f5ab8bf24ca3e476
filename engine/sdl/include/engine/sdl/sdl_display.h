// Where frames go: a window with an accelerated SDL renderer, or, headless,
// a software renderer drawing into a memory surface (no display needed, and
// the same pixels on every machine, which screenshot tests rely on).
// Headless with SDL_RENDER_DRIVER naming a GPU driver (opengles2, as on a
// phone), the frames go to a hidden window on that driver instead: that
// needs a display (an X server without a screen will do).
//
//   std::string error;
//   auto display = engine::sdl::SdlDisplay::open({576, 1024, /*headless*/ true}, &error);
//   ... draw ...
//   display->saveScreenshot("frame.png", &error);
//   display->present();
//
// When the GPU context is lost for good (Android, behind an interstitial
// ad) the renderer must be made anew: recreateRenderer() does it, and the
// image loader, fonts and renderer follow through rendererHandle().
#pragma once

#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

struct DisplayOptions {
    int width = 576;
    int height = 1024;
    bool headless = false;
    std::string title = "Little Doctor";
    // A phone's window: SDL hides the system bars (sticky immersive on Android).
    bool fullscreen = false;
};

class SdlDisplay {
public:
    // Null with the reason in `error` when no display can be opened. A
    // window is refused on the offscreen and dummy video drivers unless they
    // were asked for by name, so a machine without a display says so.
    static std::unique_ptr<SdlDisplay> open(const DisplayOptions& options, std::string* error);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // The current renderer: do not keep it past a device reset.
    SDL_Renderer* renderer() const { return handle_->get(); }
    std::shared_ptr<const RendererHandle> rendererHandle() const { return handle_; }
    // Destroys the renderer (and every texture on it) and makes a new one
    // with the same flags, logical size and scale; textures must then be
    // uploaded again. False with the reason when none could be made.
    bool recreateRenderer(std::string* error);
    SDL_Window* window() const { return window_; }  // null or hidden when headless
    bool isHeadless() const { return headless_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Frame pixels per window coordinate (high-density screens).
    float pixelsPerPoint() const { return framePerPoint_; }
    // A window's frame becomes w x h pixels, drawn on the whole renderer
    // output (its logical size). Headless frames keep the size they opened with.
    void setFrameSize(int w, int h);
    // After the window changed size: the frame follows it, with as many
    // pixels per window coordinate as before. False when the size stays
    // (no window, headless, or the same size).
    bool followWindowSize();

    // The frame drawn so far, as RGBA32; the caller frees it. Read before present().
    SDL_Surface* readPixels() const;
    bool saveScreenshot(const std::string& path, std::string* error) const;
    void present();

private:
    SdlDisplay() = default;
    SDL_Renderer* createRenderer() const;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    std::shared_ptr<RendererHandle> handle_ = std::make_shared<RendererHandle>(nullptr);
    Uint32 rendererFlags_ = 0;
    int rendererIndex_ = -1;  // the render driver asked for; -1: SDL's choice
    bool headless_ = false;
    int width_ = 0, height_ = 0;
    float framePerPoint_ = 1;
};

}  // namespace engine::sdl
