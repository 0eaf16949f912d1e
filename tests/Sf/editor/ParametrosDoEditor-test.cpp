/*
 * Checks how company parameters become the editor's flags, texts and numbers, and how these
 * combine with kind, side and mode into the editor's state. Tests that need settings open a
 * transaction on EmpresaAdm, write columns through Ajustar, which also reopens ParametrosEmpresa,
 * read the result with LerParametrosDoEditor or MontarEstadoDoEditor, and roll back. That order
 * matters: reading before the reopening would show old values, and a missing rollback would leak
 * settings into the test that expects a new company's defaults.
 */
#include "Sf/editor/EstadoDoEditor.h"
#include "Sf/editor/ParametrosDoEditor.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace sf;

namespace parametros_do_editor_teste {

using P = ParametrosDoEditor;
// The payable side is G because P already names the parameters structure, which the case tables
// need for their member pointers.
constexpr Lado R = Lado::Receber;
constexpr Lado G = Lado::Pagar;

using Ajustes = std::vector<std::pair<const char *, const char *>>; // column, value (null: NULL)

// Finds out at set-up which of three tables owns each parameter column, so that tests can name a
// column without knowing where it is stored.
class ParametrosDoEditorTeste : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The order matters if two tables share a column name: emplace keeps the first entry, so
        // PEMPRESA wins over PARFN, and PARFN over PARHIS.
        for (const char *tabela : {"PEMPRESA", "PARFN", "PARHIS"}) {
            db::Dataset d(QStringLiteral("colunas"));
            d.setConnection(&ModuloDados->EmpresaAdm);
            d.setSql(QStringLiteral("select * from %1").arg(QString::fromLatin1(tabela)));
            d.open();
            // Only the field list is used, so a table without rows serves as well. Keys are
            // upper-cased, which lets the cases spell column names in mixed case.
            for (int i = 0; i < d.fieldCount(); ++i)
                tabelaDaColuna.emplace(d.field(i).fieldName().toUpper(), QString::fromLatin1(tabela));
        }
    }

    // Sets the company's parameters inside a transaction the caller rolls back.
    void Ajustar(const Ajustes &ajustes)
    {
        // The updates have no WHERE clause and so reach whatever rows the table has. The column
        // name goes in double quotes because several contain accented letters, and a null pointer
        // becomes the bare word NULL, not the text 'NULL'.
        for (const auto &[coluna, valor] : ajustes) {
            const QString nome = QString::fromUtf8(coluna);
            auto t = tabelaDaColuna.find(nome.toUpper());
            // A failed assertion leaves Ajustar only; the calling test goes on with the remaining
            // settings unwritten and the parameters not reopened, so look at this failure before
            // those that follow it.
            ASSERT_NE(t, tabelaDaColuna.end()) << coluna;
            ModuloDados->EmpresaAdm.execute(QStringLiteral("update %1 set \"%2\" = %3")
                                                .arg(t->second, nome,
                                                     valor ? QStringLiteral("'%1'").arg(QString::fromUtf8(valor))
                                                           : QStringLiteral("NULL")));
        }
        // The parameters are held in an open dataset, which would go on showing the values from
        // before the updates. Reopening also happens when the list is empty, which drops what an
        // earlier case had set.
        ModuloDados->ReabrirParametrosEmpresa();
    }

    // Upper-case column name to the table that holds it; filled in SetUp and read by Ajustar.
    std::map<QString, QString> tabelaDaColuna;
};

// Builds the smallest context: customisations and the fiscal tab stay at the structure's own
// defaults, and a test that needs them sets them on the returned value.
ContextoDosParametros Contexto(int tipo, Lado lado, int modo = 1)
{
    ContextoDosParametros c;
    c.Tipo = tipo;
    c.LadoDoDocumento = lado;
    c.Modo = modo;
    return c;
}

