#pragma once
// The windows of the supplier payments of a bank whose layout the account keeps: the dialog
// that asks the account and date of a remittance, and the run that reads the returns, listing
// what it did with every payment.
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "banking/pagamentos/PendenciasBradescoJanela.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QDateEdit;
class QLineEdit;
class QTreeWidget;
class TDBEdicaoPesquisa;
class TEdicao;
struct TRetornoDePagamentos;

// "Pagamento escritural": "Conta" and "Data de envio", kept between runs. The account's code
// shows its bank in the lookup beside it, whose menu opens the account query and editor.
class TPgtoEscrituralDadosEnvio : public QDialog {
    Q_OBJECT
public:
    explicit TPgtoEscrituralDadosEnvio(QWidget *dono);
    ~TPgtoEscrituralDadosEnvio() override;
    TEdicao *edtConta = nullptr;
    TDBEdicaoPesquisa *cbxConta = nullptr;
    QDateEdit *edtData = nullptr;
    // The account typed, 0 when it is not a number.
    int Conta() const;
    QDate Data() const;
    // "Enviar": refused with "Todos os dados devem ser informados" while a field is empty.
    bool Conferir();
};

class TPgtoEscrituralReceber : public TEvolucao {
    Q_OBJECT
public:
    explicit TPgtoEscrituralReceber(QWidget *dono);
    void Receber();
    void MostrarResultado(const TRetornoDePagamentos &r);
    // The bar spans the records counted in the files before any is read.
    void DimensionarBarra(int registros);

    QLabel *lblImprimir = nullptr;
    QTreeWidget *lstPgtos = nullptr;
};

// "Pagamento escritural: Pendências" of one account: the same window over the account's rows,
// empty until the first search.
class TPgtoEscrituralPendencias : public TPgtoEscrituralBRPendencias {
    Q_OBJECT
public:
    explicit TPgtoEscrituralPendencias(QWidget *dono);
    ~TPgtoEscrituralPendencias() override;
    QLineEdit *edtConta = nullptr;

protected:
    // The typed account; one that is not a number finds nothing.
    int ContaDaPesquisa() const override;
    // The document's own columns: its value, due and paid dates, the favoured, the bank entry's date.
    QStringList CamposDasColunas() const override;
    QStringList TextosDaLinha(const TPendenciaDePagamento &d) const override;
};

void AbrirPgtoEscrituralEnviar();
void AbrirPgtoEscrituralPendencias();
void AbrirPgtoEscrituralReceber();
