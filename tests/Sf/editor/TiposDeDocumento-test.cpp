/*
 * Checks the table of document kinds against expected values written out by hand, without a
 * database or a window. A module code and a stored name lead to a kind number, the table name
 * leads to a side, and number and side together find the entry that gives legend, filter, flags
 * and window names. Two tests also compare the set of pairs they cover with the whole table, so a
 * new kind must be added to their lists. Pairs that are not in the table are tested through the
 * fallback entry the editor receives instead.
 */
#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/TiposDeDocumento.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace sf;

namespace {

// Turns the UTF-8 literals into QString. A null pointer becomes a null string, which Qt compares
// as equal to an empty one, so the checks below can pass absent keys and legends without a test
// for null.
QString U(const char *t) { return QString::fromUtf8(t); }

TEST(TipoDocumentoFinanceiro, NomesDosModulos)
{
    struct Caso {
        const char *modulo, *nome;
        int tipo;
    };
    // Unknown names end differently by module: SF and SV answer 0, while TS answers 21 for
    // anything but "ServiçoSaída". The same name may also change its number, as "ServiçoSaída" is
    // 1 in SV and 2 in TS. Case and accents count: "Credito" is 41 and "Crédito" is 0.
    const Caso casos[] = {
        {"SF", "Previsão", 35}, {"SF", "Padrão", 36}, {"SF", "Adiantamento", 40}, {"SF", "Credito", 41},
        {"SF", "", 0}, {"SF", "previsão", 0}, {"SF", "Crédito", 0},
        {"SV", "ServiçoEntrada", 4}, {"SV", "ServiçoSaída", 1}, {"SV", "RPA", 5}, {"SV", "BolsaComIRRF", 38},
        {"SV", "BolsaSemIRRF", 39}, {"SV", "VendaeServiço", 42}, {"SV", "Entrada", 0}, {"SV", "rpa", 0},
        {"TS", "ServiçoSaída", 2}, {"TS", "Conhecimento de transporte", 21}, {"TS", "", 21}, {"TS", "ServiçoEntrada", 21},
        {"ES", "Entrada", 7}, {"ES", "Consumo Direto Entrada", 8}, {"ES", "Entrada Com Transferência Automática", 9},
        {"ES", "Saída", 13}, {"ES", "Venda", 14}, {"ES", "Orgão Público", 37}, {"ES", "Transferência", 15},
        {"ES", "Transferência não tributada", 16}, {"ES", "Ajuste", 17}, {"ES", "Retorno", 18}, {"ES", "Retorno de venda", 19},
        {"ES", "Devolução", 20}, {"ES", "SimplesRemessa", 28}, {"ES", "SimplesRemessaNaoTributada", 29},
        {"ES", "SimplesFaturamento", 30}, {"ES", "SimplesFaturamentoNaoTributado", 43}, {"ES", "EntradaeServiço", 47},
        {"LI", "Entrada só fiscal", 22}, {"LI", "Entrada só fiscal complementar", 23}, {"LI", "Venda só fiscal", 24},
        {"LI", "Bloco", 25}, {"LI", "Venda só fiscal complementar", 26}, {"LI", "Transferência só fiscal", 27},
        {"LI", "GNRE", 34}, {"LI", "NFE inutilizada", 48},
        {"PO", "Ordem", 31}, {"PO", "Baixa", 32}, {"PO", "Expedição", 33},
        {"AB", "Abastecimento externo", 44}, {"AB", "Abastecimento interno", 45}, {"MT", "Lubrificação interna", 46},
        // Module codes compare exactly too: an unknown module is 0 whatever the name.
        {"XX", "Venda", 0}, {"", "", 0}, {"es", "Venda", 0}, {"sf", "Previsão", 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TipoDocumentoFinanceiro(U(c.modulo), U(c.nome)), c.tipo) << c.modulo << " / " << c.nome;
}

// The modules ES, LI, PO, AB and MT raise an error for an unknown name, where SF and SV quietly
// answer 0.
TEST(TipoDocumentoFinanceiro, NomeDesconhecidoNosModulosDeEstoque)
{
    struct Caso {
        const char *modulo, *nome;
    };
    // Mostly near misses of known names: another case, an added word, a missing word. "RPA" is a
    // valid name in SV, which shows that the names of one module are not looked up in another.
    const Caso casos[] = {
        {"ES", "Entrada e Serviço"}, {"ES", "venda"}, {"ES", ""}, {"ES", "RPA"}, {"LI", "Bloco fiscal"},
        {"PO", "ordem"}, {"AB", "Abastecimento"}, {"MT", "Lubrificação externa"},
    };
    for (const Caso &c : casos) {
        try {
            TipoDocumentoFinanceiro(U(c.modulo), U(c.nome));
            ADD_FAILURE() << "no error for " << c.modulo << " / " << c.nome;
        } catch (const EErro &e) {
            // The message repeats the name just as it was passed, so an empty name leaves nothing
            // between "Tipo " and " não".
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Tipo %1 não tem rotina definida").arg(U(c.nome)));
        }
    }
    // The message as the operator reads it, for the name that differs from a known one only in case.
    EXPECT_THROW(
        try { TipoDocumentoFinanceiro(QStringLiteral("ES"), U("Entrada e Serviço")); } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), U("Tipo Entrada e Serviço não tem rotina definida"));
            // Thrown again so that the surrounding EXPECT_THROW sees it; without this line the
            // inner catch would end the error and the check would report that nothing was thrown.
            throw;
        },
        EErro);
}

