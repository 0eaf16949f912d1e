// The withholdings of a document: the provision's total by kind, each withholding's minimum, and
// the autonomous worker's INSS and IRRF following the items' total.
#include "Sf/impostos/DespesasVinculadas.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/impostos/RetencoesDoDocumento.h"

#include "../ParametroDaEmpresa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/ui/Modal.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <QLocale>

#include <functional>
#include <memory>

using namespace sf;

namespace retencoesdodocumento_teste {

// One document's figures; R, the withholdings of the table, add up to 191.50.
EntradasDoLiquido Base(int tipo, bool receber)
{
    // Each amount differs from the others, so a wrong total hints at the figure behind it: off by
    // 12 points to ICMSSTINC, off by 3 to SESTSENAT. The 191.50 is ISS 20 + IRRF 15 + CSLL 10 +
    // COFINS 30 + PIS 6.50 + INSS 110; INSSRPA stays out of it. A change to any figure here means
    // working out the table's totals again.
    EntradasDoLiquido x;
    x.Tipo = tipo;
    x.Receber = receber;
    x.Base = 1000;
    x.Acessorias = 50;
    x.ISS = 20;
    x.IRRF = 15;
    x.CSLL = 10;
    x.COFINS = 30;
    x.PIS = 6.5;
    x.INSS = 110;
    x.INSSRPA = 40;
    x.SESTSENAT = 3;
    x.DESCINC = 5;
    x.SEGURO = 7;
    x.DESPESAS = 9;
    x.ICM = 180;
    x.IPI = 25;
    x.PISDoc = 16.5;
    x.COFINSDoc = 76;
    x.ICMSSTINC = 12;
    x.CMV = 600;
    return x;
}

// Each row takes a fresh Base for its kind and side, changes it through its adjustment and
// compares the one number ValorLiquidoDaProvisao returns. No database or editor is involved, so
// the rules by kind are tested on plain figures.
TEST(RetencoesDoDocumento, TotalDaProvisaoPorTipo)
{
    using Ajuste = std::function<void(EntradasDoLiquido &)>;
    // An adjustment that changes nothing still has to be a callable function, because the loop
    // calls it for every row and an empty std::function would throw.
    const Ajuste nada = [](EntradasDoLiquido &) {};
    const Ajuste semProvisao = [](EntradasDoLiquido &x) { x.ProvisaoContabilizada = false; };
    const Ajuste comRetencoes = [](EntradasDoLiquido &x) { x.ContabilizarRetencaoFornecedor = true; };
    const Ajuste clienteRetem = [](EntradasDoLiquido &x) { x.ClienteRetemISS = true; };
    const Ajuste substituto = [](EntradasDoLiquido &x) { x.SubstitutoTributario = true; };
    struct Caso {
        const char *nome;
        int tipo;
        bool receber;
        Ajuste ajuste;
        double total;
    };
    // The totals can be rebuilt from Base. A sale of kind 14 is 1000 + 50 + ICM 180 + IPI 25 + CMV
    // 600 = 1855, and the substitute's ICMSSTINC 12 makes 1867. The sale return adds PISDoc 16.50
    // and COFINSDoc 76 to that for 1959.50. An RPA without provision is ISS 20 + IRRF 15 + INSS
    // 110 + INSSRPA 40 = 185, or 188 with SESTSENAT. Posting the withholdings lifts a service
    // entry by 191.50 and an RPA by 75, which is 185 without the INSS of 110.
    const Caso casos[] = {
        {"service entry", 4, false, nada, 995},
        {"service entry, the withholdings posted", 4, false, comRetencoes, 1186.5},
        {"service entry, no provision", 4, false, semProvisao, 191.5},
        {"service note", 1, true, nada, 1050},
        {"service note, ISS the customer's", 1, true, clienteRetem, 1002},
        {"RPA", 5, false, nada, 1119},
        {"RPA, the withholdings posted", 5, false, comRetencoes, 1194},
        {"RPA, no provision", 5, false, semProvisao, 185},
        {"RPA, no provision, SEST/SENAT", 5, false, [](EntradasDoLiquido &x) { x.ProvisaoContabilizada = false; x.RetemSestSenatRPA = true; }, 188},
        {"grant", 38, false, nada, 1110},
        {"grant without IRRF, no provision", 39, false, semProvisao, 185},
        {"transport bill", 21, true, nada, 1230},
        {"plain receivable", 0, true, nada, 1230},
        {"plain payable", 0, false, nada, 1050},
        {"sale", 14, true, nada, 1855},
        {"sale, ST substitute", 14, true, substituto, 1867},
        {"purchase as kind 14 on the payable side", 14, false, substituto, 1050},
        {"sale return", 19, false, substituto, 1959.5},
        {"kind 28 sale", 28, true, nada, 1855},
        {"kind 28 on a third party's local", 28, true, [](EntradasDoLiquido &x) { x.LocalDeTerceiro = true; }, 180},
        {"kind 28 under option 12", 28, false, [](EntradasDoLiquido &x) { x.PersonalizacaoCliente12 = true; }, 180},
        {"kind 28 payable", 28, false, nada, 1050},
        {"sale with service", 42, true, nada, 1255},
        {"sale with service, ISS the customer's", 42, true, clienteRetem, 1235},
        {"fiscal-only output", 25, true, nada, 1255},
        {"entry with service", 47, false, nada, 1030},
        {"entry with service, the withholdings posted", 47, false, comRetencoes, 1221.5},
        {"entry with service, no provision", 47, false, semProvisao, 191.5},
        {"purchase", 7, false, substituto, 1050},
    };
    for (const Caso &c : casos) {
        // The trace adds the row's name to a failure, which would otherwise show two numbers and
        // no kind.
        SCOPED_TRACE(c.nome);
        EntradasDoLiquido x = Base(c.tipo, c.receber);
        c.ajuste(x);
        EXPECT_NEAR(ValorLiquidoDaProvisao(x), c.total, 1e-9);
    }
}

// CSLL, COFINS and PIS of an item of 1,000.00 at 1 %, 3 % and 0.65 %, by kind and party.
TEST(RetencoesDoDocumento, RetencoesTFDoItem)
{
    using Ajuste = std::function<void(EntradasDaRetencaoTF &)>;
    struct Caso {
        const char *nome;
        int tipo;
        Ajuste ajuste;
        double csll, cofins, pis, conjunta;
    };
    // Kinds 4 and 47 follow the company's flag as retainer and the supplier's flags; the sale
    // kinds 1, 2 and 42 follow the customer's and the company's sale flags, and one refusal on
    // either side is enough to bring a tax to 0. The joint amount needs all three taxes in an
    // entry: with the supplier's PIS off, CSLL 10 and COFINS 30 stay but the joint amount is 0,
    // not 40.
    const Caso casos[] = {
        {"a product not subject", 0, [](EntradasDaRetencaoTF &x) { x.ProdutoSujeito = false; }, 0, 0, 0, 0},
        {"a plain document", 0, [](EntradasDaRetencaoTF &) {}, 10, 30, 6.5, 46.5},
        {"a service entry, the company no retainer", 4, [](EntradasDaRetencaoTF &x) { x.RetentorNaContratacao = false; }, 0, 0, 0, 0},
        {"a service entry, the supplier retains all three", 4, [](EntradasDaRetencaoTF &) {}, 10, 30, 6.5, 46.5},
        {"a service entry, the supplier no PIS", 47, [](EntradasDaRetencaoTF &x) { x.FornecedorPIS = false; }, 10, 30, 0, 0},
        {"a sale, the customer no retainer", 1, [](EntradasDaRetencaoTF &x) { x.ClienteRetentor = false; }, 0, 0, 0, 0},
        {"a sale, COFINS not the company's", 42, [](EntradasDaRetencaoTF &x) { x.VendaCOFINS = false; }, 10, 0, 6.5, 46.5},
        {"a sale, CSLL not the customer's", 2, [](EntradasDaRetencaoTF &x) { x.ClienteCSLL = false; }, 0, 30, 6.5, 46.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EntradasDaRetencaoTF x;
        x.Tipo = c.tipo;
        x.Valor = 1000;
        x.AliquotaCSLL = 1;
        x.AliquotaCOFINS = 3;
        x.AliquotaPIS = 0.65;
        // Every condition starts as true and the row's adjustment, applied last, switches off a
        // single one. The result therefore shows what that one flag decides; applying the
        // adjustment before these lines would undo it.
        x.ProdutoSujeito = x.RetentorNaContratacao = x.ClienteRetentor = true;
        x.FornecedorCSLL = x.FornecedorCOFINS = x.FornecedorPIS = true;
        x.VendaCSLL = x.VendaCOFINS = x.VendaPIS = x.ClienteCSLL = x.ClienteCOFINS = x.ClientePIS = true;
        c.ajuste(x);
        const RetencaoTFDoItem r = CalcularRetencaoTF(x);
        EXPECT_NEAR(r.CSLL, c.csll, 1e-9);
        EXPECT_NEAR(r.COFINS, c.cofins, 1e-9);
        EXPECT_NEAR(r.PIS, c.pis, 1e-9);
        // The joint amount is compared for kinds 0, 4 and 47. For the sale kinds the three
        // separate amounts are the whole expectation.
        if (c.tipo == 4 || c.tipo == 47 || c.tipo == 0)
            EXPECT_NEAR(r.Conjunta, c.conjunta, 1e-9);
    }
}

// Fixture of the tests that need a connected database: they set the company's parameters, open an
// editor for a kind of document and read the result back from its datasets or controls.
class RetencoesNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so the customizations are switched
        // off while the base fixture's setup is in place. Doing it on both sides keeps an option
        // from passing from one test to another.
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    // A fatal assertion needs a function returning void, and it leaves this helper, not the test
    // that called it. The column's name in the message tells which parameter was refused when a
    // test sets several.
    void Parametro(const char *coluna, const char *valor) { ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << coluna; }
    // Column names go through UTF-8 because several have accents, such as ReduçãoBaseIRRFRPA; read
    // as Latin-1 they would not match the field.
    static void Por(db::Dataset &d, const char *campo, const QVariant &v) { d.fieldByName(QString::fromUtf8(campo)).setValue(v); }
    static double Numero(db::Dataset &d, const char *campo) { return d.fieldByName(QString::fromUtf8(campo)).asFloat(); }
};

// A sale's IRRF counts from the company's minimum or once collected; its INSS from its own
// minimum; its federal retentions only when taken at emission.
TEST_F(RetencoesNoBanco, MinimosDasRetencoesDeUmaVenda)
{
    // Both minimums are set before the editor is made, and the amounts below lie just around them:
    // 9.995 against 10 for the IRRF, 28.99 and then 29 against 29 for the INSS.
    Parametro("IRRFMin", "10");
    Parametro("SegSocialValorMinimo", "29");
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 1, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    // With Interativo off the fields are filled as a program would fill them, so the values read
    // below are the ones written here and not results of a recalculation.
    e->Interativo = false;
    // This amount lies under the minimum of 10 but rounds to 10.00. The first expectation of 0
    // fails if rounding lifts it to the minimum; once the tax is marked as collected the minimum
    // no longer counts and the rounded 10.00 comes out.
    Por(m, "IRRF", 9.995);
    Por(m, "ValorSegSocial", 28.99);
    Por(m, "CSLLRetida", 10.0);
    EXPECT_EQ(ValorIRRFRetido(*e), 0);
    Por(m, "IRRFRecolhido", QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(ValorIRRFRetido(*e), 10.0) << "rounded";
    EXPECT_EQ(ValorINSSRetido(*e), 0);
    // An amount equal to the minimum counts, so the limit is inclusive: 28.99 gives 0 and 29.00
    // gives 29.00.
    Por(m, "ValorSegSocial", 29.0);
    EXPECT_DOUBLE_EQ(ValorINSSRetido(*e), 29.0);
    // The same CSLLRetida of 10.00 gives 0 or 10.00 depending on this flag of the editor alone;
    // the field itself is not touched in between.
    e->TributosFederaisNaEmissao = false;
    EXPECT_EQ(ValorCSLLRetida(*e), 0);
    e->TributosFederaisNaEmissao = true;
    EXPECT_DOUBLE_EQ(ValorCSLLRetida(*e), 10.0);
}

// An autonomous worker's receipt: the items' total brings the worker's INSS to its ceiling, the
// company's share and the IRRF on the total less that INSS; a settled INSS stays, and still
// lowers the IRRF's base, while the company's share, pending, follows the new total.
TEST_F(RetencoesNoBanco, TotalDoRPARecalculaINSSEIRRF)
{
    // On a total of 10,000.00 the worker's 11 % would be 1,100.00, so the ceiling of 800.00
    // decides, while the company's 20 % gives 2,000.00 with no ceiling applied.
    Parametro("AlíquotaINSSAutônomoRPA", "11");
    Parametro("INSSMáximoRPA", "800");
    Parametro("PercINSS", "20");
    // The table takes effect on 2025-05-01, before the documents' issue date of 2025-05-20. The
    // bases used below all exceed 4,664.68, so each IRRF comes from the top rate, 27.5 % less
    // 908.73.
    ModuloDados->EmpresaAdm.execute(QStringLiteral(
        "insert into TabIRRF (\"Vigência\", \"DeduçãoSimplificada\", Dependente, LimiteIsento, LimiteFaixa1, PercFaixa1, "
        "DedFaixa1, LimiteFaixa2, PercFaixa2, DedFaixa2, LimiteFaixa3, PercFaixa3, DedFaixa3, PercSup, DedSup) "
        "values ('2025-05-01', 607.20, 189.59, 2428.80, 2826.65, 7.5, 182.16, 3751.05, 15, 394.16, 4664.68, 22.5, 675.49, 27.5, 908.73)"));
    // Supplier and date are written with Interativo off because supplier 9 is not registered as an
    // autonomous worker in this test, and typed by a user it would be refused. Interativo is then
    // turned on, so that the later write to TOTITENS sets off the calculation. The date has to be
    // there first, since the IRRF table goes by validity.
    auto novo = [] {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 5, 1, QStringLiteral("DOCPAG"));
        e->Interativo = false;
        Por(e->TabelaEdicao, "FORNECEDOR", 9);
        Por(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2025, 5, 20), QTime(0, 0)));
        e->Interativo = true;
        return e;
    };
    // Reads the value of a withholding's payable and gives 0 when there is none. A row still being
    // inserted is accepted before isEmpty is asked, so a payable the calculation has begun but not
    // posted is read too.
    auto valor = [](TEdicaoDocFinanceiro &e, const char *tipo) {
        db::Dataset *d = ConjuntosDoMembro(e, QString::fromLatin1(tipo)).Despesa;
        return d && (d->state() == db::DatasetState::Insert || !d->isEmpty()) ? Numero(*d, "VALORLCTO") : 0.0;
    };
    {
        auto e = novo();
        ASSERT_FALSE(e->NaoInicializado());
        Por(e->TabelaEdicao, "TOTITENS", 10000.0);
        EXPECT_DOUBLE_EQ(valor(*e, "INSSRPA"), 800.0) << "the ceiling";
        EXPECT_DOUBLE_EQ(valor(*e, "INSS"), 2000.0);
        // (10,000.00 - 800.00 - 607.20) x 27.5 % - 908.73
        EXPECT_NEAR(valor(*e, "IRRF"), 1454.29, 1e-9);
        // The withheld IRRF the document reports has to agree with the value of its payable.
        EXPECT_NEAR(ValorIRRFRetido(*e), 1454.29, 1e-9);
    }
    {
        auto e = novo();
        ASSERT_FALSE(e->NaoInicializado());
        e->Interativo = false;
        // Both payables are stored as settled, with 500.00 and 300.00 chosen to differ from what
        // the calculation would give. If either were computed again, 800.00 or 2,000.00 would
        // appear in its place. They are written with Interativo off and posted before the total
        // arrives.
        for (const auto &[tipo, v] : {std::pair{"INSSRPA", 500.0}, {"INSS", 300.0}}) {
            db::Dataset &d = *ConjuntosDoMembro(*e, QString::fromLatin1(tipo)).Despesa;
            d.append();
            Por(d, "VALORLCTO", v);
            Por(d, "SITPGTO", QStringLiteral("Q"));
            d.post();
        }
        e->Interativo = true;
        Por(e->TabelaEdicao, "TOTITENS", 10000.0);
        // Neither settled value moves, and the IRRF takes off the 500.00 actually settled instead
        // of the 800.00 of the ceiling, which leaves a base of 8,892.80.
        EXPECT_DOUBLE_EQ(valor(*e, "INSSRPA"), 500.0);
        EXPECT_DOUBLE_EQ(valor(*e, "INSS"), 300.0);
        // (10,000.00 - 500.00 - 607.20) x 27.5 % - 908.73
        EXPECT_NEAR(valor(*e, "IRRF"), 1536.79, 1e-9);
    }
    {
        SCOPED_TRACE("a reduction of the IRRF's base");
        auto e = novo();
        Por(e->TabelaEdicao, "TOTITENS", 10000.0);
        // The answer to the dialog has to be installed before the click that opens it, and the
        // runner must live until the click returns. A window without the edit, or with another
        // title, is cancelled; the reduction then stays unset and the expectations below fail.
        ui::ScopedModalRunner runner([](QWidget *janela) {
            auto *edicao = janela->findChild<QLineEdit *>(QStringLiteral("edtReducaoBase"));
            if (!edicao || janela->windowTitle() != QString::fromUtf8("Base de cálculo do IRRF"))
                return int(ui::ModalResult::Cancel);
            edicao->setText(QStringLiteral("10"));
            return int(ui::ModalResult::Ok);
        });
        // The reduction is taken from the total before the deductions: 9,000.00 less 800.00 and
        // 607.20 is 7,592.80. Taking 10 % off the finished base of 8,592.80 would give another
        // tax.
        lblRedBaseIRRFClick(*e);
        EXPECT_DOUBLE_EQ(Numero(e->TabelaEdicao, "ReduçãoBaseIRRFRPA"), 10.0);
        // (10,000.00 x 90 % - 800.00 - 607.20) x 27.5 % - 908.73
        EXPECT_NEAR(valor(*e, "IRRF"), 1179.29, 1e-9);
    }
    {
        SCOPED_TRACE("a program filling the document");
        auto e = novo();
        // Turning Interativo off again before the total is written is the whole case: the same
        // 10,000.00 that brought 800.00 above now creates no payable, and valor reads 0.
        e->Interativo = false;
        Por(e->TabelaEdicao, "TOTITENS", 10000.0);
        EXPECT_EQ(valor(*e, "INSSRPA"), 0);
    }
}

