// The reorder point: by place the stock asked of the database at the run's moment, strictly
// below the reorder point; by branch the branch's stock rows, equal counting as reached, and the
// period's consumption of each place once whatever its number of stock rows, with its averages
// over the month and day boundaries (1 when none).
#include "PD/ressuprimento/RelRessuprimento.h"
#include "PD/ressuprimento/Ressuprimento.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/report/TextExporter.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QCheckBox>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>

namespace {

using pd::TVarianteDoRessuprimento;

// Both functions return numbers to divide the consumption by, so neither may be 0.
TEST(Ressuprimento, DivisoresDoPeriodo)
{
    struct Caso {
        QDate inicio, fim;
        int meses, dias;
    };
    // From 1 to 10 January no month boundary is crossed, so 0 becomes 1, and there are 9 day
    // boundaries. A period of a single day gives 0 and 0, both raised to 1. From 31 January to 1
    // March two month boundaries are crossed although only 29 days pass: months are counted by the
    // calendar, not by length.
    for (const Caso &c : {Caso{QDate(2026, 1, 1), QDate(2026, 1, 10), 1, 9}, Caso{QDate(2026, 1, 5), QDate(2026, 1, 5), 1, 1},
                          Caso{QDate(2026, 1, 31), QDate(2026, 3, 1), 2, 29}}) {
        EXPECT_EQ(pd::MesesDoPeriodo(c.inicio, c.fim), c.meses) << c.inicio.toString().toStdString();
        EXPECT_EQ(pd::DiasDoPeriodo(c.inicio, c.fim), c.dias) << c.inicio.toString().toStdString();
    }
}

// Fills the connected database with one product in two places of two branches, with figures small
// enough to check by hand. The stock rows agree with the documents: place 1 has 10 in and 2 + 3
// out, leaving 5, and place 3 has 4 in and none out.
class RessuprimentoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure in the base returns only from the base's own SetUp. Without
        // this test the inserts below would still run, with no usable connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The statements run in the order written. The exits are placed on the edges of the period
        // of 1 to 10 January: one at 23:59 on the last day, which must count, and one of 50 units
        // at midnight on the 11th with status C, large enough to distort any total it slipped
        // into.
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Loja')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('1', 'Depósito', '01', 'N'), ('3', 'Loja', '02', 'N')",
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo) values (1, 'A1', 'Parafuso', 'UN', 'G')",
                 "insert into Estloc (LOCAL, NUMREF, Estmin, RESSUP, ESTMAX) values ('1', 1, 2, 5, 20), ('3', 1, 1, 5, 10)",
                 // place 1 keeps the product in two colour rows
                 "insert into ESTOQUE (LOCAL, NUMREF, COR, ESTINST) values ('1', 1, '', 3), ('1', 1, 'AZ', 2), ('3', 1, '', 4)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values "
                 "(101, 'Entrada', 'E', '1', '2026-01-01', '2026-01-01 08:00:00.000', 'P'), "
                 "(103, 'Entrada', 'E', '3', '2026-01-05', '2026-01-05 10:00:00.000', 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (101, 1, 10, 5, 0), (103, 1, 4, 6, 0)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO) values "
                 "(201, 'Venda', 'S', '1', '2026-01-02', '2026-01-02 10:00:00.000', 'P'), "
                 "(202, 'Venda', 'S', '1', '2026-01-10', '2026-01-10 23:59:00.000', 'P'), "
                 "(203, 'Venda', 'S', '1', '2026-01-11', '2026-01-11 00:00:00.000', 'C')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 2, 20), (202, 1, 3, 20), (203, 1, 50, 20)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // A fixed moment, later than all the documents, keeps the stock independent of the day the
    // test is run. The period takes in both valid exits, 2 + 3 = 5 units.
    static pd::TOpcoesDoRessuprimento opcoes()
    {
        pd::TOpcoesDoRessuprimento o;
        o.Agora = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
        o.Inicio = QDate(2026, 1, 1);
        o.Fim = QDate(2026, 1, 10);
        return o;
    }
};

