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

// The data folder lives in IndexedDB: read in before the game starts, written back as soon as
// anything in it changes (a store commit, a level file, a rename), never waiting for the page
// to hide. One tab of the origin holds the data lock and writes; a second one reads the saves
// but never writes them back, so it cannot overwrite what the first one keeps.
// Until the lock says so, nothing is written back (reading the saves in touches files too).
Module['cogworkOwnsData'] = !(navigator.locks && navigator.locks.request);
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('cogwork-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('cogwork: the saved data could not be read:', err);
    removeRunDependency('cogwork-store');
  });
  if (navigator.locks && navigator.locks.request) {
    addRunDependency('cogwork-lock');
    navigator.locks.request('cogwork-data', { ifAvailable: true }, function (lock) {
      Module['cogworkOwnsData'] = lock !== null;
      removeRunDependency('cogwork-lock');
      // Held for the life of the page.
      return lock ? new Promise(function () {}) : null;
    }).catch(function (err) {
      console.warn('cogwork: no data lock:', err);
      Module['cogworkOwnsData'] = true;
      removeRunDependency('cogwork-lock');
    });
  }
  // Every change under /data asks for a copy; the log alone does not.
  var watched = function (path) {
    return typeof path === 'string' && path.indexOf('/data/') === 0 && !/\/cogwork\.log$/.test(path);
  };
  var wrap = function (name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      if (watched(pathOf.apply(null, arguments))) Module['cogworkSyncSoon']();
      return result;
    };
  };
  wrap('close', function (stream) { return stream && (stream.flags & 3) ? stream.path : null; });
  wrap('rename', function (from, to) { return to; });
  wrap('unlink', function (path) { return path; });
  wrap('rmdir', function (path) { return path; });
});

