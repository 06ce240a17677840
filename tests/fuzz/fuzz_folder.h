#pragma once
// The file readers open their files by path from the game folder: a fuzz target that feeds
// them works in a fresh temporary folder of its own, made the current one at start.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline void EnterFuzzFolder() {
  std::string pattern = "/tmp/gm_fuzz_XXXXXX";
  if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
    std::perror("fuzz folder");
    std::abort();
  }
}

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
