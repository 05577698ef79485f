#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for the given seconds, starting
# from its seed corpus in fuzz/corpus/<target>/ (the reading half of a loader,
# <loader>_read, from its loader's).
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# New inputs the fuzzer finds go to build-fuzz/corpus/<target>/, anything that
# fails to build-fuzz/findings/<target>/; the seed corpus is left as it is.
# Exits 1 when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true

if [ ! -f build-fuzz/CMakeCache.txt ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCOLMIRA_FUZZ=ON -DCOLMIRA_TESTS=OFF -DCOLMIRA_BENCH=OFF -DCOLMIRA_TOOLS=OFF "${launcher[@]}" >/dev/null
fi
cmake --build build-fuzz -j "$(nproc)" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do
    t="$(basename "$dir")"
    targets+=("$t")
    # The reading half of a loader starts from the loader's seeds.
    if [ -x "build-fuzz/bin/${t}_read" ]; then targets+=("${t}_read"); fi
  done
fi

export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/colmira-runtime-$(id -u)"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
for symbolizer in llvm-symbolizer llvm-symbolizer-14; do
  if command -v "$symbolizer" >/dev/null; then
    export ASAN_SYMBOLIZER_PATH="$(command -v "$symbolizer")"
    break
  fi
done
# Leak checking stays on, apart from one-off caches of system libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
for t in "${targets[@]}"; do
  program="build-fuzz/bin/$t"
  if [ ! -x "$program" ]; then
    echo "fuzz: no target $t" >&2
    failed+=("$t")
    continue
  fi
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  seeds="fuzz/corpus/$t"
  if [ ! -d "$seeds" ]; then seeds="fuzz/corpus/${t%_read}"; fi
  log="build-fuzz/findings/$t.log"
  echo "fuzz: $t for ${seconds}s"
  if "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$t/" "build-fuzz/corpus/$t" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "fuzz: $t ok, ${runs:-?} inputs (${rate:-?}/s)"
  else
    echo "fuzz: $t FOUND A FAULT; input in build-fuzz/findings/$t/, log $log" >&2
    grep -E -A30 "ERROR|runtime error|deadly signal" "$log" | head -60 >&2 || tail -40 "$log" >&2
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
