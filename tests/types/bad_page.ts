// A page with mistakes that tsc must catch, one a line.
import flatsdl from '../../bindings/web/flatsdl.js';

export async function run(): Promise<void> {
  const f = await flatsdl();
  f.renderFillRect(null, 0, '0', 8, 8, 255, 0, 0, 255); // refused: a string where a number goes
  f.renderClear(); // refused: a missing argument
  f.renderClear(5); // refused: a number where a handle goes
  f.renderClear(f.newEve()); // refused: a holder where a renderer goes
}
