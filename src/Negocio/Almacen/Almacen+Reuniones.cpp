// Which applications count as meeting applications: the built-in ones, the user's additions and
// removals, and one given on the command line for this run.
#include "Negocio/Almacen/Almacen.h"

#include "Dominio/ReglasDeCambio.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <mutex>
#include <set>

namespace zunar {

namespace {

std::string minusculas(const std::string& texto) { return QString::fromStdString(texto).toLower().toStdString(); }

bool igualesSinMayusculas(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

struct Linea {
    std::mutex candado;
    std::optional<std::vector<std::string>> argumentos;  // set by tests
    std::optional<std::vector<std::string>> resultado;   // computed once
};

Linea& linea() {
    static Linea l;
    return l;
}

std::vector<std::string> argumentosDelProceso() {
    std::vector<std::string> r;
    if (QCoreApplication::instance() == nullptr) return r;
    for (const QString& a : QCoreApplication::arguments()) r.push_back(a.toStdString());
    return r;
}

}  // namespace

std::vector<std::string> Almacen::reunionEnLosArgumentos(const std::vector<std::string>& argumentos) {
    const auto it = std::find(argumentos.begin(), argumentos.end(), "--reunion");
    if (it == argumentos.end() || std::next(it) == argumentos.end()) return {};
    // An empty identifier names no application; taken as such it would match processes that have none.
    if (std::next(it)->empty()) return {};
    return {*std::next(it)};
}

std::vector<std::string> Almacen::deLaLinea() {
    Linea& l = linea();
    std::lock_guard g(l.candado);
    if (!l.resultado) l.resultado = reunionEnLosArgumentos(l.argumentos ? *l.argumentos : argumentosDelProceso());
    return *l.resultado;
}

void Almacen::fijarArgumentos(std::optional<std::vector<std::string>> argumentos) {
    Linea& l = linea();
    std::lock_guard g(l.candado);
    l.argumentos = std::move(argumentos);
    l.resultado.reset();
}

std::vector<std::string> Almacen::appsDeReunion() const {
    std::set<std::string> quitadas;
    for (const std::string& q : reunionesQuitadas_) quitadas.insert(minusculas(q));

    // The built-in set is already in plain string order.
    const auto& fabrica = ReglasDeCambio::deReunionPorSonido();
    std::vector<std::string> lista(fabrica.begin(), fabrica.end());
    lista.insert(lista.end(), reunionesExtra_.begin(), reunionesExtra_.end());
    const auto deLinea = deLaLinea();
    lista.insert(lista.end(), deLinea.begin(), deLinea.end());

    std::erase_if(lista, [&](const std::string& p) { return quitadas.count(minusculas(p)) != 0; });
    return lista;
}

void Almacen::contarComoReunion(const std::string& paquete, bool cuenta) {
    const auto& fabrica = ReglasDeCambio::deReunionPorSonido();
    const bool esDeFabrica = std::any_of(fabrica.begin(), fabrica.end(),
                                         [&](const std::string& f) { return igualesSinMayusculas(f, paquete); });

    // Both lists lose the application first, so that it ends up in at most one of them.
    auto extra = reunionesExtra_;
    std::erase_if(extra, [&](const std::string& e) { return igualesSinMayusculas(e, paquete); });
    fijarReunionesExtra(extra);
    auto quitadas = reunionesQuitadas_;
    std::erase_if(quitadas, [&](const std::string& q) { return igualesSinMayusculas(q, paquete); });
    fijarReunionesQuitadas(quitadas);

    if (cuenta && !esDeFabrica) {
        extra.push_back(paquete);
        fijarReunionesExtra(std::move(extra));
    } else if (!cuenta && esDeFabrica) {
        quitadas.push_back(paquete);
        fijarReunionesQuitadas(std::move(quitadas));
    }
}

}  // namespace zunar