TEST(TiposDeDocumento, LadoPelaTabela)
{
    // Upper and lower case are equal here, unlike in the module codes and names above.
    const std::pair<const char *, Lado> aceitas[] = {
        {"DOCREC", Lado::Receber}, {"docrec", Lado::Receber}, {"DocRec", Lado::Receber},
        {"DOCPAG", Lado::Pagar},   {"docpag", Lado::Pagar},   {"dOcPaG", Lado::Pagar},
    };
    for (const auto &[tabela, lado] : aceitas)
        EXPECT_EQ(LadoDaTabela(U(tabela)), lado) << tabela;
    // Anything else used to build the payable side silently.
    for (const char *tabela : {"", "DOCRECIT", "DOC REC", " DOCPAG", "DOCUMENT", "docpagit"}) {
        // The names in this loop rule out looser matching: "DOCRECIT" only begins like a valid
        // name, " DOCPAG" has a space in front and "DOC REC" one inside. None is trimmed or cut to
        // fit.
        try {
            LadoDaTabela(U(tabela));
            ADD_FAILURE() << "accepted " << tabela;
        } catch (const EErro &e) {
            // The error has to quote the name received, even an empty one as two quotes together,
            // and name both tables that would be accepted.
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("\"%1\"").arg(U(tabela)))) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(QLatin1String("DOCREC")) && e.Mensagem().contains(QLatin1String("DOCPAG")));
        }
    }
    // The way back always gives the upper-case name, whatever case the side was read from.
    EXPECT_EQ(TabelaDoLado(Lado::Receber), QStringLiteral("DOCREC"));
    EXPECT_EQ(TabelaDoLado(Lado::Pagar), QStringLiteral("DOCPAG"));
}

// One expected entry of the kinds table. A null tipoGravado marks a plain kind, which writes no
// type of its own and uses the Plano filter; null chave and legenda mean that the window has
// neither a key nor a caption of its own.
struct Legenda {
    int tipo;
    Lado lado;
    const char *chave, *legenda, *tipoGravado, *filtro;
};
constexpr Lado R = Lado::Receber;
constexpr Lado P = Lado::Pagar;
// Plain documents are those with no type or with 'Comum', so the filter must accept both;
// comparing with 'Comum' alone would lose the rows where Tipo is null.
constexpr const char *Plano = "and (Tipo is null or Tipo='Comum')";

