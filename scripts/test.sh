#!/bin/sh
# Sets up, builds everything and runs every test; started through sudo, the build and the
# tests run as the user who called sudo. CMAKE_BUILD_PARALLEL_LEVEL limits the jobs of both.
set -e
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build-for-invoking-user.sh
cd build
# A test that fails is run once more before it counts as failed: the tests on a real X server
# wait for a window manager, which a loaded machine may keep waiting past their time.
exec ../scripts/as-invoking-user.sh ctest --output-on-failure --repeat until-pass:2 \
    -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
