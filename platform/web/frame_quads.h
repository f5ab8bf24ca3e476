// The quads the scene on show hands the renderer, as JSON, for the browser
// benchmark's bare page, which draws the same quads with WebGL alone:
//
//   {"frame": [W, H], "batches": [{"texture": N, "size": [W, H], "additive": false,
//     "vertices": [x, y, rgba, u, v, ...], "indices": [...]}, ...]}
//
// One batch a draw call, in the order the frame makes them; `texture` numbers
// the textures the batches bind (null: none), `size` is that texture's own,
// `rgba` the vertex colour packed as SDL lays it out in memory.
#pragma once

#include <string>

#include "engine/director.h"

namespace web {

std::string frameQuadsJson(engine::Director& director);

}  // namespace web
