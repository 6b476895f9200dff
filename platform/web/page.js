// The page's side of the game: canvas size, safe area, saves kept in IndexedDB at once, sound
// unlock, back gesture, test hooks.

// The folders the game reads: resources and font packed in the downloads, saves in IndexedDB.
Module['arguments'] = ['--resources', '/resources', '--data-dir', '/data', '--font', '/fonts/pillars.ttf'];
// The browser's language decides the game's on a first visit (English unless it is Chinese).
if (navigator.language) Module['arguments'].push('--locale', navigator.language);
// Test hook: the vibrations the game asked for, in milliseconds.
Module['pillarsVibrations'] = [];
Module['pillarsVibrated'] = function (ms) { Module['pillarsVibrations'].push(ms); };

// The canvas's pixels: SDL sizes them by window.devicePixelRatio, which the page answers with
// its render scale. The program lowers the scale while drawn frames miss their time and raises
// it again when they keep it, between CSS pixels and the device's ratio. It starts at the
// device's ratio, or at CSS pixels where WebGL is drawn in software (SwiftShader, llvmpipe),
// whose fill is slow. "?ratio=device" keeps the device's ratio, "?ratio=css" CSS pixels and
// "?ratio=1.5" that many canvas pixels a CSS pixel (at most the device's ratio).
(function () {
  var mode = (/[?&]ratio=(device|css|[0-9.]+)(&|$)/.exec(location.search) || [])[1] || 'adaptive';
  var device = Math.max(1, window.devicePixelRatio || 1);
  var fixed = Math.min(device, Math.max(1, Number(mode) || 1));
  var probe = document.createElement('canvas').getContext('webgl2');
  var info = probe && probe.getExtension('WEBGL_debug_renderer_info');
  var renderer = info ? String(probe.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
  var lose = probe && probe.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  var software = /swiftshader|llvmpipe|softpipe|software/i.test(renderer);
  var scale = mode === 'device' || (mode === 'adaptive' && !software) ? device : mode === 'adaptive' ? 1 : fixed;
  Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: function () { return scale; } });
  Module['pillarsRenderScales'] = function () {
    return { scale: scale, device: device, adaptive: mode === 'adaptive', software: software };
  };
  // The program's new scale; SDL and the insets take it up from a resize, after this frame.
  Module['pillarsSetRenderScale'] = function (next) {
    scale = Math.max(1, Math.min(device, next));
    setTimeout(function () { window.dispatchEvent(new Event('resize')); }, 0);
  };
})();

// A portrait canvas as tall as the viewport; SDL sizes its pixels to this at the device pixel
// ratio. Registered before SDL's own resize handler, so SDL reads the new size. The safe-area
// insets (a notch, the system's bars) go to the game's layout in canvas pixels.
function pillarsFitCanvas() {
  var canvas = Module['canvas'];
  var width = window.innerWidth, height = window.innerHeight;
  canvas.style.width = Math.min(width, Math.round(height * 0.75)) + 'px';
  canvas.style.height = height + 'px';
  pillarsSendInsets();
}
function pillarsSendInsets() {
  var set = Module['_pillars_set_insets'], safe = document.getElementById('safe');
  if (!set || !safe || !Module['calledRun']) return;
  var style = getComputedStyle(safe), px = function (side) { return parseFloat(style['padding' + side]) || 0; };
  var rect = Module['canvas'].getBoundingClientRect(), scale = window.devicePixelRatio || 1;
  set(Math.max(0, px('Left') - rect.left) * scale, px('Bottom') * scale,
      Math.max(0, px('Right') - (window.innerWidth - rect.right)) * scale, px('Top') * scale);
}
window.addEventListener('resize', pillarsFitCanvas);
pillarsFitCanvas();
// The insets change without a resize too (a notch turning with the phone): the probe's size follows them.
if (window.ResizeObserver) new ResizeObserver(pillarsSendInsets).observe(document.getElementById('safe'), { box: 'border-box' });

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

