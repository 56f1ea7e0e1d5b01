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
cp "$source_dir/scripts/run-example" "$source_dir/scripts/job-count" "$root/scripts/"
cp -r "$source_dir/examples" "$root/"
ln -s "$sim" "$root/build/host/tessarine-sim"
printf '#!/bin/sh\n' >"$root/scripts/install-deps"
printf '#!/bin/sh\necho "$*" >>"%s"\necho "[1/1] Linking CXX executable host/tessarine-sim"\n' \
  "$work/cmake-calls" >"$work/bin/cmake"
chmod +x "$root/scripts/install-deps" "$work/bin/cmake"

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# run-example ARGS...: its exit code in $code, its output in $said.
run_example() {
  code=0
  said=$(cd "$work" && env -u TESSARINE_SIM_HOME -u CMAKE_BUILD_PARALLEL_LEVEL PATH="$work/bin:$PATH" "$@" 2>&1) ||
    code=$?
}
expect_file() {
  [[ -f $1 ]] || fail "$2: $1 is missing"
}
# The user's file: PATH, made with the text "the user's".
plant() {
  mkdir -p "$(dirname "$1")"
  echo "the user's" >"$1"
}
kept() {
  [[ $(cat "$1" 2>/dev/null) == "the user's" ]]
}

# Folders refused whole, before anything is written: each case plants the user's files, names the
# folder given to run-example and the files that must be kept as they were.
linked_marker() {
  plant "$work/$1/drawing.svg"
  plant "$work/target-$1.txt"
  "${@:2}" "$work/target-$1.txt" "$work/$1/.made-by-run-example"
}
refused_folders=(
  # a folder of plain files, the workstation's check aside
  "user|plant $work/user/notes.txt|$work/user/notes.txt"
  "user-with-workstation|plant $work/user-with-workstation/notes.txt; plant $work/user-with-workstation/workstation/keep.txt|$work/user-with-workstation/notes.txt $work/user-with-workstation/workstation/keep.txt"
  # a folder the script made, whose workstation is the user's
  "marked|plant $work/marked/workstation/keep.txt; echo earlier >$work/marked/.made-by-run-example|$work/marked/workstation/keep.txt"
  # a folder under the script's own example-output is judged like any other
  "project/example-output/mine|plant $root/example-output/mine/drawing.svg; plant $root/example-output/mine/workstation/precious.txt|$root/example-output/mine/drawing.svg $root/example-output/mine/workstation/precious.txt"
  # a marker that is a link is not the script's
  "symlinked|linked_marker symlinked ln -s|$work/symlinked/drawing.svg $work/target-symlinked.txt"
  "hardlinked|linked_marker hardlinked ln|$work/hardlinked/drawing.svg $work/target-hardlinked.txt"
)
for case in "${refused_folders[@]}"; do
  IFS='|' read -r name setup keep <<<"$case"
  folder=$work/$name
  eval "$setup"
  run_example bash "$root/scripts/run-example" place-table "$folder"
  ((code == 2)) || fail "run-example into $name ended with $code, not 2: $said"
  [[ $said == *"holds files that run-example did not write; nothing was changed"* ]] ||
    fail "run-example into $name did not say why it refused: $said"
  for file in $keep; do
    kept "$file" || fail "run-example into $name did not keep $file"
  done
  [[ ! -e $folder/drawing.dgn.json && ! -e $folder/transcript.txt ]] || fail "run-example wrote into $name"
done
[[ ! -e $work/user/.made-by-run-example ]] || fail "run-example marked the user's folder"

# Wrong arguments are refused, naming what is wrong, before anything is made.
plant "$work/notes.txt"
refused_arguments=(
  "a file named as the folder|place-table $work/notes.txt|$work/notes.txt is not a folder"
  "a lone file|$work/notes.txt|$work/notes.txt is not a folder"
  "a third argument|place-table $work/third extra|takes at most two arguments"
)
for case in "${refused_arguments[@]}"; do
  IFS='|' read -r what arguments message <<<"$case"
  # shellcheck disable=SC2086 # the arguments are words
  run_example bash "$root/scripts/run-example" $arguments
  ((code == 2)) || fail "$what ended with $code, not 2: $said"
  [[ $said == *"$message"* ]] || fail "$what did not say \"$message\": $said"
