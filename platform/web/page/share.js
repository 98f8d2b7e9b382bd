// A backup's way out of the game and back in. A file the game offers is downloaded and shown as
// a text to copy as well (a phone without a file manager can mail it to itself); when the game
// asks for a text the player picks a file or pastes one, and the game reads it (on the entry
// board: a puzzle to paste). A link the game shares goes to the phone's share sheet, else the
// clipboard. Drawn by the page itself over the game, like the notice.
import {call, game} from './bridge.js';
import {word} from './words.js';

// Far beyond any backup (a few kilobytes), and within what one call into the game may carry.
const LONGEST = 100000;
const stage = document.getElementById('stage');
let box = null;

function close() {
  if (!box) return;
  box.remove();
  box = null;
  stage.inert = false;
}

function element(tag, props = {}, kids = []) {
  const el = Object.assign(document.createElement(tag), props);
  for (const k of kids) el.appendChild(k);
  return el;
}

function open(title, body, actions) {
  close();
  const heading = element('h2', {id: 'share-title', textContent: word(title)});
  box = element('div', {id: 'share'}, [heading, ...body, element('div', {className: 'actions'}, actions)]);
  box.setAttribute('role', 'dialog');
  box.setAttribute('aria-modal', 'true');
  box.setAttribute('aria-labelledby', 'share-title');
  box.addEventListener('keydown', (ev) => {
    if (ev.key !== 'Escape') return;
    ev.preventDefault();
    close();
  });
  document.body.appendChild(box);
  stage.inert = true;
  (body.find((el) => el.tagName === 'TEXTAREA') || actions[0]).focus();
}

function action(text, onClick) {
  return element('button', {type: 'button', textContent: word(text), onclick: onClick});
}

function send(text) {
  close();
  call(game.api.text, String(text).slice(0, LONGEST));
}

export function offerFile({name, text}) {
  const url = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
  const link = element('a', {href: url, download: name});
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  const copy = element('textarea', {readOnly: true, value: text, rows: 8, spellcheck: false});
  copy.setAttribute('aria-label', word('The backup as text'));
  const copied = element('p', {className: 'said', textContent: word('Saved as {}. Keep it, or copy the text.').replace('{}', name)});
  copied.setAttribute('role', 'status');
  open('Backup', [copied, copy], [
    action('Copy', async () => {
      copy.select();
      try {
        await navigator.clipboard.writeText(text);
        copied.textContent = word('Copied.');
      } catch {
        copied.textContent = word(document.execCommand('copy') ? 'Copied.' : 'Select the text and copy it.');
      }
    }),
    action('Close', close),
  ]);
}

// A puzzle to paste on the entry board: the clipboard's text when the browser gives it, and a
// box to paste into either way.
function askForPuzzle() {
  const paste = element('textarea', {rows: 4, spellcheck: false,
    placeholder: word('81 digits, row by row: 0, . or - for an empty cell')});
  paste.setAttribute('aria-label', word('A puzzle pasted as text'));
  open('Paste a puzzle', [paste], [action('Use it', () => send(paste.value)), action('Cancel', close)]);
  if (navigator.clipboard && navigator.clipboard.readText) {
    navigator.clipboard.readText().then((text) => {
      if (box && !paste.value && text) paste.value = text.slice(0, 1000);
    }, () => {});
  }
}

// The link to the puzzle, the game's own address with `fragment` after "#".
export async function shareLink(fragment) {
  const url = `${location.origin}${location.pathname}#${fragment}`;
  if (navigator.share) {
    try {
      await navigator.share({title: 'Sudoku', text: word('A Sudoku puzzle for you'), url});
      return;
    } catch (err) {
      if (err && err.name === 'AbortError') return;  // the player closed the sheet
    }
  }
  const copy = element('textarea', {readOnly: true, value: url, rows: 3, spellcheck: false});
  copy.setAttribute('aria-label', word('The link to the puzzle'));
  const said = element('p', {className: 'said', textContent: word('The link to this puzzle:')});
  said.setAttribute('role', 'status');
  open('Share', [said, copy], [action('Close', close)]);
  try {
    await navigator.clipboard.writeText(url);
    said.textContent = word('Link copied.');
  } catch {
    copy.select();
    said.textContent = word(document.execCommand('copy') ? 'Link copied.' : 'Select the link and copy it.');
  }
}

// The game asks for a text: a puzzle where the scene takes one, else a backup.
export function askForText(puzzle = false) {
  if (puzzle) {
    askForPuzzle();
    return;
  }
  const file = element('input', {type: 'file', accept: '.txt,text/plain'});
  file.setAttribute('aria-label', word('A backup file'));
  file.addEventListener('change', async () => {
    if (file.files && file.files[0]) send(await file.files[0].text());
  });
  const paste = element('textarea', {rows: 6, spellcheck: false, placeholder: word('or paste a backup here')});
  paste.setAttribute('aria-label', word('A backup pasted as text'));
  open('Restore', [file, paste], [action('Read the backup', () => send(paste.value)), action('Cancel', close)]);
}
