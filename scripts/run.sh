#!/bin/sh
# Sets up, builds the program with its helper and runtime files (not the tests) and starts it;
# arguments are passed to it. Packages are installed only when missing (as root); started
# through sudo, the build and the program run as the user who called sudo, so no settings or
# build files end up owned by root.
set -e
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build-for-invoking-user.sh torvane
exec scripts/as-invoking-user.sh build/torvane "$@"