(function () {
  var busy = false, again = false, soon = false;
  // One copy at a time; a request while one runs makes one more after it.
  Module['cogworkSync'] = function () {
    if (!Module['cogworkOwnsData']) return;
    if (busy) { again = true; return; }
    busy = true;
    var started = performance.now();
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('cogwork: the data could not be stored:', err);
      Module['cogworkSyncs'] = (Module['cogworkSyncs'] || 0) + 1;
      Module['cogworkSyncMs'] = performance.now() - started;
      if (again) { again = false; Module['cogworkSync'](); }
    });
  };
  // Nothing asked for and nothing on its way (the page's test waits for this).
  Module['cogworkSyncIdle'] = function () { return !busy && !again && !soon; };
  // Several file changes of one frame (a temporary file, then its rename) make one copy.
  Module['cogworkSyncSoon'] = function () {
    if (soon) return;
    soon = true;
    setTimeout(function () { soon = false; Module['cogworkSync'](); }, 0);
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

// The frame loop sleeps while nothing moves (an idle page costs nothing); anything the player
// does, a resize, a turn or the page coming back wakes it before SDL sees the event.
(function () {
  var asleep = false;
  Module['cogworkSleep'] = function () { asleep = true; };
  Module['cogworkAsleep'] = function () { return asleep; };
  var wake = function () {
    if (!asleep || !runtimeInitialized) return;
    asleep = false;
    Module['_cogwork_wake']();
  };
  ['pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'mousedown', 'mousemove',
   'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'orientationchange', 'focus'].forEach(function (kind) {
    window.addEventListener(kind, wake, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', wake);
  Module['cogworkWake'] = wake;
})();

// The browser grants fullscreen only inside the player's input event, and a control acts on its
// release: a release gets its frame at once, inside its event, with the requests the frame makes
// (which emscripten defers to an input event) run there too.
(function () {
  var inputFrame = function () {
    if (!runtimeInitialized || !Module['_cogwork_input_frame'] || typeof JSEvents === 'undefined') return;
    var previous = JSEvents.currentEventHandler;
    ++JSEvents.inEventHandler;
    JSEvents.currentEventHandler = { allowsDeferredCalls: true };
    try {
      Module['_cogwork_input_frame']();
      JSEvents.runDeferredCalls();
    } finally {
      --JSEvents.inEventHandler;
      JSEvents.currentEventHandler = previous;
    }
  };
  window.addEventListener('touchend', inputFrame);
  window.addEventListener('mouseup', inputFrame);
})();

// Recording the canvas: MediaRecorder over its stream, WebM, written into the data folder.
(function () {
  var recorder = null, chunks = [];
  var webm = function () {
    if (typeof MediaRecorder === 'undefined' || !MediaRecorder.isTypeSupported) return '';
    var kinds = ['video/webm;codecs=vp9', 'video/webm;codecs=vp8', 'video/webm'];
    for (var i = 0; i < kinds.length; i++) if (MediaRecorder.isTypeSupported(kinds[i])) return kinds[i];
    return '';
  };
  Module['cogworkRecorderSupported'] = function () {
    return !!(Module['canvas'] && Module['canvas'].captureStream && webm());
  };
  Module['cogworkRecordStart'] = function (fps) {
    try {
      var stream = Module['canvas'].captureStream(fps);
      recorder = new MediaRecorder(stream, { mimeType: webm(), videoBitsPerSecond: 2500000 });
      chunks = [];
      recorder.ondataavailable = function (e) { if (e.data && e.data.size) chunks.push(e.data); };
      recorder.start(1000);
      return true;
    } catch (err) {
      console.warn('cogwork: the canvas cannot be recorded:', err);
      recorder = null;
      return false;
    }
  };
  var written = function (ok) {
    if (!runtimeInitialized) return;
    Module['_cogwork_recording_written'](ok ? 1 : 0);
    Module['_cogwork_wake']();
  };
  Module['cogworkRecordStop'] = function (path) {
    var r = recorder;
    recorder = null;
    if (!r) return written(false);
    r.onstop = function () {
      r.stream.getTracks().forEach(function (t) { t.stop(); });
      new Blob(chunks, { type: 'video/webm' }).arrayBuffer().then(function (buffer) {
        chunks = [];
        FS.writeFile(path, new Uint8Array(buffer));
        written(true);
      }).catch(function (err) {
        console.warn('cogwork: the recording could not be kept:', err);
        written(false);
      });
    };
    r.stop();
  };
})();

// A video over the canvas (the last recording, a help video), with its own close button.
(function () {
  var box = null, url = null;
  var close = function () {
    if (!box) return;
    var v = box.querySelector('video');
    v.pause();
    box.remove();
    box = null;
    if (url) URL.revokeObjectURL(url);
    url = null;
  };
  Module['cogworkCloseVideo'] = close;
  // 0 preparing (or failed), 1 showing, 2 played to its end.
  Module['cogworkVideoState'] = function () {
    var v = box && box.querySelector('video');
    if (!v) return 0;
    return v.ended ? 2 : v.readyState >= 2 ? 1 : 0;
  };
  Module['cogworkPlaceVideo'] = function (r) {
    if (!box) return;
    box.style.left = r.x + 'px'; box.style.top = r.y + 'px'; box.style.width = r.w + 'px'; box.style.height = r.h + 'px';
  };
  Module['cogworkVideoShown'] = function () { return !!box; };
  // `rect` in CSS pixels from the top-left ({x, y, w, h}), or the whole page.
  Module['cogworkShowVideo'] = function (src, rect, withClose) {
    close();
    box = document.createElement('div');
    box.id = 'cogwork-video';
    var r = rect || { x: 0, y: 0, w: window.innerWidth, h: window.innerHeight };
    box.style.cssText = 'position:fixed;z-index:10;background:#000;left:' + r.x + 'px;top:' + r.y + 'px;width:' + r.w +
                        'px;height:' + r.h + 'px';
    var v = document.createElement('video');
    v.src = src;
    v.autoplay = true;
    v.muted = !withClose;  // a help video has no sound to wait a tap for
    v.controls = !!withClose;
    v.playsInline = true;
    v.style.cssText = 'width:100%;height:100%;object-fit:contain';
    box.appendChild(v);
    if (withClose) {
      var b = document.createElement('button');
      b.id = 'cogwork-video-close';
      b.textContent = '\u2715';
      b.setAttribute('aria-label', 'Close');
      b.style.cssText = 'position:absolute;top:8px;right:8px;width:48px;height:48px;font-size:24px;border-radius:24px;' +
                        'border:0;background:rgba(255,255,255,.85);color:#222';
      b.addEventListener('click', close);
      box.appendChild(b);
    }
    document.body.appendChild(box);
    return v;
  };
  Module['cogworkPlayFile'] = function (path) {
    try {
      var bytes = FS.readFile(path);
      url = null;
      var made = URL.createObjectURL(new Blob([bytes], { type: /\.webm$/.test(path) ? 'video/webm' : 'video/mp4' }));
      Module['cogworkShowVideo'](made, null, true);
      url = made;
    } catch (err) {
      console.warn('cogwork: the recording cannot be played:', err);
    }
  };
})();

// A form posted with fetch: the game's uploads (the replay receiver's chunks).
(function () {
  var posts = {};
  Module['cogworkPost'] = function (id, url, body, type) {
    var ctl = typeof AbortController !== 'undefined' ? new AbortController() : null;
    posts[id] = ctl;
    var timer = setTimeout(function () { if (ctl) ctl.abort(); }, 60000);
    var done = function (status, text, error) {
      clearTimeout(timer);
      if (!(id in posts)) return;  // given up by the game
      delete posts[id];
      if (!runtimeInitialized) return;
      Module['ccall']('cogwork_post_done', null, ['number', 'number', 'string', 'string'], [id, status, text || '', error || '']);
      Module['_cogwork_wake']();
    };
    fetch(url, { method: 'POST', body: body, headers: { 'Content-Type': type }, signal: ctl ? ctl.signal : undefined })
      .then(function (r) {
        return r.text().then(function (text) { done(r.status, text.slice(0, 65536), ''); });
      })
      .catch(function (err) { done(0, '', String(err && err.message || err)); });
  };
  Module['cogworkPostCancel'] = function (id) {
    var ctl = posts[id];
    delete posts[id];
    if (ctl) ctl.abort();
  };
})();
