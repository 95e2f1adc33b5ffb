#!/usr/bin/env bash
# Builds the program and its tests (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test; in CI (or with TSAN=1)
# also the tests of the parallel drawing under ThreadSanitizer, in build-tsan.
set -euo pipefail
cd "$(dirname "$0")"
# The time of each phase, printed at the end: "name seconds" lines.
phases=()
phase_start=$SECONDS
phase_done() { phases+=("$1 $((SECONDS - phase_start))"); phase_start=$SECONDS; }
./scripts/install-deps.sh
phase_done paquets
jobs=${JOBS:-$(nproc)}
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths relative to the checkout, so that another clone reuses the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
# The checked build is compiled by clang: its UndefinedBehaviorSanitizer keeps
# its check data out of AddressSanitizer's registered globals, which gcc
# registers one by one at every start of every test process (93 % of them,
# over a second of each process's start in the largest test binaries).
# A build folder configured for another compiler is configured afresh.
if [ -f build/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' build/CMakeCache.txt; then
  rm -rf build/CMakeCache.txt build/CMakeFiles
fi
# The benchmarks are built with the tests (not run): one that no longer
# builds fails here, not first in ./bench.sh.  A compiler warning fails the
# build.
CXX=clang++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRAVELUNE_SANITIZE=ON -DGRAVELUNE_TESTS=ON \
  -DGRAVELUNE_BENCH=ON -DGRAVELUNE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
phase_done construction
# The CUPS queue of the printing tests (cups-pdf, files in build/cups-pdf);
# without it those tests skip, saying why (with CI=true they fail).
./scripts/file-cups-pdf.sh "$PWD/build/cups-pdf" ||
  echo "file CUPS absente : les tests d'impression CUPS sont sautés (en échec avec CI=true)"
# The tests, then the fuzz targets on a fixed time budget (always in CI, on
# demand with FUZZ=1 here); a failure of one does not hide the other's result.
tests=0
(
  export QT_QPA_PLATFORM=offscreen
  # The leak checker does not follow the dynamic TLS of loaded modules
  # (intercept_tls_get_addr=0): on this glibc it guesses the blocks' bounds
  # from the heap bytes before them and, when those happen to look like a
  # header, crashes on an invented range.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  cd build
  ctest -j "$jobs" --output-on-failure --timeout 600 "$@"
) || tests=$?
phase_done tests
# ThreadSanitizer: only the parallel tests' binary is built.
tsan=
if [ "${CI:-}" = "true" ] || [ -n "${TSAN:-}" ]; then
  tsan=0
  (
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVELUNE_TSAN=ON -DGRAVELUNE_TESTS=ON \
      -DGRAVELUNE_GUI=ON >/dev/null
    cmake --build build-tsan -j "$jobs" --target paralleles_tests
    cd build-tsan
    ctest -j "$jobs" --output-on-failure --timeout 600 -R '^Tsan\.'
  ) || tsan=$?
  phase_done tsan
fi
fuzz=
if [ "${CI:-}" = "true" ] || [ -n "${FUZZ:-}" ]; then
  fuzz=0
  ./scripts/fuzz.sh "${FUZZ_SECONDS:-15}" || fuzz=$?
  phase_done fuzz
fi
for phase in "${phases[@]}"; do
  printf 'durée %-12s %4d min %02d s\n' "${phase% *}" $((${phase#* } / 60)) $((${phase#* } % 60))
done
if [ "$tests" -eq 0 ]; then echo "tests: réussis"; else echo "tests: ÉCHEC (ctest, code $tests)"; fi
if [ -n "$tsan" ]; then
  if [ "$tsan" -eq 0 ]; then echo "tsan: réussi"; else echo "tsan: ÉCHEC (code $tsan)"; fi
fi
if [ -n "$fuzz" ]; then
  if [ "$fuzz" -eq 0 ]; then echo "fuzz: réussi"; else echo "fuzz: ÉCHEC (code $fuzz)"; fi
fi
[ "$tests" -eq 0 ] && [ "${tsan:-0}" -eq 0 ] && [ "${fuzz:-0}" -eq 0 ]
