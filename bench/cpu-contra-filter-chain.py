#!/usr/bin/env python3
"""Zunar with its window closed against PipeWire's own filter-chain doing the same 32 bands, both at
once on one private PipeWire session, then Zunar's rest a while after the last sound.

    python3 bench/cpu-contra-filter-chain.py [--build build] [--antes OTRO/Zunar] [--rondas 3] [--segundos 20]
                                             [--cuanto 256] [--reposo 60]

Each round starts pipewire and WirePlumber with two null sinks at a fixed quantum and Zunar as a user
starts it (the tray icon only: trayer in its own xvfb-run). First its rest: two players play through
Zunar at once (one of them asks for the second sink, the headphones) for ten seconds and are closed
while they play, and `--reposo` seconds after that last sound the wake-ups a second of Zunar's main
thread (its voluntary context switches) and its run time are read over ten seconds. Then its cost:
in a process of its own, PipeWire's filter-chain module runs 32 peaking filters per channel at
Zunar's band centres and Q on a test tone made in the server (a player would be an application,
which Zunar takes into its own tap wherever it plays), while a player plays noise through Zunar (its
tap is the default output); both play into the speakers. After a warm-up the run time of every
thread of both processes is read from /proc over the measured seconds. Printed: Zunar's whole
process, its audio thread (the busiest one but the main thread) and its main thread, each in ms a
second and as a ratio to the filter-chain's whole process and audio thread; the median of the
rounds' own ratios.
With --antes, another build's Zunar goes through the same round in a session of its own, first in
every other round.
"""
import argparse
import importlib.util
import math
import os
import random
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import wave

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The process and session helpers of the CPU-at-rest run.
_spec = importlib.util.spec_from_file_location("cpu_en_reposo", os.path.join(RAIZ, "bench", "cpu-en-reposo.py"))
reposo = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(reposo)

# Zunar's bands (src/Dominio/Banda.h): third-octave centres from 15.8 Hz and one Q.
CENTROS = [10 ** ((i + 12) / 10) for i in range(32)]
Q = 4.318473046963145


def cuanto_fijo(cuanto):
    """The session at a fixed quantum, and a test tone in the server for the filter-chain to take: a player
    would be an application, which Zunar takes into its own tap wherever it plays."""
    return (f"context.properties = {{ default.clock.quantum = {cuanto} default.clock.min-quantum = {cuanto} "
            f"default.clock.max-quantum = {cuanto} default.clock.rate = 48000 }}\n"
            "context.spa-libs = { audiotestsrc = audiotestsrc/libspa-audiotestsrc }\n"
            # A fragment's objects take the place of the earlier ones': the speakers go with them.
            + reposo.SALIDA_NULA.rstrip().rstrip("]")
            + '{ factory = adapter args = { factory.name = support.null-audio-sink node.name = "auriculares" '
            'node.description = "Auriculares" media.class = "Audio/Sink" audio.position = [ FL FR ] '
            'object.linger = true priority.driver = 900 priority.session = 900 } } '
            '{ factory = adapter args = { factory.name = audiotestsrc node.name = "tono" '
            'media.class = "Audio/Source" audio.position = [ FL FR ] node.driver = false live = false '
            'object.linger = true } } ]\n')


def filter_chain(ganancias):
    """The filter-chain process's configuration: a sink of its own played into the speakers."""
    nodos = " ".join(f'{{ type = builtin name = b{i} label = bq_peaking control = {{ "Freq" = {f:.4f} '
                     f'"Q" = {Q} "Gain" = {g:.2f} }} }}' for i, (f, g) in enumerate(zip(CENTROS, ganancias)))
    enlaces = " ".join(f'{{ output = "b{i}:Out" input = "b{i + 1}:In" }}' for i in range(31))
    return f"""context.properties = {{ log.level = 0 }}
context.spa-libs = {{ audio.convert.* = audioconvert/libspa-audioconvert support.* = support/libspa-support }}
context.modules = [
  {{ name = libpipewire-module-rt args = {{ nice.level = -11 }} flags = [ ifexists nofail ] }}
  {{ name = libpipewire-module-protocol-native }}
  {{ name = libpipewire-module-client-node }}
  {{ name = libpipewire-module-adapter }}
  {{ name = libpipewire-module-filter-chain
    args = {{
      node.description = "Ecualizador de PipeWire"
      media.name = "Ecualizador de PipeWire"
      filter.graph = {{ nodes = [ {nodos} ] links = [ {enlaces} ] }}
      audio.channels = 2
      audio.position = [ FL FR ]
      capture.props = {{ node.name = "eq.entrada" target.object = "tono" node.dont-reconnect = true }}
      playback.props = {{ node.name = "eq.salida" node.passive = true target.object = "altavoces"
                          node.dont-reconnect = true }}
    }}
  }}
]
"""


