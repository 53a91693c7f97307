# Helpers for whole-program runs of korvex inside the sandbox of e2e-sandbox.sh. Sourced.

# Client area and control strip of the main window at start-up.
E2E_CLIENT_W=784
E2E_CLIENT_H=692 # the design client height and the menu bar over it
E2E_STRIP_H=149
E2E_SEARCH_HOSTS="www.google.pl www.google.com www.google.de www.google.it www.google.co.uk www.google.fr www.google.es www.bing.com"

e2e_fail() {
  echo "e2e: $*" >&2
  exit 1
}

# Refuses to go on unless this process is in the sandbox: only the loopback interface, no
# route off the machine, and every search host resolving to 127.0.0.1. Run right before
# anything that may load a search site.
e2e_assert_sandboxed() {
  [ "${KORVEX_E2E_INSIDE:-}" = 1 ] || e2e_fail "not inside e2e-sandbox.sh"
  local links
  links="$(ip -o link show | awk -F': ' '{print $2}' | sed 's/@.*//' | sort -u | tr '\n' ' ')"
  [ "$links" = "lo " ] || e2e_fail "network interfaces other than lo present: $links"
  if ip -4 route show | grep -q . || ip -6 route show | grep -v '^\(::1\|fe80\|local\)' | grep -q .; then
    e2e_fail "a route leads off the machine"
  fi
  local host addr
  for host in $E2E_SEARCH_HOSTS; do
    addr="$(getent hosts "$host" | awk '{print $1}' | head -n1)"
    [ "$addr" = 127.0.0.1 ] || e2e_fail "$host resolves to '$addr', not 127.0.0.1"
  done
}

# The pace of a short text in seconds, for waits that count paces: the real one unless
# e2e_quick_clock was called.
E2E_PACE=2

# Sets the clock of every korvex started after it to a quick pace: half a second for a short
# text. Only runs whose subject is not the pace use it. A page on loopback takes some
# milliseconds; TRIES (6 unless given) leave a busy machine room before a run gives up on a page.
#   e2e_quick_clock [TRIES]
e2e_quick_clock() {
  mkdir -p "$XDG_CONFIG_HOME/Korvex"
  printf '[run]\nsecond_ms=250\nanalysis_delay_ms=100\nmax_tries=%d\n' "${1:-6}" \
    >"$XDG_CONFIG_HOME/Korvex/Korvex.conf"
  E2E_PACE=0.5
}

# Waits N paces (a fraction too) of a short text.
e2e_paces() {
  sleep "$(awk -v n="$1" -v pace="$E2E_PACE" 'BEGIN { print n * pace }')"
}

# Starts the built korvex (with any arguments) from another working folder; sets KORVEX_PID.
e2e_start_korvex() {
  e2e_run_in_session "$KORVEX_BUILD_DIR/korvex" "$@"
  KORVEX_PID=$!
}

# Runs a command in the background the way korvex is run here: from another working folder,
# on the Xvfb display, with the browser's settings for root; its output goes to korvex.out.
e2e_run_in_session() {
  e2e_assert_sandboxed
  mkdir -p "$KORVEX_E2E_WORK/cwd"
  (
    cd "$KORVEX_E2E_WORK/cwd"
    export QT_QPA_PLATFORM=xcb
    export QTWEBENGINE_DISABLE_SANDBOX=1
    export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking --disable-component-update --no-first-run"
    exec "$@"
  ) >>"$KORVEX_E2E_WORK/korvex.out" 2>&1 &
}

# Ends a run: a last screenshot to look at (NAME in the run's folder), then korvex stopped.
#   trap 'e2e_finish NAME.png' EXIT
e2e_finish() {
  e2e_screenshot "$KORVEX_E2E_WORK/$1" || true
  e2e_stop_korvex
}

e2e_stop_korvex() {
  if [ -n "${KORVEX_PID:-}" ]; then
    kill "$KORVEX_PID" 2>/dev/null || true
    wait "$KORVEX_PID" 2>/dev/null || true
    KORVEX_PID=""
  fi
}

# Prints the id of the visible window of the given size whose title matches the pattern.
e2e_find_window() {
  local pattern="$1" width="$2" height="$3" timeout="${4:-60}" w geometry
  local deadline=$((SECONDS + timeout))
  while [ $SECONDS -lt $deadline ]; do
    for w in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
      geometry="$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
      if [ -z "$width" ] || { grep -qx "WIDTH=$width" <<<"$geometry" && grep -qx "HEIGHT=$height" <<<"$geometry"; }; then
        echo "$w"
        return 0
      fi
    done
    kill -0 "$KORVEX_PID" 2>/dev/null || e2e_fail "korvex exited: $(tail -n 20 "$KORVEX_E2E_WORK/korvex.out")"
    sleep 0.2
  done
  return 1
}

