// Every level that ends in the popup, played with nothing but the helping
// hand: wait until it comes, read from its trace event which step it shows
// and from the dump where it goes, check that it goes there, make that
// gesture, and again, until the popup. On SDL's software renderer here and on
// its GLES2 renderer through Gles2.GameDrawCallsAndDeviceReset, at a phone's
// and at a tablet's frame.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HelpingHand.h"
#include "LevelFrame.h"
#include "Levels.h"
#include "engine/dump.h"
#include "engine/engine.h"
#include "phone.h"

namespace {

constexpr float kFrame = 1 / 60.0f;
constexpr float kNear = 3;  // design units: the hand is where the step is

struct Hint {
    std::string step, gesture, from, via, to;
    engine::Vec2 tip;
    engine::Vec2 end;  // where the finger ends, in design units
    int count = 1;
};

// The hand as the dump shows it: its fingertip and whether it presses.
struct HandSeen {
    bool visible = false, pressed = false;
    engine::Vec2 at;
};

double field(const std::string& json, size_t from, const char* key) {
    const size_t at = json.find(std::string("\"") + key + "\":", from);
    return at == std::string::npos ? NAN : std::strtod(json.c_str() + at + std::strlen(key) + 3, nullptr);
}

bool flag(const std::string& json, size_t from, const char* key) {
    const size_t at = json.find(std::string("\"") + key + "\":", from);
    return at != std::string::npos && json.compare(at + std::strlen(key) + 3, 4, "true") == 0;
}

HandSeen seen(engine::Node& hand) {
    const std::string json = engine::dumpNode(hand);
    HandSeen h;
    h.visible = flag(json, 0, "visible");
    h.at = {float(field(json, 0, "x")), float(field(json, 0, "y"))};
    h.pressed = flag(json, json.find("\"name\":\"helpingHandPressed\""), "visible");
    return h;
}

class HandOnly {
public:
    HandOnly(bench::Phone& phone, LevelFrame& level) : phone_(phone), level_(level) {
        sink_ = phone.director().trace().addSink([this](const engine::TraceEvent& e) {
            if (e.ev != "hint") return;
            hints_.push_back({e.text("step"), e.text("gesture"), e.text("from"), e.text("via"), e.text("to"),
                              {float(e.number("tipX")), float(e.number("tipY"))}, {float(e.number("toX")), float(e.number("toY"))},
                              int(e.number("count"))});
        });
        hand_ = level.findByName("helpingHand");
    }
    ~HandOnly() { phone_.director().trace().removeSink(sink_); }

    // Empty once the popup is up; else what went wrong.
    std::string play() {
        if (!hand_) return "no helpingHand node";
        int again = 0;  // the same step shown again right after its gesture
        for (int steps = 0; steps < 80; ++steps) {
            if (level_.completionMenu) return {};
            const size_t before = hints_.size();
            // The hand comes 6 s after the last step, or after the level's
            // sequence that followed it (at most the heartbeat's 5.5 s).
            for (int f = 0; f < 60 * 20 && hints_.size() == before && !level_.completionMenu; ++f) frame(false);
            if (level_.completionMenu) return {};
            if (hints_.size() == before) return "no hand came after " + std::to_string(steps) + " steps";
            const Hint hint = hints_.back();
            const bool same = before > 0 && hints_[before - 1].step == hint.step && hints_[before - 1].count == hint.count;
            again = same ? again + 1 : 0;
            // A step taps three times at most (the injection), each tap its own showing.
            if (again > 3) return hint.step + ": its gesture does not make the step";
            if (std::string error = follow(hint); !error.empty()) return hint.step + ": " + error;
            gesture(hint);
            for (int f = 0; f < 30; ++f) frame(false);
        }
        return "no popup after 80 steps";
    }

    std::vector<std::string> stepsShown() const {
        std::vector<std::string> out;
        for (const Hint& h : hints_) out.push_back(h.step);
        return out;
    }

private:
    void frame(bool drawn) {
        phone_.director().setDrawEnabled(drawn);
        phone_.director().frame(kFrame);
    }

    engine::Node* node(const std::string& name) const { return name.empty() ? nullptr : level_.findByName(name); }

    engine::Vec2 centre(const std::string& name) const {
        const engine::Node* n = node(name);
        const engine::Rect b = n->boundingBox();
        return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
    }

    engine::Vec2 offset(engine::Vec2 design) const {
        return {design.x * level_.designScaleX, design.y * level_.designScaleY};
    }

