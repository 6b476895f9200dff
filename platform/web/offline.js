// Registers the service worker that keeps the game for offline play, once the page has loaded;
// the page runs the same without it. make_service_worker.py sets window.pillarsBuild (the build's
// id) below this comment.
(function () {
  var container;
  try {
    container = navigator.serviceWorker;
  } catch (e) {}
  if (!container) return;
  window.addEventListener('load', function () {
    container.register('sw.js').catch(function (e) { console.log('pillars: no offline copy: ' + e); });
  });
})();
