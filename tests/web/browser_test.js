// Plays the browser build in Debian's headless Chromium on a phone: the loading screen and its
// retry, the menu, touches that play level 1's tutorial to a win that survives a reload, a
// swipe that turns the level page (two fingers do not), the back gesture, the sideways prompt,
// the safe-area insets, a scene that waits for its download, a damaged save, wins kept when
// the tab is closed or killed as they show, two tabs that never lose each other's progress, an
// English-speaking phone (the game's language, its choice kept, and vibrations), the next-level
// button ready when it shows, and a render scale that follows the frames.
// Usage: node browser_test.js BUILD_WEB_DIR NPM_MODULES_DIR [SCREENSHOT.png]
'use strict';
const assert = require('assert');
const h = require('./harness');
const { tapNamed, openLevels, winLevelOne, levelOneWon } = require('./play');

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

// The canvas's size in pixels and in CSS pixels times the page's pixel ratio.
const canvasSizes = (cdp) => h.evaluate(cdp, `[[Module.canvas.width, Module.canvas.height],
  [Math.round(innerWidth * devicePixelRatio), Math.round(innerHeight * devicePixelRatio)]]`);
const shown = (cdp, id) => h.evaluate(cdp, `getComputedStyle(document.getElementById(${JSON.stringify(id)})).display !== 'none'`);
const coverText = (cdp) => h.evaluate(cdp, 'document.getElementById("loading-text").textContent');

// A first visit: a failed download is told and retried, then the menu, level 1 won by touch,
// a reload, the level pages, the back gesture, turning the phone and the insets.
async function firstVisit({ page, cdp }, server) {
  // The first download fails once: the loading screen says so in Chinese and retries on a touch.
  let refused = 0;
  await page.route('**/pillars.data', (route) => (refused++ === 0 ? route.abort() : route.continue()));
  await page.goto(server.url);
  await h.waitUntil(cdp, 'the retry offer', '!document.getElementById("retry").hidden');
  assert.match(await coverText(cdp), /下载失败/);
  await h.tap(cdp, await h.evaluate(cdp, `(() => {
    const r = document.getElementById('retry').getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  })()`));
  const menu = await h.settle(cdp, 'the main menu', (d) => d.scene === 0);
  await page.unroute('**/pillars.data');
  assert.strictEqual(menu.starCount, 0, 'a fresh profile has no stars');
  assert(!(await shown(cdp, 'loading')), 'the loading screen still covers the menu');
  const [canvas, viewport] = await canvasSizes(cdp);
  assert.deepStrictEqual(canvas, viewport, 'the canvas fills the viewport at the pixel ratio');
  assertDrawn(h.readPng(await page.screenshot()), 'main menu');

  // Held sideways, a phone shows the prompt to turn it; upright again, the game.
  await page.setViewportSize({ width: 844, height: 390 });
  await h.waitUntil(cdp, 'the sideways prompt', `getComputedStyle(document.getElementById('sideways')).display !== 'none'`, 10000);
  assert.match(await h.evaluate(cdp, 'document.getElementById("sideways").textContent'), /竖过来/);
  await page.setViewportSize({ width: 390, height: 844 });
  await h.waitUntil(cdp, 'the prompt gone', `getComputedStyle(document.getElementById('sideways')).display === 'none' &&
    Module.canvas.width === Math.round(390 * devicePixelRatio) && Module.canvas.height === Math.round(844 * devicePixelRatio)`, 10000);

  // Sound starts with a touch: the audio context, held as browsers hold it until the first
  // gesture, runs after the touch that opens the level selection.
  const held = await h.evaluate(cdp, 'Module.SDL2.audioContext.suspend().then(() => Module.SDL2.audioContext.state)');
  assert.strictEqual(held, 'suspended');
  await openLevels(cdp);
  await h.waitUntil(cdp, 'sound after the first touch', 'Module.SDL2.audioContext.state === "running"', 5000);

  await winLevelOne(cdp);
  await h.waitFor(cdp, 'the win saved', (d) => levelOneWon(d));
  await h.waitUntil(cdp, 'the saves stored', 'window.pillarsSavesSynced()');

  // A reload keeps the win (level 1 shows its stars, level 2 is open) and adds no history entry.
  const entries = await h.evaluate(cdp, 'history.length');
  await page.reload();
  const levels = await openLevels(cdp);
  assert(levels.buttons[0].stars > 0, `level 1 shows no stars after a reload: ${JSON.stringify(levels.buttons[0])}`);
  assert(levels.buttons[1].playable, `level 2 is not open after a reload: ${JSON.stringify(levels.buttons[1])}`);
  await page.reload();
  await openLevels(cdp);
  assert.strictEqual(await h.evaluate(cdp, 'history.length'), entries, 'a reload added history entries');

  // The notch's insets move the rows pinned to the top edge down by as much; the grid stays.
  const before = { back: await h.locate(cdp, 'BackButton'), grid: await h.locate(cdp, 'Button0:0') };
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
  await h.sleep(300);
  const after = { back: await h.locate(cdp, 'BackButton'), grid: await h.locate(cdp, 'Button0:0') };
  assert(Math.abs(after.back.y - before.back.y - 47) < 1.5, `the back button moved ${after.back.y - before.back.y} px, not 47`);
  assert(Math.abs(after.grid.y - before.grid.y) < 0.5, 'the level grid moved with the insets');
  if (screenshot) await page.screenshot({ path: screenshot.replace(/\.png$/, '-notch.png'), scale: 'css' });
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });

  // Two fingers never turn the page; one finger's swipe to the left shows the next page.
  await h.slide(cdp, [{ x: 320, y: 420 }, { x: 320, y: 520 }], -250);
  await h.sleep(500);
  assert.strictEqual((await h.dump(cdp)).page, 1, 'a two-finger swipe turned the page');
  await h.slide(cdp, [{ x: 320, y: 420 }], -250);
  await h.waitFor(cdp, 'the next page', (d) => d.page === 2 && d.pageChanging === false);

  // The back gesture is the back key: the level selection returns to the menu. At the menu
  // Escape (a keyboard's back key) leaves the game on the menu, drawn, and the page where it is.
  await h.evaluate(cdp, 'history.back()');
  await h.settle(cdp, 'the menu after back', (d) => d.scene === 0);
  await page.keyboard.press('Escape');
  await h.sleep(1000);
  await h.settle(cdp, 'the menu after Escape', (d) => d.scene === 0, 10);
  assert.strictEqual(page.url(), server.url, 'Escape at the menu left the page');
  assertDrawn(h.readPng(await page.screenshot()), 'the menu after Escape');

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
}

