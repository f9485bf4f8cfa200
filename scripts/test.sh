#!/bin/bash
# The whole test run: dependencies, a fresh build and the suite, the suite once
# more under AddressSanitizer + UndefinedBehaviorSanitizer, and the threaded
# tests under ThreadSanitizer.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh || exit 1
jobs=$(nproc)
# An outer make's flags and directory messages must not reach the builds.
unset MAKEFLAGS MFLAGS MAKELEVEL
status=0
summary=()

run_suite() {  # name, build dir, build target, ctest args, cmake args...
  local name=$1 dir=$2 target=$3 ctest_args=$4; shift 4
  rm -rf "$dir"
  if ! cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$dir.configure.log" 2>&1; then
    cat "$dir.configure.log"; summary+=("$name: configure FAILED"); status=1; return
  fi
  echo "== $name: building $dir/ (log: $dir.build.log)"
  if ! cmake --build "$dir" -j"$jobs" --target "$target" >"$dir.build.log" 2>&1; then
    grep -E -A3 "error:|FAILED:|undefined reference" "$dir.build.log" | head -60
    summary+=("$name: build FAILED"); status=1; return
  fi
  local out
  out=$(cd "$dir" && ctest --output-on-failure --timeout 600 -j"$jobs" $ctest_args 2>&1)
  local rc=$?
  echo "$out"
  summary+=("$name: $(echo "$out" | grep -E 'tests passed|No tests were found' | tail -1)")
  ((rc)) && status=1
}

# Line tables are all a report needs; full debug information and -O2 under the
# sanitizers cost more than half the build time of the run.
plain_flags=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
checked_flags=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")

export ASAN_OPTIONS=detect_leaks=1
# Leaks of system libraries (fontconfig keeps its caches to the end) are not ours.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
run_suite "plain" build all "" "${plain_flags[@]}"
# Benchmarks measure speed; under the sanitizers they would only cost build time.
run_suite "asan+ubsan" build-asan all "" -DORB_SANITIZE=ON -DORB_BENCH=OFF "${checked_flags[@]}"
# Qt is not instrumented either: its own thread pools (image drawing, file
# dialogs) synchronise out of sight, so calls it makes into the sanitizer's
# memory functions are not judged; our code's accesses all are.
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp ignore_noninstrumented_modules=1"
run_suite "tsan (threaded)" build-tsan threaded_tests "-L threaded" -DORB_TSAN=ON "${checked_flags[@]}"
echo
echo "==== Test summary ===="
printf '%s\n' "${summary[@]}"
exit $status
