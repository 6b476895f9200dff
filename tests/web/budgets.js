// Measures the browser build's budgets: the gzip-compressed download, the time from navigation
// to the first drawn frame, and the frame rate of the puzzle scene, in headless Chromium on a
// phone viewport. Prints one line of JSON. Usage: node budgets.js BUILD_WEB_DIR NPM_MODULES_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('./harness');

const [build, modules] = process.argv.slice(2);

async function main() {
  const files = ['pillars.html', 'pillars.js', 'pillars.wasm', 'pillars.data'];
  const gzip = {};
  for (const f of files) gzip[f] = zlib.gzipSync(fs.readFileSync(path.join(build, f)), { level: 9 }).length;
  const gzipTotal = Object.values(gzip).reduce((a, b) => a + b, 0);

  h.runOnPhone(build, modules, async (phone, server) => {
    const { page, cdp } = phone;
    await page.goto(server.url);
    const firstFrameMs = await h.waitUntil(cdp, 'the first frame', 'window.pillarsFirstFrameMs && window.pillarsFirstFrameMs()', 60000);

    await h.settle(cdp, 'the menu', (d) => d.scene === 0);
    await h.tap(cdp, await h.locate(cdp, 'GameMode1'));
    await h.settle(cdp, 'the level selection', (d) => d.scene === 1 && d.pageChanging === false);
    await h.tap(cdp, await h.locate(cdp, 'Button0:0'));
    await h.settle(cdp, 'the puzzle', (d) => d.scene === 2, 120);  // the board has risen
    // Frames per second, and the mean time that each frame spent in the program (the rest of
    // a frame's time is the browser's: compositing and drawing the canvas).
    const [fps, busyMs] = await h.evaluate(cdp, `new Promise((done) => {
      const start = JSON.parse(window.pillarsDump()), t0 = performance.now();
      Module._pillars_busy_ms();
      setTimeout(() => {
        const end = JSON.parse(window.pillarsDump());
        done([(end.frame - start.frame) * 1000 / (performance.now() - t0), Module._pillars_busy_ms()]);
      }, 5000);
    })`);
    console.log(JSON.stringify({ gzipBytes: gzipTotal, gzip, firstFrameMs: Math.round(firstFrameMs), puzzleFps: Math.round(fps * 10) / 10,
      puzzleFrameMsInProgram: Math.round(busyMs * 10) / 10 }));
  });
}

main();
