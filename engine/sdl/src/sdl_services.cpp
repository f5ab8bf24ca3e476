// Assembles the SDL implementations of the engine's services.
#include "engine/sdl/sdl_services.h"

#include "engine/sdl/sdl_font_renderer.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_mixer_audio.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine::sdl {

// Builds the image loader, font renderer, renderer and audio backend over one display and one file
// source, and returns them together as Services. The overload taking a directory wraps it in
// DirectoryFiles and goes through the first.
Services makeServices(SdlDisplay& display, std::unique_ptr<FileSource> files, AudioOptions audio, int atlasPageSize,
                      std::unique_ptr<EarlyPictures> early) {
    Services s;
    // Taken before the move: the pointer changes owner but the object stays where it is, so the
    // reference remains good while Services holds it.
    FileSource& f = *files;
    s.files = std::move(files);
    s.images = std::make_unique<SdlImageLoader>(display, f, atlasPageSize, true, std::move(early));
    s.fonts = std::make_unique<SdlFontRenderer>(display, f);
    s.renderer = std::make_unique<SdlRenderer>(display, true);
    if (audio.enabled) {
        s.audio = openAudio(f, audio.channels);
    } else {
        s.audio = std::make_unique<RecordingAudioBackend>();
    }
    return s;
}

Services makeServices(SdlDisplay& display, const std::string& resourceDir, AudioOptions audio, int atlasPageSize) {
    Services s = makeServices(display, std::make_unique<DirectoryFiles>(resourceDir), audio, atlasPageSize);
    s.resourceDir = resourceDir;
    return s;
}

}  // namespace engine::sdl
