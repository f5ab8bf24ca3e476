// Particle systems: parsing, emission and removal, determinism, blend, and
// broken descriptions. Runs on the core with the counting renderer.
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/damaged_files.h"
#include "engine/testing/harness.h"

namespace {

using engine::ParticleSystem;
using engine::testing::Harness;

// Records what the core hands to the renderer.
class CapturingRenderer : public engine::Renderer {
public:
    // Vertices of successive calls run together in one list and the indices are dropped, so the
    // tests find a quad by position alone: four vertices each, in the order the core passed them.
    // The copy lets a test read them after the frame.
    void drawTriangles(const engine::Texture*, engine::BlendMode blend, const engine::Vertex* v, int n, const int*,
                       int) override {
        blends.push_back(blend);
        vertices.insert(vertices.end(), v, v + n);
    }
    // Fills leave no record, so `vertices` and `blends` tell of triangles only.
    void fillFrame(uint8_t, uint8_t, uint8_t, uint8_t) override {}
    // One entry for each draw call, while `vertices` grows by the call's vertex count; the two
    // lists can't be matched index by index.
    std::vector<engine::BlendMode> blends;
    std::vector<engine::Vertex> vertices;
};

// The layer is handed back as a plain pointer while the scene, which owns it, moves into the
// harness. It is good only as long as that scene lives, so callers keep the Harness in scope.
engine::Layer* layerOf(Harness& h) {
    auto scene = engine::Scene::create();
    auto* layer = scene->addChild(std::make_unique<engine::Layer>());
    h.run(std::move(scene));
    return layer;
}

TEST(ParticleBlend, GlFactorsMapToBlendModes) {
    struct Row {
        int src, dst;
        engine::BlendMode mode;
    };
    // In these rows the destination factor decides: 1 gives Additive, 771 gives Alpha and 0 gives
    // None. Sources 770 and 1 are paired with both 1 and 771 to show that they make no difference
    // there.
    const Row rows[] = {{770, 1, engine::BlendMode::Additive}, {1, 1, engine::BlendMode::Additive},
                        {770, 771, engine::BlendMode::Alpha},  {1, 771, engine::BlendMode::Alpha},
                        {1, 0, engine::BlendMode::None}};
    for (const Row& r : rows) EXPECT_EQ(engine::blendModeFromGL(r.src, r.dst), r.mode) << r.src << "," << r.dst;
}

TEST(ParticleDescription, ReadsBothEmitterTypes) {
    Harness h({768, 1024}, DEMO_ASSETS);
    const auto gravity = ParticleSystem::create("demo_sparkle.plist");
    const auto& g = gravity->description();
    EXPECT_EQ(g.emitter, engine::ParticleDescription::Emitter::Gravity);
    EXPECT_EQ(g.maxParticles, 60);
    EXPECT_FLOAT_EQ(g.duration, 1.5f);
    EXPECT_FLOAT_EQ(g.gravity.y, -120);
    EXPECT_EQ(g.blend, engine::BlendMode::Additive);
    EXPECT_EQ(g.textureFile, "demo_star.png");
    EXPECT_EQ(gravity->texture()->size(), engine::Size(32, 32));
    const auto radius = ParticleSystem::create("demo_swirl.plist");
    EXPECT_EQ(radius->description().emitter, engine::ParticleDescription::Emitter::Radius);
    EXPECT_FLOAT_EQ(radius->description().maxRadius, 90);
    EXPECT_FLOAT_EQ(radius->description().rotatePerSecond, 120);
    // A negative duration marks an endless system; the swirl is still emitting after 5 s in the
    // test of its radii below.
    EXPECT_LT(radius->description().duration, 0);
}

TEST(ParticleSystem, FiniteSystemStopsEmittingThenRemovesItselfAfterItsLastParticle) {
    Harness h({768, 1024}, DEMO_ASSETS);
    auto* layer = layerOf(h);
    auto* sparkle = layer->addChild(ParticleSystem::create("demo_sparkle.plist"));
    h.advance(0.5);
    EXPECT_TRUE(sparkle->isActive());
    EXPECT_GT(sparkle->particleCount(), 10);
    EXPECT_LE(sparkle->particleCount(), 60);
    // 0.5 + 1.05 = 1.55 s. A particle emitted just before 1.5 s lives at least 0.8 - 0.2 = 0.6 s,
    // so some must still be alive here.
    h.advance(1.05);  // past the 1.5 s duration
    EXPECT_FALSE(sparkle->isActive());
    EXPECT_EQ(layer->children().size(), 1u) << "still there while particles live";
    // Now at 2.55 s, past 1.5 + 1.0 = 2.5 s, the latest a particle can die. The system has left
    // its layer by then, so `sparkle` must not be used below this line; only the layer is asked.
    h.advance(1.0);   // lifespan 0.8 + 0.2 variance
    EXPECT_TRUE(layer->children().empty());
}

TEST(ParticleSystem, EndlessRadiusSystemKeepsWithinItsRadiiAndCount) {
    Harness h({768, 1024}, DEMO_ASSETS);
    auto capture = std::make_unique<CapturingRenderer>();
    // Taken before the move, which leaves `capture` empty; the director owns the renderer from
    // then on.
    auto* renderer = capture.get();
    h.director().setRenderer(std::move(capture));
    auto* layer = layerOf(h);
    auto* swirl = layer->addChild(ParticleSystem::create("demo_swirl.plist"));
    swirl->setPosition(384, 512);
    // Long enough for the endless emitter to fill up, so the count can be held between 30 and its
    // limit of 40.
    h.advance(5);
    EXPECT_TRUE(swirl->isActive());
    EXPECT_EQ(layer->children().size(), 1u);
    EXPECT_LE(swirl->particleCount(), 40);
    EXPECT_GT(swirl->particleCount(), 30);
    // Drops the quads of the earlier frames, so that the radii are checked on the next step's
    // quads alone.
    renderer->vertices.clear();
    h.step();
    ASSERT_FALSE(renderer->vertices.empty());
    for (size_t i = 0; i + 3 < renderer->vertices.size(); i += 4) {
        // Quad centre in design units (scale 1 at 768 x 1024), y flipped back.
        const float cx = (renderer->vertices[i].x + renderer->vertices[i + 2].x) / 2;
        // Vertices i and i + 2 are opposite corners, so their midpoint is the quad's centre
        // however it is rotated. A centre drawn at y = 422 gives 1024 - 422 = 602, which is 90
        // above the system's 512 and just at the largest radius.
        const float cy = 1024 - (renderer->vertices[i].y + renderer->vertices[i + 2].y) / 2;
        const float r = std::hypot(cx - 384, cy - 512);
        EXPECT_GE(r, 9.0f);
        EXPECT_LE(r, 91.0f);
    }
    // Unlike the vertices, the blends were not cleared, so this covers every draw call since the
    // renderer was set.
    for (auto b : renderer->blends) EXPECT_EQ(b, engine::BlendMode::Alpha);
}

TEST(ParticleSystem, SameDescriptionDrawsTheSameParticles) {
    std::vector<engine::Vertex> runs[2];
    // Each run builds a harness, renderer and system anew, so the second can match the first only
    // if the particles' randomness starts over as well.
    for (auto& run : runs) {
        Harness h({768, 1024}, DEMO_ASSETS);
        auto capture = std::make_unique<CapturingRenderer>();
        auto* renderer = capture.get();
        h.director().setRenderer(std::move(capture));
        layerOf(h)->addChild(ParticleSystem::create("demo_sparkle.plist"))->setPosition(300, 300);
        h.advance(0.7);
        renderer->vertices.clear();
        h.step();
        // Copied out because the renderer goes away with this run's harness.
        run = renderer->vertices;
        ASSERT_FALSE(run.empty());
        for (auto b : renderer->blends) EXPECT_EQ(b, engine::BlendMode::Additive);
    }
    // Must stop the test on a difference: the loop indexes both runs by the size of the first.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) {
        // Exact equality on purpose: the runs must repeat to the last bit, not merely come close.
        EXPECT_EQ(runs[0][i].x, runs[1][i].x);
        EXPECT_EQ(runs[0][i].a, runs[1][i].a);
    }
}

