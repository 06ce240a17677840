// gm_pack_tool STAGE PAK: packs every file under STAGE into PAK, rewriting PAK only when
// its bytes change.
#include <cstdio>

#include "pack_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s STAGE PAK\n", argv[0]);
    return 2;
  }
  std::vector<pak::Source> sources;
  std::vector<uint8_t> bytes;
  std::string error;
  bool written = false;
  if (!pak::CollectStage(argv[1], sources, error) || !pak::BuildPak(sources, bytes, error) ||
      !pak::WriteIfChanged(argv[2], bytes, written, error)) {
    std::fprintf(stderr, "gm_pack_tool: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %zu entries, %zu bytes%s\n", argv[2], sources.size(), bytes.size(),
              written ? "" : " (unchanged)");
  return 0;
}
