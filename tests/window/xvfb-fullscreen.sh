#!/usr/bin/env bash
# Fullscreen and back on an X display without a window manager (a virtual one here): SDL
# reports the desktop's size while the window keeps its own, so the game must notice, stay
# windowed at its size, and keep taking clicks where it draws. The window opens at 1280x720 on a
# 1920x1080 screen; F11 twice, then Escape opens the exit dialog, and a click on its Quit button
# (found in the window's picture, where the player sees it) must end the game.
#
#   xvfb-fullscreen.sh LIMO OUT_DIR
#
# Exit status 0 when the checks held, 1 when one failed, 77 (skipped) when Xvfb, xdotool or
# ImageMagick is missing.
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  limo=$2 out=$3
  "$limo" --scene MainMenu --seconds 40 --window-size 1280x720 --no-sound --data-dir "$out/data" \
    --window-settings "$out/window.json" >"$out/limo.log" 2>&1 &
  pid=$!
  if ! wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^limo$' | head -n 1) || [ -z "$wid" ]; then
    echo "xvfb-fullscreen: the window did not appear"
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  sleep 3
  xdotool key F11; sleep 1.5
  xdotool key F11; sleep 1.5
  import -window root "$out/after-f11.png"
  xdotool key Escape; sleep 1
  import -window root "$out/exit-dialog.png"
  # The exit dialog's Quit button is the rose pill in the lower left quarter of the window (the
  # dialog is centred): find it in the picture and click its middle, in window pixels.
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  box=$(convert "$out/exit-dialog.png" -crop "640x288+$((X))+$((Y + 360))" +repage -fuzz 12% -fill black \
    +opaque 'srgb(200,59,106)' -format '%@' info:)
  read -r w h x y <<<"$(echo "$box" | tr 'x+' '  ')"
  if [ -z "$w" ] || [ "$w" -lt 40 ]; then
    echo "xvfb-fullscreen: no Quit button in the exit dialog's picture ($box)"
    kill "$pid"
    exit 1
  fi
  xdotool mousemove --window "$wid" $((x + w / 2)) $((360 + y + h / 2)); sleep 0.1; xdotool click 1
  for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "xvfb-fullscreen: the click on Quit did not end the game"
    kill "$pid"
    exit 1
  fi
  wait "$pid" || { echo "xvfb-fullscreen: limo failed"; exit 1; }
  exit 0
fi

limo=${1:?usage: xvfb-fullscreen.sh LIMO OUT_DIR}
out=${2:?output folder}
# shellcheck source=xvfb-common.sh
source "$(dirname "$0")/xvfb-common.sh"
xvfb_prepare xvfb-fullscreen "$out"
status=0
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$0" --inside "$limo" "$out" || status=$?
if [ "$status" = 0 ] && ! grep -q "it stays windowed" "$out/limo.log"; then
  echo "xvfb-fullscreen: no line says the window stayed windowed"
  status=1
fi
[ "$status" = 0 ] || tail -n 20 "$out/limo.log"
exit "$status"