TEST(ParticleSystem, BrokenDescriptionsGiveAnInertSystemAndOneLogLine) {
    for (const char* file : {"no_such.plist", "broken.plist", "not_particles.plist"}) {
        // A harness for each file, so the counts of log lines and quads below start from nothing.
        Harness h({768, 1024}, FIXTURE_DIR);
        auto* layer = layerOf(h);
        auto* system = layer->addChild(ParticleSystem::create(file));
        // A bad file still yields a node, so callers may add and position it without a null check.
        ASSERT_NE(system, nullptr);
        // Time enough for a finite system such as the sparkle to finish and remove itself; an
        // inert one must not.
        h.advance(3);
        EXPECT_FALSE(system->isValid()) << file;
        EXPECT_EQ(system->particleCount(), 0) << file;
        EXPECT_EQ(layer->children().size(), 1u) << file << ": stays, so pointers to it stay good";
        EXPECT_EQ(h.count("missing", "file", file), 1) << file;
        EXPECT_EQ(h.logLines().size(), 1u) << file;
        EXPECT_EQ(h.renderer().quads, 0) << file;
    }
}

// Counts the reads of each file.
class CountingFiles : public engine::FileSource {
public:
    // Keeps a reference, so the map must outlive the harness that owns this source; the test
    // declares the map first for that reason.
    explicit CountingFiles(std::map<std::string, int>& reads) : reads_(reads) {}
    std::optional<std::string> read(const std::string& name) override {
        // Counted before the lookup, so that a read that finds nothing counts too; no_such.plist
        // depends on it.
        ++reads_[name];
        if (auto f = fixtures_.read(name)) return f;
        return demo_.read(name);
    }

private:
    std::map<std::string, int>& reads_;
    engine::DirectoryFiles fixtures_{FIXTURE_DIR};
    engine::DirectoryFiles demo_{DEMO_ASSETS};
};

