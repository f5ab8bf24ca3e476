// The game-test harness.
#include "engine/testing/harness.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/log.h"

namespace engine::testing {

// Drives a director by hand for tests: setUp builds it with a recording audio backend and a
// counting renderer, and time passes only through frames that step runs. Gestures go through play
// to touch, which queues an event in view coordinates and runs a frame to deliver it. Trace events
// and log lines gather in two vectors that the events, count and logged queries search until
// clearRecords empties them.
std::string resourceDir() {
#ifdef DOCTOR_RESOURCE_DIR
    return DOCTOR_RESOURCE_DIR;
#else
    return "Resources";
#endif
}

Harness::Harness(Size frameSize, std::string resources) {
    Services s;
    s.resourceDir = std::move(resources);
    setUp(std::move(s), frameSize);
}

Harness::Harness(Size frameSize, std::unique_ptr<FileSource> files) {
    Services s;
    s.files = std::move(files);
    setUp(std::move(s), frameSize);
}

// The raw audio_ and renderer_ pointers are taken before ownership moves through the services into
// the director, so they must not be used once it is gone.
void Harness::setUp(Services s, Size frameSize) {
    auto audio = std::make_unique<RecordingAudioBackend>();
    audio_ = audio.get();
    s.audio = std::move(audio);
    auto renderer = std::make_unique<CountingRenderer>();
    renderer_ = renderer.get();
    s.renderer = std::move(renderer);
    director_ = std::make_unique<Director>(std::move(s));
    director_->setView(View::create("Tutorial", frameSize));
    // The height stays 1024 and the width follows the frame: 1080 x 1920 gives 1024 * 1080 / 1920
    // = 576 visible units across.
    director_->view()->setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    director_->trace().addSink([this](const TraceEvent& e) { events_.push_back(e); });
    setLogToStderr(false);
    logSink_ = addLogSink([this](const std::string& line) {
        logs_.push_back(line);
        // A log line is kept as text and also traced as a "log" event, so count("log") sees it.
        // During the director's own destruction director_ is already null, and only the text is
        // kept.
        if (director_) director_->trace().emit("log", {{"text", line}});
    });
}

Harness::~Harness() {
    // Scenes die with the director and may still log or play (a level
    // stopping its own loop): let them while the records are alive.
    director_.reset();
    // The sink captures this, so it must be gone before the harness's members are.
    removeLogSink(logSink_);
    setLogToStderr(true);
}

void Harness::run(std::unique_ptr<Scene> scene) { director_->runWithScene(std::move(scene)); }

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) director_->frame(kFrame);
}

void Harness::advance(double seconds) {
    // Rounds up to whole frames: 0.02 s is about 1.2 frames and runs 2. Taking off 1e-6 first
    // keeps a rounding excess from adding a frame, and 0 s runs none.
    const int frames = int(std::ceil(seconds / double(kFrame) - 1e-6));
    step(frames);
}

// Each axis is scaled on its own: at 576 x 1024 visible, design x 384 becomes 384 * 576 / 768 =
// 288 while y is unchanged.
Vec2 Harness::toGL(Vec2 d) const {
    const Size v = director_->getVisibleSize(), design = director_->view()->designSize();
    return {d.x * v.width / design.width, d.y * v.height / design.height};
}

Vec2 Harness::toDesign(Vec2 gl) const {
    const Size v = director_->getVisibleSize(), design = director_->view()->designSize();
    return {gl.x * design.width / v.width, gl.y * design.height / v.height};
}

Node* Harness::find(const std::string& name) {
    Scene* s = director_->runningScene();
    return s ? s->findByName(name) : nullptr;
}

Vec2 Harness::at(const std::string& name, Vec2 offset) {
    Node* n = find(name);
    if (!n) {
        // A missing node is logged rather than fatal, and the caller gets the bare offset, a point
        // measured from the design origin.
        log("Harness::at: no node named %s", name.c_str());
        return offset;
    }
    Vec2 centre = n->boundingBox().centre();
    // The box is in the parent's space, so the parent converts its centre to world space; the
    // offset is added after the return to design units.
    if (Node* p = n->parent()) centre = p->convertToWorldSpace(centre);
    return toDesign(centre) + offset;
}

void Harness::touch(TouchPhase phase, Vec2 d, int finger) {
    lastPoint_ = d;
    director_->queueTouch(phase, finger, director_->convertToView(toGL(d)));
    step();
}

// Every step uses finger 0, and afterEach sees the state after that step's frame has run.
void Harness::play(const TouchSteps& steps, const std::function<void()>& afterEach) {
    for (const TouchStep& s : steps) {
        touch(s.phase, s.at);
        if (afterEach) afterEach();
    }
}

void Harness::down(Vec2 d, int finger) { touch(TouchPhase::Began, d, finger); }
void Harness::move(Vec2 d, int finger) { touch(TouchPhase::Moved, d, finger); }
void Harness::up(Vec2 d, int finger) { touch(TouchPhase::Ended, d, finger); }

void Harness::cancel(int finger) {
    // Cancels at the last point touched by any finger, since lastPoint_ is shared between them.
    director_->queueTouch(TouchPhase::Cancelled, finger, director_->convertToView(toGL(lastPoint_)));
    step();
}

void Harness::tap(Vec2 d) { play(gesture::tap(d)); }
void Harness::slide(Vec2 from, Vec2 to, int moves) { play(gesture::slide(from, to, moves)); }
void Harness::drag(Vec2 from, Vec2 to, int moves) { play(gesture::drag(from, to, moves)); }
void Harness::rub(Vec2 from, Vec2 to, int moves) { play(gesture::rub(from, to, moves)); }

void Harness::back() {
    director_->queueBack();
    step();
}

void Harness::background() {
    // Without an application object only the frame loop stops; with one, its own handler decides
    // what else pauses.
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    } else {
        director_->stopAnimation();
    }
}

void Harness::foreground() {
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    } else {
        director_->startAnimation();
    }
}

std::vector<TraceEvent> Harness::events(const std::string& ev) const {
    std::vector<TraceEvent> out;
    for (const auto& e : events_) {
        if (e.ev == ev) out.push_back(e);
    }
    return out;
}

int Harness::count(const std::string& ev) const {
    return int(std::count_if(events_.begin(), events_.end(), [&](const TraceEvent& e) { return e.ev == ev; }));
}

// The value must match the field's whole text, not a part of it.
int Harness::count(const std::string& ev, const std::string& key, const std::string& value) const {
    return int(std::count_if(events_.begin(), events_.end(),
                             [&](const TraceEvent& e) { return e.ev == ev && e.text(key) == value; }));
}

bool Harness::logged(const std::string& line) const {
    return std::find(logs_.begin(), logs_.end(), line) != logs_.end();
}

void Harness::clearRecords() {
    events_.clear();
    logs_.clear();
}

}  // namespace engine::testing
