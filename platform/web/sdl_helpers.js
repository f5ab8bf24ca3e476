// SDL's JavaScript calls two of Emscripten's helpers that Emscripten's own
// SDL port would bring in; the program links SDL built from source, so it
// names them here (as dependencies of a function the link keeps).
mergeInto(LibraryManager.library, {
  doctor_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  doctor_sdl_helpers: function() {},

  // While `keep` is set, deleting a GL context leaves the canvas's event
  // handlers in place (Emscripten's GL library removes them all with the
  // context, SDL's touch and mouse handlers included, and SDL registers them
  // only when its window is made).
  doctor_keep_canvas_handlers__deps: ['$JSEvents'],
  doctor_keep_canvas_handlers: function(keep) {
    if (!JSEvents.doctorRemoveAllHandlersOnTarget) {
      JSEvents.doctorRemoveAllHandlersOnTarget = JSEvents.removeAllHandlersOnTarget;
    }
    JSEvents.removeAllHandlersOnTarget = keep ? function() {} : JSEvents.doctorRemoveAllHandlersOnTarget;
  },
});
