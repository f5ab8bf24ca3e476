// The director: view, scenes and transitions, and the work of one frame.
#include "engine/director.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace engine {
namespace {

Director* g_current = nullptr;

// Calls `f(picture, shown)` for each picture the nodes under `node` draw;
// hidden: under a node set invisible. A sprite not yet opaque and a particle
// system yet to emit count as shown: they show soon.
template <class F> void forEachPicture(const Node& node, bool visible, F&& f) {
    visible = visible && node.isVisible();
    const std::shared_ptr<Texture>* picture = nullptr;
    if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        picture = &sprite->texture();
    } else if (auto* particles = dynamic_cast<const ParticleSystem*>(&node)) {
        picture = &particles->texture();
    }
    if (picture && *picture) f(*picture, visible);
    for (const auto& child : node.children()) forEachPicture(*child, visible, f);
}

// The pictures under `node`, shown and hidden, each list sorted.
void collectPictures(const Node& node, std::vector<const Texture*>& shown, std::vector<const Texture*>& hidden) {
    shown.clear();
    hidden.clear();
    forEachPicture(node, true, [&](const std::shared_ptr<Texture>& t, bool visible) {
        (visible ? shown : hidden).push_back(t.get());
    });
    std::sort(shown.begin(), shown.end());
    std::sort(hidden.begin(), hidden.end());
}

bool holds(const std::vector<const Texture*>& sorted, const Texture& t) {
    return std::binary_search(sorted.begin(), sorted.end(), &t);
}

}  // namespace

uint64_t currentFrameNumber() { return g_current ? g_current->frameCount() : 0; }

GLContextAttrs View::contextAttrs_;

std::unique_ptr<View> View::create(std::string name, Size frameSize) {
    return std::make_unique<View>(std::move(name), frameSize);
}

View::View(std::string name, Size frameSize) : name_(std::move(name)), frame_(frameSize) { recompute(); }

void View::setFrameSize(Size s) {
    frame_ = s;
    recompute();
}

void View::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("View::setDesignResolution: the size must be positive");
        return;
    }
    // The letterboxing and cropping policies would need a visible origin
    // away from (0, 0) and a touch conversion that follows it; no screen
    // asks for them.
    if (policy == ResolutionPolicy::ShowAll || policy == ResolutionPolicy::NoBorder) {
        log("View::setDesignResolution: policy %d is not supported", int(policy));
        return;
    }
    design_ = {width, height};
    policy_ = policy;
    recompute();
}

void View::recompute() {
    if (frame_.width <= 0 || frame_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        visible_ = design_;
        return;
    }
    float sx = frame_.width / design_.width, sy = frame_.height / design_.height;
    switch (policy_) {
    case ResolutionPolicy::FixedHeight: sx = sy; break;
    case ResolutionPolicy::FixedWidth: sy = sx; break;
    default: break;  // exact fit: each axis its own scale
    }
    scaleX_ = sx;
    scaleY_ = sy;
    switch (policy_) {
    case ResolutionPolicy::FixedHeight:
        visible_ = {std::ceil(frame_.width / sx - 1e-3f), design_.height};
        break;
    case ResolutionPolicy::FixedWidth:
        visible_ = {design_.width, std::ceil(frame_.height / sy - 1e-3f)};
        break;
    default:
        visible_ = design_;
    }
}

View::Placement View::placementFor(Size visible) const {
    if (visible == visible_ || visible.width <= 0 || visible.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        return {scaleX_, scaleY_, {0, 0}};
    }
    const float s = std::min(frame_.width / visible.width, frame_.height / visible.height);
    return {s, s, {(frame_.width - visible.width * s) / 2, (frame_.height - visible.height * s) / 2}};
}

Director::Director(Services services) {
    files_ = services.files ? std::move(services.files) : std::make_unique<DirectoryFiles>(services.resourceDir);
    if (!services.images) services.images = std::make_unique<PngSizeLoader>(*files_);
    textures_ = std::make_unique<TextureCache>(std::move(services.images));
    textures_->setMissingHandler([this](const std::string& name) { trace_.emit("missing", {{"file", name}}); });
    audio_ = std::make_unique<Audio>(std::move(services.audio), &trace_);
    fonts_ = services.fonts ? std::move(services.fonts) : std::make_unique<EstimatingFontRenderer>();
    renderer_ = services.renderer ? std::move(services.renderer) : std::make_unique<CountingRenderer>();
    trace_.setClock([this] { return time_; });
    previous_ = g_current;
    g_current = this;
}

