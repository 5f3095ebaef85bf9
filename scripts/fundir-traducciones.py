#!/usr/bin/env python3
"""Fills a translation source (recursos/traducciones/zunar_<idioma>.ts) from a table.

    python3 scripts/fundir-traducciones.py recursos/traducciones/zunar_de.ts tabla.tsv

Each line of the table is the Spanish source text, a tab and its translation ("\\n" for a line
break); a plural text ("%n") has one form per count class of the language, each after a tab
(Spanish, English, Portuguese, German: the form for one, then the other; Japanese, Korean: one).
Every message with that source, in any context, takes the translation and is no longer unfinished; the translation keeps the source's leading and trailing spaces (the texts joined
around a name). A source the file already translates in another context takes that translation
where the table has none. A translation whose %1, %2… differ from the source's is refused. Then run
scripts/extraer-textos.sh, which writes the files in lupdate's own layout again."""
import re
import sys
import xml.etree.ElementTree as ET


def leer_tabla(ruta):
    tabla = {}
    with open(ruta, encoding="utf-8") as f:
        for n, linea in enumerate(f, 1):
            linea = linea.rstrip("\n")
            if not linea.strip():
                continue
            if linea.count("\t") < 1:
                sys.exit(f"{ruta}:{n}: a tab expected")
            fuente, *formas = (t.replace("\\n", "\n") for t in linea.split("\t"))
            tabla[fuente] = formas[0] if len(formas) == 1 else formas
    return tabla


def con_los_espacios_de(fuente, traduccion):
    inicio = fuente[: len(fuente) - len(fuente.lstrip())]
    fin = fuente[len(fuente.rstrip()):]
    return inicio + traduccion.strip() + fin


def marcas(texto):
    return sorted(re.findall(r"%L?\d|%n", texto))


def main(ts, tsv):
    arbol = ET.parse(ts)
    # A source already translated in one context is translated alike in the others: the program
    # looks texts up by their source alone.
    tabla = {}
    for mensaje in arbol.getroot().iter("message"):
        traduccion = mensaje.find("translation")
        formas = [f.text or "" for f in traduccion.iter("numerusform")]
        if traduccion.get("type") == "unfinished":
            continue
        if mensaje.get("numerus") == "yes":
            if formas and all(f.strip() for f in formas):
                tabla.setdefault(mensaje.find("source").text or "", formas)
        elif (traduccion.text or "").strip():
            tabla.setdefault(mensaje.find("source").text or "", traduccion.text)
    tabla.update(leer_tabla(tsv))
    faltan, malas = 0, 0
    for mensaje in arbol.getroot().iter("message"):
        fuente = mensaje.find("source").text or ""
        traduccion = mensaje.find("translation")
        if fuente not in tabla:
            if traduccion.get("type") == "unfinished":
                faltan += 1
            continue
        if mensaje.get("numerus") == "yes":
            formas = traduccion.findall("numerusform")
            dadas = tabla[fuente] if isinstance(tabla[fuente], list) else [tabla[fuente]]
            textos = [con_los_espacios_de(fuente, f) for f in dadas]
            # The form for one may say "un mes" without the count; every other form shows it.
            if len(textos) != len(formas) or any(not t.strip() for t in textos) or any(
                    marcas(t) != marcas(fuente) for t in textos[-1:]):
                print(f"refused: {fuente!r} -> {textos!r} ({len(formas)} forms)", file=sys.stderr)
                malas += 1
                continue
            for forma, t in zip(formas, textos):
                forma.text = t
            traduccion.attrib.pop("type", None)
            continue
        if isinstance(tabla[fuente], list):
            print(f"refused: {fuente!r} is not a plural text", file=sys.stderr)
            malas += 1
            continue
        texto = con_los_espacios_de(fuente, tabla[fuente])
        if marcas(texto) != marcas(fuente) or not texto.strip():
            print(f"refused: {fuente!r} -> {texto!r}", file=sys.stderr)
            malas += 1
            continue
        traduccion.text = texto
        traduccion.attrib.pop("type", None)
    arbol.write(ts, encoding="utf-8", xml_declaration=True)
    print(f"{ts}: {faltan} without a translation, {malas} refused")
    return 1 if malas else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
