#!/usr/bin/env bash
# Runs the fuzz targets of a build made with -DQRN_FUZZ=ON (tools/test.sh
# makes one in build/asan), each for a bounded time, QRN_JOBS at a time.
#
#   tools/fuzz.sh [BUILD_DIR] [TARGET...]     (default build/asan, every target)
#   QRN_FUZZ_SECONDS=600 tools/fuzz.sh         the long run: ten minutes each
#
# Each target starts from its seeds: the files named on the "// Seeds:" line
# at the top of Tests/Fuzz/<Target>.cpp (globs from the project root) and
# those in Tests/Fuzz/Seeds/<Target>/. What it learns is kept in
# BUILD_DIR/fuzz/<Target>/corpus for the next run; an input that fails is
# written beside it (crash-*, leak-*, timeout-*, oom-*) and the run fails.
set -euo pipefail
shopt -s globstar nullglob
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/asan}"
[ $# -gt 0 ] && shift
seconds="${QRN_FUZZ_SECONDS:-20}"
# The sanitizer settings of the test command, unless the caller has its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:suppressions=$root/tools/asan.supp}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
jobs="${QRN_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/Tests/Fuzz/Fuzz*; do
    [ -x "$exe" ] && [ -f "$exe" ] && targets+=("$(basename "$exe" | sed 's/^Fuzz//')")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz targets in $build (configure with -DQRN_FUZZ=ON)." >&2
  exit 1
fi

run_target() {
  local name="$1" work="$build/fuzz/$1"
  mkdir -p "$work/corpus"
  local seeds=()
  local line
  line="$(grep -m1 '^// Seeds:' "$root/Tests/Fuzz/$name.cpp" | sed 's|^// Seeds:||' || true)"
  (cd "$root" && for pattern in $line; do for f in $pattern; do [ -f "$f" ] && cp -f "$f" "$work/corpus/"; done; done)
  [ -d "$root/Tests/Fuzz/Seeds/$name" ] && seeds+=("$root/Tests/Fuzz/Seeds/$name")
  # Inputs beyond 64 KiB only slow the search; 2 GiB of memory at most.
  if "$build/Tests/Fuzz/Fuzz$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/" \
      "$work/corpus" "${seeds[@]}" >"$work/last.log" 2>&1; then
    echo "$name ok $(grep -m1 'stat::number_of_executed_units' "$work/last.log" | awk '{print $2}')"
  else
    echo "$name FAILED $work/last.log"
    grep -m1 -A12 'ERROR\|==ERROR\|runtime error\|deadly signal' "$work/last.log" | head -20 >&2 || true
  fi
}
export -f run_target
export root build seconds

echo "Fuzzing ${#targets[@]} targets for ${seconds} s each, $jobs at a time."
results="$(printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ {})"
printf '%-16s %-7s %s\n' target result 'executions (or the log of the failure)'
echo "$results" | sort | awk '{printf "%-16s %-7s %s\n", $1, $2, $3}'
! echo "$results" | grep -q FAILED
