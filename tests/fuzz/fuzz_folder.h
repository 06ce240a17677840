#pragma once
// The file readers open their files by path from the game folder, so a fuzz target that feeds
// them works in a temporary folder of its own: made at start (MakeFuzzFolder, from
// LLVMFuzzerInitialize), entered for each input only (TInFuzzFolder), and removed at the end.
// Outside an input the current folder stays the one the fuzzer was started from, so the
// folders and files on its command line are taken as given.
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fuzz_folder {
inline std::string gFolder;
inline int gHome = -1;  // the folder the fuzzer was started from

// What a terminal or a hang-up sends the whole process group.
constexpr int kStops[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The fuzzer that made the folder `name`: `stem`, its process id (up to 9 digits), `_` and the
// 6 letters or digits of mkdtemp. 0 for a name of another kind.
inline pid_t Owner(const std::string& name, const std::string& stem) {
  if (name.size() < stem.size() + 8 || name.size() > stem.size() + 16 || name.compare(0, stem.size(), stem) != 0)
    return 0;
  const size_t mark = name.size() - 7;
  if (name[mark] != '_') return 0;
  pid_t owner = 0;
  for (size_t i = stem.size(); i < mark; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    owner = owner * 10 + (name[i] - '0');
  }
  for (size_t i = mark + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return 0;
  return owner;
}

// A run killed outright (SIGKILL to its whole group) takes its watcher with it, and its folder
// stays: the next run of the target removes it. Only a folder of the target's own name, ours,
// whose fuzzer is gone and whose lock nobody holds (a fuzzer and its watcher hold it while
// either lives, and the kernel lets it go with the last): never a live run's folder, nor one
// its watcher is removing, nor a link or anything else.
inline void RemoveLeftFolders(const std::filesystem::path& temp, const std::string& stem) {
  std::error_code failed;
  for (std::filesystem::directory_iterator entry(temp, failed), end; !failed && entry != end; entry.increment(failed)) {
    const pid_t owner = Owner(entry->path().filename().string(), stem);
    if (owner <= 0 || kill(owner, 0) == 0 || errno != ESRCH) continue;
    const int folder = open(entry->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) continue;
    struct stat about {};
    std::error_code ignored;
    if (fstat(folder, &about) == 0 && about.st_uid == geteuid() && flock(folder, LOCK_EX | LOCK_NB) == 0)
      std::filesystem::remove_all(entry->path(), ignored);  // a link in it goes, never what it points to
    close(folder);
  }
}

// Makes the folder `stem`PID_XXXXXX and a watcher process that removes it once the fuzzer is
// gone, however it ended: libFuzzer ends a run that is interrupted, crashes or times out with
// _Exit, past every exit handler, and nothing runs after a SIGKILL. The watcher waits on a pipe
// whose only writer is the fuzzer (closed on exec, so a child the fuzzer starts does not hold
// it). The stops are blocked from before the folder is made until the watcher ignores them, so
// one that comes in between waits, and ends the fuzzer only once the watcher is there.
//
// The fuzzing thread keeps them blocked after that, and a thread that does nothing else takes
// them: libFuzzer's handler of Ctrl-C and SIGTERM allocates, and run on the fuzzing thread in
// the middle of an allocation it would wait for ever for a lock that thread holds.
inline std::string MakeWatchedFolder(const std::filesystem::path& temp, const std::string& stem) {
  sigset_t stops, before;
  sigemptyset(&stops);
  for (const int stop : kStops) sigaddset(&stops, stop);
  sigprocmask(SIG_BLOCK, &stops, &before);
  std::string folder = (temp / (stem + std::to_string(getpid()) + "_XXXXXX")).string();
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0 || !mkdtemp(folder.data())) {
    std::perror("fuzz folder");
    std::abort();
  }
  // The fuzzer and its watcher share the lock: it goes when both are gone.
  const int lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) {
    std::perror("fuzz folder lock");
    std::abort();
  }
  const pid_t watcher = fork();
  if (watcher < 0) {
    std::perror("fuzz folder watcher");
    std::abort();
  }
  if (watcher > 0) {
    close(ends[0]);
    std::thread([stops] {
      pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
      for (;;) pause();
    }).detach();
    return folder;
  }
  close(ends[1]);
  for (const int stop : kStops) std::signal(stop, SIG_IGN);
  sigprocmask(SIG_SETMASK, &before, nullptr);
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
}  // namespace fuzz_folder

// An input that breaks a promise aborts inside the fuzz folder, where the fuzzer then writes it
// down: its artifacts are sent to the starting folder (or to where the command line says,
// taken from there), and never into the folder that goes at the end. The folder is named after
// the target (gm_fuzz_TARGET_PID_XXXXXX), so that its next run knows what a killed one left.
inline void MakeFuzzFolder(const char* target, int* argc, char*** argv) {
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

  gHome = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (gHome < 0) {
    std::perror("fuzz folder");
    std::abort();
  }
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  const std::string stem = std::string("gm_fuzz_") + target + "_";
  RemoveLeftFolders(temp, stem);
  gFolder = MakeWatchedFolder(temp, stem);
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
