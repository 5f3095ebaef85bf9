#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
set -euo pipefail
paquetes=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  nlohmann-json3-dev libfftw3-dev libsndfile1-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  dbus xvfb clang-tidy fonts-dejavu-core libx11-dev
)
sudo_si_hace_falta() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
export DEBIAN_FRONTEND=noninteractive
sudo_si_hace_falta apt-get update -q
sudo_si_hace_falta apt-get install -y -q --no-install-recommends "${paquetes[@]}"