// The autonomous worker's panel shows each withholding's payable as the items' total brings it,
// and its link "Redução da base de cálculo" asks the reduction and computes the IRRF again; a
// service entry's panel has the lines of each of its withholdings.
TEST_F(RetencoesNoBanco, OsPaineisDasRetencoes)
{
    Parametro("AlíquotaINSSAutônomoRPA", "11");
    Parametro("INSSMáximoRPA", "800");
    Parametro("PercINSS", "20");
    // This category is expected on the payable of the company's INSS as soon as the total creates
    // it, which is checked further down through the masked text.
    Parametro("CatINSSEmpresaRPA", "2.5");
    ModuloDados->EmpresaAdm.execute(QStringLiteral(
        "insert into TabIRRF (\"Vigência\", \"DeduçãoSimplificada\", Dependente, LimiteIsento, LimiteFaixa1, PercFaixa1, "
        "DedFaixa1, LimiteFaixa2, PercFaixa2, DedFaixa2, LimiteFaixa3, PercFaixa3, DedFaixa3, PercSup, DedSup) "
        "values ('2025-05-01', 607.20, 189.59, 2428.80, 2826.65, 7.5, 182.16, 3751.05, 15, 394.16, 4664.68, 22.5, 675.49, 27.5, 908.73)"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 5, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    // The same order as in the previous test: supplier and date without the editor's reactions,
    // then the total with them, which fills the payables the panel shows.
    e->Interativo = false;
    Por(e->TabelaEdicao, "FORNECEDOR", 9);
    Por(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2025, 5, 20), QTime(0, 0)));
    e->Interativo = true;
    Por(e->TabelaEdicao, "TOTITENS", 10000.0);
    // Reads an edit of the panel back as a number. The Brazilian locale is fixed because the text
    // has a point for thousands and a comma for decimals. A missing edit gives -1, so it cannot be
    // mistaken for an amount of 0.
    const auto texto = [&](const char *nome) {
        auto *edicao = e->pnlAutonomo->findChild<QLineEdit *>(QString::fromLatin1(nome));
        // shown in the program's money format
        return edicao ? QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(edicao->text()) : -1.0;
    };
    EXPECT_DOUBLE_EQ(texto("edtINSSAutonomoValor"), 800.0);
    EXPECT_NEAR(texto("edtVCValorIRRF"), 1454.29, 1e-9);
    // the company's INSS of the receipt on its own line: its share, its due date by the federal
    // rule and the company's category of it
    EXPECT_DOUBLE_EQ(texto("edtINSSValor"), 2000.0);
    const sf::ConjuntosDaDespesa empresa = sf::ConjuntosDoMembro(*e, QStringLiteral("INSS"));
    ASSERT_TRUE(empresa);
    // The due date was not typed by the test: it has to come with the payable when the total
    // creates it, and the panel has to show it as well.
    EXPECT_FALSE(empresa.Despesa->fieldByName(QStringLiteral("DATAVENC")).isNull());
    EXPECT_FALSE(e->pnlAutonomo->findChild<QLineEdit *>(QStringLiteral("edtINSSVencimento"))->text().trimmed().isEmpty());
    // shown in the category mask, whose last point waits for the next level
    EXPECT_EQ(e->pnlAutonomo->findChild<QLineEdit *>(QStringLiteral("edtCategoriaINSS"))->text(), QStringLiteral("2.5."));
    EXPECT_NE(e->pnlAutonomo->findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxCategoriaINSS")), nullptr);
    // typed there, the value is the payable's and drops again to nothing at 0
    Por(*empresa.Despesa, "VALORLCTO", 0.0);
    // Writing 0 above clears more than the amount: the due date becomes null and the category rows
    // are removed, so no half-filled payable is left.
    EXPECT_TRUE(empresa.Despesa->fieldByName(QStringLiteral("DATAVENC")).isNull());
    EXPECT_TRUE(empresa.Categorias->isEmpty());
    auto *reducao = e->pnlAutonomo->findChild<QLabel *>(QStringLiteral("lblRedBaseIRRF"));
    ASSERT_NE(reducao, nullptr);
    EXPECT_EQ(reducao->text(), QString::fromUtf8("Redução da base de cálculo"));
    // This runner is in place before the label is clicked, because the click opens a modal dialog
    // that waits for an answer. It types 10, and the IRRF shown must then fall from 1,454.29 to
    // 1,179.29.
    ui::ScopedModalRunner runner([](QWidget *janela) {
        auto *edicao = janela->findChild<QLineEdit *>(QStringLiteral("edtReducaoBase"));
        if (!edicao)
            return int(ui::ModalResult::Cancel);
        edicao->setText(QStringLiteral("10"));
        return int(ui::ModalResult::Ok);
    });
    QTest::mouseClick(reducao, Qt::LeftButton);
    EXPECT_NEAR(texto("edtVCValorIRRF"), 1179.29, 1e-9);
    // the dialog shows the decimals there are, and OK on them unchanged keeps every one
    for (const auto &[guardado, mostrado] : {std::pair{10.0, "10"}, std::pair{12.3456, "12,3456"}, std::pair{0.5, "0,5"}}) {
        SCOPED_TRACE(mostrado);
        // The value is written straight to the field, so the dialog is judged by how it presents a
        // stored number: 10 without decimals, 12.3456 with all four.
        Por(e->TabelaEdicao, "ReduçãoBaseIRRFRPA", guardado);
        QString visto, rotulo;
        // Made while the earlier runner still exists, this one has to answer in its place: the
        // earlier one would type 10 and overwrite the stored value. It only notes the texts and
        // accepts, leaving the edit as it opened.
        ui::ScopedModalRunner confirmar([&](QWidget *janela) {
            if (auto *edicao = janela->findChild<QLineEdit *>(QStringLiteral("edtReducaoBase")))
                visto = edicao->text();
            if (auto *l = janela->findChild<QLabel *>())
                rotulo = l->text();
            return int(ui::ModalResult::Ok);
        });
        QTest::mouseClick(reducao, Qt::LeftButton);
        // The table writes the numbers with a comma, which is exchanged for the decimal separator
        // of the default locale, so the test does not depend on the machine's settings.
        EXPECT_EQ(visto, QString::fromUtf8(mostrado).replace(u',', QLocale().decimalPoint())) << "in the program's locale";
        EXPECT_EQ(rotulo, QString::fromUtf8("Redução da base de cálculo"));
        // Compared exactly and not with a tolerance, because the number goes from field to text
        // and back and must lose no digit on the way.
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QString::fromUtf8("ReduçãoBaseIRRFRPA")).asFloat(), guardado);
    }
    for (const char *nome : {"edtBaseSestSenatRPA", "edtValorSestSenatRPA", "edtDatavencSestSenatRPA", "edtCategoriaSestSenatRPA",
                             "edtISSAutonomo", "edtINSSAutonomoCategoria"})
        EXPECT_NE(e->pnlAutonomo->findChild<QLineEdit *>(QString::fromLatin1(nome)), nullptr) << nome;

    auto servico = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 4, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(servico->NaoInicializado());
    // The names are put together from part, tax and ending, as in edtValorISSContratacao, which
    // makes 21 edits. The failure message carries the full name, since the loop alone would not
    // tell which is missing.
    for (const char *tributo : {"SegSocial", "ISS", "IRRF", "TF", "CSLL", "COFINS", "PIS"})
        for (const char *parte : {"edtValor", "edtDatavenc", "edtCategoria"}) {
            const QString nome = QString::fromLatin1(parte) + QString::fromLatin1(tributo) + QStringLiteral("Contratacao");
            EXPECT_NE(servico->pnlServicoContratado->findChild<QLineEdit *>(nome), nullptr) << nome.toStdString();
        }
    EXPECT_NE(servico->pnlServicoContratado->findChild<QLineEdit *>(QStringLiteral("edtBaseSegSocialContratacao")), nullptr);
}

