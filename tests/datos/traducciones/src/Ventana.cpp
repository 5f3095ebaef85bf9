// Three texts: one translated, one whose entry is left unfinished, one the catalogue does not hold.
#include <QCoreApplication>

QString titulo() { return QCoreApplication::translate("Ventana", "Ajustes"); }
QString boton() { return QCoreApplication::translate("Ventana", "Cerrar"); }
QString aviso() { return QCoreApplication::translate("Ventana", "Texto nuevo"); }
