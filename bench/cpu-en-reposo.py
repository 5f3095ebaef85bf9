#!/usr/bin/env python3
"""Whole-process CPU of Zunar at rest, beside a minimal Qt window, in one interleaved run.

    python3 bench/cpu-en-reposo.py [--build build] [--rondas 5] [--segundos 10] [--antes OTRO/Zunar] [--pipewire]
                                   [--solo-sonando] [--pantallas [--solo A,B] [--pares]] [--nucleos 0,1]

Each round starts, one after the other, the reference window and Zunar with only the tray icon
(a tray, trayer, runs in the same X server: without one Zunar opens its window), with the main
window and nothing playing (bench/mundos/quieto.json), and with the main window and
the default simulated world playing; each under its own xvfb-run and with private HOME and XDG
folders. After a warm-up, the run time of the process's threads over the measured seconds is
read from /proc (schedstat, in nanoseconds), with each thread's voluntary context switches.
Prints the median of each case in % of one core (and how many times the reference's), and per
thread name the wake-ups per second and the share of a core. With --antes, another build's
program goes through the same three cases in the same rounds (first in every other round), and the
median of the rounds' own ratios (this build over the other) is printed per case.
With --pipewire the two cases with nothing playing run on a private PipeWire server (pipewire and
WirePlumber with one null sink, in the case's own folders), as users run, instead of the simulated
audio system: its device thread stands in for PipeWire's and runs even when nothing plays. Only
Zunar's process is measured, not the server's. The X server's CPU over the same seconds is printed
beside each case, so that no cost is merely handed to it. With --solo-sonando only the reference and
the case with audio playing run (the one that draws every frame).

With --pantallas the cases are every screen while the default world plays instead: the tray only,
the main window on each tab, the settings window, and each tool panel opened from the status
card's menu (the pointer moved and clicked with xdotool at the places the windows' sizes identify);
with --antes each case of the other build runs right beside this build's, their order swapped every
other round. The table gives per case the whole process, the interface thread and Qt's pool threads
(% of a core and wake-ups per second), and the ratio to the tray-only case; the bar each row is held
to is printed under it. --nucleos pins every case to those cores (taskset), as a laptop's two.
The ratio is the median of the rounds' own ratios. On a shared machine every row drifts by tens of per
cent over the minutes a round takes, so a tray measured at a round's start is a poor reference for a
screen measured minutes later: with --pares the tray is measured again right next to each screen
(before it in one round, after it in the next) and each screen's ratio is taken against that one.
"""
import argparse
import re
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def cpu(pid):
    """Seconds run by the process's threads, to the nanosecond (/proc's tick counts are 10 ms: a
    program at rest uses a few ticks in ten seconds). A thread that ends meanwhile takes its share."""
    suma = 0
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{t}/schedstat") as f:
                suma += int(f.read().split()[0])
        except OSError:
            pass
    return suma / 1e9


def despertares(pid):
    """Per thread: (voluntary context switches, nanoseconds run)."""
    r = {}
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{t}/comm") as f:
                nombre = f.read().strip()
            with open(f"/proc/{pid}/task/{t}/schedstat") as f:
                ns = int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{t}/status") as f:
                for linea in f:
                    if linea.startswith("voluntary_ctxt_switches"):
                        r[f"{nombre}#{t}"] = (int(linea.split()[1]), ns)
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
                # Not xvfb-run's own shells, whose command lines name the program too.
                with open(f"/proc/{p}/comm") as f:
                    if f.read().strip() != os.path.basename(nombre)[:15]:
                        continue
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


SALIDA_NULA = ('context.objects = [ { factory = adapter args = { factory.name = support.null-audio-sink '
               'node.name = "altavoces" node.description = "Altavoces" media.class = "Audio/Sink" '
               'audio.position = [ FL FR ] object.linger = true priority.driver = 1000 priority.session = 1000 } } ]\n')
