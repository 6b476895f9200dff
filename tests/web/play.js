// Steps of play shared by the browser tests: touches on named targets, the level selection
// opened from the menu, and level 1's tutorial played to a win.
'use strict';
const assert = require('assert');
const h = require('./harness');

async function tapNamed(cdp, name) {
  await h.tap(cdp, await h.locate(cdp, name));
}

// Opens the level selection from the menu with a touch on the normal mode's button.
async function openLevels(cdp) {
  await h.settle(cdp, 'the menu', (d) => d.scene === 0);
  await tapNamed(cdp, 'GameMode1');
  return h.settle(cdp, 'the level selection', (d) => d.scene === 1 && d.pageChanging === false);
}

// From the level selection, level 1's tutorial played with touches until the level is won: its
// OK button, which steps through the texts, and the cell that it opens at the end (earlier
// taps on the cell do nothing, as do taps on OK once the texts are done). Resolves to the
// first state that shows the win.
async function winLevelOne(cdp) {
  await tapNamed(cdp, 'Button0:0');
  await h.settle(cdp, 'level 1', (d) => d.scene === 2 && d.level === 1);
  const end = Date.now() + 60000;
  for (;;) {
    const ok = await h.locate(cdp, 'OkButton').catch(() => null);
    if (ok) await h.tap(cdp, ok);
    await h.tap(cdp, await h.locate(cdp, '2:2'));
    // Watch closely for the win, so that a test can act the moment it shows.
    for (let i = 0; i < 8; ++i) {
      const state = await h.dump(cdp);
      assert(Date.now() < end, `level 1 was not won: ${JSON.stringify(state)}`);
      assert(state.moves <= 1 && !state.lost, `level 1 went wrong: ${JSON.stringify(state)}`);
      if (state.won) return state;
      await h.sleep(25);
    }
  }
}

// Whether level 1 is won in the progress that the menu loaded.
const levelOneWon = (state) => Boolean(state.progress.normal && state.progress.normal[0][0] > 0);

module.exports = { tapNamed, openLevels, winLevelOne, levelOneWon };
