#!/usr/bin/env bash
# Builds the fuzz targets with clang into the folder given as $1 (default build/fuzz) and runs
# each for FUZZ_SECONDS seconds (default 30), all at once, on a copy of its seed corpus in
# that folder. Fails when a target finds a crash, a leak, a hang or a broken invariant, or when
# a saved reproducer of fuzz/regressions/ fails again. Without clang++ or libFuzzer it says so
# and succeeds.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/fuzz}"
seconds="${FUZZ_SECONDS:-30}"
targets=(fuzz_loader fuzz_classify fuzz_pipeline fuzz_settings fuzz_quick_test)

skip() {
    echo "fuzz: skipped, $1"
    exit 0
}

find_clang() {
    local candidate
    for candidate in clang++ clang++-14 clang++-15 clang++-16; do
        if command -v "$candidate" >/dev/null 2>&1 &&
            "$candidate" --version 2>/dev/null | grep -q clang; then
            command -v "$candidate"
            return 0
        fi
    done
    return 1
}

has_libfuzzer() {
    local probe
    probe="$(mktemp -d)"
    printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
        'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
        >"$probe/probe.cpp"
    local result=0
    "$1" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
        >/dev/null 2>&1 || result=1
    rm -rf "$probe"
    return "$result"
}

# The reproducers of crashes found and fixed: each must now run through cleanly.
run_regressions() {
    local target="$1" folder="$root/fuzz/regressions/$1"
    [ -d "$folder" ] || return 0
    local files=()
    while IFS= read -r -d '' file; do files+=("$file"); done \
        < <(find "$folder" -type f -print0 | sort -z)
    [ "${#files[@]}" -gt 0 ] || return 0
    echo "fuzz: $target on ${#files[@]} saved reproducer(s)"
    "$build/fuzz/$target" -rss_limit_mb=2048 -timeout=60 "${files[@]}" \
        >"$build/logs/$target.regressions.log" 2>&1 || {
        tail -n 40 "$build/logs/$target.regressions.log"
        return 1
    }
}

max_len() {
    case "$1" in
    fuzz_classify) echo 4096 ;;
    *) echo 65537 ;;
    esac
}

# One target for the bounded time; its log and any crash input stay in the build folder.
run_target() {
    local target="$1"
    local corpus="$build/corpus/$target" artifacts="$build/artifacts/$target/"
    rm -rf "$corpus" "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    cp "$root/fuzz/corpus/$target/"* "$corpus/"
    (cd "$build" && "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -timeout=60 -max_len="$(max_len "$target")" -print_final_stats=1 \
        -artifact_prefix="$artifacts" "$corpus") >"$build/logs/$target.log" 2>&1
}

clang="$(find_clang)" || skip "clang++ not found"
has_libfuzzer "$clang" || skip "$clang cannot link libFuzzer (-fsanitize=fuzzer)"
command -v cmake >/dev/null 2>&1 || skip "cmake not found"

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
mkdir -p "$build"
build="$(cd "$build" && pwd)"
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$clang" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATENA_BUILD_FUZZ=ON -DCATENA_BUILD_WINDOW=OFF \
    -DCATENA_BUILD_TESTS=OFF -DCATENA_BUILD_BENCH=OFF -DCATENA_LLD=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# The pipeline target's files: in memory where the system offers it (twice as fast), else in
# the build folder.
mkdir -p "$build/logs"
scratch="$(mktemp -d /dev/shm/catena-fuzz.XXXXXX 2>/dev/null)" || {
    mkdir -p "$build/tmp"
    scratch="$(mktemp -d "$build/tmp/catena-fuzz.XXXXXX")"
}
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=0
for target in "${targets[@]}"; do
    run_regressions "$target" || failed=1
done

echo "fuzz: ${targets[*]} for $seconds s each"
pids=()
for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
done
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if wait "${pids[$i]}"; then
        runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" |
            grep -o '[0-9]*$' || echo '?')"
        echo "fuzz: $target passed ($runs runs)"
    else
        failed=1
        echo "fuzz: $target FAILED; log $build/logs/$target.log, input in $build/artifacts/$target/"
        tail -n 60 "$build/logs/$target.log"
    fi
done
exit "$failed"
