#!/bin/sh
# Configures and builds into ./build. An existing build folder is built as it is, whatever
# generator made it; a new one is made with Ninja.
set -e
cd "$(dirname "$0")/.."
if [ -f build/CMakeCache.txt ]; then
    cmake build
else
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build