// Every column the editor reads is a column of the company's parameters, and a new company
// switches every feature off for every kind on either side.
TEST_F(ParametrosDoEditorTeste, NovaEmpresaDesligaTudo)
{
    // Reads the parameters as they stand, with no transaction or settings, so it depends on other
    // tests having rolled theirs back.
    const db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
    ASSERT_TRUE(parametros.isActive());
    // A misspelt or dropped column shows up here by name, rather than as a flag that quietly stays
    // off.
    for (const ParametroDoEditor &p : ParametrosLidosPeloEditor())
        EXPECT_NE(parametros.findField(QString::fromUtf8(p.Coluna)), nullptr) << p.Coluna;
    // Kinds 0 to 47 on two sides and in two modes make 192 combinations. A new kind above 47 is
    // not covered until this bound is raised.
    for (int tipo = 0; tipo <= 47; ++tipo)
        for (Lado lado : {R, G})
            for (int modo : {1, 2}) {
                SCOPED_TRACE(testing::Message() << "kind " << tipo << (lado == R ? " R" : " P") << " mode " << modo);
                ParametrosDoEditor esperado;
                // Kind 36 binds cost centres to categories whatever the parameter says, so it is
                // the one flag expected on in a new company.
                esperado.UsarCCVincCat = tipo == 36;
                // The bank-entry mode is kept as text: a new company has "N", read where there are instalments.
                if (TemParteFinanceira(TipoDeDocumentoDoEditor(tipo, lado), false))
                    esperado.LANCARBCO = QStringLiteral("N");
                // The whole structure is compared, so a newly added member that reads as anything
                // but its default in a new company fails here even if no case mentions it.
                EXPECT_EQ(LerParametrosDoEditor(Contexto(tipo, lado, modo), parametros), esperado);
            }
}

