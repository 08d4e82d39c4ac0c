#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one.
#   fuzz/run.sh [SECONDS]   each target for SECONDS (default 5) from its seeds in fuzz/corpus/<target>/
# New inputs go to build-fuzz/corpus/<target>/, findings to build-fuzz/findings/; a finding fails
# the run and names the file to keep under fuzz/corpus/<target>/ as a regression seed.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
seconds=${1:-5}
if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
fi
if ! cmake --build build-fuzz >build-fuzz/build.log 2>&1; then
  cat build-fuzz/build.log
  exit 1
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for bin in build-fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  target=${name#fuzz_}
  mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target" "fuzz/corpus/$target"
  log="build-fuzz/$name.log"
  if "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="build-fuzz/findings/$target/" \
       "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(grep -o 'DONE.*' "$log" | head -1 || true)
    echo "fuzz $target: ok ${runs:-}"
  else
    echo "fuzz $target: FAILED, finding in build-fuzz/findings/$target/ (log $log):"
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -5
    status=1
  fi
done
exit $status
