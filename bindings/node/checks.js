'use strict';
// The argument checks the generated wrappers of the Node and the web
// bindings call: an integral number within the C type's range, a handle or
// null, a string or null; anything else throws, naming the export and the
// argument. A handle is koffi's object (or the fast path's External) in
// Node, an address in the web module's memory (a number, 0 for NULL) on the
// web.
//
// One file for both: Node's index.js requires it; the web module's build
// puts it inside the module (emscripten's --pre-js), where flatsdl.js takes
// it from the loaded module. So it uses no module syntax of its own.
function flatsdlChecks(nullHandle, handleKind) {
  const refuse = (Kind, value, fn, arg, wanted) => {
    const shown = typeof value === 'string' ? JSON.stringify(value) : String(value);
    throw new Kind(`${fn}: ${arg} must be ${wanted}, got ${shown}`);
  };
  const integer = (low, high) => (value, fn, arg) => {
    if (typeof value !== 'number') refuse(TypeError, value, fn, arg, 'a number');
    if (!Number.isInteger(value) || value < low || value > high) {
      refuse(RangeError, value, fn, arg, `an integer from ${low} to ${high}`);
    }
    return value;
  };
  const handle = (value, fn, arg) => {
    if (value === null || value === undefined) return nullHandle;
    if (typeof value !== handleKind) refuse(TypeError, value, fn, arg, 'a handle or null');
    return value;
  };
  const text = (value, fn, arg) => {
    if (value === null || value === undefined) return null;
    if (typeof value !== 'string') refuse(TypeError, value, fn, arg, 'a string or null');
    return value;
  };
  return { int: integer(-2147483648, 2147483647), uint32: integer(0, 4294967295), handle, text };
}

if (typeof module === 'object' && module.exports) module.exports = flatsdlChecks;
if (typeof Module === 'object') Module.flatsdlChecks = flatsdlChecks;