// Kind and side together are the key: 28, for example, is listed once as an output and once as an
// entry, with different keys and legends. Different kinds may store the same type, as 11, 12, 15
// and 16 all store "Transferência", so the filter alone does not tell them apart. Where the stored
// text is shorter than the legend, as in the payable 43, the filter must repeat the stored text
// and not the legend.
const Legenda Legendas[] = {
    {0, R, "DocReceber", "Contas a Receber", nullptr, Plano},
    {1, R, "DocServReceber", "Nota de venda de serviço", "Nota de serviço", "AND Tipo='Nota de serviço'"},
    {2, R, "DocServReceber", "Nota de venda de serviço", "Nota de serviço", "AND Tipo='Nota de serviço'"},
    {6, R, nullptr, nullptr, nullptr, Plano},
    {10, R, "DocConsumoDiretoSaida", "Saída direta", "Saída", "AND Tipo='Saída'"},
    {11, R, "DocConsumoDiretoTransferencia", "Transferência automática entre locais de filiais diferentes", "Transferência",
     "AND Tipo='Transferência'"},
    {12, R, "DocConsumoDiretoTransferencia", "Transferência automática não tributada entre locais de uma mesma filial",
     "Transferência", "AND Tipo='Transferência'"},
    {13, R, "DocSaida", "Saída", "Saída", "AND Tipo='Saída'"},
    {14, R, "DocVenda", "Venda", "Venda", "AND Tipo='Venda'"},
    {15, R, "DocTransferencia", "Transferência entre locais de filiais diferentes", "Transferência", "AND Tipo='Transferência'"},
    {16, R, "DocTransferencia", "Transferência não tributada entre locais de uma mesma filial", "Transferência",
     "AND Tipo='Transferência'"},
    {17, R, "DocAjuste", "Ajuste", "Ajuste", "AND Tipo='Ajuste'"},
    {18, R, "DocRetorno", "Retorno", "Retorno", "AND Tipo='Retorno'"},
    {19, R, "DocRetorno", "Retorno", "Retorno", "AND Tipo='Retorno'"},
    {20, R, "DocDevolucao", "Devolução", "Devolução", "AND Tipo='Devolução'"},
    {21, R, "DocConhecTransp", "Conhecimento de transporte", "Conhecimento de transporte", "AND Tipo='Conhecimento de transporte'"},
    {24, R, "DocVendaSoFiscal", "Registro fiscal de saída", "Venda só fiscal", "AND Tipo='Venda só fiscal'"},
    {25, R, "DocVendaSoFiscalBloco", "Registro de bloco fiscal de saída", "Bloco", "AND Tipo='Bloco'"},
    {26, R, "DocVendaSoFiscalComplementar", "Nota de saída complementar", "Nota complementar", "AND Tipo='Nota complementar'"},
    {27, R, "DocTransferenciaSoFiscal", "Registro fiscal de transferência", "Transferência só fiscal",
     "AND Tipo='Transferência só fiscal'"},
    {28, R, "DocSaidaSRemessa", "Saída para simples remessa", "Simples remessa", "AND Tipo='Simples remessa'"},
    {29, R, "DocSaidaSRemessaNT", "Saída para simples remessa não tributada", "Simples remessa não tributada",
     "AND Tipo='Simples remessa não tributada'"},
    {30, R, "DocSaidaSFaturamento", "Simples faturamento", "Simples faturamento", "AND Tipo='Simples faturamento'"},
    {31, R, "DocOrdem", "Ordem de produção", "Ordem de produção", "AND Tipo='Ordem de produção'"},
    {33, R, "DocExpedicao", "Expedição", "Expedição", "AND Tipo='Expedição'"},
    {35, R, "DocReceberPrevisao", "Previsão de contas a receber", "Previsão", "AND Tipo='Previsão'"},
    {36, R, "DocReceberPadrao", "Padrão de contas a receber", "Padrão", "AND Tipo='Padrão'"},
    {37, R, "DocOrgaoPublico", "Venda para órgão público", "Orgão Público", "AND Tipo='Orgão Público'"},
    {40, R, "DocAdiantamentoRec", "Adiantamento a receber", "Adiantamento", "AND Tipo='Adiantamento'"},
    {41, R, "DocCreditoRec", "Crédito de cliente", "Credito", "AND Tipo='Credito'"},
    {42, R, "DocVendaServReceber", "Nota de venda de mercadoria e serviço", "Venda e serviço", "AND Tipo='Venda e serviço'"},
    {43, R, "DocSaidaSFaturamentoNaoTributado", "Simples faturamento não tribut", "Simples faturamento não tribut",
     "AND Tipo='Simples faturamento não tribut'"},
    {45, R, "DocAbastecimentoInt", "Abastecimento interno", "Abastecimento interno", "AND Tipo='Abastecimento interno'"},
    {46, R, "DocLubrificacaoInt", "Lubrificação interna", "Lubrificação interna", "AND Tipo='Lubrificação interna'"},
    {48, R, "DocNFEInutilizada", "NFE inutilizada", "NFE inutilizada", "AND Tipo='NFE inutilizada'"},
    {0, P, "DocPagar", "Contas a Pagar", nullptr, Plano},
    {4, P, "DocServPagar", "Contratação de serviço", "Nota de serviço", "AND Tipo='Nota de serviço'"},
    {5, P, "DocServRPA", "RPA", "RPA", "AND Tipo='RPA'"},
    {6, P, nullptr, nullptr, nullptr, Plano},
    {7, P, "DocEntrada", "Entrada", "Entrada", "AND Tipo='Entrada'"},
    {8, P, "DocConsumoDiretoEntrada", "Entrada para consumo direto", "Entrada", "AND Tipo='Entrada'"},
    {9, P, "DocEntradaTrfAutomatica", "Entrada com transferência automática", "Entrada", "AND Tipo='Entrada'"},
    {22, P, "DocEntradaSoFiscal", "Registro fiscal de entrada", "Entrada só fiscal", "AND Tipo='Entrada só fiscal'"},
    {23, P, "DocEntradaSoFiscalComplementar", "Nota de entrada complementar", "Nota complementar", "AND Tipo='Nota complementar'"},
    {28, P, "DocEntradaSRemessa", "Entrada de simples remessa", "Simples remessa", "AND Tipo='Simples remessa'"},
    {29, P, "DocEntradaSRemessaNT", "Entrada de simples remessa não tributada", "Simples remessa não tributada",
     "AND Tipo='Simples remessa não tributada'"},
    {30, P, "DocEntradaSFaturamento", "Entrada de simples faturamento", "Simples faturamento", "AND Tipo='Simples faturamento'"},
    {32, P, "DocBaixa", "Baixa de produção", "Baixa de produção", "AND Tipo='Baixa de produção'"},
    {34, P, "DocGNRE", "Guia Nacional de Recolhimento de Tributos Estaduais", "GNRE", "AND Tipo='GNRE'"},
    {35, P, "DocPagarPrevisao", "Previsão de contas a pagar", "Previsão", "AND Tipo='Previsão'"},
    {36, P, "DocPagarPadrao", "Padrão de contas a pagar", "Padrão", "AND Tipo='Padrão'"},
    {38, P, "DocServBolsaComIRRF", "Bolsa com IRRF", "BolsaComIRRF", "AND Tipo='BolsaComIRRF'"},
    {39, P, "DocServBolsaSemIRRF", "Bolsa sem IRRF", "BolsaSemIRRF", "AND Tipo='BolsaSemIRRF'"},
    {40, P, "DocAdiantamentoPag", "Adiantamento a pagar", "Adiantamento", "AND Tipo='Adiantamento'"},
    {41, P, "DocCreditoPag", "Crédito com fornecedor", "Credito", "AND Tipo='Credito'"},
    {43, P, "DocEntradaSFaturamentoNaoTributado", "Entrada de simples faturamento não tributado", "Simples faturamento não tribut",
     "AND Tipo='Simples faturamento não tribut'"},
    {44, P, "DocAbastecimentoExt", "Abastecimento externo", "Abastecimento externo", "AND Tipo='Abastecimento externo'"},
    // Written with a small s, filtered with a capital one.
    {47, P, "DocEntradaServPagar", "Nota de compra de mercadoria e serviço", "Entrada e serviço", "AND Tipo='Entrada e Serviço'"},
};

