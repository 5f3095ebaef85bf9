#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
set -euo pipefail
paquetes=(
  build-essential cmake ninja-build pkg-config
  ccache mold  # optional: a compiler cache and a faster linker, used when present
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  qt6-translations-l10n  # Qt's own dialogs in the interface language
  qt6-l10n-tools qt6-tools-dev  # lrelease and lupdate, and CMake's qt_add_lrelease
  fonts-noto-cjk  # Japanese and Korean texts, and their names in the language list
  nlohmann-json3-dev libfftw3-dev libsndfile1-dev zlib1g-dev
  libavformat-dev libavcodec-dev libavutil-dev  # the recorder's AAC and ALAC files
  libgtest-dev libgmock-dev libbenchmark-dev
  libzita-convolver-dev  # benchmark reference only
  dbus xvfb clang-tidy fonts-dejavu-core libx11-dev
  x11-utils xdotool  # xwininfo and real pointer events for the program on a private X server
  xclip  # reads the private X server's clipboard
  openbox trayer  # a window manager and a tray host for the status item on that server
  desktop-file-utils  # desktop-file-validate checks the installed desktop entries
  pipewire pipewire-bin wireplumber libpipewire-0.3-dev libspa-0.2-dev
  clang-14 libclang-rt-14-dev  # the sanitizer build and the fuzzing harnesses (scripts/clang.sh)
)
sudo_si_hace_falta() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
export DEBIAN_FRONTEND=noninteractive
sudo_si_hace_falta apt-get update -q
sudo_si_hace_falta apt-get install -y -q --no-install-recommends "${paquetes[@]}"
