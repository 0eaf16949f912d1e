#pragma once
// The tabs and the window of the document editor as they are set once, when it is built for a
// kind, a side and a mode. The screen state later only enables and disables what is here.
#include "Sf/editor/TiposDeDocumento.h"

#include <QString>

#include <vector>

namespace sf {

// What the construction reads besides the kind: company parameters, personalisations, the
// operator's rights and a few facts of the database, already read and reduced to plain values.
struct ParametrosDasRegras {
    // Company parameters.
    bool UsarServicoeMercadoria = false;
    bool InformarCFOPNaContratacao = false;
    QString DadosFiscaisEmCompra;      // "Só ICMS", "ICMS e IPI", …
    QString DadosFiscaisEmCompraVenda;
    bool DevolucaoComFinanceiro = false; // `DevoluçãoComFinanceiro`
    bool UsarLocalPorItem = false;
    bool UsarCategoriaPorItem = false;
    bool CfopPorItem = false;
    bool UsarFretePorItem = false;
    bool UsarEmbalagem = false;
    bool PedirBemConsumidor = false;
    bool BemEmServicoContratado = false; // fixed assets on contracted services in use
    bool UsarEspecificacaoProduto = false;
    bool EmpresaRetemISS = false;
    bool EmpresaSubstitutaICMS = false;
    bool GerarDPMP = false;
    bool CalcularPIS = false;
    bool ISSDigitalBH = false;           // the installation's BH ISS Digital option
    bool IntegracaoContabil = false;
    bool UsarTransfEntreCentroCusto = false;
    bool FaturamentoTerceirizado = false;
    bool UsarAdiantamento = false;
    bool CentroCustoPorCategoria = false; // cost centres bound to categories
    bool ClassificacaoDocSoFiscal = false; // `ClassificaçãoDocSóFiscal`
    bool ICMSSTTransporteAdquirido = false; // ICMS ST on acquired transport (kind 23)
    bool RestEdEdicaoDocSaidaSRemessa = false;
    bool PersonalizacaoCliente11 = false, PersonalizacaoCliente15 = false, PersonalizacaoCliente16 = false,
         PersonalizacaoCliente17 = false, PersonalizacaoCliente31 = false, PersonalizacaoCliente32 = false,
         PersonalizacaoCliente24 = false, PersonalizacaoCliente33 = false, PersonalizacaoCliente34 = false;
    // Facts of the database.
    bool ExisteCor = false;          // some colour is registered
    bool ExisteOrdemDeServico = false;
    bool ExistePadraoNoLado = false; // standard documents exist on the side
    // The operator's rights, as stored ("S"/"N"); anything but "N" grants.
    QString PodeAcessarGuiaQuitacao = QStringLiteral("S");
    QString PrecoDeVenda = QStringLiteral("S"); // the `Preço de venda` permission
};

// Whether the kind on the side has a financial part with these parameters.
bool TemParteFinanceira(int tipo, Lado lado, const ParametrosDasRegras &p);
// The service kinds and those that take fiscal data as a service.
inline constexpr ConjuntoDeTipos TiposDeServico{1, 2, 4, 5, 38, 39};
// The plain kinds: no items, the financial part on the main tab.
inline constexpr ConjuntoDeTipos TiposPlanos{0, 34, 40, 41, 44};
// Kinds that show an item grid.
bool MostraItens(int tipo);
// A service that still keeps fiscal data.
bool ServicoComDadosFiscais(int tipo, const ParametrosDasRegras &p);

struct GruposFiscais {
    bool Guia = false;        // the full fiscal tab
    bool GuiaReduzida = false; // the reduced tab of a service with fiscal data
    bool IPI = false;
    bool ST = false;
    QString Legenda;          // "ICMS / IPI", or "ICMS" without the IPI group; empty without a tab
};
GruposFiscais GruposFiscaisDoTipo(int tipo, Lado lado, const ParametrosDasRegras &p);
bool MostraGuiaDeTransporte(int tipo, Lado lado, const ParametrosDasRegras &p);

enum class Guia : std::uint8_t {
    Principal, Financeiro, Quitacao, Fiscal, Transporte, CTe, PISCOFINS, CBSIBS, Despesas,
    Classificacao, Categoria, Contabilizacao, Manutencao, Contratante, GNRE, DadosComplementares,
    Exportacao, ISS, Terceirizado, Abastecimento, Complemento, Destino, Transferencia, OutrasDespesas,
};
struct GuiaVisivel {
    Guia Qual;
    QString Nome;    // the control's name on the form
    QString Legenda; // empty: the form's own caption
    bool operator==(const GuiaVisivel &) const = default;
};
// The visible tabs in their order; the first is the active page at opening.
std::vector<GuiaVisivel> GuiasDoEditor(int tipo, Lado lado, int modo, const ParametrosDasRegras &p);

// The fields of the BH ISS tab, by the control that shows them: the column it edits on the
// side and its label (empty: the form's own). Fields not listed are hidden on that side.
struct CampoDoISS {
    QString Controle;
    QString Coluna;
    QString Rotulo;
    bool operator==(const CampoDoISS &) const = default;
};
std::vector<CampoDoISS> CamposDaGuiaISS(int tipo, Lado lado);

struct JanelaDoEditor {
    QString Legenda;
    int Ajuda = 0;
    bool Dialogo = false;           // fixed border, Escape does not close, OK in Aplicar's place
    bool TravadaNoDocumento = false; // key field disabled, no Localizar
    bool NovoVisivel = true;
    bool ExcluirVisivel = true;
    QString LegendaFechar;          // empty: the form's own
    bool Transferir = false;        // "Transferir" beside the close button
    QString RotuloDoValor;
    bool ValorSomenteLeitura = false; // `VALORLCTO` comes from the items
    bool ReterValor = false;        // the "Reter" popup on the value
};
JanelaDoEditor JanelaDoTipo(int tipo, Lado lado, int modo, const QString &tituloDoForm,
                            const ParametrosDasRegras &p);

} // namespace sf