Director::~Director() {
    // Scenes go first: their nodes reach back to the services while they die.
    pending_.scene.reset();
    outgoing_.reset();
    running_.reset();
    if (g_current == this) g_current = previous_;
}

Director* Director::getInstance() {
    if (!g_current) {
        // Never null: a silent director that lives to the end of the process.
        static Director* fallback = new Director();
        (void)fallback;
    }
    return g_current;
}

void Director::setView(std::unique_ptr<View> view) {
    if (!view) {
        log("Director::setView: no view given");
        return;
    }
    view_ = std::move(view);
}

void Director::setFrameSize(Size frame) {
    if (frame.width <= 0 || frame.height <= 0) {
        log("Director::setFrameSize: the size must be positive");
        return;
    }
    if (!view_) {
        log("Director::setFrameSize: no view yet");
        return;
    }
    if (frame == view_->frameSize()) return;
    view_->setFrameSize(frame);
    trace_.emit("frame", {{"width", frame.width}, {"height", frame.height}});
}

Size Director::getVisibleSize() const {
    // A new screen is often built inside the running one's handler.
    if (running_ && !Layer::isBuilding()) return running_->visibleSize();
    return frameVisibleSize();
}

Size Director::getFrameSize() const { return viewOrDefault().frameSize(); }

View::Placement Director::placementOf(const Scene* scene) const {
    const View& view = viewOrDefault();
    return view.placementFor(scene ? scene->visibleSize() : view.visibleSize());
}

Vec2 Director::convertToGL(Vec2 v) const {
    const View::Placement p = placementOf(running_.get());
    return {(v.x - p.offset.x) / p.scaleX, getVisibleSize().height - (v.y - p.offset.y) / p.scaleY};
}

Vec2 Director::convertToView(Vec2 gl) const {
    const View::Placement p = placementOf(running_.get());
    return {p.offset.x + gl.x * p.scaleX, p.offset.y + (getVisibleSize().height - gl.y) * p.scaleY};
}

void Director::setRenderer(std::unique_ptr<Renderer> r) {
    if (!r) {
        log("Director::setRenderer: no renderer given");
        return;
    }
    renderer_ = std::move(r);
}

// --- scenes ---

void Director::enter(Scene& scene) { trace_.emit("scene", {{"name", scene.className()}}); }

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        log("Director::runWithScene: no scene given");
        return;
    }
    if (running_) {
        replaceScene(std::move(scene), 0);
        return;
    }
    running_ = std::move(scene);
    enter(*running_);
    textures_->loader().startDecodes();
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float duration) {
    if (!scene) {
        log("Director::replaceScene: no scene given; the running scene stays");
        return;
    }
    trace_.emit("replace", {{"name", scene->className()}, {"fade", duration}});
    if (!running_) {
        running_ = std::move(scene);
        enter(*running_);
        textures_->loader().startDecodes();
        return;
    }
    if (outgoing_) {
        pending_.scene = std::move(scene);
        pending_.duration = duration;
        return;
    }
    startTransition(std::move(scene), duration);
}

void Director::startTransition(std::unique_ptr<Scene> scene, float duration) {
    dispatcher_.drop();
    outgoing_ = std::move(running_);
    running_ = std::move(scene);
    transitionDuration_ = duration < 0 ? 0 : duration;
    transitionElapsed_ = 0;
    transitionStartFrame_ = frame_;
    enter(*running_);
    // Both screens are in memory until the fade ends: the new one's hidden
    // pictures (popups, views that open later) wait for the old one's to go.
    collectPictures(*running_, shownScratch_, hiddenScratch_);
    // The old screen's undrawn pictures go before the new one's decodes
    // start, so what leaves is gone before what comes arrives.
    giveBackUndrawn(*outgoing_);
    textures_->loader().startDecodes(
        [this](const Texture& t) { return holds(hiddenScratch_, t) && !holds(shownScratch_, t); });
}

