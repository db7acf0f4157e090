#!/usr/bin/env bash
# Start-up: time from process start to the first frame of the shell, and peak memory, for the
# program, the floor (same libraries initialised, empty window) and a bare Qt Quick window.
# Median of RUNS runs each, interleaved so all three see the same machine load.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi
RUNS=${RUNS:-9}
BIN="$BUILD_DIR/bin"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

run_all() {
  local i
  for i in $(seq "$RUNS"); do
    for kind in orvanta floor bare; do
      case $kind in
        orvanta) cmd=("$BIN/orvanta" --quit-on-first-frame) ;;
        floor) cmd=("$BIN/bench_startup_floor") ;;
        bare) cmd=("$BIN/bench_startup_bare") ;;
      esac
      # %e elapsed seconds, %M peak resident KiB
      /usr/bin/time -f "%e %M" -o "$tmp/t" "${cmd[@]}" >/dev/null 2>&1 || true
      cat "$tmp/t" >>"$tmp/$kind"
    done
  done
}

median() { sort -n | awk '{a[NR]=$1} END {m=int((NR+1)/2); print a[m]}'; }

run_all

for kind in orvanta floor bare; do
  t=$(cut -d' ' -f1 "$tmp/$kind" | median)
  m=$(cut -d' ' -f2 "$tmp/$kind" | median)
  printf '%-8s first frame %6.3f s   peak memory %7.1f MiB\n' "$kind" "$t" "$(echo "$m/1024" | bc -l)"
  eval "T_$kind=$t; M_$kind=$m"
done
ratio=$(echo "$T_orvanta / $T_floor" | bc -l)
extra=$(echo "($M_orvanta - $M_floor) / 1024" | bc -l)
printf 'memory above floor: %.1f MiB\n' "$extra"
printf 'startup ratio=%.3f\n' "$ratio"
