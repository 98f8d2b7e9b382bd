// Watches what the program asks of the disk: every fsync, fdatasync, rename and unlink made while
// watching, in order, from any code in the test binary (sync_watch_test.cpp stands in for the C
// library's calls and passes each on). The tests that a save is flushed before and after it
// replaces a file read this.
#pragma once

#include <string>
#include <vector>

namespace sync_watch {

struct Call {
  std::string what;  // "fsync" (fdatasync too), "rename" or "unlink"
  std::string path;  // the file or directory flushed (as the system names it), renamed or unlinked
  std::string to;    // a rename's new name
};

void start();
std::vector<Call> stop();

// Why the calls do not show every new file put in place in `dir` (a temporary file, "*.tmp",
// renamed onto its name) flushed before the rename, and every change of `dir`'s names (a rename,
// a removal) followed by a flush of the directory; empty when they do. `dir` as the system names
// it (canonical).
std::string unflushed(const std::vector<Call>& calls, const std::string& dir);

}  // namespace sync_watch
