// The stage: the engine's reference screen (1080 x 1920) scaled into the phone's safe area, and
// the way back from the page's pixels to reference units.
const REF_W = 1080;
const REF_H = 1920;

const stage = document.getElementById('stage');
const insetProbe = document.getElementById('insets');

let scale = 1;
let stageLeft = 0;
let stageTop = 0;

export function fit() {
  const cs = getComputedStyle(insetProbe);
  const top = parseFloat(cs.paddingTop) || 0;
  const right = parseFloat(cs.paddingRight) || 0;
  const bottom = parseFloat(cs.paddingBottom) || 0;
  const left = parseFloat(cs.paddingLeft) || 0;
  const w = Math.max(1, window.innerWidth - left - right);
  const h = Math.max(1, window.innerHeight - top - bottom);
  scale = Math.min(w / REF_W, h / REF_H);
  // Whole device pixels for the stage's corner keep every label on the pixel grid.
  const dpr = window.devicePixelRatio || 1;
  stageLeft = Math.round((left + (w - REF_W * scale) / 2) * dpr) / dpr;
  stageTop = Math.round((top + (h - REF_H * scale) / 2) * dpr) / dpr;
  stage.style.transform = `translate(${stageLeft}px,${stageTop}px) scale(${scale})`;
}

export function toReference(clientX, clientY) {
  return [(clientX - stageLeft) / scale, REF_H - (clientY - stageTop) / scale];
}

export function watchLayout() {
  fit();
  window.addEventListener('resize', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
}