def escribir_ruido(ruta, segundos):
    """Stereo 16-bit noise at about −20 dBFS, 48 kHz."""
    azar = random.Random(1)
    with wave.open(ruta, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(48000)
        bloque = b"".join(struct.pack("<hh", int(azar.gauss(0, 3277)), int(azar.gauss(0, 3277)))
                          for _ in range(48000))
        for _ in range(int(math.ceil(segundos))):
            w.writeframes(bloque)


def hilos(pid):
    """Per thread id: (name, nanoseconds run, voluntary context switches)."""
    return {k.rsplit("#", 1)[1]: (k.rsplit("#", 1)[0], ns, cambios) for k, (cambios, ns) in reposo.despertares(pid).items()}


def diferencia(antes, despues, segundos):
    """Per thread id: (name, ms run a second, wake-ups a second) between two readings."""
    return {t: (n, (ns - antes.get(t, (n, 0, 0))[1]) / 1e6 / segundos, (c - antes.get(t, (n, 0, 0))[2]) / segundos)
            for t, (n, ns, c) in despues.items()}


def esperar(condicion, segundos, que):
    fin = time.time() + segundos
    while time.time() < fin:
        if condicion():
            return
        time.sleep(0.2)
    raise RuntimeError(f"no llegó: {que}")


def metadato(entorno, clave):
    return subprocess.run(["pw-metadata", "0", clave], env=entorno, capture_output=True, text=True).stdout


def nodo_existe(entorno, nombre):
    salida = subprocess.run(["pw-cli", "ls", "Node"], env=entorno, capture_output=True, text=True).stdout
    return f'node.name = "{nombre}"' in salida


def una_ronda(args, zunar):
    """One session: Zunar's rest after sound, then both equalizers at once. Returns the figures of the round."""
    with tempfile.TemporaryDirectory(prefix="zunar-fc-") as casa:
        entorno = reposo.entorno_propio(casa)
        entorno["ZUNAR_AUDIO"] = "pipewire"
        conf = os.path.join(casa, "config", "pipewire", "pipewire.conf.d", "20-cuanto.conf")
        os.makedirs(os.path.dirname(conf), exist_ok=True)
        with open(conf, "w") as f:
            f.write(cuanto_fijo(args.cuanto))
        with open(os.path.join(casa, "filtro.conf"), "w") as f:
            f.write(filter_chain([0.0] * 32))
        ruido = os.path.join(casa, "ruido.wav")
        escribir_ruido(ruido, args.calentar + args.segundos + 15)
        servidor = reposo.servidor_pipewire(casa, entorno)
        envoltura = None
        procesos = []
        pid = None
        try:
            envoltura = subprocess.Popen(["xvfb-run", "-a", "-f", os.path.join(casa, "Xauthority"), "-s",
                                          "-screen 0 1600x1000x24"] + reposo.CON_BANDEJA + [zunar], env=entorno,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
            pid = reposo.hijo(envoltura.pid, zunar)
            if pid is None:
                raise RuntimeError("Zunar no arrancó")
            esperar(lambda: "zunar.tap" in metadato(entorno, "default.audio.sink"), 30, "el tap de Zunar por omisión")
            # Rest: two players through Zunar at once, one of them asking for the headphones, both closed
            # while they play (as a player paused or quit): the last sound, from which the wait counts.
            dos = [subprocess.Popen(["pw-play"] + destino + [ruido], env=entorno, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, start_new_session=True)
                   for destino in ([], ["--target", "auriculares"])]
            procesos += dos
            # Long enough for each to have its own tap (a young application waits two seconds for one).
            time.sleep(10)
            reposo.parar(dos)
            time.sleep(args.reposo)
            z0, w0 = hilos(pid), time.monotonic()
            time.sleep(10)
            z1, w1 = hilos(pid), time.monotonic()
            quieto = diferencia(z0, z1, w1 - w0).get(str(pid), ("", 0.0, 0.0))

            # Cost: the filter-chain on the test tone and a player through Zunar, both at once.
            filtro = subprocess.Popen(["pipewire", "-c", os.path.join(casa, "filtro.conf")], env=entorno,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
            procesos.append(filtro)
            esperar(lambda: nodo_existe(entorno, "eq.entrada"), 20, "el filter-chain")
            procesos.append(subprocess.Popen(["pw-play", ruido], env=entorno, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL, start_new_session=True))
            time.sleep(args.calentar)
            z0, f0, w0 = hilos(pid), hilos(filtro.pid), time.monotonic()
            time.sleep(args.segundos)
            z1, f1, w1 = hilos(pid), hilos(filtro.pid), time.monotonic()
            z, fc = diferencia(z0, z1, w1 - w0), diferencia(f0, f1, w1 - w0)
            if sum(v[1] for v in fc.values()) < 1.0:
                raise RuntimeError("el filter-chain no procesó el tono")
            principal = z.get(str(pid), ("", 0.0, 0.0))
            audio_z = max((v for t, v in z.items() if t != str(pid)), key=lambda v: v[1])
            audio_f = max((v for t, v in fc.items() if t != str(filtro.pid)), key=lambda v: v[1])
            return {
                "zunar": sum(v[1] for v in z.values()),
                "filtro": sum(v[1] for v in fc.values()),
                "audio": audio_z[1], "audio_nombre": audio_z[0],
                "audio_filtro": audio_f[1], "audio_filtro_nombre": audio_f[0],
                "principal": principal[1], "principal_despertares": principal[2],
                "reposo_ms": quieto[1], "reposo_despertares": quieto[2],
            }
        finally:
            if envoltura is not None:
                reposo.terminar(envoltura, pid)
            reposo.parar(procesos)
            reposo.parar(servidor)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--build", default=os.path.join(RAIZ, "build"))
    a.add_argument("--antes", help="another build's Zunar, measured in the same rounds")
    a.add_argument("--rondas", type=int, default=3)
    a.add_argument("--segundos", type=float, default=20.0)
    a.add_argument("--calentar", type=float, default=8.0, help="seconds of sound before measuring")
    a.add_argument("--cuanto", type=int, default=256, help="the session's fixed quantum, in frames")
    a.add_argument("--reposo", type=float, default=60.0, help="seconds after the last sound before the rest is read")
    args = a.parse_args()
    programas = [("después", os.path.join(args.build, "src", "App", "Zunar"))]
    if args.antes:
        programas.append(("antes", args.antes))
    cifras = {c: [] for c, _ in programas}
    for ronda in range(args.rondas):
        turno = programas if ronda % 2 == 0 else list(reversed(programas))
        for cual, programa in turno:
            for intento in range(4):
                try:
                    r = una_ronda(args, programa)
                    break
                except (OSError, RuntimeError) as e:
                    if intento == 3:
                        raise
                    print(f"ronda {ronda + 1} · {cual}: otra vez ({e})", file=sys.stderr, flush=True)
            cifras[cual].append(r)
            print(f"ronda {ronda + 1} · {cual}: Zunar {r['zunar']:.1f} ms/s, filter-chain {r['filtro']:.1f} ms/s, "
                  f"audio {r['audio']:.1f} ({r['audio_nombre']}) contra {r['audio_filtro']:.1f} "
                  f"({r['audio_filtro_nombre']}), principal {r['principal']:.1f} ms/s; "
                  f"{args.reposo:.0f} s después: principal {r['reposo_despertares']:.1f}/s, {r['reposo_ms']:.2f} ms/s",
                  file=sys.stderr, flush=True)
    med = statistics.median
    print(f"Zunar (solo el icono) y el filter-chain de PipeWire, 32 bandas a la vez, cuanto {args.cuanto}, "
          f"mediana de {args.rondas} rondas de {args.segundos:.0f} s (ms de CPU por segundo)")
    for cual, _ in programas:
        f = cifras[cual]
        print(f"  {cual}: proceso {med([r['zunar'] for r in f]):.1f} contra {med([r['filtro'] for r in f]):.1f} = "
              f"{med([r['zunar'] / r['filtro'] for r in f]):.2f}×; hilo de audio {med([r['audio'] for r in f]):.1f} "
              f"contra {med([r['audio_filtro'] for r in f]):.1f} = {med([r['audio'] / r['audio_filtro'] for r in f]):.2f}×; "
              f"hilo principal {med([r['principal'] for r in f]):.1f} ms/s, "
              f"{med([r['principal_despertares'] for r in f]):.0f} despertares/s")
        print(f"      {args.reposo:.0f} s tras el último sonido: hilo principal "
              f"{med([r['reposo_despertares'] for r in f]):.1f} despertares/s, {med([r['reposo_ms'] for r in f]):.2f} ms/s "
              f"(rondas: " + ", ".join(f"{r['reposo_despertares']:.1f}" for r in f) + ")")
    ok = all(r["zunar"] < r["filtro"] for r in cifras["después"]) if cifras["después"] else False
    print("Listón: el proceso entero por debajo del filter-chain en cada ronda; a lo sumo 2 despertares/s en reposo")
    print("  proceso: " + ("cumple" if ok else "no cumple") + "; reposo: "
          + ("cumple" if med([r["reposo_despertares"] for r in cifras["después"]]) <= 2 else "no cumple"))


if __name__ == "__main__":
    main()