// "下一关" takes a touch from the moment the result's fade-in shows it: the dumps taken as it
// fades in find it refusing clicks only while it is drawn faintly, and a touch in the first
// moment it shows leaves for level 2.
async function nextLevelReadyWhenShown({ page, cdp }, server) {
  await page.goto(server.url);
  await openLevels(cdp);
  await winLevelOne(cdp);
  const shown = await h.waitFor(cdp, 'the next-level button shown', (d) => {
    if (d.nextLevel && d.nextLevel.shown < 0.25) assert(!d.nextLevel.usable, `usable while faint: ${JSON.stringify(d.nextLevel)}`);
    return d.nextLevel && d.nextLevel.shown >= 0.25;
  });
  assert(shown.nextLevel.usable, `shown but refusing clicks: ${JSON.stringify(shown.nextLevel)}`);
  assert(shown.nextLevel.shown < 0.9, `the button was seen only once it had faded in: ${JSON.stringify(shown.nextLevel)}`);
  await tapNamed(cdp, 'NextLevelButton');
  await h.waitFor(cdp, 'level 2 after one touch', (d) => d.scene === 2 && d.level === 2, 10000);
}

// The canvas draws at the device's ratio where frames keep their time and lowers its scale while
// they miss, never below CSS pixels; touches and the insets land alike at every scale.
async function renderScale({ page, cdp }, server) {
  // A page this small SwiftShader draws in time at 3x (as large as the phone at CSS pixels).
  await page.setViewportSize({ width: 130, height: 282 });
  await page.goto(server.url);
  await h.settle(cdp, 'the menu', (d) => d.scene === 0);
  await h.waitUntil(cdp, 'the canvas at the device ratio', 'Module.canvas.width === 390 && Module.canvas.height === 846', 40000);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 20 });
  const sizes = [];
  for (const end = Date.now() + 12000; Date.now() < end; await h.sleep(300))
    sizes.push(await h.evaluate(cdp, '[Module.canvas.width, Module.canvas.height]'));
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  assert(sizes.some(([w]) => w < 390), `slowed frames kept the device ratio: ${JSON.stringify(sizes.slice(-3))}`);
  assert(sizes.every(([w, hgt]) => w >= 130 && hgt >= 282), `the canvas went below CSS pixels: ${JSON.stringify(sizes)}`);

  // A touch lands after the scale changed.
  await openLevels(cdp);
}