TEST(TiposDeDocumento, LegendaETipoPorLado)
{
    for (const Legenda &c : Legendas) {
        // The kind number alone would be ambiguous in a failure, since some kinds exist on both
        // sides, so the trace adds the table.
        SCOPED_TRACE(testing::Message() << c.tipo << (c.lado == R ? " DOCREC" : " DOCPAG"));
        const TipoDeDocumento *t = BuscarTipoDeDocumento(c.tipo, c.lado);
        // ASSERT, because the lines after it read through the pointer; a pair missing from the
        // table ends the test here.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Tipo, c.tipo);
        EXPECT_EQ(t->LadoDoTipo, c.lado);
        EXPECT_EQ(U(t->Chave), U(c.chave));
        EXPECT_EQ(U(t->Legenda), U(c.legenda));
        EXPECT_EQ(U(t->TipoGravado), U(c.tipoGravado));
        // Plano() has to agree with the missing stored type: true for 0 and 6, false for 14, which
        // stores "Venda".
        EXPECT_EQ(t->Plano(), c.tipoGravado == nullptr);
        EXPECT_EQ(t->LinhaDoFiltro(), U(c.filtro));
    }
    // The table holds those pairs and no other, each once.
    std::set<std::pair<int, Lado>> esperados, vistos;
    // Sets make the comparison independent of order and work both ways: a pair missing from the
    // table and a pair not expected here both break the equality.
    for (const Legenda &c : Legendas)
        esperados.insert({c.tipo, c.lado});
    for (const TipoDeDocumento &t : TiposDeDocumento())
        EXPECT_TRUE(vistos.insert({t.Tipo, t.LadoDoTipo}).second) << "twice: " << t.Tipo;
    // The equality would hide a line repeated in Legendas, since the set keeps one of them; the
    // size check against the array exposes it.
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(vistos.size(), std::size(Legendas));
}

