// The desktop program's entry: which program it is and where its assets are
// come from the build (DOCTOR_PROGRAM_NAME, DOCTOR_DEFAULT_RESOURCES).
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "runner.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Decoded pictures are blocks of megabytes: each is mapped on its own
    // and goes back to the system when it is freed. Left to itself, glibc
    // raises this threshold to the largest block freed so far, and from
    // then on pictures come from the heap, where a gone screen's worth of
    // them stays resident.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    SDL_SetMainReady();
    return desktop::run(argc, argv, {DOCTOR_PROGRAM_NAME, DOCTOR_DEFAULT_RESOURCES});
}
