// A card that grows over its neighbours (a label that grows, mirror.js) hides the plain labels
// and pictures beside it that it lies over even in part, so that no half-covered words peek out
// at its edge; they show again once it no longer does. Controls, and parts that hold one, stay
// as they are: where a card lies over keys, the layout chose so. Looked at once, in the frame
// after a growing card changed, and only then.
const growing = new Set();
let due = false;

export function grew(n) {
  growing.add(n);
  if (!due) {
    due = true;
    requestAnimationFrame(lookAtCovers);
  }
}

export function gone(n) {
  if (growing.delete(n) && n.el) for (const el of coverable(n.el)) el.classList.remove('covered');
}

function coverable(card) {
  const parent = card.parentNode;
  if (!parent) return [];
  return [...parent.children].filter((el) => el !== card && el.classList.contains('o') &&
    !el.classList.contains('ctl') && !el.querySelector('.ctl'));
}

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

function lookAtCovers() {
  due = false;
  for (const n of growing) {
    if (!n.el?.isConnected) continue;
    const box = n.el.getBoundingClientRect();
    const shown = box.width > 0 && box.height > 0;
    for (const el of coverable(n.el)) el.classList.toggle('covered', shown && overlap(box, el.getBoundingClientRect()));
  }
}
