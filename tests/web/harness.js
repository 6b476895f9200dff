// Shared by the browser test and the web budgets: a local server for build-web/, Debian's
// Chromium on a phone viewport, real touches through the DevTools protocol, and PNG reading.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain' };

// Serves the files of `folder` on 127.0.0.1 at a free port; resolves to { url, close }. With
// `gzip`, answers that accept it are compressed, as static hosts do.
function serve(folder, { gzip = false } = {}) {
  const compressed = new Map();  // file: { mtime, bytes }
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || 'pillars.html';
    const file = path.join(folder, name);
    if (path.relative(folder, file).startsWith('..') || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const mtime = fs.statSync(file).mtimeMs;
      let entry = compressed.get(file);
      if (!entry || entry.mtime !== mtime) {
        entry = { mtime, bytes: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
        compressed.set(file, entry);
      }
      res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': entry.bytes.length }).end(entry.bytes);
      return;
    }
    res.writeHead(200, headers);
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/pillars.html`,
    close: () => new Promise((done) => server.close(done)),
  })));
}

// Opens Debian's Chromium headless with a fresh profile and a phone viewport (390x844 CSS pixels
// at device scale 3, touch on), its language Chinese unless `locale` names another. Resolves to
// { context, page, cdp, close }.
async function openPhone(modules, locale = 'zh-CN') {
  const { chromium } = require(path.join(modules, 'node_modules', 'playwright-core'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pillars-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.PILLARS_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
    locale,
  });
  const page = context.pages()[0] || await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(`console ${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  const cdp = await context.newCDPSession(page);
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, page, cdp, log, close };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Evaluates `expression` in the page without counting as a user gesture (playwright's evaluate
// does count, which would let sound start without a touch).
async function evaluate(cdp, expression) {
  const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text}`);
  return r.result.value;
}

// The game's state as the scripted run's dump gives it; null before the game runs.
async function dump(cdp) {
  const text = await evaluate(cdp, 'window.pillarsDump ? window.pillarsDump() : ""');
  return text ? JSON.parse(text) : null;
}

// Polls the dump until `test` holds; fails with the last state after `ms`.
async function waitFor(cdp, what, test, ms = 30000) {
  const end = Date.now() + ms;
  let last = null;
  for (;;) {
    last = await dump(cdp).catch(() => null);
    if (last && test(last)) return last;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
    await sleep(50);
  }
}

// Waits for a state that `test` accepts, then for `frames` more frames in it (a scene's fade-in),
// each wait for at most `ms`.
async function settle(cdp, what, test, frames = 40, ms = 30000) {
  const first = await waitFor(cdp, what, test, ms);
  return waitFor(cdp, `${what}, ${frames} frames on`, (d) => test(d) && d.frame >= first.frame + frames, ms);
}

// Polls a page expression until it is truthy; resolves to its value.
async function waitUntil(cdp, what, expression, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await evaluate(cdp, expression).catch(() => null);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// CSS pixel point of a cell's top or a button.
const locate = (cdp, name) => evaluate(cdp, `window.pillarsLocate(${JSON.stringify(name)})`);

// One finger per point, moved along `paths` (each a list of points) and lifted; a few frames apart.
async function touchPaths(cdp, paths) {
  const at = (step) => paths.map((p, id) => ({ x: p[Math.min(step, p.length - 1)].x, y: p[Math.min(step, p.length - 1)].y, id }));
  const steps = Math.max(...paths.map((p) => p.length));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let s = 1; s < steps; ++s) {
    await sleep(40);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(s) });
  }
  await sleep(120);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// A tap with one finger at a CSS pixel point.
const tap = (cdp, p) => touchPaths(cdp, [[p]]);

// A horizontal slide of one finger per start point, by `dx` CSS pixels in a few steps.
function slide(cdp, starts, dx) {
  const steps = 6;
  return touchPaths(cdp, starts.map((s) => Array.from({ length: steps + 1 }, (_, i) => ({ x: s.x + dx * i / steps, y: s.y }))));
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium writes) into { width, height, channels, pixels }.
function readPng(buffer) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos), type = buffer.toString('ascii', pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('unexpected PNG format');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// Serves `build`, opens the phone and runs `body(phone, server)`; closes both afterwards. A
// failure prints the page's last log lines and the error, and exits with status 1.
function runOnPhone(build, modules, body) {
  (async () => {
    const server = await serve(build);
    const phone = await openPhone(modules);
    try {
      await body(phone, server);
    } catch (e) {
      console.error(phone.log.slice(-40).join('\n'));
      throw e;
    } finally {
      await phone.close();
      await server.close();
    }
  })().catch((e) => {
    console.error(e.stack || e);
    process.exit(1);
  });
}

// Opens a fresh phone, runs `body(phone)` and closes it; a failure prints the page's last log lines.
async function withPhone(modules, body, locale) {
  const phone = await openPhone(modules, locale);
  try {
    await body(phone);
  } catch (e) {
    console.error(phone.log.slice(-40).join('\n'));
    throw e;
  } finally {
    await phone.close();
  }
}

module.exports = { serve, openPhone, runOnPhone, withPhone, sleep, evaluate, dump, waitFor, settle, waitUntil, locate, tap, slide,
  touchPaths, readPng };

// From the menu: opens the level selection and starts level 1; resolves to its first settled state.
async function startLevel1(cdp) {
  await settle(cdp, 'the menu', (d) => d.scene === 0);
  await tap(cdp, await locate(cdp, 'GameMode1'));
  await settle(cdp, 'the level selection', (d) => d.scene === 1 && d.pageChanging === false);
  await tap(cdp, await locate(cdp, 'Button0:0'));
  return settle(cdp, 'level 1', (d) => d.scene === 2 && d.level === 1);
}

// From the menu: plays level 1's tutorial to a win with touches (its OK button steps through
// the texts, then the cell that it opens wins), until the win has reached IndexedDB.
async function winLevel1(cdp) {
  await startLevel1(cdp);
  const end = Date.now() + 60000;
  for (let state = await dump(cdp); !state.won; state = await dump(cdp)) {
    if (Date.now() > end || state.moves > 1 || state.lost) throw new Error(`level 1 was not won: ${JSON.stringify(state)}`);
    const ok = await locate(cdp, 'OkButton').catch(() => null);
    if (ok) await tap(cdp, ok);
    await tap(cdp, await locate(cdp, '2:2'));
    await sleep(200);
  }
  await waitFor(cdp, 'the win saved', (d) => d.progress.normal && d.progress.normal[0][0] > 0);
  await waitUntil(cdp, 'the saves synced', 'window.pillarsSavesSynced()');
}

module.exports.startLevel1 = startLevel1;
module.exports.winLevel1 = winLevel1;
