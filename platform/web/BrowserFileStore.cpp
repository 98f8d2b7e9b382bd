// Files in the browser: each file is one entry of the page's local storage, keyed by its path,
// its bytes held one per character. Local storage is written synchronously, so a file is kept
// before the call returns, whatever happens to the page next (a reload, a closed or crashed
// tab); the page commits the same change to IndexedDB as well, which outlives a killed browser.
// The page provides the store as `globalThis.sudokuFiles` (platform/web/page/storage.js), which
// also decides whether this tab may write at all.
#include "BrowserFileStore.h"

#include <emscripten/emscripten.h>

#include <string>

// The page's half of the store (platform/web/page/storage.js, the module's "env" imports): each
// reads and writes the module's memory itself. size answers the file's length in bytes, -1 when
// there is no such file, -2 when the store cannot be read; the changes answer 1 when kept, else
// 0; answer writes the text of the page's answer (the last error, or the names in a directory,
// one a line) into out and returns its length in bytes, with size 0 only the length.
extern "C" {
EM_IMPORT(sudoku_files_size) int sudoku_files_size(const char* path);
EM_IMPORT(sudoku_files_read) void sudoku_files_read(const char* path, char* out, int size);
EM_IMPORT(sudoku_files_write) int sudoku_files_write(const char* path, const char* data, int size);
EM_IMPORT(sudoku_files_remove) int sudoku_files_remove(const char* path);
EM_IMPORT(sudoku_files_rename) int sudoku_files_rename(const char* from, const char* to);
EM_IMPORT(sudoku_files_answer) int sudoku_files_answer(int what, const char* dir, char* out, int size);
}

namespace web {

namespace {

using engine::FileKind;
using engine::FileRead;
using engine::FileStore;

std::string answer(int what, const std::string& dir) {
  const int bytes = sudoku_files_answer(what, dir.c_str(), nullptr, 0);
  std::string text(static_cast<size_t>(bytes) + 1, '\0');
  sudoku_files_answer(what, dir.c_str(), text.data(), bytes + 1);
  text.resize(static_cast<size_t>(bytes));
  return text;
}

bool done(bool ok, std::string* why) {
  if (!ok && why != nullptr) *why = answer(0, "");
  return ok;
}

class BrowserFileStore final : public FileStore {
 public:
  FileRead read(const std::string& path, size_t limit) override {
    FileRead result;
    const int size = sudoku_files_size(path.c_str());
    if (size == -1) {
      result.error = "no such file";
      return result;
    }
    if (size < 0) {
      result.status = FileRead::Status::Failed;
      result.error = answer(0, "");
      return result;
    }
    if (static_cast<size_t>(size) > limit) {
      result.status = FileRead::Status::TooLarge;
      result.error = "it is larger than " + std::to_string(limit / 1024) + " KiB";
      return result;
    }
    result.text.resize(static_cast<size_t>(size));
    sudoku_files_read(path.c_str(), result.text.data(), size);
    result.status = FileRead::Status::Read;
    return result;
  }

  bool write(const std::string& path, std::string_view text, std::string* why) override {
    return done(sudoku_files_write(path.c_str(), text.data(), static_cast<int>(text.size())) != 0, why);
  }
  bool remove(const std::string& path, std::string* why) override {
    return done(sudoku_files_remove(path.c_str()) != 0, why);
  }
  bool rename(const std::string& from, const std::string& to, std::string* why) override {
    return done(sudoku_files_rename(from.c_str(), to.c_str()) != 0, why);
  }
  FileKind kind(const std::string& path) override {
    const int size = sudoku_files_size(path.c_str());
    return size >= 0 ? FileKind::Regular : FileKind::None;
  }
  std::vector<std::string> list(const std::string& dir) override {
    std::vector<std::string> names;
    const std::string text = answer(1, dir);
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      if (end > start) names.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return names;
  }
  // A write is one step here: nothing is ever left behind.
  void removeLeftovers(const std::string&) override {}
};

}  // namespace

std::shared_ptr<FileStore> browserFileStore() { return std::make_shared<BrowserFileStore>(); }

}  // namespace web
