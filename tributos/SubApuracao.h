#pragma once
// The ICMS sub-apuração adjustments a document writes into its fiscal observations, and the
// number and series an electronic document's access key gives the header.
#include "tributos/Consultas.h"
#include "tributos/ImpostosItem.h"
#include "tributos/Linhas.h"

namespace tributos {

// A row of `ObservaçãoFiscalREC`.
struct ObservacaoFiscal {
    QVariant ID;
    int Observacao = 0;
    QString CodAjuste;
    double BaseICMS = 0, AliquotaICMS = 0, ValorICMS = 0, ValorOutros = 0;
    qint64 ItemNumref = 0;
    QString ComplementoObservacao, ComplementoAjuste;
    bool operator==(const ObservacaoFiscal &) const = default;
};

// The document's observations after the rebuild: the rows of the branch's three codes are
// made again from the items, the others stay as they were. The codes and CFOPs are the ones
// of the branch's state; a state without them writes nothing.
std::vector<ObservacaoFiscal> GerarObservacoesSubApuracao(const Contexto &contexto, const Cabecalho &cabecalho,
                                                          const std::vector<Item> &itens,
                                                          const TotaisDoDocumento &totais,
                                                          const std::vector<ObservacaoFiscal> &observacoes,
                                                          Consultas &consultas);

// A complementary fiscal-only sale (kind 26): the rows of the branch's debit code give way to one
// debit row of the complementary product, with the header's base, rate and ICMS, when the CFOP
// is one of a complement of a sale or of a return and the product has both effective rates.
inline constexpr const char *CFOPsDaNotaComplementar[] = {"5101", "6101", "1201", "2201"};
std::vector<ObservacaoFiscal> ObservacoesDaNotaComplementar(const Cabecalho &cabecalho, qint64 produto,
                                                            const std::vector<ObservacaoFiscal> &observacoes,
                                                            Consultas &consultas);

// The header columns a typed key gives: the key itself when it changed, the number
// (characters 26 to 34) when the header has none, the series (23 to 25) when empty. A number
// that is not digits raises.
Escritas DadosDaChaveNFe(const Cabecalho &cabecalho, const QString &chave);

}
