// Plays the browser build in Debian's headless Chromium on a phone: the menu is drawn, touches
// play level 1's tutorial to a win, the win survives a reload, a swipe turns the level page
// (two fingers do not), and the back gesture leaves the level selection.
// Usage: node browser_test.js BUILD_WEB_DIR NPM_MODULES_DIR [SCREENSHOT.png]
'use strict';
const assert = require('assert');
const fs = require('fs');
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

async function tapNamed(page, cdp, name) {
  await h.tap(cdp, await h.locate(page, name));
}

// Opens the level selection from the menu with a touch on the normal mode's button.
async function openLevels(page, cdp) {
  await h.waitFor(page, 'the menu faded in', (d) => d.scene === 0 && d.frame > 40);
  await tapNamed(page, cdp, 'GameMode1');
  return h.waitFor(page, 'the level selection', (d) => d.scene === 1 && d.pageChanging === false && d.frame > 40);
}

async function main() {
  const server = await h.serve(build);
  const phone = await h.openPhone(modules);
  const { page, cdp } = phone;
  try {
    await page.goto(server.url);
    const menu = await h.waitFor(page, 'the main menu', (d) => d.scene === 0 && d.frame > 40);
    assert.strictEqual(menu.starCount, 0, 'a fresh profile has no stars');
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepStrictEqual(size, [390 * 3, 844 * 3], 'the canvas fills the viewport at the device pixel ratio');
    const shot = await page.screenshot();
    assertDrawn(h.readPng(shot), 'main menu');
    if (screenshot) fs.writeFileSync(screenshot, shot);

    // Sound waits for the first touch, which opens the level selection.
    const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    assert.strictEqual(await sound(), 'suspended', 'sound started before a touch');
    await openLevels(page, cdp);
    assert.strictEqual(await sound(), 'running', 'sound did not start with the first touch');

    // Level 1, its tutorial played with touches: seven OKs, then the cell that it shows.
    await tapNamed(page, cdp, 'Button0:0');
    await h.waitFor(page, 'level 1', (d) => d.scene === 2 && d.level === 1);
    for (let ok = 0; ok < 7;) {
      const at = await h.locate(page, 'OkButton').catch(() => null);
      if (at) {
        await h.tap(cdp, at);
        ++ok;
      }
      await h.sleep(300);
    }
    const end = Date.now() + 30000;
    let state = await h.dump(page);
    while (!state.won) {
      assert(Date.now() < end, `level 1 was not won: ${JSON.stringify(state)}`);
      await tapNamed(page, cdp, '2:2');
      await h.sleep(400);
      state = await h.dump(page);
      assert(state.moves <= 1 && !state.lost, `level 1 went wrong: ${JSON.stringify(state)}`);
    }
    await h.waitFor(page, 'the win saved', (d) => d.progress.normal && d.progress.normal[0][0] > 0);
    await page.waitForFunction(() => window.pillarsSavesSynced(), null, { timeout: 10000 });

    // A reload keeps the win: level 1 shows its stars and level 2 is open.
    await page.reload();
    const levels = await openLevels(page, cdp);
    assert(levels.buttons[0].stars > 0, `level 1 shows no stars after a reload: ${JSON.stringify(levels.buttons[0])}`);
    assert(levels.buttons[1].playable, `level 2 is not open after a reload: ${JSON.stringify(levels.buttons[1])}`);

    // Two fingers never turn the page; one finger's swipe to the left shows the next page.
    await h.slide(cdp, [{ x: 320, y: 420 }, { x: 320, y: 520 }], -250);
    await h.sleep(500);
    assert.strictEqual((await h.dump(page)).page, 1, 'a two-finger swipe turned the page');
    await h.slide(cdp, [{ x: 320, y: 420 }], -250);
    await h.waitFor(page, 'the next page', (d) => d.page === 2 && d.pageChanging === false);

    // The back gesture is the back key: the level selection returns to the menu.
    await page.evaluate(() => history.back());
    await h.waitFor(page, 'the menu after back', (d) => d.scene === 0);
    console.log('browser test: ok');
  } catch (e) {
    console.error(phone.log.slice(-40).join('\n'));
    throw e;
  } finally {
    await phone.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
