// The game screen's pictures made ready while the menu waits. Each picture is an SVG inside the
// stylesheet, which the browser reads into an image of its own the first time an element shows
// it: a dozen of them at once inside the first level tap (about 20 ms on a fast phone). Read here
// in idle time, each by an element that takes no room and shows nothing, the tap finds them
// ready. The elements stay, so that the images do too.
export function warmPictures() {
  (window.requestIdleCallback || setTimeout)(() => {
    const names = new Set();
    for (const sheet of document.querySelectorAll('style')) {
      for (const m of sheet.textContent.matchAll(/\[data-pic="?([\w-]+)/g)) names.add(m[1]);
    }
    const box = document.createElement('div');
    box.setAttribute('aria-hidden', 'true');
    box.style.cssText = 'position:fixed;width:0;height:0;overflow:hidden;opacity:0;pointer-events:none;contain:strict';
    // The names are the stylesheet's own picture names.
    box.innerHTML = [...names].map((name) => `<div class="o tint" data-pic="${name}"><div class="face"></div></div>`).join('');
    document.body.append(box);
  }, {timeout: 2000});
}
