#!/bin/sh
# A fuzz target leaves no folder in the temporary directory, however its run ends: interrupted
# with Ctrl-C or SIGTERM at any moment from its start on, killed, or run to its end. Ctrl-C
# reaches the fuzzer's whole process group, so each fuzzer runs in a group of its own, with its
# signals as a terminal leaves them (a shell's background job would ignore Ctrl-C). A SIGKILL to
# the whole group kills the helper that removes the folder too: the target's next run removes
# what such a run left, and nothing else.
#   folder_left.sh FUZZ_TARGET...
home=$PWD
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

failed=0
fail() {
  echo "$name: $1"
  cat log
  failed=1
}

# Starts the target in a group of its own, working in the temporary directory $1.
start() {
  TMPDIR="$work/$1" env --default-signal setsid "$target" -max_total_time=60 >log 2>&1 &
  fuzzer=$!
}

# The number of entries in the directory $1, as $entries; builtins only, for a tight loop.
count() {
  entries=0
  for entry in "$1"/* "$1"/.[!.]* "$1"/..?*; do
    if [ -e "$entry" ] || [ -L "$entry" ]; then entries=$((entries + 1)); fi
  done
}

# Waits for the moment $2 of the run working in $1: at once, as a new folder appears there, at
# work (fuzzing), or a number of milliseconds after its start.
await() {
  case $2 in
    once) ;;
    appears)
      count "$1"
      before=$entries
      spins=0
      while count "$1" && [ $entries -le $before ] && [ $spins -lt 100000 ]; do spins=$((spins + 1)); done
      ;;
    work)
      for _ in $(seq 300); do
        grep -q INITED log && break
        sleep 0.1
      done
      grep -q INITED log || fail "the run never came to fuzz"
      sleep 0.3
      ;;
    *) sleep "$(($2 / 1000)).$(printf %03d $(($2 % 1000)))" ;;
  esac
}

# Sends the signal $1 to the fuzzer's group as soon as there is one.
stop() {
  until kill -"$1" -$fuzzer 2>/dev/null; do
    kill -0 $fuzzer 2>/dev/null || return
  done
}

# Waits for the fuzzer's end, which the signal $1 sent at the moment $2 must have brought, and
# soon: a run that hangs instead is killed, and fails.
ended() {
  for _ in $(seq 500); do
    case $(ps -o stat= -p $fuzzer) in Z* | '') break ;; esac
    sleep 0.02
  done
  case $(ps -o stat= -p $fuzzer) in
    Z* | '') ;;
    *)
      kill -KILL -$fuzzer
      fail "$1 at $2 left the run hanging"
      ;;
  esac
  wait $fuzzer 2>/dev/null
  status=$?
  case $1 in
    INT) [ $status = 130 ] ;;
    TERM) [ $status = 143 ] ;;
    KILL) [ $status = 137 ] ;;
  esac || grep -q "run interrupted" log || fail "$1 at $2 did not end the run"
}

# Fails where anything stays in the directories once the runs' helpers are done.
#   empty WHAT_ENDED_THEM DIRECTORY...
empty() {
  what=$1
  shift
  for _ in $(seq 100); do
    [ -z "$(find "$@" -mindepth 1 -maxdepth 1)" ] && return
    sleep 0.1
  done
  fail "$what leaves: $(find "$@" -mindepth 1 -maxdepth 1 | tr '\n' ' ')"
}

for target in "$@"; do
  case $target in /*) ;; *) target=$home/$target ;; esac
  name=$(basename "$target")
  stem=gm_fuzz_${name#fuzz_}_
  # Ctrl-C and SIGTERM to the group at once, as its folder appears, at moments through its
  # start-up until one finds it fuzzing, and at work; each run in a directory of its own.
  for signal in INT TERM; do
    trial=0
    working=
    for moment in once appears appears appears 10 20 40 70 100 140 200 280 400 560 800 1100 1600 2200 3000 work; do
      case $moment in [0-9]*) [ -n "$working" ] && continue ;; esac
      trial=$((trial + 1))
      mkdir $signal.$trial
      start $signal.$trial
      await $signal.$trial $moment
      stop $signal
      ended $signal $moment
      grep -q INITED log && working=1
    done
    empty "$signal at each moment" $signal.*
  done

  # SIGKILL to the fuzzer alone: its watcher removes the folder. And a run to its end.
  mkdir alone ended
  start alone
  await alone work
  kill -KILL $fuzzer
  ended KILL work
  TMPDIR="$work/ended" "$target" -runs=200 >log 2>&1 || fail "a run to its end failed"
  empty "KILL to the fuzzer alone, or its end," alone ended

  # SIGKILL to the whole group, at once, as its folder appears and at work: the watcher goes
  # too, and at least the run at work leaves its folder.
  mkdir group
  for moment in once appears work; do
    start group
    await group $moment
    stop KILL
    ended KILL $moment
  done
  count group
  [ $entries -gt 0 ] || fail "KILL to the group at work left nothing: the watcher outlived it"

  # The next run removes that, and nothing else: not a live run's folder, nor folders of other
  # names, nor a file or a link with a name of the target's kind.
  gone=$(sh -c 'echo $$')  # a process that has ended
  others="group/gm_fuzz_other_${gone}_abcdef group/gm_fuzz_abcdef group/$stem${gone}_fileAB group/$stem${gone}_linkAB"
  mkdir elsewhere group/gm_fuzz_other_${gone}_abcdef group/gm_fuzz_abcdef
  : >elsewhere/kept
  : >group/$stem${gone}_fileAB
  ln -s "$work/elsewhere" group/$stem${gone}_linkAB
  ls group >before
  start group
  await group work
  live=$fuzzer
  ls group | grep -vxF -f before >folder
  TMPDIR="$work/group" "$target" -runs=200 >log 2>&1 || fail "the run after a SIGKILL failed"
  [ -s folder ] && [ -d "group/$(cat folder)" ] || fail "the next run removed a live run's folder"
  fuzzer=$live
  stop INT
  ended INT work
  for kept in $others elsewhere/kept; do
    [ -e "$kept" ] || fail "the next run removed $kept"
  done
  rm -rf $others elsewhere
  empty "the run after a KILL to the group" group
  rm -rf ./*
done
exit $failed
