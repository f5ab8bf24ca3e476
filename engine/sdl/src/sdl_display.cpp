// Window or offscreen surface, the SDL renderer on it, and screenshots.
#include "engine/sdl/sdl_display.h"

#include <cmath>
#include <cstring>

#include <SDL2/SDL_image.h>

#include "engine/sdl/sdl_png_file.h"

namespace engine::sdl {

namespace {

// The render driver SDL_RENDER_DRIVER names, unless it is the software one
// (which headless runs use on a memory surface anyway).
const char* namedGpuDriver() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!named || !*named || SDL_strcasecmp(named, "software") == 0) return nullptr;
    return named;
}

int renderDriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcasecmp(info.name, name) == 0) return i;
    }
    return -1;
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::open(const DisplayOptions& o, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<SdlDisplay> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (o.width <= 0 || o.height <= 0) return fail("the frame size must be positive");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
    std::unique_ptr<SdlDisplay> d(new SdlDisplay());
    d->width_ = o.width;
    d->height_ = o.height;
    d->headless_ = o.headless;
    const char* gpuDriver = o.headless ? namedGpuDriver() : nullptr;
    if (gpuDriver) {
        // The phone's renderer without a screen: a hidden window on the
        // driver named, and nothing else (SDL would fall back to another).
        d->rendererIndex_ = renderDriverIndex(gpuDriver);
        if (d->rendererIndex_ < 0) return fail(std::string("no render driver named ") + gpuDriver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());
        d->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, o.width,
                                      o.height, SDL_WINDOW_HIDDEN);
        if (!d->window_) return fail(std::string("cannot open a hidden window: ") + SDL_GetError());
        // No vsync: headless frames go as fast as they can.
        d->rendererFlags_ = SDL_RENDERER_ACCELERATED;
        d->handle_->replace(d->createRenderer());
        if (!d->renderer()) return fail(std::string("cannot create the ") + gpuDriver + " renderer: " + SDL_GetError());
        SDL_RenderSetLogicalSize(d->renderer(), o.width, o.height);
    } else if (o.headless) {
        d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!d->surface_) return fail(SDL_GetError());
        d->handle_->replace(d->createRenderer());
        if (!d->renderer()) return fail(SDL_GetError());
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !asked) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return fail("no display found (SDL fell back to its " + std::string(driver) + " video driver)");
        }
        // A desktop window can be resized; the frame follows it (followWindowSize).
        const Uint32 shape = o.fullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_RESIZABLE;
        d->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                      o.height, SDL_WINDOW_ALLOW_HIGHDPI | shape);
        if (!d->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
        d->rendererFlags_ = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
        SDL_Renderer* r = d->createRenderer();
        if (!r) {
            d->rendererFlags_ = SDL_RENDERER_SOFTWARE;
            r = d->createRenderer();
        }
        if (!r) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
        d->handle_->replace(r);
        // The frame keeps its pixel size whatever the window's point size.
        d->setFrameSize(o.width, o.height);
    }
    IMG_Init(IMG_INIT_PNG);
    return d;
}

SDL_Renderer* SdlDisplay::createRenderer() const {
    return window_ ? SDL_CreateRenderer(window_, rendererIndex_, rendererFlags_) : SDL_CreateSoftwareRenderer(surface_);
}

bool SdlDisplay::recreateRenderer(std::string* error) {
    SDL_Renderer* old = renderer();
    // Settings live in SDL's renderer record, not on the GPU: a dead
    // context still reports them (the game loop may have changed them).
    int logicalW = 0, logicalH = 0;
    float scaleX = 1, scaleY = 1;
    SDL_bool integerScale = SDL_FALSE;
    if (old) {
        SDL_RenderGetLogicalSize(old, &logicalW, &logicalH);
        SDL_RenderGetScale(old, &scaleX, &scaleY);
        integerScale = SDL_RenderGetIntegerScale(old);
        // A window takes one renderer at a time.
        SDL_DestroyRenderer(old);
    }
    SDL_Renderer* r = createRenderer();
    handle_->replace(r);
    if (!r) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetIntegerScale(r, integerScale);
    // A logical size sets the scale itself.
    if (logicalW > 0 && logicalH > 0) {
        SDL_RenderSetLogicalSize(r, logicalW, logicalH);
    } else {
        SDL_RenderSetScale(r, scaleX, scaleY);
    }
    return true;
}

SdlDisplay::~SdlDisplay() {
    if (renderer()) SDL_DestroyRenderer(renderer());
    // Textures that outlive the display must not touch the freed handles.
    handle_->replace(nullptr);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlDisplay::setFrameSize(int w, int h) {
    if (headless_ || !window_ || w <= 0 || h <= 0) return;
    width_ = w;
    height_ = h;
    // Same aspect as the output: SDL scales without bars, and its finger
    // and mouse coordinates stay the window's own.
    if (renderer()) SDL_RenderSetLogicalSize(renderer(), w, h);
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    framePerPoint_ = windowW > 0 ? float(w) / float(windowW) : 1.0f;
}

bool SdlDisplay::followWindowSize() {
    if (headless_ || !window_) return false;
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const int w = int(std::lround(float(windowW) * framePerPoint_));
    const int h = int(std::lround(float(windowH) * framePerPoint_));
    if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return false;
    setFrameSize(w, h);
    return true;
}

SDL_Surface* SdlDisplay::readPixels() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool SdlDisplay::saveScreenshot(const std::string& path, std::string* error) const {
    SDL_Surface* s = readPixels();
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // Screenshots are opaque frames: alpha left by blending is not part of the picture.
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) row[x * 4 + 3] = 255;
    }
    const bool ok = savePngFile(s, path, error);
    SDL_FreeSurface(s);
    return ok;
}

void SdlDisplay::present() {
    if (window_ && renderer()) SDL_RenderPresent(renderer());
}

}  // namespace engine::sdl
