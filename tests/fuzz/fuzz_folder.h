#pragma once
// The file readers open their files by path from the game folder, so a fuzz target that feeds
// them works in a temporary folder of its own: made at start (MakeFuzzFolder, from
// LLVMFuzzerInitialize), entered for each input only (TInFuzzFolder), and removed at the end.
// Outside an input the current folder stays the one the fuzzer was started from, so the
// folders and files on its command line are taken as given.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_folder {
inline std::string gFolder;
inline int gHome = -1;  // the folder the fuzzer was started from
}  // namespace fuzz_folder

// libFuzzer ends a run that is interrupted (Ctrl-C, SIGTERM), that crashes or that times out
// with _Exit, past every exit handler, and nothing runs after a SIGKILL. So a watcher process
// removes the folder once the fuzzer is gone, however it ended: it waits on a pipe whose only
// writer is the fuzzer (closed on exec, so a child the fuzzer starts does not hold it).
inline void RemoveWhenGone(const std::string& folder) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    std::perror("fuzz folder watcher");
    std::abort();
  }
  const pid_t watcher = fork();
  if (watcher < 0) {
    std::perror("fuzz folder watcher");
    std::abort();
  }
  if (watcher > 0) {
    close(ends[0]);
    return;
  }
  close(ends[1]);
  // Ctrl-C and a hang-up reach the whole process group: the watcher outlives them.
  for (const int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(stop, SIG_IGN);
  // Whoever reads the fuzzer's output sees it end with the fuzzer.
  const int nothing = open("/dev/null", O_RDWR);
  for (const int stream : {0, 1, 2}) dup2(nothing, stream);
  char byte;
  while (read(ends[0], &byte, 1) < 0 && errno == EINTR) {
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);  // a link in it goes, never what it points to
  _exit(0);
}

// An input that breaks a promise aborts inside the fuzz folder, where the fuzzer then writes it
// down: its artifacts are sent to the starting folder (or to where the command line says,
// taken from there), and never into the folder that goes at the end.
inline void MakeFuzzFolder(int* argc, char*** argv) {
  using namespace fuzz_folder;
  const std::string home = std::filesystem::current_path().string() + "/";
  static std::vector<std::string> args;
  bool artifactsPlaced = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      if (arg.rfind(flag, 0) != 0) continue;
      artifactsPlaced = true;
      if (arg.size() > flag.size() && arg[flag.size()] != '/') arg = flag + home + arg.substr(flag.size());
    }
    args.push_back(arg);
  }
  if (!artifactsPlaced) args.push_back("-artifact_prefix=" + home);
  static std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();

  std::string pattern = (std::filesystem::temp_directory_path() / "gm_fuzz_XXXXXX").string();
  gHome = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (gHome < 0 || !mkdtemp(pattern.data())) {
    std::perror("fuzz folder");
    std::abort();
  }
  gFolder = pattern;
  RemoveWhenGone(gFolder);
}

// The fuzz folder is the current one while this lives.
class TInFuzzFolder {
 public:
  TInFuzzFolder() {
    if (chdir(fuzz_folder::gFolder.c_str()) != 0) std::abort();
  }
  ~TInFuzzFolder() {
    if (fchdir(fuzz_folder::gHome) != 0) std::abort();
  }
  TInFuzzFolder(const TInFuzzFolder&) = delete;
  TInFuzzFolder& operator=(const TInFuzzFolder&) = delete;
};

inline void PutFile(const char* path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path, "wb");
  if (!file) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

// A broken promise of the reader: abort, which the fuzzer reports with the input.
inline void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}
