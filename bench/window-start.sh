#!/usr/bin/env bash
# Time from the start of limo to its first frame on screen, on a virtual X display: the game's
# own measure (from main() to the first frame shown, in its log) and the whole process from
# launch to exit after that one frame (an upper bound), as medians over several runs.
#
#   bench/window-start.sh [LIMO] [RUNS] [SCENE]
set -euo pipefail
limo=$(realpath "${1:-build/app/limo}")
runs=${2:-7}
scene=${3:-Start}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"

cat >"$work/run.sh" <<INNER
#!/usr/bin/env bash
for i in \$(seq $runs); do
  t0=\$(date +%s%N)
  "$limo" --scene "$scene" --frames 1 --no-sound >/dev/null 2>&1
  t1=\$(date +%s%N)
  echo "process \$(( (t1 - t0) / 1000000 ))"
  grep -o 'first frame on screen [0-9]* ms' "$work/state/limo/limo.log" | awk '{print "first", \$5}'
done
INNER
xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" bash "$work/run.sh" >"$work/times"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
first=$(awk '$1 == "first" {print $2}' "$work/times" | median)
whole=$(awk '$1 == "process" {print $2}' "$work/times" | median)
echo "window start, scene $scene, $runs runs: first frame on screen after $first ms (median); whole process with one frame $whole ms"
