// A Node host with mistakes that tsc must catch, one a line.
import f = require('../../bindings/node');

const renderer = f.createRenderer(null);
f.renderFillRect(renderer, '0', 0, 8, 8, 255, 0, 0, 255); // refused: a string where a number goes
f.setRenderDrawColor(renderer, 1, 2, 3); // refused: a missing argument
f.eveType(renderer); // refused: a renderer where a holder goes
f.renderClear(f.createWin('w', 0, 0, 8, 8, 0)); // refused: a window where a renderer goes