// At a scale between CSS pixels and the device's ratio, touches land and the notch moves the
// rows pinned to the top by its CSS height.
async function fractionalScale({ page, cdp }, server) {
  await page.goto(`${server.url}?ratio=1.7`);
  await openLevels(cdp);
  assert.deepStrictEqual(await h.evaluate(cdp, '[Module.canvas.width, Module.canvas.height]'), [663, 1434]);
  const plain = await h.locate(cdp, 'BackButton');
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
  await h.sleep(300);
  const notch = await h.locate(cdp, 'BackButton');
  assert(Math.abs(notch.y - plain.y - 47) < 1.5, `the back button moved ${notch.y - plain.y} px, not 47`);
  await tapNamed(cdp, 'Button0:0');
  await h.settle(cdp, 'level 1', (d) => d.scene === 2 && d.level === 1);
}

// The back gesture at the menu leaves the game for the page before it, also after a return
// from the level selection and after reloads.
async function backLeaves({ page, cdp }, server) {
  await page.goto('data:text/html,<title>before</title>');
  await page.goto(server.url);
  await openLevels(cdp);
  await page.reload();
  await openLevels(cdp);
  await h.evaluate(cdp, 'history.back()');
  await h.settle(cdp, 'the menu after back', (d) => d.scene === 0);
  await h.tap(cdp, { x: 195, y: 800 });  // a touch on nothing: the page catches the next back again
  await h.evaluate(cdp, 'history.back()');
  await page.waitForURL(/^data:/, { timeout: 10000 });
}

// The level selection waits, with the loading screen's progress, until its download is in.
async function sceneWaitsForItsDownload({ page, cdp }, server) {
  let release;
  const released = new Promise((r) => { release = r; });
  await page.route('**/pillars-levels.data', async (route) => { await released; await route.continue(); });
  await page.goto(server.url);
  await h.settle(cdp, 'the menu', (d) => d.scene === 0);
  await tapNamed(cdp, 'GameMode1');
  await h.waitUntil(cdp, 'the waiting cover', `getComputedStyle(document.getElementById('loading')).display !== 'none'`);
  await h.sleep(1500);
  assert.strictEqual((await h.dump(cdp)).scene, 0, 'the level selection loaded without its files');
  assert.match(await coverText(cdp), /正在加载/);
  release();
  await h.settle(cdp, 'the level selection', (d) => d.scene === 1 && d.pageChanging === false);
  assert(!(await shown(cdp, 'loading')), 'the cover stayed over the level selection');
  await page.unroute('**/pillars-levels.data');
}

// A win is kept when the tab goes the moment the win shows: closed, or its renderer killed.
async function winKeptWhenTheTabGoes(phone, server, how) {
  const { context, page, cdp } = phone;
  await page.goto(server.url);
  await openLevels(cdp);
  await winLevelOne(cdp);
  if (how === 'closed') await page.close();
  else {
    const crashed = new Promise((r) => page.once('crash', r));
    cdp.send('Page.crash').catch(() => {});  // answers never: the renderer is gone
    await crashed;
  }
  const next = await context.newPage();
  const cdp2 = await context.newCDPSession(next);
  await next.goto(server.url);
  const menu = await h.settle(cdp2, `the menu after the tab was ${how}`, (d) => d.scene === 0);
  assert(levelOneWon(menu), `the win was lost when the tab was ${how} as it showed: level 1 ${JSON.stringify(menu.progress.normal[0])}`);
}