    // Where the finger ends: the target less the tip's offset, or for a
    // target that comes to meet the tool (level 1's helper hand), the point
    // the trace gives.
    engine::Vec2 end(const Hint& h) const {
        if (h.gesture == "tap") return centre(h.from);
        return h.to.empty() ? offset(h.end) : centre(h.to) - offset(h.tip);
    }

    float apart(engine::Vec2 a, engine::Vec2 b) const {
        const engine::Vec2 d = a - b;
        return std::hypot(d.x / level_.designScaleX, d.y / level_.designScaleY);
    }

    // Watches the showing the hint began: the hand presses first on what the
    // step starts from, passes its first stop, and lets go where it ends.
    std::string follow(const Hint& h) {
        std::vector<HandSeen> pressed;
        float nearVia = 1e9f, nearEnd = 1e9f;
        bool drawn = false;
        for (int f = 0; f < 60 * 8; ++f) {
            const HandSeen s = seen(*hand_);
            if (!s.visible) break;
            if (s.pressed) {
                if (pressed.empty() && apart(s.at, centre(h.from)) > kNear) {
                    return "the hand presses first " + std::to_string(apart(s.at, centre(h.from))) +
                           " design units away from " + h.from;
                }
                pressed.push_back(s);
                if (!h.via.empty()) nearVia = std::min(nearVia, apart(s.at, centre(h.via) - offset(h.tip)));
                nearEnd = std::min(nearEnd, apart(s.at, end(h)));
            }
            // One frame of each showing drawn, the hand pressing.
            frame(s.pressed && !drawn);
            drawn = drawn || s.pressed;
        }
        if (seen(*hand_).visible) return "the hand stays on";
        if (pressed.empty()) return "the hand never pressed";
        if (!h.via.empty() && nearVia > kNear) return "the hand does not pass " + h.via;
        if (nearEnd > kNear) return "the hand does not reach where the step ends";
        return {};
    }

    void queue(engine::TouchPhase phase, engine::Vec2 layerPoint) {
        engine::Director& d = phone_.director();
        d.queueTouch(phase, 0, d.convertToView(level_.convertToWorldSpace(layerPoint)));
        frame(false);
    }

    // The finger slides from where it is to a point read again every move
    // (a germ wanders).
    template <class Where>
    engine::Vec2 slide(engine::Vec2 at, Where where, int moves) {
        for (int k = 1; k <= moves; ++k) {
            const engine::Vec2 to = where();
            const engine::Vec2 p = at + (to - at) * (1.0f / float(moves - k + 1));
            queue(engine::TouchPhase::Moved, p);
            at = p;
        }
        return at;
    }

    void gesture(const Hint& h) {
        engine::Vec2 at = centre(h.from);
        queue(engine::TouchPhase::Began, at);
        if (h.gesture == "drag") {
            if (!h.via.empty()) at = slide(at, [&] { return centre(h.via) - offset(h.tip); }, 30);
            at = slide(at, [&] { return end(h); }, 40);
        } else if (h.gesture == "rub") {
            at = slide(at, [&] { return end(h); }, 20);
            const engine::Vec2 side = offset({6, 0});
            for (int k = 0; k < h.count; ++k) queue(engine::TouchPhase::Moved, k % 2 ? at : at + side);
        }
        queue(engine::TouchPhase::Ended, at);
    }

    bench::Phone& phone_;
    LevelFrame& level_;
    engine::Node* hand_ = nullptr;
    std::vector<Hint> hints_;
    int sink_ = 0;
};

struct Size {
    const char* name;
    int width, height;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }

class HandOnlyPlay : public ::testing::TestWithParam<Size> {};

TEST_P(HandOnlyPlay, EveryLevelReachesItsPopupFollowingTheHandAlone) {
    const Size size = GetParam();
    bench::Phone::Options options;
    options.width = size.width;
    options.height = size.height;
    for (const LevelInfo& info : kLevels) {
        if (!info.hasPopup) continue;
        SCOPED_TRACE("level " + std::to_string(info.number));
        bench::Phone phone(options);
        LevelFrame* level = bench::startLevel(phone, info);
        ASSERT_NE(level, nullptr);
        HandOnly player(phone, *level);
        const std::string error = player.play();
        std::string shown;
        for (const std::string& s : player.stepsShown()) shown += " " + s;
        EXPECT_EQ(error, "") << "steps shown:" << shown;
        EXPECT_NE(level->completionMenu, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, HandOnlyPlay,
                         ::testing::Values(Size{"Phone576x1024", 576, 1024}, Size{"Tablet1024x768", 1024, 768}),
                         [](const ::testing::TestParamInfo<Size>& i) { return std::string(i.param.name); });

}  // namespace
