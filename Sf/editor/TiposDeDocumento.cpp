/*
 * Gives the editor the facts of each financial document kind, looked up by number and side, plus
 * the small translations around them: module and name to number, table name to side, document bits
 * to texts. Linha builds every row: it takes the facts that vary freely as arguments and derives
 * the others from the sets of kinds in the header. The named rows are constants, so a lookup gives
 * a pointer that holds for the whole run, while a pair the table lacks gets a row built on demand
 * by the same Linha. No function changes shared state, so they can be called in any order.
 */
#include "Sf/editor/TiposDeDocumento.h"

#include "Repositorio/core/Excecoes.h"

#include <array>

namespace sf {

namespace {

// The field Nome may share the type's name only while the struct has no constructor of its own.
struct Nome {
    const char *Modulo;
    const char *Nome;
    int Tipo;
};

// These are the callers' names, not the texts stored in `Tipo`: kind 26 is "Venda só fiscal
// complementar" here but stores "Nota complementar". Kinds 0, 6, 10, 11 and 12 have no name here,
// and 21 is reached only as the result for an unknown name under "TS".
constexpr Nome Nomes[] = {
    {"SF", "Previsão", 35},
    {"SF", "Padrão", 36},
    {"SF", "Adiantamento", 40},
    {"SF", "Credito", 41},
    {"SV", "ServiçoEntrada", 4},
    {"SV", "ServiçoSaída", 1},
    {"SV", "RPA", 5},
    {"SV", "BolsaComIRRF", 38},
    {"SV", "BolsaSemIRRF", 39},
    {"SV", "VendaeServiço", 42},
    {"TS", "ServiçoSaída", 2},
    {"ES", "Entrada", 7},
    {"ES", "Consumo Direto Entrada", 8},
    {"ES", "Entrada Com Transferência Automática", 9},
    {"ES", "Saída", 13},
    {"ES", "Venda", 14},
    {"ES", "Orgão Público", 37},
    {"ES", "Transferência", 15},
    {"ES", "Transferência não tributada", 16},
    {"ES", "Ajuste", 17},
    {"ES", "Retorno", 18},
    {"ES", "Retorno de venda", 19},
    {"ES", "Devolução", 20},
    {"ES", "SimplesRemessa", 28},
    {"ES", "SimplesRemessaNaoTributada", 29},
    {"ES", "SimplesFaturamento", 30},
    {"ES", "SimplesFaturamentoNaoTributado", 43},
    {"ES", "EntradaeServiço", 47},
    {"LI", "Entrada só fiscal", 22},
    {"LI", "Entrada só fiscal complementar", 23},
    {"LI", "Venda só fiscal", 24},
    {"LI", "Bloco", 25},
    {"LI", "Venda só fiscal complementar", 26},
    {"LI", "Transferência só fiscal", 27},
    {"LI", "GNRE", 34},
    {"LI", "NFE inutilizada", 48},
    {"PO", "Ordem", 31},
    {"PO", "Baixa", 32},
    {"PO", "Expedição", 33},
    {"AB", "Abastecimento externo", 44},
    {"AB", "Abastecimento interno", 45},
    {"MT", "Lubrificação interna", 46},
};

// What an unknown name gives under each module; a module not listed gives 0.
struct SemNome {
    const char *Modulo;
    int Tipo; // -1: an error
};
// -1 can mark the error because no kind has a negative number.
constexpr SemNome SemNomes[] = {{"SF", 0}, {"SV", 0}, {"TS", 21}, {"ES", -1}, {"LI", -1}, {"PO", -1}, {"AB", -1}, {"MT", -1}};

constexpr Lado R = Lado::Receber;
constexpr Lado P = Lado::Pagar;
constexpr std::uint16_t Est = DocNotaDeEstoque;
constexpr std::uint16_t EstServ = DocNotaDeEstoque | DocNotaDeServico;
// Bits 1, 2, 16 and 32, so 51; the payable rows of kinds 35 and 36 add the credit card bit, 8, and
// get 59.
constexpr std::uint16_t Prev = DocContaPagarReceber | DocCobranca | DocNotaDeEstoque | DocNotaDeServico;
constexpr std::uint16_t Adto = DocContaPagarReceber | DocCobranca;

// The facts that follow from the number and the side alone.
constexpr TipoDeDocumento Linha(int tipo, Lado lado, const char *chave, const char *legenda, const char *gravado,
                                std::uint16_t documentos, Operacoes operacoes, char tipMov, Financeiro financeiro,
                                const char *doFiltro = nullptr)
{
    // The braces zero every member, so the help contexts stay 0 unless the branch below sets them.
    TipoDeDocumento t{};
    t.Tipo = tipo;
    t.LadoDoTipo = lado;
    t.Chave = chave;
    t.Legenda = legenda;
    t.TipoGravado = gravado;
    // The filter compares the stored text unless a row passes its own, as kind 47 does.
    t.TipoDoFiltro = doFiltro ? doFiltro : gravado;
    t.Documentos = documentos;
    t.OperacoesOferecidas = operacoes;
    // The payable side is always an entry; on the receivable side only 18 and 19 are, so a return
    // of kind 19 lists entry CFOPs while kind 20 lists output ones.
    t.Cfop = lado == Lado::Pagar || TiposDeRetorno.Contem(tipo) ? NaturezaCfop::Entrada : NaturezaCfop::Saida;
    t.TipMov = tipMov;
    t.ParteFinanceira = financeiro;
    t.DeEstoque = TiposDeEstoque.Contem(tipo);
    t.SoFiscal = TiposSoFiscais.Contem(tipo);
    // Only a plain row of kind 0 or 6 has help contexts, and they depend on the side as well as
    // the mode.
    if (gravado == nullptr && (tipo == 0 || tipo == 6)) {
        t.AjudaModo1 = lado == Lado::Pagar ? 53 : 54;
        t.AjudaModo2 = lado == Lado::Pagar ? 66 : 65;
    }
    // The first two sets name the kinds that lack the object, the third those that have it. Kind
    // 30 shows the side test: receivable it gets 1 | 4 | 2 = 7, payable 1 | 4 = 5.
    t.Objetos = (TiposSemTributos.Contem(tipo) ? 0 : ObjTributos) | (TiposSemClassificacao.Contem(tipo) ? 0 : ObjClassificacao) |
                (TiposComDocsAEstornar.Contem(tipo) && (tipo != 30 || lado == Lado::Receber) ? ObjDocsAEstornar : 0);
    // The first match decides. The side counts only for kind 28, which is never locked when
    // payable. The kinds that are always locked are also the ones Esc doesn't close, since both
    // facts come from the same set.
    t.TravaNoDocumento = TiposDeSaidaAutomatica.Contem(tipo)     ? Trava::Sempre
                         : TiposDeEntradaComConsumo.Contem(tipo) ? Trava::SemPersonalizacao17
                         : tipo == 14                            ? Trava::Modo1ComPersonalizacao11
                         : tipo == 28 && lado == Lado::Receber   ? Trava::Modo1ComRestricaoSRemessa
                                                                 : Trava::Nunca;
    t.EscFecha = !TiposDeSaidaAutomatica.Contem(tipo);
    return t;
}

using O = Operacoes;
using F = Financeiro;

// Number and side together are the key: kinds such as 28 and 41 have a row on each side with
// different facts. The search stops at the first match, so a second row with the same pair would
// never be found. Stored texts aren't unique: 11, 12, 15 and 16 all store "Transferência", so the
// text alone doesn't tell the kind.
constexpr TipoDeDocumento Tabela[] = {
    // Receivable side.
    Linha(0, R, "DocReceber", "Contas a Receber", nullptr, DocumentosPadrao, O::Padrao, 0, F::Sim),
    Linha(1, R, "DocServReceber", "Nota de venda de serviço", "Nota de serviço", DocNotaDeServico, O::Padrao, 0, F::Sim),
    Linha(2, R, "DocServReceber", "Nota de venda de serviço", "Nota de serviço", DocNotaDeServico, O::Padrao, 0, F::Sim),
    Linha(6, R, nullptr, nullptr, nullptr, DocumentosPadrao, O::Padrao, 0, F::Sim),
    Linha(10, R, "DocConsumoDiretoSaida", "Saída direta", "Saída", Est, O::SoI, 'S', F::Nao),
    Linha(11, R, "DocConsumoDiretoTransferencia", "Transferência automática entre locais de filiais diferentes", "Transferência", Est,
         O::SoI, 'T', F::Nao),
    Linha(12, R, "DocConsumoDiretoTransferencia", "Transferência automática não tributada entre locais de uma mesma filial",
         "Transferência", Est, O::SoI, 'T', F::Nao),
    Linha(13, R, "DocSaida", "Saída", "Saída", Est, O::SoI, 'S', F::Nao),
    Linha(14, R, "DocVenda", "Venda", "Venda", Est, O::SoEDeVenda, 'S', F::Sim),
    Linha(15, R, "DocTransferencia", "Transferência entre locais de filiais diferentes", "Transferência", Est, O::SoI, 'T', F::Nao),
    Linha(16, R, "DocTransferencia", "Transferência não tributada entre locais de uma mesma filial", "Transferência", Est, O::SoI, 'T',
         F::Nao),
    Linha(17, R, "DocAjuste", "Ajuste", "Ajuste", Est, O::SoI, 'A', F::Nao),
    Linha(18, R, "DocRetorno", "Retorno", "Retorno", Est, O::SoI, 'R', F::Nao),
    Linha(19, R, "DocRetorno", "Retorno", "Retorno", Est, O::SoI, 'R', F::Nao),
    Linha(20, R, "DocDevolucao", "Devolução", "Devolução", Est, O::SoE, 'D', F::SeDevolucaoComFinanceiro),
    Linha(21, R, "DocConhecTransp", "Conhecimento de transporte", "Conhecimento de transporte", DocNotaDeServico, O::SoE, 0, F::Sim),
    Linha(24, R, "DocVendaSoFiscal", "Registro fiscal de saída", "Venda só fiscal", EstServ, O::Padrao, 0, F::Nao),
    Linha(25, R, "DocVendaSoFiscalBloco", "Registro de bloco fiscal de saída", "Bloco", EstServ, O::Padrao, 0, F::Nao),
    Linha(26, R, "DocVendaSoFiscalComplementar", "Nota de saída complementar", "Nota complementar", EstServ, O::Padrao, 0, F::Nao),
    Linha(27, R, "DocTransferenciaSoFiscal", "Registro fiscal de transferência", "Transferência só fiscal",
         DocNotaDeEstoque | DocTransferencia, O::Padrao, 0, F::Nao),
    Linha(28, R, "DocSaidaSRemessa", "Saída para simples remessa", "Simples remessa", Est, O::SoI, 'S', F::Nao),
    Linha(29, R, "DocSaidaSRemessaNT", "Saída para simples remessa não tributada", "Simples remessa não tributada", Est, O::SoI, 'S',
         F::Nao),
    Linha(30, R, "DocSaidaSFaturamento", "Simples faturamento", "Simples faturamento", Est, O::SoEDeVenda, 'N', F::Sim),
    Linha(31, R, "DocOrdem", "Ordem de produção", "Ordem de produção", Est, O::SoI, 'S', F::Nao),
    Linha(33, R, "DocExpedicao", "Expedição", "Expedição", Est, O::SoE, 'S', F::Sim),
    Linha(35, R, "DocReceberPrevisao", "Previsão de contas a receber", "Previsão", Prev, O::Padrao, 0, F::Sim),
    Linha(36, R, "DocReceberPadrao", "Padrão de contas a receber", "Padrão", Prev, O::Padrao, 0, F::Sim),
    Linha(37, R, "DocOrgaoPublico", "Venda para órgão público", "Orgão Público", Est, O::SoEDeVenda, 'S', F::Sim),
    Linha(40, R, "DocAdiantamentoRec", "Adiantamento a receber", "Adiantamento", Adto, O::Padrao, 0, F::Sim),
    Linha(41, R, "DocCreditoRec", "Crédito de cliente", "Credito", Adto, O::Padrao, 0, F::Nao),
    Linha(42, R, "DocVendaServReceber", "Nota de venda de mercadoria e serviço", "Venda e serviço", EstServ, O::SoEDeVenda, 'S', F::Sim),
    Linha(43, R, "DocSaidaSFaturamentoNaoTributado", "Simples faturamento não tribut", "Simples faturamento não tribut", Est,
         O::SoEDeVenda, 'N', F::Sim),
    Linha(45, R, "DocAbastecimentoInt", "Abastecimento interno", "Abastecimento interno", Est, O::SoI, 'S', F::Nao),
    Linha(46, R, "DocLubrificacaoInt", "Lubrificação interna", "Lubrificação interna", Est, O::SoI, 'S', F::Nao),
    Linha(48, R, "DocNFEInutilizada", "NFE inutilizada", "NFE inutilizada", Est, O::Padrao, 0, F::Sim),

    // Payable side.
    Linha(0, P, "DocPagar", "Contas a Pagar", nullptr, DocumentosPadrao, O::Padrao, 0, F::Sim),
    Linha(4, P, "DocServPagar", "Contratação de serviço", "Nota de serviço", DocNotaDeServico, O::Padrao, 0, F::Sim),
    Linha(5, P, "DocServRPA", "RPA", "RPA", DocRPA, O::Padrao, 0, F::Sim),
    Linha(6, P, nullptr, nullptr, nullptr, Est, O::Padrao, 0, F::Sim),
    Linha(7, P, "DocEntrada", "Entrada", "Entrada", Est, O::Padrao, 'E', F::Sim),
    Linha(8, P, "DocConsumoDiretoEntrada", "Entrada para consumo direto", "Entrada", Est, O::Padrao, 'E', F::Sim),
    Linha(9, P, "DocEntradaTrfAutomatica", "Entrada com transferência automática", "Entrada", Est, O::Padrao, 'E', F::Sim),
    Linha(22, P, "DocEntradaSoFiscal", "Registro fiscal de entrada", "Entrada só fiscal", EstServ, O::Padrao, 0, F::Nao),
    Linha(23, P, "DocEntradaSoFiscalComplementar", "Nota de entrada complementar", "Nota complementar", EstServ, O::Padrao, 0, F::Nao),
    Linha(28, P, "DocEntradaSRemessa", "Entrada de simples remessa", "Simples remessa", Est, O::SoI, 'E', F::Nao),
    Linha(29, P, "DocEntradaSRemessaNT", "Entrada de simples remessa não tributada", "Simples remessa não tributada", Est, O::SoI, 'E',
         F::Nao),
    Linha(30, P, "DocEntradaSFaturamento", "Entrada de simples faturamento", "Simples faturamento", Est, O::SoE, 'N', F::Sim),
    Linha(32, P, "DocBaixa", "Baixa de produção", "Baixa de produção", Est, O::Padrao, 'E', F::Nao),
    Linha(34, P, "DocGNRE", "Guia Nacional de Recolhimento de Tributos Estaduais", "GNRE", DocumentosPadrao, O::Padrao, 0, F::Sim),
    Linha(35, P, "DocPagarPrevisao", "Previsão de contas a pagar", "Previsão", Prev | DocCartaoDeCredito, O::Padrao, 0, F::Sim),
    Linha(36, P, "DocPagarPadrao", "Padrão de contas a pagar", "Padrão", Prev | DocCartaoDeCredito, O::Padrao, 0, F::Sim),
    Linha(38, P, "DocServBolsaComIRRF", "Bolsa com IRRF", "BolsaComIRRF", DocRPA, O::Padrao, 0, F::Sim),
    Linha(39, P, "DocServBolsaSemIRRF", "Bolsa sem IRRF", "BolsaSemIRRF", DocRPA, O::Padrao, 0, F::Sim),
    Linha(40, P, "DocAdiantamentoPag", "Adiantamento a pagar", "Adiantamento", Adto, O::Padrao, 0, F::Sim),
    Linha(41, P, "DocCreditoPag", "Crédito com fornecedor", "Credito", Adto, O::Padrao, 0, F::Nao),
    Linha(43, P, "DocEntradaSFaturamentoNaoTributado", "Entrada de simples faturamento não tributado", "Simples faturamento não tribut",
         Est, O::SoE, 'N', F::Sim),
    Linha(44, P, "DocAbastecimentoExt", "Abastecimento externo", "Abastecimento externo", DocumentosPadrao, O::Padrao, 0, F::Sim),
    // The filter's capital S matches the stored text through the column's case-insensitive collation.
    Linha(47, P, "DocEntradaServPagar", "Nota de compra de mercadoria e serviço", "Entrada e serviço", EstServ, O::Padrao, 'E', F::Sim,
         "Entrada e Serviço"),
};

// The texts carry accents, so they must be read as UTF-8; a null stays a null string.
QString TextoDe(const char *c) { return c ? QString::fromUtf8(c) : QString(); }

} // namespace

int TipoDocumentoFinanceiro(const QString &modulo, const QString &nome)
{
    // Both parts must match, because "ServiçoSaída" is 1 under "SV" and 2 under "TS".
    for (const Nome &n : Nomes)
        if (modulo == QLatin1String(n.Modulo) && nome == QString::fromUtf8(n.Nome))
            return n.Tipo;
    // Reached only when no pair matched, so from here the module alone decides: "TS" with any
    // other name gives 21.
    for (const SemNome &s : SemNomes)
        if (modulo == QLatin1String(s.Modulo)) {
            // The mark has to become an error before the return, or -1 would reach the caller as a
            // kind number.
            if (s.Tipo < 0)
                throw EErro(QStringLiteral("Tipo %1 não tem rotina definida").arg(nome));
            return s.Tipo;
        }
    return 0;
}

Lado LadoDaTabela(const QString &tabela)
{
    // The whole name is compared without trimming, so "docrec" passes but a name with a blank
    // around it, or an empty one, ends in the error.
    if (tabela.compare(QLatin1String("DOCREC"), Qt::CaseInsensitive) == 0)
        return Lado::Receber;
    if (tabela.compare(QLatin1String("DOCPAG"), Qt::CaseInsensitive) == 0)
        return Lado::Pagar;
    throw EErro(QStringLiteral("A tabela \"%1\" não é de documentos financeiros: use DOCREC ou DOCPAG").arg(tabela));
}

QString TabelaDoLado(Lado lado) { return lado == Lado::Receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"); }

// 31 December 2002 gives 3 and 1 January 2003 gives 4. A null date sorts before every valid one in
// Qt and so gives 3.
int DigitosDoCfop(const QDate &data) { return data < QDate(2003, 1, 1) ? 3 : 4; }

QStringList TextosDosDocumentos(std::uint16_t documentos)
{
    // The position of a text is its bit number in Documento, so a new bit needs its text at the
    // same index.
    static constexpr std::array<const char *, 8> textos = {"Conta a pagar/receber", "Cobrança",        "Despesa", "Cartão de crédito",
                                                           "Nota de estoque",       "Nota de serviço", "RPA",     "Transferência"};
    QStringList r;
    // Stock and service notes, 16 | 32 = 48, give the texts at 4 and 5, in that order whatever
    // order the bits were joined in. No bits give an empty list, and bits past the last text are
    // passed over.
    for (std::size_t i = 0; i < textos.size(); ++i)
        if (documentos & (1u << i))
            r << QString::fromUtf8(textos[i]);
    return r;
}

// The result starts with the conjunction, so it can only continue a where clause that already has
// a condition. Linha fills TipoDoFiltro whenever TipoGravado is set, so a kind that isn't plain
// always has a text to compare: kind 14 gives AND Tipo='Venda'.
QString TipoDeDocumento::LinhaDoFiltro() const
{
    // The kinds' Tipo texts are constants of this table, none with a quote.
    return Plano() ? QStringLiteral("and (Tipo is null or Tipo='Comum')") : QStringLiteral("AND Tipo='%1'").arg(TextoDe(TipoDoFiltro));
}

QString TipoDeDocumento::NomeDaJanela(int modo) const
{
    // Without this, kind 6 and the rows built on demand would all be named by the bare mode
    // prefix.
    if (Chave == nullptr)
        return {};
    if (TiposComNomeSemModo.Contem(Tipo))
        return TextoDe(Chave);
    // Every mode but 2 counts as entry: kind 14 is "ManutencaoDocVenda" in mode 2 and
    // "EdicaoDocVenda" otherwise.
    return (modo == 2 ? QStringLiteral("Manutencao") : QStringLiteral("Edicao")) + TextoDe(Chave);
}

QString TipoDeDocumento::TituloDaJanela(int modo, const QString &tituloDoForm) const
{
    const QString titulo = Legenda ? TextoDe(Legenda) : tituloDoForm;
    if (TiposComNomeSemModo.Contem(Tipo))
        return titulo;
    return titulo + (modo == 2 ? QStringLiteral(": Manutenção") : QStringLiteral(": Edição"));
}

std::span<const TipoDeDocumento> TiposDeDocumento() { return Tabela; }

// A plain scan of the constant table; the pointer belongs to the table and must not be deleted.
// Kind 7 is found on the payable side, but on the receivable side the answer is null, which the
// caller has to test.
const TipoDeDocumento *BuscarTipoDeDocumento(int tipo, Lado lado)
{
    for (const TipoDeDocumento &t : Tabela)
        if (t.Tipo == tipo && t.LadoDoTipo == lado)
            return &t;
    return nullptr;
}

// Returns a copy, so unlike the search it always has an answer, and the caller's row is
// independent of the table.
TipoDeDocumento TipoDeDocumentoDoEditor(int tipo, Lado lado)
{
    if (const TipoDeDocumento *t = BuscarTipoDeDocumento(tipo, lado))
        return *t;
    const bool estoque = TiposDeEstoque.Contem(tipo);
    // On the payable side a stock kind falls into the stock documents, as kind 6 does; on the
    // receivable side such a kind keeps every operation.
    const std::uint16_t documentos = estoque && lado == Lado::Pagar ? Est : DocumentosPadrao;
    // Kind 7 on the receivable side gets the standard documents and every operation; kind 13 on
    // the payable side gets the stock note and the standard operations; kind 3, which moves no
    // stock, gets the standard of both.
    const Operacoes operacoes = estoque && lado == Lado::Receber ? Operacoes::SemCondicao : Operacoes::Padrao;
    // With no stored text the row counts as plain, so it filters as the common document does, even
    // for a stock number. `TIPMOV` stays 0 and the financial part is on.
    TipoDeDocumento t = Linha(tipo, lado, nullptr, nullptr, nullptr, documentos, operacoes, 0, Financeiro::Sim);
    t.AjudaModo1 = t.AjudaModo2 = 0;
    return t;
}

} // namespace sf
