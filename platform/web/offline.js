// Registers the service worker that keeps the game for offline play, once the page has its files;
// the page runs the same without it. make_service_worker.py sets window.pillarsBuild (the build's
// id) below this comment.
(function () {
  var container;
  try {
    container = navigator.serviceWorker;
  } catch (e) {}
  if (!container) return;
  // Once the loader has every download, so the worker's own copy never competes with them.
  function register() {
    container.register('sw.js').catch(function (e) { console.log('pillars: no offline copy: ' + e); });
  }
  if (window.pillarsDownloaded) register();
  else window.addEventListener('pillars-downloaded', register, { once: true });
})();
