# Sourced by the window sessions: finds the editor's widgets where its widget map
# (PLUGWRIGHT_WIDGET_MAP) says they are, and clicks them there.
#   map=FILE; . widget_map.sh   (needs fail; defines wait_for_map, rect, click)

# Waits until the editor has written its map.
wait_for_map() {
  for _ in $(seq 40); do [ -s "$map" ] && return; sleep 0.5; done
  fail "the editor wrote no widget map"
}

# "left top width height" of a named widget, or of a list box's line ("RepoList:0"), in screen
# pixels.
rect() {
  local found
  found=$(awk -v name="$1" '$1 == name {print $2, $3, $4, $5}' "$map" | tr -d '\r')
  [ -n "$found" ] || fail "the widget map has no $1"
  echo "$found"
}

click() {
  local x y w h
  read -r x y w h < <(rect "$1")
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  sleep 0.5
}
