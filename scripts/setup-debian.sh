#!/bin/sh
# Installs what the build, the tests (dbus-daemon for a private session bus; an X server, a
# window manager, the XTest library and a Chinese font for the tests on a real desktop) and
# the format check need on Debian 12, only when something is missing (which needs root).
set -e
packages="g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgtest-dev libjpeg62-turbo-dev libcanberra-dev clang-format dbus-daemon xvfb openbox libxtst-dev fonts-wqy-microhei"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" != 0 ]; then
        echo "Missing packages:$missing. Install them as root: sudo $0" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends $missing
fi