# Prints the main window's id once it is shown and the English start-up has asked for the
# international site's home page.
e2e_main_window() {
  local win
  win="$(e2e_find_window 'Korvex' "$E2E_CLIENT_W" "$E2E_CLIENT_H" 90)" || e2e_fail "the main window did not appear"
  e2e_wait_for "the international home page" 60 e2e_has_request $'^www.google.com\t/\t'
  echo "$win"
}

# Clicks at a point of a window, in its own coordinates.
e2e_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Clicks the middle of a button of the control strip given by its place and size there.
e2e_click_strip_button() {
  local win="$1" x="$2" y="$3" w="$4" h="$5"
  e2e_click "$win" $((x + w / 2)) $((E2E_CLIENT_H - E2E_STRIP_H + y + h / 2))
}

# The searches the fake site has had: one decoded q value a line.
e2e_searches() {
  awk -F'\t' '$2 ~ /^\/search\?/ {print $3}' "$KORVEX_E2E_LOG"
}

e2e_wait_for() {
  local what="$1" timeout="$2"
  shift 2
  local deadline=$((SECONDS + timeout))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "timed out waiting for $what"
    kill -0 "$KORVEX_PID" 2>/dev/null || e2e_fail "korvex exited while waiting for $what"
    sleep 0.2
  done
}

# The searches the site was asked, each as "host<TAB>decoded q", in order.
e2e_searches_by_host() {
  awk -F'\t' '$2 ~ /^\/search\?/ {print $1 "\t" $3}' "$KORVEX_E2E_LOG"
}

# Asks both engines from the next start on, as the user's choice beside the site selector.
e2e_choose_both_engines() {
  mkdir -p "$XDG_CONFIG_HOME/Korvex"
  printf '[search]\nengines=1\n' >>"$XDG_CONFIG_HOME/Korvex/Korvex.conf"
}

e2e_has_searches() {
  [ "$(e2e_searches | wc -l)" -ge "$1" ]
}

e2e_has_request() {
  grep -q "$1" "$KORVEX_E2E_LOG"
}

# Presses Return in the message box that the program shows with its own title, or with the
# title the pattern matches.
e2e_dismiss_box() {
  local pattern="${1:-^Korvex\$}" box
  box="$(e2e_find_window "$pattern" '' '' 30)" || e2e_fail "no message box appeared"
  xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
  xdotool mousemove --window "$box" 10 10
  xdotool key Return
  local deadline=$((SECONDS + 15))
  while xdotool search --onlyvisible --name "$pattern" 2>/dev/null | grep -qx "$box"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the message box did not close"
    sleep 0.2
  done
}

# Pastes the text of a file (UTF-8) with Ctrl+V into the focused control, as a user pastes
# text copied elsewhere; typing cannot be trusted with letters outside the keyboard layout.
e2e_paste_file() {
  local out="$KORVEX_E2E_WORK/clipboard.out"
  "$KORVEX_BUILD_DIR/tests/e2e/korvex_clipboard_owner" "$1" >"$out" 2>&1 &
  local owner=$!
  e2e_wait_for "the clipboard" 15 grep -q '^ready' "$out"
  xdotool key ctrl+v
  sleep 1 # the paste is a round trip between the two programs through the X server
  kill "$owner" 2>/dev/null || true
  wait "$owner" 2>/dev/null || true
}

# Saves a PNG of the whole screen.
e2e_screenshot() {
  mkdir -p "$(dirname "$1")"
  "$KORVEX_BUILD_DIR/tests/e2e/korvex_screen_grab" "$1" || e2e_fail "screenshot failed"
  echo "screenshot: $1"
}

# Compares plagiat.csv with the expected lines, given in UTF-8 with line feeds; the file must
# hold them in Windows-1250 with CR LF.
e2e_check_csv() {
  local csv="$1" expected_utf8="$2" expected="$KORVEX_E2E_WORK/expected.csv"
  iconv -f UTF-8 -t WINDOWS-1250 "$expected_utf8" | sed 's/$/\r/' >"$expected"
  [ -f "$csv" ] || e2e_fail "$csv was not written"
  if ! cmp -s "$expected" "$csv"; then
    echo "--- expected (hexdump)" >&2; od -c "$expected" >&2
    echo "--- $csv (hexdump)" >&2; od -c "$csv" >&2
    e2e_fail "$csv does not hold the expected lines"
  fi
}
