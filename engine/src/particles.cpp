// Particle systems: plist parsing (pugixml), emission, simulation and quads.
#include "engine/particles.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>

#include <new>

#include <pugixml.hpp>
#include <sanitizer/asan_interface.h>
#include <zlib.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// A plist <dict> as key -> value element.
using Dict = std::map<std::string, pugi::xml_node>;

// Pairs each key with the element right after it; a repeated key keeps its last value. The nodes
// are handles into the parsed document, so the map is usable only while that document lives.
Dict readDict(pugi::xml_node dict) {
    Dict out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (value) out[key.text().as_string()] = value;
    }
    return out;
}

// Plist booleans carry their value in the tag name, so they are read as 1 and 0 before any text.
// Text that does not start with a number, or gives infinity or NaN, yields the fallback; trailing
// characters are ignored, so "12px" reads as 12.
float number(const Dict& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    const std::string tag = it->second.name();
    if (tag == "true") return 1;
    if (tag == "false") return 0;
    const char* text = it->second.text().as_string();
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (end == text || !std::isfinite(v)) return fallback;
    return v;
}

// A count or an enum: clamped while still a float, so a huge value in the
// file cannot overflow the conversion.
int wholeNumber(const Dict& d, const char* key, float fallback, int lo, int hi) {
    const float v = std::clamp(number(d, key, fallback), float(lo), float(hi));
    return int(v);
}

std::string text(const Dict& d, const char* key) {
    auto it = d.find(key);
    return it == d.end() ? std::string() : std::string(it->second.text().as_string());
}

// Each channel falls back on its own, so a file giving only the red part still gets the fallback
// for the other three.
ParticleColor colour(const Dict& d, const std::string& prefix, float fallback) {
    return {number(d, (prefix + "Red").c_str(), fallback), number(d, (prefix + "Green").c_str(), fallback),
            number(d, (prefix + "Blue").c_str(), fallback), number(d, (prefix + "Alpha").c_str(), fallback)};
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Collects six bits per character and emits a byte whenever eight are there. For "TWFu", T (19)
// and W (22) make 1238 in 12 bits; shifted right by 4 that is 77, or 'M', with 4 bits left over.
// Older bits stay in acc, and the 0xff mask drops them. Padding ends the input, and any other
// foreign character, a space included, fails it.
bool decodeBase64(const std::string& in, std::string& out) {
    out.clear();
    uint32_t acc = 0;
    int bits = 0;
    for (char c : in) {
        if (c == '=') break;
        const int v = base64Value(c);
        if (v < 0) return false;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((acc >> bits) & 0xff));
        }
    }
    return !out.empty();
}

// Base64 of gzip (or zlib) data, as descriptions embed their texture.
bool inflateBase64Gzip(const std::string& base64, std::string& out) {
    std::string packed;
    if (!decodeBase64(base64, packed)) return false;
    z_stream zs{};
    // 15 is the largest window, and adding 32 makes zlib detect a gzip or zlib header by itself.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(packed.data());
    zs.avail_in = uInt(packed.size());
    out.clear();
    char buf[16384];
    int rc = Z_OK;
    // Runs until inflate reports something other than progress. Data cut short ends in an error
    // code instead of Z_STREAM_END, so half a picture is never returned as a whole one.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buf, sizeof buf - zs.avail_out);
        // Caps the output at 64 MiB: the error code ends the loop and makes the result false, even
        // if the stream had just finished.
        if (out.size() > (64u << 20)) rc = Z_MEM_ERROR;
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END && !out.empty();
}

// Depends only on the bytes of the name, so the same plist seeds the same random stream in each
// run. The unsigned char keeps bytes above 127 from being sign-extended on some platforms.
uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

// The destination is tested first: (1, 1) is additive, (1, 0) is no blending, and every other
// pair, such as the parser's defaults 770 and 771, becomes plain alpha.
BlendMode blendModeFromGL(int source, int destination) {
    constexpr int kZero = 0, kOne = 1;
    if (destination == kOne) return BlendMode::Additive;
    if (source == kOne && destination == kZero) return BlendMode::None;
    return BlendMode::Alpha;
}

