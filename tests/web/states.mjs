// Drives one game through every state a cell can show, the way a player would, and stops in
// each with the game's clock held still, so that a flash stays on for as long as anyone looks.
// Shared by the contrast test and the screenshots script. Needs a page whose clock Playwright
// controls (page.clock.install() before the game is opened).
import {candidates, cell, key, readBoard, solve, startLevel} from './game.mjs';

const rowOf = (i) => Math.floor(i / 9);
const colOf = (i) => i % 9;
const boxOf = (i) => Math.floor(rowOf(i) / 3) * 3 + Math.floor(colOf(i) / 3);
export const sees = (a, b) => rowOf(a) === rowOf(b) || colOf(a) === colOf(b) || boxOf(a) === boxOf(b);

export const theme = (page) => page.locator('[data-name="Theme"]');
const notes = (page) => page.locator('[data-name="Notes"]');

async function tapCell(page, i) {
  await cell(page, i).tap();
}

// Lets the game run for `ms` of its own time, then holds its clock.
async function run(page, ms) {
  await page.clock.runFor(ms);
}

// Yields {name, cells: [{what, index, kind}], key?} for each state; the consumer looks at the
// page (both looks: tapping the theme toggle changes no cell) before asking for the next one.
export async function* cellStates(page) {
  await page.clock.pauseAt(Date.now() + 1000);
  await startLevel(page, 'Easy');
  const givens = await readBoard(page);
  const solution = solve(givens);
  const empty = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
  const given = givens.map((v, i) => (v ? i : -1)).filter((i) => i >= 0);
  const pick = (ok) => {
    const i = empty.find((e) => ok(e) && !used.has(e));
    if (i === undefined) throw new Error('no cell fits');
    used.add(i);
    return i;
  };
  const used = new Set();

  // Notes: two candidates of an empty cell, then seen selected, highlighted and plain.
  const a = pick(() => true);
  const noteNumbers = candidates(givens, a).slice(0, 2);
  await tapCell(page, a);
  await notes(page).tap();
  for (const n of noteNumbers) await key(page, n).tap();
  await notes(page).tap();
  const farGiven = given.find((g) => !sees(g, a));
  const nearGiven = given.find((g) => sees(g, a));
  yield {name: 'selected', cells: [{what: 'notes, selected', index: a, kind: 'notes'},
    {what: 'given', index: farGiven, kind: 'number'}, {what: 'given, highlighted', index: nearGiven, kind: 'number'}]};
  const b = pick((e) => rowOf(e) === rowOf(a));
  await tapCell(page, b);
  const c = pick((e) => !sees(e, a));
  yield {name: 'highlighted notes', cells: [{what: 'notes, highlighted', index: a, kind: 'notes'}]};
  await tapCell(page, c);
  yield {name: 'notes', cells: [{what: 'notes', index: a, kind: 'notes'}]};

  // A correct entry: just made (selected, its equals green), then seen plain and highlighted.
  const d = pick((e) => !sees(e, a));
  await tapCell(page, d);
  await key(page, solution[d]).tap();
  const same = [...givens.keys()].find((i) => givens[i] === solution[d] && !sees(i, d));
  yield {name: 'entered', cells: [{what: 'entry, just made', index: d, kind: 'number'},
    {what: 'same number', index: same, kind: 'number'}]};
  const e = pick((x) => !sees(x, d));
  await tapCell(page, e);
  const f = pick((x) => rowOf(x) === rowOf(d) && x !== d);
  yield {name: 'entry', cells: [{what: 'entry', index: d, kind: 'number'}]};
  await tapCell(page, f);
  yield {name: 'entry highlighted', cells: [{what: 'entry, highlighted', index: d, kind: 'number'}]};

  // A wrong number that repeats a given of its row, column or box: just entered, then seen from
  // elsewhere, then selected again. The given it repeats is marked from the next frame on.
  const w = pick((x) => !sees(x, d) && given.some((g) => sees(g, x) && givens[g] !== solution[x]));
  const clash = given.find((g) => sees(g, w) && givens[g] !== solution[w]);
  const wrongNumber = givens[clash];
  await tapCell(page, w);
  await key(page, wrongNumber).tap();
  await run(page, 50);
  const clashCell = {what: 'repeated by a wrong number', index: clash, kind: 'number'};
  yield {name: 'wrong', cells: [{what: 'wrong, just entered', index: w, kind: 'wrong'}, clashCell], wrong: w, clash};
  const away = pick((x) => !sees(x, w));
  await tapCell(page, away);
  yield {name: 'wrong, unselected', cells: [{what: 'wrong', index: w, kind: 'wrong'}, clashCell], wrong: w, clash};
  await tapCell(page, w);
  yield {name: 'wrong, selected', cells: [{what: 'wrong, selected', index: w, kind: 'wrong'}, clashCell], wrong: w, clash};
  await key(page, solution[w]).tap();  // corrected: the rest of the game has a life to spare
  await run(page, 50);  // and the mark it made goes with the next frame

  // A refused note flashes the cell in the way yellow, once with a white label and once with a
  // green one (an entry greens its equals; erasing it leaves them green).
  const y = pick((x) => given.some((g) => rowOf(g) === rowOf(x)));
  const blocker = given.find((g) => rowOf(g) === rowOf(y));
  await tapCell(page, y);
  await notes(page).tap();
  await key(page, givens[blocker]).tap();
  yield {name: 'refused note', cells: [{what: 'refused-note flash', index: blocker, kind: 'number'}]};
  await run(page, 2500);
  await notes(page).tap();
  await key(page, givens[blocker]).tap();  // wrong: its equals turn green
  await page.locator('[data-name="Eraser"]').tap();
  await notes(page).tap();
  await key(page, givens[blocker]).tap();
  yield {name: 'refused note, green', cells: [{what: 'refused-note flash, green label', index: blocker, kind: 'number'}]};
  await run(page, 2500);
  await notes(page).tap();

  // A completed row flashes green, cell by cell: held once all nine are green.
  const now = await readBoard(page);
  const rows = [...Array(9).keys()].map((r) => empty.filter((i) => rowOf(i) === r && now[i] === 0));
  const row = rows.filter((r) => r.length > 0).sort((p, q) => p.length - q.length)[0];
  for (const i of row) {
    await tapCell(page, i);
    await key(page, solution[i]).tap();
    used.add(i);
  }
  await run(page, 1000);
  const last = row[row.length - 1];
  const rowGiven = given.find((g) => rowOf(g) === rowOf(last));
  yield {name: 'row flash', cells: [{what: 'row flash', index: rowGiven, kind: 'number'},
    {what: 'row flash, green label', index: last, kind: 'number'}]};
  await run(page, 3000);

  // A number used up: its key turns grey.
  const counts = Array(10).fill(0);
  const board = await readBoard(page);
  for (const v of board) counts[v] += 1;
  const n = [1, 2, 3, 4, 5, 6, 7, 8, 9].filter((v) => counts[v] < 9).sort((p, q) => counts[q] - counts[p])[0];
  for (let i = 0; i < 81; ++i) {
    if (board[i] === 0 && solution[i] === n) {
      await tapCell(page, i);
      await key(page, n).tap();
    }
  }
  await run(page, 3000);
  yield {name: 'finished key', cells: [], key: n};
}
