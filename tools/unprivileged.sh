#!/bin/sh
# Runs a command as a user without administrator rights: when started as
# root, as "nobody" through setpriv. KW_UNPRIVILEGED tells the command so.
export KW_UNPRIVILEGED=1
if [ "$(id -u)" -eq 0 ]; then
  exec setpriv --reuid=65534 --regid=65534 --clear-groups env TMPDIR=/tmp HOME=/tmp "$@"
fi
exec "$@"
