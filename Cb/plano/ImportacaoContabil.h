#pragma once
// The journal-entry import of fixed-position records: "1" an entry's date and branch, "2" a line,
// "5" the entry's balance check, and a last line counting the file's lines. The whole file is one
// transaction: every entry or none; a file already imported (by its content's digest) is refused.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace ctb {

// What was being read when the import stopped, for the error list.
struct TRegistroLido {
    QDate Data;
    QString Filial, Documento, Conta, Natureza, Historico, CentroDeCusto;
    double Valor = 0;
    int Cadastro = 0;
    int Linha = 0;
};

struct TLinhaDaImportacao {
    QString Conta, Lado, Historico, CentroDeCusto, Documento;
    double Valor = 0;
    int Cadastro = 0;
};
struct TLancamentoDaImportacao {
    QDate Data;
    QString Filial;
    std::vector<TLinhaDaImportacao> Linhas;
};

// The file's lines decoded: Unicode after a byte-order mark, else the 8-bit code page; lines end
// at CR LF, LF or CR.
std::vector<QString> LinhasDoArquivo(const QByteArray &conteudo);

// Reads the records of `conteudo` (the file named `arquivo` in the messages) into entries; raises
// on the first fault with `lido` holding the record being read. An entry's debits and credits are
// compared at its record "5" and again where it ends without one.
std::vector<TLancamentoDaImportacao> LerLancamentos(const QString &arquivo, const QByteArray &conteudo, TRegistroLido &lido);

// Imports the file in one transaction of the company connection: its entries, each line checked
// against the plan in force at its date, and the file's digest. Returns the entries written.
int ImportarLancamentos(const QString &arquivo, TRegistroLido &lido);

}

#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/forms/janela/Janela.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Lançamentos Contábeis - Importação": the file's name, "Importar" and "Cancelar".
class TImportacaoContabil : public TJanela {
    Q_OBJECT
public:
    explicit TImportacaoContabil(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *edtArquivo = nullptr;
    QPushButton *btnImportar = nullptr, *btnCancelar = nullptr;

    void btnImportarClick();

protected:
    // the file's name is kept per user under "Software\QVR\Geral", whatever the system or company
    void MemoriaBeforeRestorePlacement() override;
};

// "Lançamentos Contábeis": the run's progress and its error list.
class TImportacaoCBEvolucao : public TEvolucao {
    Q_OBJECT
public:
    explicit TImportacaoCBEvolucao(QWidget *dono = nullptr);
    QTreeWidget *lstInfo = nullptr;
    QLabel *lblImprimirInfo = nullptr;
    void RegistrarErro(const QString &mensagem, const QString &arquivo, const ctb::TRegistroLido &lido);
    // The error list printed as a listing.
    void lblImprimirInfoClick();
};

void AbrirImportacaoContabil(std::unique_ptr<TSolicitante> solicitante = {});