SIN_ESCRITORIO = ('default_access.properties["enable-flatpak-portal"] = false\nalsa_monitor.enabled = false\n'
                  'v4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n')


def servidor_pipewire(casa, entorno):
    """Starts pipewire and WirePlumber in the case's folders; returns them once the sink is published."""
    for ruta, texto in (("config/pipewire/pipewire.conf.d/10-salidas.conf", SALIDA_NULA),
                        ("config/wireplumber/main.lua.d/51-sin-escritorio.lua", SIN_ESCRITORIO),
                        ("config/wireplumber/bluetooth.lua.d/51-sin-escritorio.lua", "bluez_monitor.enabled = false\n")):
        os.makedirs(os.path.dirname(os.path.join(casa, ruta)), exist_ok=True)
        with open(os.path.join(casa, ruta), "w") as f:
            f.write(texto)
    procesos = [subprocess.Popen(["pipewire"], env=entorno, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 start_new_session=True)]
    socket = os.path.join(entorno["XDG_RUNTIME_DIR"], "pipewire-0")
    fin = time.time() + 20
    while not os.path.exists(socket) and time.time() < fin:
        time.sleep(0.05)
    procesos.append(subprocess.Popen(["wireplumber"], env=entorno, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, start_new_session=True))
    while time.time() < fin:
        salida = subprocess.run(["pw-metadata", "0", "default.audio.sink"], env=entorno, capture_output=True,
                                text=True).stdout
        if "altavoces" in salida:
            return procesos
        time.sleep(0.2)
    parar(procesos)
    raise RuntimeError("PipeWire no quedó listo")


def parar(procesos):
    for p in reversed(procesos):
        p.terminate()
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def vivo(pid):
    """Whether the process still runs (a zombie left for its reaper has ended)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def ventanas(entorno, pid):
    """The program's visible windows: (id, x, y, width, height)."""
    r = []
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=entorno,
                         capture_output=True, text=True).stdout.split()
    for w in ids:
        salida = subprocess.run(["xdotool", "getwindowgeometry", w], env=entorno, capture_output=True,
                                text=True).stdout
        p = re.search(r"Position: (-?\d+),(-?\d+)", salida)
        g = re.search(r"Geometry: (\d+)x(\d+)", salida)
        if p and g:
            r.append((w, int(p.group(1)), int(p.group(2)), int(g.group(1)), int(g.group(2))))
    return r


def pulsar(entorno, pid, ancho, x, y):
    """Clicks at (x, y) of the program's window `ancho` wide, once it is there and holds still."""
    fin = time.time() + 20
    antes = None
    while time.time() < fin:
        hay = [v for v in ventanas(entorno, pid) if v[3] == ancho]
        if hay and hay[0] == antes:
            _, vx, vy, _, _ = hay[0]
            subprocess.run(["xdotool", "mousemove", "--window", hay[0][0], str(x), str(y), "sleep", "0.3", "click", "1"],
                           env=entorno, check=True)
            return
        antes = hay[0] if hay else None
        time.sleep(0.3)
    raise RuntimeError(f"no hay ventana de {ancho} de ancho")


def entorno_propio(casa):
    """The environment of a case: HOME and the XDG folders in `casa`, no session bus, audio server or world
    of the caller's."""
    entorno = dict(os.environ)
    for var, sub in (("HOME", ""), ("XDG_CONFIG_HOME", "config"), ("XDG_STATE_HOME", "state"),
                     ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "run")):
        ruta = os.path.join(casa, sub)
        os.makedirs(ruta, mode=0o700, exist_ok=True)
        entorno[var] = ruta
    for var in ("DBUS_SESSION_BUS_ADDRESS", "PIPEWIRE_REMOTE", "PULSE_SERVER", "PIPEWIRE_RUNTIME_DIR", "ZUNAR_MUNDO"):
        entorno.pop(var, None)
    return entorno