// Reads the same data through both variants, so that the difference in how they treat a stock
// equal to the reorder point shows in the results.
TEST_F(RessuprimentoNoBanco, PorLocalEPorFilial)
{
    // place 1 holds 5, its reorder point: not listed; place 3 holds 4 of 5
    EXPECT_EQ(pd::TextoDoRessuprimento(TVarianteDoRessuprimento::PorLocal,
                                       pd::LerRessuprimento(ModuloDados->Empresa, TVarianteDoRessuprimento::PorLocal, opcoes(), {}))
                  .join(u'\n')
                  .toStdString(),
              "Número | Código | Descrição | Unidade | Estoque | Ressuprimento | Defasagem | Sugestão\n"
              "1 | A1 | Parafuso | UN | 4 | 5 | 1 | 6");
    // With this option the branch variant keeps only the products that reached the reorder point.
    // Both places stay: 5 against 5 in branch 01 and 4 against 5 in branch 02.
    pd::TOpcoesDoRessuprimento o = opcoes();
    o.SoAtingidos = true;
    const auto filial = pd::LerRessuprimento(ModuloDados->Empresa, TVarianteDoRessuprimento::PorFilial, o, {});
    // equal to the reorder point counts as reached; the consumption of the 1st to the 10th, the
    // exit at 23:59 of the 10th in, counted once for the place's two stock rows
    EXPECT_EQ(pd::TextoDoRessuprimento(TVarianteDoRessuprimento::PorFilial, filial).join(u'\n').toStdString(),
              "Posição da Filial: 01 - Matriz\n"
              "Descrição | Local | Estoque | Mínimo | Máximo | Ressuprimento | Consumo\n"
              "1 - Parafuso | 1 | 5 | 2 | 20 | 5 | 5\n"
              "Posição da Filial: 02 - Loja\n"
              "Descrição | Local | Estoque | Mínimo | Máximo | Ressuprimento | Consumo\n"
              "1 - Parafuso | 3 | 4 | 1 | 10 | 5 | 0");
    // Each of the two branches gives a heading, a line of titles and one product, six rows in all.
    // Index 2, read below, is therefore the product of the first branch.
    ASSERT_EQ(filial.size(), 6u);
    // The consumption of 5 is divided by 1 month and by 9 days, the divisors of 1 to 10 January.
    EXPECT_DOUBLE_EQ(filial.at(2).ConsumoMedio, 5);
    EXPECT_DOUBLE_EQ(filial.at(2).ConsumoMedioDiario, 5.0 / 9);
}

// Goes through the window instead of the reading functions, with the same period and filter as the
// branch variant above, so the printed line must match the text expected there.
TEST_F(RessuprimentoNoBanco, AJanelaImprime)
{
    RegistrarRelatorios();
    pd::TPontoDeRessuprimento janela(nullptr, TVarianteDoRessuprimento::PorFilial);
    janela.edtDataini->setDate(QDate(2026, 1, 1));
    janela.edtDatafim->setDate(QDate(2026, 1, 10));
    janela.cbxSoAtingidos->setChecked(true);
    // The two filters exclude each other: checking one unchecks the other, in both directions. The
    // last click leaves the reached filter on, which the description and the printed lines below
    // depend on.
    janela.cbxSemLimites->setChecked(true);
    EXPECT_FALSE(janela.cbxSoAtingidos->isChecked());
    janela.cbxSoAtingidos->setChecked(true);
    EXPECT_FALSE(janela.cbxSemLimites->isChecked());
    EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(),
              "Apenas os produtos que atingiram o ponto de ressuprimento\r\nPeríodo de consumo de: 01/01/2026 até 10/01/2026");
    // The caller owns the preview returned. When none comes back the failure message shows the
    // texts collected by the presenter.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    // Collects the texts of the detail line from the prepared pages. The headings and titles of
    // each branch are printed through the same item, which is why there are six and not two.
    const QStringList linhas = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas.at(2).toStdString(), "1 - Parafuso | 1 | 5 | 2 | 20 | 5 | 5");
    // Preparing again must give the same lines: a reading position left at the end would print
    // none, and rows added to the old ones would print them twice.
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), linhas);
    // Removes the previews still open so they do not stay for later tests. The one held by the
    // smart pointer is left out, as it would otherwise be deleted twice. The list is a copy, so
    // deleting windows does not disturb the loop.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TVisualizacaoDeRelatorio *>(w) && w != tela.get())
            delete w;
}

}

