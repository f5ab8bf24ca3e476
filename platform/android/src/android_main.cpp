// SDL's entry: on Android SDL_main.h renames main to SDL_main, which SDL's
// activity finds in libmain.so and calls on the game's thread, possibly
// again after the activity was recreated in the same process.
#include <SDL2/SDL.h>

#include "game_loop.h"

int main(int /*argc*/, char* /*argv*/[]) {
    doctor_android::LoopOptions options;
#ifdef __ANDROID__
    // Back on the title: what the system's Back does (the app goes to the background).
    options.systemBack = SDL_AndroidBackButton;
#endif
    return doctor_android::runGame(options);
}