// Beside each withholding's category code its search box of the categories' names: the code a
// payable's category row holds shows its name there.
TEST_F(RetencoesNoBanco, CaixasDePesquisaDasCategorias)
{
    // The category exists before the query module is made, so the search boxes have a name to find
    // for code 7.1.
    ModuloDados->Empresa.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('7.1', 'INSS de terceiros')"));
    CriarMDConsultas();
    // Releases the query module even when an ASSERT leaves the test early. It is declared before
    // the editors on purpose: locals are destroyed in reverse order, so the editors, whose boxes
    // point to qryCategoria, go first and the query outlives them.
    struct Liberar {
        ~Liberar() { LiberarMDConsultas(); }
    } liberar;
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 5, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    for (const char *nome : {"cbxINSSAutonomoCategoria", "cbxCategoriaISS", "cbxCategoriaIRRF", "cbxCategoriaSestSenatRPA"}) {
        auto *caixa = e->pnlAutonomo->findChild<TDBEdicaoPesquisa *>(QString::fromLatin1(nome));
        ASSERT_NE(caixa, nullptr) << nome;
        EXPECT_EQ(caixa->LookupTable(), &MDConsultas->qryCategoria) << nome;
    }
    const sf::ConjuntosDaDespesa inss = sf::ConjuntosDoMembro(*e, QStringLiteral("INSSRPA"));
    ASSERT_TRUE(inss);
    // The category dataset may still be closed, and a row can be appended only to an open one.
    if (!inss.Categorias->isActive())
        inss.Categorias->open();
    inss.Categorias->append();
    inss.Categorias->fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("7.1"));
    auto *caixa = e->pnlAutonomo->findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxINSSAutonomoCategoria"));
    // The editor is not shown in this test, so the box is loaded and its list filled by hand. The
    // event loop then runs once, to let queued updates reach the box before its text is read.
    caixa->Loaded();
    caixa->CarregarLista();
    QApplication::processEvents();
    EXPECT_EQ(caixa->currentText(), QStringLiteral("INSS de terceiros"));

    auto servico = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 4, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(servico->NaoInicializado());
    for (const char *tributo : {"SegSocial", "ISS", "IRRF", "TF", "CSLL", "COFINS", "PIS"}) {
        const QString nome = QStringLiteral("cbxCategoria") + QString::fromLatin1(tributo) + QStringLiteral("Contratacao");
        EXPECT_NE(servico->pnlServicoContratado->findChild<TDBEdicaoPesquisa *>(nome), nullptr) << nome.toStdString();
    }
}

