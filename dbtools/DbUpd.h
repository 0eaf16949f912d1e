#pragma once
#include "platform/db/Dataset.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}
class TEvolucao;

// Brings a company database to the program's revision with the commands of the update
// command file "dbupd.db" (SQLite) that lies in the program's folder.
class TDbUpd : public QObject {
    Q_OBJECT
public:
    explicit TDbUpd(QObject *dono = nullptr);
    ~TDbUpd() override;

    void Executar(db::Connection &conexao);
    bool ComandoAplicavel(const QString &cabecalho) const;
    // Runs one batch inside a savepoint (a failed batch leaves nothing of itself) and logs it;
    // false when it failed.
    bool ExecutarLote(const QString &lote, const QString &descricao, int revisao, int sequencia, int numero);
    // A line that ends a batch: "GO" in any case, alone or with a repeat count ("GO 2").
    // Returns the count, 0 for any other line.
    static int SeparadorDeLote(const QString &linha);
    static int SeparadorDeLote(QStringView linha);

    // The installation: its client number (none: no client-specific command runs) and the
    // codes of its modules. Read from the installation settings; tests set them.
    std::optional<qint64> NumeroDoCliente;
    QStringList ModulosDaInstalacao;
    // Folder of the command file; the program's folder unless set.
    QString PastaDoArquivo;
    // Batches of the last run that failed (each logged with "Erro: ").
    int LotesComErro = 0;
    // Asked before each command, as the progress window's cancel button; tests press it.
    std::function<bool()> CancelamentoPedido;

    db::Dataset PEmpresa{QStringLiteral("PEmpresa")};
    db::Dataset cmdComando{QStringLiteral("cmdComando")};
    db::Dataset qryRegmov{QStringLiteral("qryRegmov")};

private:
    void executar(db::Connection &conexao);
    // Inside a run the log rows of the open revision wait and go in together before its commit:
    // they live and die with the revision's transaction either way.
    void gravarRegistro();
    bool adiarRegistro_ = false;
    QStringList registroPendente_;
    QString operador_;
    struct PosicaoDoComando {
        QString descricao;
        int revisao = 0, sequencia = 0;
        QString texto;    // up to "Posição: "
        QString sucesso;  // the success text up to the batch's number
    } posicaoDoComando_;
};

// The folder where new updates look for "dbupd.db" (the program's folder by default).
void DefinirPastaDoArquivoDeComandos(const QString &pasta);

// Every module of the system, the installation's default.
QStringList TodosOsModulos();

// Registers the update with the start-up, which runs it when a database is behind.
void RegistrarAtualizacaoDoBanco();
