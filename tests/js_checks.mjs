// The checks that the Node binding's tests and the web's share, one copy for
// both: the loaded module against the description (api/flatsdl.json), and
// one case of the bindings' edge table (tests/edges.json). Each takes the
// host's own assertions, ok(condition, what) and equal(got, want, what), and
// from the host what differs: how a record field's offset is read, what a
// handle looks like.

// Every export and helper with its number of parameters (a function's
// length counts those before the first with a default), EXPORTS exactly the
// described exports, every constant's value and the holder's field offsets
// in LAYOUT, read through offsetOf(field).
export function checkDescribed(f, api, layout, offsetOf, { equal }) {
  equal([...f.EXPORTS].sort(), api.exports.map((e) => e.name).sort(), 'EXPORTS');
  for (const { name, args } of [...api.exports, ...api.helpers]) {
    const required = args.findIndex((a) => 'default' in a);
    equal(typeof f[name], 'function', name);
    equal(f[name].length, required === -1 ? args.length : required, `${name}'s parameters`);
  }
  for (const { name, value } of api.constants) equal(f[name], value, name);
  for (const { name, offset } of layout.fields) equal(offsetOf(name), offset, `EveRecord.${name}`);
}

// One case: its steps in order, each a call that throws naming the export
// and the argument, or gives the result expected; then the first bytes of
// the results kept. OWN maps '@renderer', '@window' and '@eve' to the test's own.
// A case marked alone is the caller's to run in a process of its own.
export function runEdgeCase(f, own, { what, steps, bytes = {} }, isHandle, { ok, equal }) {
  f.drain(own['@eve']);
  const kept = {};
  for (const step of steps) {
    // {text} is the host's string, {rgba} its bytes; "raises" names Python's
    // classes of refusal, which JavaScript's do not follow (a fraction is a
    // RangeError here, a TypeError there): the export and argument named are
    // what every binding shares.
    // @name is the test's own handle, or the result an earlier step kept as name.
    const arg = (a) => {
      if (a !== null && typeof a === 'object') return a.text ?? Uint8Array.from(a.rgba);
      return typeof a === 'string' && a.startsWith('@') ? own[a] ?? kept[a.slice(1)] : a;
    };
    const args = step.args.map(arg);
    const at = `${what}: ${step.call}`;
    if (step.error) {
      let message = null;
      try {
        f[step.call](...args);
      } catch (error) {
        message = String(error.message);
      }
      ok(message !== null && message.includes(step.call) && message.includes(step.error) &&
        message.includes(step.says ?? ''), `${at} should throw naming ${step.error}: ${message}`);
      continue;
    }
    const result = f[step.call](...args);
    const want = step.result;
    if (step.as) kept[step.as] = result;
    else if (step.one_of) ok(step.one_of.includes(result), `${at}: ${result} is one of ${step.one_of}`);
    else if (want === 'handle') ok(isHandle(result), `${at} gives a handle`);
    else if (want === 'negative') ok(result < 0, `${at}: ${result} is negative`);
    else if (want === 'nonnegative') ok(result >= 0, `${at}: ${result} is not negative`);
    else if (want === 'void') equal(result, undefined, at);
    else if (want !== 'any') equal(result, want, at);
  }
  for (const [name, first] of Object.entries(bytes)) equal([...kept[name].subarray(0, 4)], first, `${what}: ${name}`);
}