// The members outside the two panels get their lines only where the kind keeps them: the ISS a
// customer retains, the freight's ICMS-ST of a transport entry and the reimbursement of a sale's
// return, whose "Reembolso a pagar" opens its edits with the document's value and closes them at 0.
TEST_F(RetencoesNoBanco, LinhasDasOutrasRetencoes)
{
    // Tells which of the two controls of a category line exist, the code's edit and the search
    // box. Both give "edt+cbx", one alone gives its own prefix and none gives an empty text, so a
    // single comparison covers the pair.
    const auto linha = [](TEdicaoDocFinanceiro &e, const char *prefixo) {
        QStringList achados;
        for (const char *parte : {"edt", "cbx"})
            if (e.findChild<QWidget *>(QString::fromLatin1(parte) + QString::fromLatin1(prefixo)))
                achados << QString::fromLatin1(parte);
        return achados.join(u'+');
    };
    {
        auto transporte = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 23, 1, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(transporte->NaoInicializado());
        EXPECT_NE(transporte->findChild<QLineEdit *>(QStringLiteral("edtValICMSSTCT")), nullptr);
        EXPECT_EQ(linha(*transporte, "CatlICMSSTCT"), QStringLiteral("edt+cbx"));
        // Each kind is also checked for a line it must not have: the transport entry has no
        // reimbursement, and the plain payable of kind 1 has no ICMS-ST edit.
        EXPECT_EQ(transporte->findChild<QWidget *>(QStringLiteral("lblReembolsoRetVenda")), nullptr);
    }
    {
        auto comum = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 1, 1, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(comum->NaoInicializado());
        EXPECT_EQ(comum->findChild<QWidget *>(QStringLiteral("edtValICMSSTCT")), nullptr);
    }
    auto retorno = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 19, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(retorno->NaoInicializado());
    auto *marca = retorno->findChild<QCheckBox *>(QStringLiteral("lblReembolsoRetVenda"));
    ASSERT_NE(marca, nullptr);
    EXPECT_EQ(marca->text(), QStringLiteral("Reembolso a pagar"));
    EXPECT_EQ(linha(*retorno, "CategoriaReembolsoRetVenda"), QStringLiteral("edt+cbx"));
    EXPECT_NE(retorno->findChild<QWidget *>(QStringLiteral("edtNumintReembolsoRetVenda")), nullptr);
    db::Dataset &m = retorno->TabelaEdicao;
    // A field can be written only while its record is being edited; a record already in that state
    // is left as it is.
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QStringLiteral("VALORLCTO")).setValue(250.0);
    auto *valor = retorno->findChild<QWidget *>(QStringLiteral("edtValorReembolsoRetVenda"));
    ASSERT_NE(valor, nullptr);
    // Ticked, the box enables the edit and copies the document's 250.00 to the payable of the
    // member "Comum"; unticked, it disables the edit and brings that payable back to 0.
    sf::lblReembolsoRetVendaClick(*retorno, true);
    EXPECT_TRUE(valor->isEnabled());
    const sf::ConjuntosDaDespesa reembolso = sf::ConjuntosDoMembro(*retorno, QStringLiteral("Comum"));
    ASSERT_TRUE(reembolso);
    EXPECT_DOUBLE_EQ(reembolso.Despesa->fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 250.0);
    sf::lblReembolsoRetVendaClick(*retorno, false);
    EXPECT_FALSE(valor->isEnabled());
    EXPECT_DOUBLE_EQ(reembolso.Despesa->fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 0.0);
}

