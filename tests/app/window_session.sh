#!/usr/bin/env bash
# The Linux editor on a display of its own, as a user meets it: started with a phone's
# repository text as its argument, one item removed and brought back with Ctrl+Z, the plugin
# saved each time and read back with plugwright-cli.
#   bash tests/app/window_session.sh PLUGWRIGHT PLUGWRIGHT-CLI REPOSITORY.txt
# Widgets are found where the editor says they are (its widget map), whatever this machine's
# fonts and style.
set -euo pipefail
editor=$(realpath "$1")
cli=$(realpath "$2")
repository=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
display_pid=
editor_pid=
finish() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "window_session: $*" >&2
  exit 1
}

display=$((100 + RANDOM % 400))
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
export DISPLAY=:$display
timeout 10 bash -c 'until xdpyinfo >/dev/null 2>&1; do sleep 0.2; done' || fail "Xvfb did not start"

map=$work/widgets.txt
. "$here/widget_map.sh"
. "$here/remove_and_undo.sh"

# The editor keeps its plugin folders beside itself when it may write there.
cp "$editor" "$work/plugwright"
name=$(basename "$repository")
cp "$repository" "$work/$name"
settings=$("$cli" dump --json "$work/$name" | python3 -c 'import json, sys
print(len(json.load(sys.stdin)["settings"]))')
(cd "$work" && QT_QPA_PLATFORM=xcb PLUGWRIGHT_WIDGET_MAP="$map" exec ./plugwright "$name") \
  >"$work/editor.log" 2>&1 &
editor_pid=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Qorvix Plugwright$' >/dev/null ||
  fail "no window of the editor appeared: $(cat "$work/editor.log")"
wait_for_map
sleep 1
remove_and_undo "$work/${name%.*}/${name%.*}.qvx" "$cli" "$settings"
echo "window_session: the editor opened $name at its start, removed an item and undid it"
