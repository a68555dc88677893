# Shared by the window tests (sourced): `xvfb_prepare NAME OUT_DIR` skips the test (exit 77)
# when a tool it needs is missing, makes OUT_DIR afresh, sets $out to its absolute path, and
# points the game's user folders into it, away from the desktop's own.
xvfb_prepare() {
  local name=$1 tool
  for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
      echo "$name: $tool is missing (bash scripts/install-deps.sh installs it); skipped"
      exit 77
    fi
  done
  rm -rf "$2" && mkdir -p "$2"
  out=$(cd "$2" && pwd)
  export XDG_CONFIG_HOME="$out/config" XDG_STATE_HOME="$out/state" XDG_DATA_HOME="$out/data"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}