def terminar(envoltura, pid):
    """Ends an xvfb-run and its program (pid, when it was found), and waits until the program has gone."""
    os.killpg(envoltura.pid, signal.SIGTERM)
    try:
        envoltura.wait(timeout=15)
    except subprocess.TimeoutExpired:
        os.killpg(envoltura.pid, signal.SIGKILL)
        envoltura.wait()
    # The program outlives xvfb-run by a moment and writes its state on the way out: the
    # folder is removed only once it has gone.
    fin = time.monotonic() + 15
    while pid is not None and vivo(pid) and time.monotonic() < fin:
        time.sleep(0.05)


def medir(args, nombre, orden, mundo=None, bandeja=False, pasos=()):
    with tempfile.TemporaryDirectory(prefix="zunar-cpu-") as casa:
        entorno = entorno_propio(casa)
        entorno["ZUNAR_AUDIO"] = "simulado"
        servidor = []
        if mundo == "quieto.json" and args.pipewire:
            entorno["ZUNAR_AUDIO"] = "pipewire"
            servidor = servidor_pipewire(casa, entorno)
        elif mundo:
            entorno["ZUNAR_MUNDO"] = os.path.join(RAIZ, "bench", "mundos", mundo)
        # The X authority file in the case's folder: xvfb-run, ended by a signal, does not remove a
        # folder of its own making.
        nucleos = ["taskset", "-c", args.nucleos] if args.nucleos else []
        envoltura = subprocess.Popen(nucleos + ["xvfb-run", "-a", "-f", os.path.join(casa, "Xauthority"),
                                                "-s", "-screen 0 1600x1000x24"]
                                     + (CON_BANDEJA if bandeja else []) + orden, env=entorno,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        pid = None
        try:
            pid = hijo(envoltura.pid, orden[0])
            if pid is None:
                raise RuntimeError(f"{nombre}: no arrancó")
            xvfb = hijo(envoltura.pid, "Xvfb")
            if pasos:
                with open(f"/proc/{xvfb}/cmdline") as f:
                    pantalla = next(a for a in f.read().split("\0") if a.startswith(":"))
                en_x = dict(entorno, DISPLAY=pantalla, XAUTHORITY=os.path.join(casa, "Xauthority"))
                # After the coordinator has come: the screens show what plays.
                time.sleep(3)
                for ancho, x, y in pasos:
                    pulsar(en_x, pid, ancho, x, y)
                    time.sleep(1)
            time.sleep(args.calentar)
            c0, w0, d0 = cpu(pid), time.monotonic(), despertares(pid)
            x0 = cpu(xvfb) if xvfb else 0.0
            time.sleep(args.segundos)
            c1, w1, d1 = cpu(pid), time.monotonic(), despertares(pid)
            x1 = cpu(xvfb) if xvfb else 0.0
            por_hilo = {k: ((d1[k][0] - d0.get(k, (0, 0))[0]) / (w1 - w0),
                            100.0 * (d1[k][1] - d0.get(k, (0, 0))[1]) / 1e9 / (w1 - w0)) for k in d1}
            por_hilo["(servidor X)#"] = (0.0, 100.0 * (x1 - x0) / (w1 - w0))
            return 100.0 * (c1 - c0) / (w1 - w0), por_hilo
        finally:
            terminar(envoltura, pid)
            parar(servidor)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--build", default=os.path.join(RAIZ, "build"))
    a.add_argument("--rondas", type=int, default=5)
    a.add_argument("--segundos", type=float, default=10.0)
    a.add_argument("--calentar", type=float, default=6.0, help="seconds before measuring (the coordinator starts at 2 s)")
    a.add_argument("--antes", help="another build's Zunar, measured beside this one")
    a.add_argument("--pipewire", action="store_true", help="nothing playing: on a private PipeWire server")
    a.add_argument("--solo-sonando", action="store_true", help="only the reference and the case with audio playing")
    a.add_argument("--referencia", help="the minimal Qt window (default: the build's bench/ventana_minima)")
    a.add_argument("--pantallas", action="store_true", help="every tab and panel while audio plays")
    a.add_argument("--nucleos", help="cores to run each case on (taskset -c)")
    a.add_argument("--solo", help="with --pantallas: only these screens, by name, comma-separated (and the tray)")
    a.add_argument("--pares", action="store_true",
                   help="with --pantallas: each screen's ratio against a tray measured right next to it")
    args = a.parse_args()
    if args.pantallas:
        pantallas(args)
        return
    zunar = os.path.join(args.build, "src", "App", "Zunar")
    referencia = args.referencia or os.path.join(args.build, "bench", "ventana_minima")
    # (name, command, world, with a tray)
    casos = [
        ("ventana Qt mínima (referencia)", [referencia], None, False),
        ("Zunar, solo el icono, nada sonando", [zunar], "quieto.json", True),
        ("Zunar, ventana abierta, nada sonando", [zunar, "--ventana"], "quieto.json", False),
        ("Zunar, ventana abierta, audio sonando", [zunar, "--ventana"], None, False),
    ]
    if args.antes:
        casos += [
            ("antes, solo el icono, nada sonando", [args.antes], "quieto.json", True),
            ("antes, ventana abierta, nada sonando", [args.antes, "--ventana"], "quieto.json", False),
            ("antes, ventana abierta, audio sonando", [args.antes, "--ventana"], None, False),
        ]
    if args.solo_sonando:
        casos = [c for c in casos if c[2] is None]
    cifras = {c[0]: [] for c in casos}
    hilos = {c[0]: {} for c in casos}
    for ronda in range(args.rondas):
        # Every other round the earlier build goes first, so neither pays for its place in the round.
        mitad = (len(casos) + 1) // 2
        turno = casos if ronda % 2 == 0 or not args.antes else casos[:1] + casos[mitad:] + casos[1:mitad]
        for nombre, orden, mundo, bandeja in turno:
            # On a shared machine another xvfb-run -a may take the same display at the same
            # moment and the program loses its X server: that measurement is taken again.
            for intento in range(6):
                try:
                    uso, por_hilo = medir(args, nombre, orden, mundo, bandeja)
                    break
                except (OSError, RuntimeError) as e:
                    if intento == 5:
                        raise
                    print(f"ronda {ronda + 1} · {nombre}: otra vez ({e})", file=sys.stderr, flush=True)
            cifras[nombre].append(uso)
            suma = {}
            for k, (v, c) in por_hilo.items():
                antes = suma.get(k.split("#")[0], (0.0, 0.0))
                suma[k.split("#")[0]] = (antes[0] + v, antes[1] + c)
            for k, v in suma.items():
                hilos[nombre].setdefault(k, []).append(v)
            print(f"ronda {ronda + 1} · {nombre}: {uso:.3f} %", file=sys.stderr, flush=True)
    print(f"CPU de todo el proceso, % de un núcleo, mediana de {args.rondas} rondas intercaladas de {args.segundos:.0f} s")
    referencia_mediana = statistics.median(cifras[casos[0][0]])
    for nombre, _, _, _ in casos:
        mediana = statistics.median(cifras[nombre])
        veces = f"  ({mediana / referencia_mediana:.0f}× la referencia)" if referencia_mediana > 0 and nombre != casos[0][0] else ""
        print(f"  {nombre:42s} {mediana:7.3f} %{veces}  (rondas: "
              + ", ".join(f"{x:.3f}" for x in cifras[nombre]) + ")")
        servidor = hilos[nombre].pop("(servidor X)", [])
        activos = sorted(((statistics.median([d for d, _ in v]), statistics.median([c for _, c in v]), k)
                          for k, v in hilos[nombre].items()), reverse=True)[:6]
        print("      por nombre de hilo, despertares/s y % de un núcleo: "
              + ", ".join(f"{k} {d:.0f}/s {c:.2f} %" for d, c, k in activos))
        if servidor:
            print(f"      servidor X (Xvfb): {statistics.median([c for _, c in servidor]):.3f} % (rondas: "
                  + ", ".join(f"{c:.3f}" for _, c in servidor) + ")")
    if args.antes:
        # Each round's own ratio: the machine's load moves both builds of a round alike, far more
        # than it moves one build from round to round.
        mitad = (len(casos) + 1) // 2
        for (nombre, _, _, _), (otro, _, _, _) in zip(casos[1:mitad], casos[mitad:]):
            r = [a / b for a, b in zip(cifras[nombre], cifras[otro]) if b > 0]
            if r:
                print(f"  {nombre} / antes: mediana por ronda {statistics.median(r):.3f}  (rondas: "
                      + ", ".join(f"{x:.3f}" for x in r) + ")")


# Where to click, found by trying on the windows laid out at 1600×1000 (not on "--foto" pictures,
# whose text is wider): the main window is 980 wide (its tabs along the top), the status card 300
# (its "…" button at the right of its last row), the card's menu 212 (one tool a row). With a tray
# the main window stays closed: the panels are measured on their own.
VENTANA, TARJETA, MENU = 980, 300, 212
MAS = (TARJETA, 272, 76)
PANTALLAS = [
    ("solo el icono", [], True, []),
    ("ecualizador", ["--ventana"], False, []),
    ("reglas", ["--ventana"], False, [(VENTANA, 345, 25)]),
    ("volumen", ["--ventana"], False, [(VENTANA, 433, 25)]),
    ("autoajuste", ["--ventana"], False, [(VENTANA, 527, 25)]),
    ("ajustes", ["--ajustes"], True, []),
    ("grabadora", ["--popover"], True, [MAS, (MENU, 100, 20)]),
    ("análisis", ["--popover"], True, [MAS, (MENU, 100, 54)]),
    ("tono", ["--popover"], True, [MAS, (MENU, 100, 100)]),
    ("sonoridad", ["--popover"], True, [MAS, (MENU, 100, 132)]),
    ("dos salidas", ["--popover"], True, [MAS, (MENU, 100, 166)]),
]


def pantallas(args):
    """Every screen while the default world plays; with --antes, each beside the other build's."""
    zunar = os.path.join(args.build, "src", "App", "Zunar")
    programas = [("después", zunar)] + ([("antes", args.antes)] if args.antes else [])
    global PANTALLAS
    if args.solo:
        PANTALLAS = [p for p in PANTALLAS if p[0] == "solo el icono" or p[0] in args.solo.split(",")]
    cifras = {}  # (screen, build) -> [(whole %, interface (%, /s), pool (%, /s), whole /s)]
    # With --pares: (screen, build) -> the tray measured right before or after that screen, same build.
    pares = {}
    icono = next(p for p in PANTALLAS if p[0] == "solo el icono")

    def una(ronda, cual, programa, nombre, extra, bandeja, pasos):
        for intento in range(6):
            try:
                return medir(args, f"{cual} · {nombre}", [programa] + extra, None, bandeja, pasos)
            except (OSError, RuntimeError, StopIteration, subprocess.CalledProcessError) as e:
                if intento == 5:
                    raise
                print(f"ronda {ronda + 1} · {cual} · {nombre}: otra vez ({e})", file=sys.stderr, flush=True)

    for ronda in range(args.rondas):
        for nombre, extra, bandeja, pasos in PANTALLAS:
            turno = programas if ronda % 2 == 0 else list(reversed(programas))
            for cual, programa in turno:
                # A shared machine drifts by tens of per cent over minutes: a tray measured next to the
                # screen takes the slow part of that out of the ratio.
                emparejada = args.pares and nombre != "solo el icono"

                def icono_al_lado():
                    uso = una(ronda, cual, programa, *icono)[0]
                    pares.setdefault((nombre, cual), []).append(uso)
                    print(f"ronda {ronda + 1} · {cual} · solo el icono junto a {nombre}: {uso:.2f} %", file=sys.stderr,
                          flush=True)

                # Before the screen in one round, after it in the next.
                if emparejada and ronda % 2 == 0:
                    icono_al_lado()
                uso, por_hilo = una(ronda, cual, programa, nombre, extra, bandeja, pasos)
                hilos = {}
                for k, (d, c) in por_hilo.items():
                    base = k.split("#")[0]
                    if base == "(servidor X)":
                        continue
                    clase = "interfaz" if base == os.path.basename(programa)[:15] else (
                        "pool" if base.startswith("Thread (pooled)") else "otros")
                    d0, c0 = hilos.get(clase, (0.0, 0.0))
                    hilos[clase] = (d0 + d, c0 + c)
                despiertos = sum(d for d, _ in hilos.values())
                cifras.setdefault((nombre, cual), []).append(
                    (uso, hilos.get("interfaz", (0.0, 0.0)), hilos.get("pool", (0.0, 0.0)), despiertos))
                print(f"ronda {ronda + 1} · {cual} · {nombre}: {uso:.2f} %, {despiertos:.0f}/s", file=sys.stderr,
                      flush=True)
                if emparejada and ronda % 2 == 1:
                    icono_al_lado()
    med = statistics.median

    def proporciones(nombre, cual):
        """Each round's ratio of the screen to the tray: the one measured next to it (--pares), else the
        round's own."""
        base = pares.get((nombre, cual)) or [b[0] for b in cifras[("solo el icono", cual)]]
        return [f[0] / b for f, b in zip(cifras[(nombre, cual)], base) if b > 0]

    print(f"Con audio sonando (mundo simulado por defecto), mediana de {args.rondas} rondas intercaladas de "
          f"{args.segundos:.0f} s" + (f", en los núcleos {args.nucleos}" if args.nucleos else "")
          + ": % de un núcleo y despertares por segundo")
    print(f"| pantalla | versión | proceso | /s | interfaz | /s | pool de Qt | /s | × solo el icono |"
          + (" después/antes |" if args.antes else ""))
    print("|---|---|---|---|---|---|---|---|---|" + ("---|" if args.antes else ""))
    for nombre, _, _, _ in PANTALLAS:
        for cual, _ in programas:
            filas = cifras[(nombre, cual)]
            veces = med(proporciones(nombre, cual))
            extra = ""
            if args.antes and cual == "después":
                otro = cifras[(nombre, "antes")]
                extra = f" {med([f[0] / o[0] for f, o in zip(filas, otro) if o[0] > 0]):.3f} |"
            elif args.antes:
                extra = " |"
            print(f"| {nombre} | {cual} | {med([f[0] for f in filas]):.2f} % | {med([f[3] for f in filas]):.0f} "
                  f"| {med([f[1][1] for f in filas]):.2f} % | {med([f[1][0] for f in filas]):.0f} "
                  f"| {med([f[2][1] for f in filas]):.2f} % | {med([f[2][0] for f in filas]):.0f} | {veces:.2f} |" + extra)
    print("Listón: cada fila a lo sumo 2× solo el icono, el volumen a lo sumo 8 %, ninguna fila sobre 500 despertares/s")
    for nombre, _, _, _ in PANTALLAS:
        filas = cifras[(nombre, "después")]
        veces = med(proporciones(nombre, "después"))
        fallas = []
        if veces > 2:
            fallas.append(f"{veces:.2f}× solo el icono")
        if nombre == "volumen" and med([f[0] for f in filas]) > 8:
            fallas.append("más de 8 %")
        if med([f[3] for f in filas]) > 500:
            fallas.append("más de 500 despertares/s")
        print(f"  {nombre}: " + ("cumple" if not fallas else "no cumple: " + ", ".join(fallas)))


if __name__ == "__main__":
    main()
