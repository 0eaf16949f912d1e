#pragma once
// The quick check of the company's SQLite file at the first connection of the day on this
// workstation. A file damaged in the middle opens and reads well until a statement reaches the
// bad pages, so it is looked at before then, on a thread of its own while the operator works;
// what it finds is told to the administrator with the file's name.
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class QThread;

namespace db {
class Connection;
}

// The file of a connection's main database on SQLite; empty on another engine or in memory.
QString ArquivoDoBanco(db::Connection &conexao);

// Whether `arquivo` is still to be checked on `hoje` at this workstation, and the mark that
// it was, kept in the product's registry.
bool VerificacaoDoArquivoPendente(const QString &arquivo, const QDate &hoje);
void MarcarVerificacaoDoArquivo(const QString &arquivo, const QDate &hoje);

// The administrator's message for a damaged file, in Portuguese: the engine's own words of each
// problem go to the event log only (`RegistroDeArquivoDanificado`).
QString MensagemDeArquivoDanificado(const QString &arquivo, const QStringList &problemas);
QString RegistroDeArquivoDanificado(const QString &arquivo, const QStringList &problemas);

// One check on its own thread; `terminada` is emitted on the owner's thread with what is
// damaged, empty when the file is sound. Freed, it abandons the check, which stops at once.
class TVerificacaoDoArquivo : public QObject {
    Q_OBJECT
public:
    explicit TVerificacaoDoArquivo(const QString &arquivo, QObject *dono = nullptr);
    ~TVerificacaoDoArquivo() override;
    QString Arquivo() const { return arquivo_; }
    bool Terminada() const;

signals:
    void terminada(const QStringList &problemas);

private:
    QString arquivo_;
    QStringList problemas_;
    QThread *thread_ = nullptr;
    std::atomic<bool> abandonar_{false};
};

// At the operator's entry: the company file's check when it is due today, its damage told to
// an administrator (and always to the event log); at disconnection the check is abandoned.
void IniciarVerificacaoDoArquivoDaEmpresa();
void PararVerificacaoDoArquivoDaEmpresa();
