// Web build only: what the page adds around the game (run before the game's own code).

// Options from the address: ?level=3&lang=ru gives --level 3 --lang ru.
Module['arguments'] = Module['arguments'] || (function () {
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  return args;
})();

// The data folder lives in IndexedDB: read in before the game starts, written back on demand.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('cogwork-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('cogwork: the saved data could not be read:', err);
    removeRunDependency('cogwork-store');
  });
});

(function () {
  var busy = false, again = false;
  // One copy at a time; a request while one runs makes one more after it.
  Module['cogworkSync'] = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('cogwork: the data could not be stored:', err);
      Module['cogworkSyncs'] = (Module['cogworkSyncs'] || 0) + 1;
      if (again) { again = false; Module['cogworkSync'](); }
    });
  };
})();

// The frame arrives as RGBA bytes in the wasm memory and goes to the canvas as it is.
(function () {
  var ctx = null, frames = 0;
  Module['cogworkPresent'] = function (ptr, w, h) {
    var canvas = Module['canvas'];
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; ctx = null; }
    if (!ctx) ctx = canvas.getContext('2d', { alpha: false });
    // A view of the memory, no copy; made each frame, since growing memory replaces the buffer.
    ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h), 0, 0);
    frames += 1;
    Module['cogworkFrames'] = frames;
    if (frames === 1 && Module['onFirstFrame']) Module['onFirstFrame']();
  };
})();

Module['cogworkError'] = function (text) {
  if (Module['onGameError']) Module['onGameError'](text);
};

function cogworkHidden() { if (Module['_cogwork_page_hidden'] && runtimeInitialized) Module['_cogwork_page_hidden'](); }
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') cogworkHidden();
});
window.addEventListener('pagehide', cogworkHidden);
