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
# Memory once the home screen shows the demo catalogue: the program against the reference
# backend, its window grabbed after the catalogue and its pictures have arrived.
server_log="$tmp/server.out"
bash "$ROOT/scripts/demo" --server-only >"$server_log" 2>"$tmp/server.err" &
server_pid=$!
for _ in $(seq 300); do
  [ "$(wc -l <"$server_log")" -ge 2 ] && break
  sleep 1
done
if [ "$(wc -l <"$server_log")" -ge 2 ]; then
  url=$(sed -n 1p "$server_log"); ca=$(sed -n 2p "$server_log"); host=${url#https://}
  for i in $(seq 3); do
    /usr/bin/time -f "%e %M" -o "$tmp/t" "$BIN/orvanta" --api-host "$host" --payment-host "$host" \
      --media-source-host "$host" --media-output-host "$host" --terms-url "$url/cgu.html" \
      --ca-file "$ca" --screenshot "$tmp/home.png" --screenshot-delay 6000 >/dev/null 2>&1 || true
    cat "$tmp/t" >>"$tmp/catalogue"
  done
  M_catalogue=$(cut -d' ' -f2 "$tmp/catalogue" | median)
  printf 'with the demo catalogue shown: peak memory %.1f MiB, floor + %.1f MiB\n' \
    "$(echo "$M_catalogue/1024" | bc -l)" "$(echo "($M_catalogue - $M_floor) / 1024" | bc -l)"
else
  echo "reference backend did not start: no measure with the demo catalogue" >&2
fi
kill "$server_pid" 2>/dev/null || true
pkill -P "$server_pid" 2>/dev/null || true
wait "$server_pid" 2>/dev/null || true

ratio=$(echo "$T_orvanta / $T_floor" | bc -l)
extra=$(echo "($M_orvanta - $M_floor) / 1024" | bc -l)
printf 'memory above floor: %.1f MiB\n' "$extra"
printf 'startup ratio=%.3f\n' "$ratio"
