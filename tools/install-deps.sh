#!/bin/sh
# Installs every Debian package the build, the game data and the tests need.
# Safe to run again: packages already present are left alone.
set -e
PKGS="build-essential cmake pkg-config git
liballegro4-dev libx11-dev libxext-dev libfreetype-dev libopenal-dev libsndfile1-dev libsodium-dev
libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
librsvg2-bin imagemagick python3 python3-pil
fonts-comic-neue fonts-cherrybomb fonts-sil-andika fonts-leckerli-one fonts-cabinsketch fonts-dosis fonts-quicksand fonts-comfortaa fonts-lobstertwo
abcmidi fluidsynth fluid-soundfont-gm lame sox libsox-fmt-mp3
xvfb xdotool x11-xkb-utils x11-utils xauth bc
desktop-file-utils appstream"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
