#!/usr/bin/env bash
# Catalogue: reading a reply into titles beside a plain JSON reading of the same text,
# the home rows' grouping, and one search keystroke, at 1,000 to 50,000 titles.
set -euo pipefail
out=$("$BUILD_DIR/bin/bench_catalogue")
# Everything but the ratio line now; the ratio line stays last.
grep -v '^catalogue ratio=' <<<"$out"

# The screens at run time: idle CPU of the home screen, pictures held by a scrolled grid,
# decode sizes of the cards.
if [ -x "$BUILD_DIR/bin/bench_catalogue_screens" ]; then
  xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/bin/bench_catalogue_screens" 2>/dev/null
fi

grep '^catalogue ratio=' <<<"$out"