// Each flag on the kinds, side and mode that read it, and off elsewhere.
TEST_F(ParametrosDoEditorTeste, MarcasPorTipoLadoEModo)
{
    // One row sets some columns, reads the parameters for a kind, side and mode, and checks the
    // single flag that the member pointer selects. Other flags affected by the same settings are
    // not looked at, so each needs its own row.
    struct Caso {
        Ajustes ajustes;
        int tipo;
        Lado lado;
        int modo;
        bool P::*marca;
        bool esperado;
        // These trail with defaults so that most rows can omit them. They are positional: a row
        // that needs only the fiscal tab must first write false for both customisations.
        bool personalizacao17 = false, personalizacao26 = false, abaFiscal = false;
    };
    const Ajustes local{{"UsarLocalPorItem", "S"}};
    const Ajustes categoria{{"UsarCategoriaPorItem", "S"}};
    const Ajustes ctbO{{"CtbIntegradaFin", "O"}};
    // PIS/COFINS accounting depends on the integration as well, so both are set together; a later
    // row sets ContabilizarPISCOFINS alone and expects the flag off.
    const Ajustes ctbComPis{{"CtbIntegradaFin", "S"}, {"ContabilizarPISCOFINS", "S"}, {"UsarCentroDeCustoNaCtb", "S"}};
    // Supplier, document and category are all filled here; the rows that follow blank one at a
    // time, with NULL or with spaces, and expect the feature off.
    const Ajustes stct{{"ForICMSSTCT", "1"}, {"DocICMSSTCT", "NF"}, {"CatICMSSTCT", "01.01"}};
    const Ajustes cmv{{"ContabilizarCMV", "S"}};
    const Ajustes cheque{{"CMPEXTCHQ", "S"}};
    const Ajustes devolucao{{"DevoluçãoComFinanceiro", "S"}, {"CMPEXTCHQ", "S"}};
    // Rows come in pairs that differ in one thing, so a failure points to one condition. With
    // CtbIntegradaFin at "O", kind 10 has IntegracaoO on; adding customisation 17 turns it off,
    // while kind 14 keeps it on even then. Likewise customisation 26 stops ContabilizarCMV for
    // kind 28 but not for 14. Lower-case values show which columns are compared exactly: "s" is
    // refused by RetemISS and accepted by RetemCSLLVenda.
    const Caso casos[] = {
        {local, 7, G, 1, &P::UsarLocalPorItem, true},
        {local, 14, R, 2, &P::UsarLocalPorItem, true},
        {local, 8, G, 1, &P::UsarLocalPorItem, false}, // direct consumption: never per item
        {local, 9, G, 1, &P::UsarLocalPorItem, false},
        {local, 17, R, 1, &P::UsarLocalPorItem, false},
        {local, 0, G, 1, &P::UsarLocalPorItem, false},
        {{{"UsarLocalPorItem", "s"}}, 7, G, 1, &P::UsarLocalPorItem, false}, // exact comparison
        {categoria, 1, R, 1, &P::UsarCategoriaPorItem, true},
        {categoria, 37, R, 1, &P::UsarCategoriaPorItem, true},
        {categoria, 3, G, 1, &P::UsarCategoriaPorItem, false},
        {categoria, 17, R, 1, &P::UsarCategoriaPorItem, false},
        {{{"UsarFretePorItem", "S"}}, 14, R, 1, &P::UsarFretePorItem, true},
        {{{"UsarFretePorItem", "S"}}, 15, R, 1, &P::UsarFretePorItem, false},
        {{{"UsarComposiçãoProduto", "S"}}, 7, G, 1, &P::UsarComposicaoProduto, true},
        {{{"UsarComposiçãoProduto", "S"}}, 8, G, 1, &P::UsarComposicaoProduto, false},
        // Accounting integration and what rides on it.
        {{{"CtbIntegradaFin", "S"}}, 0, G, 1, &P::ContabilizaDocumento, true},
        {{{"CtbIntegradaFin", "S"}}, 0, G, 1, &P::IntegracaoO, false},
        {{{"CtbIntegradaFin", "s"}}, 0, G, 1, &P::ContabilizaDocumento, false},
        {{{"CtbIntegradaFin", "SO"}}, 0, G, 1, &P::ContabilizaDocumento, false},
        {ctbO, 0, G, 1, &P::ContabilizaDocumento, true},
        {ctbO, 10, R, 1, &P::IntegracaoO, true},
        {ctbO, 10, R, 1, &P::IntegracaoO, false, true},
        {ctbO, 16, R, 1, &P::IntegracaoO, false, true},
        {ctbO, 16, R, 1, &P::ContabilizaDocumento, true, true},
        {ctbO, 14, R, 1, &P::IntegracaoO, true, true},
        {{{"CtbIntegradaFin", "S"}}, 17, R, 1, &P::ContabilizaDocumento, false},
        {{{"CtbIntegradaFin", "S"}}, 45, G, 1, &P::ContabilizaDocumento, false},
        {ctbComPis, 0, G, 1, &P::ContabilizarPISCOFINS, true},
        {ctbComPis, 35, G, 1, &P::ContabilizarPISCOFINS, false},
        {{{"ContabilizarPISCOFINS", "S"}}, 0, G, 1, &P::ContabilizarPISCOFINS, false},
        {ctbComPis, 0, G, 1, &P::UsarCentroDeCustoNaCtb, false}, // works are always in use
        {{{"UsarAdiantamento", "S"}}, 39, G, 1, &P::UsarAdiantamento, true},
        {{{"UsarAdiantamento", "S"}}, 40, G, 1, &P::UsarAdiantamento, false},
        // Exact against upper-case comparisons.
        {{{"RetemISS", "s"}}, 4, G, 1, &P::RetemISS, false},
        {{{"RetentorTributosContratacao", "s"}}, 4, G, 1, &P::RetentorTributosContratacao, true},
        {{{"RetemCSLLVenda", "s"}}, 14, R, 1, &P::RetemCSLLVenda, true},
        {{{"TratarTributosFederais", "e"}}, 0, R, 1, &P::TratarTributosFederais, true},
        {{{"TratarTributosFederais", "S"}}, 0, R, 1, &P::TratarTributosFederais, false},
        // The ICMS ST of acquired transport needs all three parts.
        {stct, 23, G, 1, &P::ICMSSTCTConfigurado, true},
        {stct, 30, G, 2, &P::ICMSSTCTConfigurado, true},
        {stct, 23, R, 1, &P::ICMSSTCTConfigurado, false},
        {stct, 22, G, 1, &P::ICMSSTCTConfigurado, false},
        {{{"ForICMSSTCT", nullptr}, {"DocICMSSTCT", "NF"}, {"CatICMSSTCT", "01"}}, 23, G, 1, &P::ICMSSTCTConfigurado, false},
        {{{"ForICMSSTCT", "1"}, {"DocICMSSTCT", "  "}, {"CatICMSSTCT", "01"}}, 23, G, 1, &P::ICMSSTCTConfigurado, false},
        {{{"ForICMSSTCT", "1"}, {"DocICMSSTCT", "NF"}, {"CatICMSSTCT", nullptr}}, 23, G, 1, &P::ICMSSTCTConfigurado, false},
        {{{"UsarFaturamentoTerceirizado", "s"}}, 4, G, 1, &P::UsarFaturamentoTerceirizado, true},
        {{{"UsarFaturamentoTerceirizado", "s"}}, 4, R, 1, &P::UsarFaturamentoTerceirizado, false},
        {{{"UsarFaturamentoTerceirizado", "s"}}, 5, G, 1, &P::UsarFaturamentoTerceirizado, false},
        {{{"UsarCategorizaçãoDespesasCS", "S"}}, 5, R, 1, &P::UsarCategorizacaoDespesasCS, true},
        {{{"UsarBemContrataçãoServiços", "S"}}, 5, G, 1, &P::UsarBemContratacaoServicos, false},
        {{{"MostrarApenasProdutosDeVenda", "S"}}, 43, R, 1, &P::MostrarApenasProdutosDeVenda, true},
        {{{"UsarCamposExtrasConTrp", "S"}}, 21, R, 1, &P::UsarCamposExtrasConTrp, true},
        {{{"SeguroCTNFVinculadas", "S"}}, 0, R, 1, &P::SeguroCTNFVinculadas, false},
        {{{"RestEdEdicaoDocSaidaSRemessa", "S"}}, 28, R, 1, &P::TravarNoDocumento, true},
        {{{"RestEdEdicaoDocSaidaSRemessa", "S"}}, 28, R, 2, &P::TravarNoDocumento, false},
        {{{"RestEdEdicaoDocSaidaSRemessa", "S"}}, 28, G, 1, &P::TravarNoDocumento, false},
        {{{"UsarCFOPPorItem", "S"}}, 14, R, 1, &P::UsarCFOPPorItem, true, false, false, true},
        {{{"UsarCFOPPorItem", "S"}}, 14, R, 1, &P::UsarCFOPPorItem, false},
        {{{"CalcularPIS", "s"}}, 14, R, 1, &P::CalcularPIS, true},
        {{{"CalcularPIS", "S"}}, 10, R, 1, &P::CalcularPIS, false},
        {{{"CalcularPIS", "S"}}, 22, G, 1, &P::CalcularPIS, false},
        {{{"UsarCamposExtrasVenda", "S"}}, 33, R, 1, &P::UsarCamposExtrasVenda, true},
        {{{"UsarCamposExtrasVenda", "S"}}, 33, G, 1, &P::UsarCamposExtrasVenda, false},
        // Settlement details only where there are instalments.
        {cheque, 0, G, 1, &P::ChequeNaQuitacao, true},
        {cheque, 22, G, 1, &P::ChequeNaQuitacao, false},
        {cheque, 20, R, 1, &P::ChequeNaQuitacao, false},
        {devolucao, 20, R, 1, &P::ChequeNaQuitacao, true},
        {devolucao, 20, R, 1, &P::DevolucaoComFinanceiro, true},
        {devolucao, 20, G, 1, &P::DevolucaoComFinanceiro, false},
        {{{"LANCARBCO", "O"}}, 0, R, 1, &P::LancamentoBancarioNaQuitacao, true},
        {{{"LANCARBCO", "N"}}, 0, R, 1, &P::LancamentoBancarioNaQuitacao, false},
        {{{"LANCARBCO", "S"}}, 22, G, 1, &P::LancamentoBancarioNaQuitacao, false},
        {{{"UsarTransfEntreCentroCusto", "S"}}, 6, G, 1, &P::UsarTransfEntreCentroCusto, true},
        {{{"UsarTransfEntreCentroCusto", "S"}}, 7, G, 1, &P::UsarTransfEntreCentroCusto, false},
        // Cost centres bound to categories: never for 35, always for 36.
        {{{"UsarCCVincCat", "S"}}, 0, G, 1, &P::UsarCCVincCat, true},
        {{{"UsarCCVincCat", "S"}}, 35, G, 1, &P::UsarCCVincCat, false},
        {{{"UsarCCVincCat", "N"}}, 36, G, 1, &P::UsarCCVincCat, true},
        {{{"UsarValorPrevisão", "S"}}, 0, G, 1, &P::UsarValorPrevisao, true},
        {{{"UsarValorPrevisão", "s"}}, 0, G, 1, &P::UsarValorPrevisao, false},
        {{{"ClassificaçãoDocSóFiscal", "S"}}, 22, G, 1, &P::ClassificacaoDocSoFiscal, true},
        {{{"ClassificaçãoDocSóFiscal", "S"}}, 0, G, 1, &P::ClassificacaoDocSoFiscal, false},
        {cmv, 14, R, 1, &P::ContabilizarCMV, true},
        {cmv, 14, G, 1, &P::ContabilizarCMV, false},
        {cmv, 28, R, 1, &P::ContabilizarCMV, true},
        {cmv, 28, R, 1, &P::ContabilizarCMV, false, false, true},
        {cmv, 14, R, 1, &P::ContabilizarCMV, true, false, true},
        {{{"UsarEspecificacaoProduto", "S"}}, 13, R, 1, &P::UsarEspecificacaoProduto, true},
        {{{"UsarEspecificacaoProduto", "S"}}, 13, G, 1, &P::UsarEspecificacaoProduto, false},
        {{{"GerarDPMP", "s"}}, 14, R, 1, &P::GerarDPMP, true},
        {{{"GerarDPMP", "S"}}, 46, G, 1, &P::GerarDPMP, false},
        {{{"GerarDPMP", "S"}}, 0, G, 1, &P::GerarDPMP, false},
        {{{"UsarEmbalagem", "S"}}, 41, R, 2, &P::UsarEmbalagem, true},
    };
    for (const Caso &c : casos) {
        // The trace shows the first setting of the row, so a row needs at least one: front() on an
        // empty vector is undefined.
        SCOPED_TRACE(testing::Message() << c.ajustes.front().first << "=" << (c.ajustes.front().second ? c.ajustes.front().second : "NULL")
                                        << " kind " << c.tipo << (c.lado == R ? " R" : " P") << " mode " << c.modo);
        // A transaction per row keeps settings from adding up; otherwise the "S" of one row could
        // switch on a flag that a later row expects off.
        ModuloDados->EmpresaAdm.beginTransaction();
        Ajustar(c.ajustes);
        ContextoDosParametros contexto = Contexto(c.tipo, c.lado, c.modo);
        // These three do not come from the parameter tables, so Ajustar cannot set them; they have
        // to be placed in the context before the reading.
        contexto.Personalizacao17 = c.personalizacao17;
        contexto.Personalizacao26 = c.personalizacao26;
        contexto.AbaFiscal = c.abaFiscal;
        // The call yields a temporary structure and .* picks the row's flag from it, which is why
        // one line serves all the flags.
        EXPECT_EQ(LerParametrosDoEditor(contexto, ModuloDados->ParametrosEmpresa).*c.marca, c.esperado);
        ModuloDados->EmpresaAdm.rollback();
    }
}

