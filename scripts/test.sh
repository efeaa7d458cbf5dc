#!/bin/sh
# Sets up, builds and runs every test; started through sudo, the build and the tests run as
# the user who called sudo.
set -e
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build-for-invoking-user.sh
cd build
exec ../scripts/as-invoking-user.sh ctest --output-on-failure -j "$(nproc)"
