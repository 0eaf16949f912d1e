// The net value of a document kind by kind, and the editor writing it only while the master is
// edited and only when it changes.
#include "Sf/gravacao/ValorLiquido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Personalizacao.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

using namespace sf;
using T = TermoDoValor;

namespace valorliquido_teste {

// The terms are worked into a net value by hand: 1000 + 50 - 20 + 10 + 30 + 2 + 5 + 3 = 1080, and
// 1080 - 7.01 = 1072.99. Both figures recur in the expectations below, so changing one amount here
// moves nearly every case.
EntradasDoValor Cabecalho()
{
    EntradasDoValor e;
    e.TotalDosItens = 1000;
    e[T::Frete] = 50;
    e[T::DescontoIncluso] = 20;
    e[T::Seguro] = 10;
    e[T::ICMSSTIncluso] = 30;
    e[T::FCP] = 2;
    e[T::Despesas] = 5;
    e[T::IPIDespesas] = 3;
    e[T::DescontoNaoIncluso] = 7.005;
    return e;
}

EntradasDoValor ComRetencoes()
{
    EntradasDoValor e = Cabecalho();
    e[T::IRRF] = 15;
    e[T::CSLL] = 1;
    e[T::COFINS] = 3;
    e[T::PIS] = 0.65;
    e[T::SegSocial] = 11;
    e[T::ISS] = 20;
    e[T::INSS] = 40;
    e[T::CSLLCOFINSPIS] = 4.65;
    e[T::ICMSSTDoFrete] = 9;
    return e;
}

TEST(ValorLiquido, PorTipo)
{
    struct Caso {
        const char *nome;
        int tipo;
        EntradasDoValor entradas;
        // A negative value means the kind has no calculation: the function must then return false
        // and the figure is not compared.
        double esperado;
    };
    // Each copy turns on one flag, so the difference from the plain retentions case shows what
    // that flag alone takes off. For kind 42 the customer's ISS flag lowers 1037.34 to 1017.34,
    // exactly the 20 of ISS.
    EntradasDoValor issDoCliente = ComRetencoes();
    issDoCliente.ISSRetidoPeloCliente = true;
    EntradasDoValor contratacao = ComRetencoes();
    contratacao.RetemISSNaContratacao = true;
    EntradasDoValor transporte = ComRetencoes();
    transporte.AquisicaoServicoTransporte = true;
    // The expectations are written as sums so that each term stays visible. Kind 42 starts from
    // 1067.99, which is 1072.99 without the 5 of expenses; kind 4 starts from the items alone and
    // gives 1000 - 40 - 15 - 9.30 - 20 - 7.01 = 908.69, then 888.69 when the ISS is withheld too.
    const Caso casos[] = {
        // 7.005 becomes 7.01 before it is taken off
        {"sale", 14, Cabecalho(), 1072.99},
        {"sale, retentions ignored", 14, ComRetencoes(), 1072.99},
        {"entry", 7, Cabecalho(), 1072.99},
        {"transfer never takes off the discount not included", 11, Cabecalho(), 1080.0},
        {"output", 13, Cabecalho(), -1},
        {"sale and service: no expenses, less its retentions", 42, ComRetencoes(), 1067.99 - 15 - (1 + 3 + 0.65) - 11},
        {"sale and service, customer withholds the ISS", 42, issDoCliente, 1067.99 - 15 - 4.65 - 11 - 20},
        {"production output", 32, ComRetencoes(), 1000.0},
        {"grant without IRRF", 39, ComRetencoes(), 1000.0},
        {"grant with IRRF", 38, ComRetencoes(), 985.0},
        {"service output", 2, ComRetencoes(), 1000.0 - 15 - 4.65 - 11},
        {"service output with discount and insurance", 1, issDoCliente, 1000.0 - 15 - 4.65 - 11 - 20 - 20 + 10},
        {"RPA", 5, ComRetencoes(), 1000.0 - 15 - 20 + 5},
        {"service entry", 4, ComRetencoes(), 1000.0 - 40 - 15 - (4.65 + 4.65) - 20 - 7.01},
        {"service entry withholding the ISS", 4, contratacao, 1000.0 - 40 - 15 - 9.3 - 20 - 20 - 7.01},
        {"entry and service", 47, contratacao, 1072.99 - 15 - 40 - 9.3 - 20},
        {"acquired transport takes off the freight's ICMS ST", 30, transporte, 1072.99 - 9},
        {"other transport", 30, ComRetencoes(), 1072.99},
        {"plain payable keeps what was typed", 0, Cabecalho(), -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        double v = -1;
        const bool calcula = ValorLiquidoDoTipo(c.tipo, c.entradas, v);
        // Checks the returned flag first, because the output value has a meaning only when the
        // kind is calculated.
        EXPECT_EQ(calcula, c.esperado >= 0);
        if (calcula)
            EXPECT_NEAR(v, c.esperado, 1e-9);
    }
}

TEST(ValorLiquido, AcrescimosProporcionais)
{
    // The surcharge is shared in proportion to the value: 100 + 30 * 100 / 1000 = 103. A zero
    // total leaves the value as it was instead of dividing by it.
    EXPECT_DOUBLE_EQ(ValorComAcrescimosProporcionais(100, 30, 1000, 0), 103.0);
    EXPECT_DOUBLE_EQ(ValorComAcrescimosProporcionais(100, 30, 0, 0), 100.0);
    EXPECT_DOUBLE_EQ(ValorComAcrescimosProporcionais(100, 0, 1000, 0), 100.0);
    // The fourth argument comes off the total before the share is worked out: 30 * 100 / (1000 -
    // 400) = 5, hence 105.
    EXPECT_DOUBLE_EQ(ValorComAcrescimosProporcionais(100, 30, 1000, 400), 105.0);
    // truncated to six places
    EXPECT_DOUBLE_EQ(ValorComAcrescimosProporcionais(1, 1, 3, 0), 1.333333);
}

class ValorLiquidoNoEditor : public ModuloConectado {
protected:
    // The connection is set up first, then the switches are put in a known state, so a case does
    // not depend on what an earlier test turned on.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
};

// The payable of an acquired transport takes off the ICMS ST payable it generated; a CFOP out of
// the range keeps it; a master in browse is never written.
TEST_F(ValorLiquidoNoEditor, TransporteEEstadoDoMestre)
{
    for (const auto &[coluna, valor] : {std::pair{"ForICMSSTCT", "1"}, std::pair{"DocICMSSTCT", "CT"}, std::pair{"CatICMSSTCT", "1.1"}})
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << coluna;
    // The stored net value is 1 on purpose: items of 100 plus freight of 10 give 110, so any
    // recalculation is visible at once.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, TOTITENS, VALORLCTO, FRETE) values ('Simples faturamento', '2026-05-10', 100, 1, 10)"));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select max(NUMINT) from DOCPAG"));
    d.open();
    const int numint = d.field(0).asInteger();
    // Linked to the transport through despesapag, this payable of 7 is the amount to take off: 110
    // - 7 = 103.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, VALORLCTO, despesapag) values ('ICMSSTCT', '2026-05-10', 7, %1)").arg(numint));
    TEdicaoDocFinanceiro e(nullptr, 30, 2, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    e.DefinirTextoDaChave(QString::number(numint));
    e.BuscarRegistroDaChave();
    // Guards the rest of the test: without the stored record loaded, the values compared below
    // would belong to another record.
    ASSERT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint);
    // Held by reference, so each later read sees what the calculation last wrote to the master.
    db::Field &valor = e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO"));
    CalcularValorLancamento(e);
    EXPECT_DOUBLE_EQ(valor.asFloat(), 1.0) << "browse";
    struct Caso {
        const char *cfop;
        double esperado;
    };
    // The codes 1351, 1353 and 1356 take the 7 off and 1357 does not. With 1357 second, the value
    // goes 103, 110, 103, 103, which also shows that each calculation starts afresh and does not
    // subtract from the previous result.
    for (const Caso &c : {Caso{"1353", 103.0}, Caso{"1357", 110.0}, Caso{"1351", 103.0}, Caso{"1356", 103.0}}) {
        SCOPED_TRACE(c.cfop);
        // The first pass leaves the record in browse, where nothing is written; later passes find
        // it still in edit.
        if (!e.TabelaEdicao.isEditing())
            e.TabelaEdicao.edit();
        e.TabelaEdicao.fieldByName(QStringLiteral("CODFIS")).setValue(QString::fromLatin1(c.cfop));
        CalcularValorLancamento(e);
        EXPECT_DOUBLE_EQ(valor.asFloat(), c.esperado);
    }
}

// The included discount typed on the header brings the net value along, through the handler the
// wiring attaches; with the handlers cleared nothing follows.
TEST_F(ValorLiquidoNoEditor, DescontoIncluidoSegueOValor)
{
    struct Caso {
        int tipo;
        double esperado;
    };
    for (const Caso &c : {Caso{14, 980.0}, Caso{1, 980.0}, Caso{4, 980.0}}) {
        SCOPED_TRACE(c.tipo);
        TEdicaoDocFinanceiro e(nullptr, c.tipo, 1, c.tipo == 4 ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC"));
        ASSERT_FALSE(e.NaoInicializado());
        db::Dataset &m = e.TabelaEdicao;
        ASSERT_TRUE(m.isEditing());
        m.fieldByName(QStringLiteral("TOTITENS")).setValue(1000.0);
        // The starting value equals the items, so only the handler run by the discount below can
        // bring it to 1000 - 20 = 980.
        m.fieldByName(QStringLiteral("VALORLCTO")).setValue(1000.0);
        m.fieldByName(QStringLiteral("DESCINC")).setValue(20.0);
        EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), c.esperado);
        // With the handlers off, a discount of 50 would give 950 if anything still followed it;
        // the value has to stay at 980.
        e.DesabilitarAgregados();
        m.fieldByName(QStringLiteral("DESCINC")).setValue(50.0);
        EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), c.esperado);
        e.ReabilitarAgregados(false);
    }
}

