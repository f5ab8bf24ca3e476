// Particle systems from a particle description (plist XML with the common
// particle-designer keys). Both emitter types: gravity (speed, gravity,
// radial and tangential acceleration) and radius (particles circling a
// centre while the radius moves from max to min).
//
//   auto* stars = layer->addChild(engine::ParticleSystem::create("Clean Stars.plist"), 250);
//   stars->setPosition({384, 512});
//   // a finite system removes itself once its last particle has died
//
// Systems are not design-scaled: sizes and speeds are in the units of the
// node they are added to. The random stream is seeded from the description's
// name, so a run draws the same particles every time. A system that goes
// leaves its memory (the node, its particles, its name) to the next one, so
// sparkles that come and go with every tap stop allocating once the most
// alive at one time have been made. Systems live on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class Texture;

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleDescription {
    enum class Emitter { Gravity = 0, Radius = 1 };

    Emitter emitter = Emitter::Gravity;
    int maxParticles = 0;
    float duration = -1;  // seconds; negative: emits forever
    float lifespan = 0, lifespanVar = 0;
    float angle = 0, angleVar = 0;  // degrees, 0 points right, 90 up
    Vec2 sourcePosition, positionVar;
    float startSize = 0, startSizeVar = 0;
    float finishSize = -1, finishSizeVar = 0;  // negative: keeps the start size
    float rotationStart = 0, rotationStartVar = 0, rotationEnd = 0, rotationEndVar = 0;
    ParticleColor startColor, startColorVar, finishColor, finishColorVar;
    BlendMode blend = BlendMode::Alpha;
    // gravity emitter
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // radius emitter
    float maxRadius = 0, maxRadiusVar = 0;
    float minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    std::string textureFile;
    std::string textureData;  // base64 of a gzip'd image; empty when absent

    // More than a screen shows: a description asking for more is cut down
    // to these (the game's own ask for 60 particles of 54 at most).
    static constexpr int kMaxParticles = 200;
    static constexpr float kMaxSize = 128;

    // Parses the plist text; nothing when it is not a particle description.
    // Counts and sizes past the limits above are clamped, and `clamped`
    // then says what was asked for.
    [[nodiscard]] static std::optional<ParticleDescription> parse(const std::string& xml, std::string* error = nullptr,
                                                    std::string* clamped = nullptr);
};

// GL blend factors as a description writes them, mapped to the engine's
// blend modes (textures are not premultiplied, so ONE / ONE_MINUS_SRC_ALPHA
// draws as plain alpha).
BlendMode blendModeFromGL(int source, int destination);

class ParticleSystem : public Node {
public:
    // Never null: a missing or broken description gives an inert system that
    // draws nothing, with one log line and a "missing" trace event the first
    // time the file is asked for; later systems of that file are inert at once.
    static std::unique_ptr<ParticleSystem> create(std::string_view plist);
    ParticleSystem(std::string_view plist, std::optional<ParticleDescription> description);
    // Null: inert, as a missing description.
    ParticleSystem(std::string_view plist, std::shared_ptr<const ParticleDescription> description);
    ~ParticleSystem() override;

    // Nodes of systems gone are kept for the next systems.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    void update(float dt) override;
    void draw(RenderContext& ctx, const AffineTransform& world) override;
    const char* kind() const override { return "ParticleSystem"; }
    std::string imageName() const override { return plist_; }

    // Still emitting (a finite system stops when its duration ends).
    bool isActive() const { return active_; }
    int particleCount() const { return int(particles_.size()); }
    bool isValid() const { return valid_; }
    const ParticleDescription& description() const { return *desc_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void stopSystem() { active_ = false; }

private:
    struct Particle {
        Vec2 pos;       // offset from where the emitter stood when it was born
        Vec2 origin;    // the emitter's position then, in the parent's space
        Vec2 dir;       // gravity: velocity
        float radial = 0, tangential = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius emitter
        ParticleColor color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };

    struct Spare;
    static std::vector<Spare>& spares();
    static std::vector<void*>& spareBlocks();

    std::shared_ptr<Texture> loadTexture();
    void emit(int count);
    void initParticle(Particle& p);
    float random11();  // uniform in [-1, 1]

    std::string plist_;
    std::shared_ptr<const ParticleDescription> desc_;  // never null; shared by systems of one file
    bool valid_ = false;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = false;
    bool removed_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    float emissionRate_ = 0;
    uint64_t random_ = 0;
};

}  // namespace engine
