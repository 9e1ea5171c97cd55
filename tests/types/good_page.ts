// A page that uses the web binding as its types say: tsc --strict accepts it.
import flatsdl from '../../bindings/web/flatsdl.js';

export async function run(canvas: HTMLCanvasElement): Promise<number> {
  const f = await flatsdl({ canvas });
  const untitled = f.createWin(null, 0, 0, 8, 8, 0); // the C export takes a NULL title
  const window = f.createWin('typed', 0, 0, 64, 48, 0);
  const renderer = f.createRenderer(window);
  f.renderFillRect(renderer, 0, 0, 8, 8, 255, 0, 0, 255);
  const pixels: Uint8Array = f.read_pixels(renderer, 64, 48);
  const eve = f.newEve();
  f.drain(eve);
  f.freeEve(eve);
  const address: number = renderer === null ? 0 : f.address(renderer);
  f.closeWin(untitled);
  return pixels.length + f.getTicks() + address;
}
