// Measures the browser build's budgets in headless Chromium on a phone, side by side with a bare
// WebGL 2 page in the same run (served alike, gzip on): the first frame at 10 Mbit/s with 40 ms
// and at 1.6 Mbit/s with 150 ms, the bytes on the wire before it, a repeat visit's first frame
// (from the service worker's cache), and the puzzle scene's frame rate at the render scale the
// page settles at and at the device's pixel ratio, beside the bare page cleared every animation
// frame at that ratio. Medians of interleaved rounds; prints a Markdown table and one line of JSON.
// Usage: node budgets.js BUILD_WEB_DIR NPM_MODULES_DIR [ROUNDS]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');
const { tapNamed } = require('./play');

const [build, modules, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg || 3);
const NETWORKS = [
  { name: '10 Mbit/s, 40 ms', latency: 40, bitsPerSecond: 10e6, budgetMs: 2000 },
  { name: '1.6 Mbit/s, 150 ms', latency: 150, bitsPerSecond: 1.6e6, budgetMs: 6000 },
];
const REPEAT_BUDGET_MS = 1000;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Throttles the page's network.
async function throttle(cdp, network) {
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: network.latency,
    downloadThroughput: network.bitsPerSecond / 8, uploadThroughput: network.bitsPerSecond / 8 });
}

// The bytes on the wire (compressed, headers included) of the page and everything it fetched so far.
const WIRE_BYTES = `performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
  .reduce((sum, e) => sum + e.transferSize, 0)`;

// A visit's first frame (ms from navigation) and the bytes on the wire until then.
async function visit(url, firstFrame, network) {
  let result;
  await h.withPhone(modules, async ({ page, cdp }) => {
    await throttle(cdp, network);
    await page.goto(url);
    const ms = await h.waitUntil(cdp, 'the first frame', firstFrame, 120000);
    result = { ms, bytes: await h.evaluate(cdp, WIRE_BYTES) };
  });
  return result;
}

// A first visit, then, once the service worker holds the files, a reload on the same network.
async function repeatVisit(url, network) {
  let result;
  await h.withPhone(modules, async ({ page, cdp }) => {
    await throttle(cdp, network);
    await page.goto(url);
    await h.waitUntil(cdp, 'the first frame', 'window.pillarsFirstFrameMs && window.pillarsFirstFrameMs()', 120000);
    const controlled = await h.evaluate(cdp, `new Promise((done) => {
      if (!navigator.serviceWorker) return done(false);
      navigator.serviceWorker.ready.then(() => done(true));
      setTimeout(() => done(false), 150000);
    })`);
    await h.sleep(500);
    await page.reload();
    const ms = await h.waitUntil(cdp, 'the first frame again', 'window.pillarsFirstFrameMs && window.pillarsFirstFrameMs()', 120000);
    result = { ms, controlled };
  });
  return result;
}

// Frames per second in the puzzle (engine frames, those drawn, and those of them drawn only where
// something changed), the mean time that each frame spent in the program, and the render scale at the end.
async function puzzleRate(url) {
  let result;
  await h.withPhone(modules, async ({ page, cdp }) => {
    await page.goto(url);
    await h.settle(cdp, 'the menu', (d) => d.scene === 0, 40, 120000);
    await tapNamed(cdp, 'GameMode1');
    await h.settle(cdp, 'the level selection', (d) => d.scene === 1 && d.pageChanging === false, 40, 120000);
    await tapNamed(cdp, 'Button0:0');
    await h.settle(cdp, 'the puzzle', (d) => d.scene === 2, 120, 120000);  // the board has risen
    result = await h.evaluate(cdp, `new Promise((done) => {
      const start = JSON.parse(window.pillarsDump()), drawn = Module._pillars_drawn_frames(), t0 = performance.now();
      const part = Module._pillars_part_frames();
      Module._pillars_busy_ms();
      setTimeout(() => {
        const end = JSON.parse(window.pillarsDump()), s = (performance.now() - t0) / 1000;
        done({ fps: (end.frame - start.frame) / s, drawnFps: (Module._pillars_drawn_frames() - drawn) / s,
          partFps: (Module._pillars_part_frames() - part) / s,
          busyMs: Module._pillars_busy_ms(), scale: Module.canvas.width / innerWidth });
      }, 5000);
    })`);
  });
  return result;
}

// Frames per second of the bare page cleared at every animation frame, at the device's ratio.
async function bareRate(url) {
  let fps;
  await h.withPhone(modules, async ({ page, cdp }) => {
    await page.goto(`${url}?animate`);
    await h.sleep(2000);
    fps = await h.evaluate(cdp, `new Promise((done) => {
      const n = window.framesDrawn, t0 = performance.now();
      setTimeout(() => done((window.framesDrawn - n) * 1000 / (performance.now() - t0)), 5000);
    })`);
  });
  return fps;
}

