// Checks the installable web app in Debian's headless Chromium: Chromium finds the page
// installable and its icons load; a second build installs in the background, takes over only
// when no page of the first is open, removes the first's copy then, and the progress stays; a
// half uploaded build never installs; the game starts and plays offline from the copy.
// Usage: node app_test.js BUILD_WEB_DIR NPM_MODULES_DIR
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

const [build, modules] = process.argv.slice(2);
const generator = path.join(__dirname, '..', '..', 'platform', 'web', 'make_service_worker.py');

const siteFiles = (folder) => execFileSync('python3', [generator, '--list', folder], { encoding: 'utf8' }).split('\n').filter(Boolean);
const buildId = (folder) => /const BUILD = "(\w+)"/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];

// Two builds of the site in a temporary folder, served one at a time from the same address
// through the link "site": v1 holds the build's site files, v2 the same with a comment added to
// the page and its worker written again, "half" is v2 half uploaded (v1's page), "offline" is
// empty.
function twoBuilds() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'pillars-app-'));
  for (const version of ['v1', 'v2']) {
    for (const name of siteFiles(build)) {
      fs.mkdirSync(path.dirname(path.join(root, version, name)), { recursive: true });
      fs.copyFileSync(path.join(build, name), path.join(root, version, name));
    }
  }
  fs.appendFileSync(path.join(root, 'v2', 'pillars.html'), '<!-- the second build -->\n');
  execFileSync('python3', [generator, path.join(root, 'v2')]);
  fs.cpSync(path.join(root, 'v2'), path.join(root, 'half'), { recursive: true });
  fs.copyFileSync(path.join(root, 'v1', 'pillars.html'), path.join(root, 'half', 'pillars.html'));
  fs.mkdirSync(path.join(root, 'offline'));
  fs.symlinkSync('v1', path.join(root, 'site'));
  return {
    site: path.join(root, 'site'),
    id: (version) => buildId(path.join(root, version)),
    use(version) {
      fs.unlinkSync(path.join(root, 'site'));
      fs.symlinkSync(version, path.join(root, 'site'));
    },
    remove: () => fs.rmSync(root, { recursive: true, force: true }),
  };
}

// The service worker's registration and the copies in the cache: { active, waiting, controlled,
// copies: { build id: [file names] } }.
const offlineState = (cdp) => h.evaluate(cdp, `(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  const copies = {};
  for (const name of await caches.keys()) {
    const requests = await (await caches.open(name)).keys();
    copies[name.split(' ')[0]] = requests.map((q) => new URL(q.url).pathname.slice(1)).sort();
  }
  return { active: r && r.active ? r.active.state : null, waiting: r && r.waiting ? r.waiting.state : null,
    controlled: !!navigator.serviceWorker.controller, copies };
})()`);

async function waitForState(cdp, what, test) {
  const end = Date.now() + 60000;
  for (;;) {
    const state = await offlineState(cdp);
    if (test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state)}`);
    await h.sleep(100);
  }
}

// Waits until the worker of build `id` has taken over (activation follows the last page's
// closing a moment later); seen from inside the worker, as no page may be open meanwhile.
async function waitForTakeOver(context, id) {
  const end = Date.now() + 30000;
  for (;;) {
    for (const worker of context.serviceWorkers()) {
      const state = await worker.evaluate(`typeof BUILD !== 'undefined' && BUILD === ${JSON.stringify(id)} && self.serviceWorker.state`).catch(() => null);
      if (state === 'activated') return;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for build ${id} to take over`);
    await h.sleep(100);
  }
}

// Chromium's own verdict on installing the page, the manifest as it read it, and whether every
// icon (the manifest's, the favicon, the touch icon) loads at its stated size.
async function checkInstallable(cdp, builds) {
  const { errors, data } = await cdp.send('Page.getAppManifest');
  assert(data, 'the page names no manifest');
  assert.deepStrictEqual(errors, [], 'the manifest has errors');
  const manifest = JSON.parse(data);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, [], 'Chromium does not find the page installable');
  assert.strictEqual(await h.evaluate(cdp, 'document.querySelector("meta[name=theme-color]").content'), manifest.theme_color);
  const icons = manifest.icons.map((i) => ({ src: i.src, size: Number(i.sizes.split('x')[0]) }))
    .concat([{ src: 'icons/favicon-32.png', size: 32 }, { src: 'icons/apple-touch-icon.png', size: 180 }]);
  assert.deepStrictEqual(await h.evaluate(cdp, 'Array.from(document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]"), (l) => l.getAttribute("href")).sort()'),
    ['icons/apple-touch-icon.png', 'icons/favicon-32.png']);
  for (const icon of icons) {
    const size = await h.evaluate(cdp, `fetch(${JSON.stringify(icon.src)}).then((r) => r.blob()).then(createImageBitmap).then((b) => [b.width, b.height])`);
    assert.deepStrictEqual(size, [icon.size, icon.size], `${icon.src} does not load at its size`);
  }
  // The maskable and the touch icon fill their square (the launcher cuts their shape).
  for (const name of ['icons/icon-maskable-512.png', 'icons/apple-touch-icon.png']) {
    const png = h.readPng(fs.readFileSync(path.join(builds.site, name)));
    for (let i = png.channels - 1; png.channels === 4 && i < png.pixels.length; i += 4) assert.strictEqual(png.pixels[i], 255, `${name} is not opaque`);
  }
}

