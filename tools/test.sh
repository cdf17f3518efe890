#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a normal
# build and in an AddressSanitizer + UndefinedBehaviorSanitizer build. Tests
# that need a real window run inside a virtual X server. The sanitizer build
# is made with clang and also builds the fuzz targets of Tests/Fuzz, which
# then run for QRN_FUZZ_SECONDS each (20 by default; tools/fuzz.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh" test
jobs="${QRN_JOBS:-$(nproc)}"
# A compiler cache, when one is installed, makes rebuilds of unchanged files free.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

run_build() {
  local dir="$1"; shift
  # Warnings are errors here (and so in CI), not in a user's own build.
  # A build folder made earlier with another compiler is made afresh.
  local compiler
  compiler="$(printf '%s\n' "$@" | sed -n 's/^-DCMAKE_CXX_COMPILER=//p')"
  if [ -n "$compiler" ] && [ -f "$dir/CMakeCache.txt" ] &&
     ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*$compiler\$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" -DQRN_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  # One virtual X server for the whole run; headless tests ignore it. A
  # failed test runs once more; a test that fails twice fails the run.
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 --repeat until-pass:2
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:suppressions=$root/tools/asan.supp"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The software GL driver of the virtual X server otherwise starts worker
# threads with the first window and never ends them; the leak checker's tracer
# can crash stopping them at a test program's exit. Drawing on the calling
# thread leaves a test program with no thread but its own when it ends.
export LP_NUM_THREADS=0

echo "=== normal build"
run_build "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "=== sanitizer build (clang, with the fuzz targets)"
run_build "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DQRN_SANITIZE=ON -DQRN_BUILD_BENCH=OFF -DQRN_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
echo "=== fuzz targets"
QRN_JOBS="$jobs" "$root/tools/fuzz.sh" "$root/build/asan"
