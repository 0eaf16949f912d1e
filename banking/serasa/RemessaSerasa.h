#pragma once
// The credit bureau's RELATO file: for one branch and one period, the customers who owe (or paid)
// titles and each of their titles, in records of 100 characters written by the fixed-layout
// writer. `DadosEnvioSerasa` keeps which title went out, when and in which remittance, so pending
// titles go out once and an earlier remittance can be produced again.
//
// The titles are recorded and the file written in one go: the file is written under a
// temporary name before the commit and takes its name after it, so a file exists only for
// titles recorded, and a title is recorded only with its file.
#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

struct TOpcoesDaRemessaSerasa {
    QString Filial;         // branch code
    QString Situacao;       // "P" pending, "Q" paid
    QString Periodicidade;  // "D", "S", "Q" or "M"
    QDate Inicial, Final;   // the issue period of a send
    qint64 Sequencial = 0;
    QString Arquivo;
    bool Reenvio = false;
    QDate DataReenvio;      // the send date of the remittance produced again
    QString Condicao;       // an SQL condition over the title selection, or empty
};

// The title selection, every title of the receivables with its customer's CNPJ or CPF and first
// purchase; the send adds the branch, situation and period. Its columns are what a filter names.
QString SqlDosTitulosSerasa();

// The window's checks in their order; the first failure raises its message.
void ValidarRemessaSerasa(const TOpcoesDaRemessaSerasa &opcoes);

// One more than the largest remittance number recorded, 0 when none is.
qint64 ProximoSequencialSerasa(db::Connection &empresa);

struct TTituloSerasa {
    QString Tabela;
    qint64 Chave = 0;
    QString CgcCpf;
    QVariant NumDoc;
    QDate Emissao, Vencimento, Pagamento, PrimeiraCompra;
    double Valor = 0;
};

struct TRemessaSerasa {
    bool Gerado = false;   // false: "Nenhum documento foi encontrado", nothing written
    int Clientes = 0, Titulos = 0;
    QByteArray Bytes;
    QStringList Avisos;  // files of earlier runs published now, or why not
};

// The file's bytes: header, each customer (by CNPJ or CPF) with its titles (by issue date and
// number), trailer. A value that does not fit its field refuses the file naming the title and
// the field. `hoje` is the server's date the customer's age is counted from.
QByteArray MontarArquivoSerasa(const QString &cnpjDaFilial, const QDate &inicio, const QDate &fim, const QString &periodicidade,
                               std::vector<TTituloSerasa> titulos, const QDate &hoje, int *clientes = nullptr);

// The send or, with `Reenvio`, the re-send. `hoje` is the date the titles are recorded with and
// the customers' age is counted from.
TRemessaSerasa GerarRemessaSerasa(db::Connection &empresa, const TOpcoesDaRemessaSerasa &opcoes, const QDate &hoje);
