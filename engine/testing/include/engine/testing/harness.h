// A harness for game code: a director on a manual 1/60 s clock, touches at
// design points or at named nodes, a silent recording audio backend, and the
// trace and log lines kept for assertions.
//
//   engine::testing::Harness h;                 // 576 x 1024 visible, real Resources/
//   h.run(HelloWorld::createScene());
//   h.tap(h.at("playSprite"));
//   h.advance(1.0);
//   EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
//
// Design points are in the 768 x 1024 layout space, origin bottom-left, and
// are stretched to the visible size as the game's layout tables are.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/gesture.h"

namespace engine::testing {

// The repository's Resources/ directory, fixed at build time.
std::string resourceDir();

class Harness {
public:
    explicit Harness(Size frameSize = {1080, 1920}, std::string resources = resourceDir());
    // Assets come from `files` (a damaged install, say) instead of a directory.
    Harness(Size frameSize, std::unique_ptr<FileSource> files);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director& director() { return *director_; }
    RecordingAudioBackend& audio() { return *audio_; }
    CountingRenderer& renderer() { return *renderer_; }

    void run(std::unique_ptr<Scene> scene);
    Scene* scene() { return director_->runningScene(); }

    static constexpr float kFrame = 1.0f / 60.0f;
    void step(int frames = 1);
    // Runs whole frames until at least `seconds` have passed.
    void advance(double seconds);

    // --- points ---
    Vec2 toGL(Vec2 design) const;     // design layout point -> visible GL point
    Vec2 toDesign(Vec2 gl) const;
    // The design point at the centre of a named node's box, plus a design offset.
    Vec2 at(const std::string& name, Vec2 offset = {}) ;
    Node* find(const std::string& name);
    template <class T>
    T* find(const std::string& name) { return dynamic_cast<T*>(find(name)); }

    // --- touches (each event takes one frame) ---
    // Plays the steps of a gesture (engine/gesture.h), one a frame, calling
    // `afterEach` after each step's frame.
    void play(const TouchSteps& steps, const std::function<void()>& afterEach = {});
    void touch(TouchPhase phase, Vec2 design, int finger = 0);
    void down(Vec2 design, int finger = 0);
    void move(Vec2 design, int finger = 0);
    void up(Vec2 design, int finger = 0);
    void cancel(int finger = 0);
    void tap(Vec2 design);
    // With the finger down: `moves` moves on the straight line to `to`.
    void slide(Vec2 from, Vec2 to, int moves = 20);
    void drag(Vec2 from, Vec2 to, int moves = 20);
    // Down at `from`, slide to `to`, then `moves` moves between `to` and a
    // point 6 units to its right, then up.
    void rub(Vec2 from, Vec2 to, int moves);
    Vec2 lastPoint() const { return lastPoint_; }

    // Back, as the system's back button or gesture gives it (one frame).
    void back();

    // --- app lifecycle, as the platform reports it ---
    void background();
    void foreground();

    // --- records ---
    const std::vector<TraceEvent>& events() const { return events_; }
    std::vector<TraceEvent> events(const std::string& ev) const;
    int count(const std::string& ev) const;
    int count(const std::string& ev, const std::string& key, const std::string& value) const;
    const std::vector<std::string>& logLines() const { return logs_; }
    bool logged(const std::string& line) const;
    void clearRecords();

private:
    void setUp(Services services, Size frameSize);

    Vec2 lastPoint_;
    std::unique_ptr<Director> director_;
    RecordingAudioBackend* audio_ = nullptr;
    CountingRenderer* renderer_ = nullptr;
    std::vector<TraceEvent> events_;
    std::vector<std::string> logs_;
    int logSink_ = 0;
};

}  // namespace engine::testing
