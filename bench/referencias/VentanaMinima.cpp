// The reference for the program's cost at rest: a minimal Qt window that shows a label and waits.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel ventana(QStringLiteral("Zunar"));
    ventana.resize(980, 660);
    ventana.show();
    return QApplication::exec();
}
