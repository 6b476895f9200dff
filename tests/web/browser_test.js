// Plays the browser build in Debian's headless Chromium on a phone: the menu is drawn, touches
// play level 1's tutorial to a win, the win survives a reload, a swipe turns the level page
// (two fingers do not), the back gesture leaves the level selection, quitting leaves the page
// standing, and a damaged save is handled as on the desktop.
// Usage: node browser_test.js BUILD_WEB_DIR NPM_MODULES_DIR [SCREENSHOT.png]
'use strict';
const assert = require('assert');
const h = require('./harness');

const [build, modules, screenshot] = process.argv.slice(2);

// Whether a screenshot shows a drawn game: many colours, not a flat or black page.
function assertDrawn(png, what) {
  const colours = new Set();
  let light = 0;
  for (let i = 0; i < png.pixels.length; i += png.channels * 97) {
    const [r, g, b] = [png.pixels[i], png.pixels[i + 1], png.pixels[i + 2]];
    colours.add((r << 16) | (g << 8) | b);
    if (r + g + b > 120) ++light;
  }
  assert(colours.size > 50 && light > 100, `${what}: the canvas looks blank (${colours.size} colours, ${light} light samples)`);
}

async function tapNamed(cdp, name) {
  await h.tap(cdp, await h.locate(cdp, name));
}

// Opens the level selection from the menu with a touch on the normal mode's button.
async function openLevels(cdp) {
  await h.settle(cdp, 'the menu', (d) => d.scene === 0);
  await tapNamed(cdp, 'GameMode1');
  return h.settle(cdp, 'the level selection', (d) => d.scene === 1 && d.pageChanging === false);
}

// The canvas's size in pixels and in CSS pixels times the page's pixel ratio.
const canvasSizes = (cdp) => h.evaluate(cdp, `[[Module.canvas.width, Module.canvas.height],
  [Math.round(innerWidth * devicePixelRatio), Math.round(innerHeight * devicePixelRatio)]]`);

h.runOnPhone(build, modules, async (phone, server) => {
  const { page, cdp } = phone;
  await page.goto(server.url);
  const menu = await h.settle(cdp, 'the main menu', (d) => d.scene === 0);
  assert.strictEqual(menu.starCount, 0, 'a fresh profile has no stars');
  const [canvas, viewport] = await canvasSizes(cdp);
  assert.deepStrictEqual(canvas, viewport, 'the canvas fills the viewport at the pixel ratio');
  assertDrawn(h.readPng(await page.screenshot()), 'main menu');

  // Turned sideways the canvas stays portrait (at most 3:4, as tall as the page), and it
  // follows the page back.
  const canvasIs = (w, h2) => `Module.canvas.width === Math.round(${w} * devicePixelRatio) &&
    Module.canvas.height === Math.round(${h2} * devicePixelRatio)`;
  await page.setViewportSize({ width: 844, height: 390 });
  await h.waitUntil(cdp, 'a portrait canvas in a landscape page', canvasIs(293, 390), 10000);
  await page.setViewportSize({ width: 390, height: 844 });
  await h.waitUntil(cdp, 'the canvas back at the full page', canvasIs(390, 844), 10000);

  // Sound starts with a touch: the audio context, held as browsers hold it until the first
  // gesture, runs after the touch that opens the level selection.
  const held = await h.evaluate(cdp, 'Module.SDL2.audioContext.suspend().then(() => Module.SDL2.audioContext.state)');
  assert.strictEqual(held, 'suspended');
  await openLevels(cdp);
  await h.waitUntil(cdp, 'sound after the first touch', 'Module.SDL2.audioContext.state === "running"', 5000);

  // Level 1, its tutorial played with touches until the level is won: its OK button, which
  // steps through the texts, and the cell that it opens at the end (earlier taps on the cell
  // do nothing, as do taps on OK once the texts are done).
  await tapNamed(cdp, 'Button0:0');
  await h.settle(cdp, 'level 1', (d) => d.scene === 2 && d.level === 1);
  const end = Date.now() + 60000;
  for (let state = await h.dump(cdp); !state.won; state = await h.dump(cdp)) {
    assert(Date.now() < end, `level 1 was not won: ${JSON.stringify(state)}`);
    assert(state.moves <= 1 && !state.lost, `level 1 went wrong: ${JSON.stringify(state)}`);
    const ok = await h.locate(cdp, 'OkButton').catch(() => null);
    if (ok) await h.tap(cdp, ok);
    await h.tap(cdp, await h.locate(cdp, '2:2'));
    await h.sleep(200);
  }
  await h.waitFor(cdp, 'the win saved', (d) => d.progress.normal && d.progress.normal[0][0] > 0);
  await h.waitUntil(cdp, 'the saves synced', 'window.pillarsSavesSynced()');

  // A reload keeps the win: level 1 shows its stars and level 2 is open.
  await page.reload();
  const levels = await openLevels(cdp);
  assert(levels.buttons[0].stars > 0, `level 1 shows no stars after a reload: ${JSON.stringify(levels.buttons[0])}`);
  assert(levels.buttons[1].playable, `level 2 is not open after a reload: ${JSON.stringify(levels.buttons[1])}`);

  // Two fingers never turn the page; one finger's swipe to the left shows the next page.
  await h.slide(cdp, [{ x: 320, y: 420 }, { x: 320, y: 520 }], -250);
  await h.sleep(500);
  assert.strictEqual((await h.dump(cdp)).page, 1, 'a two-finger swipe turned the page');
  await h.slide(cdp, [{ x: 320, y: 420 }], -250);
  await h.waitFor(cdp, 'the next page', (d) => d.page === 2 && d.pageChanging === false);

  // The back gesture is the back key: the level selection returns to the menu.
  await h.evaluate(cdp, 'history.back()');
  await h.settle(cdp, 'the menu after back', (d) => d.scene === 0);

  // Escape in the menu quits the game, and the page stays standing with its offer to restart.
  await page.keyboard.press('Escape');
  await h.waitUntil(cdp, 'the quit notice', '!document.getElementById("quit").hidden && window.pillarsDump() === ""');

  // A damaged save is handled as on the desktop: kept aside under a new name, and the game
  // starts with what can be restored.
  const damaged = await h.evaluate(cdp, `new Promise((done) => {
    FS.writeFile('/data/normal_levels.player', new Uint8Array([0, 1, 2, 3]));
    FS.syncfs(false, (err) => done(!err));
  })`);
  assert(damaged, 'the damaged file did not reach IndexedDB');

  // At the phone's own pixel ratio (software WebGL otherwise keeps to CSS pixels) the canvas
  // has 3x3 pixels per CSS pixel.
  await page.goto(`${server.url}?ratio=device`);
  await h.settle(cdp, 'the menu at the device ratio', (d) => d.scene === 0);
  const kept = await h.evaluate(cdp, "FS.readdir('/data').filter((n) => n.startsWith('normal_levels.player.damaged-')).length");
  assert.strictEqual(kept, 1, 'the damaged save was not kept aside');
  const [full] = await canvasSizes(cdp);
  assert.deepStrictEqual(full, [390 * 3, 844 * 3], 'the canvas does not follow the device pixel ratio');
  assertDrawn(h.readPng(await page.screenshot()), 'main menu at the device ratio');
  // The README's picture, one image pixel per CSS pixel to keep the file small.
  if (screenshot) await page.screenshot({ path: screenshot, scale: 'css' });
  console.log('browser test: ok');
});