// A kind of one side opened on the other keeps the form's defaults and the plain filter.
TEST(TiposDeDocumento, TipoDoOutroLado)
{
    struct Caso {
        int tipo;
        Lado lado;
        bool estoque, soFiscal;
        std::uint16_t documentos;
        Operacoes operacoes;
    };
    // Each pair is absent from the table, yet some flags still follow the kind: 13 remains a stock
    // document and 22 a fiscal-only one. The kinds 7, 47 and 32 opened as receivable get
    // SemCondicao, and 13 and 14 opened as payable keep the stock note as their document. Kind 3
    // is listed on neither side.
    const Caso casos[] = {
        {13, P, true, false, DocNotaDeEstoque, Operacoes::Padrao},
        {14, P, true, false, DocNotaDeEstoque, Operacoes::Padrao},
        {4, R, false, false, DocumentosPadrao, Operacoes::Padrao},
        {7, R, true, false, DocumentosPadrao, Operacoes::SemCondicao},
        {47, R, true, false, DocumentosPadrao, Operacoes::SemCondicao},
        {32, R, true, false, DocumentosPadrao, Operacoes::SemCondicao},
        {22, R, false, true, DocumentosPadrao, Operacoes::Padrao},
        {24, P, false, true, DocumentosPadrao, Operacoes::Padrao},
        {21, P, false, false, DocumentosPadrao, Operacoes::Padrao},
        {3, R, false, false, DocumentosPadrao, Operacoes::Padrao},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << (c.lado == R ? " DOCREC" : " DOCPAG"));
        // Confirms first that the pair is really unlisted; otherwise the values below would come
        // from a table entry and say nothing about the fallback.
        EXPECT_EQ(BuscarTipoDeDocumento(c.tipo, c.lado), nullptr);
        // The fallback comes back by value, as there is no table entry to point to. It keeps the
        // number asked for but has no key, legend or stored type.
        const TipoDeDocumento t = TipoDeDocumentoDoEditor(c.tipo, c.lado);
        EXPECT_EQ(t.Tipo, c.tipo);
        EXPECT_EQ(t.Chave, nullptr);
        EXPECT_EQ(t.Legenda, nullptr);
        EXPECT_TRUE(t.Plano());
        EXPECT_EQ(t.LinhaDoFiltro(), U(Plano));
        EXPECT_EQ(t.NomeDaJanela(1), QString());
        // Without a legend the title is built from the text the caller supplies: "Documento" in
        // mode 2 becomes "Documento: Manutenção". The window name has no such substitute and stays
        // empty.
        EXPECT_EQ(t.TituloDaJanela(2, QStringLiteral("Documento")), U("Documento: Manutenção"));
        EXPECT_EQ(t.DeEstoque, c.estoque);
        EXPECT_EQ(t.SoFiscal, c.soFiscal);
        EXPECT_EQ(t.Documentos, c.documentos);
        EXPECT_EQ(t.OperacoesOferecidas, c.operacoes);
        // The movement type is not carried over: 13 has 'S' as a receivable and 0 here, although
        // it still counts as stock.
        EXPECT_EQ(t.TipMov, 0);
        EXPECT_EQ(t.AjudaModo1, 0);
    }
    // A listed pair comes back as it stands.
    EXPECT_EQ(U(TipoDeDocumentoDoEditor(14, R).Chave), QStringLiteral("DocVenda"));
}

// Builds a mask from the texts the operator sees, so the expectations below do not depend on the
// bit constants. It tries each of the 16 bits and keeps those whose first text is in the list.
std::uint16_t Docs(std::initializer_list<const char *> textos)
{
    QStringList t;
    for (const char *x : textos)
        t << U(x);
    std::uint16_t bits = 0;
    for (int i = 0; i < 16; ++i)
        if (!TextosDosDocumentos(1u << i).isEmpty() && t.contains(TextosDosDocumentos(1u << i).first()))
            bits |= 1u << i;
    // A misspelt text matches no bit and would silently make the mask smaller. Two texts with one
    // misspelt give a mask that reads back as one text, and 1 against 2 fails here.
    EXPECT_EQ(TextosDosDocumentos(bits).size(), t.size()) << "unknown document type among the expected";
    return bits;
}

