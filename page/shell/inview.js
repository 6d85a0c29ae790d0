// Keeping a typed answer in sight: after a check or a new question, the answer box stays where it was on
// the screen and inside the visible area, with what stands above it (verdict, question, card) as far as
// room allows. The visible area is the visual viewport where the browser has one, which a phone's
// on-screen keyboard shrinks while the layout viewport keeps its size.

// box: the answer box; above: the highest element worth showing over it; was: the box's top on the
// screen before the change, kept when given; button: the box's button, kept in sight with it too (on a
// narrow screen with large text it stands under the box).
export function keepInView(box, above, was, button = box) {
  const vv = window.visualViewport, head = document.querySelector('header.top');
  const top = Math.max(vv ? vv.offsetTop : 0,
    getComputedStyle(head).position === 'sticky' ? head.getBoundingClientRect().bottom : 0);
  const bottom = vv ? vv.offsetTop + vv.height : innerHeight;
  if (was !== undefined) scrollBy(0, box.getBoundingClientRect().top - was);
  const below = Math.max(box.getBoundingClientRect().bottom, button.getBoundingClientRect().bottom) - bottom;
  const over = above.getBoundingClientRect().top - top;
  // The box first; then what is above it, without pushing the box out at the bottom (whole pixels: an
  // engine may round a scroll by a fraction down to none)
  if (below > 0) scrollBy(0, Math.ceil(below));
  else if (over < 0) scrollBy(0, Math.ceil(Math.max(over, below)));
}

// An element reached by the keyboard comes clear of the sticky header: the browser scrolls an element into view
// only when it is out of view, not when it lies under the header.
export function clearOfHeader(el) {
  const head = document.querySelector('header.top');
  if (getComputedStyle(head).position !== 'sticky') return;
  const under = head.getBoundingClientRect().bottom - el.getBoundingClientRect().top;
  if (under > 0) scrollBy(0, -Math.ceil(under + 8));
}
