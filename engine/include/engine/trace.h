// The trace: what the game did, as events with named fields, for tests,
// scripts and bug reports. The desktop program writes them as JSON lines.
//
//   engine::Trace trace;
//   trace.addSink([](const engine::TraceEvent& e) { std::puts(e.toJson().c_str()); });
//   trace.emit("effect", {{"file", "Bell.mp3"}, {"loop", false}, {"id", 7}});
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A field value; Json holds text that is already JSON (the dump's node tree).
struct Json {
    std::string text;
};
using TraceValue = std::variant<bool, int64_t, double, std::string, Json>;

struct TraceField {
    std::string key;
    TraceValue value;

    TraceField(std::string k, bool v) : key(std::move(k)), value(v) {}
    TraceField(std::string k, int v) : key(std::move(k)), value(int64_t{v}) {}
    TraceField(std::string k, unsigned v) : key(std::move(k)), value(int64_t{v}) {}
    TraceField(std::string k, int64_t v) : key(std::move(k)), value(v) {}
    TraceField(std::string k, double v) : key(std::move(k)), value(v) {}
    TraceField(std::string k, float v) : key(std::move(k)), value(double{v}) {}
    TraceField(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
    TraceField(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
    TraceField(std::string k, Json v) : key(std::move(k)), value(std::move(v)) {}
};

struct TraceEvent {
    double t = 0;
    std::string ev;
    std::vector<TraceField> fields;

    const TraceValue* find(const std::string& key) const;
    std::string text(const std::string& key) const;  // "" unless a string field
    double number(const std::string& key) const;     // 0 unless a number field
    bool flag(const std::string& key) const;         // false unless a bool field
    std::string toJson() const;
};

// `s` as a JSON string, valid UTF-8 whatever the bytes: control characters
// escaped, each byte that starts no well-formed UTF-8 sequence as U+FFFD.
std::string jsonQuote(const std::string& s);

class Trace {
public:
    using Sink = std::function<void(const TraceEvent&)>;

    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    int addSink(Sink sink);
    void removeSink(int id);
    void emit(std::string ev, std::initializer_list<TraceField> fields = {});
    void emit(std::string ev, std::vector<TraceField> fields);

private:
    std::function<double()> clock_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSink_ = 1;
};

}  // namespace engine