TEST(ParticleSystem, AFileIsReadOnceAndABrokenOneReportedOnce) {
    std::map<std::string, int> reads;
    Harness h({768, 1024}, std::make_unique<CountingFiles>(reads));
    auto* layer = layerOf(h);
    auto* a = layer->addChild(ParticleSystem::create("demo_sparkle.plist"));
    auto* b = layer->addChild(ParticleSystem::create("demo_sparkle.plist"));
    EXPECT_EQ(reads["demo_sparkle.plist"], 1);
    ASSERT_TRUE(a->isValid() && b->isValid());
    // Same address, not just equal values: both systems share one parsed description.
    EXPECT_EQ(&a->description(), &b->description());
    h.advance(0.5);
    EXPECT_EQ(a->particleCount(), b->particleCount()) << "each system has particles of its own";
    EXPECT_GT(b->particleCount(), 0);

    for (const char* file : {"broken.plist", "no_such.plist"}) {
        // Failures have to be remembered like successes: 80 systems from one bad file may cost one
        // read and one report, not 80.
        for (int i = 0; i < 80; ++i) EXPECT_FALSE(layer->addChild(ParticleSystem::create(file))->isValid());
        EXPECT_EQ(reads[file], 1) << file;
        EXPECT_EQ(h.count("missing", "file", file), 1) << file;
    }
    // One line for each of the two broken files, and none from the good one.
    EXPECT_EQ(h.logLines().size(), 2u);
}

