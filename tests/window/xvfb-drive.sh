#!/usr/bin/env bash
# Starts the game's window on a virtual X display, drives it with key presses, takes a
# screenshot and checks that the picture is not blank.
#
#   xvfb-drive.sh LIMO SCENE OUT_DIR [SECONDS] [--expect-motion]
#
# LIMO is the executable, SCENE the scene it opens (--scene), OUT_DIR where the screenshots
# (SCENE-before.png before the keys, SCENE.png after), the window's log and its settings go.
# With --expect-motion the view must also have changed while the keys drove (the road ahead, in
# the middle band of the screen, differs in at least 2 % of its pixels): a car that moved under
# a following camera. Exit status 0 when the checks held, 1 when one failed, 77 (skipped) when
# Xvfb, xdotool or ImageMagick is missing.
#
# With RECORD_SOUND=1 in the environment the game plays its sound into OpenAL Soft's wave
# writer ($OUT_DIR/SCENE.wav) instead of running silent, and the rough pitch of each second of
# the recording is printed (sox): once the track's car has its engine sound, a check that those
# pitches rise while the accelerator is held belongs here.
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  shift
  limo=$1 scene=$2 out=$3 seconds=$4
  sound=(--no-sound)
  if [ "${RECORD_SOUND:-}" = 1 ]; then
    printf '[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n[wave]\nfile=%s\n' "$out/$scene.wav" \
      >"$out/alsoft.conf"
    export ALSOFT_CONF="$out/alsoft.conf"
    sound=()
  fi
  "$limo" --scene "$scene" --seconds "$seconds" --window-size 1280x720 "${sound[@]}" \
    --data-dir "$out/data" --gallery-dir "$out/gallery" >"$out/$scene.stdout" 2>&1 &
  pid=$!
  # The window appears once OpenGL has started.
  if ! wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^limo$' | head -n 1) || [ -z "$wid" ]; then
    echo "xvfb-drive: the window did not appear"
    kill "$pid" 2>/dev/null || true
    cat "$out/$scene.stdout"
    exit 1
  fi
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 1
  import -window root "$out/$scene-before.png"
  # Drive: hold accelerate, steer both ways, tap the handbrake.
  xdotool keydown Up; sleep 1.2
  xdotool keydown Left; sleep 0.5; xdotool keyup Left
  xdotool keydown d; sleep 0.5; xdotool keyup d
  xdotool key space
  xdotool keyup Up
  # The frame-time display, so the picture shows the keyboard reached the game.
  xdotool key F3
  sleep 0.7
  import -window root "$out/$scene.png"
  status=0
  wait "$pid" || status=$?
  echo "xvfb-drive: limo exited with $status"
  exit "$status"
fi

limo=${1:?usage: xvfb-drive.sh LIMO SCENE OUT_DIR [SECONDS]}
scene=${2:?scene name}
out=${3:?output folder}
seconds=${4:-7}
motion=${5:-}
# shellcheck source=xvfb-common.sh
source "$(dirname "$0")/xvfb-common.sh"
xvfb_prepare xvfb-drive "$out"

xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" bash "$0" --inside "$limo" "$scene" "$out" "$seconds"

shot="$out/$scene.png"
[ -s "$shot" ] || { echo "xvfb-drive: no screenshot"; exit 1; }
size=$(identify -format '%wx%h' "$shot")
colours=$(identify -format '%k' "$shot")
spread=$(convert "$shot" -colorspace Gray -format '%[fx:standard_deviation]' info:)
echo "xvfb-drive: $shot is $size with $colours colours (grey spread $spread)"
grep -h "first frame on screen" "$out/state/limo/limo.log" || true
if [ "$colours" -lt 8 ] || awk "BEGIN { exit !($spread < 0.01) }"; then
  echo "xvfb-drive: the picture is blank"
  exit 1
fi
echo "xvfb-drive: the picture shows the scene"
if [ -s "$out/$scene.wav" ] && command -v sox >/dev/null; then
  for t in $(seq 0 $((seconds - 1))); do
    echo "xvfb-drive: sound at ${t} s: $(sox "$out/$scene.wav" -n trim "$t" 1 stat 2>&1 | grep -E 'Rough|RMS +amp' | tr -s ' ' | tr '\n' ' ')"
  done
fi
if [ "$motion" = "--expect-motion" ]; then
  band=1280x200+0+200
  changed=$(compare -metric AE -fuzz 8% -extract "$band" "$out/$scene-before.png" "$shot" null: 2>&1 || true)
  changed=${changed%% *}
  echo "xvfb-drive: $changed of 256000 pixels of the road ahead changed while driving"
  if ! [ "$changed" -ge 5120 ] 2>/dev/null; then
    echo "xvfb-drive: the view did not change: the car did not move"
    exit 1
  fi
fi
