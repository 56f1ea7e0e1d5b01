#!/usr/bin/env bash
# scripts/run-example run as a user runs it, on a copy of the project whose build step is stood in
# for (the simulator is the built one): it writes only into folders it made or found empty, refuses
# a folder of the user's before changing anything, replaces its own workstation at each run, and
# runs on the workstation TESSARINE_SIM_HOME names, keeping what is there.
#   run-example-folders.sh SOURCE_DIR TESSARINE_SIM
set -euo pipefail
source_dir=$1
sim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

root=$work/project
mkdir -p "$root/scripts" "$root/build/host" "$work/bin"
cp "$source_dir/scripts/run-example" "$root/scripts/"
cp -r "$source_dir/examples" "$root/"
ln -s "$sim" "$root/build/host/tessarine-sim"
printf '#!/bin/sh\n' >"$root/scripts/install-deps"
printf '#!/bin/sh\necho "[1/1] Linking CXX executable host/tessarine-sim"\n' >"$work/bin/cmake"
chmod +x "$root/scripts/install-deps" "$work/bin/cmake"

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# run-example ARGS...: its exit code in $code, its output in $said.
run_example() {
  code=0
  said=$(cd "$work" && env -u TESSARINE_SIM_HOME PATH="$work/bin:$PATH" "$@" 2>&1) || code=$?
}
expect_file() {
  [[ -f $1 ]] || fail "$2: $1 is missing"
}

# A folder of the user's, and one whose workstation is the user's, are refused whole.
for planted in "user/notes.txt user/workstation/keep.txt" "marked/workstation/keep.txt"; do
  folder=$work/${planted%%/*}
  for file in $planted; do
    mkdir -p "$(dirname "$work/$file")"
    echo "the user's" >"$work/$file"
  done
  [[ $folder == */marked ]] && echo "an earlier run" >"$folder/.made-by-run-example"
  run_example bash "$root/scripts/run-example" place-table "$folder"
  ((code == 2)) || fail "run-example into $folder ended with $code, not 2: $said"
  [[ $said == *"holds files that run-example did not write; nothing was changed"* ]] ||
    fail "run-example into $folder did not say why it refused: $said"
  for file in $planted; do
    [[ $(cat "$work/$file" 2>/dev/null) == "the user's" ]] || fail "$file was not kept"
  done
  [[ ! -e $folder/drawing.svg ]] || fail "run-example wrote into $folder"
done
[[ ! -e $work/user/.made-by-run-example ]] || fail "run-example marked the user's folder"

# An empty folder becomes the script's: a second run replaces its workstation with a fresh one.
mkdir "$work/empty"
for run in first second; do
  run_example bash "$root/scripts/run-example" "$work/empty"
  ((code == 0)) || fail "the $run run into an empty folder ended with $code: $said"
  expect_file "$work/empty/drawing.svg" "the $run run"
  expect_file "$work/empty/workstation/registry.json" "the $run run"
  [[ $said == *"on a fresh workstation in $work/empty/workstation"* ]] ||
    fail "the $run run did not say where its workstation is: $said"
  [[ $run == first ]] && echo "left by the first run" >"$work/empty/workstation/stale.txt"
done
[[ ! -e $work/empty/workstation/stale.txt ]] || fail "the second run did not start on a fresh workstation"

# The workstation TESSARINE_SIM_HOME names is used as it is, and named.
mkdir -p "$work/home"
echo "the user's" >"$work/home/keep.txt"
run_example env TESSARINE_SIM_HOME=home bash "$root/scripts/run-example" place-table "$work/chosen"
((code == 0)) || fail "the run on TESSARINE_SIM_HOME ended with $code: $said"
[[ $said == *"on the workstation in $work/home (TESSARINE_SIM_HOME)"* ]] ||
  fail "the run did not name the workstation TESSARINE_SIM_HOME gave: $said"
[[ $(cat "$work/home/keep.txt") == "the user's" ]] || fail "a file of the chosen workstation was not kept"
expect_file "$work/home/registry.json" "the run on TESSARINE_SIM_HOME"
[[ ! -e $work/chosen/workstation ]] || fail "the run on TESSARINE_SIM_HOME made a workstation of its own"

((failures == 0)) && echo "run-example kept every folder it did not make"
exit $((failures > 0))
