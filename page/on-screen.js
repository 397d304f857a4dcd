// The moment the window shows the page as it stands, for a question that would
// otherwise block the page before its first frame and stand over an empty
// window (on a loaded machine that first frame comes seconds after the start).
//
// A frame callback runs before its frame is drawn, so one callback says
// nothing about the screen. What does: the page's changes go out at the end of
// a frame, and the web view's compositor starts drawing a frame only once the
// window has shown the one before it. So: one frame takes the page's content
// out; in the next, a change no one can see (a dot of 1 % black in a corner)
// gives the compositor a frame of its own to draw; once that frame is drawn,
// the one with the content is on the screen. Frames come only while the window
// is shown, so a hidden window waits too.

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

/** Resolves once the window has shown the page as it is now. */
export async function whenOnScreen() {
  await nextFrame();
  await nextFrame();
  const dot = document.createElement('div');
  dot.setAttribute('aria-hidden', 'true');
  dot.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;background:rgb(0 0 0 / 1%);pointer-events:none';
  document.body.append(dot);
  await nextFrame();
  dot.remove();
}