// Texts, characters and numbers keep the parameter's value; the competence date's last day
// only when the date is used and not free.
TEST_F(ParametrosDoEditorTeste, ValoresLidos)
{
    // This transaction stays open to the end of the test, because the competence cases further
    // down change one column on top of the settings made here.
    ModuloDados->EmpresaAdm.beginTransaction();
    // Values are chosen to tell the ways of reading apart: long words for members that keep one
    // character, a NULL, accented text, a decimal, and a category code that must not lose its
    // leading zero.
    Ajustar({{"ImprimirVendaAposInclusao", "Perguntar"}, {"ImprimirTrfAposInclusao", nullptr}, {"IPINasEntradas", "Não"},
             {"DadosFiscaisEmCompraVenda", "Só ICMS"}, {"IRRFMin", "10.5"}, {"CatINSSVenda", "07.01"},
             {"MáximoItensVendaProdutos", "30"}, {"LANCARBCO", "O"}, {"UsarDataDeCompetência", "S"},
             {"DiaLimiteDaCompetência", "10"}});
    const db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
    const ParametrosDoEditor p = LerParametrosDoEditor(Contexto(14, R), parametros);
    // Only the first character is kept: "Perguntar" gives 'P' and "Não" gives 'N', while NULL
    // gives the zero character rather than a letter.
    EXPECT_EQ(p.ImprimirVendaAposInclusao, 'P');
    EXPECT_EQ(p.ImprimirTrfAposInclusao, 0);
    EXPECT_EQ(p.IPINasEntradas, 'N');
    EXPECT_EQ(p.DadosFiscaisEmCompraVenda, QString::fromUtf8("Só ICMS"));
    // This column was not set, so it reads as empty text; the "Só ICMS" of the similarly named
    // parameter above must not spill into it.
    EXPECT_EQ(p.DadosFiscaisEmCompra, QString());
    EXPECT_DOUBLE_EQ(p.IRRFMin, 10.5);
    EXPECT_EQ(p.CatINSSVenda, QStringLiteral("07.01"));
    EXPECT_EQ(p.MaximoItensVendaProdutos, 30);
    EXPECT_EQ(p.LANCARBCO, QStringLiteral("O"));
    EXPECT_TRUE(p.UsarDataDeCompetencia);
    EXPECT_FALSE(p.CompetenciaLivre);
    // The limit of 10 is kept because the date is in use ("S") and not free.
    EXPECT_EQ(p.DiaLimiteDaCompetencia, 10);
    // Without instalments there is neither competence date nor bank entry.
    const ParametrosDoEditor soFiscal = LerParametrosDoEditor(Contexto(22, G), parametros);
    EXPECT_FALSE(soFiscal.UsarDataDeCompetencia);
    EXPECT_EQ(soFiscal.DiaLimiteDaCompetencia, 0);
    EXPECT_EQ(soFiscal.LANCARBCO, QString());
    // The minimum survives on a kind without instalments, so the reading does not blank everything
    // for such kinds, just what belongs to the settlement.
    EXPECT_EQ(soFiscal.IRRFMin, 10.5);

    // Expected reading of one value of UsarDataDeCompetência, where a null pointer stands for NULL
    // in the column.
    struct Competencia {
        const char *valor;
        bool usada, livre;
        int dia;
    };
    // NULL counts as in use, the same as "S", and "N" turns the date off. With the stored limit at
    // 10, "L" still gives day 0, because a free date has no last day.
    for (const Competencia &c : {Competencia{"L", true, true, 0}, Competencia{"N", false, false, 0},
                                 Competencia{nullptr, true, false, 10}, Competencia{"S", true, false, 10}}) {
        SCOPED_TRACE(c.valor ? c.valor : "NULL");
        // Only this column changes; DiaLimiteDaCompetência is still 10 from the first call, which
        // is what makes the zeros below meaningful.
        Ajustar({{"UsarDataDeCompetência", c.valor}});
        // The reference taken earlier stays good, since Ajustar reopens the same dataset object
        // instead of replacing it.
        const ParametrosDoEditor q = LerParametrosDoEditor(Contexto(0, G), parametros);
        EXPECT_EQ(q.UsarDataDeCompetencia, c.usada);
        EXPECT_EQ(q.CompetenciaLivre, c.livre);
        EXPECT_EQ(q.DiaLimiteDaCompetencia, c.dia);
    }
    ModuloDados->EmpresaAdm.rollback();
}

