#!/bin/sh
# Runs a test inside a private D-Bus session with an unlocked gnome-keyring
# Secret Service and a throw-away HOME, removed afterwards. The keyring gets
# a password of its own: with an empty one gnome-keyring makes no login
# keyring at all (and would keep it unencrypted).
home=$(mktemp -d /tmp/velk-keyring-XXXXXX)
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
unset DBUS_SESSION_BUS_ADDRESS
dbus-run-session -- sh -c 'echo -n "velk-test-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null; exec "$0"' "$1"
status=$?
rm -rf "$home"
exit $status
