// The words of the player's language. The game speaks English; a table for another language
// (words/CODE.txt, plain data) is fetched only when the game asks for it, so that a first visit
// carries no language but the game's own, and the game turns its texts into it.
import {call, game} from './bridge.js';

let wanted = '';
let own = new Map();  // the table's whole texts, for the page's own notices and dialogs

// A text of the page's own in the player's language: the table's translation, or the English
// text itself where the table has none (or no table came).
export function word(english) {
  return own.get(english) || english;
}

// The table's lines "English = translation"; "#" starts a comment and "\n" is a line break. Whole
// texts only: a text of the page's with a part that changes asks for its line, "{}" and all, and
// puts the part in itself.
function wholeTexts(table) {
  const out = new Map();
  for (const line of table.split('\n')) {
    const at = line.indexOf(' = ');
    if (line.startsWith('#') || at < 0) continue;
    out.set(line.slice(0, at).replaceAll('\\n', '\n'), line.slice(at + 3).replaceAll('\\n', '\n'));
  }
  return out;
}

const listeners = [];

// `fn` runs each time the page's own texts change language: what is on the screen says itself again.
export function whenWordsChange(fn) {
  listeners.push(fn);
}

function changed(table) {
  own = table;
  for (const fn of listeners) fn();
}

export function watchLanguage() {
  const tell = () => call(game.api.phoneLanguage, navigator.language || 'en');
  tell();
  window.addEventListener('languagechange', tell);
}

// Each language's table as it was fetched, once: its text, or null where none came.
const tables = new Map();

function fetchTable(code) {
  if (!tables.has(code)) {
    tables.set(code, fetch(`words/${encodeURIComponent(code)}.txt`).then((r) => (r.ok ? r.text() : null))
      .catch(() => null)  // offline before the table was ever kept
      .then((table) => {
        if (table === null) tables.delete(code);  // asked again next time
        return table;
      }));
  }
  return tables.get(code);
}

// Fetches a language's table ahead, while the game's module downloads: when the game asks for
// it, the page has it at once, and the game's first frame is in that language.
export function prefetchWords(code) {
  return fetchTable(code);
}

export async function loadWords(code) {
  wanted = code;
  if (!code) {
    document.documentElement.lang = 'en';
    changed(new Map());
    return;
  }
  // A language without a table, or offline before it was ever kept: the texts stay English,
  // as the game reads without it.
  const table = await fetchTable(code);
  if (table === null) return;
  if (wanted !== code) return;  // another language was chosen meanwhile
  document.documentElement.lang = code;
  changed(wholeTexts(table));
  call(game.api.words, code, table);
}
