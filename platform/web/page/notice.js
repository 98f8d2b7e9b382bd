// A message over the game, with one action: the page's only words of its own, written in the
// player's language where its table has them (words.js), English before a table came.
import {makeRoomFor} from './layout.js';
import {whenWordsChange, word} from './words.js';

const notice = document.getElementById('notice');
let said = null;  // the English text and action on the notice now, said again in a new language

function say() {
  notice.firstChild.textContent = word(said.text);
  if (said.button) said.button.textContent = word(said.action);
}

whenWordsChange(() => {
  if (!said || notice.hidden) return;
  say();
  if (said.top) makeRoomFor(notice);  // longer or shorter words: the room above the game follows
});

// `full` puts it in the middle of the screen (the page waits for the player), `top` above the
// game while play goes on: the game makes room below it, so it hides nothing.
export function showNotice(text, action, onAction, full, top) {
  notice.textContent = ' ';  // its text node: the words go there, the action after it
  notice.classList.toggle('full', !!full);
  notice.classList.toggle('top', !!top);
  said = {text, action, top: !!top, button: null};
  if (action) {
    said.button = document.createElement('button');
    said.button.addEventListener('click', onAction);
    notice.appendChild(said.button);
  }
  say();
  notice.hidden = false;
  makeRoomFor(top ? notice : null);
}

export function hideNotice() {
  notice.hidden = true;
  makeRoomFor(null);
}
