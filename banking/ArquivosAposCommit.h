#pragma once
// Bank files that must exist only for committed work: each is written whole under a temporary
// name while the transaction is open, and given its name only after the commit. A file that
// exists for work rolled back would be sent, and paid, again with the next one.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TArquivosAposCommit {
public:
    TArquivosAposCommit() = default;
    TArquivosAposCommit(const TArquivosAposCommit &) = delete;
    TArquivosAposCommit &operator=(const TArquivosAposCommit &) = delete;
    // Removes every temporary file not published.
    ~TArquivosAposCommit();

    // Writes, syncs and closes a temporary file beside `caminho`, of a name no other run uses
    // ("<caminho>.<run>.tmp"); fails with the reason ("não há espaço..."). A name that exists
    // already, or was given before, is refused: it is never replaced.
    void Gravar(const QString &caminho, const QByteArray &bytes);
    // After the commit: each temporary file given its name, unless a file took that name
    // meanwhile. A rename that fails keeps the temporary file and is reported naming both,
    // after the others were published.
    QStringList Publicar();
    // The work was rolled back: every temporary file removed.
    void Descartar();

private:
    std::vector<std::pair<QString, QString>> caminhos_;  // the name and its temporary file
};