// A description whose texture is `embedded` (textureImageData) and, if
// given, also named.
std::string withEmbeddedTexture(const std::string& embedded, const std::string& file = "") {
    // Both strings go into the XML unescaped, so they must not contain markup characters.
    return "<plist><dict><key>maxParticles</key><integer>4</integer>"
           "<key>particleLifespan</key><real>1</real>"
           "<key>textureFileName</key><string>" + file + "</string>"
           "<key>textureImageData</key><string>" + embedded + "</string></dict></plist>";
}

// The length 29 is given because the header holds zero bytes, at which a plain C string would end:
// 8 bytes of signature, 4 of length, 4 of chunk type and 13 of header data.
TEST(ParticleSystem, EmbeddedTextureIsUsedWhenTheFileIsAbsent) {
    // A PNG header of a 5 x 3 image is all the size-reading loader needs.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x05\0\0\0\x03\x08\x06\0\0\0", 29);
    const std::string xml = withEmbeddedTexture(engine::testing::embedded(png), "embedded_only.png");
    auto desc = engine::ParticleDescription::parse(xml);
    ASSERT_TRUE(desc);
    // Parsing needed no harness, but the system does, since it loads its texture on the way. The
    // description is passed in directly, so inline.plist is only a name here.
    Harness h({768, 1024}, FIXTURE_DIR);
    ParticleSystem system("inline.plist", desc);
    ASSERT_TRUE(system.texture());
    EXPECT_EQ(system.texture()->size(), engine::Size(5, 3));
    EXPECT_FALSE(system.texture()->isPlaceholder());
    // The named picture's absence is not reported when the embedded one can stand in for it.
    EXPECT_EQ(h.count("missing"), 0);
}

TEST(ParticleSystem, AnEmbeddedTextureThatFailsIsReportedOnceAndNotUnpackedAgain) {
    // 65 MB of zeros packed in 90 KB: past what a picture may unpack to. It
    // took seconds to unpack for every scene that showed the sparkles.
    const std::pair<const char*, std::string> broken[] = {
        {"the picture embedded in inline.plist does not unpack", engine::testing::embeddedZeros(65u << 20)},
        {"not a PNG file", engine::testing::embedded(engine::testing::foreignPictures()[0].bytes)},
    };
    for (const auto& [why, embedded] : broken) {
        auto desc = engine::ParticleDescription::parse(withEmbeddedTexture(embedded));
        ASSERT_TRUE(desc);
        Harness h({768, 1024}, FIXTURE_DIR);
        // Three systems in turn use the same description, with a texture clean-up in each round;
        // the failure must still be logged only once.
        for (int scene = 0; scene < 3; ++scene) {
            ParticleSystem system("inline.plist", desc);
            EXPECT_TRUE(system.texture()->isPlaceholder()) << why;
            h.director().textures().removeUnused();
        }
        // The whole log is compared, so an extra line fails too. The texture is reported under the
        // description's name with ":texture" added.
        EXPECT_EQ(h.logLines(), (std::vector<std::string>{std::string("missing image: inline.plist:texture (") + why + ")"}));
        EXPECT_EQ(h.count("missing", "file", "inline.plist:texture"), 1) << why;
    }
}

}  // namespace

namespace {

// Converting a floating-point value outside an integer's range is undefined in C++, so values like
// 1e30 must be limited before they become a count or a blend factor.
TEST(ParticleDescription, HugeNumbersAreClampedNotOverflowed) {
    const std::string plist =
        "<plist><dict>"
        "<key>maxParticles</key><real>1e30</real>"
        "<key>particleLifespan</key><real>1e-30</real>"
        "<key>blendFuncSource</key><real>-1e30</real>"
        "<key>blendFuncDestination</key><integer>99999999999</integer>"
        "</dict></plist>";
    auto d = engine::ParticleDescription::parse(plist);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->maxParticles, engine::ParticleDescription::kMaxParticles);
    // Neither factor is one with a blend mode of its own, and the result is Alpha.
    EXPECT_EQ(d->blend, engine::BlendMode::Alpha);
    // Far more particles a second than fit: a frame emits at most what fits
    // (and these die within it), instead of counting them out one by one.
    Harness h;
    ParticleSystem system("huge.plist", std::move(d));
    for (int i = 0; i < 3; ++i) {
        // Updated by hand, as this system is in no scene that would do it.
        system.update(1 / 60.0f);
        EXPECT_LE(system.particleCount(), engine::ParticleDescription::kMaxParticles);
    }
}

