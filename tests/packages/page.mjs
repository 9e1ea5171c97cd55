// The page the web package's tests serve: it imports the bare 'flatsdl-web'
// (HEAD may name the file for it in an import map), draws a frame and reads
// it back, and passes a key through the holder; window.result gives both.
export function html(head = '') {
  return `<!doctype html>
<html><head>${head}</head><body><canvas id="screen" width="32" height="32"></canvas>
<script type="module">
import flatsdl from 'flatsdl-web';
window.result = (async () => {
  const f = await flatsdl({ canvas: document.getElementById('screen') });
  const window_ = f.createWin('packaged', 0, 0, 32, 32, 0);
  const renderer = f.createRenderer(window_);
  f.renderFillRect(renderer, 0, 0, 32, 32, 10, 20, 30, 255);
  const pixel = [...f.read_pixels(renderer, 32, 32).subarray(0, 4)];
  const eve = f.newEve();
  f.drain(eve);
  f.push_key(f.SDLK('a'));
  const key = f.eveType(eve) === f.SDL_KEYDOWN ? f.keyEveCode(eve) : -1;
  return { pixel, key };
})();
</script></body></html>
`;
}

// What the page must have given.
export const drew = (result) => result.pixel.join() === '10,20,30,255' && result.key === 97;
