// Touches, lifecycle and device resets from the SDL event queue.
#include "engine/sdl/sdl_events.h"

#include <vector>

#include "engine/application.h"
#include "engine/sdl/sdl_audio_focus.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/touch.h"

namespace engine::sdl {
namespace {

// Fingers get ids from 1; the mouse is finger 0.
int fingerId(SDL_FingerID id) { return 1 + int(uint64_t(id) & 0x3fffffff); }

void refreshLabels(Scene* scene) {
    if (!scene) return;
    std::vector<Node*> nodes;
    collectInDrawOrder(*scene, nodes);
    for (Node* n : nodes) {
        if (auto* label = dynamic_cast<Label*>(n)) label->refresh();
    }
}

}  // namespace

void reloadTextures(Director& director) {
    director.textures().reloadAll();
    director.fonts().beginReload();
    refreshLabels(director.outgoingScene());
    refreshLabels(director.runningScene());
}

void EventPump::resetDevice() {
    // SDL made the window a new GPU context, but the old renderer keeps the
    // dead one: every call on it would fail.
    std::string error;
    if (display_ && !display_->recreateRenderer(&error)) log("cannot recreate the renderer: %s", error.c_str());
    reloadTextures(director_);
}

void EventPump::followWindowSize() {
    // A tablet turned, a fold opened, a window dragged larger: the next
    // screens fill the new frame; the running one keeps its size, centred.
    if (!display_ || !display_->followWindowSize()) return;
    director_.setFrameSize({float(display_->width()), float(display_->height())});
    scale_ = display_->pixelsPerPoint();
}

void EventPump::enterBackground() {
    if (background_) return;
    background_ = true;
    mouseDown_ = false;
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    } else {
        director_.stopAnimation();
    }
}

void EventPump::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    } else {
        director_.startAnimation();
    }
}

void EventPump::handle(const SDL_Event& e) {
    const Size frame = director_.getFrameSize();
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    // Short of memory (the phone's onLowMemory and onTrimMemory): the
    // pictures the screen does not show go; one shown again decodes anew.
    case SDL_APP_LOWMEMORY: director_.giveBackHiddenPictures(); break;
    case SDL_APP_WILLENTERBACKGROUND: enterBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: enterForeground(); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: enterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: enterForeground(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: followWindowSize(); break;
        default: break;
        }
        break;
    // Only the textures are gone: upload them again to the same renderer.
    case SDL_RENDER_TARGETS_RESET: reloadTextures(director_); break;
    case SDL_RENDER_DEVICE_RESET: resetDevice(); break;
    case SDL_KEYDOWN:
        // The phone's Back (button or gesture); Escape is the desktop's.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE)) director_.queueBack();
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touches already arrive as finger events; skip SDL's mouse copies.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        director_.queueTouch(TouchPhase::Began, 0, toView(float(e.button.x), float(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        director_.queueTouch(TouchPhase::Moved, 0, toView(float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        director_.queueTouch(TouchPhase::Ended, 0, toView(float(e.button.x), float(e.button.y)));
        break;
    case SDL_FINGERDOWN:
        director_.queueTouch(TouchPhase::Began, fingerId(e.tfinger.fingerId),
                             {e.tfinger.x * frame.width, e.tfinger.y * frame.height});
        break;
    case SDL_FINGERMOTION:
        director_.queueTouch(TouchPhase::Moved, fingerId(e.tfinger.fingerId),
                             {e.tfinger.x * frame.width, e.tfinger.y * frame.height});
        break;
    case SDL_FINGERUP:
        director_.queueTouch(TouchPhase::Ended, fingerId(e.tfinger.fingerId),
                             {e.tfinger.x * frame.width, e.tfinger.y * frame.height});
        break;
    default:
        if (e.type == audioFocusEvent()) {
            if (Application* app = Application::getInstance()) app->applicationAudioFocusChanged(e.user.code != 0);
        }
        break;
    }
}

}  // namespace engine::sdl
