#!/bin/sh
# Runs a command as the user who started the script through sudo, with that user's home and
# session, so that no settings or build files end up owned by root. Started as root without
# sudo, or as an ordinary user, the command runs as it is.
if [ "$(id -u)" = 0 ] && [ -n "$SUDO_USER" ] && [ "$SUDO_USER" != root ]; then
    user_home=$(getent passwd "$SUDO_USER" | cut -d: -f6)
    user_id=$(id -u "$SUDO_USER")
    runtime="/run/user/$user_id"
    set -- env HOME="$user_home" USER="$SUDO_USER" LOGNAME="$SUDO_USER" "$@"
    # The user's session folder and bus, when the user has a session.
    if [ -d "$runtime" ]; then
        set -- env XDG_RUNTIME_DIR="$runtime" "$@"
    fi
    if [ -S "$runtime/bus" ]; then
        set -- env DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus" "$@"
    fi
    exec runuser -u "$SUDO_USER" -- "$@"
fi
exec "$@"