void Director::giveBackHiddenPictures() {
    if (!running_ || outgoing_) return;
    // No screen comes in whose pictures would have to stay.
    shownScratch_.clear();
    hiddenScratch_.clear();
    giveBackUndrawn(*running_);
}

void Director::giveBackUndrawn(const Scene& old) {
    // The screen's pictures that only its hidden sprites show (a view
    // closed, the steps of a task done), and that the screen coming in
    // does not hold, go now: in a fade, before the new screen's go up. One
    // shown again is decoded at once by its draw.
    oldShownScratch_.clear();
    undrawnScratch_.clear();
    forEachPicture(old, true, [this](const std::shared_ptr<Texture>& t, bool visible) {
        if (visible) {
            oldShownScratch_.push_back(t.get());
        } else if (!holds(shownScratch_, *t) && !holds(hiddenScratch_, *t)) {
            undrawnScratch_.push_back(t);
        }
    });
    std::sort(oldShownScratch_.begin(), oldShownScratch_.end());
    undrawnScratch_.erase(std::remove_if(undrawnScratch_.begin(), undrawnScratch_.end(),
                                         [this](const auto& t) { return holds(oldShownScratch_, *t); }),
                          undrawnScratch_.end());
    if (!undrawnScratch_.empty()) textures_->loader().giveBackPixels(undrawnScratch_);
    undrawnScratch_.clear();
}

float Director::transitionProgress() const {
    if (!outgoing_) return 1;
    if (transitionDuration_ <= 0) return 1;
    return std::min(1.0f, transitionElapsed_ / transitionDuration_);
}

void Director::advanceTransition(float dt) {
    if (!outgoing_) return;
    // A fade asked for during this frame starts counting on the next.
    if (transitionStartFrame_ != frame_) transitionElapsed_ += dt;
    if (transitionElapsed_ < transitionDuration_ - 1e-5f) return;
    // The old scene exits and is destroyed with everything in it. Move it
    // out first so nothing reaches it while it dies.
    std::unique_ptr<Scene> old = std::move(outgoing_);
    old.reset();
    textures_->removeUnused();
    textures_->loader().releaseHeldDecodes();
    if (pending_.scene) {
        PendingReplace next = std::move(pending_);
        pending_ = {};
        startTransition(std::move(next.scene), next.duration);
    }
}

// --- frame loop ---

void Director::stopAnimation() {
    stopped_ = true;
    dropTouch();
    pendingBacks_ = 0;
}

void Director::startAnimation() {
    if (!stopped_) return;
    stopped_ = false;
    justStarted_ = true;
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 viewPoint) {
    if (stopped_) return;
    pendingTouches_.push_back({phase, id, viewPoint});
}

void Director::queueBack() {
    if (stopped_) return;
    ++pendingBacks_;
}

void Director::deliverBack() {
    // A press that starts a fade makes the next one, in the same frame or
    // later, wait for nothing: it is dropped until the new screen is in.
    for (; pendingBacks_ > 0; --pendingBacks_) {
        if (outgoing_ || !running_) {
            trace_.emit("back", {{"to", "none"}});
            continue;
        }
        Layer* taker = nullptr;
        for (const auto& child : running_->children()) {
            auto* layer = dynamic_cast<Layer*>(child.get());
            if (layer && layer->backHandler() && (!taker || layer->localZOrder() >= taker->localZOrder())) {
                taker = layer;
            }
        }
        trace_.emit("back", {{"to", taker ? "scene" : "system"}});
        if (taker) {
            // A copy: the handler may replace the scene that holds it.
            const std::function<void()> handler = taker->backHandler();
            handler();
        } else if (systemBack_) {
            systemBack_();
        }
    }
}

