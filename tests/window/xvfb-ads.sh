#!/usr/bin/env bash
# Starts the game's window on a virtual X display on the ads fixture's AdsWindow scene and plays
# the ads as a player would, with mouse clicks: the banner and the native-ad panel, an
# interstitial closed with its X (a click on the game's button beneath it first, which must not
# reach the game), a rewarded video watched to its end and closed, a rewarded view skipped, and
# last the game's button once more (which must reach it). Screenshots of each step go to OUT_DIR
# (banner-native.png, interstitial.png, rewarded.png, rewarded-done.png); the trace must hold
# the shows' outcomes and exactly one press of the game's button, and the screenshots must not
# be blank.
#
#   xvfb-ads.sh LIMO ASSETS OUT_DIR
#
# Exit status 0 when the checks held, 1 when one failed, 77 (skipped) when Xvfb, xdotool or
# ImageMagick is missing.
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  shift
  limo=$1 assets=$2 out=$3
  "$limo" --assets "$assets" --scene AdsWindow --seconds 24 --window-size 1280x720 --no-sound \
    --data-dir "$out/data" --gallery-dir "$out/gallery" --trace "$out/trace.jsonl" >"$out/limo.stdout" 2>&1 &
  pid=$!
  if ! wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^limo$' | head -n 1) || [ -z "$wid" ]; then
    echo "xvfb-ads: the window did not appear"
    kill "$pid" 2>/dev/null || true
    cat "$out/limo.stdout"
    exit 1
  fi
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  # Canvas units on 1280 x 720 are pixels: the scene's buttons and the ads' corner buttons.
  click() { xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.1; xdotool click 1; sleep 0.2; }
  close_x=(1234 46) skip=(1179 46) game=(440 550)
  sleep 2.5                                 # the networks start and load
  click 840 550; sleep 0.6                  # "Show native ad"
  import -window root "$out/banner-native.png"
  click 128 645; sleep 0.4                  # "Interstitial"
  click "${close_x[@]}"                     # too early: its X is not there yet
  click "${game[@]}"                        # the game's button is covered
  sleep 1.2
  import -window root "$out/interstitial.png"
  click "${close_x[@]}"; sleep 0.6
  click 742 645; sleep 2                    # "Video rewarded"
  import -window root "$out/rewarded.png"
  sleep 3.4
  import -window root "$out/rewarded-done.png"
  click "${close_x[@]}"; sleep 0.8
  click 538 645; sleep 1.2                  # "AdMob rewarded", then skipped
  click "${skip[@]}"; sleep 0.8
  click "${game[@]}"; sleep 0.5             # uncovered: it reaches the game
  status=0
  wait "$pid" || status=$?
  echo "xvfb-ads: limo exited with $status"
  exit "$status"
fi

limo=${1:?usage: xvfb-ads.sh LIMO ASSETS OUT_DIR}
assets=${2:?assets folder}
out=${3:?output folder}
# shellcheck source=xvfb-common.sh
source "$(dirname "$0")/xvfb-common.sh"
xvfb_prepare xvfb-ads "$out"

xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" bash "$0" --inside "$limo" "$assets" "$out"

failed=0
for shot in banner-native interstitial rewarded rewarded-done; do
  f="$out/$shot.png"
  if [ ! -s "$f" ]; then echo "xvfb-ads: no screenshot $shot"; failed=1; continue; fi
  colours=$(identify -format '%k' "$f")
  spread=$(convert "$f" -colorspace Gray -format '%[fx:standard_deviation]' info:)
  echo "xvfb-ads: $shot.png is $(identify -format '%wx%h' "$f") with $colours colours (grey spread $spread)"
  if [ "$colours" -lt 8 ] || awk "BEGIN { exit !($spread < 0.01) }"; then
    echo "xvfb-ads: $shot.png is blank"
    failed=1
  fi
done
trace="$out/trace.jsonl"
expect() {  # expect COUNT PATTERN WHAT
  n=$(grep -c -- "$2" "$trace" || true)
  if [ "$n" != "$1" ]; then echo "xvfb-ads: $3: $n in the trace, $1 expected"; failed=1; fi
}
expect 1 '"kind":"interstitial","outcome":"closed"' "interstitials closed"
expect 1 '"network":"VideoAds","kind":"rewarded","outcome":"completed"' "rewarded videos completed"
expect 1 '"network":"AdMob","kind":"rewarded","outcome":"skipped"' "rewarded views skipped"
expect 1 '"type":"usage".*"GameButton"' "presses of the game's button"
[ "$failed" = 0 ] && echo "xvfb-ads: the ads showed and answered the clicks"
exit "$failed"
