// The browser store's calls (src/engine/storage/BrowserFileStore.cpp) for the runner built with
// Emscripten: under Node it has no page and so no store, and every call says so.
mergeInto(LibraryManager.library, {
  sudoku_files_size: function () { return -2; },
  sudoku_files_read: function () {},
  sudoku_files_write: function () { return 0; },
  sudoku_files_remove: function () { return 0; },
  sudoku_files_rename: function () { return 0; },
  sudoku_files_answer: function (what, dir, out, size) {
    var text = 'the page offers no storage';
    if (size > text.length) {
      for (var i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i);
      HEAPU8[out + text.length] = 0;
    }
    return text.length;
  },
});
