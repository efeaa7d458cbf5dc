#!/bin/sh
# Sets up, builds and starts the program; arguments are passed to it. Packages are installed
# only when missing (as root); started through sudo, the build and the program run as the
# user who called sudo, so no settings or build files end up owned by root.
set -e
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
# The build runs as the user who called sudo, unless that user cannot write the build folder
# (a checkout or an earlier build owned by root).
folder=build
[ -d build ] || folder=.
if [ "$(id -u)" = 0 ] && [ -n "$SUDO_USER" ] && ! runuser -u "$SUDO_USER" -- test -w "$folder"; then
    echo "$0: $SUDO_USER cannot write $(pwd)/$folder; building as root" >&2
    scripts/build.sh
else
    scripts/as-invoking-user.sh scripts/build.sh
fi
exec scripts/as-invoking-user.sh build/torvane "$@"