// The '%' of the withholding edits: a rate of the value each amount is taken from, a text that
// is not a number giving 0, a social security below the minimum left empty.
TEST_F(RetencoesNoBanco, PorcentagemDasRetencoes)
{
    Parametro("SegSocialValorMinimo", "10");
    Parametro("RetemSestSenatRPA", "S");
    Parametro("AliquotaSestSenatRPA", "2.5");
    // An empty QVariant in esperado stands for a field that must be null, which is different from
    // the 0.0 expected for a text that is not a number.
    struct Caso {
        int tipo;
        const char *edicao, *digitado, *coluna;
        QVariant esperado;
    };
    // Bases are taken from the items' total, 50 % of 1,234.56 being 617.28, and the social
    // security from its own base, 11 % of 1,010.10 being 111.11 after rounding. On the items'
    // total it would be 135.80. The 20 % of the RPA's base gives 246.912, stored as 246.91.
    const Caso casos[] = {
        {1, "edtBaseSegSocial", "50", "BaseSegSocial", 617.28},
        {1, "edtBaseSegSocial", "abc", "BaseSegSocial", 0.0},
        {1, "edtValorSegSocial", "11", "ValorSegSocial", 111.11},
        {1, "edtValorSegSocial", "0.9", "ValorSegSocial", QVariant()}, // 9.09, below the minimum
        {5, "edtBaseSestSenatRPA", "20", "BaseSestSenat", 246.91},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.edicao << " " << c.digitado);
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, c.tipo, 1, QString::fromLatin1(c.tipo == 1 ? "DOCREC" : "DOCPAG"));
        ASSERT_FALSE(e->NaoInicializado());
        db::Dataset &m = e->TabelaEdicao;
        // The two values are written without the editor's reactions so that BaseSegSocial keeps a
        // figure unrelated to TOTITENS; the rate's true base can then be read from the result.
        e->Interativo = false;
        Por(m, "TOTITENS", 1234.56);
        Por(m, "BaseSegSocial", 1010.10);
        e->Interativo = true;
        // The rates are written with a point in the table and turned into the locale's separator,
        // as a user would type them. With the wrong separator "0.9" could be read as another
        // number or as none.
        const QString digitado = QString::fromLatin1(c.digitado).replace(u'.', QLocale().decimalPoint());
        // The function returns true when it knows the edit, even if the text is not a number or
        // the amount ends up empty. An edit that is not a withholding's, like edtHistorico below,
        // returns false.
        EXPECT_TRUE(PorcentagemDaRetencao(*e, QString::fromLatin1(c.edicao), digitado));
        const db::Field &f = m.fieldByName(QString::fromLatin1(c.coluna));
        if (c.esperado.isNull())
            EXPECT_TRUE(f.isNull());
        else
            EXPECT_NEAR(f.asFloat(), c.esperado.toDouble(), 1e-9);
        if (c.tipo == 5) {
            // the base brings its payable: 2.5 % of 246.91
            db::Dataset *sest = ConjuntosDoMembro(*e, QStringLiteral("SESTSENAT")).Despesa;
            ASSERT_TRUE(sest);
            EXPECT_NEAR(Numero(*sest, "VALORLCTO"), 6.17, 1e-9);
        }
    }
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 1, 1, QStringLiteral("DOCREC"));
    EXPECT_FALSE(PorcentagemDaRetencao(*e, QStringLiteral("edtHistorico"), QStringLiteral("5")));
}

