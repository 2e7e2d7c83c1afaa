#!/usr/bin/env bash
# Starts the program under Xvfb on a generated league, with a HOME of its own,
# goes through a match night from the main menu to the results and writes a
# screenshot of each main screen into a folder.
#
#   bash tools/screenshots.sh [--large] [--build DIR] [--metainfo] [OUT_DIR]
#
# --large    the large generated league instead of the small one
# --metainfo also write the score entry picture of the AppStream metadata
#            (resources/desktop/screenshots/score-entry.png, 64 colours)
# --build    the build folder (default build/pkg; configured as a Release
#            build with the league generator when it holds none)
# OUT_DIR    where the PNG files go (default build/screenshots)
#
# Needs xvfb-run, xdotool and ImageMagick's import (tools/deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

size=--small
build=build/pkg
out=build/screenshots
inner=no
metainfo=no
while [ $# -gt 0 ]; do
  case "$1" in
    --large) size=--large ;;
    --small) size=--small ;;
    --build) build="$2"; shift ;;
    --under-xvfb) inner=yes ;;
    --metainfo) metainfo=yes ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) out="$1" ;;
  esac
  shift
done

if [ "$inner" = no ]; then
  for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run bash tools/deps.sh" >&2; exit 1; }
  done
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPINORA_TESTS=OFF -DPINORA_BENCH=ON
  elif ! grep -q '^PINORA_BENCH:BOOL=ON' "$build/CMakeCache.txt"; then
    cmake -S . -B "$build" -DPINORA_BENCH=ON
  fi
  cmake --build "$build" --target pinora pinora_generate -j"$(nproc)"
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
    bash "$0" --under-xvfb "$size" --build "$build" $([ "$metainfo" = yes ] && echo --metainfo) "$out"
fi

# From here on: inside the X server that xvfb-run started.
pinora="$PWD/$build/src/app/pinora"
generate="$PWD/$build/bench/pinora_generate"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

home="$(mktemp -d /tmp/pinora-shots.XXXXXX)"
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  rm -rf "$home"
}
trap cleanup EXIT

export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
folder="$XDG_DATA_HOME/Pinora32"
mkdir -p "$folder"
"$generate" "$size" "$folder/Pinora.mdb"

"$pinora" >"$home/pinora.log" 2>&1 &
app_pid=$!

# The main window: its title names the program.
win=""
for _ in $(seq 1 100); do
  win="$(xdotool search --onlyvisible --name 'Pinora32' 2>/dev/null | head -1 || true)"
  [ -n "$win" ] && break
  kill -0 "$app_pid" 2>/dev/null || { cat "$home/pinora.log" >&2; echo "the program ended at start" >&2; exit 1; }
  sleep 0.2
done
[ -n "$win" ] || { echo "no main window appeared" >&2; exit 1; }
# No window manager here: place the window, size it to hold the widest screen
# (the lane chart) and give it the keyboard.
xdotool windowmove --sync "$win" 0 0
xdotool windowsize --sync "$win" 1280 720
xdotool windowfocus --sync "$win"
sleep 1.5

pause() { sleep "${1:-1}"; }
keys() { xdotool key --delay 150 "$@"; pause; }
typed() { xdotool type --delay 120 "$1"; pause; }
# A message box answered with a key. With no window manager the keyboard
# does not come back to the main window when the box closes: keys still
# reach it under the mouse, but its menus' Alt keys do not work until it
# has the keyboard again.
answer() { keys "$@"; xdotool windowfocus --sync "$win"; pause 0.3; }
# A click at a point of the main window's client area.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; pause 0.5; }
# The main window's area of the screen, so that message boxes over it are in
# the picture too.
shot() {
  pause 0.5
  import -window root -crop 1280x720+0+0 +repage "$out/$1.png"
  echo "$out/$1.png"
}

shot 01-main-menu

# The greeting (a click on the menu's background) and the version window from
# its バージョン button, each closed with Escape.
click 227 230
shot 02-greeting
keys alt+v
shot 03-version
keys Escape
keys Escape

# Match setup: a new match in the latest season at the first venue.
keys alt+i
keys alt+n
shot 04-match-setup
keys alt+g

# Participants: the first five players of the list into lane 1, one after
# another. A click on the chart's first seat, Tab to the list and Down from
# its all-players row to the first player; Enter in the list seats the
# chosen player and moves to the next seat. A player without a handicap in
# the season (most of the large league's) is asked for one first: the
# message "ハンデを登録してください。" (a window of its own named by the
# program), OK, a handicap typed over the proposed one, Enter to confirm;
# the confirmation leaves the keyboard in the chart, Tab gives it back to
# the list.
message_shown() { xdotool search --onlyvisible --name '^Pinora32$' >/dev/null 2>&1; }
seat() {
  keys Return
  if message_shown; then
    answer Return
    typed 10
    keys Return
    keys Tab
  fi
}
click 80 90
keys Tab Down
seat
for _ in 1 2 3 4; do keys Down; seat; done
shot 05-participants

# Score entry: one game typed with the mark keys, then the next player.
keys alt+i
typed '9/*728/**9-817/***'
shot 06-score-entry
keys Down
typed '8172*9/'
# The pin keypad: the 7 pin left after the first ball and taken with the
# second, then a strike.
keys alt+m
keys 1 period x
shot 07-score-entry-pins
keys alt+m

# 統計へ: the check lists the unfinished games and asks whether to enter them.
keys alt+s
shot 08-entry-check
answer n
shot 09-results

# Both views after the calculation: tick 一般 and ポイント, then 計算・データ表示.
click 34 89
click 203 89
keys alt+d
shot 10-point-view
keys alt+c
shot 11-award-view
keys alt+c
shot 12-results-calculated

# Back to the main menu without storing the night (セーブせずに終了, はい), then
# its button 統計成績.
keys alt+f x
answer y
click 116 344
pause
shot 13-season-statistics

# Back (戻る), then the main menu's 試合速報作成: the last match shown; 試合選択ＯＫ
# (and the warning when the night has no result file), then the colour screen
# of the pages from 色指定, left with 変更を取り消して戻る; 取消・戻る closes.
keys alt+c
click 335 344
pause
shot 14-flash-report
click 98 173
shot 15-flash-report-confirmed
answer Return
click 236 435
shot 16-html-colours
click 225 224
click 490 435

echo "screenshots written to $out"
if [ "$metainfo" = yes ]; then
  convert "$out/06-score-entry.png" -strip -dither None -colors 64 -define png:compression-level=9 \
    PNG8:resources/desktop/screenshots/score-entry.png
  echo "resources/desktop/screenshots/score-entry.png"
fi