const builds = twoBuilds();
process.on('exit', builds.remove);
h.runOnPhone(builds.site, modules, async (phone, server) => {
  const [v1, v2] = [builds.id('v1'), builds.id('v2')];
  assert.notStrictEqual(v1, v2, 'the two builds have the same id');
  const files = siteFiles(builds.site).filter((n) => n !== 'sw.js');
  let { page, cdp } = phone;
  // The first visit runs from the network while the worker makes its copy; Chromium finds
  // the page installable. The win of level 1 is saved.
  await page.goto(server.url);
  await h.settle(cdp, 'the menu', (d) => d.scene === 0);
  assert.strictEqual(await h.evaluate(cdp, 'window.pillarsBuild'), v1);
  await waitForState(cdp, 'the copy of the first build', (s) => s.active === 'activated' &&
    JSON.stringify(s.copies) === JSON.stringify({ [`pillars-${v1}`]: files }));
  await checkInstallable(cdp, builds);
  await h.winLevel1(cdp);

  // A build whose files do not all match its worker (an upload in progress) never installs,
  // and leaves no copy behind.
  builds.use('half');
  const attempt = await h.evaluate(cdp, `navigator.serviceWorker.getRegistration().then(async (r) => {
    await r.update();
    const worker = r.installing;
    return worker && new Promise((done) => worker.addEventListener('statechange', () => {
      if (worker.state === 'installed' || worker.state === 'redundant') done(worker.state);
    }));
  })`);
  assert.strictEqual(attempt, 'redundant', 'a half uploaded build installed');
  assert.deepStrictEqual((await offlineState(cdp)).copies, { [`pillars-${v1}`]: files }, 'the failed install left a copy');

  // The second build on the server: a reload still runs the first, while the second
  // installs beside it and waits.
  builds.use('v2');
  await page.reload();
  await h.settle(cdp, 'the menu under the first build', (d) => d.scene === 0);
  assert.strictEqual(await h.evaluate(cdp, 'window.pillarsBuild'), v1, 'the page reloaded into the new build');
  await waitForState(cdp, 'the second build waiting', (s) => s.waiting === 'installed' &&
    JSON.stringify(s.copies) === JSON.stringify({ [`pillars-${v1}`]: files, [`pillars-${v2}`]: files }));
  await h.sleep(1000);
  assert.strictEqual(await h.evaluate(cdp, 'window.pillarsBuild'), v1, 'the running game was replaced');
  assert.strictEqual((await offlineState(cdp)).waiting, 'installed', 'the second build took over under a running game');

  // With every page of the first build closed, a new page runs the second build from its
  // copy, the first copy is gone, and the win is still there.
  await page.close();
  await waitForTakeOver(phone.context, v2);
  page = await phone.context.newPage();
  page.on('console', (m) => phone.log.push(`console ${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => phone.log.push(`page error: ${e.message}`));
  cdp = await phone.context.newCDPSession(page);
  await page.goto(server.url);
  const menu = await h.settle(cdp, 'the menu under the second build', (d) => d.scene === 0);
  assert.strictEqual(await h.evaluate(cdp, 'window.pillarsBuild'), v2, 'the new page does not run the second build');
  const after = await offlineState(cdp);
  assert.deepStrictEqual(after.copies, { [`pillars-${v2}`]: files }, 'the first copy was kept');
  assert(after.controlled && after.waiting === null, `the second build is not in charge: ${JSON.stringify(after)}`);
  assert(menu.progress.normal && menu.progress.normal[0][0] > 0, `the win is lost: ${JSON.stringify(menu.progress)}`);

  // Offline (no network, and the server has nothing either) a reload starts the game from
  // the copy, and level 1 opens.
  builds.use('offline');
  await phone.context.setOffline(true);
  await page.reload();
  await h.startLevel1(cdp);
  assert.strictEqual(await h.evaluate(cdp, 'window.pillarsBuild'), v2);
  console.log('app test: ok');
});
