# Sourced by the window sessions, once the editor shows a phone's repository opened at its start
# and its widget map: the first line chosen and removed with "Remove item", the plugin saved;
# Ctrl+Z, and the plugin saved again. The saved packages, read with the Linux plugwright-cli,
# must hold one item less, then every item again, the removed one first.
#   remove_and_undo PACKAGE LINUX-PLUGWRIGHT-CLI SETTINGS   (needs map, fail, widget_map.sh)

# Clicks "Save plugin" and closes its "Готово!" message; prints the keys of the saved items.
save_and_list_keys() {
  local package=$1 cli=$2 before=""
  [ -f "$package" ] && before=$(stat -c %Y.%s "$package")
  click Button11
  for _ in $(seq 30); do
    [ -f "$package" ] && [ "$(stat -c %Y.%s "$package")" != "$before" ] && break
    sleep 0.5
  done
  sleep 1
  xdotool key Return
  sleep 0.5
  "$cli" export "$package" | python3 -c 'import json, sys
print(" ".join(item["key"] for item in json.load(sys.stdin)["items"]))'
}

remove_and_undo() {
  local package=$1 cli=$2 settings=$3 keys all
  click RepoList:0
  click Button3
  keys=$(save_and_list_keys "$package" "$cli") || fail "no package was saved after Remove item"
  [ "$(wc -w <<<"$keys")" -eq $((settings - 1)) ] ||
    fail "after Remove item the package holds the keys $keys, not $((settings - 1))"
  # The focus is on "Remove item", so the key reaches the window's undo.
  click Button3
  xdotool key ctrl+z
  sleep 0.5
  all=$(save_and_list_keys "$package" "$cli") || fail "no package was saved after Ctrl+Z"
  [ "$(wc -w <<<"$all")" -eq "$settings" ] ||
    fail "after Ctrl+Z the package holds the keys $all, not $settings"
  [ "${all#* }" = "$keys" ] || fail "Ctrl+Z did not bring back the first item: $all"
  echo "remove_and_undo: Remove item left $keys; Ctrl+Z brought back $all"
}
