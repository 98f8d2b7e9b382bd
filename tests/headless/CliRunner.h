// Runs the headless runner, sudoku-cli, as a script would, for the tests that drive the whole
// program: the script from a file, the data in a folder of the caller's, output and errors caught.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct CliRun {
  int status;  // the exit status; 128 + the signal's number when a signal ended the run
  std::string out, err;
};

// Runs `sudoku-cli --data-dir DATA --seed 7 ARGS SCRIPT`. The script and the error output are
// kept beside the data folder, which stays as the run left it.
inline CliRun runCliIn(const std::filesystem::path& data_dir, const std::string& script, const std::string& args = "") {
  const std::filesystem::path work = data_dir.parent_path();
  std::filesystem::create_directories(work);
  std::ofstream(work / "script.txt") << script;
  const std::string cmd = std::string(SUDOKU_CLI) + " --data-dir " + data_dir.string() + " --seed 7 " + args + " " +
                          (work / "script.txt").string() + " 2>" + (work / "err.txt").string();
  CliRun r{-1, {}, {}};
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (pipe == nullptr) {
    r.err = "could not start " + cmd;
    return r;
  }
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
  const int wait_status = ::pclose(pipe);
  if (wait_status != -1 && WIFEXITED(wait_status))
    r.status = WEXITSTATUS(wait_status);
  else if (wait_status != -1 && WIFSIGNALED(wait_status))
    r.status = 128 + WTERMSIG(wait_status);
  std::ifstream err(work / "err.txt", std::ios::binary);
  r.err.assign(std::istreambuf_iterator<char>(err), {});
  return r;
}
