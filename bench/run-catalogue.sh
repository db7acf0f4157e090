#!/usr/bin/env bash
# Catalogue: reading a reply into titles beside a plain JSON reading of the same text,
# the home rows' grouping, and one search keystroke, at 1,000 to 50,000 titles.
set -euo pipefail
out=$("$BUILD_DIR/bin/bench_catalogue")
# Everything but the ratio line now; the ratio line stays last.
grep -v '^catalogue ratio=' <<<"$out"

# --- Screen measures (need the QML screens): the home screen's idle CPU and the memory of
# --- a scrolled films grid go here, printed beside their own baselines.

grep '^catalogue ratio=' <<<"$out"
