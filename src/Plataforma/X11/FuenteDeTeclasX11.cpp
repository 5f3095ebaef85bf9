/*
 * Grabs keys on the X root window and turns their events into signals. tomarAtajos() and
 * tomarVolumen() each build the set of grabs they want, and agarrar() changes only what differs
 * from the set held before. A socket notifier calls leer() when the connection has data; it emits
 * `volumen` for the volume keys and `tecla` for the others found in the key table. If the display
 * did not open, `pantalla` stays null and the methods that need it return early.
 */
#include "Plataforma/X11/FuenteDeTeclasX11.h"

#include <QSocketNotifier>

#include <X11/XF86keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <map>

#include "Plataforma/TablaDeTeclas.h"

namespace zunar {
namespace {

namespace M = Modificadores;

// Grab errors arrive asynchronously; the handler counts them between a grab and its XSync.
int erroresDeAgarre = 0;
// Xlib's default handler ends the process on an error, so this one must be in place before any
// grab. BadAccess is the server's answer when another client already holds the grab.
int alError(Display*, XErrorEvent* e) {
    if (e->error_code == BadAccess) ++erroresDeAgarre;
    return 0;
}

// A passive grab matches the modifier state exactly, so each combination is grabbed four times:
// plain, with Caps Lock, with Num Lock, and with both.
const unsigned int kCerrojos[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

}  // namespace

struct FuenteDeTeclasX11::Impl {
    Display* pantalla = nullptr;
    Window raiz = 0;
    std::unique_ptr<QSocketNotifier> aviso;
    std::set<Agarre> atajos;
    std::set<Agarre> volumen;
    std::map<unsigned int, TeclaDeVolumen> teclasDeVolumen;  // keycode → key
    std::set<unsigned int> abajo;                            // keycodes held, to tell repeats
};

FuenteDeTeclasX11::FuenteDeTeclasX11(const QString& nombre) : impl_(std::make_unique<Impl>()) {
    const QByteArray n = nombre.toLocal8Bit();
    impl_->pantalla = XOpenDisplay(nombre.isEmpty() ? nullptr : n.constData());
    if (!impl_->pantalla) return;
    XSetErrorHandler(alError);
    impl_->raiz = DefaultRootWindow(impl_->pantalla);
    Bool detectable = False;
    // Without this a held key sends release and press pairs, and each release would clear it from
    // `abajo`, hiding the repeat from leer().
    XkbSetDetectableAutoRepeat(impl_->pantalla, True, &detectable);  // repeats come as presses only
    // A key the keyboard map lacks gives keycode 0 and is left out.
    for (auto [sym, tecla] : {std::pair{XF86XK_AudioRaiseVolume, TeclaDeVolumen::subir},
                              {XF86XK_AudioLowerVolume, TeclaDeVolumen::bajar},
                              {XF86XK_AudioMute, TeclaDeVolumen::silenciar}})
        if (const auto kc = XKeysymToKeycode(impl_->pantalla, sym); kc != 0) impl_->teclasDeVolumen[kc] = tecla;
    impl_->aviso = std::make_unique<QSocketNotifier>(ConnectionNumber(impl_->pantalla), QSocketNotifier::Read);
    connect(impl_->aviso.get(), &QSocketNotifier::activated, this, &FuenteDeTeclasX11::leer);
    XFlush(impl_->pantalla);
}

FuenteDeTeclasX11::~FuenteDeTeclasX11() {
    // Comes before the display check because the local filter works without a display of its own.
    ponerFiltroLocal(nullptr);
    if (!impl_->pantalla) return;
    std::set<Agarre> nada;
    agarrar(nada, impl_->atajos);
    agarrar(nada, impl_->volumen);
    // The notifier watches the connection's socket, so it goes before the display is closed.
    impl_->aviso.reset();
    XCloseDisplay(impl_->pantalla);
}

bool FuenteDeTeclasX11::puedeTomar() const { return impl_->pantalla != nullptr; }

// Control and shift, for example, give ControlMask | ShiftMask = 4 | 1 = 5. Bits not listed here
// are dropped.
unsigned int FuenteDeTeclasX11::aX(std::uint64_t m) {
    unsigned int x = 0;
    if (m & M::mayus) x |= ShiftMask;
    if (m & M::control) x |= ControlMask;
    if (m & M::opcion) x |= Mod1Mask;
    if (m & M::comando) x |= Mod4Mask;
    if (m & M::bloqMayus) x |= LockMask;
    if (m & M::numerico) x |= Mod2Mask;
    return x;
}

std::uint64_t FuenteDeTeclasX11::desdeX(unsigned int x) {
    std::uint64_t m = 0;
    if (x & ShiftMask) m |= M::mayus;
    if (x & ControlMask) m |= M::control;
    if (x & Mod1Mask) m |= M::opcion;
    if (x & Mod4Mask) m |= M::comando;
    if (x & LockMask) m |= M::bloqMayus;
    if (x & Mod2Mask) m |= M::numerico;
    return m;
}

// With {A, B} held and {B, C} wanted, A is released, B is left untouched and C is grabbed.
bool FuenteDeTeclasX11::agarrar(const std::set<Agarre>& nuevos, std::set<Agarre>& actuales) {
    auto* d = impl_->pantalla;
    for (const auto& a : actuales)
        if (!nuevos.count(a))
            for (auto c : kCerrojos) XUngrabKey(d, static_cast<int>(a.keycode), a.mascara | c, impl_->raiz);
    erroresDeAgarre = 0;
    for (const auto& a : nuevos)
        if (!actuales.count(a))
            for (auto c : kCerrojos)
                XGrabKey(d, static_cast<int>(a.keycode), a.mascara | c, impl_->raiz, True, GrabModeAsync,
                         GrabModeAsync);
    // Waits until the server has handled the grabs, so their errors have reached alError() before
    // the count is read.
    XSync(d, False);
    actuales = nuevos;
    return erroresDeAgarre == 0;
}

// The list replaces the previous one whole, and an empty list releases everything. Combinations
// with no keysym or keycode are skipped.
void FuenteDeTeclasX11::tomarAtajos(std::vector<Combinacion> combinaciones) {
    if (!impl_->pantalla) return;
    std::set<Agarre> nuevos;
    for (const auto& c : combinaciones) {
        const auto sym = TablaDeTeclas::keysymDe(c.codigo);
        if (!sym) continue;
        if (const auto kc = XKeysymToKeycode(impl_->pantalla, *sym); kc != 0) nuevos.insert({kc, aX(c.modificadores)});
    }
    agarrar(nuevos, impl_->atajos);
}

bool FuenteDeTeclasX11::tomarVolumen(bool tomar) {
    if (!impl_->pantalla) return !tomar;
    std::set<Agarre> nuevos;
    // Each key is taken plain and with Shift+Alt. Three keys make 6 entries, which agarrar() turns
    // into 24 grabs with the lock variants.
    if (tomar)
        for (const auto& [kc, tecla] : impl_->teclasDeVolumen)
            for (auto m : {0u, static_cast<unsigned>(ShiftMask | Mod1Mask)}) nuevos.insert({kc, m});
    const bool bien = agarrar(nuevos, impl_->volumen);
    // Releasing always succeeds; taking fails if a grab was refused or the keyboard has no volume
    // keys.
    return !tomar || (bien && !nuevos.empty());
}

void FuenteDeTeclasX11::leer() {
    auto* d = impl_->pantalla;
    // Drains the queue, since one wake-up may bring several events.
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != KeyPress && e.type != KeyRelease) continue;
        const bool abajo = e.type == KeyPress;
        const unsigned int kc = e.xkey.keycode;
        // A held key arrives as press, press, release, and only the second press finds its keycode
        // in the set.
        const bool repetida = abajo && impl_->abajo.count(kc);
        if (abajo)
            impl_->abajo.insert(kc);
        else
            impl_->abajo.erase(kc);
        // X reports the modifiers as they were just before the event, so the press of Control
        // itself comes without Control.
        const auto mods = desdeX(e.xkey.state);
        if (auto it = impl_->teclasDeVolumen.find(kc); it != impl_->teclasDeVolumen.end()) {
            emit volumen(it->second, abajo, mods);
            continue;
        }
        // Group 0, level 0 is the unshifted symbol: Shift+A is looked up as "a", with Shift told
        // apart in `mods`.
        const auto sym = XkbKeycodeToKeysym(d, static_cast<KeyCode>(kc), 0, 0);
        if (const auto codigo = TablaDeTeclas::codigoDe(static_cast<std::uint32_t>(sym)))
            emit tecla({abajo ? Pulsacion::Tipo::abajo : Pulsacion::Tipo::arriba, *codigo, mods, repetida});
    }
}

}  // namespace zunar
