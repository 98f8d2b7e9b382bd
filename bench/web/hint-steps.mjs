#!/usr/bin/env node
// Screenshots of a hint's three steps (the nudge, the reason, the move) for a few techniques, at
// phone sizes, for a person to look at: each level is played by Hint alone until the technique
// is the next step.
//   node bench/web/hint-steps.mjs [OUT_DIR] [WIDTHxHEIGHT ...]
// Writes OUT_DIR/WIDTHxHEIGHT/TECHNIQUE-N-STEP.png (default build/web/hint-steps, 390x844 and
// 844x390).
import {mkdirSync, writeFileSync} from 'node:fs';
import {launch, openGame, phone} from '../../tests/web/browser.mjs';
import {startLevel} from '../../tests/web/game.mjs';

const out = process.argv[2] || 'build/web/hint-steps';
const sizes = process.argv.length > 3 ? process.argv.slice(3) : ['390x844', '844x390'];
// The techniques shown, by the name a reason ends with (any chain stands for the chains), and
// the games played by Hint alone until each has been met.
const wanted = ['Naked single', 'Pointing pair', 'X-wing', 'chain'];
const games = [['Easy', 7], ['Hard', 7], ['Very Hard', 7], ['Hard', 8], ['Very Hard', 8], ['Very Hard', 9]];
const chains = ['X-chain', 'XY-chain', 'Alternating chain'];
const slug = (s) => s.replace(/[^a-z0-9]+/gi, '-').replace(/^-|-$/g, '').toLowerCase();
const hintText = (page) => page.evaluate(() =>
  document.querySelector('[data-name="HintText"]')?.textContent?.trim() ?? '');

const env = await launch();
try {
  for (const size of sizes) {
    const [w, h] = size.split('x').map(Number);
    const dir = `${out}/${w}x${h}`;
    mkdirSync(dir, {recursive: true});
    const left = new Set(wanted);
    for (const [level, seed] of games) {
      if (left.size === 0) break;
      const {page, context} = await phone(env.browser, {viewport: {width: w, height: h}, reducedMotion: 'reduce'});
      await openGame(page, env.url, `?seed=${seed}`);
      await startLevel(page, level);
      await page.waitForFunction(() => window.sudokuStats().hints === 'ready');
      const hint = page.locator('[data-name="Hint"]');
      const tap = async () => {
        const before = await hintText(page);
        await hint.tap();
        await page.waitForFunction((b) =>
          (document.querySelector('[data-name="HintText"]')?.textContent?.trim() ?? '') !== b, before).catch(() => {});
      };
      // Until the game is won (the win panel makes the screen behind it inert).
      for (let taps = 0; taps < 900 && left.size > 0 && (await hint.getAttribute('inert')) === null; taps += 3) {
        await tap();
        const nudge = await page.screenshot();
        await tap();
        const reason = await hintText(page);
        const met = (n) => reason.endsWith(`(${n})`) || (n === 'chain' && chains.some((c) => reason.endsWith(`(${c})`)));
        const name = [...left].find(met);
        if (name) {
          const base = `${dir}/${slug(name)}`;
          writeFileSync(`${base}-1-nudge.png`, nudge);
          await page.screenshot({path: `${base}-2-reason.png`});
          await tap();
          await page.screenshot({path: `${base}-3-move.png`});
          console.log(`${base} (${level}, seed ${seed}): ${reason}`);
          left.delete(name);
        } else {
          await tap();
        }
      }
      await context.close();
    }
    if (left.size > 0) console.log(`${size}: not met: ${[...left].join(', ')}`);
  }
} finally {
  await env.close();
}