void Director::deliverInput() {
    deliverBack();
    if (pendingTouches_.empty()) return;
    // Touches queued by the handlers wait for the next frame. The two
    // buffers trade places and keep their room.
    deliveringTouches_.swap(pendingTouches_);
    for (const PendingTouch& e : deliveringTouches_) {
        Touch t;
        t.id = e.id;
        t.view = e.view;
        t.gl = convertToGL(e.view);
        // During a fade no scene takes touches.
        dispatcher_.dispatch(outgoing_ ? nullptr : running_.get(), e.phase, t);
    }
    deliveringTouches_.clear();
}

void Director::collectActive(std::vector<Node*>& out) {
    out.clear();
    if (outgoing_) collectInDrawOrder(*outgoing_, out);
    if (running_) collectInDrawOrder(*running_, out);
}

void Director::frame(float dt) {
    if (stopped_) return;
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    if (justStarted_) {
        dt = std::min(dt, 1 / 60.0f);
        justStarted_ = false;
    }
    dt = std::min(dt, 0.1f);
    ++frame_;
    time_ += dt;

    deliverInput();

    collectActive(nodeScratch_);
    for (Node* n : nodeScratch_) {
        n->update(dt);
        n->stepActions(dt);
    }

    collectActive(nodeScratch_);
    dueScratch_.clear();
    for (Node* n : nodeScratch_) n->tickTimers(dt, frame_, dueScratch_);
    std::sort(dueScratch_.begin(), dueScratch_.end());
    for (const auto& [seq, node] : dueScratch_) node->fireTimer(seq);

    advanceTransition(dt);
    if (outgoing_) outgoing_->sweepRemoved();
    if (running_) running_->sweepRemoved();

    textures_->takeReadyPixels();
    if (drawEnabled_) draw();
}

void Director::draw() {
    const View& view = viewOrDefault();
    const Size frame = view.frameSize();
    renderer_->beginFrame(int(frame.width), int(frame.height));
    renderContext_.renderer = renderer_.get();
    renderContext_.oldPicturesShown = 0;
    if (outgoing_) {
        // The old scene fades to black over the first half, the new one in
        // over the second.
        const float t = transitionProgress();
        Scene* shown = t < 0.5f ? outgoing_.get() : running_.get();
        const float black = t < 0.5f ? t * 2 : (1 - t) * 2;
        drawScene(*shown);
        renderer_->fillFrame(0, 0, 0, uint8_t(std::clamp(black, 0.0f, 1.0f) * 255.0f));
    } else if (running_) {
        drawScene(*running_);
    }
    renderer_->endFrame();
}

void Director::drawEveryPictureUp() {
    renderContext_.waitForEveryPicture = true;
    draw();
    renderContext_.waitForEveryPicture = false;
}

void Director::drawScene(Scene& scene) {
    const View::Placement p = placementOf(&scene);
    renderContext_.scale = p.scaleY;
    renderContext_.offset = p.offset;
    renderContext_.visibleHeight = scene.visibleSize().height;
    drawTree(scene, renderContext_);
    if (p.offset.x > 0 || p.offset.y > 0) coverBars(p, scene.visibleSize());
    renderContext_.flush();
}

void Director::coverBars(const View::Placement& p, Size shown) {
    // A node waiting beyond the screen's edge would show in the bars.
    const Size frame = viewOrDefault().frameSize();
    const float left = p.offset.x, top = p.offset.y;
    const float right = left + shown.width * p.scaleX, bottom = top + shown.height * p.scaleY;
    // Pixel rectangles (top-left origin), drawn unscaled with y flipped.
    renderContext_.scale = 1;
    renderContext_.offset = {0, 0};
    renderContext_.visibleHeight = frame.height;
    const Rect bars[] = {{0, 0, left, frame.height},
                         {right, 0, frame.width - right, frame.height},
                         {0, 0, frame.width, top},
                         {0, bottom, frame.width, frame.height - bottom}};
    for (const Rect& r : bars) {
        if (r.size.width <= 0 || r.size.height <= 0) continue;
        const float x0 = r.origin.x, x1 = r.origin.x + r.size.width;
        const float y0 = frame.height - (r.origin.y + r.size.height), y1 = frame.height - r.origin.y;
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        renderContext_.quad(nullptr, BlendMode::None, corners, 0, 0, 0, 255);
    }
}

}  // namespace engine
