#!/bin/sh
# Runs a test program with a temporary folder of its own, and fails where the run leaves
# anything in it: a test removes what it writes there, however it ends.
#   temp_left.sh PROGRAM [ARGUMENT...]
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
TMPDIR="$tmp" TEST_TMPDIR="$tmp" "$@"
status=$?
# What a helper of the program removes once the program is gone has a moment to go.
for _ in $(seq 50); do
  [ -z "$(ls -A "$tmp")" ] && exit $status
  sleep 0.1
done
echo "$(basename "$1") leaves in the temporary folder:"
(cd "$tmp" && find . -mindepth 1 | sort)
exit 1