// Returns nothing and fills error when the text is not XML, has no dictionary or lacks either
// required key. Other missing keys take defaults. The clamped note is written only when the file
// asks for more than the limits. Both pointers may be null.
std::optional<ParticleDescription> ParticleDescription::parse(const std::string& xml, std::string* error,
                                                              std::string* clamped) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        if (error) *error = std::string("not XML: ") + parsed.description();
        return std::nullopt;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        if (error) *error = "no plist dictionary";
        return std::nullopt;
    }
    const Dict d = readDict(dict);
    if (!d.count("maxParticles") || !d.count("particleLifespan")) {
        if (error) *error = "not a particle description (no maxParticles or particleLifespan)";
        return std::nullopt;
    }

    ParticleDescription p;
    // Only the value 1 selects the radius mode; anything else, a missing key included, is gravity.
    p.emitter = number(d, "emitterType") == 1 ? Emitter::Radius : Emitter::Gravity;
    const int askedParticles = wholeNumber(d, "maxParticles", 0, 0, 1000000000);
    p.maxParticles = std::min(askedParticles, kMaxParticles);
    // A negative duration means the system emits without end; update() stops and removes it only
    // when this is zero or more.
    p.duration = number(d, "duration", -1);
    p.lifespan = std::max(0.0f, number(d, "particleLifespan"));
    p.lifespanVar = number(d, "particleLifespanVariance");
    p.angle = number(d, "angle");
    p.angleVar = number(d, "angleVariance");
    p.sourcePosition = {number(d, "sourcePositionx"), number(d, "sourcePositiony")};
    p.positionVar = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    p.startSize = number(d, "startParticleSize");
    p.startSizeVar = number(d, "startParticleSizeVariance");
    // A negative finish size means that particles keep the size they were born with;
    // initParticle() tests for it.
    p.finishSize = number(d, "finishParticleSize", -1);
    p.finishSizeVar = number(d, "finishParticleSizeVariance");
    p.rotationStart = number(d, "rotationStart");
    p.rotationStartVar = number(d, "rotationStartVariance");
    p.rotationEnd = number(d, "rotationEnd");
    p.rotationEndVar = number(d, "rotationEndVariance");
    p.startColor = colour(d, "startColor", 1);
    p.startColorVar = colour(d, "startColorVariance", 0);
    p.finishColor = colour(d, "finishColor", 1);
    p.finishColorVar = colour(d, "finishColorVariance", 0);
    p.blend = blendModeFromGL(wholeNumber(d, "blendFuncSource", 770, 0, 0xFFFF),
                              wholeNumber(d, "blendFuncDestination", 771, 0, 0xFFFF));
    p.gravity = {number(d, "gravityx"), number(d, "gravityy")};
    p.speed = number(d, "speed");
    p.speedVar = number(d, "speedVariance");
    p.radialAccel = number(d, "radialAcceleration");
    p.radialAccelVar = number(d, "radialAccelVariance");
    p.tangentialAccel = number(d, "tangentialAcceleration");
    p.tangentialAccelVar = number(d, "tangentialAccelVariance");
    p.maxRadius = number(d, "maxRadius");
    p.maxRadiusVar = number(d, "maxRadiusVariance");
    p.minRadius = number(d, "minRadius");
    p.minRadiusVar = number(d, "minRadiusVariance");
    p.rotatePerSecond = number(d, "rotatePerSecond");
    p.rotatePerSecondVar = number(d, "rotatePerSecondVariance");
    // A particle never grows past kMaxSize (see initParticle); what the file
    // asked for is kept only for the note.
    const float askedSize = std::max(p.startSize + std::fabs(p.startSizeVar), p.finishSize + std::fabs(p.finishSizeVar));
    if (clamped && (askedParticles > kMaxParticles || askedSize > kMaxSize)) {
        char note[160];
        std::snprintf(note, sizeof note, "%d particles of up to %.0f, clamped to %d of up to %.0f", askedParticles,
                      double(askedSize), p.maxParticles, double(std::min(askedSize, kMaxSize)));
        *clamped = note;
    }
    p.textureFile = text(d, "textureFileName");
    p.textureData = text(d, "textureImageData");
    // decodeBase64() rejects whitespace, and embedded data in a plist is often wrapped and
    // indented, so it is stripped here once.
    p.textureData.erase(std::remove_if(p.textureData.begin(), p.textureData.end(),
                                       [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }),
                        p.textureData.end());
    return p;
}

