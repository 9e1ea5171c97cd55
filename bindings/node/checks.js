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
  const text = (value, fn, arg) => {
    if (value === null || value === undefined) return null;
    if (typeof value !== 'string') refuse(TypeError, value, fn, arg, 'a string or null');
    return value;
  };

  const an = (kind) => `${/^[AEIOU]/.test(kind) ? 'an' : 'a'} ${kind}`;
  const made = Symbol('made by the binding');
  const state = { shutdowns: 0, sdlDown: false };
  class Handle {
    #kind;
    #raw;
    #owner;
    #epoch;
    #freedBy = null;
    constructor(token, raw, owner) {
      if (token !== made) throw new TypeError(`${an(new.target.name)} is made by the library, not by new`);
      this.#kind = new.target.name;
      this.#raw = raw;
      this.#owner = owner;
      this.#epoch = state.shutdowns;
      Object.freeze(this);
    }

    static is(value) {
      return typeof value === 'object' && value !== null && #kind in value;
    }

    // The call that released the handle (or what owns it), or null.
    static releasedBy(handle) {
      const eve = handle.#kind === 'Eve';
      for (let at = handle; at !== null; at = at.#owner) {
        if (at.#freedBy !== null) return at.#freedBy;
        if (!eve && at.#epoch !== state.shutdowns) return 'closeWin';
      }
      return null;
    }

    static unwrap(value, kind, fn, arg) {
      if (value === null || value === undefined) return nullHandle;
      // The private field, not instanceof, which a Proxy or a lent prototype could answer.
      if (!Handle.is(value) || value.#kind !== kind) refuse(TypeError, value, fn, arg, `${an(kind)} or null`);
      const by = Handle.releasedBy(value);
      if (by === null) return value.#raw;
      if (kind === 'Window' && state.sdlDown && value.#epoch !== state.shutdowns) return nullHandle;
      throw new Error(`${fn}: ${arg} is ${an(kind)} that ${by} has freed`);
    }

    // The pointer of a live handle of any kind, for the host's own SDL2 calls.
    static address(value) {
      if (!Handle.is(value)) refuse(TypeError, value, 'address', 'handle', 'a handle');
      return Handle.unwrap(value, value.#kind, 'address', 'handle');
    }

    static release(value, by) {
      if (Handle.is(value) && value.#freedBy === null) value.#freedBy = by;
    }

    toString() {
      const by = Handle.releasedBy(this);
      return `[${this.#kind}${by === null ? '' : `, freed by ${by}`}]`;
    }
  }
  const classes = {};
  for (const kind of kinds) {
    // A class of its own name, so that a handle shows its kind.
    classes[kind] = { [kind]: class extends Handle {} }[kind];
    Object.freeze(classes[kind].prototype);
  }

  const handles = {
    // The handle's pointer for a call (NULL for null), checked as an
    // export's argument of that KIND.
    handle: Handle.unwrap,
    // A new handle of KIND for a result (null for NULL), released with OWNER.
    make(kind, raw, owner) {
      if (raw === null || raw === nullHandle) return null;
      if (kind === 'Window') state.sdlDown = false;
      return new classes[kind](made, raw, Handle.is(owner) ? owner : null);
    },
    release: Handle.release,
    address: Handle.address,
    shutDown() {
      state.shutdowns += 1;
      state.sdlDown = true;
    },
    classes,
  };
  return { int: integer(-2147483648, 2147483647), uint32: integer(0, 4294967295), number, text, show, ...handles };
}

if (typeof module === 'object' && module.exports) module.exports = flatsdlChecks;
if (typeof Module === 'object') Module.flatsdlChecks = flatsdlChecks;
