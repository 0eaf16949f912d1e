#pragma once
// Bank files that must exist only for committed work: each is written whole under a temporary
// name while the transaction is open, and given its name only after the commit. A file that
// exists for work rolled back would be sent, and paid, again with the next one. Every run also
// leaves a row in `ArquivosAPublicar` inside its transaction, removed once the file has its name:
// a program that ended between the commit and the rename leaves the row, and the next generation
// of any bank file, or the next entry, publishes the file or tells the operator what it holds.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

class TArquivosAposCommit {
public:
    // `conexao` is the one whose transaction the files follow.
    explicit TArquivosAposCommit(db::Connection &conexao);
    TArquivosAposCommit(const TArquivosAposCommit &) = delete;
    TArquivosAposCommit &operator=(const TArquivosAposCommit &) = delete;
    // Removes every temporary file not published.
    ~TArquivosAposCommit();

    // Inside the transaction: a name that exists already, or was given before, is refused (it is
    // never replaced); the temporary file beside `caminho` is named for this run alone
    // ("<caminho>.<rotulo>-<run>.tmp", or "<caminho>.<run>.tmp"), and its row records `conteudo`,
    // what the file carries, in the operator's words. Returns the temporary file's path, which
    // the caller writes.
    QString Reservar(const QString &caminho, const QString &conteudo, const QString &rotulo = {});
    // The same, writing `bytes` there, synced and closed; fails with the reason ("não há espaço...").
    void Gravar(const QString &caminho, const QByteArray &bytes, const QString &conteudo);
    // After the commit: each temporary file given its name, unless a file took that name
    // meanwhile, and its row removed in the same short transaction (a station recovering the
    // file at that moment publishes it instead). A rename that fails keeps the file and the row,
    // and is reported naming both, after the others were published.
    QStringList Publicar();
    // The work was rolled back: every temporary file removed.
    void Descartar();

private:
    struct TArquivo {
        QString Caminho, Temporario;
    };
    db::Connection &conexao_;
    std::vector<TArquivo> arquivos_;
};

// The files of committed runs left under their temporary names, outside any transaction: each
// published under its name and its row removed, or reported, naming what it holds, when the name
// is taken, the folder cannot be reached or the file is gone. Returns the operator's messages.
QStringList PublicarArquivosPendentes(db::Connection &conexao);

// Tests only: called between a run's commit and its publication (a test stops the process there).
std::function<void()> &AntesDePublicarOsArquivos();

// "1 recebível", "2 recebíveis".
QString Quantidade(qsizetype n, const char *singular, const char *plural);
