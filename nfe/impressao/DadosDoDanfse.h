#pragma once
// The rules of the DANFSE (the service invoice's print, national and Contagem) that decide what a
// box shows, as tables and exact amounts, without widgets or database.
#include "nfe/impressao/DadosDoDanfe.h"
#include "nfe/xml/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <span>
#include <vector>

namespace nfe {

// `TributaçãoISS` by the document's `NatOpeNFSE`.
struct TributacaoDoIss {
    const char *Natureza;
    const char *Texto;
};
std::span<const TributacaoDoIss> TributacoesDoIss();
// The text of a nature; empty for one the table does not hold.
QString TextoDaTributacaoDoIss(const QString &natureza);

// A retained PIS, COFINS or CSLL prints only when the items' total is above the company's
// minimum for collection (`PARFN`.`LimiteMínimoRecolhimentoTF`); at or below it, 0.
Decimal RetencaoAcimaDoMinimo(const Decimal &retido, const Decimal &totalDosItens, const Decimal &minimo);
// The IRRF prints when it is at least the company's minimum (`PARFN`.`IRRFMin`), else 0.
Decimal IrrfAcimaDoMinimo(const Decimal &irrf, const Decimal &minimo);

// The Contagem print's amounts, as its data form holds them.
struct ValoresDoDanfseContagem {
    Decimal Valor, Irrf, Pis, Cofins, Inss, Csll, Iss;
    bool IssRetido = false;  // `ISSRETIDO` "1"
};
// The IRRF below this is neither printed nor deducted on the Contagem print.
Decimal IrrfMinimoDoDanfseContagem();
// The lines under the discrimination: "IR: R$ …" (IRRF of at least 10), "PIS/COFINS/CSLL: R$ …"
// (their sum, when above zero) and "Valor líquido a pagar: R$ …"; amounts as 1.234,50.
QStringList LinhasDaDiscriminacaoContagem(const ValoresDoDanfseContagem &v);
// The value less the IRRF (at least 10), PIS, COFINS, INSS, CSLL and the ISS when retained.
Decimal ValorLiquidoContagem(const ValoresDoDanfseContagem &v);

// The national print's "Valor Líquido da NFS-e": `Valorlcto` less the retained CSLL, PIS and
// COFINS.
Decimal ValorLiquidoNacional(const Decimal &valorLancamento, const Decimal &csllRetida, const Decimal &pisRetido,
                             const Decimal &cofinsRetida);

// The taker's municipality code: none for a taker abroad (state "EX").
QVariant CodigoDoMunicipioDoTomador(const QString &uf, const QVariant &codigo);

// The marker where the document's condition goes in the print's statement, and the name of
// the bound parameter it becomes.
inline constexpr const char *kMarcaDoFiltroDoDanfse = "/*Where*/";
inline constexpr const char *kParametroDoNumeroInterno = "NUMINT_DANFSE";
// The statement with every marker (any case) replaced by a condition on the internal number
// through the bound parameter, never the number's text.
QString ComCondicaoDoNumeroInterno(const QString &sql);

// The two prints: the national NFS-e's and the Contagem municipal one's.
enum class FormaDoDanfse { Nacional, Contagem };

// The columns of the report dataset "Movimento" of each print, in order, under the names the
// stored models use; the last ones are the amounts the built-in layout prints as they are
// worked out here ("ValorLiquido", and the sums of the boxes of the federal taxes).
std::vector<ColunaDoDanfe> ColunasDoDanfse(FormaDoDanfse forma);

// One row of "Movimento" from the document's row of the statement (the document, its record,
// branch, company parameters and taker, by the statement's own column names) and its items'
// rows: the sums over the items, the withholdings at the company's minimums, the ISS and the
// codes as each print takes them, with exact amounts.
QVariantMap LinhaDoDanfse(FormaDoDanfse forma, const QVariantMap &documento, const std::vector<QVariantMap> &itens);

// An amount as the prints show it: 1.234,50.
QString ValorImpresso(const Decimal &valor);

}
