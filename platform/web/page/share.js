// A backup's way out of the game and back in. A file the game offers is downloaded and shown as
// a text to copy as well (a phone without a file manager can mail it to itself); when the game
// asks for a text the player picks a file or pastes one, and the game reads it. Drawn by the page
// itself over the game, like the notice.
import {call, game} from './bridge.js';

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
  const heading = element('h2', {id: 'share-title', textContent: title});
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
  return element('button', {type: 'button', textContent: text, onclick: onClick});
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
  copy.setAttribute('aria-label', 'The backup as text');
  const copied = element('p', {className: 'said', textContent: `Saved as ${name}. Keep it, or copy the text.`});
  copied.setAttribute('role', 'status');
  open('Backup', [copied, copy], [
    action('Copy', async () => {
      copy.select();
      try {
        await navigator.clipboard.writeText(text);
        copied.textContent = 'Copied.';
      } catch {
        copied.textContent = document.execCommand('copy') ? 'Copied.' : 'Select the text and copy it.';
      }
    }),
    action('Close', close),
  ]);
}

export function askForText() {
  const file = element('input', {type: 'file', accept: '.txt,text/plain'});
  file.setAttribute('aria-label', 'A backup file');
  file.addEventListener('change', async () => {
    if (file.files && file.files[0]) send(await file.files[0].text());
  });
  const paste = element('textarea', {rows: 6, spellcheck: false, placeholder: 'or paste a backup here'});
  paste.setAttribute('aria-label', 'A backup pasted as text');
  open('Restore', [file, paste], [action('Read the backup', () => send(paste.value)), action('Cancel', close)]);
}
