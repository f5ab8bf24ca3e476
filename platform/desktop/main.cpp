// The desktop program's entry: which program it is and where its assets are
// come from the build (DOCTOR_PROGRAM_NAME, DOCTOR_DEFAULT_RESOURCES).
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include "runner.h"

int main(int argc, char** argv) {
    SDL_SetMainReady();
    return desktop::run(argc, argv, {DOCTOR_PROGRAM_NAME, DOCTOR_DEFAULT_RESOURCES});
}
