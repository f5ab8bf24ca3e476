// SDL events into touches and lifecycle calls.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdl/sdl_audio_focus.h"
#include "engine/sdl/sdl_events.h"
#include "sdl_fixture.h"

namespace {

using sdltest::SdlScene;

// Turns each touch into a line such as "began 10,80", so a test compares the whole sequence at
// once and an extra, missing or reordered touch fails it. The listeners hold a pointer to this
// object: keep it alive and in place while touches can still arrive.
struct Recorder {
    std::vector<std::string> seen;
    void attach(engine::Layer& layer) {
        auto l = std::make_shared<engine::TouchListener>();
        auto note = [this](const char* what, const engine::Touch& t) {
            // The cast drops the fraction of each coordinate, so the text compares exactly.
            seen.push_back(std::string(what) + " " + std::to_string(int(t.location().x)) + "," +
                           std::to_string(int(t.location().y)));
        };
        l->onBegan = [note](const engine::Touch& t) { note("began", t); return true; };
        l->onMoved = [note](const engine::Touch& t) { note("moved", t); };
        l->onEnded = [note](const engine::Touch& t) { note("ended", t); };
        layer.addTouchListener(l);
    }
};

// Coordinates are window pixels with y running down from the top. `which` is the mouse's id;
// SDL_TOUCH_MOUSEID there marks a mouse event SDL made out of a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The event's button state stays 0 even in the middle of a drag, so the pump can only know of the
// press from the button event before it.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, from 0 to 1, not pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(Touches, MouseIsTheFingerAndItsTouchCopiesAreIgnored) {
    SdlScene s(200, 100);
    Recorder r;
    r.attach(s.layer());
    engine::sdl::EventPump pump(s.director());
    pump.handle(mouseMotion(5, 5));  // no button: no touch
    pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    pump.handle(mouseMotion(30, 40));
    pump.handle(mouseMotion(31, 41, SDL_TOUCH_MOUSEID));
    pump.handle(mouseButton(SDL_MOUSEBUTTONUP, 50, 60));
    s.frame();
    // The scene's y runs up from the bottom of the 100-high window: 20 becomes 80, 40 becomes 60
    // and 60 becomes 40. The motion before the press and the one marked as a touch copy leave no
    // entry.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"began 10,80", "moved 30,60", "ended 50,40"}));
}

TEST(Touches, FirstFingerIsTheTouchUntilItLifts) {
    SdlScene s(200, 100);
    Recorder r;
    r.attach(s.layer());
    engine::sdl::EventPump pump(s.director());
    pump.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    pump.handle(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    pump.handle(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    pump.handle(finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    pump.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    s.frame();
    // 0.5 of 200 x 100 gives 100,50, and the lift at 0.25 gives 50,50. Finger 8 goes down, moves
    // and lifts in between without adding an entry or ending finger 7's touch.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"began 100,50", "ended 50,50"}));
}

// Counts the lifecycle calls. The tests only construct it and never hand it to the pump or the
// director, so being alive has to be enough for the calls to reach it.
class CountingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    void applicationAudioFocusChanged(bool gained) override { focus.push_back(gained); }
    int background = 0, foreground = 0;
    std::vector<bool> focus;
};

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// For events whose type is the whole message.
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(Lifecycle, EachChangeCallsTheHandlerOnce) {
    struct Row {
        const char* name;
        std::vector<SDL_Event> events;
        int background, foreground;
    };
    // Hiding and minimising together count as one move to the background, restoring and showing as
    // one return. The last row mixes system and window events: each undoes the other kind, so both
    // must work on one shared state.
    const Row rows[] = {
        {"minimise then restore", {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                                   windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_SHOWN)}, 1, 1},
        {"system background and foreground", {plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND)}, 1, 1},
        {"shown while in the foreground", {windowEvent(SDL_WINDOWEVENT_SHOWN)}, 0, 0},
        {"two round trips", {plain(SDL_APP_WILLENTERBACKGROUND), windowEvent(SDL_WINDOWEVENT_RESTORED),
                             windowEvent(SDL_WINDOWEVENT_MINIMIZED), plain(SDL_APP_DIDENTERFOREGROUND)}, 2, 2},
    };
    for (const Row& row : rows) {
        // Scene, application and pump are new for each row, so no count or background state
        // carries over.
        SdlScene s;
        CountingApp app;
        engine::sdl::EventPump pump(s.director());
        for (const SDL_Event& e : row.events) pump.handle(e);
        EXPECT_EQ(app.background, row.background) << row.name;
        EXPECT_EQ(app.foreground, row.foreground) << row.name;
    }
}

// With no application alive the pump's effect shows on the director itself.
TEST(Lifecycle, WithoutAnApplicationTheFrameLoopStopsAndStarts) {
    SdlScene s;
    engine::sdl::EventPump pump(s.director());
    pump.handle(plain(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_FALSE(s.director().isAnimating());
    pump.handle(plain(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_TRUE(s.director().isAnimating());
    pump.handle(plain(SDL_QUIT));
    EXPECT_TRUE(pump.quitRequested());
}

}  // namespace

// The host's audio-focus changes, queued from its own thread, reach the
// application in order when the game's thread pumps them.
TEST(Lifecycle, AudioFocusChangesQueuedFromAnotherThreadReachTheApplication) {
    SdlScene s;
    CountingApp app;
    engine::sdl::EventPump pump(s.director());
    // Drops whatever opening the scene has queued, so a stray window event can't upset the count
    // checked at the end.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::thread host([] {
        for (bool gained : {false, true, false}) EXPECT_TRUE(engine::sdl::pushAudioFocusChange(gained));
    });
    // All three changes must be queued before the polling starts, as that loop stops at the first
    // empty queue.
    host.join();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pump.handle(e);
    EXPECT_EQ(app.focus, (std::vector<bool>{false, true, false}));
    // Losing the audio focus is not a move to the background.
    EXPECT_EQ(app.background + app.foreground, 0);
}
