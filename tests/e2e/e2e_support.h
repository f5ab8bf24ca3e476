// What the end-to-end tests share: running a program headless with a script,
// reading its trace, and comparing screenshots with reviewed references.
//
//   RunResult r = runProgram(GAME_BINARY, "--headless --script x.script", dir);
//   EXPECT_EQ(r.find({"\"ev\":\"missing\""}).size(), 0u);
//   expectLooksLike(dir / "title.png", "game-576x1024/title.png");
//
// References are renewed on purpose: with DOCTOR_RENEW_REFERENCES=1 in the
// environment, expectLooksLike writes the new shot over a reference it
// strays from beyond the tolerance (and says so) instead of failing; one
// within the tolerance is left as it is. Look at every renewed picture
// before committing it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

namespace e2e {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string err;
    std::vector<std::string> trace;

    // Lines of the trace that contain every one of `parts`.
    std::vector<std::string> find(std::initializer_list<std::string> parts) const {
        std::vector<std::string> out;
        for (const auto& l : trace) {
            bool all = true;
            for (const auto& p : parts) all = all && l.find(p) != std::string::npos;
            if (all) out.push_back(l);
        }
        return out;
    }
    double timeOf(const std::string& part) const {
        for (const auto& l : trace) {
            if (l.find(part) != std::string::npos) return std::atof(l.c_str() + 5);
        }
        return -1;
    }
};

// A test with a scratch folder of its own (in the system's temporary folder,
// named after the test), left behind only when the test failed.
class ScratchTest : public ::testing::Test {
protected:
    explicit ScratchTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::temp_directory_path() / (prefix_ + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    fs::path dir_;

private:
    std::string prefix_;
};

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs `binary args --trace DIR/trace.jsonl`, standard error to DIR/stderr.txt;
// `env` goes before the command.
inline RunResult runProgram(const std::string& binary, const std::string& args, const fs::path& dir,
                            const std::string& env = "") {
    const fs::path t = dir / "trace.jsonl", e = dir / "stderr.txt";
    fs::remove(t);
    const std::string cmd = "env " + env + " " + binary + " " + args + " --trace '" + t.string() + "' 2>'" +
                            e.string() + "' >/dev/null";
    RunResult r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = slurp(e);
    std::istringstream lines(slurp(t));
    for (std::string l; std::getline(lines, l);) r.trace.push_back(l);
    return r;
}

// How far a screenshot may stray from its reference: a pixel matches when
// every channel is within `channel`; up to `share` of the pixels may differ
// by more.
struct Tolerance {
    int channel = 8;
    double share = 0.002;
};

// How `shot` compares with the reference file `ref`.
struct Comparison {
    std::string unreadable;  // the file that could not be read, or empty
    bool sameSize = false;
    int off = 0;      // pixels beyond the channel tolerance
    int allowed = 0;  // how many may be
    bool close() const { return unreadable.empty() && sameSize && off <= allowed; }
};

inline Comparison compareShots(const fs::path& shot, const fs::path& ref, Tolerance tolerance) {
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const auto rgba = [](const fs::path& file) {
        Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
        return Surface(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    };
    Comparison c;
    const Surface a = rgba(shot);
    const Surface b = rgba(ref);
    if (!a || !b) {
        c.unreadable = (a ? ref : shot).string();
        return c;
    }
    c.sameSize = a->w == b->w && a->h == b->h;
    if (!c.sameSize) return c;
    c.allowed = int(a->w * a->h * tolerance.share);
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            bool same = true;
            for (int k = 0; k < 3; ++k) same = same && std::abs(pa[x + k] - pb[x + k]) <= tolerance.channel;
            c.off += !same;
        }
    }
    return c;
}

// Compares `shot` with the reference file `ref` as it is (never renews it).
inline void expectCloseTo(const fs::path& shot, const fs::path& ref, Tolerance tolerance) {
    const Comparison c = compareShots(shot, ref, tolerance);
    ASSERT_NE(c.unreadable, shot.string()) << shot << " cannot be read";
    ASSERT_TRUE(c.unreadable.empty()) << ref << " is missing: run with DOCTOR_RENEW_REFERENCES=1 to write it, then review it";
    ASSERT_TRUE(c.sameSize) << shot << " and " << ref << " differ in size";
    EXPECT_LE(c.off, c.allowed) << shot << " differs from " << ref << " in " << c.off
                                << " pixels (if the change is meant, renew with DOCTOR_RENEW_REFERENCES=1 and review)";
}

// Screenshots from the desktop program against reviewed references, with
// the default tolerance (edge antialiasing across library versions). A
// renewal writes only the references the shot strays from beyond the
// tolerance (or that are missing): one that is only noise stays as it was.
inline void expectLooksLike(const fs::path& shot, const std::string& reference) {
    const fs::path ref = fs::path(REFERENCE_DIR) / reference;
    if (const char* renew = std::getenv("DOCTOR_RENEW_REFERENCES"); renew && std::string(renew) == "1") {
        ASSERT_TRUE(fs::exists(shot)) << shot;
        if (compareShots(shot, ref, {}).close()) return;
        fs::create_directories(ref.parent_path());
        fs::copy_file(shot, ref, fs::copy_options::overwrite_existing);
        std::printf("renewed %s\n", ref.c_str());
        return;
    }
    expectCloseTo(shot, ref, {});
}

}  // namespace e2e
