#!/bin/bash
# The real window shows the picture pixel for pixel after every present, at
# scales 1 and 2, with its rows sent straight from Allegro's X image and
# through Allegro's blit.
. "$(dirname "$0")/lib.sh"
CHECK=$3
e2e_init "$@"
XVFB_SIZE=1700x1300 start_x
for scale in 1 2; do
    for way in direct allegro; do
        (cd "$RUNDIR" && TECLITAS_DATA=$RUNDIR exec "$CHECK" "$scale" "$way") >"$WORK/stdout" 2>"$WORK/stderr" ||
            fail "scale $scale, sent $way: $(head -3 "$WORK/stderr")"
    done
done
e2e_pass
