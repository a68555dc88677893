#!/usr/bin/env bash
# Writes every model the game loads (assets/models/*.glb) from the scripts here, with Blender in
# background mode, then checks them. Blender is for authoring only (`apt-get install blender
# python3-numpy`); the build and the tests use the committed .glb files.
#
#   bash scripts/assets/models/make_models.sh            # all models
#   bash scripts/assets/models/make_models.sh taxi bride # just these
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "$here/../../.." && pwd)/assets/models"
command -v blender >/dev/null || { echo "make_models.sh: blender is not installed (apt-get install blender python3-numpy)" >&2; exit 1; }

declare -A script=(
  [limousine]=limousine.py
  [wheel]=wheels.py [wheel_car]=wheels.py [wheel_van]=wheels.py [wheel_bus]=wheels.py
  [saloon]=traffic.py [taxi]=traffic.py [van]=traffic.py [bus]=traffic.py
  [bride]=figures.py [groom]=figures.py [assistant]=figures.py [stylist]=figures.py
  [guest_a]=figures.py [guest_b]=figures.py [guest_c]=figures.py
)
order=(limousine wheel wheel_car wheel_van wheel_bus saloon taxi van bus
       bride groom assistant stylist guest_a guest_b guest_c)
names=("$@")
[ ${#names[@]} -gt 0 ] || names=("${order[@]}")

mkdir -p "$out"
for name in "${names[@]}"; do
  [ -n "${script[$name]:-}" ] || { echo "make_models.sh: no model called $name" >&2; exit 1; }
  log="$(mktemp)"
  # Blender returns 0 even when the script fails, so the log says whether the file was written.
  blender -b --factory-startup -P "$here/${script[$name]}" -- "$out/$name.glb" >"$log" 2>&1 || true
  if ! grep -q "^$name.glb: [0-9]* triangles" "$log"; then
    echo "make_models.sh: $name failed:" >&2
    grep -v "^Fra:" "$log" | tail -n 30 >&2
    rm -f "$log"
    exit 1
  fi
  grep "^$name.glb:" "$log"
  rm -f "$log"
done
python3 "$here/check_models.py" "$out"
