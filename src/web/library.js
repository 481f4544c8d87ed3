// Web build only: JavaScript the game's code calls by name.
mergeInto(LibraryManager.library, {
  // SDL's audio resumes its (suspended until a tap) context through autoResumeAudioContext and
  // calls the mixer through dynCall; emscripten leaves both out unless something depends on them.
  cogwork_keep_audio_resume__deps: ['$autoResumeAudioContext', '$dynCall'],
  cogwork_keep_audio_resume: function () {},
});