TEST(TiposDeDocumento, FiltrosEMarcasPorTipo)
{
    const std::uint16_t padrao = Docs({"Conta a pagar/receber", "Cobrança", "Despesa", "Cartão de crédito"});
    const std::uint16_t est = Docs({"Nota de estoque"});
    const std::uint16_t estServ = Docs({"Nota de estoque", "Nota de serviço"});
    const std::uint16_t prevRec = Docs({"Conta a pagar/receber", "Cobrança", "Nota de estoque", "Nota de serviço"});
    const std::uint16_t prevPag = Docs({"Conta a pagar/receber", "Cobrança", "Nota de estoque", "Nota de serviço", "Cartão de crédito"});
    const std::uint16_t adto = Docs({"Conta a pagar/receber", "Cobrança"});
    const std::uint16_t serv = Docs({"Nota de serviço"});
    const std::uint16_t rpa = Docs({"RPA"});
    const std::uint16_t trf = Docs({"Nota de estoque", "Transferência"});
    // Ties the texts to the named constant once, so that DocumentosPadrao in the other tests
    // stands for these four documents.
    EXPECT_EQ(padrao, DocumentosPadrao);

    using O = Operacoes;
    using F = Financeiro;
    // One line serves the kinds that share all their flags. lados is a mask of sides: 1 for
    // DOCREC, 2 for DOCPAG and 3 for both.
    struct Linha {
        std::vector<int> tipos;
        int lados; // 1 DOCREC, 2 DOCPAG, 3 both
        std::uint16_t documentos;
        O operacoes;
        char tipMov;
        F financeiro;
        bool estoque;
    };
    // A kind gets a line for each side when its flags differ. Kind 6 offers the default documents
    // as receivable but only the stock note as payable, and 28 moves stock as 'S' on DOCREC and as
    // 'E' on DOCPAG. Kinds 40 and 41 are apart because only the first has a financial part. The
    // order of the lines does not matter.
    const Linha linhas[] = {
        {{0}, 3, padrao, O::Padrao, 0, F::Sim, false},
        {{6}, 1, padrao, O::Padrao, 0, F::Sim, false},
        {{6}, 2, est, O::Padrao, 0, F::Sim, false},
        {{40}, 3, adto, O::Padrao, 0, F::Sim, false},
        {{41}, 3, adto, O::Padrao, 0, F::Nao, false},
        {{35, 36}, 1, prevRec, O::Padrao, 0, F::Sim, false},
        {{35, 36}, 2, prevPag, O::Padrao, 0, F::Sim, false},
        {{34, 44}, 2, padrao, O::Padrao, 0, F::Sim, false},
        {{1, 2}, 1, serv, O::Padrao, 0, F::Sim, false},
        {{4}, 2, serv, O::Padrao, 0, F::Sim, false},
        {{5, 38, 39}, 2, rpa, O::Padrao, 0, F::Sim, false},
        {{42}, 1, estServ, O::SoEDeVenda, 'S', F::Sim, true},
        {{47}, 2, estServ, O::Padrao, 'E', F::Sim, true},
        {{21}, 1, serv, O::SoE, 0, F::Sim, false},
        {{48}, 1, est, O::Padrao, 0, F::Sim, false},
        {{22, 23}, 2, estServ, O::Padrao, 0, F::Nao, false},
        {{24, 25, 26}, 1, estServ, O::Padrao, 0, F::Nao, false},
        {{27}, 1, trf, O::Padrao, 0, F::Nao, false},
        {{14, 37}, 1, est, O::SoEDeVenda, 'S', F::Sim, true},
        {{30, 43}, 1, est, O::SoEDeVenda, 'N', F::Sim, true},
        {{33}, 1, est, O::SoE, 'S', F::Sim, true},
        {{10, 13, 45, 46, 31, 28, 29}, 1, est, O::SoI, 'S', F::Nao, true},
        {{11, 12, 15, 16}, 1, est, O::SoI, 'T', F::Nao, true},
        {{17}, 1, est, O::SoI, 'A', F::Nao, true},
        {{18, 19}, 1, est, O::SoI, 'R', F::Nao, true},
        {{20}, 1, est, O::SoE, 'D', F::SeDevolucaoComFinanceiro, true},
        {{7, 8, 9}, 2, est, O::Padrao, 'E', F::Sim, true},
        {{28, 29}, 2, est, O::SoI, 'E', F::Nao, true},
        {{30, 43}, 2, est, O::SoE, 'N', F::Sim, true},
        {{32}, 2, est, O::Padrao, 'E', F::Nao, true},
    };
    std::set<std::pair<int, Lado>> vistos;
    for (const Linha &l : linhas)
        for (int tipo : l.tipos)
            for (Lado lado : {R, P}) {
                // A side not in the mask is skipped: lados 2 with DOCREC gives 2 & 1 = 0, while
                // lados 3 passes for both sides.
                if (!(l.lados & (lado == R ? 1 : 2)))
                    continue;
                SCOPED_TRACE(testing::Message() << tipo << (lado == R ? " DOCREC" : " DOCPAG"));
                const TipoDeDocumento *t = BuscarTipoDeDocumento(tipo, lado);
                ASSERT_NE(t, nullptr);
                // Recorded after the lookup has succeeded, so the final count includes only pairs
                // that exist in the table.
                vistos.insert({tipo, lado});
                // Compared as texts and not as masks, so a failure prints the names of the
                // documents instead of two numbers.
                EXPECT_EQ(TextosDosDocumentos(t->Documentos), TextosDosDocumentos(l.documentos));
                EXPECT_EQ(t->OperacoesOferecidas, l.operacoes);
                EXPECT_EQ(t->TipMov, l.tipMov);
                EXPECT_EQ(t->ParteFinanceira, l.financeiro);
                EXPECT_EQ(t->DeEstoque, l.estoque);
                // Fiscal-only is exactly the range 22 to 27, on whichever side the kind is listed.
                EXPECT_EQ(t->SoFiscal, tipo >= 22 && tipo <= 27);
                // Entry CFOPs on the payable side and for the returns.
                EXPECT_EQ(t->Cfop, lado == P || tipo == 18 || tipo == 19 ? NaturezaCfop::Entrada : NaturezaCfop::Saida);
                // TIPMOV only for stock kinds.
                if (!t->DeEstoque) {
                    EXPECT_EQ(t->TipMov, 0);
                }
            }
    // The other direction of the check: the lines above prove only what they mention, so a kind
    // added to the table without a line here would otherwise go unnoticed.
    EXPECT_EQ(vistos.size(), TiposDeDocumento().size()) << "a kind of the table without its flags line";
}

