#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a normal
# build and in an AddressSanitizer + UndefinedBehaviorSanitizer build; between
# them it compiles every target in Release, as a user's build does. Tests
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
  # -noreset: by default the server resets whenever its last client leaves,
  # and a test connecting during that reset is dropped before its setup is
  # answered (a window that cannot be made, or SIGPIPE on the next request).
  # With tests coming and going in parallel that moment comes often.
  local out="$dir/Testing/Temporary/ctest-run.log" status=0
  mkdir -p "$(dirname "$out")"
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 --repeat until-pass:2 2>&1 |
    tee "$out" || status=$?
  # A test that passed only on its second try still has a fault (timing,
  # order, a shared file): named here so that it is mended, not retried.
  # ctest marks every failure with "***": "***Failed", "***Timeout", and a
  # crash as "SIGSEGV***Exception", "Subprocess aborted***Exception" and so
  # on; "***Skipped" is no failure.
  local retried
  retried="$(awk '/Test +#[0-9]+: [^ ]+ / {
                    name = $0; sub(/^.*Test +#[0-9]+: /, "", name); sub(/ .*$/, "", name)
                    if ($0 ~ /\*\*\*Skipped/) next
                    if ($0 ~ /\*\*\*/) failed[name] = 1; else if ($0 ~ / Passed /) passed[name] = 1
                  }
                  END { for (name in failed) if (name in passed) print name }' "$out" | sort)"
  if [ -n "$retried" ]; then
    echo "=== passed only on the retry (a fault to mend):"
    printf '  %s\n' $retried
  fi
  return "$status"
}

# intercept_tls_get_addr=0: this sanitizer runtime guesses the bounds of a
# dynamically loaded library's thread-local block from the 16 bytes before it,
# a header the C library no longer writes; when the block (a malloc'd chunk)
# happens to start 16 bytes into a page, it reads the allocator's own chunk
# header as bounds and the leak checker's tracer crashes at exit ("Tracer
# caught signal 11"). The blocks are heap chunks the C library still points
# to, so the leak checker finds what they hold without the interception.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:suppressions=$root/tools/asan.supp"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# A build that stops on a full disk is told from a fault of the code.
df -h "$root" | sed 's/^/=== disk: /'
echo "=== normal build"
run_build "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "=== release build (every default target compiled and linked, nothing run)"
# What a user's plain "cmake -DCMAKE_BUILD_TYPE=Release" builds: a template
# whose definition a file does not include links at -O2 and not at -O3, so
# only this configuration shows it. Without -Werror, as a user builds: a
# warning the optimiser finds there stops no one.
cmake -S "$root" -B "$root/build/release" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" -j "$jobs"
# Nothing runs from it: its disk goes to the sanitizer build.
rm -rf "$root/build/release"
echo "=== sanitizer build (clang, with the fuzz targets)"
df -h "$root" | sed 's/^/=== disk: /'
run_build "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DQRN_SANITIZE=ON -DQRN_BUILD_BENCH=OFF -DQRN_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
echo "=== fuzz targets"
QRN_JOBS="$jobs" "$root/tools/fuzz.sh" "$root/build/asan"
