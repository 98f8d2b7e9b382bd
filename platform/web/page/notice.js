// A message over the game, with one action: the page's only words of its own.
const notice = document.getElementById('notice');

export function showNotice(text, action, onAction, full) {
  notice.textContent = text;
  notice.classList.toggle('full', !!full);
  if (action) {
    const b = document.createElement('button');
    b.textContent = action;
    b.addEventListener('click', onAction);
    notice.appendChild(b);
  }
  notice.hidden = false;
}

export function hideNotice() {
  notice.hidden = true;
}