TEST(TiposDeDocumento, NomeTituloEAjudaDaJanela)
{
    struct Caso {
        int tipo;
        Lado lado;
        int modo;
        const char *nome, *titulo;
        int ajuda;
    };
    // Mode 1 puts "Edicao" before the key and ": Edição" after the legend; mode 2 uses
    // "Manutencao" and ": Manutenção". So 14 in mode 2 is "ManutencaoDocVenda" with the title
    // "Venda: Manutenção". The payable 6 has no key or legend, which leaves the name empty and
    // takes the title from the caller's text. Kinds 8 to 12 give the same name and title in both
    // modes.
    const Caso casos[] = {
        {0, R, 1, "EdicaoDocReceber", "Contas a Receber: Edição", 54},
        {0, R, 2, "ManutencaoDocReceber", "Contas a Receber: Manutenção", 65},
        {0, P, 1, "EdicaoDocPagar", "Contas a Pagar: Edição", 53},
        {0, P, 2, "ManutencaoDocPagar", "Contas a Pagar: Manutenção", 66},
        {6, P, 1, "", "Documento financeiro: Edição", 53},
        {14, R, 2, "ManutencaoDocVenda", "Venda: Manutenção", 0},
        {47, P, 1, "EdicaoDocEntradaServPagar", "Nota de compra de mercadoria e serviço: Edição", 0},
        // The entries with consumption and their automatic outputs: the key alone, no suffix.
        {8, P, 1, "DocConsumoDiretoEntrada", "Entrada para consumo direto", 0},
        {9, P, 2, "DocEntradaTrfAutomatica", "Entrada com transferência automática", 0},
        {10, R, 1, "DocConsumoDiretoSaida", "Saída direta", 0},
        {11, R, 2, "DocConsumoDiretoTransferencia", "Transferência automática entre locais de filiais diferentes", 0},
        {12, R, 1, "DocConsumoDiretoTransferencia", "Transferência automática não tributada entre locais de uma mesma filial", 0},
        {7, P, 1, "EdicaoDocEntrada", "Entrada: Edição", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " mode " << c.modo);
        const TipoDeDocumento *t = BuscarTipoDeDocumento(c.tipo, c.lado);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->NomeDaJanela(c.modo), U(c.nome));
        // The text passed in is used only when the kind has no legend; of these cases, just 6
        // shows it.
        EXPECT_EQ(t->TituloDaJanela(c.modo, QStringLiteral("Documento financeiro")), U(c.titulo));
        // Each mode has its own help number: the receivable 0 uses 54 in mode 1 and 65 in mode 2.
        // Zero is the value of the kinds without one.
        EXPECT_EQ(c.modo == 1 ? t->AjudaModo1 : t->AjudaModo2, c.ajuda);
    }
}

