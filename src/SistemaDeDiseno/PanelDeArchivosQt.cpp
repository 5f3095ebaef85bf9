/*
 * Both panels take the same path: they start in carpetaInicial(), turn the requested kinds into
 * name filters, run through elegido() and pass a chosen path to recordar(), so saving and opening
 * share one remembered folder. A cancelled panel gives nullopt and leaves that folder as it was.
 */
#include "SistemaDeDiseno/PanelDeArchivosQt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace zunar {

namespace {

// Each kind becomes one entry in Qt's filter syntax: a kind "Imagen" with png and jpg gives
// "Imagen (*.png *.jpg)". Extensions come without their dot, which is added here.
QStringList filtros(const std::vector<PanelDeArchivos::Tipo>& tipos) {
    QStringList r;
    QStringList todas;
    for (const auto& t : tipos) {
        QStringList patrones;
        for (const auto& e : t.extensiones) patrones << QStringLiteral("*.") + QString::fromStdString(e);
        todas << patrones;
        r << QString::fromStdString(t.nombre) + QStringLiteral(" (") + patrones.join(' ') + QStringLiteral(")");
    }
    // Several kinds are offered together first, so every allowed file shows at once.
    if (tipos.size() > 1)
        r.prepend(QFileDialog::tr("Todos") + QStringLiteral(" (") + todas.join(' ') + QStringLiteral(")"));
    return r;
}

std::optional<std::filesystem::path> elegido(QFileDialog& panel) {
    if (panel.exec() != QDialog::Accepted) return std::nullopt;
    const auto archivos = panel.selectedFiles();
    if (archivos.isEmpty() || archivos.front().isEmpty()) return std::nullopt;
    return std::filesystem::path(archivos.front().toStdString());
}

}  // namespace

QString PanelDeArchivosQt::carpetaInicial() const {
    // Checked at each call, since the folder may have been removed after it was remembered.
    if (ultima_ && QFileInfo(*ultima_).isDir()) return *ultima_;
    return QDir::homePath();
}

void PanelDeArchivosQt::recordar(const std::filesystem::path& elegido) {
    // Drops the file name, so /a/b/c.png leaves /a/b; the file itself need not exist yet, as when
    // a save has only been agreed.
    ultima_ = QFileInfo(QString::fromStdString(elegido.string())).absolutePath();
}

std::optional<std::filesystem::path> PanelDeArchivosQt::guardar(const Guardar& pedido) {
    QFileDialog panel;
    panel.setDirectory(carpetaInicial());
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    panel.setNameFilters(filtros(pedido.tipos));
    panel.selectFile(QString::fromStdString(pedido.nombrePropuesto));
    // Qt's dialog offers no new folders while ReadOnly is set, hence the negation.
    panel.setOption(QFileDialog::ReadOnly, !pedido.crearCarpetas);
    auto r = elegido(panel);
    if (r) recordar(*r);
    return r;
}

std::optional<std::filesystem::path> PanelDeArchivosQt::abrir(const Abrir& pedido) {
    QFileDialog panel;
    panel.setDirectory(carpetaInicial());
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setFileMode(QFileDialog::ExistingFile);
    panel.setNameFilters(filtros(pedido.tipos));
    if (!pedido.mensaje.empty()) panel.setWindowTitle(QString::fromStdString(pedido.mensaje));
    if (!pedido.boton.empty()) panel.setLabelText(QFileDialog::Accept, QString::fromStdString(pedido.boton));
    auto r = elegido(panel);
    if (r) recordar(*r);
    return r;
}

}  // namespace zunar