// A second tab waits, saying why, while the first holds the game; once the first has gone it
// starts with the first one's progress, so neither tab writes over the other's wins.
async function twoTabs({ context, page, cdp }, server) {
  await page.goto(server.url);
  await openLevels(cdp);
  const second = await context.newPage();
  const cdp2 = await context.newCDPSession(second);
  await second.goto(server.url);
  await h.waitUntil(cdp2, 'the second tab\'s notice', `getComputedStyle(document.getElementById('busy')).display !== 'none'`);
  assert.match(await h.evaluate(cdp2, 'document.getElementById("busy").textContent'), /另一个标签页/);
  await h.sleep(1000);
  assert.strictEqual(await h.dump(cdp2), null, 'the second tab runs the game beside the first');
  await page.bringToFront();  // a tab in the background gets no frames
  await winLevelOne(cdp);
  await h.waitUntil(cdp, 'the saves stored', 'window.pillarsSavesSynced()');
  await page.close();
  await second.bringToFront();
  const menu = await h.settle(cdp2, 'the second tab\'s menu', (d) => d.scene === 0);
  assert(levelOneWon(menu), 'the second tab started without the first one\'s win');
}

// A phone set to English starts the game and its page in English; the globe's choice is kept across a
// reload; the vibration switch is offered, and a switch on, a tap and a win vibrate.
async function englishPhone({ page, cdp }, server) {
  await page.goto(server.url);
  let menu = await h.settle(cdp, 'the menu', (d) => d.scene === 0);
  assert.strictEqual(menu.language, 'en', 'an English browser did not start in English');
  assert.match(await h.evaluate(cdp, 'document.getElementById("sideways").textContent'), /turn your phone/);
  assert.strictEqual(await h.evaluate(cdp, 'document.getElementById("retry").textContent'), 'Retry');
  await tapNamed(cdp, 'LanguageButton');
  await h.waitFor(cdp, 'Chinese', (d) => d.language === 'zh');
  await h.waitUntil(cdp, 'the settings stored', 'window.pillarsSavesSynced()');
  await page.reload();
  menu = await h.settle(cdp, 'the menu after a reload', (d) => d.scene === 0);
  assert.strictEqual(menu.language, 'zh', 'the language chosen was not kept');

  await tapNamed(cdp, 'VibrationButton');
  await h.waitFor(cdp, 'vibration off', (d) => d.vibration === false);
  await tapNamed(cdp, 'VibrationButton');
  await h.waitFor(cdp, 'vibration on', (d) => d.vibration === true);
  await openLevels(cdp);
  await winLevelOne(cdp);
  await h.waitUntil(cdp, 'the win\'s vibration', 'window.pillarsVibrations().includes(60)', 20000);
  const felt = await h.evaluate(cdp, 'window.pillarsVibrations()');
  assert.deepStrictEqual([felt[0], felt[1]], [15, 15], `the switch and the tap did not vibrate: ${felt}`);
}

(async () => {
  const server = await h.serve(build);
  try {
    const parts = [['first visit', firstVisit], ['back leaves', backLeaves], ['a scene waits for its download', sceneWaitsForItsDownload],
      ['a win kept when the tab is closed', (p, s) => winKeptWhenTheTabGoes(p, s, 'closed')],
      ['a win kept when the tab is killed', (p, s) => winKeptWhenTheTabGoes(p, s, 'killed')], ['two tabs', twoTabs],
      ['an English phone', englishPhone, 'en-US'], ['the next level ready when shown', nextLevelReadyWhenShown],
      ['the render scale', renderScale], ['a fractional render scale', fractionalScale]];
    // PILLARS_WEB_ONLY=text runs only the parts whose names hold it.
    for (const [name, part, locale] of parts.filter(([n]) => n.includes(process.env.PILLARS_WEB_ONLY || ''))) {
      const start = Date.now();
      await h.withPhone(modules, (phone) => part(phone, server), locale);
      console.log(`browser test: ${name}: ok (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    }
    console.log('browser test: ok');
  } finally {
    await server.close();
  }
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
