#pragma once
// The cheques' printouts: the copy sheets of the cheques issued for an account and cheque
// document in a period (one or two columns, with the documents each paid), and the lists of
// cheques issued and of cheques cancelled of a cheque document.
#include "banking/movimento/RelatoriosBancarios.h"

class QSpinBox;

struct TDocumentoDoCheque {
    QString Documento, Historico;
    double ValorPago = 0;
};
struct TCopiaDeCheque {
    int Numchq = 0, Codconta = 0, Numlan = 0;
    QDate Datalan, Dataemi;
    QString Coddoc, Numdoc, Nomebanco, Conta, Favorecido, Historico;
    double Valor = 0;
    QString Lancamento;        // "Lançamento número n" or "Agrupamento número n"
    QString HistoricoImpresso; // a group's entries, "value - history" a line each
    std::vector<TDocumentoDoCheque> Documentos;
};
// The cheques of `conta` and `coddoc` issued from `de` to `ate` (entered, when the installation
// does not mark issued cheques), a group once with its sum; at most `documentos` paid documents
// each, the lowest paid first. `duasColunas` takes an instalment's history after its document's.
std::vector<TCopiaDeCheque> CalcularCopiasDeCheques(int conta, const QString &coddoc, const QDate &de, const QDate &ate, int documentos,
                                                    bool duasColunas);

struct TChequeDoRelatorio {
    int Numlan = 0, Codconta = 0, Numchq = 0;
    QDate Dataemi;
    QString Numdoc, Favorecido;
    double Valor = 0;
};
// The entries of `coddoc` with their cheque numbers by account, date and number; only those the
// cheque printing numbered unless `tambemNaoEmitidos`.
std::vector<TChequeDoRelatorio> CalcularChequesEmitidos(const QString &coddoc, bool tambemNaoEmitidos);

class TCopiaDeCheques : public TRelatorioBancario {
    Q_OBJECT
public:
    // `duasColunas` false: the one-column sheet.
    explicit TCopiaDeCheques(QWidget *dono = nullptr, bool duasColunas = true, std::unique_ptr<TSolicitante> solicitante = {});
    bool DuasColunas;
    QLineEdit *edtCodconta = nullptr, *edtCoddoc = nullptr;
    QDateEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    QCheckBox *cbxImprimirDebitos = nullptr;
    QSpinBox *edtQtde = nullptr;
    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

class TRelatorioDeChequesEmitidos : public TRelatorioBancario {
    Q_OBJECT
public:
    explicit TRelatorioDeChequesEmitidos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtCoddoc = nullptr;
    QCheckBox *cbxLctos = nullptr, *cbxChequesEmitidos = nullptr;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

class TRelatorioDeChequesCancelados : public TRelatorioBancario {
    Q_OBJECT
public:
    explicit TRelatorioDeChequesCancelados(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtCoddoc = nullptr;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

void AbrirChequeCopia(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirCopiaDeCheques(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioDeChequesEmitidos(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioDeChequesCancelados(std::unique_ptr<TSolicitante> solicitante = {});
