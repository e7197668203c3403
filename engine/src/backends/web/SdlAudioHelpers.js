// SDL's Web Audio code calls two of emscripten's JavaScript helpers without declaring them; this
// function, called once when sound starts, brings them into the build.
mergeInto(LibraryManager.library, {
  softland_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  softland_sdl_audio_helpers: function () {},
});
