// Offline play: the service worker keeps one version of the game; a new version waits until the
// page is out of sight, then takes over for the next visit.
let registration = null;

export function activateWaitingWorker() {
  if (registration && registration.waiting) registration.waiting.postMessage('skipWaiting');
}

export function registerWorker(params) {
  if (!('serviceWorker' in navigator) || params.has('nosw')) return;
  navigator.serviceWorker.register('./sw.js', {updateViaCache: 'none'}).then((reg) => {
    registration = reg;
  }).catch((err) => console.warn('Offline play is off: ' + err.message));
}
