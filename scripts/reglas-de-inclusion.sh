#!/usr/bin/env bash
# Checks the include rules over the sources under the folder given (default: src):
#  - a file includes headers of its own layer or of lower layers only;
#  - Dominio and the Qt-free libraries (Nucleo/DSP, Plataforma/Audio) include no Qt header and no
#    header of a library that uses Qt;
#  - inside Pantallas, a screen family (Pantallas/<Familia>/) includes its own folder, the shared
#    folder Pantallas/Comun and lower layers, and besides those only the families it holds, as listed
#    in `contiene` below. So no screen includes the window that holds it, and Comun includes no
#    family.
# Prints one line per broken rule and exits 1 if there is any.
set -euo pipefail
raiz="${1:-$(dirname "$0")/../src}"

# Layers, lowest first. Compartido (the widget contract, compiled into the widget program too)
# stands on Plataforma and Dominio alone, below the controller that publishes through it.
capas=(Plataforma Dominio Compartido Nucleo Negocio SistemaDeDiseno Pantallas Herramientas App ZunarWidgets)
# The widget program stands apart: besides itself it includes the contract and the platform only.
declare -A soloIncluye=([ZunarWidgets]="Plataforma Compartido ZunarWidgets")
# Libraries that link no Qt: a folder relative to src, as its includes name it.
sinQt=(Dominio Nucleo/DSP Plataforma/Audio)
# The screen families a family holds and so may include; every other family includes only itself
# and Comun.
declare -A contiene=(
    # The main window: its four tabs, the sheets and dialogs laid over it, the settings window
    # beside it (Ventanas) and the console's band graph.
    [VentanaPrincipal]="Ecualizador Reglas Volumen Autoajuste Hojas Dialogos Ajustes Graficas"
    # The equalizer tab: its graphs and filter cards, and the room card in its side rail.
    [Ecualizador]="Graficas Autoajuste"
    # The menu-bar card: the tool panels its tools menu opens.
    [BarraDeMenu]="Herramientas"
    # The auto-adjust tab and the headphone sheets: the measurement chart.
    [Autoajuste]="Graficas"
    [Hojas]="Graficas"
)
compartida=Comun

# Everything below sets variables instead of printing them: a command substitution forks, and this
# runs once per include line of the whole tree.

# The family of a path under Pantallas ("Pantallas/<Familia>/…") into $familiaHallada, or nothing
# for a file at its top.
familiaDe() {
    local resto="${1#Pantallas/}"
    case "$resto" in */*) familiaHallada="${resto%%/*}" ;; *) familiaHallada="" ;; esac
}

# Whether family $1 may include a header of family $2.
puedeIncluir() {
    [ "$1" = "$2" ] || [ "$2" = "$compartida" ] && return 0
    case " ${contiene[$1]:-} " in *" $2 "*) return 0 ;; esac
    return 1
}

declare -A nivelDe=()
for i in "${!capas[@]}"; do nivelDe[${capas[$i]}]=$i; done

esSinQt() {
    local libreria
    for libreria in "${sinQt[@]}"; do
        case "$1/" in "$libreria"/*) return 0 ;; esac
    done
    return 1
}

faltas=0
anterior=""
# One grep over the whole tree, in file order: "<file>:<line>:<text>" per include line.
while IFS=: read -r archivo linea texto; do
    if [ "$archivo" != "$anterior" ]; then
        anterior="$archivo"
        relativo="${archivo#"$raiz"/}"
        capa="${relativo%%/*}"
        propio=${nivelDe[$capa]:--1}
        sinQtPropio=false
        if esSinQt "$relativo"; then sinQtPropio=true; fi
        familia=""
        if [ "$capa" = Pantallas ]; then familiaDe "$relativo"; familia=$familiaHallada; fi
    fi
    [ "$propio" -ge 0 ] || continue
    if [[ "$texto" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        incluido="${BASH_REMATCH[1]}"
        otra="${incluido%%/*}"
        nivelOtra=${nivelDe[$otra]:--1}
        if [ -n "${soloIncluye[$capa]:-}" ] && [ "$nivelOtra" -ge 0 ] && [[ " ${soloIncluye[$capa]} " != *" $otra "* ]]; then
            echo "$relativo:$linea: $capa incluye $incluido, que no es suyo ni del contrato ($otra)"
            faltas=$((faltas + 1))
        elif [ "$nivelOtra" -gt "$propio" ]; then
            echo "$relativo:$linea: $capa incluye $incluido, de una capa más alta ($otra)"
            faltas=$((faltas + 1))
        elif $sinQtPropio && [ "$nivelOtra" -ge 0 ] && ! esSinQt "$incluido"; then
            echo "$relativo:$linea: $incluido no está en una biblioteca sin Qt"
            faltas=$((faltas + 1))
        elif [ -n "$familia" ] && [ "$otra" = Pantallas ]; then
            familiaDe "$incluido"; otraFamilia=$familiaHallada
            if [ -n "$otraFamilia" ] && ! puedeIncluir "$familia" "$otraFamilia"; then
                if puedeIncluir "$otraFamilia" "$familia"; then
                    echo "$relativo:$linea: $familia incluye $incluido, de la familia que la contiene ($otraFamilia)"
                else
                    echo "$relativo:$linea: $familia incluye $incluido, de otra familia ($otraFamilia)"
                fi
                faltas=$((faltas + 1))
            fi
        fi
    elif $sinQtPropio && [[ "$texto" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*|Qt[A-Za-z]*/[^\>]*)\> ]]; then
        echo "$relativo:$linea: cabecera de Qt <${BASH_REMATCH[1]}> en una biblioteca sin Qt"
        faltas=$((faltas + 1))
    fi
done < <(find "$raiz" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | LC_ALL=C sort -z |
         xargs -0 -r grep -H -n '^[[:space:]]*#[[:space:]]*include' || true)

if [ "$faltas" -gt 0 ]; then
    echo "$faltas faltas a las reglas de inclusión"
    exit 1
fi
echo "reglas de inclusión: bien"