TEST(TiposDeDocumento, ObjetosTravaEEsc)
{
    // Goes through the whole table, not a list of chosen kinds, so the rules below also apply to a
    // kind added later; it must either follow them or be written in as an exception.
    for (const TipoDeDocumento &t : TiposDeDocumento()) {
        SCOPED_TRACE(testing::Message() << t.Tipo << (t.LadoDoTipo == R ? " DOCREC" : " DOCPAG"));
        // Lists the kinds without the tax object, which is the shorter side of the rule; a kind
        // left out of it is expected to have taxes.
        const std::set<int> semTributos{0, 21, 22, 23, 24, 25, 26, 27, 34, 35, 36, 40, 41, 44};
        EXPECT_EQ((t.Objetos & ObjTributos) != 0, !semTributos.count(t.Tipo));
        EXPECT_EQ((t.Objetos & ObjClassificacao) != 0, t.Tipo != 17 && t.Tipo != 41);
        const std::set<int> estornar{15, 18, 19, 20, 28};
        // The kinds in the set have documents to reverse on every side where they are listed, but
        // 30 only as receivable, so its side has to be tested as well.
        EXPECT_EQ((t.Objetos & ObjDocsAEstornar) != 0, estornar.count(t.Tipo) || (t.Tipo == 30 && t.LadoDoTipo == R));
        // Esc closes the window except for 10, 11 and 12, the automatic outputs.
        EXPECT_EQ(t.EscFecha, t.Tipo < 10 || t.Tipo > 12);
    }
    // The side matters for the lock too: 28 may be locked as receivable, depending on a
    // restriction, and is never locked as payable. The chosen pairs show each of the five rules at
    // least once.
    const std::tuple<int, Lado, Trava> travas[] = {
        {10, R, Trava::Sempre}, {11, R, Trava::Sempre}, {12, R, Trava::Sempre},
        {8, P, Trava::SemPersonalizacao17}, {9, P, Trava::SemPersonalizacao17},
        {14, R, Trava::Modo1ComPersonalizacao11}, {28, R, Trava::Modo1ComRestricaoSRemessa},
        {28, P, Trava::Nunca}, {7, P, Trava::Nunca}, {0, R, Trava::Nunca}, {30, R, Trava::Nunca},
    };
    for (const auto &[tipo, lado, trava] : travas)
        EXPECT_EQ(BuscarTipoDeDocumento(tipo, lado)->TravaNoDocumento, trava) << tipo;
    // States on its own the exception from the loop above: simple billing has documents to reverse
    // on DOCREC but none on DOCPAG.
    EXPECT_EQ(BuscarTipoDeDocumento(30, P)->Objetos & ObjDocsAEstornar, 0);
}

TEST(TiposDeDocumento, Conjuntos)
{
    // The expected members are written out as numbers, so a set that gains or loses a kind by
    // accident does not change its own expectation.
    struct Caso {
        const char *nome;
        ConjuntoDeTipos conjunto;
        std::set<int> tipos;
    };
    const Caso casos[] = {
        {"estoque", TiposDeEstoque, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 28, 29, 30, 31, 32, 33, 37, 42, 43, 45, 46, 47}},
        {"só fiscais", TiposSoFiscais, {22, 23, 24, 25, 26, 27}},
        {"nome sem modo", TiposComNomeSemModo, {8, 9, 10, 11, 12}},
        {"sem tributos", TiposSemTributos, {0, 21, 22, 23, 24, 25, 26, 27, 34, 35, 36, 40, 41, 44}},
        {"previsão", TiposDePrevisao, {35, 36}},
        {"adiantamento", TiposDeAdiantamento, {40, 41}},
        {"retorno", TiposDeRetorno, {18, 19}},
    };
    // Tests membership from -1 to 69, beyond the listed kinds at both ends, so a negative or
    // unknown number must be answered with false and not just the members with true. Asking for
    // the members alone would let a set that is too wide pass.
    for (const Caso &c : casos)
        for (int tipo = -1; tipo < 70; ++tipo)
            EXPECT_EQ(c.conjunto.Contem(tipo), c.tipos.count(tipo) == 1) << c.nome << " " << tipo;
}

TEST(TiposDeDocumento, DigitosDoCfopPelaData)
{
    // The change falls between two neighbouring days: 31 December 2002 still gives three digits
    // and 1 January 2003 already gives four. The other two dates lie well inside each period.
    const std::pair<QDate, int> casos[] = {
        {QDate(2002, 12, 31), 3}, {QDate(2003, 1, 1), 4}, {QDate(1998, 6, 1), 3}, {QDate(2026, 12, 18), 4},
    };
    for (const auto &[data, digitos] : casos)
        EXPECT_EQ(DigitosDoCfop(data), digitos) << data.toString(Qt::ISODate).toStdString();
}

} // namespace
