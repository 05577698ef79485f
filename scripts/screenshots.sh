#!/usr/bin/env bash
# Takes the pictures of the user guide (docs/img/*.png) and of the README
# (docs/screenshot.png) from the real program against the virtual sensor, on a
# virtual X display of its own. Run it again after a change to refresh them all.
#
#   scripts/screenshots.sh [--display N] [--keep] [NAME ...]
#
# --display N uses X display :N (default: the first free one); --keep leaves the
# working directory (raw pictures, logs, the files the program wrote) for a look.
# NAMEs limit the run to those pictures (e.g. scope link-tcp). Everything it
# starts, it stops.
set -euo pipefail
cd "$(dirname "$0")/.."

display=""
keep=0
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --display) display="${2#:}"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) names+=("$1"); shift ;;
  esac
done

scripts/install-deps.sh --with-screen-tools
# The program, the virtual sensor and the walk; nothing else needs building.
generator=()
if [ ! -f build/CMakeCache.txt ]; then generator=(-G Ninja); fi
cmake -S . -B build "${generator[@]}" >/dev/null
cmake --build build -j "$(nproc)" --target Colmira3V42 colmira-sensor-sim guide_shots

out=docs/img
mkdir -p "$out"
work=$(mktemp -d /tmp/colmira-screenshots.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ "$keep" = 1 ]; then echo "screenshots: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The X display: a number of our own, or the first one free (Xvfb picks it).
if [ -n "$display" ]; then
  Xvfb ":$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
else
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  display=$(cat "$work/display" 2>/dev/null || true)
fi
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
if [ -z "$display" ] || [ ! -e "/tmp/.X11-unix/X$display" ]; then
  echo "screenshots: the virtual X display did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

# A window manager, for the title bars and the placement of dialogs a user sees.
if command -v openbox >/dev/null; then
  DISPLAY=":$display" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do DISPLAY=":$display" wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done
fi

# The virtual sensor on a free TCP port and on a pseudo-terminal, with its demo
# colours taught, a little slower than a real line so the charts show a few
# seconds, and silent once at the first cycle-time request (the time-out picture).
build/bin/colmira-sensor-sim --tcp 0 --pty "$work/ttySIM" --teach-demo --delay 40 \
  --fault silence:0x69:1 >"$work/sim.log" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^tcp 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/sim.log")
  [ -n "$port" ] && [ -e "$work/ttySIM" ] && break
  sleep 0.05
done
if [ -z "$port" ] || [ ! -e "$work/ttySIM" ]; then
  echo "screenshots: the virtual sensor did not start" >&2
  cat "$work/sim.log" >&2
  exit 1
fi

# The program's directory, and a home of its own: nothing of the user's own
# settings shows in the pictures, and the run leaves nothing in them.
project="$work/colmira3v42"
mkdir -p "$project" "$work/shots" "$work/engineer" "$work/runtime"
chmod 700 "$work/runtime"
echo "screenshots: display :$display, sensor on port $port and $work/ttySIM"
# The program's own look: no scaling, no theme of the desktop it runs on.
env -u QT_SCALE_FACTOR -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE \
  HOME="$work/engineer" XDG_CONFIG_HOME="$work/engineer/.config" XDG_RUNTIME_DIR="$work/runtime" \
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb \
  timeout 900 build/bin/guide_shots --out "$work/shots" --project "$project" \
  --layout build/bin/Colmira3V42.uir --tcp-port "$port" --pty "$work/ttySIM" "${names[@]}" \
  >"$work/walk.log" 2>&1 || {
  echo "screenshots: the walk through the program failed:" >&2
  tail -n 30 "$work/walk.log" >&2
  exit 1
}

# The printout, as the PDF file the print dialog wrote.
if [ -f "$project/RarevScreenShot.pdf" ]; then
  pdftoppm -png -r 60 -singlefile "$project/RarevScreenShot.pdf" "$work/shots/scope-printout"
fi

# A palette of 256 colours keeps the pictures small; they are screens of flat
# colours, so this loses nothing that shows.
im_convert=/usr/bin/convert
for shot in "$work"/shots/*.png; do
  name=$(basename "$shot")
  if [ -x "$im_convert" ]; then
    "$im_convert" "$shot" -dither None -colors 256 "PNG8:$out/$name"
  else
    cp "$shot" "$out/$name"
  fi
done
if [ -f "$out/parameters.png" ]; then cp "$out/parameters.png" docs/screenshot.png; fi

echo "screenshots: $(ls "$work"/shots/*.png | wc -l) pictures in $out/"