// Saves: /data is an IndexedDB folder, read before main(). After each frame in which a file in
// it changed (the game saves whole files: a changed size or time marks a save), the changed and
// removed files go to IndexedDB at once in one transaction (the main file and its backup
// together), committed without waiting for the end of the task: a win is kept even when the
// tab is closed or killed right after it shows.
var pillarsSaves = { stamps: {}, db: null, pending: 0, retryAt: 0 };
function pillarsSavesNow() {
  var stamps = {};
  try {
    FS.readdir('/data').forEach(function (name) {
      if (name === '.' || name === '..') return;
      var st = FS.stat('/data/' + name);
      if (FS.isFile(st.mode)) stamps['/data/' + name] = st.size + ':' + st.mtime.getTime();
    });
  } catch (e) {}
  return stamps;
}
function pillarsSavesChanged(now) {
  var before = pillarsSaves.stamps, changed = [], removed = [];
  Object.keys(now).forEach(function (path) { if (before[path] !== now[path]) changed.push(path); });
  Object.keys(before).forEach(function (path) { if (!(path in now)) removed.push(path); });
  return { changed: changed, removed: removed };
}
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/data', 448 /* 0700: the game keeps its saves only in a private folder */);
  FS.mount(IDBFS, {}, '/data');
  FS.chmod('/data', 448);
  addRunDependency('pillars-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('pillars: cannot read the saved progress: ' + err);
    pillarsSaves.stamps = pillarsSavesNow();
    IDBFS.getDB('/data', function (dbErr, db) {
      if (dbErr) console.error('pillars: cannot open the saved progress: ' + dbErr);
      pillarsSaves.db = db || null;
      removeRunDependency('pillars-saves');
    });
  });
  // Ask the browser to keep the saves when it clears storage for space.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
}]);
Module['pillarsSyncSaves'] = function () {
  var db = pillarsSaves.db;
  if (!db || performance.now() < pillarsSaves.retryAt) return;
  var now = pillarsSavesNow(), diff = pillarsSavesChanged(now);
  if (!diff.changed.length && !diff.removed.length) return;
  var tx;
  try {
    tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite', { durability: 'strict' });
  } catch (e) {
    console.error('pillars: cannot store the progress: ' + e);
    return;
  }
  var store = tx.objectStore(IDBFS.DB_STORE_NAME);
  diff.changed.forEach(function (path) {
    IDBFS.loadLocalEntry(path, function (err, entry) {
      if (err) console.error('pillars: cannot read ' + path + ': ' + err);
      else IDBFS.storeRemoteEntry(store, path, entry, function () {});
    });
  });
  diff.removed.forEach(function (path) { IDBFS.removeRemoteEntry(store, path, function () {}); });
  ++pillarsSaves.pending;
  pillarsSaves.stamps = now;
  tx.oncomplete = function () { --pillarsSaves.pending; };
  tx.onerror = tx.onabort = function () {
    --pillarsSaves.pending;
    console.error('pillars: cannot store the progress: ' + tx.error);
    pillarsSaves.stamps = {};  // every file is stored again, in two seconds
    pillarsSaves.retryAt = performance.now() + 2000;
  };
  if (tx.commit) tx.commit();
};
// Put away (another app, the tab switcher, closing): store whatever has not been stored yet.
window.addEventListener('pagehide', function () { Module['pillarsSyncSaves'](); });
document.addEventListener('visibilitychange', function () { if (document.hidden) Module['pillarsSyncSaves'](); });

// The back gesture: one history entry of our own catches it and becomes the back key. It is
// added on a touch (browsers skip entries that pages add without one), and never twice, so a
// reload adds none. At the main menu the back key leaves: the browser goes back where it can,
// and otherwise the page stays on the menu.
function pillarsGuarded() { return history.state && history.state.pillars === 'guard'; }
function pillarsGuard() { if (!pillarsGuarded()) history.pushState({ pillars: 'guard' }, ''); }
['touchend', 'mousedown', 'keydown'].forEach(function (type) { window.addEventListener(type, pillarsGuard, true); });
var pillarsBackAt = -1e9;
window.addEventListener('popstate', function () {
  if (pillarsGuarded()) return;  // forward again, onto our entry
  pillarsBackAt = performance.now();
  if (Module['_pillars_back']) Module['_pillars_back']();
});
// The game quits on the back key at the menu. After the back gesture the page follows it out;
// after Escape (a keyboard's back key) it stays.
Module['pillarsLeave'] = function () {
  if (performance.now() - pillarsBackAt < 2000) history.back();
};

// When the first frame was drawn (ms since navigation); the loader then fetches the rest.
Module['pillarsNoteFirstFrame'] = function () {
  Module['pillarsFirstFrameMs'] = performance.now();
  pillarsSendInsets();
  if (Module['pillarsFirstFrame']) Module['pillarsFirstFrame']();
};

// Test and bug-report hooks: the game's state as the scripted run's `dump` prints it, whether
// every save has reached IndexedDB, and when the first frame was drawn.
window['pillarsDump'] = function () {
  return Module['_pillars_dump'] ? UTF8ToString(Module['_pillars_dump']()) : '';
};
window['pillarsSavesSynced'] = function () {
  return !!pillarsSaves.db && pillarsSaves.pending === 0 && !pillarsSavesChanged(pillarsSavesNow()).changed.length;
};
window['pillarsVibrations'] = function () { return Module['pillarsVibrations'].slice(); };
window['pillarsFirstFrameMs'] = function () { return Module['pillarsFirstFrameMs'] || 0; };
// Where a cell's top ("1:2") or a button (by name) is on the page, in CSS pixels from the top left.
window['pillarsLocate'] = function (name) {
  if (!Module['_pillars_locate']) return null;
  var at = JSON.parse(Module['ccall']('pillars_locate', 'string', ['string'], [name]));
  if (at.error) throw new Error(at.error);
  var canvas = Module['canvas'], rect = canvas.getBoundingClientRect();
  return { x: rect.left + at.x * rect.width / canvas.width, y: rect.top + (canvas.height - at.y) * rect.height / canvas.height };
};