// CSLL + COFINS + PIS retained, at issue and at settlement: a sale's from its columns when its
// customer retains and the taxes are not settled at issue; a payable's when the company and the
// supplier retain, at settlement the retention payables it generated.
TEST_F(ValorLiquidoNoEditor, TributosFederaisRetidos)
{
    TEdicaoDocFinanceiro venda(nullptr, 1, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(venda.NaoInicializado());
    // The two sets of columns add up to different totals, 1 + 2 + 3 = 6 at issue and 10 + 20 + 30
    // = 60 at settlement, so reading the wrong set cannot pass.
    for (const auto &[coluna, valor] : {std::pair{"CSLLRetida", 1.0}, std::pair{"COFINSRetida", 2.0}, std::pair{"PISRetido", 3.0},
                                        std::pair{"CSLLRetidaNaQuitação", 10.0}, std::pair{"COFINSRetidaNaQuitação", 20.0},
                                        std::pair{"PISRetidoNaQuitação", 30.0}})
        venda.TabelaEdicao.fieldByName(QString::fromUtf8(coluna)).setValue(valor);

    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, VALORLCTO, CSLLRetida, COFINSRetida, PISRetido) "
                                                "values ('Nota de serviço', '2026-05-10', 100, 4, 5, 6)"));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select max(NUMINT) from DOCPAG"));
    d.open();
    const int numint = d.field(0).asInteger();
    // Of these payables, 7 + 8 + 9 = 24 count at settlement. The IRRF of 50 is another tax, and
    // the 70 hangs from a different document number, so either of them slipping into the sum would
    // show.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, VALORLCTO, VALOR, despesapag) values "
                                                   "('RetençãoCSLL', '2026-05-10', 7, 7, %1), ('RetençãoPIS', '2026-05-10', 8, 8, %1), "
                                                   "('RetençãoCSLL_COFINS_PIS', '2026-05-10', 9, 9, %1), ('IRRF', '2026-05-10', 50, 50, %1), "
                                                   "('RetençãoPIS', '2026-05-10', 70, 70, %2)")
                                     .arg(numint).arg(numint + 1000));
    TEdicaoDocFinanceiro servico(nullptr, 4, 2, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(servico.NaoInicializado());
    servico.DefinirTextoDaChave(QString::number(numint));
    servico.BuscarRegistroDaChave();
    ASSERT_EQ(servico.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint);

    struct Caso {
        const char *nome;
        // Points to one of the two editors above, which outlive the loop; the cases do not own
        // them.
        TEdicaoDocFinanceiro *editor;
        bool retem, naEmissao; // customer retains / company retains; the sale's taxes settled at issue
        double emissao, quitacao;
    };
    const Caso casos[] = {
        {"customer not retaining", &venda, false, false, 0, 0},
        {"customer retaining", &venda, true, false, 6, 60},
        {"settled at issue", &venda, true, true, 0, 0},
        {"company not retaining", &servico, false, false, 0, 0},
        {"company and supplier retaining", &servico, true, false, 15, 24},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TEdicaoDocFinanceiro &e = *c.editor;
        // All the flags are written on every pass because the editors are shared between cases and
        // would otherwise keep the previous case's answers.
        e.ClienteRetemTF = c.retem;
        e.TributosFederaisNaEmissao = c.naEmissao;
        e.RetencaoNaContratacao = c.retem;
        e.FornecedorRetemCSLL = e.FornecedorRetemCOFINS = false;
        // The supplier retains PIS alone, yet the payable's total at issue is 4 + 5 + 6 = 15: one
        // retained tax is enough for the three columns to count.
        e.FornecedorRetemPIS = true;
        EXPECT_DOUBLE_EQ(TotalTributosFederaisRetidos(e, false), c.emissao);
        EXPECT_DOUBLE_EQ(TotalTributosFederaisRetidos(e, true), c.quitacao);
    }
    // The company's own flag is still on from the last case, so the zero comes from the supplier
    // alone.
    servico.FornecedorRetemPIS = false;
    EXPECT_DOUBLE_EQ(TotalTributosFederaisRetidos(servico, true), 0) << "a supplier retaining nothing";
}

} // namespace valorliquido_teste
