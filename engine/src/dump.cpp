// The JSON node tree of the "dump" trace event.
#include "engine/dump.h"

#include <cmath>
#include <cstdio>

#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/trace.h"

namespace engine {
namespace {

// Three decimals at most, trailing zeros dropped: 288, 0.75, 1.875.
std::string num(float v) {
    // JSON has no form for infinity or NaN, so such a value is written as null and the output
    // still parses.
    if (!std::isfinite(v)) return "null";
    double r = std::round(double(v) * 1000.0) / 1000.0;
    // A value such as -0.0004 rounds to negative zero, which compares equal to 0, so the
    // assignment puts a plain zero in its place.
    if (r == 0) r = 0;  // no "-0"
    // The largest float needs 39 digits; with a sign, the point, three decimals and the terminator
    // that is 45 characters, so 48 hold any finite value.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", r);
    // Stripping zeros stops at the decimal point, which keeps whole numbers intact: "100.000"
    // becomes "100." and then "100", not "1".
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Recurses through dumpNode for each child. Node::children() sorts before it returns, so the array
// lists siblings in draw order.
void children(Node& node, std::string& out) {
    out += '[';
    bool first = true;
    for (const auto& c : node.children()) {
        if (!first) out += ',';
        first = false;
        out += dumpNode(*c);
    }
    out += ']';
}

}  // namespace

std::string dumpNode(Node& n) {
    std::string out = "{\"name\":" + jsonQuote(n.name()) + ",\"kind\":" + jsonQuote(n.kind()) +
                      ",\"image\":" + jsonQuote(n.imageName());
    out += ",\"x\":" + num(n.position().x) + ",\"y\":" + num(n.position().y);
    out += ",\"sx\":" + num(n.scaleX()) + ",\"sy\":" + num(n.scaleY()) + ",\"rot\":" + num(n.rotation());
    out += ",\"z\":" + std::to_string(n.localZOrder());
    out += std::string(",\"visible\":") + (n.isVisible() ? "true" : "false");
    out += ",\"opacity\":" + std::to_string(n.opacity());
    // Keys that belong to one kind of node are left out for the others, so a reader must take a
    // missing "enabled" as "not a menu item", not as false.
    if (auto* item = dynamic_cast<MenuItemImage*>(&n)) {
        out += std::string(",\"enabled\":") + (item->isEnabled() ? "true" : "false");
    }
    if (auto* label = dynamic_cast<Label*>(&n)) out += ",\"text\":" + jsonQuote(label->string());
    if (!n.children().empty()) {
        out += ",\"children\":";
        children(n, out);
    }
    return out + "}";
}

// Flattens one level: a layer directly under the scene is not written itself, its children take
// its place in the array. A layer nested deeper is written like any other node.
std::string dumpNodes(Scene& scene) {
    std::string out = "[";
    bool first = true;
    for (const auto& c : scene.children()) {
        if (dynamic_cast<Layer*>(c.get())) {
            for (const auto& k : c->children()) {
                // One flag serves both branches, so commas stay right across layers and an empty
                // layer leaves none behind.
                if (!first) out += ',';
                first = false;
                out += dumpNode(*k);
            }
        } else {
            if (!first) out += ',';
            first = false;
            out += dumpNode(*c);
        }
    }
    return out + "]";
}

}  // namespace engine