// mulberry32: small, seeded, the same sequence on every host.
function seeded(state) {
  return () => {
    state = (state + 0x6D2B79F5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A seeded random-argument loop through every export and helper: wrong
// types, numbers at and past the C types' edges, fractions, handles of every
// kind, live and released (closeWin among the calls, after which START()
// makes a window and its renderer again). Each call must return or throw a
// TypeError, RangeError or Error whose message begins with the call's name.
// Ints inside a C int's range stay small: what SDL2 does with huge in-range
// coordinates is the libraries' concern, tested there. Bounded by CALLS and
// MS milliseconds, leaving out the calls named in WITHOUT; gives the number
// of calls that went through.
export function randomCalls(f, api, seed, start, { ok }, { calls = 20000, ms = 3000, without = [] } = {}) {
  const next = seeded(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const handles = [];
  const keep = (value) => {
    if (value !== null && typeof value === 'object' && !ArrayBuffer.isView(value) && !('x' in value)) handles.push(value);
  };
  const begin = () => {
    const [window, renderer] = start();
    for (const h of [window, renderer, f.createTargetTexture(window, renderer), f.newEve(), f.solid_surface(2, 2, 0)]) keep(h);
  };
  begin();
  const foreign = [null, undefined, 0, -1, 12345, 1.5, NaN, Infinity, -Infinity, 2 ** 31, -(2 ** 31) - 1, 2 ** 32,
    5n, true, false, '', 'x', '320', 'ab', {}, [], () => 0, Symbol('s'), new Uint8Array(4), new Float64Array(2),
    { toString() { throw new Error('no'); } }, Object.create(null), new Proxy({}, {})];
  const small = () => Math.floor(next() * 80) - 10;
  const value = (type) => {
    if (next() < 0.3) return pick(foreign);
    const kind = api.types[type] || { kind: type };
    if (kind.kind === 'int') return kind.signed === false ? Math.floor(next() * 3) : small();
    if (kind.kind === 'double') return pick([0, 90.5, -720, 1e9, NaN]);
    if (kind.kind === 'string') return pick(['t', null]);
    if (kind.kind === 'handle') return next() < 0.8 && handles.length ? pick(handles) : null;
    if (type === 'char') return pick(['a', 'Z', '1']);
    if (type === 'pixels') return new Uint8Array(pick([0, 4, 16, 64]));
    return small();
  };
  const all = [...api.exports, ...api.helpers].filter((call) => !without.includes(call.name));
  const expected = [TypeError, RangeError, Error];
  const end = Date.now() + ms;
  let through = 0;
  for (let i = 0; i < calls && Date.now() < end; i++) {
    const call = pick(all);
    // Rarer: closeWin takes every SDL2 handle with it; a delay only waits.
    if ((call.name === 'closeWin' || call.name === 'delayWin') && next() < 0.9) continue;
    const args = call.args.map((a) => value(a.type));
    // A delay it takes would only wait: a long one is not asked for.
    if (call.name === 'delayWin' && typeof args[0] === 'number' && args[0] >= 3 && args[0] < 2 ** 32) args[0] = 1;
    let result;
    try {
      result = f[call.name](...args);
    } catch (error) {
      ok(expected.includes(error.constructor) && String(error.message).startsWith(`${call.name}: `),
        `call ${i}, ${call.name}: ${error.constructor.name}: ${error.message}`);
      continue;
    }
    through += 1;
    keep(result);
    if (call.name === 'closeWin') begin();
    if (handles.length > 400) handles.splice(0, 200);
  }
  return through;
}

// surface_from_rgba's pixels that say they hold more than they do, or are
// not what they look like: SDL2 reads width x height x 4 bytes, so only the
// bytes really there may pass (each refusal names the helper and the
// argument), and a view's own bytes are what is drawn. One table for Node,
// which runs each row in a process of its own (the rows once crashed it),
// and the web. A row's want is the refusal's class and the start of its
// message, or the first pixel drawn from the surface.
const huge = 4096 * 4096 * 4;
export const lyingPixels = [
  { what: 'a Uint8Array whose length is set over', side: 4096,
    pixels: () => Object.defineProperty(new Uint8Array(4), 'length', { value: huge }),
    want: `RangeError: surface_from_rgba: pixels must be width x height x 4 = ${huge} bytes, got 4` },
  { what: 'a subclass whose length says more', side: 4096,
    pixels: () => new (class extends Uint8Array { get length() { return huge; } })(4),
    want: `RangeError: surface_from_rgba: pixels must be width x height x 4 = ${huge} bytes, got 4` },
  { what: 'an object lent the prototype, whose valueOf gives fewer bytes', side: 4096,
    pixels: () => Object.setPrototypeOf({ length: huge, valueOf: () => new Uint8Array(4) }, Uint8Array.prototype),
    want: 'TypeError: surface_from_rgba: pixels must be a' },
  { what: 'a Proxy over a Uint8Array that claims more', side: 4096,
    pixels: () => new Proxy(new Uint8Array(4), { get: (t, k) => (k === 'length' || k === 'byteLength' ? huge : Reflect.get(t, k)) }),
    want: 'TypeError: surface_from_rgba: pixels must be a' },
  { what: 'a Uint8Array whose valueOf gives fewer bytes: its own are used', side: 4096,
    pixels: () => Object.assign(new Uint8Array(huge).fill(255), { valueOf: () => new Uint8Array(4) }),
    want: [255, 255, 255, 255] },
  { what: 'a view into a larger buffer: its own bytes, not the buffer\'s', side: 1,
    pixels: () => new Uint8Array(Uint8Array.from([1, 2, 3, 4, 255, 0, 0, 255, 9, 9, 9, 9]).buffer, 4, 4),
    want: [255, 0, 0, 255] },
];

// One row on RENDERER: the refusal as "Class: message", or the pixel that a
// texture from the surface draws at (0, 0) of the current target.
export function lyingPixelsAnswer(f, renderer, { pixels, side }) {
  try {
    const surface = f.surface_from_rgba(pixels(), side, side);
    const texture = f.createTextureFromSur(renderer, surface);
    f.free_surface(surface);
    f.renderCopy(renderer, texture, 0, 0, 1, 1);
    return [...f.read_pixels(renderer, 1, 1)];
  } catch (error) {
    return `${error.constructor.name}: ${error.message}`;
  }
}

// Whether ANSWER is what the row wants.
export const lyingPixelsMatch = (answer, want) =>
  (typeof want === 'string' ? typeof answer === 'string' && answer.startsWith(want)
    : JSON.stringify(answer) === JSON.stringify(want));
