#!/usr/bin/env bash
# Prints the clang++ to build with: clang++-14, whose sanitizer and libFuzzer runtimes
# scripts/instalar-dependencias.sh installs, else clang++. Without either it prints nothing and fails.
command -v clang++-14 || command -v clang++
