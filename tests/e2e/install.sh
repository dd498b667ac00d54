#!/bin/bash
# The installed game: `cmake --install` into a fresh prefix, the menu entry,
# metainfo, icons and manual page checked, then the installed program
# started from another folder on a large desktop, where it opens twice as
# large in crisp whole pixels, reaches the menu, takes keys and leaves.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
CMAKE=$3
P=$WORK/prefix

"$CMAKE" --install "$RUNDIR" --prefix "$P" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log" >&2; fail "cmake --install"; }
[ -x "$P/bin/teclitas" ] || fail "no program in bin/"
ls "$P"/share/teclitas/datos/mp*.dat >/dev/null 2>&1 || fail "no data files installed"
[ "$(ls "$P"/share/teclitas/datos/*.dat | wc -l)" -eq "$(ls "$RUNDIR"/datos/*.dat | wc -l)" ] || fail "not every data file was installed"
cmp -s "$P/share/teclitas/datos/sumas.txt" "$RUNDIR/datos/sumas.txt" || fail "the data files' sums were not installed"
[ "$(ls "$P/share/teclitas/musica"/*.mp3 | wc -l)" -eq "$(ls "$RUNDIR"/musica/*.mp3 | wc -l)" ] || fail "not every track was installed"

DESKTOP=$P/share/applications/org.teclitas.Teclitas.desktop
[ -f "$DESKTOP" ] || fail "no desktop entry"
desktop-file-validate "$DESKTOP" || fail "the desktop entry does not validate"
grep -q "^Categories=Game;Education;KidsGame;$" "$DESKTOP" || fail "desktop entry categories"
grep -q "^Comment\[es\]=" "$DESKTOP" || fail "no Spanish comment in the desktop entry"
ICON=$(sed -n 's/^Icon=//p' "$DESKTOP")
for s in 48 64 128 256; do
    f=$P/share/icons/hicolor/${s}x${s}/apps/$ICON.png
    [ "$(identify -format '%wx%h' "$f" 2>/dev/null)" = "${s}x${s}" ] || fail "icon $s missing or the wrong size"
    [ "$(convert "$f" -format '%k' info:)" -gt 50 ] || fail "icon $s is blank"
done
rsvg-convert "$P/share/icons/hicolor/scalable/apps/$ICON.svg" -o "$WORK/icon.png" || fail "the scalable icon does not render"
cp "$P/share/icons/hicolor/256x256/apps/$ICON.png" "$SHOTS/icon-256.png"

METAINFO=$P/share/metainfo/org.teclitas.Teclitas.metainfo.xml
[ -f "$METAINFO" ] || fail "no metainfo"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$METAINFO" >"$WORK/appstream.log" 2>&1 || { cat "$WORK/appstream.log" >&2; fail "metainfo does not validate"; }
fi

MAN=$P/share/man/man6/teclitas.6
[ -f "$MAN" ] || fail "no manual page"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$MAN" >"$WORK/man.txt" 2>"$WORK/man.err" || fail "the manual page does not render"
[ -s "$WORK/man.err" ] && { cat "$WORK/man.err" >&2; fail "the manual page has warnings"; }
for word in --scale --fullscreen TECLITAS_DATA_DIR XDG_DATA_HOME "$P/share/teclitas"; do
    grep -q -- "$word" "$WORK/man.txt" || fail "the manual page does not mention $word"
done

# The installed game, started from an unrelated folder on a 2560x1440
# desktop: twice the size by default.
GAME=$P/bin/teclitas
GAME_CWD=$WORK
XVFB_SIZE=2560x1440
start_x
start_game
wait_window
wait_menu "$WID" 1600x1200+0+0
shot menu-2x
[ "$(size menu-2x)" = 1600x1200 ] || fail "the window is $(size menu-2x), not 1600x1200"
[ "$(colours menu-2x)" -gt 20 ] || fail "the menu is blank"
crisp menu-2x 2 || fail "the picture is not enlarged in whole pixels"
key Down
wait_row_scaled menu-2x-options 1 "$WID" 1600x1200+0+0 || fail "Down did not move the cursor at 2x"
key Up
wait_row_scaled menu-2x-back 0 "$WID" 1600x1200+0+0 || fail "Up did not move the cursor back at 2x"
key Escape
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "leaving the installed game must end with status 0 (got $STATUS)"
e2e_pass
