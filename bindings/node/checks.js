'use strict';
// The argument checks the generated wrappers of the Node (koffi) and the web
// bindings call: an integral number within the C type's range, a handle of
// the right kind or null, a string or null; anything else throws, naming the
// export and the argument.
//
// A handle is an object of its kind (Window, Renderer, Texture, Surface,
// Eve) holding what the libraries gave: koffi's pointer in Node, an address
// in the module's memory on the web. A handle of another kind, a number or
// any other object is a TypeError before the call. A released one is an
// Error too, since the libraries would be handed freed memory: released by
// the call that frees it, with the handle that owns it (a renderer's
// textures), or by a shutdown (closeWin frees every SDL2 object handed out
// before, but not the holders, which are the libraries' own). From a
// shutdown until the next window is made, a closed window is passed as NULL,
// whose answers the headers give; after that it is refused too.
//
// One file for both: Node's index.js requires it; the web module's build
// puts it inside the module (emscripten's --pre-js), where flatsdl.js takes
// it from the loaded module. So it uses no module syntax of its own.
function flatsdlChecks(nullHandle, kinds, inspect) {
  // A value as the host wrote it; nothing a host passes makes this throw.
  const show = (value) => {
    try {
      if (inspect) return inspect(value);
      if (typeof value === 'string') return JSON.stringify(value);
      if (typeof value === 'bigint') return `${value}n`;
      if (typeof value === 'symbol' || typeof value === 'function') return value.toString();
      if (ArrayBuffer.isView(value)) return `${value.constructor.name}(${value.length})`;
      return String(value);
    } catch (error) {
      return Object.prototype.toString.call(value);
    }
  };
  const refuse = (Kind, value, fn, arg, wanted) => {
    throw new Kind(`${fn}: ${arg} must be ${wanted}, got ${show(value)}`);
  };
  const integer = (low, high) => (value, fn, arg) => {
    if (typeof value !== 'number') refuse(TypeError, value, fn, arg, 'a number');
    if (!Number.isInteger(value) || value < low || value > high) {
      refuse(RangeError, value, fn, arg, `an integer from ${low} to ${high}`);
    }
    return value;
  };
  const number = (value, fn, arg) => {
    if (typeof value !== 'number') refuse(TypeError, value, fn, arg, 'a number');
    return value;
  };
  // The helpers' sizes, one rule in every binding: the bytes width x height
  // x 4 told exactly (a double rounds 2^31 - 1 squared x 4), and a row of
  // width x 4 bytes, which SDL2 takes as a C int, refused past one rather
  // than wrapped to -2^31. The pitch is the answer.
  const rgbaSize = (length, width, height, fn) => {
    const wanted = BigInt(width) * BigInt(height) * BigInt(4); // no 4n: emscripten's minifier cannot read it
    if (BigInt(length) !== wanted) {
      throw new RangeError(`${fn}: pixels must be width x height x 4 = ${wanted} bytes, got ${length}`);
    }
    return rowPitch(width, fn);
  };
  const rowPitch = (width, fn) => {
    if (width > 536870911) {
      throw new RangeError(`${fn}: width must be at most 536870911 (a row of width x 4 bytes is a C int), got ${width}`);
    }
    return width * 4;
  };
  // SDLK's rule, one in every binding: a key's code from its one character
  // ('a' is 97); a non-string or another length is refused.
  const keyCode = (char) => {
    if (typeof char !== 'string') refuse(TypeError, char, 'SDLK', 'char', 'a string');
    if ([...char].length !== 1) refuse(RangeError, char, 'SDLK', 'char', 'one character');
    return char.toLowerCase().codePointAt(0);
  };
  // A Uint8Array's (a Buffer's) bytes as they are, in a view of its own:
  // its kind, buffer, offset and length read through the typed arrays' own
  // getters, which neither an own property (a length set over), a subclass,
  // a Proxy nor valueOf answers for. So a length the host gives is never
  // believed: SDL2 reads as many bytes as the size says, and only the view's
  // real length is held against it.
  const typedArray = Object.getPrototypeOf(Uint8Array.prototype);
  const getter = (name) => Object.getOwnPropertyDescriptor(typedArray, name).get;
  const kindOf = getter(Symbol.toStringTag);
  const bufferOf = getter('buffer');
  const offsetOf = getter('byteOffset');
  const lengthOf = getter('byteLength');
  const bytes = (value, fn, arg, wanted) => {
    if (kindOf.call(value) !== 'Uint8Array') refuse(TypeError, value, fn, arg, wanted);
    return new Uint8Array(bufferOf.call(value), offsetOf.call(value), lengthOf.call(value));
  };
  const text = (value, fn, arg) => {
    if (value === null || value === undefined) return null;
    if (typeof value !== 'string') refuse(TypeError, value, fn, arg, 'a string or null');
    // C ends the string at its first NUL: 'a\0b' would reach the libraries as 'a'.
    if (value.includes('\0')) refuse(RangeError, value, fn, arg, 'a string without a NUL');
    return value;
  };

  const an = (kind) => `${/^[AEIOU]/.test(kind) ? 'an' : 'a'} ${kind}`;
  const made = Symbol('made by the binding');
  const state = { shutdowns: 0, sdlDown: false };
  // Each handle's own record: its kind, pointer, owner's record, epoch and
  // the call that released it. It lives in the handle, so it goes with the
  // handle and nothing is kept aside (a WeakMap's entries outlived their
  // keys by far in a loop that never yields). It is reached through a
  // function that only this file makes: calling it puts the record in
  // OPENED, which no other code reaches, so neither a Proxy nor a lent
  // prototype nor a function of the host's answers with a record of its
  // own; one that calls a real handle's function gets that handle's record,
  // as passing the real handle would.
  const OPEN = Symbol('flatsdl handle');
  let opened = null;
  const recordOf = (value) => {
    if (typeof value !== 'object' || value === null) return undefined;
    opened = null;
    try {
      value[OPEN]();
    } catch (error) {
      // not a handle: no function there, or the host's threw
    }
    const record = opened;
    opened = null;
    return record === null ? undefined : record;
  };
  const releasedBy = (record) => {
    const eve = record.kind === 'Eve';
    for (let at = record; at !== null; at = at.owner) {
      if (at.freedBy !== null) return at.freedBy;
      if (!eve && at.epoch !== state.shutdowns) return 'closeWin';
    }
    return null;
  };
  class Handle {
    constructor(token) {
      if (token !== made) throw new TypeError(`${an(new.target.name)} is made by the library, not by new`);
    }

    toString() {
      const record = recordOf(this);
      const by = record ? releasedBy(record) : null;
      return `[${record ? record.kind : 'Handle'}${by === null ? '' : `, freed by ${by}`}]`;
    }
  }
  const unwrap = (value, kind, fn, arg) => {
    if (value === null || value === undefined) return nullHandle;
    const record = recordOf(value);
    if (record === undefined || record.kind !== kind) refuse(TypeError, value, fn, arg, `${an(kind)} or null`);
    const by = releasedBy(record);
    if (by === null) return record.raw;
    if (kind === 'Window' && state.sdlDown && record.epoch !== state.shutdowns) return nullHandle;
    throw new Error(`${fn}: ${arg} is ${an(kind)} that ${by} has freed`);
  };
  const classes = {};
  for (const kind of kinds) {
    // A class of its own name, so that a handle shows its kind.
    classes[kind] = { [kind]: class extends Handle {} }[kind];
    Object.freeze(classes[kind].prototype);
  }

  const handles = {
    // The handle's pointer for a call (NULL for null), checked as an
    // export's argument of that KIND.
    handle: unwrap,
    // A new handle of KIND for a result (null for NULL), released with OWNER.
    make(kind, raw, owner) {
      if (raw === null || raw === nullHandle) return null;
      if (kind === 'Window') state.sdlDown = false;
      const ownerRecord = recordOf(owner);
      const record = { kind, raw, owner: ownerRecord || null, epoch: state.shutdowns, freedBy: null };
      const handle = new classes[kind](made);
      Object.defineProperty(handle, OPEN, { value: () => { opened = record; } });
      return Object.freeze(handle);
    },
    release(value, by) {
      const record = recordOf(value);
      if (record !== undefined && record.freedBy === null) record.freedBy = by;
    },
    // The pointer of a live handle of any kind, for the host's own SDL2 calls.
    address(value) {
      const record = recordOf(value);
      if (record === undefined) refuse(TypeError, value, 'address', 'handle', 'a handle');
      return unwrap(value, record.kind, 'address', 'handle');
    },
    shutDown() {
      state.shutdowns += 1;
      state.sdlDown = true;
    },
    classes,
  };
  // (Object.assign, not spread: emscripten's optimizer walks this file too.)
  return Object.assign(handles, { int: integer(-2147483648, 2147483647), uint32: integer(0, 4294967295), number, text, show, keyCode, bytes, rgbaSize, rowPitch });
}

if (typeof module === 'object' && module.exports) module.exports = flatsdlChecks;
if (typeof Module === 'object') Module.flatsdlChecks = flatsdlChecks;
