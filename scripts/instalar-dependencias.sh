#!/usr/bin/env bash
# Installs the Debian packages Zunar needs that are missing: without arguments those that building and
# running it need (scripts/ejecutar.sh); with --pruebas those and what the tests and CI need as well
# (scripts/probar.sh, .ci/run). With everything in place it changes nothing, needs no root and asks
# apt-get nothing. Without root and without sudo it says in one line what to run instead.
set -euo pipefail
para_ejecutar=(
  build-essential cmake ninja-build pkg-config
  ccache mold  # optional: a compiler cache and a faster linker, used when present
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  libxkbcommon-dev  # the keyboard library Qt's CMake package looks for
  qt6-translations-l10n  # Qt's own dialogs in the interface language
  qt6-l10n-tools qt6-tools-dev  # lrelease and lupdate, and CMake's qt_add_lrelease
  fonts-noto-cjk  # Japanese and Korean texts, and their names in the language list
  nlohmann-json3-dev libfftw3-dev libsndfile1-dev zlib1g-dev
  libavformat-dev libavcodec-dev libavutil-dev  # the recorder's AAC and ALAC files
  libx11-dev dbus
  pipewire pipewire-bin wireplumber libpipewire-0.3-dev libspa-0.2-dev
)
# Only the tests, the benchmarks and CI use these.
para_probar=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libzita-convolver-dev  # benchmark reference only
  xvfb clang-tidy fonts-dejavu-core
  x11-utils xdotool  # xwininfo and real pointer events for the program on a private X server
  xclip  # reads the private X server's clipboard
  openbox trayer  # a window manager and a tray host for the status item on that server
  desktop-file-utils  # desktop-file-validate checks the installed desktop entries
  clang-14 libclang-rt-14-dev  # the sanitizer build and the fuzzing harnesses (scripts/clang.sh)
)
paquetes=("${para_ejecutar[@]}")
if [ "${1:-}" = --pruebas ]; then paquetes+=("${para_probar[@]}"); fi

# The installed ones, as dpkg knows them; an unknown name is simply not listed.
instalados="$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${paquetes[@]}" 2>/dev/null |
  awk '$2 == "installed" { print $1 }' || true)"
faltan=()
for p in "${paquetes[@]}"; do
  grep -qxF "$p" <<< "$instalados" || faltan+=("$p")
done
[ "${#faltan[@]}" -eq 0 ] && exit 0

como=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "instalar-dependencias.sh: missing packages; as root, run: apt-get update && apt-get install -y --no-install-recommends ${faltan[*]}" >&2
    exit 1
  fi
  como=(sudo)
fi
echo "instalar-dependencias.sh: installing ${faltan[*]}"
export DEBIAN_FRONTEND=noninteractive
"${como[@]}" apt-get update -q
"${como[@]}" apt-get install -y -q --no-install-recommends "${faltan[@]}"
