// The game screen's pictures made ready while the menu waits. Each picture is an SVG inside the
// stylesheet, which the browser reads into an image of its own the first time an element shows
// it: a dozen of them at once inside the first level tap (about 20 ms on a fast phone). Read here
// in idle time, each by an element that takes no room and shows nothing, the tap finds them
// ready. The elements stay, so that the images do too.
function pictureNames() {
  const names = new Set();
  for (const sheet of document.styleSheets) {
    let rules;
    try {
      rules = sheet.cssRules;
    } catch {
      continue;  // a sheet the page may not read
    }
    for (const rule of rules) {
      for (const m of (rule.selectorText || '').matchAll(/\[data-pic="([^"]+)"\]/g)) names.add(m[1]);
    }
  }
  return names;
}

export function warmPictures() {
  const idle = window.requestIdleCallback || ((f) => setTimeout(f, 200));
  idle(() => {
    const box = document.createElement('div');
    box.setAttribute('aria-hidden', 'true');
    box.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;overflow:hidden;opacity:0;pointer-events:none;contain:strict';
    for (const name of pictureNames()) {
      const o = document.createElement('div');
      o.className = 'o tint';
      o.dataset.pic = name;
      const face = document.createElement('div');
      face.className = 'face';
      o.append(face);
      box.append(o);
    }
    document.body.append(box);
  }, {timeout: 2000});
}
