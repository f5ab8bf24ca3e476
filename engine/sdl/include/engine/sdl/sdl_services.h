// The engine's services on SDL: files from a directory (or any file source,
// such as the APK's assets), images on shared atlas pages, fonts and the
// renderer on the display's SDL renderer, and the mixer (or silence). Images
// are decoded on worker threads (see sdl_image_loader.h).
//
//   auto display = engine::sdl::SdlDisplay::open({576, 1024, true}, &error);
//   engine::Director director(engine::sdl::makeServices(*display, "Resources"));
//
// The display must outlive the director: textures die with the director.
// The software renderer blits the rectangles it can, which fills several
// times faster than its triangles.
#pragma once

#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_image_loader.h"

namespace engine::sdl {

struct AudioOptions {
    bool enabled = true;   // false: the silent recording backend, no device at all
    int channels = 16;
};

// `early`: decodes started before the display opened (sdl_early_pictures.h).
Services makeServices(SdlDisplay& display, std::unique_ptr<FileSource> files, AudioOptions audio = {},
                      int atlasPageSize = SdlImageLoader::kAtlasPageSize, std::unique_ptr<EarlyPictures> early = nullptr);
Services makeServices(SdlDisplay& display, const std::string& resourceDir, AudioOptions audio = {},
                      int atlasPageSize = SdlImageLoader::kAtlasPageSize);

}  // namespace engine::sdl
