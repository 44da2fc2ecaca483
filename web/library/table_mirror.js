// The page's calls through the wasm function table (every call a C++ destructor must follow
// goes through one: emscripten's JavaScript exceptions) look the function up in a copy of the
// table kept in JavaScript. Emscripten keeps that copy only in builds not made for size, and
// without it each lookup is a call of WebAssembly.Table.get: 3 % of a frame's work.
mergeInto(LibraryManager.library, {
  $wasmTableMirror: [],

  $setWasmTableEntry__internal: true,
  $setWasmTableEntry__deps: ['$wasmTableMirror'],
  $setWasmTableEntry: function (idx, func) {
    wasmTable.set(idx, func);
    wasmTableMirror[idx] = func;
  },

  $getWasmTableEntry__internal: true,
  $getWasmTableEntry__deps: ['$wasmTableMirror'],
  $getWasmTableEntry: function (funcPtr) {
    var func = wasmTableMirror[funcPtr];
    if (!func) {
      if (funcPtr >= wasmTableMirror.length) wasmTableMirror.length = funcPtr + 1;
      wasmTableMirror[funcPtr] = func = wasmTable.get(funcPtr);
    }
    return func;
  },
});
