// A message over the game, with one action: the page's only words of its own.
import {makeRoomFor} from './layout.js';

const notice = document.getElementById('notice');

// `full` puts it in the middle of the screen (the page waits for the player), `top` above the
// game while play goes on: the game makes room below it, so it hides nothing.
export function showNotice(text, action, onAction, full, top) {
  notice.textContent = text;
  notice.classList.toggle('full', !!full);
  notice.classList.toggle('top', !!top);
  if (action) {
    const b = document.createElement('button');
    b.textContent = action;
    b.addEventListener('click', onAction);
    notice.appendChild(b);
  }
  notice.hidden = false;
  makeRoomFor(top ? notice : null);
}

export function hideNotice() {
  notice.hidden = true;
  makeRoomFor(null);
}
