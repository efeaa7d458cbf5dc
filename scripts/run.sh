#!/bin/sh
# Sets up, builds and starts the program; arguments are passed to it.
set -e
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
exec build/torvane "$@"