// The state of the editor from the kind, the table and the parameters.
TEST_F(ParametrosDoEditorTeste, EstadoDoEditor)
{
    const db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
    // One row gives a kind and a table name and lists the derived state. A null tipoGravado or a
    // zero tipMov means the value is not checked, whereas an empty tipoGravado demands an empty
    // text.
    struct Caso {
        int tipo;
        const char *tabela;
        bool receber;
        const char *tipoGravado;
        char tipMov;
        bool financeiro, estoque, soFiscal, escFecha;
    };
    // Table names are written in mixed case on purpose. Kind 20 has no financial part here because
    // DevoluçãoComFinanceiro is off in a new company; the check after the loop turns it on.
    const Caso casos[] = {
        {14, "docrec", true, "Venda", 'S', true, true, false, true},
        {0, "DOCPAG", false, "", 0, true, false, false, true},
        {22, "DocPag", false, nullptr, 0, false, false, true, true},
        {10, "DOCREC", true, "Saída", 'S', false, true, false, false},
        {20, "DOCREC", true, "Devolução", 'D', false, true, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " " << c.tabela);
        // The context says payable in all rows, yet those on DOCREC expect Receber to be true: the
        // side follows the table name and overrides the one in the context.
        const EstadoDoEditor e = MontarEstadoDoEditor(Contexto(c.tipo, G, 2), QString::fromUtf8(c.tabela), parametros);
        EXPECT_EQ(e.TipoDocumento, c.tipo);
        EXPECT_EQ(e.Modo, 2);
        EXPECT_EQ(e.Receber, c.receber);
        // Whatever the spelling received, the state keeps the name in upper case, so "docrec" is
        // stored as DOCREC.
        EXPECT_EQ(e.NomeTabela, c.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
        if (c.tipoGravado) {
            EXPECT_EQ(e.Tipo, QString::fromUtf8(c.tipoGravado));
        }
        if (c.tipMov) {
            EXPECT_EQ(e.TipMov, c.tipMov);
        }
        EXPECT_EQ(e.Financeiro, c.financeiro);
        EXPECT_EQ(e.DocumentoDeEstoque, c.estoque);
        EXPECT_EQ(e.SoFiscal, c.soFiscal);
        EXPECT_EQ(e.EscFecha, c.escFecha);
        EXPECT_TRUE(e.ObrasEmUso);
        EXPECT_FALSE(e.Inclusao);
        EXPECT_FALSE(e.GeracaoAutomatica);
    }
    // A table that is neither of the two gives no side to work with, and the call raises EErro
    // instead of assuming one.
    EXPECT_THROW(MontarEstadoDoEditor(Contexto(0, G), QStringLiteral("DOCXXX"), parametros), EErro);

    ModuloDados->EmpresaAdm.beginTransaction();
    Ajustar({{"DevoluçãoComFinanceiro", "S"}});
    // This overload takes kind, mode and table and is given neither context nor parameters, so the
    // setting has to be in place and reopened before the call.
    EXPECT_TRUE(MontarEstadoDoEditor(20, 1, QStringLiteral("DOCREC")).Financeiro);
    // The same kind and setting on the payable table leave the flag off: a return has a financial
    // part on the receivable side alone.
    EXPECT_FALSE(MontarEstadoDoEditor(20, 1, QStringLiteral("DOCPAG")).Parametros.DevolucaoComFinanceiro);
    ModuloDados->EmpresaAdm.rollback();

    // Entry hides Excluir and the maintenance tab, and classifies by category when cost
    // centres are bound to categories.
    struct Classificacao {
        // May be empty, for a case on a new company's settings; unlike the flag table, the trace
        // below prints the number of settings and so accepts that.
        Ajustes ajustes;
        int tipo;
        int modo;
        bool porCategoria;
    };
    const Ajustes vinculados{{"UsarCCVincCat", "S"}};
    // Kind 22 has no instalments and ignores the binding by itself; it classifies by category once
    // ClassificaçãoDocSóFiscal is also on.
    const Ajustes vinculadosComSoFiscal{{"UsarCCVincCat", "S"}, {"ClassificaçãoDocSóFiscal", "S"}};
    // Kind 0 with the binding gives true in mode 1 and false in mode 2, so the mode counts as much
    // as the parameter. Kind 36 gives true with no settings and kind 35 gives false even with the
    // binding, in line with how UsarCCVincCat is read for them.
    const Classificacao classificacoes[] = {
        {vinculados, 0, 1, true},   {vinculados, 0, 2, false},  {{}, 0, 1, false},
        {vinculados, 17, 1, false}, {vinculados, 22, 1, false}, {vinculadosComSoFiscal, 22, 1, true},
        {vinculados, 35, 1, false}, {{}, 36, 1, true},
    };
    for (const Classificacao &c : classificacoes) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " mode " << c.modo << " settings " << c.ajustes.size());
        ModuloDados->EmpresaAdm.beginTransaction();
        // For the cases with no settings this call still reopens the parameters, so they do not
        // see the binding of the row before.
        Ajustar(c.ajustes);
        const EstadoDoEditor e = MontarEstadoDoEditor(c.tipo, c.modo, QStringLiteral("DOCPAG"));
        EXPECT_EQ(e.ClassificacaoPorCategoria, c.porCategoria);
        // Both depend on the mode alone: the settings and kinds vary between rows and the
        // expectation does not.
        EXPECT_EQ(e.MostrarExcluir, c.modo == 2);
        EXPECT_EQ(e.MostrarManutencao, c.modo == 2);
        ModuloDados->EmpresaAdm.rollback();
    }

    // Kind 9 needs places per item and still goes without them; kind 8 opens either way.
    EXPECT_THROW(MontarEstadoDoEditor(9, 1, QStringLiteral("DOCPAG")), EErro);
    // Run before the setting is made, to show that kind 8 does not raise the error that kind 9
    // does.
    EXPECT_FALSE(MontarEstadoDoEditor(8, 1, QStringLiteral("DOCPAG")).UsarLocalPorItem());
    ModuloDados->EmpresaAdm.beginTransaction();
    Ajustar({{"UsarLocalPorItem", "S"}});
    // With the parameter on, kind 9 opens, but its answer is still false, while kind 7 under the
    // same parameter answers true. The parameter is a condition for opening kind 9, not a feature
    // it gets.
    EXPECT_FALSE(MontarEstadoDoEditor(9, 1, QStringLiteral("DOCPAG")).UsarLocalPorItem());
    EXPECT_TRUE(MontarEstadoDoEditor(7, 1, QStringLiteral("DOCPAG")).UsarLocalPorItem());
    ModuloDados->EmpresaAdm.rollback();
}

} // namespace parametros_do_editor_teste
