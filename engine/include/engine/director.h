// The director: the view and its design resolution, the running scene and
// the fade between scenes, and the order of work in one frame. It owns the
// engine's services (textures, audio, fonts, renderer, files, trace).
//
//   engine::Director director(std::move(services));   // becomes the current one
//   director.setView(engine::View::create("Tutorial", {1080, 1920}));
//   director.view()->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
//   director.runWithScene(makeTitle());
//   director.frame(1 / 60.0f);                          // input, actions, timers, draw
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "engine/trace.h"

namespace engine {

struct ParticleDescription;

// The numbering is the engine's; ShowAll and NoBorder are refused (no
// screen uses them, and they would need a visible origin other than 0, 0).
enum class ResolutionPolicy { ExactFit = 0, NoBorder = 1, ShowAll = 2, FixedHeight = 3, FixedWidth = 4 };

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class View {
public:
    // Where a screen's design space lies in the frame: pixels per design
    // unit, and the pixel offset of its top-left corner.
    struct Placement {
        float scaleX = 1, scaleY = 1;
        Vec2 offset;
    };

    static std::unique_ptr<View> create(std::string name, Size frameSize = {768, 1024});
    View(std::string name, Size frameSize);

    const std::string& name() const { return name_; }
    void setFrameSize(Size s);
    Size frameSize() const { return frame_; }
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    Size visibleSize() const { return visible_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // A screen built for this frame's visible size fills the frame under the
    // policy; one built for another (before the frame changed size) keeps
    // its size, shown whole and centred, with bars.
    Placement placementFor(Size visible) const;

    static void setGLContextAttrs(GLContextAttrs attrs) { contextAttrs_ = attrs; }
    static GLContextAttrs glContextAttrs() { return contextAttrs_; }

private:
    void recompute();

    std::string name_;
    Size frame_;
    Size design_{768, 1024};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
    Size visible_;
    float scaleX_ = 1, scaleY_ = 1;
    static GLContextAttrs contextAttrs_;
};

struct Services {
    std::unique_ptr<FileSource> files;
    std::unique_ptr<ImageLoader> images;          // default: sizes from PNG headers
    std::unique_ptr<AudioBackend> audio;          // default: recording, silent
    std::unique_ptr<FontRenderer> fonts;          // default: size estimates
    std::unique_ptr<Renderer> renderer;           // default: counting only
    std::string resourceDir = "Resources";        // used when files is empty
};

class Director {
public:
    explicit Director(Services services = {});
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The current director; a silent headless one is made if none exists, so
    // callers never see null.
    static Director* getInstance();

    // --- view ---
    // Null until the platform (or the game) hands one over; until then the
    // visible size is the 768 x 1024 default.
    void setView(std::unique_ptr<View> view);
    View* view() { return view_.get(); }
    // The frame changed size while the game runs (a window resized, a
    // screen turned, a canvas resized): any platform's loop calls this with
    // the new size in pixels. Screens built from now on fill the new frame
    // under the design policy; the screens already made keep the visible
    // size they were built in, shown whole and centred with bars, their
    // touches mapped into their own space. Traced as "frame".
    void setFrameSize(Size frame);
    // The visible size a screen works in: while a layer is being built, the
    // frame's as it is now; otherwise the running scene's, the size its
    // screen was built for (they differ only after the frame changed size).
    Size getVisibleSize() const;
    // The visible size of the frame as it is now: what a screen built now fills.
    Size frameVisibleSize() const { return viewOrDefault().visibleSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getFrameSize() const;
    // View pixels <-> GL design units of the running scene, wherever it
    // lies in the frame.
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToView(Vec2 gl) const;

    // --- scenes ---
    void runWithScene(std::unique_ptr<Scene> scene);
    // Fades to `scene` over `duration` s; a request during a fade waits for
    // it to end, and only the latest such request is kept.
    void replaceScene(std::unique_ptr<Scene> scene, float duration);
    Scene* runningScene() { return running_.get(); }
    Scene* outgoingScene() { return outgoing_.get(); }
    // The running screen is done with the pictures only its hidden sprites
    // show (its task over, a view it will not open again): they go now, as
    // an outgoing screen's do when its fade starts. One shown again is
    // decoded by the draw that needs it. Nothing during a fade.
    void giveBackHiddenPictures();
    bool isTransitioning() const { return outgoing_ != nullptr; }
    float transitionProgress() const;

    // --- frame loop ---
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return !stopped_; }
    // One frame: input, actions, timers, transition, removals, draw.
    void frame(float dt);
    uint64_t frameCount() const { return frame_; }
    double time() const { return time_; }

    // --- input (delivered at the start of the next frame) ---
    void queueTouch(TouchPhase phase, int id, Vec2 viewPoint);
    // Back: the running scene's topmost layer with a back handler takes it;
    // with none, the system's Back runs (the app goes to the background).
    // Ignored during a fade. Traced as "back" with "to": "scene", "system"
    // or "none".
    void queueBack();
    // What the system's Back is on this platform; none: nothing happens.
    void setSystemBack(std::function<void()> systemBack) { systemBack_ = std::move(systemBack); }
    // Forgets the touch in progress and every queued event; the next finger
    // down starts a new touch.
    void dropTouch() {
        dispatcher_.drop();
        pendingTouches_.clear();
    }

    // --- services ---
    TextureCache& textures() { return *textures_; }
    Audio& audio() { return *audio_; }
    FontRenderer& fonts() { return *fonts_; }
    Renderer& renderer() { return *renderer_; }
    void setRenderer(std::unique_ptr<Renderer> r);
    FileSource& files() { return *files_; }
    Trace& trace() { return trace_; }
    // Particle descriptions parsed so far, by file: read once per director;
    // null for a file that could not be loaded.
    std::map<std::string, std::shared_ptr<const ParticleDescription>, std::less<>>& particleDescriptions() {
        return particleDescriptions_;
    }

    // Off: frames update but draw nothing; draw() still draws the current
    // state on demand (drawing only reads the scene).
    void setDrawEnabled(bool on) { drawEnabled_ = on; }
    bool isDrawEnabled() const { return drawEnabled_; }
    void draw();
    // Draws every picture as the scene holds it, waiting for those still on
    // their way (a screenshot's frame).
    void drawEveryPictureUp();
    // The last draw showed a sprite's old picture while its new one came.
    bool lastDrawShowedOldPictures() const { return renderContext_.oldPicturesShown > 0; }

private:
    struct PendingTouch {
        TouchPhase phase;
        int id;
        Vec2 view;
    };
    struct PendingReplace {
        std::unique_ptr<Scene> scene;
        float duration = 0;
    };

    void deliverInput();
    void deliverBack();
    void startTransition(std::unique_ptr<Scene> scene, float duration);
    void giveBackUndrawn(const Scene& old);
    void advanceTransition(float dt);
    void collectActive(std::vector<Node*>& out);
    const View& viewOrDefault() const { return view_ ? *view_ : defaultView_; }
    View::Placement placementOf(const Scene* scene) const;
    void drawScene(Scene& scene);
    void coverBars(const View::Placement& placement, Size shown);
    void enter(Scene& scene);

    Trace trace_;
    std::unique_ptr<FileSource> files_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<FontRenderer> fonts_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<View> view_;
    std::map<std::string, std::shared_ptr<const ParticleDescription>, std::less<>> particleDescriptions_;
    View defaultView_{"default", {768, 1024}};

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    uint64_t transitionStartFrame_ = 0;
    PendingReplace pending_;

    bool stopped_ = false;
    bool justStarted_ = false;
    bool drawEnabled_ = true;
    uint64_t frame_ = 0;
    double time_ = 0;

    TouchDispatcher dispatcher_;
    std::vector<PendingTouch> pendingTouches_;
    std::vector<PendingTouch> deliveringTouches_;
    int pendingBacks_ = 0;
    std::function<void()> systemBack_;

    std::vector<Node*> nodeScratch_;
    // The pictures of a screen fading in, its shown and its hidden nodes'.
    std::vector<const Texture*> shownScratch_;
    std::vector<const Texture*> hiddenScratch_;
    // The outgoing screen's shown pictures, and what of it neither screen
    // draws.
    std::vector<const Texture*> oldShownScratch_;
    std::vector<std::shared_ptr<Texture>> undrawnScratch_;
    std::vector<std::pair<uint64_t, Node*>> dueScratch_;
    RenderContext renderContext_;
    Director* previous_ = nullptr;
};

}  // namespace engine
