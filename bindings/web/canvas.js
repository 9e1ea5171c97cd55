// Runs inside the module, after Emscripten's own code. SDL2 2.26 finds its
// canvas by the selector "#canvas" (it has no setting for another); naming
// the canvas the module was given as that target makes any canvas element
// work, whatever its id, and whatever else on the page has the id "canvas".
if (Module['canvas']) {
  specialHTMLTargets['#canvas'] = Module['canvas'];
}
