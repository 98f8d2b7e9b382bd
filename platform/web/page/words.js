// The words of the player's language. The game speaks English; a table for another language
// (words/CODE.txt, plain data) is fetched only when the game asks for it, so that a first visit
// carries no language but the game's own, and the game turns its texts into it.
import {call, game} from './bridge.js';

let wanted = '';

export function watchLanguage() {
  const tell = () => call(game.api.phoneLanguage, navigator.language || 'en');
  tell();
  window.addEventListener('languagechange', tell);
}

export async function loadWords(code) {
  wanted = code;
  if (!code) {
    document.documentElement.lang = 'en';
    return;
  }
  let table;
  try {
    const response = await fetch(`words/${encodeURIComponent(code)}.txt`);
    if (!response.ok) return;  // a language without a table: the texts stay English
    table = await response.text();
  } catch {
    return;  // offline before the table was ever kept: English, as the game reads without it
  }
  if (wanted !== code) return;  // another language was chosen meanwhile
  document.documentElement.lang = code;
  call(game.api.words, code, table);
}