// 100,000 particles of 3000 that live for ever: level 1 played at a tenth
// of real time with a sparkle like this at every step.
// (Ten seconds stand for ever here: the emitters fill up within them.)
class AbsurdSparkle : public engine::FileSource {
public:
    std::optional<std::string> read(const std::string& name) override {
        // Other names, the star texture among them, come from the demo assets, so the description
        // is the only unusual input.
        if (name != "absurd.plist") return engine::DirectoryFiles(DEMO_ASSETS).read(name);
        // Start size 3000 plus variance 500 gives the 3500 in the log line; the finish size of
        // 2000 stays below it.
        return "<plist><dict><key>maxParticles</key><integer>100000</integer>"
               "<key>textureFileName</key><string>demo_star.png</string>"
               "<key>particleLifespan</key><real>10</real><key>duration</key><real>-1</real>"
               "<key>startParticleSize</key><real>3000</real><key>startParticleSizeVariance</key><real>500</real>"
               "<key>finishParticleSize</key><real>2000</real></dict></plist>";
    }
};

TEST(ParticleDescription, CountsAndSizesPastWhatAScreenShowsAreClampedWithOneLogLine) {
    Harness h({768, 1024}, std::make_unique<AbsurdSparkle>());
    auto capture = std::make_unique<CapturingRenderer>();
    auto* renderer = capture.get();
    h.director().setRenderer(std::move(capture));
    auto* layer = layerOf(h);
    std::vector<ParticleSystem*> systems;
    // Three systems from one file, yet the clamping is logged once, not once for each.
    for (int i = 0; i < 3; ++i) systems.push_back(layer->addChild(ParticleSystem::create("absurd.plist")));
    ASSERT_EQ(h.logLines().size(), 1u);
    EXPECT_EQ(h.logLines()[0], "particle description absurd.plist asks for more than a screen shows: "
                               "100000 particles of up to 3500, clamped to 200 of up to 128");
    EXPECT_EQ(h.count("missing"), 0);
    // Longer than the 10 s lifespan, so each emitter has reached its steady count.
    h.advance(12);
    renderer->vertices.clear();
    h.step();
    size_t drawn = 0;
    for (auto* s : systems) {
        // With the limit of 200 this asks for more than 200 * 9 / 10 = 180 particles, so clamping
        // must not leave the system nearly empty.
        EXPECT_GT(s->particleCount(), engine::ParticleDescription::kMaxParticles * 9 / 10);
        EXPECT_LE(s->particleCount(), engine::ParticleDescription::kMaxParticles);
        drawn += size_t(s->particleCount());
    }
    // Every live particle is drawn as one quad: three full systems give 3 * 200 * 4 = 2400
    // vertices.
    ASSERT_EQ(renderer->vertices.size(), 4 * drawn);
    for (size_t i = 0; i + 3 < renderer->vertices.size(); i += 4) {
        // Neighbouring corners give the side; the hypotenuse keeps it right for a rotated quad.
        // The frame is at scale 1, so it compares directly with kMaxSize, with 0.01 for rounding.
        const float side = std::hypot(renderer->vertices[i + 1].x - renderer->vertices[i].x,
                                      renderer->vertices[i + 1].y - renderer->vertices[i].y);
        ASSERT_LE(side, engine::ParticleDescription::kMaxSize + 0.01f);
    }
}

}  // namespace
