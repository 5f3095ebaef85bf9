#!/usr/bin/env python3
"""Whole-process CPU of Zunar at rest, beside a minimal Qt window, in one interleaved run.

    python3 bench/cpu-en-reposo.py [--build build] [--rondas 5] [--segundos 10] [--antes OTRO/Zunar]

Each round starts, one after the other, the reference window and Zunar with only the tray icon
(a tray, trayer, runs in the same X server: without one Zunar opens its window), with the main
window and nothing playing (bench/mundos/quieto.json), and with the main window and
the default simulated world playing; each under its own xvfb-run and with private HOME and XDG
folders. After a warm-up, the CPU time of the process (every thread) over the measured seconds is
read from /proc, with the voluntary context switches of its busiest threads. Prints the median of
each case in % of one core, and the wake-ups per second of the threads that woke most. With
--antes, another build's program goes through the same three cases in the same rounds.
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TIC = os.sysconf("SC_CLK_TCK")


def cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        campos = f.read().rsplit(")", 1)[1].split()
    return (int(campos[11]) + int(campos[12])) / TIC


def despertares(pid):
    r = {}
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{t}/comm") as f:
                nombre = f.read().strip()
            with open(f"/proc/{pid}/task/{t}/status") as f:
                for linea in f:
                    if linea.startswith("voluntary_ctxt_switches"):
                        r[f"{nombre}#{t}"] = int(linea.split()[1])
        except OSError:
            pass
    return r


def hijo(pid_xvfb_run, nombre):
    """The measured program under xvfb-run: the process with that name among its descendants."""
    fin = time.time() + 30
    while time.time() < fin:
        salida = subprocess.run(["pgrep", "-f", nombre], capture_output=True, text=True).stdout.split()
        for p in salida:
            try:
                with open(f"/proc/{p}/stat") as f:
                    datos = f.read()
                # Walk up to xvfb-run.
                q = int(p)
                while q > 1:
                    with open(f"/proc/{q}/stat") as f:
                        q = int(f.read().rsplit(")", 1)[1].split()[1])
                    if q == pid_xvfb_run:
                        return int(p)
            except OSError:
                continue
        time.sleep(0.2)
    return None


# Starts a tray in the X server, then the program in its place (same process, so it is still
# found by its name).
CON_BANDEJA = ["sh", "-c", "trayer --edge top --align right --widthtype pixel --width 200 --height 32 & "
               "sleep 1; exec \"$@\"", "sh"]


def medir(args, nombre, orden, mundo=None):
    with tempfile.TemporaryDirectory(prefix="zunar-cpu-") as casa:
        entorno = dict(os.environ)
        for var, sub in (("HOME", ""), ("XDG_CONFIG_HOME", "config"), ("XDG_STATE_HOME", "state"),
                         ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "run")):
            ruta = os.path.join(casa, sub)
            os.makedirs(ruta, mode=0o700, exist_ok=True)
            entorno[var] = ruta
        entorno["ZUNAR_AUDIO"] = "simulado"
        entorno.pop("ZUNAR_MUNDO", None)
        entorno.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if mundo:
            entorno["ZUNAR_MUNDO"] = os.path.join(RAIZ, "bench", "mundos", mundo)
        bandeja = "--ventana" not in orden and os.path.basename(orden[0]) == "Zunar"
        envoltura = subprocess.Popen(["xvfb-run", "-a", "-s", "-screen 0 1600x1000x24"]
                                     + (CON_BANDEJA if bandeja else []) + orden, env=entorno,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            pid = hijo(envoltura.pid, orden[0])
            if pid is None:
                raise RuntimeError(f"{nombre}: no arrancó")
            time.sleep(args.calentar)
            c0, w0, d0 = cpu(pid), time.monotonic(), despertares(pid)
            time.sleep(args.segundos)
            c1, w1, d1 = cpu(pid), time.monotonic(), despertares(pid)
            por_hilo = {k: (d1[k] - d0.get(k, 0)) / (w1 - w0) for k in d1}
            return 100.0 * (c1 - c0) / (w1 - w0), por_hilo
        finally:
            os.killpg(envoltura.pid, signal.SIGTERM)
            try:
                envoltura.wait(timeout=15)
            except subprocess.TimeoutExpired:
                os.killpg(envoltura.pid, signal.SIGKILL)
                envoltura.wait()


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--build", default=os.path.join(RAIZ, "build"))
    a.add_argument("--rondas", type=int, default=5)
    a.add_argument("--segundos", type=float, default=10.0)
    a.add_argument("--calentar", type=float, default=6.0, help="seconds before measuring (the coordinator starts at 2 s)")
    a.add_argument("--antes", help="another build's Zunar, measured beside this one")
    a.add_argument("--referencia", help="the minimal Qt window (default: the build's bench/ventana_minima)")
    args = a.parse_args()
    zunar = os.path.join(args.build, "src", "App", "Zunar")
    referencia = args.referencia or os.path.join(args.build, "bench", "ventana_minima")
    casos = [
        ("ventana Qt mínima (referencia)", [referencia], None),
        ("Zunar, solo el icono, nada sonando", [zunar], "quieto.json"),
        ("Zunar, ventana abierta, nada sonando", [zunar, "--ventana"], "quieto.json"),
        ("Zunar, ventana abierta, audio sonando", [zunar, "--ventana"], None),
    ]
    if args.antes:
        casos += [
            ("antes, solo el icono, nada sonando", [args.antes], "quieto.json"),
            ("antes, ventana abierta, nada sonando", [args.antes, "--ventana"], "quieto.json"),
            ("antes, ventana abierta, audio sonando", [args.antes, "--ventana"], None),
        ]
    cifras = {c[0]: [] for c in casos}
    hilos = {c[0]: {} for c in casos}
    for ronda in range(args.rondas):
        for nombre, orden, mundo in casos:
            # On a shared machine another xvfb-run -a may take the same display at the same
            # moment and the program loses its X server: that measurement is taken again.
            for intento in range(3):
                try:
                    uso, por_hilo = medir(args, nombre, orden, mundo)
                    break
                except (OSError, RuntimeError) as e:
                    if intento == 2:
                        raise
                    print(f"ronda {ronda + 1} · {nombre}: otra vez ({e})", file=sys.stderr, flush=True)
            cifras[nombre].append(uso)
            suma = {}
            for k, v in por_hilo.items():
                suma[k.split("#")[0]] = suma.get(k.split("#")[0], 0.0) + v
            for k, v in suma.items():
                hilos[nombre].setdefault(k, []).append(v)
            print(f"ronda {ronda + 1} · {nombre}: {uso:.2f} %", file=sys.stderr, flush=True)
    print(f"CPU de todo el proceso, % de un núcleo, mediana de {args.rondas} rondas intercaladas de {args.segundos:.0f} s")
    for nombre, _, _ in casos:
        print(f"  {nombre:42s} {statistics.median(cifras[nombre]):6.2f} %  (rondas: "
              + ", ".join(f"{x:.2f}" for x in cifras[nombre]) + ")")
        activos = sorted(((statistics.median(v), k) for k, v in hilos[nombre].items()), reverse=True)[:4]
        print("      despertares/s por nombre de hilo: " + ", ".join(f"{k} {m:.0f}" for m, k in activos))


if __name__ == "__main__":
    main()