// A service sale's item to a customer who retains CSLL and PIS but not COFINS, of a product
// subject to the retentions, on the company's rates.
TEST_F(RetencoesNoBanco, RetencoesDoItemDeUmaVenda)
{
    // The company retains all three taxes on sales, COFINS at 3 % included. The 0 expected for
    // COFINS can therefore come only from the customer's own flag. The first std::pair fixes the
    // type of the list, so the later entries need just braces.
    for (const auto &[coluna, valor] : {std::pair{"AlíquotaRetencaoCSLL", "1"}, {"AlíquotaRetencaoCOFINS", "3"}, {"AlíquotaRetencaoPIS", "0.65"},
                                        {"RetemCSLLVenda", "S"}, {"RetemCOFINSVenda", "S"}, {"RetemPISVenda", "S"}})
        Parametro(coluna, valor);
    ModuloDados->EmpresaAdm.execute(QStringLiteral(
        "insert into REF (Numref, Ident, Codref, Tipo, Inativo, SujeitoRetencaoTFFonte) values (1, 'S1', 'S1', 'S', 'N', 'S')\n"
        "insert into CLIENTE (CLIENTE, SIGLACLI, RetentorCSLL_COFINS_PIS, RetentorCSLL, RetentorCOFINS, RetentorPIS) "
        "values (4, 'RET', 'S', 'S', 'N', 'S')"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 1, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    e->Interativo = false;
    Por(e->TabelaEdicao, "CLIENTE", 4);
    db::Dataset &itens = *e->ItensDoDocumento();
    // The item is the current row, still unposted, and the calculation writes its three amounts
    // into that row. The value 1000 is passed as an argument and is not read from the item.
    itens.append();
    Por(itens, "NUMREF", 1);
    CalcularRetencoesTFItem(*e, itens, 1000);
    EXPECT_NEAR(Numero(itens, "CSLLRetida"), 10, 1e-9);
    EXPECT_NEAR(Numero(itens, "COFINSRetida"), 0, 1e-9);
    EXPECT_NEAR(Numero(itens, "PISRetido"), 6.5, 1e-9);
}

// The party of an autonomous worker's receipt must be registered as one; other kinds, and a
// program filling the document, take any supplier.
TEST_F(RetencoesNoBanco, OAutonomoDoRPA)
{
    // Both registers are suppliers, but only 9 also has the class of autonomous worker. This class
    // is the difference the receipt's check has to notice.
    ModuloDados->Geral.execute(QString::fromUtf8(
        "insert into CADASTRO (NUMCAD, NOMECAD) values (9, 'Autônomo'), (10, 'Empresa')\n"
        "insert into CLASSCAD (NUMCAD, Classe) values (9, 'Fornecedor'), (9, 'Autônomo'), (10, 'Fornecedor')"));
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (9, 'AUT'), (10, 'EMP')"));
    // The last three rows change one thing at a time: register 10 is refused in an interactive
    // receipt, yet taken when Interativo is off or when the kind is 4.
    const struct {
        int tipo;
        int cadastro;
        bool interativo;
        const char *erro;
    } casos[] = {
        {5, 9, true, nullptr},
        {5, 10, true, "Esta pessoa não está registrada como autônomo, vá em Cadastro/Geral/Edição e preencha os dados para autônomo"},
        {5, 10, false, nullptr},
        {4, 10, true, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("kind %1, register %2, %3").arg(c.tipo).arg(c.cadastro).arg(c.interativo).toStdString());
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, c.tipo, 1, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(e->NaoInicializado());
        db::Field &fornecedor = e->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR"));
        // The supplier is stored with Interativo off, since the write itself would raise the error
        // otherwise. The flag is then set to the case's value and the validation is called
        // directly.
        e->Interativo = false;
        fornecedor.setValue(c.cadastro);
        e->Interativo = c.interativo;
        QString erro;
        try {
            DocfinCADASTROValidate(*e, fornecedor);
        } catch (const EErro &x) {
            erro = x.Mensagem();
        }
        EXPECT_EQ(erro, QString::fromUtf8(c.erro ? c.erro : ""));
    }
    // Typed into the header, the field refuses the register and keeps the one it had.
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 5, 1, QStringLiteral("DOCPAG"));
    db::Field &fornecedor = e->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR"));
    fornecedor.setValue(9);
    // The exception comes out of setValue itself, before the new value is stored, which is why the
    // field still holds 9 afterwards.
    EXPECT_THROW(fornecedor.setValue(10), EErro);
    EXPECT_EQ(fornecedor.asInteger(), 9);
}

// With the company managing overdue customers, a receivable's customer with overdue documents
// shows them; closed with Cancel the customer is refused. A customer excepted, one without
// overdue documents, a program filling the document and a payable show nothing.
TEST_F(RetencoesNoBanco, OClienteEmAtraso)
{
    Parametro("GerenciarClientesEmAtraso", "S");
    ModuloDados->Geral.execute(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (20, 'Devedor'), (21, 'Excetuado'), (22, 'Em dia')"));
    // The two documents fell due in 2020 and are still pending, so they are overdue whatever day
    // the test runs. Customer 21 has the same debt as 20 and differs only in the exception; 22 has
    // no document.
    ModuloDados->EmpresaAdm.execute(QString::fromUtf8(
        "insert into CLIENTE (CLIENTE, SIGLACLI, \"ExceçãoClientesEmAtraso\") values (20, 'DEV', 'N'), (21, 'EXC', 'S'), (22, 'DIA', 'N')\n"
        "insert into DOCREC (Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO) values "
        "('Comum', 20, '2020-01-02', '2020-02-03', 50, 50, 'P'), ('Comum', 21, '2020-01-02', '2020-02-03', 50, 50, 'P')"));
    // Each row gives the expected number of dialogs as well as the error, because accepting the
    // list and not being shown it both end without an error.
    const struct {
        int cadastro;
        bool interativo;
        bool responderOK;
        int janelas;
        const char *erro;
    } casos[] = {
        {20, true, false, 1, "Este cliente possui débitos em atraso"},
        {20, true, true, 1, nullptr},
        {20, false, false, 0, nullptr},
        {21, true, false, 0, nullptr},
        {22, true, false, 0, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("register %1, %2, %3").arg(c.cadastro).arg(c.interativo).arg(c.responderOK).toStdString());
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 1, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e->NaoInicializado());
        db::Field &cliente = e->TabelaEdicao.fieldByName(QStringLiteral("CLIENTE"));
        e->Interativo = false;
        cliente.setValue(c.cadastro);
        e->Interativo = c.interativo;
        int janelas = 0;
        // The validation blocks in a modal dialog, so the answer has to come from inside its event
        // loop. The timer looks every 10 ms for a visible modal dialog, counts it, checks its
        // title and closes it. It must run before the validation is called.
        QTimer vigia;
        vigia.setInterval(10);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget()); w && w->isVisible()) {
                ++janelas;
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Documentos em atraso"));
                // Accepting keeps the customer and rejecting makes the validation throw. Either
                // way the dialog closes, so the next tick does not count it again.
                c.responderOK ? w->accept() : w->reject();
            }
        });
        vigia.start();
        QString erro;
        try {
            DocfinCADASTROValidate(*e, cliente);
        } catch (const EErro &x) {
            erro = x.Mensagem();
        }
        vigia.stop();
        EXPECT_EQ(erro, QString::fromUtf8(c.erro ? c.erro : ""));
        EXPECT_EQ(janelas, c.janelas);
    }
}

} // namespace retencoesdodocumento_teste
