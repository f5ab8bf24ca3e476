// A frame in the steady state allocates nothing: every screen of the
// benchmarks in its busy state, updated and drawn on the headless phone, and
// the sparkles a tap makes and lets go. Allocations of this thread are
// counted by a replaced operator new, or, under the sanitizers (which bring
// their own), by their malloc hook, which sees the C libraries' too.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "LevelScreen7.h"
#include "Levels.h"
#include "engine/engine.h"
#include "phone.h"

#if DOCTOR_SANITIZER_HOOKS
// The sanitizer runtime's; not every compiler ships the header declaring it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {

thread_local bool t_counting = false;
thread_local uint64_t t_allocations = 0;

void noteAllocation() {
    if (t_counting) ++t_allocations;
}

// Allocations made on this thread while it lives.
class Counted {
public:
    Counted() {
        t_allocations = 0;
        t_counting = true;
    }
    ~Counted() { t_counting = false; }
    uint64_t allocations() const { return t_allocations; }
};

#if DOCTOR_SANITIZER_HOOKS
void onMalloc(const volatile void*, std::size_t) { noteAllocation(); }
void onFree(const volatile void*) {}
const bool g_hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
#endif

// The counter sees an allocation (a counter that sees none would pass every
// test below).
uint64_t countOne() {
    const Counted counted;
    int* volatile p = new int(1);
    delete p;
    return counted.allocations();
}

}  // namespace

#if !DOCTOR_SANITIZER_HOOKS
namespace {
void* allocate(std::size_t n) {
    noteAllocation();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    noteAllocation();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    noteAllocation();
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

namespace {

constexpr int kFrameHz = 60;

// Level 7 tapped on the patient: a whole touch every two frames (dispatch,
// the touch's log line) that steps no wardrobe item.
void tapBesideTheButtons(bench::Phone& phone, int frame) {
    LevelScreen7* layer = nullptr;
    for (const auto& c : phone.director().runningScene()->children()) {
        if (auto* l = dynamic_cast<LevelScreen7*>(c.get())) layer = l;
    }
    ASSERT_NE(layer, nullptr);
    const engine::Sprite& face = *layer->faceSprite;
    const engine::Rect box = face.boundingBox();
    const engine::Vec2 view = phone.director().convertToView(
        layer->convertToWorldSpace({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}));
    phone.director().queueTouch(frame % 2 ? engine::TouchPhase::Ended : engine::TouchPhase::Began, 0, view);
}

TEST(FrameAllocations, TheCounterCounts) { EXPECT_EQ(countOne(), 1u); }

// Frames of the phone, each updated and drawn. The malloc hook of the
// sanitizers also sees SDL's own C allocations (the software renderer makes
// a surface for each turned blit), so there the core's draw goes to a
// renderer that only counts; elsewhere the phone draws on SDL.
class Frames {
public:
    explicit Frames(bench::Phone& phone) : phone_(phone) {
        ctx_.renderer = &counting_;
        ctx_.scale = phone.director().view()->scaleY();
        ctx_.visibleHeight = phone.director().getVisibleSize().height;
    }
    void step(bool drawn) {
        engine::Director& d = phone_.director();
        d.setDrawEnabled(drawn && !DOCTOR_SANITIZER_HOOKS);
        d.frame(1.0f / kFrameHz);
        if (drawn && DOCTOR_SANITIZER_HOOKS) {
            engine::drawTree(*d.runningScene(), ctx_);
            ctx_.flush();
        }
    }

private:
    bench::Phone& phone_;
    engine::CountingRenderer counting_;
    engine::RenderContext ctx_;
};

TEST(FrameAllocations, EveryScreenInItsBusyStateUpdatesAndDrawsWithoutAllocating) {
    for (const bench::Screen& screen : bench::screens()) {
        SCOPED_TRACE(screen.name);
        // Level 7's benchmark taps the buttons, and a new item's bounce is
        // made of new actions: here its sparkles are left to go instead.
        const bool level7 = std::string(screen.name).rfind("Level7", 0) == 0;
        auto keepBusy = [&](bench::Phone& phone, int frame) {
            level7 ? tapBesideTheButtons(phone, frame) : screen.keepBusy(phone, frame);
        };
        bench::Phone phone;
        bench::show(phone, screen);
        Frames frames(phone);
        // Warming up: each animation shows all its frames (the longest, level
        // 2's heartbeat, takes 5 s), the last sparkles go, and a drawn frame
        // grows the batches.
        int frame = 0;
        for (const int end = 6 * kFrameHz; frame < end; ++frame) {
            keepBusy(phone, frame);
            frames.step(frame == end - 1);
        }

        const Counted counted;
        for (const int end = frame + kFrameHz / 2; frame < end; ++frame) {
            keepBusy(phone, frame);
            frames.step(true);
        }
        EXPECT_EQ(counted.allocations(), 0u);
    }
}

// The sparkles of a tap, made and let go again and again, as level 7 does:
// a system made after one has gone takes over its memory.
TEST(FrameAllocations, SparklesMadeAfterOthersHaveGoneAllocateNothing) {
    bench::Phone phone;
    phone.director().runWithScene(createLevelScene(7));
    phone.frames(1);
    // The most particles alive at once, until the system has emptied.
    auto sparkleOnce = [] {
        auto system = engine::ParticleSystem::create("Clean Stars.plist");
        int most = 0;
        for (int i = 0; i < 2 * kFrameHz && (system->isActive() || system->particleCount() > 0); ++i) {
            system->update(1.0f / kFrameHz);
            most = std::max(most, system->particleCount());
        }
        return system->particleCount() == 0 ? most : -1;
    };
    const int first = sparkleOnce();
    ASSERT_GT(first, 0);
    const Counted counted;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sparkleOnce(), first);
    EXPECT_EQ(counted.allocations(), 0u);
}

}  // namespace
