// The stage's geometry: the phone's safe area, and the engine's screen scaled into it and centred.
// The page lays the stage out by it (layout.js), and so does the menu the page paints before the
// game's module has arrived (early.js), which must stand exactly where the game's will.

// The safe area in CSS pixels: the layout viewport (not the pinch-zoomed visual one: zooming in
// must not re-lay the game) less the insets the probe's padding takes (style.css).
export function safeArea(insetProbe) {
  const cs = getComputedStyle(insetProbe);
  const top = parseFloat(cs.paddingTop) || 0;
  const right = parseFloat(cs.paddingRight) || 0;
  const bottom = parseFloat(cs.paddingBottom) || 0;
  const left = parseFloat(cs.paddingLeft) || 0;
  const w = Math.max(1, document.documentElement.clientWidth - left - right);
  const h = Math.max(1, document.documentElement.clientHeight - top - bottom);
  return {left, top, w, h};
}

// Writes the stage for a screen of `screenW` x `screenH` units into `area`, below `room` pixels
// kept at its top; answers the scale and the stage's corner. Whole device pixels for the corner
// keep every label on the pixel grid.
export function layStage(stage, layers, area, screenW, screenH, room = 0) {
  const top = area.top + room;
  const h = Math.max(1, area.h - room);
  const scale = Math.min(area.w / screenW, h / screenH);
  const dpr = window.devicePixelRatio || 1;
  const left = Math.round((area.left + (area.w - screenW * scale) / 2) * dpr) / dpr;
  const corner = Math.round((top + (h - screenH * scale) / 2) * dpr) / dpr;
  stage.style.width = `${screenW}px`;
  stage.style.height = `${screenH}px`;
  for (const layer of layers) layer.style.top = `${screenH}px`;
  stage.style.transform = `translate(${left}px,${corner}px) scale(${scale})`;
  return {scale, left, top: corner};
}

// The screen the game lays itself out on for a viewport of this size, as the engine chooses it
// (src/engine/Layout.cpp): the design of the nearest shape (by ratio), scaled up to the viewport's
// shape, in the engine's float units; and that design's variant.
export function chooseScreen(designs, w, h) {
  let best = null;
  designs.forEach(([dw, dh], variant) => {
    const distance = Math.abs(Math.log(w / h) - Math.log(dw / dh));
    if (best && distance >= best.distance) return;
    const units = Math.max(dw / w, dh / h);
    best = {variant, distance, screen: [Math.fround(w * units), Math.fround(h * units)]};
  });
  return best;
}
