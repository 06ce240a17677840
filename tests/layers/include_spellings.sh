#!/bin/sh
# The layer check over a small source tree of its own: every way of writing an include that
# points up is caught, in every file a source file includes, and what points down, lies in a
# comment or a string, stands in prose or build files nothing includes, or is the one named
# upward include passes.
#   include_spellings.sh scripts/check-layers
check="$1"
tree=$(mktemp -d) || exit 2
trap 'rm -rf "$tree"' EXIT
src="$tree/src"
for header in platform/platform.h squall/squall.h core/core.h battle/battle_flags.h \
  battle/effects/effect.h battle/map/map.h battle/units/unit.h battle/events/helicopter.h \
  battle/level/level.h front/front.h; do
  mkdir -p "$src/$(dirname "$header")"
  : >"$src/$header"
done
ln -s ../battle/units/unit.h "$src/core/alias.h"

if ! "$check" --src "$src" >"$tree/out"; then
  echo "the tree with no upward include fails:"
  cat "$tree/out"
  exit 1
fi

# caught or passes | file | its text (printf %b) [| another file | its text]...; where caught,
# the first file is the one named
failed=0
while IFS= read -r row; do
  expect=${row%%|*}
  case "$expect" in caught | passes) ;; *) continue ;; esac
  rest=${row#*|}
  file=${rest%%|*}
  written=
  while [ -n "$rest" ]; do
    name=${rest%%|*}
    rest=${rest#*|}
    mkdir -p "$src/$(dirname "$name")"
    printf '%b' "${rest%%|*}" >"$src/$name"
    written="$written $src/$name"
    case "$rest" in *'|'*) rest=${rest#*|} ;; *) rest= ;; esac
  done
  "$check" --src "$src" >"$tree/out"
  status=$?
  rm $written
  if [ "$expect" = caught ] && { [ $status -ne 1 ] || ! grep -q "^$file[:]" "$tree/out"; }; then
    printf 'not caught: %s\n' "$row"
    failed=1
  elif [ "$expect" = passes ] && [ $status -ne 0 ]; then
    printf 'caught, but should pass: %s\n' "$row"
    cat "$tree/out"
    failed=1
  fi
done <<'CASES'
caught|battle/map/fault.cpp|#include "battle/units/unit.h"\n
caught|battle/map/fault.cpp|#include "../units/unit.h"\n
caught|battle/map/fault.cpp|#include "../../battle/map/../units/./unit.h"\n
caught|battle/map/fault.cpp|#include <battle/units/unit.h>\n
caught|battle/map/fault.cpp|#include <battle//units/unit.h>\n
caught|battle/map/fault.cpp|  #include "battle/units/unit.h"\n
caught|battle/map/fault.cpp|#  include "battle/units/unit.h"\n
caught|battle/map/fault.cpp|\t#\tinclude<battle/units/unit.h>\n
caught|battle/map/fault.cpp|#include_next <battle/units/unit.h>\n
caught|battle/map/fault.cpp|#import "battle/units/unit.h"\n
caught|battle/map/fault.cpp|%:include "battle/units/unit.h"\n
caught|battle/map/fault.cpp|/* a note */ #include "battle/units/unit.h"\n
caught|battle/map/fault.cpp|#/* a note */include "battle/units/unit.h"\n
caught|battle/map/fault.cpp|/* a note\n   on two lines */ #include "battle/units/unit.h"\n
caught|battle/map/fault.cpp|#inc\\\nlude "battle/units/unit.h"\n
caught|battle/map/fault.cpp|#include "battle/un\\\nits/unit.h"\n
caught|battle/map/fault.cpp|// a note\r#include "battle/units/unit.h"\r
caught|battle/map/fault.cpp|\0357\0273\0277#include "battle/units/unit.h"\n
caught|battle/map/fault.cpp|\0#include "battle/units/unit.h"\n
caught|battle/map/fault.cpp|#\0include "battle/units/unit.h"\n
caught|battle/map/fault.cpp|#include\0"battle/units/unit.h"\n
caught|battle/map/fault.cpp|\0 \0%:\0 \0include \0<battle/units/unit.h>\0\n
caught|battle/map/fault.cpp|#include "../units/unit.h\0/../../map/map.h"\n
caught|battle/map/fault.cpp|#inc\\\0\nlude "battle/units/unit.h"\n
caught|battle/map/fault.cpp|// a note \\\0\n#include "battle/units/unit.h"\n
caught|battle/map/notes.txt|#include "battle/units/unit.h"\n|battle/map/fault.cpp|#include "notes.txt\0"\n
caught|battle/map/fault.cpp|#define UNIT "battle/units/unit.h"\n#include UNIT\n
caught|battle/map/fault.cpp|#include "battle/level/gone.h"\n
caught|battle/map/fault.cpp|#include "../../../elsewhere/src/battle/units/unit.h"\n
caught|battle/map/fault.cpp|#include "/elsewhere/src/battle/units/unit.h"\n
caught|battle/map/fault.cpp|const char* s = R""(/*)"";\n#include "battle/units/unit.h"\nconst char* t = "*/";\n
caught|battle/map/fault.cpp|const char* s = R"a( )\\\na" /* )a";\n#include "battle/units/unit.h"\nconst char* t = "*/";\n
caught|battle/map/fault.cpp|#if 0\nit's a note /*\n#endif\n#include "battle/units/unit.h"\n// */\n
caught|battle/map/fault.cpp|int n = 1'000 + '/*';\n#include "battle/units/unit.h"\nconst char* t = "*/";\n
caught|battle/map/fault.cpp|#define \0303\0251R\nconst char* x = \0303\0251R"(a";\n#include "battle/units/unit.h"\nconst char* y = ")";\n
caught|battle/map/fault.cpp|#if __has_include(<a /* >)\n#endif\n#include "battle/units/unit.h"\n// */\n
caught|battle/map/fault.cpp|bool b = include <"> /*";\n#include "battle/units/unit.h"\n// */\n
caught|battle/map/fault.inl|#include "battle/units/unit.h"\n
caught|battle/map/notes.txt|#include "battle/units/unit.h"\n|battle/map/fault.cpp|#include "notes.txt"\n
caught|battle/map/notes.md|#include "battle/units/unit.h"\n|battle/map/fault.cpp|#include <battle/map/notes.md>\n
caught|battle/map/CMakeLists.txt|#include "battle/units/unit.h"\n|battle/map/rules.cmake|#include "CMakeLists.txt"\n|battle/map/fault.h|#include "rules.cmake"\n
caught|battle/map/fault.hpp|#include "battle/units/unit.h"\n
caught|battle/map/fault|#include "battle/units/unit.h"\n
caught|battle/fault.h|#include "effects/effect.h"\n
caught|battle/effects/fault.h|#include "battle/map/map.h"\n
caught|battle/units/fault.cpp|#include "../../front/front.h"\n
caught|battle/ai/fault.cpp|#include "battle/battle_flags.h"\n
caught|platform/fault.cpp|#include "core/core.h"\n
caught|platform/fault.cpp|#include "squall/squall.h"\n
caught|squall/fault.cpp|#include "core/core.h"\n
caught|core/fault.cpp|#include <battle/battle_flags.h>\n
caught|core/fault.cpp|#include "../platform/../front/front.h"\n
caught|core/fault.cpp|#include "alias.h"\n
caught|core/fault.cpp|  #  include <SDL2/SDL.h>\n
caught|front/fault.cpp|#include "SDL.h"\n
passes|battle/units/fault.cpp|#include "battle/map/map.h"\n#include "../map/map.h"\n#include "unit.h"\n
passes|battle/units/enemy_tank.cpp|#include "battle/events/helicopter.h"\n
passes|battle/units/fault.cpp|\0#\0include\0"battle/map/map.h"\n#include "unit.h\0/../../../front/front.h"\n
passes|battle/map/fault.cpp|// #include "battle/units/unit.h"\n/*\n#include "battle/units/unit.h"\n*/\n
passes|battle/map/fault.cpp|const char* text = R"(\n#include "battle/units/unit.h"\n)";\n
passes|battle/map/fault.cpp|const char* text = R""(\n#include "battle/units/unit.h"\n)"";\n
passes|battle/map/fault.cpp|const char* text = R"a(\n)\\\na"\n#include "battle/units/unit.h"\n)a";\n
passes|battle/map/fault.cpp|/* it's a note\n#include "battle/units/unit.h"\n*/\n
passes|battle/map/notes.txt|#include "battle/units/unit.h"\n
passes|README.md|#include <SDL.h>\n|CMakeLists.txt|#include <SDL.h>\n|battle/map/rules.cmake|#include "battle/units/unit.h"\n
passes|platform/fault.cpp|#include <SDL.h>\n
passes|squall/fault.cpp|#include <SDL2/SDL.h>\n
passes|front/fault.cpp|#include <vector>\n#include "core/core.h"\n#include "battle/level/level.h"\n
CASES
exit $failed
