// SDL's JavaScript calls two of Emscripten's helpers that Emscripten's own
// SDL port would bring in; the program links SDL built from source, so it
// names them here (as dependencies of a function the link keeps).
mergeInto(LibraryManager.library, {
  doctor_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  doctor_sdl_helpers: function() {},
});
