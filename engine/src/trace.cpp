// Trace events and their JSON-line form.
#include "engine/trace.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at s[i] (no overlong form,
// no surrogate, nothing past U+10FFFF); 0 when there is none.
size_t utf8Length(const std::string& s, size_t i) {
    // Past the end this gives 0, which is no continuation byte, so a sequence cut short fails
    // without a separate length check.
    const auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = byte(i);
    const auto follows = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xbf) {
        return byte(k) >= lo && byte(k) <= hi;
    };
    // Lead bytes c0 and c1 could only begin overlong forms, so they fall through to 0.
    if (c >= 0xc2 && c <= 0xdf) return follows(i + 1) ? 2 : 0;
    if (c >= 0xe0 && c <= 0xef) {
        // Only the second byte's range depends on the lead: e0 80 would be overlong, and ed a0 80
        // would be the surrogate U+D800.
        const unsigned lo = c == 0xe0 ? 0xa0 : 0x80, hi = c == 0xed ? 0x9f : 0xbf;
        return follows(i + 1, lo, hi) && follows(i + 2) ? 3 : 0;
    }
    if (c >= 0xf0 && c <= 0xf4) {
        // Likewise f0 80 would be overlong, and f4 90 would begin past U+10FFFF.
        const unsigned lo = c == 0xf0 ? 0x90 : 0x80, hi = c == 0xf4 ? 0x8f : 0xbf;
        return follows(i + 1, lo, hi) && follows(i + 2) && follows(i + 3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::string jsonQuote(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // A name from a file system need not be UTF-8; the trace must be.
            const size_t n = utf8Length(s, i);
            if (n == 0) {
                // Replaces one bad byte and goes on with the next, so ff fe gives two replacement
                // characters.
                out += "\\ufffd";
            } else {
                out.append(s, i, n);
                // The loop's own step adds the last one: a three-byte sequence moves i by 2 here
                // and 1 there.
                i += n - 1;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

namespace {

std::string number(double v) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(v)) return "null";
    char buf[40];
    // Whole numbers are written in full, where six significant digits would turn 1234567 into
    // 1.23457e+06.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%.6g", v);
    }
    return buf;
}

std::string valueJson(const TraceValue& v) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return number(d); }
        std::string operator()(const std::string& s) const { return jsonQuote(s); }
        // Goes out unquoted and unchecked, so the text must already be valid JSON or the whole
        // line is not.
        std::string operator()(const Json& j) const { return j.text; }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace

const TraceValue* TraceEvent::find(const std::string& key) const {
    for (const auto& f : fields) {
        // With a repeated key the first field wins here, while toJson writes them all.
        if (f.key == key) return &f.value;
    }
    return nullptr;
}

std::string TraceEvent::text(const std::string& key) const {
    const TraceValue* v = find(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return {};
}

double TraceEvent::number(const std::string& key) const {
    const TraceValue* v = find(key);
    // A missing field, like one of another type, reads as 0, so a caller that must tell it from a
    // real 0 needs find.
    if (!v) return 0;
    if (std::holds_alternative<int64_t>(*v)) return double(std::get<int64_t>(*v));
    if (std::holds_alternative<double>(*v)) return std::get<double>(*v);
    return 0;
}

bool TraceEvent::flag(const std::string& key) const {
    const TraceValue* v = find(key);
    return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
}

std::string TraceEvent::toJson() const {
    char tbuf[32];
    // Time is rounded to thousandths: 1.23456 is written as 1.235.
    std::snprintf(tbuf, sizeof tbuf, "%.3f", t);
    std::string out = "{\"t\":";
    out += tbuf;
    out += ",\"ev\":" + jsonQuote(ev);
    for (const auto& f : fields) out += "," + jsonQuote(f.key) + ":" + valueJson(f.value);
    return out + "}";
}

int Trace::addSink(Sink sink) {
    sinks_.emplace_back(nextSink_, std::move(sink));
    // Ids only count up and are not places in the list, so removing one sink leaves the others'
    // ids valid.
    return nextSink_++;
}

void Trace::removeSink(int id) {
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
        if (it->first == id) {
            sinks_.erase(it);
            return;
        }
    }
}

void Trace::emit(std::string ev, std::initializer_list<TraceField> fields) {
    // Without a sink the fields are not even copied.
    if (sinks_.empty()) return;
    emit(std::move(ev), std::vector<TraceField>(fields));
}

void Trace::emit(std::string ev, std::vector<TraceField> fields) {
    if (sinks_.empty()) return;
    TraceEvent e;
    // Without a clock the events carry time 0.
    e.t = clock_ ? clock_() : 0.0;
    e.ev = std::move(ev);
    e.fields = std::move(fields);
    // A copy, so a sink may add or remove sinks while it is called. One added now first sees the
    // next event; one removed now may still get this one.
    const auto current = sinks_;
    for (const auto& [id, sink] : current) sink(e);
}

}  // namespace engine
