#pragma once
// "Quitação": the settlement window of one row. It reads the row when it opens, keeps the value
// paid current while the operator types, and on "Quitar" asks what the company's settings ask,
// then settles the row in one transaction through the settlement routine.
#include "Quitacao/Quitacao.h"

#include <QDialog>
#include <memory>

class QLabel;
namespace db {
class Dataset;
}
class TEdicaoContabilizacao;
class QLineEdit;
class QPushButton;

class TQuitacaoIndividual : public QDialog {
    Q_OBJECT
public:
    TQuitacaoIndividual(QWidget *dono, const TChaveQuitacao &chave);

    // The constructor could not read the row; the window has said why and must not be shown.
    bool FalhouCriacao = false;
    TChaveQuitacao Chave;
    TParametrosDaQuitacao Parametros;
    double Valor = 0;
    double ValorTF = 0; // the federal taxes the settlement retains
    bool TratarTF = false; // retention is handled in this settlement
    TTributosRetidos Retencao;      // what is retained, tax by tax
    bool RetencaoInformada = false; // the operator corrected a receivable's in the dialog
    // A payable's retention payables, once the operator corrected them in the dialog.
    std::vector<TDespesaDeRetencao> DespesasRetencao;
    bool DespesasInformadas = false;

    QLabel *lblDocumento = nullptr;
    QLineEdit *edtDataPgto = nullptr;
    QLineEdit *edtConta = nullptr;
    QLineEdit *edtCodDoc = nullptr;
    QLineEdit *edtAcrescimo = nullptr;
    QLineEdit *edtDesconto = nullptr;
    QLineEdit *edtOutros = nullptr;
    QLineEdit *edtValorPago = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnTF = nullptr; // "&Tributos Federais...", when retention is handled
    QPushButton *btnContabilizacao = nullptr; // only when the company posts settlements
    // The review of the journal entry, one per window; the lines the operator confirmed there,
    // dropped again when an amount changes.
    TEdicaoContabilizacao *EdicaoContabilizacao = nullptr;
    std::vector<TLinhaContabil> LinhasRevisadas;
    // The row as the settlement typed would leave it, in memory only: what the review builds from.
    std::unique_ptr<db::Dataset> LinhaEmRevisao;

    // The request as the window's fields stand.
    TPedidoDeQuitacao Pedido() const;
    void RecalcularValorPago();
    // Shows the federal taxes, which a receivable's operator may correct.
    void btnTFClick();
    // Opens the review of the entry the settlement would post, proposed afresh.
    void btnContabilizacaoClick();
    void btnOkClick();
    // Asks an authoriser when the amounts need one (the settlement's rule); false when the
    // prompt was cancelled, and a raise when it was over amounts grown past an authorisation.
    bool VerificarLimiteAcrescimos(TPedidoDeQuitacao &pedido);
    // One transaction; the window closes with Accepted when it committed.
    void ExecutarQuitacao(const TPedidoDeQuitacao &pedido);
};

// The authoriser of a posting dated on or before the closing of the accounts, asked when the
// company posts settlements; empty when none is needed. Cancelling ends the operation silently.
QString PedirAutorizadorContabil(const TParametrosDaQuitacao &parametros, const QDate &data);

// A money amount typed in the Brazilian form ("1.234,56"; a plain "1234.56" is read too).
double LerValor(const QString &texto);
QDate LerData(const QString &texto);