(async () => {
  const bareFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'pillars-bare-'));
  fs.copyFileSync(path.join(__dirname, 'bare.html'), path.join(bareFolder, 'pillars.html'));
  const game = await h.serve(build, { gzip: true });
  const bare = await h.serve(bareFolder, { gzip: true });
  const rows = [];
  const json = {};
  try {
    for (const network of NETWORKS) {
      const runs = { game: [], bare: [] };
      for (let r = 0; r < rounds; ++r) {
        runs.game.push(await visit(game.url, 'window.pillarsFirstFrameMs && window.pillarsFirstFrameMs()', network));
        runs.bare.push(await visit(bare.url, 'window.firstFrameMs', network));
      }
      const gameMs = median(runs.game.map((x) => x.ms)), bareMs = median(runs.bare.map((x) => x.ms));
      const bytes = median(runs.game.map((x) => x.bytes)), bareBytes = median(runs.bare.map((x) => x.bytes));
      rows.push([`menu's first frame at ${network.name}`, `${(gameMs / 1000).toFixed(2)} s (budget ${network.budgetMs / 1000} s)`,
        `${(bareMs / 1000).toFixed(2)} s`]);
      if (network === NETWORKS[0]) rows.push(['bytes on the wire before the first frame', `${(bytes / 1e6).toFixed(2)} MB`, `${(bareBytes / 1e3).toFixed(1)} KB`]);
      json[network.name] = { gameMs: Math.round(gameMs), bareMs: Math.round(bareMs), bytes, bareBytes };
    }
    const repeats = [];
    for (let r = 0; r < rounds; ++r) repeats.push(await repeatVisit(game.url, NETWORKS[1]));
    const repeatMs = median(repeats.map((x) => x.ms));
    rows.push([`repeat visit's first frame at ${NETWORKS[1].name}`, `${(repeatMs / 1000).toFixed(2)} s (budget ${REPEAT_BUDGET_MS / 1000} s)` +
      (repeats.every((x) => x.controlled) ? ', from the cache' : ', no service worker'), '–']);
    json.repeatMs = Math.round(repeatMs);
    const rates = { adaptive: [], device: [], bare: [] };
    for (let r = 0; r < rounds; ++r) {
      rates.adaptive.push(await puzzleRate(game.url));
      rates.device.push(await puzzleRate(`${game.url}?ratio=device`));
      rates.bare.push(await bareRate(bare.url));
    }
    const mid = (runs, key) => median(runs.map((x) => x[key]));
    rows.push(['puzzle frame rate at the scale the page settles at (time in the program a frame)',
      `${mid(rates.adaptive, 'fps').toFixed(1)} fps, ${mid(rates.adaptive, 'drawnFps').toFixed(1)} drawn (${mid(rates.adaptive, 'busyMs').toFixed(1)} ms), ` +
      `${mid(rates.adaptive, 'scale').toFixed(2)} × CSS pixels`, '–']);
    rows.push(['puzzle frame rate at the device ratio (3 ×)',
      `${mid(rates.device, 'fps').toFixed(1)} fps, ${mid(rates.device, 'drawnFps').toFixed(1)} drawn, ` +
      `${mid(rates.device, 'partFps').toFixed(1)} of them in part (${mid(rates.device, 'busyMs').toFixed(1)} ms)`,
      `${median(rates.bare).toFixed(1)} fps, cleared every frame`]);
    json.puzzleFps = Math.round(mid(rates.adaptive, 'fps') * 10) / 10;
    json.puzzleDrawnFps = Math.round(mid(rates.adaptive, 'drawnFps') * 10) / 10;
    json.puzzleScale = Math.round(mid(rates.adaptive, 'scale') * 100) / 100;
    json.puzzleFrameMsInProgram = Math.round(mid(rates.adaptive, 'busyMs') * 10) / 10;
    json.deviceRatioFps = Math.round(mid(rates.device, 'fps') * 10) / 10;
    json.deviceRatioDrawnFps = Math.round(mid(rates.device, 'drawnFps') * 10) / 10;
    json.deviceRatioPartFps = Math.round(mid(rates.device, 'partFps') * 10) / 10;
    json.deviceRatioFrameMsInProgram = Math.round(mid(rates.device, 'busyMs') * 10) / 10;
    json.bareDeviceRatioFps = Math.round(median(rates.bare) * 10) / 10;
  } finally {
    await game.close();
    await bare.close();
    fs.rmSync(bareFolder, { recursive: true, force: true });
  }
  console.log('| What a phone player meets | The game | Bare WebGL 2 page |\n|---|---|---|');
  for (const row of rows) console.log(`| ${row.join(' | ')} |`);
  console.log(JSON.stringify(json));
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
