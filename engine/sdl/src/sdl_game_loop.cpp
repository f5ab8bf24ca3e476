// Start-up in its one order, and the frame: events, update, draw, present.
#include "engine/sdl/sdl_game_loop.h"

#include <SDL2/SDL.h>

namespace engine::sdl {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

// The attributes the application asked for, for the GL context SDL creates
// with the window.
void applyContextAttrs() {
    const GLContextAttrs a = View::glContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}

}  // namespace

std::unique_ptr<GameLoop> GameLoop::start(Application& app, LoopOptions options, std::string* error) {
    app.initGLContextAttrs();
    // SDL may start a helper process as its events come up (the session
    // bus): no decoder may be running yet, or the child can inherit a lock
    // one of them held, and hang the start. The display's opening counts
    // the subsystem again; SDL_Quit ends both.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // The first screen's pictures decode while the display opens.
    const bool ownFiles = !options.files;
    std::unique_ptr<FileSource> files =
        ownFiles ? std::make_unique<DirectoryFiles>(options.resourceDir) : std::move(options.files);
    int width = options.width, height = options.height;
    const bool screenSized = width <= 0 || height <= 0;
    // Video stays initialised from here to SDL_Quit: GL attributes set now
    // would be reset by a fresh start of the video subsystem.
    if (!options.headless && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        applyContextAttrs();
        SDL_DisplayMode mode;
        if (screenSized && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        }
    }
    if (width <= 0 || height <= 0) {
        width = 768;
        height = 1024;
    }
    auto early = std::make_unique<EarlyPictures>(*files, app.firstScreenPictures());

    std::unique_ptr<GameLoop> loop(new GameLoop(std::move(options)));
    LoopOptions& o = loop->options_;
    loop->display_ = SdlDisplay::open({width, height, o.headless, o.title, o.fullscreen}, error);
    if (!loop->display_) {
        SDL_Quit();
        return nullptr;
    }
    // The surface can be smaller than the screen (system bars): draw at its size.
    int outW = 0, outH = 0;
    if (screenSized && !o.headless && SDL_GetRendererOutputSize(loop->display_->renderer(), &outW, &outH) == 0 &&
        outW > 0 && outH > 0 && (outW != width || outH != height)) {
        width = outW;
        height = outH;
        loop->display_->setFrameSize(width, height);
    }

    Services services = makeServices(*loop->display_, std::move(files), o.audio, SdlImageLoader::kAtlasPageSize,
                                     std::move(early));
    if (ownFiles) services.resourceDir = o.resourceDir;
    loop->director_ = std::make_unique<Director>(std::move(services));
    loop->director_->setDrawEnabled(!o.headless || o.drawEveryFrame);
    if (o.beforeLaunch) o.beforeLaunch(*loop->director_);
    loop->director_->setView(View::create("Tutorial", {float(width), float(height)}));
    app.applicationDidFinishLaunching();

    loop->events_ = std::make_unique<EventPump>(*loop->director_, *loop->display_);
    loop->last_ = loop->nextTick_ = SDL_GetPerformanceCounter();
    return loop;
}

GameLoop::~GameLoop() {
    // Textures die with the director, before the renderer they live on.
    events_.reset();
    director_.reset();
    display_.reset();
    SDL_Quit();
}

double GameLoop::nextDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const bool fixed = options_.headless || options_.fixedFrames;
    const double dt = fixed ? kFixedFrame : double(now - last_) / double(SDL_GetPerformanceFrequency());
    last_ = now;
    return dt;
}

void GameLoop::pace() {
    if (!options_.headless || !options_.realtime) return;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    nextTick_ += uint64_t(kFixedFrame * double(freq));
    const uint64_t t = SDL_GetPerformanceCounter();
    if (nextTick_ > t) {
        SDL_Delay(Uint32(double(nextTick_ - t) * 1000.0 / double(freq)));
    } else {
        nextTick_ = t;
    }
}

bool GameLoop::step() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) events_->handle(e);
    if (events_->quitRequested()) return false;
    if (options_.sleepInBackground && events_->isInBackground()) {
        // The surface is gone: draw nothing until SDL reports the way back.
        if (SDL_WaitEvent(&e)) events_->handle(e);
        last_ = SDL_GetPerformanceCounter();
        return true;
    }
    const double dt = nextDelta();
    if (options_.beforeFrame) options_.beforeFrame();
    director_->frame(float(dt));
    if (options_.afterFrame && !options_.afterFrame(dt)) return false;
    if (director_->isDrawEnabled()) {
        display_->present();
        if (options_.presented) options_.presented();
    }
    pace();
    return true;
}

bool GameLoop::saveFrame(const std::string& path, std::string* error) {
    // A shot shows the scene as it is: pixels still decoding are waited
    // for, also those a drawn frame left a sprite's old picture in for.
    if (!director_->isDrawEnabled() || director_->lastDrawShowedOldPictures()) director_->drawEveryPictureUp();
    return display_->saveScreenshot(path, error);
}

void GameLoop::run(int frameLimit) {
    for (int frames = 0; frameLimit <= 0 || frames < frameLimit; ++frames) {
        if (!step()) return;
    }
}

}  // namespace engine::sdl
