#!/bin/sh
# A fuzz target leaves no folder in the temporary directory, however its run ends: interrupted
# with Ctrl-C or SIGTERM, killed, or run to its end.
#   folder_left.sh FUZZ_TARGET...
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

# Lists what the run left in its temporary directory, once the run and its helpers are done.
left() {
  for _ in $(seq 50); do
    [ -z "$(ls -A tmp)" ] && return
    sleep 0.1
  done
  ls -A tmp
}

failed=0
for target in "$@"; do
  for end in INT TERM KILL none; do
    mkdir tmp
    if [ $end = none ]; then
      TMPDIR="$work/tmp" "$target" -runs=200 >log 2>&1
    else
      TMPDIR="$work/tmp" "$target" -max_total_time=60 >log 2>&1 &
      fuzzer=$!
      # Wait until it fuzzes, so the signal finds it at work.
      for _ in $(seq 100); do
        grep -q INITED log && break
        sleep 0.1
      done
      sleep 0.3
      kill -$end $fuzzer
      wait $fuzzer
    fi
    rest=$(left)
    if ! grep -q INITED log || [ -n "$rest" ]; then
      echo "$(basename "$target"), ended by $end, leaves: ${rest:-(it never fuzzed)}"
      cat log
      failed=1
    fi
    rm -rf tmp
  done
done
exit $failed
