#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for SECONDS (default 60):
#   bash scripts/fuzz.sh [SECONDS]
# The corpus grows under build-fuzz/corpus; a crash leaves its input in build-fuzz/.
# Not part of the test suite: the clang build of the engine and game takes minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

if ! command -v clang++ >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DOUTPOST_FUZZ=ON -DOUTPOST_TESTS=OFF -DOUTPOST_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target SettingsFileFuzz DataLoadFuzz

mkdir -p build-fuzz/corpus/settings build-fuzz/corpus/data
printf '{"CurrentLevel": 3, "CurrentMoney": 250, "IsTutorial": 1}' >build-fuzz/corpus/settings/good.json
printf '{"CurrentMoney": 700, "CurrentLevel": "four", "IsTutorial": 1.5}' >build-fuzz/corpus/settings/damaged.json
cp data/scenes/*.json build-fuzz/corpus/data/

# Every settings input is written and repaired with fsync: on tmpfs that costs nothing.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
cd build-fuzz
for target in SettingsFileFuzz:settings DataLoadFuzz:data; do
  name="${target%%:*}"
  echo "== $name for ${seconds}s"
  "fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 "corpus/${target##*:}" 2>&1 |
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)|ERROR|SUMMARY|==[0-9]+==" || true
  test "${PIPESTATUS[0]}" -eq 0
done
