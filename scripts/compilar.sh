#!/usr/bin/env bash
# Configures and builds into the folder given (default: build). Extra arguments go to CMake;
# ZUNAR_OBJETIVOS (targets, space separated) builds only those; CMAKE_BUILD_PARALLEL_LEVEL caps the jobs.
# With ccache installed, compilations go through it (ZUNAR_CCACHE=0 turns it off): paths are hashed
# relative to this clone and the working folder is left out, so a clone in another folder on the
# same machine gets the hits of what the same sources already built. Without ccache nothing changes.
# CMake configures only when the folder is new or an argument was not given to its last configure:
# the cache keeps what was set, and ninja configures again by itself when a CMake file changed.
# ZUNAR_SOLO_CONFIGURAR=1 stops after the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
carpeta="${1:-build}"; shift || true
extra=()
if [ "${CI:-}" = "true" ]; then
  # Line tables are enough for the reports of a failing test, at a fraction of -g's compile time.
  extra+=(-DZUNAR_ERRORES=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
fi
if [ "${ZUNAR_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null; then
  # Depend mode: a miss costs no extra preprocessing pass (the compiler's dependency file lists the
  # includes), so an empty cache is hardly slower than none.
  # The precompiled headers are cached too: their defines and time macros are not part of the key.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros
  extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
else
  extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
fi
argumentos=(-S . -B "$carpeta" -G Ninja "${extra[@]}" "$@")
huella="$carpeta/zunar-configurado-con.txt"
configurado=0
if [ -f "$carpeta/build.ninja" ] && [ -f "$huella" ]; then
  configurado=1
  for a in "${argumentos[@]}"; do grep -qxF -- "$a" "$huella" || configurado=0; done
fi
if [ "$configurado" = 0 ]; then
  rm -f "$huella"
  cmake "${argumentos[@]}"
  printf '%s\n' "${argumentos[@]}" > "$huella"
fi
if [ "${ZUNAR_SOLO_CONFIGURAR:-0}" = 1 ]; then exit 0; fi
read -ra objetivos <<< "${ZUNAR_OBJETIVOS:-all}"
cmake --build "$carpeta" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${objetivos[@]}"
