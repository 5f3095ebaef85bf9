#!/usr/bin/env python3
"""Two builds of banco_MotorDeFiltros against each other and each against its own reference, in one run.

Rounds alternate the two programs (which one goes first alternates too), both pinned to the same core;
each program's round is one repetition of the Comparacion benchmarks, where engine and reference
already run cycle by cycle side by side. Per stage: the median over the rounds of each build's engine
time (µs per 512-frame stereo cycle), of its ratio against the reference (reference / engine, per
round) with the rounds' spread, and of the per-round speed-up of the second build's engine over the
first's (time before / time after).

  bench/MotorDeFiltros-antes-y-despues.py ANTES DESPUES [--nucleo 5] [--rondas 9]
"""

import argparse
import json
import statistics
import subprocess
import sys

ETAPAS = ["filtros", "cruce", "remate", "total"]


def ronda(programa, nucleo, filtro):
    salida = subprocess.run(
        ["taskset", "-c", str(nucleo), programa, f"--benchmark_filter={filtro}", "--benchmark_format=json",
         "--benchmark_repetitions=1"],
        check=True, capture_output=True, text=True).stdout
    return {b["name"]: b for b in json.loads(salida)["benchmarks"] if b.get("run_type") == "iteration"}


def resumen(valores):
    return f"{statistics.median(valores):6.2f} [{min(valores):.2f}–{max(valores):.2f}]"


def main():
    argumentos = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    argumentos.add_argument("antes")
    argumentos.add_argument("despues")
    argumentos.add_argument("--nucleo", type=int, default=5)
    argumentos.add_argument("--rondas", type=int, default=9)
    argumentos.add_argument("--filtro", default="Comparacion/")
    a = argumentos.parse_args()

    rondas = {"antes": [], "despues": []}
    for r in range(a.rondas):
        orden = ["antes", "despues"] if r % 2 == 0 else ["despues", "antes"]
        for lado in orden:
            rondas[lado].append(ronda(getattr(a, lado), a.nucleo, a.filtro))
        print(f"ronda {r + 1}/{a.rondas}", file=sys.stderr)

    print(f"core {a.nucleo}, {a.rondas} rounds; median [min–max] over the rounds")
    for nombre in rondas["antes"][0]:
        print(f"\n{nombre}")
        print(f"{'stage':8} | {'before µs':22} | {'before ratio':22} | {'after µs':22} | {'after ratio':22} | "
              f"{'ref µs before/after':22} | speed-up after/before")
        for etapa in ETAPAS:
            def serie(lado, contador):
                return [r[nombre][f"{contador}_{etapa}"] for r in rondas[lado]]
            aceleracion = [x / y for x, y in zip(serie("antes", "motor"), serie("despues", "motor"))]
            referencia = [x / y for x, y in zip(serie("antes", "ref"), serie("despues", "ref"))]
            print(f"{etapa:8} | {resumen(serie('antes', 'motor')):22} | {resumen(serie('antes', 'razon')):22} | "
                  f"{resumen(serie('despues', 'motor')):22} | {resumen(serie('despues', 'razon')):22} | "
                  f"{resumen(referencia):22} | {resumen(aceleracion)}")


if __name__ == "__main__":
    main()
