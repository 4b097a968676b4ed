#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 60) from its seed corpus in fuzz/corpus; what the
# fuzzer learns is kept in build-asan/fuzz-corpus, a crash input lands in build-asan/fuzz-crashes.
# Prints the executions per target; exits non-zero when any target found something.
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(expression print_commands gbk_text answer score_log command_line read_aloud)
bash scripts/asan-build.sh "${targets[@]/#/--target=fuzz_}" >/dev/null
source scripts/sanitizer-env.sh
mkdir -p build-asan/fuzz-crashes
failed=0
for name in "${targets[@]}"; do
  corpus=build-asan/fuzz-corpus/$name
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  log=build-asan/fuzz-$name.log
  if build-asan/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix=build-asan/fuzz-crashes/"$name"- "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: ${runs:-?} executions in ${seconds}s, no finding"
  else
    echo "fuzz_$name: FOUND A FAULT (input in build-asan/fuzz-crashes/):"
    tail -n 40 "$log"
    failed=1
  fi
done
exit $failed
