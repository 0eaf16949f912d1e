#pragma once
// The helpers the financial document editor owns. Each editor makes its own, owned by the
// window, so two editors never share one and none outlives its window. Their work (instalments,
// taxes, works balances, reversals, classification, forecasts) arrives with the parts of the
// editor that use them; until then they only carry the facts they are made with.
#include <QDate>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

#include "Sf/CalculaVencimentos.h"
#include "Sf/EdicaoDocFinanceiroCls.h"
#include "Sf/EdicaoDocFinanceiroDocsEstornar.h"

namespace db {
class Dataset;
class Field;
}

class QWidget;
class TEdicaoDocFinanceiro;

// The tax-data module of one editor: a product's ICMS data from the database's rules
// (`dbo.FBuscarDadosIcmsProduto`, Sf/Tributos.cpp).
class TTributos : public QObject {
    Q_OBJECT
public:
    explicit TTributos(TEdicaoDocFinanceiro *editor);
    TEdicaoDocFinanceiro *Editor() const;
    // Into the current item, which goes into edit: its ICMS columns, `cBenef` only on the
    // receivable items ("qryDocrecit"), `FEM` and `PMPF` by their flags.
    void PreencherDadosICMSDoItem(db::Dataset &itens, const QString &ufOrigem, const QString &ufDestino,
                                  const QString &aplicacao, bool comFEM, bool comPMPF);
    // The item's product's ICMS and ICMS-ST rates, 0 and 0 without a rule; writes nothing.
    void BuscarAliquotasICMSST(const db::Dataset &itens, const QString &ufOrigem, const QString &ufDestino,
                               double &aliquotaICMS, double &aliquotaICMSST, const QString &aplicacao);
};

// The purchase balance of the works' inputs, for any window that buys for works (the document
// editor, the purchase orders: `TipoDeDocumento` 1). The works keep no budgets yet, so every
// input is within its tolerance and no release is ever granted or logged.
class TSaldoInsumoObra : public QObject {
    Q_OBJECT
public:
    explicit TSaldoInsumoObra(QObject *dono, int tipoDeDocumento = 0);
    int TipoDeDocumento() const { return tipo_; }
    void Limpar() { insumos_ = 0; }
    void AdicionarInsumo(int obra, int produto, double quantidade, double valorUnitario);
    int Insumos() const { return insumos_; }
    // Would ask for an authoriser for an input beyond its budget, and abort silently when he
    // is refused.
    void VerificarTolerancia() {}
    // Logs the releases granted for the record, inside the caller's transaction.
    void RegistrarAutorizacao(int) {}

private:
    int tipo_;
    int insumos_ = 0;
};

// The forecast object of an editor whose kind uses forecasts.
class TEdicaoDocFinanceiroPrevisao : public QObject {
    Q_OBJECT
public:
    explicit TEdicaoDocFinanceiroPrevisao(QObject *dono);
    // The forecast realised by a document: its value, net value, categories and cost centres
    // become zero, in the caller's transaction or in one of its own.
    static void ZerarPrevisao(bool receber, int numprev);

    // The side and the due date the forecasts are chosen around; an editor owner gives its
    // own, and without a date the server's is taken.
    bool Receber = false;
    std::function<QDate()> Vencimento;
    // "Previsões": the forecasts of the side due from the first day of the month before the
    // date to the last of the month after it, of the category and cost centre when given. OK
    // puts the chosen forecast's internal number into `numprev`; true when one was chosen.
    bool SelecionarPrevisao(QWidget *dono, db::Field &numprev, const QString &categoria = {}, const QString &centro = {});
    // The chooser's statement (parameters DE, ATE and, when asked for, CONTAEV and CONTACC).
    static QString ComandoDasPrevisoes(bool receber, bool porCategoria, bool porCentro);
    static std::pair<QDate, QDate> PeriodoDasPrevisoes(const QDate &vencimento);
};

// The apportionment lines of the construction works.
class TListaRateio : public QObject {
    Q_OBJECT
public:
    explicit TListaRateio(QObject *dono);
};
