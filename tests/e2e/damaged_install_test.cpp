// The game on a damaged install: one file of Resources/ replaced by what a
// broken download, a full disk or a prank leaves (a picture whose header
// claims a huge size, in PNG or in a format the game does not ship, on its
// own or embedded in a particle description; a MIDI file for a sound; a
// FIFO, a link to an endless device, a broken or an absurd particle
// description, one that names a texture outside the folder). The title must
// still play into level 1 and through it, within a bounded time and memory,
// with the file named once.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "engine/testing/damaged_files.h"

namespace fs = std::filesystem;

namespace {

// Far above a clean run under the sanitizers, far below the gigabytes the
// huge headers took; the time covers the slowest machine CI runs on.
constexpr long kMostMemoryMb = 1024;
constexpr int kMostSeconds = 120;

std::string resource(const std::string& name) { return e2e::slurp(fs::path(RESOURCE_DIR) / name); }

// The plist `xml` with the value after `key` replaced.
std::string withValue(std::string xml, const std::string& key, const std::string& value) {
    const size_t at = xml.find("<key>" + key + "</key>");
    const size_t from = xml.find('>', xml.find('<', at + key.size() + 11)) + 1;
    return at == std::string::npos ? xml : xml.replace(from, xml.find('<', from) - from, value);
}

struct Damage {
    std::string name;
    std::string file;
    // Puts the damaged file at the path given.
    std::function<void(const fs::path&)> make;
    // What the log names once and the trace reports missing: the file, or
    // the texture a damaged description names.
    std::string named = file;
};

// Test listings name the damage, not the bytes of the case.
void PrintTo(const Damage& d, std::ostream* out) { *out << d.name << " (" << d.file << ")"; }

void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A picture a description names lies here, beside the resources folder.
const char* const kOutside = "outside/secret.png";

// bg.plist (the title's bubbles) with its texture named `file` (none: the
// embedded one) and embedded as `embedded` (base64 of packed bytes).
auto bubbles(const std::string& file, const std::string& embedded = "") {
    return [file, embedded](const fs::path& p) {
        std::string xml = withValue(resource("bg.plist"), "textureFileName", file);
        if (!embedded.empty()) {
            xml.replace(xml.rfind("</dict>"), 0, "<key>textureImageData</key><string>" + embedded + "</string>\n");
        }
        write(p, xml);
    };
}

auto hugeHeader(uint32_t side) {
    return [side](const fs::path& p) { write(p, engine::testing::withPngSize(resource("MainScreen_bg.png"), side, side)); };
}
void fifo(const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p; }
void endless(const fs::path& p) { fs::create_symlink("/dev/zero", p); }

std::vector<Damage> damages() {
    std::vector<Damage> all = {
    {"HugeHeader16384", "MainScreen_bg.png", hugeHeader(16384)},
    {"HugeHeader30000", "MainScreen_bg.png", hugeHeader(30000)},
    {"HugeHeader60000", "MainScreen_bg.png", hugeHeader(60000)},
    {"FifoPicture", "MainScreen_bg.png", fifo},
    {"FifoSound", "Bell.mp3", fifo},
    {"EndlessPicture", "MainScreen_bg.png", endless},
    {"EndlessSound", "news_intro.mp3", endless},
    {"EmptyParticles", "Clean Stars.plist", [](const fs::path& p) { write(p, ""); }},
    {"FolderParticles", "Clean Stars.plist", [](const fs::path& p) { fs::create_directory(p); }},
    {"UnclosedParticles", "Clean Stars.plist",
     [](const fs::path& p) { write(p, resource("Clean Stars.plist").substr(0, 600)); }},
    {"AbsurdParticles", "Clean Stars.plist",
     [](const fs::path& p) {
         std::string xml = resource("Clean Stars.plist");
         for (const auto& [key, value] : {std::pair<const char*, const char*>{"maxParticles", "100000"},
                                          {"startParticleSize", "3000"}, {"duration", "-1"}}) {
             const std::string before = xml;
             xml = withValue(xml, key, value);
             ASSERT_NE(xml, before) << key;
         }
         write(p, xml);
     }},
    {"MidiMusic", "news_intro.mp3", [](const fs::path& p) { write(p, engine::testing::midiFile()); }},
    {"MidiEffect", "Bell.mp3", [](const fs::path& p) { write(p, engine::testing::midiFile()); }},
    // 65 MB of zeros in 90 KB, past what an embedded picture may unpack to.
    {"PackedBombTexture", "bg.plist", bubbles("", engine::testing::embeddedZeros(65u << 20))},
    {"TextureOutsideTheFolder", "bg.plist", bubbles(std::string("../") + kOutside), std::string("../") + kOutside},
    {"TextureFarOutside", "bg.plist", bubbles("../../../../../../../../etc/passwd"),
     "../../../../../../../../etc/passwd"},
    };
    for (const auto& [format, bytes] : engine::testing::foreignPictures()) {
        const std::string picture = bytes;
        all.push_back({"Foreign" + std::string(format) + "Picture", "MainScreen_bg.png",
                       [picture](const fs::path& p) { write(p, picture); }});
        all.push_back({"Foreign" + std::string(format) + "Embedded", "bg.plist",
                       bubbles("", engine::testing::embedded(picture))});
    }
    return all;
}

class DamagedInstall : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("doctor-damaged-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        // The install: a link to every asset, but the damaged one.
        fs::create_directories(dir_ / "res");
        for (const auto& entry : fs::directory_iterator(RESOURCE_DIR)) {
            if (entry.path().filename() != GetParam().file) {
                fs::create_symlink(entry.path(), dir_ / "res" / entry.path().filename());
            }
        }
        GetParam().make(dir_ / "res" / GetParam().file);
        // A picture that would draw, for a name that steps out of the folder.
        fs::create_directories((dir_ / kOutside).parent_path());
        fs::copy_file(fs::path(RESOURCE_DIR) / "particle_bubble.png", dir_ / kOutside);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_P(DamagedInstall, TheTitlePlaysIntoLevelOneAndThroughItNamingTheFileOnce) {
    const Damage& d = GetParam();
    const auto start = std::chrono::steady_clock::now();
    const e2e::RunResult r = e2e::runProgram(
        GAME_BINARY,
        "--headless --size 144x256 --resources '" + (dir_ / "res").string() + "' --script '" +
            (fs::path(SCRIPT_DIR) / "level1.script").string() + "'",
        // Every frame drawn, as with a window: a damaged picture or sparkle costs in the drawing too.
        dir_, "DOCTOR_DRAW_EVERY_FRAME=1 timeout -s KILL " + std::to_string(kMostSeconds));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const long peakMb = children.ru_maxrss / 1024;
    std::printf("%s (%s): %.1f s, peak %ld MB\n", d.name.c_str(), d.file.c_str(), seconds, peakMb);

    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    EXPECT_FALSE(r.find({"\"ev\":\"scene\"", "\"name\":\"LevelScreen1\""}).empty());
    EXPECT_FALSE(r.find({"\"ev\":\"scene\"", "\"name\":\"LevelScreen2\""}).empty()) << "level 1 played through";
    EXPECT_EQ(r.find({"\"ev\":\"log\"", d.named}).size(), 1u) << "the file is named once";
    // An absurd description still loads, cut down; every other file is missing.
    const size_t missing = d.name == "AbsurdParticles" ? 0 : 1;
    EXPECT_EQ(r.find({"\"ev\":\"missing\""}).size(), missing);
    EXPECT_EQ(r.find({"\"ev\":\"missing\"", d.named}).size(), missing);
    EXPECT_LT(peakMb, kMostMemoryMb);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedInstall, ::testing::ValuesIn(damages()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