// Never returns null: a description that cannot be loaded gives a system without one, whose
// update() and draw() do nothing.
std::unique_ptr<ParticleSystem> ParticleSystem::create(std::string_view plist) {
    Director* director = Director::getInstance();
    // A scene built again reuses what the file said the first time, and a
    // file that could not be loaded is not read (nor reported) again: null.
    auto& known = director->particleDescriptions();
    if (auto it = known.find(plist); it != known.end()) return std::make_unique<ParticleSystem>(plist, it->second);
    const std::string file(plist);
    const std::optional<std::string> xml = director->files().read(file);
    // This text stands when the read yields nothing, as parse() then never runs to replace it.
    std::string error = "missing file", clamped;
    std::optional<ParticleDescription> desc;
    if (xml) desc = ParticleDescription::parse(*xml, &error, &clamped);
    if (!desc) {
        log("cannot load particle description %s: %s", file.c_str(), error.c_str());
        director->trace().emit("missing", {{"file", file}});
        known.emplace(file, nullptr);
        return std::make_unique<ParticleSystem>(plist, nullptr);
    }
    if (!clamped.empty()) log("particle description %s asks for more than a screen shows: %s", file.c_str(), clamped.c_str());
    // Systems made from the same plist share this one constant description, so a repeat costs
    // neither parsing nor a copy of the embedded picture data.
    auto shared = std::make_shared<const ParticleDescription>(std::move(*desc));
    known.emplace(file, shared);
    return std::make_unique<ParticleSystem>(plist, std::move(shared));
}

// What a system leaves behind for the next: its particle storage and the
// room of its name.
struct ParticleSystem::Spare {
    std::vector<Particle> particles;
    std::string plist;
};

// Never destroyed: a system may go after static destructors have run.
std::vector<ParticleSystem::Spare>& ParticleSystem::spares() {
    static auto* list = new std::vector<Spare>();
    return *list;
}

// Raw memory of destroyed systems, each block exactly sizeof(ParticleSystem) bytes; operator
// delete fills the list and operator new empties it.
std::vector<void*>& ParticleSystem::spareBlocks() {
    static auto* list = new std::vector<void*>();
    return *list;
}

// A size other than this class's own, as a derived class would ask for, bypasses the list, because
// the blocks kept there would not fit it.
void* ParticleSystem::operator new(std::size_t size) {
    std::vector<void*>& blocks = spareBlocks();
    if (size != sizeof(ParticleSystem) || blocks.empty()) return ::operator new(size);
    void* block = blocks.back();
    blocks.pop_back();
    // The block was poisoned when it was put aside, so it must be opened before the constructor
    // writes to it.
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
}

void ParticleSystem::operator delete(void* block, std::size_t size) noexcept {
    if (!block) return;
    // Must mirror the test in operator new, or a block of another size would later be handed out
    // as a ParticleSystem.
    if (size != sizeof(ParticleSystem)) {
        ::operator delete(block);
        return;
    }
    std::vector<void*>& blocks = spareBlocks();
    // Growing the list may fail; the block is then simply freed.
    try {
        blocks.push_back(block);
    } catch (const std::bad_alloc&) {
        ::operator delete(block);
        return;
    }
    // A use of the system after it went still shows under the address sanitizer.
    ASAN_POISON_MEMORY_REGION(block, size);
}

ParticleSystem::ParticleSystem(std::string_view plist, std::optional<ParticleDescription> description)
    : ParticleSystem(plist, description ? std::make_shared<const ParticleDescription>(std::move(*description))
                                        : nullptr) {}

// Takes over the storage of a destroyed system if there is some, then sets up the emitter. A null
// description leaves the system invalid, but desc_ still points at a default one, so it can be
// read without a null check.
ParticleSystem::ParticleSystem(std::string_view plist, std::shared_ptr<const ParticleDescription> description) {
    if (std::vector<Spare>& spare = spares(); !spare.empty()) {
        particles_ = std::move(spare.back().particles);
        plist_ = std::move(spare.back().plist);
        spare.pop_back();
    }
    // assign() writes into the string taken over above, so a name that fits its room needs no
    // allocation.
    plist_.assign(plist.data(), plist.size());
    random_ = hashName(plist_);
    anchor_ = {0, 0};
    static const auto none = std::make_shared<const ParticleDescription>();
    desc_ = description ? std::move(description) : none;
    if (desc_ == none) return;
    valid_ = true;
    setPosition(desc_->sourcePosition);
    // emit() never goes past maxParticles, so after this reservation adding particles does not
    // reallocate.
    particles_.reserve(size_t(desc_->maxParticles));
    // A full set is spread over one lifespan: 100 particles living 2 seconds give 50 a second, so
    // about as many die as are born once the system is full.
    if (desc_->lifespan > 0 && desc_->maxParticles > 0) emissionRate_ = float(desc_->maxParticles) / desc_->lifespan;
    active_ = emissionRate_ > 0;
    texture_ = loadTexture();
}

