#pragma once
// The header, the item grid and the expenses of the document editor as they are set once for a
// kind and a side: who the counterpart is, which header fields show and under which label,
// which item columns go, what is read-only, and which expenses and service panels appear.
#include "Sf/editor/GuiasDoEditor.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace sf {

// The kinds that reverse another document; 30 only on the receivable side.
bool TipoDeEstorno(int tipo, Lado lado);

struct Contraparte {
    bool Visivel = true;
    QString Rotulo;
    QString Coluna;                // none when hidden
    bool BuscaEmLocais = false;     // looked up in the places ("DESCLOC", "LOCAL", "FILIAL")
    bool OcultaTipoNumeroSerie = false;
};
Contraparte ContraparteDoTipo(int tipo, Lado lado);

// The form's own label of the movement date, which kind 17 keeps.
inline constexpr const char *RotuloDaDataDeMovimentoDoForm = "Data e hora do movimento:";
struct DataDeMovimento {
    bool Visivel = false; // hidden, the CFOP description widens
    QString Coluna;       // `DATSAI` or `DATENT`
    QString Rotulo;
};
DataDeMovimento DataDeMovimentoDoTipo(int tipo, Lado lado, const ParametrosDasRegras &p);

// The reversed or linked document of the header.
struct DocumentoVinculado {
    bool Visivel = false;
    QString Rotulo;
    QString Coluna;     // `DocSaidaEstornado` or `DocEntradaEstornado`
    QString ColunaItem; // the matching item column
    bool BotaoDeBusca = true;
    QString Dica;
};
DocumentoVinculado DocumentoVinculadoDoTipo(int tipo, Lado lado);

struct CamposDoCabecalho {
    bool RegistroDeEntrada = false;
    bool EmissaoNotaFiscal = false; // "Emitente:"
    bool Comprador = false;
    bool GerarRemessa = false;
    QString CaixaConsumidor;        // "Consumidor Final" (`indFinal`), "Reter ISS" (`RetemISS`) or empty
    QString ColunaConsumidor;
    bool EnderecoDeEntrega = false;
    bool MotoristaNoTransporte = false;
    bool Frete = false;             // "Valor do frete"
    bool FinNfe = false;
    bool CupomVinculado = false;
    bool NotaEntradaCliente = false;
    bool VendaDeServico = false;
    QString ColunaChaveNFe;         // "Chave NFe:"; empty when hidden
    bool MeioPagamentoNFe = false;
    bool IndOP = false;
    bool Processo = false;
    bool Contrato = false;
    bool OperacaoANP = false;
    QString RotuloOperacaoANP;      // on the main tab only
    bool ImportacaoDeOrcamento = false;
    bool ComplementoRetornoDeVenda = false;
    bool NumrefNFComplementar = false;
    QString RotuloHistorico;        // empty: the form's own
    bool BuscarOS = false;
    bool Padrao = false;
    QString LegendaPadrao;          // "Padrão" or "Buscar padrão"
    bool BuscarEntrada = false;
    bool RecalculaTotais = false;
    bool BuscarPedido = false;
};
CamposDoCabecalho CamposDoCabecalhoDoTipo(int tipo, Lado lado, const ParametrosDasRegras &p);

// The item grid's columns removed for the kind, in the order they are applied; a name may
// come more than once, each time removing one more column of that name.
QStringList ColunasRemovidasDoGrid(int tipo, Lado lado, const ParametrosDasRegras &p);
// Column entries of the service kinds replaced whole: field name and new entry.
std::vector<std::pair<QString, QString>> ColunasSubstituidasDoGrid(int tipo);
// Applies removals and replacements to grid entries ("FIELD\twidth\tcaption"): an entry is
// found by the field at its start, compared without case; the first match goes; a name the
// grid does not have changes nothing.
QStringList AjustarColunasDoGrid(QStringList entradas, const QStringList &removidas,
                                 const std::vector<std::pair<QString, QString>> &substituidas);

struct SomenteLeitura {
    bool ValorUnitario = false;
    bool IPIItem = false;
    bool PesoLiquido = false;
    bool LocalDoCabecalho = false;
    bool Contraparte = false;
    bool ItensDoDocumento = false; // product, code, description, quantity, place, category, cost centre
    bool Quantidade = false;
    bool GradeInsereExclui = true;
    bool EscolherBensDeDestino = false; // the popup item of kind 8
};
SomenteLeitura SomenteLeituraDoTipo(int tipo, Lado lado, const ParametrosDasRegras &p);

// Values of the check boxes that edit text columns.
QString ValorDeEmissaoPropria(bool marcado);           // `EmissãoNotaFiscal`: "P" or "T"
std::optional<bool> EmissaoPropriaMarcada(const QString &valor); // unset for any other value
QString ValorDeConsumidorFinal(bool marcado);          // `indFinal`: "1" or "0"

enum class PainelDeServico : std::uint8_t { Nenhum, VendaDeServico, ServicoContratado, Autonomo, Subvencao };
struct Despesas {
    bool Guia = false;
    bool Painel = false;
    bool IPIDespesas = true;
    bool ICMSSTIncluso = true;
    bool NaoInclusas = true;   // "Não inclusas": `DESPNAOINC`, `ICMSDESPNI`
    bool ICMSDESPNI = true;    // detached on the receivable side
    bool Reembolso = false;
    bool RatearDesconto = false;
    bool OutrasDespesas = true; // "Outras despesas:"
    bool ValoresDesabilitados = false;
    bool AntesDaClassificacao = false;
    QString ColunaSTDoICMS;    // `LF_SUBSTRB` on the receivable side
    PainelDeServico Servico = PainelDeServico::Nenhum;
    bool ServicoNaGuiaOutrasDespesas = false;
    bool DescontoNoPainelDeServico = false; // "Desconto não incluso:"
};
Despesas DespesasDoTipo(int tipo, Lado lado, const ParametrosDasRegras &p);

} // namespace sf
