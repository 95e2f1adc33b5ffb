#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a fixed time, several
# at once (one core each, as many as the cores and the memory allow):
# scripts/fuzz.sh [seconds per target]   (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${FUZZ_SECONDS:-15}}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRAVELUNE_FUZZ=ON -DGRAVELUNE_TESTS=OFF >/dev/null
# The fuzz targets only (and the libraries they link), not cavtool.
mapfile -t fuzz_targets < <(for f in fuzz/*_fuzz.cpp; do basename "$f" .cpp; done)
cmake --build build-fuzz -j "${JOBS:-$(nproc)}" --target "${fuzz_targets[@]}" >/dev/null
# Each target may take up to its RSS limit (2 GB): no more targets at once
# than the available memory holds.
rss_mb=2048
available_mb=$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo 2>/dev/null || echo 0)
parallel=${JOBS:-$(nproc)}
by_memory=$((available_mb / (rss_mb + 512)))
[ "$by_memory" -lt "$parallel" ] && parallel=$by_memory
[ "$parallel" -lt 1 ] && parallel=1

# run_target <binary>: one target on a fresh corpus; its verdict in
# build-fuzz/<name>.verdict ("ok" or "fault").
run_target() {
  local t=$1 name corpus
  name=$(basename "$t" _fuzz)
  corpus=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
  # The Therion scrap reader also starts from the real scraps of the fixtures.
  if [ "$name" = scrap_th2 ]; then cp tests/fixtures/therion/*.th2 "$corpus/"; fi
  if "$t" "$corpus" -max_total_time="$seconds" -rss_limit_mb="$rss_mb" -timeout=10 -print_final_stats=0 \
      -close_fd_mask=3 >"build-fuzz/$name.log" 2>&1; then
    echo ok >"build-fuzz/$name.verdict"
  else
    echo fault >"build-fuzz/$name.verdict"
  fi
  rm -rf "$corpus"
  # The folders the target wrote its inputs in (one per process).
  rm -rf /tmp/gravelune-"$name"-fuzz*
}

targets=()
for t in build-fuzz/fuzz/*_fuzz; do
  [ -x "$t" ] || continue
  targets+=("$t")
  rm -f "build-fuzz/$(basename "$t" _fuzz).verdict"
done
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
wait || true

# The verdicts in the targets' order; a fault shows the end of its log.
status=0
for t in "${targets[@]}"; do
  name=$(basename "$t" _fuzz)
  if [ "$(cat "build-fuzz/$name.verdict" 2>/dev/null)" = ok ]; then
    echo "fuzz $name: ${seconds}s sans défaut"
  else
    echo "fuzz $name: DÉFAUT (build-fuzz/$name.log)"
    tail -40 "build-fuzz/$name.log"
    status=1
  fi
done
exit $status
