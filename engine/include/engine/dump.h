// The node tree of a scene as JSON, for the "dump" trace event: the nodes
// below the scene's layer in drawing order, children nested.
//
//   director.trace().emit("dump", {{"nodes", engine::Json{engine::dumpNodes(*scene)}}});
//
// Every node has name, kind, image, x, y, sx, sy, rot, z, visible and
// opacity; menu items add "enabled", labels "text".
#pragma once

#include <string>

namespace engine {

class Node;
class Scene;

// A JSON array of the scene's nodes below its layer (a scene without a
// layer lists its own children).
std::string dumpNodes(Scene& scene);
// One node and its subtree as a JSON object.
std::string dumpNode(Node& node);

}  // namespace engine
