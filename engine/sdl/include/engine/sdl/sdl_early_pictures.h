// Pictures decoded before there is a renderer to put them on. Opening the
// display takes long (a GL context a hundred milliseconds and more), and
// the first frame would then wait for its largest picture to decode: the
// game loop starts the first screen's pictures on the decoders before it
// opens the display, and the image loader takes each one over when the
// screen asks for it, from the same bytes.
//
//   auto early = std::make_unique<EarlyPictures>(files, app.firstScreenPictures());
//   ... open the display ...
//   SdlImageLoader loader(display, files, pageSize, true, std::move(early));
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/background.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_texture.h"
#include "engine/texture.h"

namespace engine::sdl {

// The decoders pictures go to: SDL2_image's PNG decoder set up first, so
// the workers only ever find it ready.
std::unique_ptr<BackgroundJobs> makeDecoders();

// A job decoding `image`'s bytes into its pixels, which stay empty unless
// the picture is `size`; not queued yet (BackgroundJobs::post queues it;
// waiting for it runs it there and then).
std::shared_ptr<BackgroundJob> decodeJob(std::shared_ptr<DecodedImage> image, PixelSize size);

// A whole PNG file: its header and, where it ends, the image end chunk (a
// file cut short keeps its header, so the common damage is caught here).
std::optional<PixelSize> wholePngSize(const std::string& bytes);

class EarlyPictures {
public:
    struct Decode {
        std::shared_ptr<BackgroundJob> job;
        std::shared_ptr<DecodedImage> image;
    };

    // Starts decoding each of `names` whose file is a whole PNG file of at
    // most kMaxPictureSide a side; the others are left to the loader.
    EarlyPictures(FileSource& files, const std::vector<std::string>& names);

    // The decode of `name` if it was started from exactly `bytes`; each is
    // taken once.
    std::optional<Decode> take(const std::string& name, const std::string& bytes);
    // The decoders, for the loader to go on with.
    std::unique_ptr<BackgroundJobs> takeDecoders() { return std::move(decoders_); }

private:
    struct Started {
        std::string bytes;
        Decode decode;
    };
    std::unique_ptr<BackgroundJobs> decoders_;
    std::map<std::string, Started> started_;
};

}  // namespace engine::sdl
