#!/bin/sh
# Installs what the build needs on Debian 12 (as root), only when something is missing.
set -e
packages="g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgtest-dev libjpeg62-turbo-dev libcanberra-dev"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends $missing
fi
