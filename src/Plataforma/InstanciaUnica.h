#pragma once
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace zunar {

// One running copy per user: a lock file and a local socket in $XDG_RUNTIME_DIR (a private folder
// under the temporary one when it is unset). Looking for a running copy and starting to listen are
// one step under the lock, so two copies started together cannot both become the first. Main thread.
class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(QString carpeta = carpetaPorOmision(), QObject* padre = nullptr);
    ~InstanciaUnica() override;

    // True when this copy is the first: it then listens for later copies. False when another copy
    // runs: that one was asked to reopen (its reabrir() fires) and this one should end.
    bool tomar();
    bool escuchando() const;
    // Stops listening and removes the socket, so that a copy started now becomes the first.
    void soltar();

    static QString carpetaPorOmision();
    // Removes the socket file of the copy that listens, for an end that runs no destructor (after
    // a signal): a later copy must not find a socket nobody answers on. Any thread.
    static void quitarElSocket();

signals:
    // A later copy asked this one to show itself.
    void reabrir();

private:
    void atender();

    QString carpeta_;
    std::unique_ptr<QLocalServer> servidor_;
};

}  // namespace zunar
