#pragma once
// Bank files that must exist only for committed work: each is written whole under a temporary
// name while the transaction is open, and given its name only after the commit. A file that
// exists for work rolled back would be sent, and paid, again with the next one.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TArquivosAposCommit {
public:
    TArquivosAposCommit() = default;
    TArquivosAposCommit(const TArquivosAposCommit &) = delete;
    TArquivosAposCommit &operator=(const TArquivosAposCommit &) = delete;
    // Removes every temporary file not published.
    ~TArquivosAposCommit();

    // Writes, syncs and closes `caminho` + ".tmp"; fails with the reason ("não há espaço...").
    // A name that exists already, or was given before, is refused: it is never replaced.
    void Gravar(const QString &caminho, const QByteArray &bytes);
    // After the commit: each temporary file renamed over its name. A rename that fails keeps the
    // temporary file and is reported naming both, after the others were published.
    QStringList Publicar();
    // The work was rolled back: every temporary file removed.
    void Descartar();

private:
    std::vector<QString> caminhos_;
};