// Hands the particle array and the name to the next system. When neither holds heap memory there
// is nothing worth keeping. clear() drops the particles but keeps the capacity, which is the part
// being saved.
ParticleSystem::~ParticleSystem() {
    if (particles_.capacity() == 0 && plist_.capacity() <= std::string().capacity()) return;
    particles_.clear();
    try {
        spares().push_back({std::move(particles_), std::move(plist_)});
    } catch (const std::bad_alloc&) {
        // The storage is freed with the system instead.
    }
}

std::shared_ptr<Texture> ParticleSystem::loadTexture() {
    Director* director = Director::getInstance();
    TextureCache& cache = director->textures();
    std::string embedded;
    // An embedded picture without a file name is cached under a name made from the plist's. The
    // string lives in embedded, declared outside the expression so that the reference stays valid.
    const std::string& name = desc_->textureFile.empty() ? (embedded = plist_ + ":texture") : desc_->textureFile;
    // The file wins over the embedded copy, as in the designer. A copy that
    // failed is not unpacked again for the next scene (a packed bomb takes
    // seconds to find out).
    if (desc_->textureData.empty() || cache.contains(name) || cache.hasFailed(name) || director->files().read(name)) {
        return cache.get(name);
    }
    std::string bytes;
    if (!inflateBase64Gzip(desc_->textureData, bytes)) {
        return cache.getBroken(name, "the picture embedded in " + cutForMessage(plist_) + " does not unpack");
    }
    return cache.getDecoded(name, bytes);
}

// Advances the state and returns a value from -1 to 1. The top 53 bits, as many as a double holds
// exactly, are scaled by 2^-53 to a fraction below 1, then stretched: 0.75 becomes 0.5.
float ParticleSystem::random11() {
    // splitmix64: the same stream on every platform and standard library.
    uint64_t z = (random_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return float(double(z >> 11) * (1.0 / 9007199254740992.0)) * 2.0f - 1.0f;
}

// Draws each property as base plus variance times a random number, then turns end values into
// rates per second for update(). The order of the random11() calls is part of the result: adding
// or moving one changes all the particles that follow.
void ParticleSystem::initParticle(Particle& p) {
    const ParticleDescription& d = *desc_;
    p.timeToLive = std::max(0.0f, d.lifespan + d.lifespanVar * random11());
    p.pos = {d.positionVar.x * random11(), d.positionVar.y * random11()};
    p.origin = position();

    // Keeps the divisions below from dividing by zero when the lifespan comes out as 0. A colour
    // channel going from 1 to 0 over a life of 2 seconds gets a rate of -0.5.
    const float life = std::max(p.timeToLive, 1e-6f);
    auto colourAt = [&](const ParticleColor& base, const ParticleColor& var) {
        return ParticleColor{clamp01(base.r + var.r * random11()), clamp01(base.g + var.g * random11()),
                             clamp01(base.b + var.b * random11()), clamp01(base.a + var.a * random11())};
    };
    p.color = colourAt(d.startColor, d.startColorVar);
    const ParticleColor end = colourAt(d.finishColor, d.finishColorVar);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    // Both ends of the size are clamped, so the steps between them stay within the limit too.
    p.size = std::clamp(d.startSize + d.startSizeVar * random11(), 0.0f, ParticleDescription::kMaxSize);
    if (d.finishSize < 0) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::clamp(d.finishSize + d.finishSizeVar * random11(), 0.0f, ParticleDescription::kMaxSize);
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = d.rotationStart + d.rotationStartVar * random11();
    const float endRotation = d.rotationEnd + d.rotationEndVar * random11();
    p.deltaRotation = (endRotation - p.rotation) / life;

    const float a = (d.angle + d.angleVar * random11()) * kDegToRad;
    if (d.emitter == ParticleDescription::Emitter::Gravity) {
        const float speed = d.speed + d.speedVar * random11();
        p.dir = {std::cos(a) * speed, std::sin(a) * speed};
        p.radial = d.radialAccel + d.radialAccelVar * random11();
        p.tangential = d.tangentialAccel + d.tangentialAccelVar * random11();
    } else {
        // The radius runs from the maximum to the minimum over the particle's life: from 100 to 20
        // in 2 seconds is a rate of -40.
        const float startRadius = d.maxRadius + d.maxRadiusVar * random11();
        const float endRadius = d.minRadius + d.minRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = a;
        // Stored in radians per second, as update() adds it to an angle in radians: 180 in the
        // file becomes about 3.14.
        p.degreesPerSecond = (d.rotatePerSecond + d.rotatePerSecondVar * random11()) * kDegToRad;
    }
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && int(particles_.size()) < desc_->maxParticles; ++i) {
        particles_.emplace_back();
        initParticle(particles_.back());
    }
}