namespace {

// The minimum stock: a place's colour rows summed before the comparison, the shortfall 0 at or
// above the minimum, the net cost of the last entry; the products without an exit in a period,
// the exit at 23:59 of the last day counting and no branch meaning every place.
class EstoqueMinimoNoBanco : public RessuprimentoNoBanco {
protected:
    // The base data goes in first, since the new product uses place 1, which is created there.
    // Product 2 has stock rows but no entry or exit, so it has no cost and no last movement.
    void SetUp() override
    {
        RessuprimentoNoBanco::SetUp();
        // Repeats the test of the base for the same reason: a return there does not stop this
        // method.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The company row is inserted only when the table is empty, and the update then sets the
        // mask in either case. The test thus works on a database that already has the row, without
        // adding a second.
        for (const char *sql : {
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo, TipRef) values (2, 'B2', 'Porca', 'UN', 'G', '0102')",
                 "insert into Estloc (LOCAL, NUMREF, Estmin, RESSUP, ESTMAX) values ('1', 2, 10, 12, 30)",
                 // 4 and 3 in two colour rows: 7 against a minimum of 10
                 "insert into ESTOQUE (LOCAL, NUMREF, COR, ESTINST) values ('1', 2, '', 4), ('1', 2, 'AZ', 3)",
                 "insert into PEMPRESA (MascGrupo) select 'XX.XX' where not exists (select 1 from PEMPRESA)",
                 "update PEMPRESA set MascGrupo = 'XX.XX'",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Reads and formats the list for one order index at a fixed moment. The mask turns group 0102
    // into 01.02 in the text; a product without a group shows an empty column.
    static QStringList minimo(int ordem)
    {
        return pd::TextoDoEstoqueMinimo(pd::LerEstoqueMinimo(ModuloDados->Empresa, QDateTime(QDate(2026, 3, 1), QTime(12, 0)), {}, ordem),
                                        QStringLiteral("XX.XX"));
    }
};

// The same three lines are read in two orders, so the figures must stay equal while only their
// positions change.
TEST_F(EstoqueMinimoNoBanco, DefasagemPorLocalEOrdens)
{
    const char *titulos = "Produto | Código | Descrição | Grupo | UND | Estoque Mínimo | Custo | Estoque | Defasagem\n";
    // Product 2 has 7 against a minimum of 10 and lacks 3. Product 1 has 5 against 2 and 4 against
    // 1, which give 0 and not a negative number. Its cost is 6,00 in both places, although place 1
    // received it at 5: the last entry of the product counts, wherever it was made. Product 2 has
    // no entry and shows 0,00.
    EXPECT_EQ(minimo(0).join(u'\n').toStdString(), std::string(titulos) +
                                                       "2 | B2 | Porca | 01.02 | UN | 10 | 0,00 | 7 | 3\n"
                                                       "1 | A1 | Parafuso |  | UN | 2 | 6,00 | 5 | 0\n"
                                                       "1 | A1 | Parafuso |  | UN | 1 | 6,00 | 4 | 0");
    EXPECT_EQ(minimo(1).join(u'\n').toStdString(), std::string(titulos) +
                                                       "1 | A1 | Parafuso |  | UN | 2 | 6,00 | 5 | 0\n"
                                                       "1 | A1 | Parafuso |  | UN | 1 | 6,00 | 4 | 0\n"
                                                       "2 | B2 | Porca | 01.02 | UN | 10 | 0,00 | 7 | 3");
    // an order out of the list falls back on the first
    EXPECT_EQ(minimo(99), minimo(0));
    // Fixes the number of orders and requires each to be a full clause, beginning with "order by "
    // in lower case and one blank.
    ASSERT_EQ(pd::OrdensDoEstoqueMinimo().size(), 7u);
    for (const pd::TOrdemDoEstoqueMinimo &o : pd::OrdensDoEstoqueMinimo())
        EXPECT_TRUE(QString::fromUtf8(o.Ordem).startsWith(u"order by ")) << o.Item;
}

// Varies the period and the branch while the base date of the stock stays at 31 January, so the
// differences between the cases come from the exits and the places alone.
TEST_F(EstoqueMinimoNoBanco, ProdutosSemSaida)
{
    struct Caso {
        QDate inicio, fim;
        const char *filial;
        const char *esperado;
    };
    // Branch 01 has 10 - 5 = 5 in stock; with no branch the 4 of place 3 are added, giving 9. From
    // 3 to 10 January branch 01 lists nothing, because of the exit on the 10th, while branch 02
    // has had no exit at all and shows an empty date. Product 2, with stock rows but no documents,
    // is not expected in any case.
    const Caso casos[] = {
        // the last exit on the 10th; the cancelled one of the 11th counts for nothing
        {QDate(2026, 1, 11), QDate(2026, 1, 31), "01", "1 | Parafuso | UN | 10/01/2026 | 5"},
        {QDate(2026, 1, 11), QDate(2026, 1, 31), "", "1 | Parafuso | UN | 10/01/2026 | 9"},
        // the exit at 23:59 of the last day is an exit of the period
        {QDate(2026, 1, 3), QDate(2026, 1, 10), "01", ""},
        {QDate(2026, 1, 3), QDate(2026, 1, 10), "02", "1 | Parafuso | UN |  | 4"},
    };
    for (const Caso &c : casos) {
        QStringList linhas = pd::TextoDosProdutosSemSaida(
            pd::LerProdutosSemSaida(ModuloDados->Empresa, {c.inicio, c.fim, QDate(2026, 1, 31), QString::fromLatin1(c.filial)}));
        // Taking the first line below needs a list that is not empty, so the test stops here
        // otherwise.
        ASSERT_FALSE(linhas.isEmpty());
        // The titles are there even when no product is listed. Removing them first lets an empty
        // expected text mean "no product".
        EXPECT_EQ(linhas.takeFirst().toStdString(), "Produto | Descrição | Und. | Ult. Mov. | Estoque");
        EXPECT_EQ(linhas.join(u'\n').toStdString(), c.esperado) << c.inicio.toString().toStdString() << " " << c.filial;
    }
}

// Exports the pages already prepared, so Preparar must have run before the call. Encoding, line
// end and page breaks are all set explicitly, so the bytes can be compared with a stored file on
// any platform.
std::string exportado(TVisualizacaoDeRelatorio &tela)
{
    report::TextExportOptions opcoes;
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    return report::TextExporter(opcoes).toBytes(tela.Preparado()).toStdString();
}

// Reads the expected text under the source directory named by the environment variable. The file
// is opened without text mode, so its line ends are compared as stored. A file that does not open
// is reported with its full path and yields an empty text; a fatal assertion cannot be used here
// because the function returns a value.
std::string golden(const char *nome)
{
    QFile f(QStringLiteral("%1/tests/PD/golden/%2").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR"), QString::fromLatin1(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return f.readAll().toStdString();
}

// Prints both windows and compares each with its stored text. Each window has a block of its own,
// in which the preview, declared last, is destroyed before the window that made it.
TEST_F(EstoqueMinimoNoBanco, AsJanelasImprimem)
{
    RegistrarRelatorios();
    {
        pd::TRelEstoqueMinimo janela(nullptr);
        // The button's id is the index of the order, so button 1 must print the same order as
        // minimo(1), with the product that lacks stock at the end.
        janela.rgpOrdem->button(1)->setChecked(true);
        // The four boxes are set explicitly because the stored text is compared whole, and leaving
        // them to their initial state would tie the result to it.
        for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
            c->setChecked(true);
        EXPECT_EQ(janela.DescricaoDaOrdem().toStdString(), "Ordem: Menor defasagem");
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        ASSERT_TRUE(tela->Preparar());
        const QStringList linhas = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
        // One line of titles and three of products; the last one is read below by its index.
        ASSERT_EQ(linhas.size(), 4);
        EXPECT_EQ(linhas.at(3).toStdString(), "2 | B2 | Porca | 01.02 | UN | 10 | 0,00 | 7 | 3");
        // The export further down takes the pages of this second preparation, so the stored text
        // also covers a report that was prepared twice.
        ASSERT_TRUE(tela->Preparar());
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), linhas);
        EXPECT_EQ(exportado(*tela), golden("EstoqueMinimo.txt"));
    }
    {
        pd::TRelProdutosNaoMovimentados janela(nullptr);
        janela.edtDataini->setDate(QDate(2026, 1, 11));
        janela.edtDatafim->setDate(QDate(2026, 1, 31));
        janela.edtDataBase->setDate(QDate(2026, 1, 31));
        // Clears whatever branch the window starts with, so the stock is that of every place: 5 +
        // 4 = 9, as in the case without a branch above.
        janela.edtFilial->clear();
        for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
            c->setChecked(true);
        // The period and the base date stand on separate lines, joined by a carriage return and a
        // line feed, with the day before the month.
        EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(), "Período de: 11/01/2026 até 31/01/2026\r\nData Base: 31/01/2026");
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        ASSERT_TRUE(tela->Preparar());
        const QStringList linhas = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
        // Compares the whole report, titles included: with a single product expected, an extra
        // line would show at once.
        EXPECT_EQ(linhas.join(u'\n').toStdString(), "Produto | Descrição | Und. | Ult. Mov. | Estoque\n1 | Parafuso | UN | 10/01/2026 | 9");
        ASSERT_TRUE(tela->Preparar());
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), linhas);
        EXPECT_EQ(exportado(*tela), golden("ProdutosSemSaida.txt"));
    }
    // Both smart pointers are out of scope by now, so any preview still open has no owner here and
    // none needs to be spared, unlike in the reorder point's window test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
            delete w;
}

}
