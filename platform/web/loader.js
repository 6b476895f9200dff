// The page's loader, written into pillars.html: fetches the program and the main menu's files
// with one progress bar, starts the game once this tab holds it, then fetches the later
// downloads behind the first frame. Failures are told in the player's words, with a retry.
var Module = { canvas: document.getElementById('canvas'), setStatus: function () {} };
(function () {
  'use strict';
  // Each file's size in bytes (uncompressed), written in after the build.
  var SIZES = /*sizes*/{}/*end*/;
  var FIRST = ['pillars.js', 'pillars.wasm', 'pillars.data'];
  var LATER = ['levels', 'puzzle'];  // pillars-<name>.data with its loader pillars-<name>.js
  var received = {};
  var fetched = {};  // name: its bytes, kept across a retry
  var bar = document.getElementById('progress');
  var text = document.getElementById('loading-text');
  var retry = document.getElementById('retry');
  var cover = document.getElementById('loading');
  var failure = false;  // a download failed: its message stays until the retry
  // The page's own words, in the game's first-start language: English unless the browser's is
  // Chinese (or unset).
  var english = !!navigator.language && !/^zh([-_]|$)/i.test(navigator.language);
  var SAY = english ? {
    loading: 'Loading… ', offline: 'No network connection: the game cannot be downloaded.',
    failed: 'The download failed. Check the network and try again.', retry: 'Retry',
    webgl: 'This browser has no WebGL 2, which the game needs. Please use a recent Chrome, Edge, Firefox or Safari.',
    starting: 'Starting…', busy: 'The game is open in another tab.<br>Close that tab and it goes on here.',
    sideways: 'Please turn your phone upright'
  } : {
    loading: '正在加载… ', offline: '没有网络连接，无法下载游戏。', failed: '下载失败，请检查网络后重试。', retry: '重试',
    webgl: '这个浏览器不支持 WebGL 2，无法运行游戏。请换用新版的 Chrome、Edge、Firefox 或 Safari。',
    starting: '正在启动…', busy: '游戏已在另一个标签页中打开。<br>请关闭那个标签页，这里会自动继续。',
    sideways: '请把手机竖过来玩'
  };
  if (english) {
    document.documentElement.lang = 'en';
    text.textContent = SAY.loading;
    retry.textContent = SAY.retry;
    document.querySelector('#busy .text').innerHTML = SAY.busy;
    document.querySelector('#sideways .text').textContent = SAY.sideways;
  }

  function show(names) {
    var total = 0, got = 0;
    names.forEach(function (n) { total += SIZES[n] || 1; got += Math.min(received[n] || 0, SIZES[n] || 1); });
    var share = total ? got / total : 0;
    bar.style.width = Math.round(share * 100) + '%';
    if (!failure) text.textContent = SAY.loading + Math.floor(share * 100) + '%';
  }

  // Reads a download's body, counting it into the progress of `names`; resolves to its bytes
  // (or to its length when `keep` is false).
  function count(name, reader, names, keep) {
    var parts = [], length = 0;
    function pump() {
      return reader.read().then(function (step) {
        if (step.done) return;
        if (keep) parts.push(step.value);
        length += step.value.length;
        received[name] = length;
        show(names);
        return pump();
      });
    }
    return pump().then(function () {
      if (!keep) return length;
      var all = new Uint8Array(length), at = 0;
      parts.forEach(function (p) { all.set(p, at); at += p.length; });
      return all.buffer;
    });
  }

  function fetchOk(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      return response;
    });
  }

  // The bytes of `name`, counted into the progress of `names` as they arrive.
  function fetchBytes(name, names) {
    if (fetched[name]) return Promise.resolve(fetched[name]);
    return fetchOk(name).then(function (response) {
      return response.body && response.body.getReader ? count(name, response.body.getReader(), names, true) : response.arrayBuffer();
    }).then(function (bytes) {
      received[name] = bytes.byteLength;
      fetched[name] = bytes;
      show(names);
      return bytes;
    });
  }

  // The program, compiled while it arrives where the browser can do that.
  function fetchProgram(names) {
    var name = 'pillars.wasm';
    if (fetched[name]) return Promise.resolve(fetched[name]);
    var compiled;
    if (WebAssembly.compileStreaming && window.Response && window.ReadableStream && ReadableStream.prototype.tee) {
      compiled = fetchOk(name).then(function (response) {
        var two = response.body.tee();
        return Promise.all([
          WebAssembly.compileStreaming(new Response(two[1], { headers: { 'Content-Type': 'application/wasm' } })),
          count(name, two[0].getReader(), names, false)]);
      }).then(function (both) { return both[0]; });
    } else {
      compiled = fetchBytes(name, names).then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    return compiled.then(function (module) {
      fetched[name] = module;
      return module;
    });
  }

  function failed(error, again) {
    console.error('pillars: download failed: ' + error);
    failure = true;
    text.textContent = navigator.onLine === false ? SAY.offline : SAY.failed;
    retry.hidden = false;
    retry.onclick = function () {
      retry.hidden = true;
      failure = false;
      again();
    };
  }

  // The packages' data by file name, handed to emscripten's package loaders.
  var packages = {};
  Module['getPreloadedPackage'] = function (name) {
    var key = name.split('/').pop(), bytes = packages[key];
    delete packages[key];
    return bytes || null;
  };

  function runScript(bytes) {
    var script = document.createElement('script');
    script.text = new TextDecoder().decode(bytes);
    document.body.appendChild(script);
  }

  // One tab plays at a time: a second one waits (and says why) until the first has gone, so
  // the two never save over each other's progress.
  var holding = new Promise(function (resolve) {
    if (!navigator.locks) return resolve();
    function hold() {
      document.getElementById('busy').hidden = true;
      resolve();
      return new Promise(function () {});
    }
    navigator.locks.request('pillars-game', { ifAvailable: true }, function (lock) {
      if (lock) return hold();
      document.getElementById('busy').hidden = false;
      navigator.locks.request('pillars-game', hold);
      return null;
    });
  });

  function start() {
    if (typeof WebAssembly !== 'object' || !window.fetch || !document.createElement('canvas').getContext('webgl2')) {
      text.textContent = SAY.webgl;
      return;
    }
    show(FIRST);
    Promise.all(FIRST.map(function (n) { return n === 'pillars.wasm' ? fetchProgram(FIRST) : fetchBytes(n, FIRST); })).then(function (all) {
      text.textContent = SAY.starting;
      holding.then(function () {
        packages['pillars.data'] = all[2];
        Module['instantiateWasm'] = function (imports, done) {
          WebAssembly.instantiate(all[1], imports).then(function (instance) { done(instance, all[1]); });
          return {};
        };
        runScript(all[0]);
        FIRST.forEach(function (n) { delete fetched[n]; });
      });
    }, function (e) { failed(e, start); });
  }

  // Behind the first frame: the later downloads, one after the other. A scene that needs one
  // before it has arrived waits, with this cover and its progress over the game.
  var arrived = 0, waiting = false;
  function later() {
    if (arrived === LATER.length) {
      window.pillarsDownloaded = true;
      window.dispatchEvent(new Event('pillars-downloaded'));
      return;
    }
    var name = 'pillars-' + LATER[arrived], names = [name + '.data', name + '.js'];
    Promise.all(names.map(function (n) { return fetchBytes(n, names); })).then(function (all) {
      packages[names[0]] = all[0];
      runScript(all[1]);  // its files are in place when this returns
      delete fetched[names[0]];
      delete fetched[names[1]];
      ++arrived;
      Module['_pillars_downloads_arrived'](arrived);
      if (waiting) {
        waiting = false;
        cover.hidden = true;
      }
      later();
    }, function (e) {
      if (waiting) failed(e, later);
      else setTimeout(later, 3000);
    });
  }
  Module['pillarsFirstFrame'] = function () {
    // The web app's manifest from now on: the browser then fetches its icons, which would
    // otherwise share the line with the first download.
    var manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    cover.hidden = true;
    cover.classList.add('over');
    later();
  };
  Module['pillarsWaiting'] = function (scene) {
    if (waiting || scene <= arrived) return;
    waiting = true;
    var names = [];
    for (var k = arrived; k < scene; ++k) names.push('pillars-' + LATER[k] + '.data', 'pillars-' + LATER[k] + '.js');
    show(names);
    cover.hidden = false;
  };
  start();
})();
