#!/usr/bin/env bash
# Installs the Debian packages Tapestrymix needs to build, run and test.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-image-formats-plugins libgl-dev
  libx11-dev libxcb1-dev libxcb-keysyms1-dev libxcb-xfixes0-dev libx11-xcb-dev libturbojpeg0-dev libjpeg62-turbo-dev libpng-dev libwebp-dev
  libheif-dev libavif-dev libjxl-dev  # HEIC and HEIF, AVIF, JPEG XL pictures
  libglib2.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev libjpeg-turbo-progs
  xvfb xauth trayer xdotool x11-utils x11-xserver-utils dbus dbus-x11 faketime
  imagemagick ncal fonts-liberation2 fonts-dejavu-core fonts-urw-base35 procps
  desktop-file-utils appstream dpkg-dev lintian  # desktop entries, metainfo and the .deb
  cmark-gfm  # the user guide, made from README.md
  adwaita-qt6  # GNOME's Qt style: the caption tests try it
  xfconf dconf-service dconf-gsettings-backend gsettings-desktop-schemas libglib2.0-bin
  xfdesktop4 pcmanfm-qt pcmanfm
  xserver-xorg-core xserver-xorg-video-dummy xcvt  # several monitors: the multi-monitor tests
  feh hsetroot time webp netpbm  # only bench/build_vs_peers.sh compares with these
  libheif-examples libavif-bin libjxl-tools  # the formats' reference encoders and decoders: tests, benchmark
  strace  # only bench/idle_cost.sh counts the idle program's file accesses with it
  stress-ng  # only scripts/stress-test.sh loads the machine with it
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
