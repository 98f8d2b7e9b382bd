// A message over the game, with one action: the page's only words of its own, written in the
// player's language where its table has them (words.js), English before a table came.
import {makeRoomFor} from './layout.js';
import {whenWordsChange, word} from './words.js';

const notice = document.getElementById('notice');
let said = null;  // the English text and action on the notice now, said again in a new language

// A tap answers the notice only if it began on it: the click that ends a tap elsewhere (the level
// tap whose new game's first save brings the storage message) comes after the press, and lands on
// whatever stands under the finger by then, which may be this notice, shown in between. A click
// from the keyboard or a screen reader has no press of its own and always answers.
let pressBeganElsewhere = false;
let staleClick = false;
window.addEventListener('pointerdown', (e) => {
  pressBeganElsewhere = !notice.contains(e.target);
}, true);
window.addEventListener('click', (e) => {
  staleClick = e.detail > 0 && pressBeganElsewhere && notice.contains(e.target);
  pressBeganElsewhere = false;
}, true);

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
    said.button.addEventListener('click', (e) => {
      if (!staleClick) onAction(e);
    });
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
