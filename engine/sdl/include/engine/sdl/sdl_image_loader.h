// Images through SDL2_image, read by name from the engine's file source and
// uploaded to the SDL renderer. A missing or corrupt file gives null (the
// texture cache then logs it and asks for the placeholder: a 64 x 64 checker
// that cannot be mistaken for art).
//
//   auto loader = std::make_unique<engine::sdl::SdlImageLoader>(renderer, files);
//   engine::TextureCache cache(std::move(loader));
#pragma once

#include <SDL2/SDL.h>

#include "engine/resources.h"
#include "engine/texture.h"

namespace engine::sdl {

class SdlImageLoader : public ImageLoader {
public:
    SdlImageLoader(SDL_Renderer* renderer, FileSource& files) : renderer_(renderer), files_(files) {}

    std::shared_ptr<Texture> load(const std::string& name) override;
    std::shared_ptr<Texture> decode(const std::string& name, const std::string& bytes) override;
    std::shared_ptr<Texture> placeholder(const std::string& name) override;
    // Uploads the image again from its file (or its kept bytes).
    void reload(Texture& texture) override;

private:
    SDL_Surface* decodeSurface(const std::string& bytes);
    SDL_Surface* checkerSurface();

    SDL_Renderer* renderer_;
    FileSource& files_;
};

}  // namespace engine::sdl
