#!/bin/sh
# Configures and builds into ./build: the given targets, or everything when none is given. An
# existing build folder is built as it is, whatever generator made it; a new one is made with
# Ninja. CMAKE_BUILD_PARALLEL_LEVEL limits the jobs that build at once.
set -e
cd "$(dirname "$0")/.."
if [ -f build/CMakeCache.txt ]; then
    cmake build
else
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ "$#" -gt 0 ]; then
    cmake --build build --target "$@"
else
    cmake --build build
fi
