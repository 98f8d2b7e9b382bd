// The calls the game's module makes into the page, named for the link: the module imports each
// from "env", and the page answers them (page/module.js, page/storage.js, page/hints.js, page/puzzles.js). Nothing
// of this file reaches the site; the page's code is the code. A new call is declared in C++ with
// EM_IMPORT, listed here and answered in the page's imports (module.js gathers them); code
// written with EM_JS would go into Emscripten's JS, which the site leaves out, and the module
// would not start.
mergeInto(LibraryManager.library, {
  sudoku_files_size: function () {},
  sudoku_files_read: function () {},
  sudoku_files_write: function () {},
  sudoku_files_remove: function () {},
  sudoku_files_rename: function () {},
  sudoku_files_answer: function () {},
  hints_ask: function () {},
  hints_take: function () {},
  puzzles_fresh: function () {},
  puzzles_daily: function () {},
  puzzles_check: function () {},
  puzzles_take: function () {},
  page_log: function () {},
});
