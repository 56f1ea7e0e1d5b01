#!/usr/bin/env bash
# The number of jobs the scripts run at once: CMAKE_BUILD_PARALLEL_LEVEL when set, else one per
# core; a value that is no number of jobs is refused. run-shuffled splits the scenario tests into
# that many shards, so that a shared machine keeps its other cores.
#   job-count.sh SOURCE_DIR
set -euo pipefail
scripts=$1/scripts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

cases=(
  "unset|$(nproc)|0"
  "1|1|0"
  "3|3|0"
  "0|CMAKE_BUILD_PARALLEL_LEVEL must be a number of jobs, 1 or more, not \"0\"|2"
  "-2|not \"-2\"|2"
  "4x|not \"4x\"|2"
  "03|3|0"
  "0000|not \"0000\"|2"
)
for case in "${cases[@]}"; do
  IFS='|' read -r level expected code <<<"$case"
  status=0
  if [[ $level == unset ]]; then
    said=$(env -u CMAKE_BUILD_PARALLEL_LEVEL "$scripts/job-count" 2>&1) || status=$?
  else
    said=$(CMAKE_BUILD_PARALLEL_LEVEL=$level "$scripts/job-count" 2>&1) || status=$?
  fi
  ((status == code)) || fail "CMAKE_BUILD_PARALLEL_LEVEL $level: exit $status, not $code: $said"
  [[ $said == *"$expected"* ]] || fail "CMAKE_BUILD_PARALLEL_LEVEL $level: said \"$said\", not \"$expected\""
done

# run-shuffled on a build whose scenario tests only say which shard they are.
mkdir -p "$work/build/tests/scenarios"
cat >"$work/build/tests/scenarios/test_scenarios" <<SHARD
#!/bin/sh
echo "\$GTEST_SHARD_INDEX of \$GTEST_TOTAL_SHARDS" >>"$work/shards"
SHARD
chmod +x "$work/build/tests/scenarios/test_scenarios"
CMAKE_BUILD_PARALLEL_LEVEL=3 "$scripts/run-shuffled" "$work/build" 7 >/dev/null ||
  fail "run-shuffled failed on a build that passes"
shards=$(sort "$work/shards" | paste -sd, -)
[[ $shards == "0 of 3,1 of 3,2 of 3" ]] || fail "run-shuffled ran the shards $shards, not 3"

((failures == 0)) && echo "the scripts run as many jobs as they are given"
exit $((failures > 0))
