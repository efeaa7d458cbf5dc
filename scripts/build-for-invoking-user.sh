#!/bin/sh
# Builds the given targets (all without any) as the user who called sudo, unless that user
# cannot write the build folder (a checkout or an earlier build owned by root); then as root.
set -e
cd "$(dirname "$0")/.."
folder=build
[ -d build ] || folder=.
if [ "$(id -u)" = 0 ] && [ -n "$SUDO_USER" ] && ! runuser -u "$SUDO_USER" -- test -w "$folder"; then
    echo "$0: $SUDO_USER cannot write $(pwd)/$folder; building as root" >&2
    exec scripts/build.sh "$@"
fi
exec scripts/as-invoking-user.sh scripts/build.sh "$@"
