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
export function runEdgeCase(f, own, { what, steps, bytes = {} }, isHandle, { ok, equal }) {
  f.drain(own['@eve']);
  const kept = {};
  for (const step of steps) {
    const args = step.args.map((a) => (a !== null && typeof a === 'object' ? a.text : own[a] ?? a));
    const at = `${what}: ${step.call}`;
    if (step.error) {
      let message = null;
      try {
        f[step.call](...args);
      } catch (error) {
        message = String(error.message);
      }
      ok(message !== null && message.includes(step.call) && message.includes(step.error),
        `${at} should throw naming ${step.error}: ${message}`);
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