done
kept "$work/notes.txt" || fail "run-example did not keep the file named as its folder"
[[ ! -e $work/third ]] || fail "run-example made a folder of a refused run"

# The build runs as many jobs as CMAKE_BUILD_PARALLEL_LEVEL says; a value that is none is refused
# before anything is made.
run_example env CMAKE_BUILD_PARALLEL_LEVEL=0 bash "$root/scripts/run-example" place-table "$work/zero"
((code == 2)) || fail "CMAKE_BUILD_PARALLEL_LEVEL=0 ended with $code, not 2: $said"
[[ ! -e $work/zero && ! -e $work/cmake-calls ]] || fail "run-example went on with CMAKE_BUILD_PARALLEL_LEVEL=0"
run_example env CMAKE_BUILD_PARALLEL_LEVEL=3 bash "$root/scripts/run-example" place-table "$work/three"
((code == 0)) || fail "CMAKE_BUILD_PARALLEL_LEVEL=3 ended with $code: $said"
grep -q -- "--build $root/build -j3 " "$work/cmake-calls" || fail "the build did not run 3 jobs: $(cat "$work/cmake-calls")"

# Help asked for is the usage, on the standard output, and nothing else happens.
for asked in --help -h "place-table --help"; do
  # shellcheck disable=SC2086
  run_example bash "$root/scripts/run-example" $asked
  ((code == 0)) || fail "run-example $asked ended with $code, not 0: $said"
  [[ $said == "usage: scripts/run-example [EXAMPLE] [FOLDER]"* && $said == *"update-table"* ]] ||
    fail "run-example $asked did not print the usage with the examples: $said"
done
[[ ! -e $root/example-output/drawing.svg && ! -e $work/--help ]] || fail "run-example ran when asked for help"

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

# The folders the script makes under example-output are its own at the next run, and so is
# example-output itself, which holds them; its marker is written afresh, not through a link.
plant "$work/linked-by-example-output.txt"
ln -s "$work/linked-by-example-output.txt" "$root/example-output/.made-by-run-example"
for run in "update-table" "update-table" "place-table"; do
  run_example bash "$root/scripts/run-example" "$run"
  ((code == 0)) || fail "run-example $run into example-output ended with $code: $said"
done
expect_file "$root/example-output/update-table/drawing.svg" "run-example update-table"
expect_file "$root/example-output/drawing.svg" "run-example"
kept "$work/linked-by-example-output.txt" || fail "run-example wrote its marker through a link"
[[ ! -L $root/example-output/.made-by-run-example ]] || fail "example-output's marker is still a link"
kept "$root/example-output/mine/workstation/precious.txt" || fail "run-example did not keep example-output/mine"

# The workstation TESSARINE_SIM_HOME names is used as it is, and named.
plant "$work/home/keep.txt"
run_example env TESSARINE_SIM_HOME=home bash "$root/scripts/run-example" place-table "$work/chosen"
((code == 0)) || fail "the run on TESSARINE_SIM_HOME ended with $code: $said"
[[ $said == *"on the workstation in $work/home (TESSARINE_SIM_HOME)"* ]] ||
  fail "the run did not name the workstation TESSARINE_SIM_HOME gave: $said"
kept "$work/home/keep.txt" || fail "a file of the chosen workstation was not kept"
expect_file "$work/home/registry.json" "the run on TESSARINE_SIM_HOME"
[[ ! -e $work/chosen/workstation ]] || fail "the run on TESSARINE_SIM_HOME made a workstation of its own"

((failures == 0)) && echo "run-example kept every folder it did not make"
exit $((failures > 0))
