// Measures the browser build's budgets in headless Chromium on a phone, side by side with a bare
// WebGL 2 page in the same run (served alike, gzip on): the first frame at 10 Mbit/s with 40 ms
// and at 1.6 Mbit/s with 150 ms, the bytes on the wire before it, a repeat visit's first frame
// (from the service worker's cache), and the puzzle scene's frame rate. Medians of interleaved
// rounds; prints a Markdown table and one line of JSON.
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

// Frames per second in the puzzle, and the mean time that each frame spent in the program.
async function puzzleRate(url) {
  let result;
  await h.withPhone(modules, async ({ page, cdp }) => {
    await page.goto(url);
    await h.settle(cdp, 'the menu', (d) => d.scene === 0);
    await tapNamed(cdp, 'GameMode1');
    await h.settle(cdp, 'the level selection', (d) => d.scene === 1 && d.pageChanging === false);
    await tapNamed(cdp, 'Button0:0');
    await h.settle(cdp, 'the puzzle', (d) => d.scene === 2, 120);  // the board has risen
    result = await h.evaluate(cdp, `new Promise((done) => {
      const start = JSON.parse(window.pillarsDump()), t0 = performance.now();
      Module._pillars_busy_ms();
      setTimeout(() => {
        const end = JSON.parse(window.pillarsDump());
        done({ fps: (end.frame - start.frame) * 1000 / (performance.now() - t0), busyMs: Module._pillars_busy_ms() });
      }, 5000);
    })`);
  });
  return result;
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
    const rate = await puzzleRate(game.url);
    rows.push(['puzzle frame rate (time in the program a frame)', `${rate.fps.toFixed(1)} fps (${rate.busyMs.toFixed(1)} ms)`, '–']);
    json.puzzleFps = Math.round(rate.fps * 10) / 10;
    json.puzzleFrameMsInProgram = Math.round(rate.busyMs * 10) / 10;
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
