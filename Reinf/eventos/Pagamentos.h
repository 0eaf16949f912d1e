#pragma once
// The payments event R-4020: per beneficiary (CNPJ and name) of a head office's month, one group
// per nature of income and in it one payment group per date and selection: the income tax
// withheld on the items of the documents issued, and the CSLL, COFINS and PIS withheld by the
// withholding payables linked to the documents paid (or to the collection of their invoice).
#include "Reinf/eventos/Contribuinte.h"

#include <optional>
#include <vector>

namespace reinf {

struct PagamentoR4020 {
    QString Data;      // "yyyy-mm-dd": the issue date for the income tax, else the payment date
    int Selecao = 0;   // 0 income tax, 1 aggregated, 2 CSLL, 3 COFINS, 4 PIS; +10 through an invoice
    double Bruto = 0;
    std::optional<double> BaseIR, IR, BaseAgreg, Agreg, BaseCSLL, CSLL, BaseCofins, Cofins, BasePP, PP;
};

struct NaturezaR4020 {
    QString Natureza;  // REF.CodNatRend_Reinf; empty when a product has none
    std::vector<PagamentoR4020> Pagamentos;
};

struct BeneficiarioR4020 {
    QString Cnpj, Nome;
    std::vector<NaturezaR4020> Naturezas;
};

// The beneficiaries in the order of their CNPJ and name. A document counts once per payment
// row: its paid share of the items (VALOR / VALORLCTO × TOTITENS, or TOTITENS through an
// invoice) and its withholdings are split among its natures by the value of their items, and an
// invoice's withholding among its documents by their totals.
std::vector<BeneficiarioR4020> BeneficiariosR4020(db::Connection &conexao, const QString &matriz, const QDate &mes);

// The beneficiary's text; raises EErro when one of its natures is empty.
QStringList MontarR4020(const LinhaDeValores &contribuinte, const BeneficiarioR4020 &beneficiario, const QString &recibo);

}