// Emits first and then moves everything, so a new particle already takes a full step in the frame
// of its birth. Does nothing for an invalid or finished system or a step that is not positive.
void ParticleSystem::update(float dt) {
    if (!valid_ || removed_ || dt <= 0) return;
    if (active_) {
        emitCounter_ += dt;
        // Whole particles due, counted without a loop: a description with a
        // tiny lifespan asks for millions a second; no more than fit are kept.
        const float rate = 1.0f / emissionRate_;
        // At 50 particles a second rate is 0.02, so a step of 0.05 seconds gives 2.5: two are
        // emitted and 0.01 seconds stay in the counter for the next frame.
        const float whole = std::floor(emitCounter_ / rate);
        const int room = desc_->maxParticles - int(particles_.size());
        // The comparison is made in float because whole may be too large for an int; it is
        // converted only when smaller than the room left.
        const int due = whole >= float(room) ? room : int(whole);
        // When the room is used up the time is dropped, not saved, so a full system does not
        // release a burst as soon as places come free.
        emitCounter_ = whole >= float(room) ? 0 : emitCounter_ - whole * rate;
        emit(due);
        elapsed_ += dt;
        if (desc_->duration >= 0 && elapsed_ >= desc_->duration) active_ = false;
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest. The index stays put
            // because the particle moved here has not been stepped yet; the drawing order may
            // change.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (desc_->emitter == ParticleDescription::Emitter::Gravity) {
            const float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
            // A particle exactly at the emitter has no outward direction; the zero vector avoids
            // dividing by zero and leaves only gravity to move it.
            const Vec2 radial = len > 0 ? Vec2{p.pos.x / len, p.pos.y / len} : Vec2{0, 0};
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 accel = radial * p.radial + tangential * p.tangential + desc_->gravity;
            // Velocity is updated before position, so the acceleration of this step already counts
            // in the move.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
        p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
        p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
        p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Emission has ended and the last particle is gone. removeFromParent() only marks the node, so
    // this object lives until sweepRemoved(), and removed_ keeps further updates out meanwhile.
    if (!active_ && particles_.empty() && desc_->duration >= 0) {
        removed_ = true;
        removeFromParent();
    }
}

void ParticleSystem::draw(RenderContext& ctx, const AffineTransform& world) {
    if (!valid_ || particles_.empty()) return;
    const float opacity = float(this->opacity()) / 255.0f;
    const Color3B tint = color();
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        // Particles stay where they were born when the emitter moves on.
        const Vec2 centre = p.pos + p.origin - position();
        const float h = p.size / 2;
        const float r = -p.rotation * kDegToRad;  // positive turns clockwise
        const float cs = std::cos(r), sn = std::sin(r);
        const Vec2 local[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 q{local[i].x * cs - local[i].y * sn, local[i].x * sn + local[i].y * cs};
            corners[i] = world.apply(centre + q);
        }
        // Clamps, scales and rounds to a byte: 0.5 with a tint of 255 gives 128. The node's colour
        // scales red, green and blue, while its opacity affects only alpha.
        auto channel = [](float v, uint8_t k) { return uint8_t(std::lround(clamp01(v) * float(k))); };
        ctx.quad(texture_.get(), desc_->blend, corners, channel(p.color.r, tint.r), channel(p.color.g, tint.g),
                 channel(p.color.b, tint.b), channel(p.color.a * opacity, 255));
    }
}

}  // namespace engine
