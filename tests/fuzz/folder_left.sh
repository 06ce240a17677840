#!/bin/sh
# A fuzz target leaves no folder in the temporary directory, however its run ends: interrupted
# with Ctrl-C or SIGTERM, killed, or run to its end. Ctrl-C reaches the fuzzer's whole process
# group, so each fuzzer runs in a group of its own.
#   folder_left.sh FUZZ_TARGET...
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

# Lists what the run left in its temporary directory, once the run and its helpers are done.
left() {
  for _ in $(seq 100); do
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
      TMPDIR="$work/tmp" setsid "$target" -max_total_time=60 >log 2>&1 &
      fuzzer=$!
      # Wait until it fuzzes, so the signal finds it at work.
      for _ in $(seq 300); do
        grep -q INITED log && break
        sleep 0.1
      done
      sleep 0.3
      # Nothing outlives a SIGKILL to the whole group: that one goes to the fuzzer alone.
      if [ $end = KILL ]; then kill -KILL $fuzzer; else kill -$end -$fuzzer; fi
      wait $fuzzer
      [ $? = 137 ] || grep -q "run interrupted" log || echo "the signal did not end it" >>log
    fi
    rest=$(left)
    if ! grep -q INITED log || grep -q "did not end it" log || [ -n "$rest" ]; then
      echo "$(basename "$target"), ended by $end, leaves: ${rest:-nothing, but the run went wrong}"
      cat log
      failed=1
    fi
    rm -rf tmp
  done
done
exit $failed
