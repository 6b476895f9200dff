// The page's side of the game: canvas size, persistent saves, sound unlock, back gesture, test hooks.

// The folders the game reads: resources and font packed in pillars.data, saves in IndexedDB.
Module['arguments'] = ['--resources', '/resources', '--data-dir', '/data', '--font', '/fonts/pillars.ttf'];

// The canvas's pixels follow the device pixel ratio, except where WebGL is drawn in software
// (SwiftShader, llvmpipe): there even an empty 3x canvas is composited at about 16 fps, so the
// canvas keeps to CSS pixels. "?ratio=device" in the address keeps the device's ratio anyway.
// SDL reads the ratio through window.devicePixelRatio.
(function () {
  if (/[?&]ratio=device(&|$)/.test(location.search)) return;
  var probe = document.createElement('canvas').getContext('webgl2');
  var info = probe && probe.getExtension('WEBGL_debug_renderer_info');
  var renderer = info ? String(probe.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
  var lose = probe && probe.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  if (!/swiftshader|llvmpipe|softpipe|software/i.test(renderer)) return;
  Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: function () { return 1; } });
})();

// A portrait canvas as tall as the viewport; SDL sizes its pixels to this at the device pixel
// ratio. Registered before SDL's own resize handler, so SDL reads the new size.
function pillarsFitCanvas() {
  var canvas = Module['canvas'];
  var width = window.innerWidth, height = window.innerHeight;
  canvas.style.width = Math.min(width, Math.round(height * 0.75)) + 'px';
  canvas.style.height = height + 'px';
}
window.addEventListener('resize', pillarsFitCanvas);
pillarsFitCanvas();

// Browsers start sound only after a user gesture: resume SDL's audio context on every touch,
// click or key until it runs.
function pillarsUnlockAudio() {
  var sdl = Module['SDL2'];
  if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
}
// SDL asks the runtime to resume its new audio context on a gesture; the listeners here do that,
// also on touchend, which (unlike touchstart) counts as a gesture.
function autoResumeAudioContext(context) {}
['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, pillarsUnlockAudio, true);
});

// Saves: /data is an IndexedDB folder, read before main() and written back after each frame
// in which a file in it changed (the game saves whole files, so a changed name, size or time
// marks a save).
var pillarsSaves = { stamp: '', busy: false, again: false, synced: false };
function pillarsSavesStamp() {
  try {
    return FS.readdir('/data').filter(function (name) { return name !== '.' && name !== '..'; })
      .map(function (name) {
        var st = FS.stat('/data/' + name);
        return name + ':' + st.size + ':' + st.mtime.getTime();
      }).join('|');
  } catch (e) {
    return '';
  }
}
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/data', 448 /* 0700: the game keeps its saves only in a private folder */);
  FS.mount(IDBFS, {}, '/data');
  FS.chmod('/data', 448);
  addRunDependency('pillars-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('pillars: cannot read the saved progress: ' + err);
    pillarsSaves.stamp = pillarsSavesStamp();
    pillarsSaves.synced = true;
    removeRunDependency('pillars-saves');
  });
}]);
Module['pillarsSyncSaves'] = function () {
  var stamp = pillarsSavesStamp();
  if (stamp === pillarsSaves.stamp) return;
  pillarsSaves.stamp = stamp;
  pillarsSaves.synced = false;
  if (pillarsSaves.busy) {
    pillarsSaves.again = true;
    return;
  }
  pillarsSaves.busy = true;
  FS.syncfs(false, function done(err) {
    if (err) console.error('pillars: cannot store the progress: ' + err);
    if (pillarsSaves.again) {
      pillarsSaves.again = false;
      FS.syncfs(false, done);
      return;
    }
    pillarsSaves.busy = false;
    pillarsSaves.synced = !err && pillarsSaves.stamp === pillarsSavesStamp();
  });
};

// The back gesture: one history entry of our own catches it and becomes the back key. Once the
// game has quit, back leaves the page as usual.
history.pushState({ pillars: true }, '');
window.addEventListener('popstate', function () {
  var quit = Module['_pillars_quit'];
  if (quit && quit()) return;
  if (Module['_pillars_back']) Module['_pillars_back']();
  history.pushState({ pillars: true }, '');
});

// A tab cannot close itself: after quitting, the page stays and a touch starts the game again.
Module['pillarsQuit'] = function () {
  var overlay = document.getElementById('quit');
  if (!overlay) return;
  overlay.hidden = false;
  overlay.addEventListener('click', function () { location.reload(); });
};

Module['onRuntimeInitialized'] = function () {
  var status = document.getElementById('status');
  if (status) status.remove();
};

// Test and bug-report hooks: the game's state as the scripted run's `dump` prints it, whether
// every save has reached IndexedDB, and when the first frame was drawn (ms since navigation).
window['pillarsDump'] = function () {
  return Module['_pillars_dump'] ? UTF8ToString(Module['_pillars_dump']()) : '';
};
window['pillarsSavesSynced'] = function () {
  return pillarsSaves.synced && !pillarsSaves.busy && pillarsSaves.stamp === pillarsSavesStamp();
};
window['pillarsFirstFrameMs'] = function () { return Module['pillarsFirstFrameMs'] || 0; };
// Where a cell's top ("1:2") or a button (by name) is on the page, in CSS pixels from the top left.
window['pillarsLocate'] = function (name) {
  if (!Module['_pillars_locate']) return null;
  var at = JSON.parse(Module['ccall']('pillars_locate', 'string', ['string'], [name]));
  if (at.error) throw new Error(at.error);
  var canvas = Module['canvas'], rect = canvas.getBoundingClientRect();
  return { x: rect.left + at.x * rect.width / canvas.width, y: rect.top + (canvas.height - at.y) * rect.height / canvas.height };
};
