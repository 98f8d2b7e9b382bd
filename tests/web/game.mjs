// Helpers that play the game the way a player does: through what the page shows (accessible
// names, the mirrored objects) and by touch.
import {waitScene} from './browser.mjs';

// The board as the screen reader hears it: 81 numbers, 0 for an empty cell (a wrong one counts).
export async function readBoard(page) {
  return page.evaluate(() => {
    const out = [];
    for (let i = 0; i < 81; ++i) {
      const f = document.querySelector(`[data-name="Board"] > .k > [data-name="Cell${i}"]`);
      const m = f && /^Row \d, column \d, (\d)(, wrong)?(, placed by a hint)?(, repeated by a wrong number)?$/.exec(f.getAttribute('aria-label') || '');
      out.push(m ? Number(m[1]) : 0);
    }
    return out;
  });
}

export function candidates(grid, i) {
  const used = new Set();
  const r = Math.floor(i / 9), c = i % 9;
  for (let k = 0; k < 9; ++k) {
    used.add(grid[r * 9 + k]);
    used.add(grid[k * 9 + c]);
    used.add(grid[(Math.floor(r / 3) * 3 + Math.floor(k / 3)) * 9 + Math.floor(c / 3) * 3 + k % 3]);
  }
  return [1, 2, 3, 4, 5, 6, 7, 8, 9].filter((v) => !used.has(v));
}

// A plain backtracking solver: the tests work out the answer from the givens alone.
export function solve(givens) {
  const g = givens.slice();
  const step = () => {
    let best = -1, bestCands = null;
    for (let i = 0; i < 81; ++i) {
      if (g[i]) continue;
      const cands = candidates(g, i);
      if (!bestCands || cands.length < bestCands.length) {
        best = i;
        bestCands = cands;
        if (cands.length <= 1) break;
      }
    }
    if (best < 0) return true;
    for (const v of bestCands) {
      g[best] = v;
      if (step()) return true;
    }
    g[best] = 0;
    return false;
  };
  if (!step()) throw new Error('the board has no solution');
  return g;
}

export const cell = (page, i) => page.locator(`[data-name="Board"] > .k > [data-name="Cell${i}"]`);
export const key = (page, n) => page.getByRole('button', {name: `Number ${n}`});

export async function startLevel(page, level = 'Easy') {
  await page.getByRole('button', {name: level, exact: true}).tap();
  await waitScene(page, 'GameScene');
  await page.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
}

export async function text(page, name) {
  return page.locator(`[data-name="${name}"]`).first().evaluate((el) =>
    el.firstChild && el.firstChild.nodeType === Node.TEXT_NODE ? el.firstChild.data : '');
}

// The fill a face shows once its fade has finished: the tint the game gave it. An object with a
// picture shows the picture times that tint on its face (white leaves the picture as drawn); a
// plain one shows the tint as its background.
export async function settledFill(locator) {
  await locator.page().waitForTimeout(250);
  return locator.evaluate((f) => {
    if (!f.dataset.pic) return getComputedStyle(f).backgroundColor;
    const face = getComputedStyle(f.querySelector(':scope > .face'));
    const tint = f.classList.contains('tint') ? face.backgroundColor : 'rgb(255, 255, 255)';
    const [r, g, b] = /(\d+), (\d+), (\d+)/.exec(tint).slice(1);
    const alpha = Number(face.opacity);
    return alpha >= 1 ? `rgb(${r}, ${g}, ${b})` : `rgba(${r}, ${g}, ${b}, ${alpha})`;
  });
}

// How long the fade of a face (or of a plain object) takes to reach its new tint, as the page
// runs it: its transition's duration, or the part of it that its easing takes to get there when
// the tint is then held (paint.js). '0s' when nothing fades.
export async function fadeTime(locator) {
  const {duration, easing} = await locator.evaluate((el) => {
    const s = getComputedStyle(el.querySelector(':scope > .face') || el);
    return {duration: s.transitionDuration, easing: s.transitionTimingFunction};
  });
  const seconds = parseFloat(duration);
  // linear(0, 1 2%, 1): the tint is there at 2 % of the duration.
  const knee = /^linear\(0(?: 0%)?, 1 ([\d.]+)%/.exec(easing);
  const reached = knee ? seconds * Number(knee[1]) / 100 : seconds;
  return `${Math.round(reached * 1000) / 1000}s`;
}
