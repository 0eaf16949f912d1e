// The average cost reports: the filters (strictly greater than each minimum), a place's colour
// rows valued once, the totals by branch, by group within each place and by place, each figure
// the database's stock and average cost at the date; the window's run and its text export.
#include "PD/custo/CustoMedio.h"
#include "PD/custo/RelCustoMedio.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/report/TextExporter.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>

namespace {

using pd::TVarianteDoCusto;

// Checks the average cost report at three levels: the line filter alone, the text built from
// database rows, and the window that prints it. The filter test calls the predicate with plain
// numbers and needs no database. The other tests share a fixture that inserts stock and documents,
// then has the database calculate the average costs before anything is read. The text tests go
// straight from the reading function to the formatting function, while the window test sets the
// same kind of options through its widgets and compares the prepared report and its text export.
TEST(CustoMedio, FiltrosEstritamenteMaiores)
{
    struct Caso {
        bool qtde, custo;
        double q, c;
        bool impressa;
    };
    // With minimums of 10 and 5, (20, 3) fails on cost alone and (5, 8) on quantity alone, so each
    // active filter can reject a line by itself; (20, 8) passes both.
    const Caso casos[] = {
        {true, true, 20, 3, false}, {true, true, 5, 8, false}, {true, true, 20, 8, true},
        {false, true, 1, 5, false},  // the cost equal to the minimum
        {false, true, 1, 5.01, true}, {false, false, -3, 0, true},
    };
    for (const Caso &c : casos) {
        // The options are rebuilt for each case and both minimums are filled in even when their
        // filter is off. The last case, quantity -3 and cost 0, therefore shows that a minimum
        // counts only while its flag is set, and that a negative stock prints when nothing is
        // filtered.
        pd::TOpcoesDoCusto o;
        o.FiltrarQuantidade = c.qtde;
        o.QuantidadeMinima = 10;
        o.FiltrarCusto = c.custo;
        o.CustoMinimo = 5;
        EXPECT_EQ(pd::LinhaDoCustoImpressa(TVarianteDoCusto::PorLocal, o, c.q, c.c), c.impressa) << c.q << " " << c.c;
    }
    // SoPositivo works without the two minimums: quantity 0 is rejected however high the cost is,
    // and 0.5 is enough to print.
    pd::TOpcoesDoCusto positivo;
    positivo.SoPositivo = true;
    EXPECT_FALSE(pd::LinhaDoCustoImpressa(TVarianteDoCusto::PorGrupo, positivo, 0, 9));
    EXPECT_TRUE(pd::LinhaDoCustoImpressa(TVarianteDoCusto::PorFilial, positivo, 0.5, 9));
}

// Product 1 at place 1 of branch 01 (10 at 5 in, 3 out on the 31st at 23:59) and at place 3 of
// branch 02 (4 at 6); product 2 in two colours at place 1 (6 and 4 at 8), two stock rows.
class CustoMedioNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp returns here without stopping this function,
        // so it has to be tested before ModuloDados is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The stock rows agree with the documents as of the 31st: product 1 at place 1 received 10
        // and gave out 3, leaving 7. A change to a quantity here must be carried into both the
        // stock and the documents, and into the expected texts below.
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Loja')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('1', 'Depósito', '01', 'N'), ('3', 'Loja', '02', 'N')",
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo, TipRef) values (1, 'A1', 'Parafuso', 'UN', 'G', '01'), (2, 'B2', 'Tinta', 'LT', 'G', '02')",
                 "insert into ESTOQUE (LOCAL, NUMREF, COR, ESTINST) values ('1', 1, '', 7), ('3', 1, '', 4), ('1', 2, 'AZ', 6), ('1', 2, 'VM', 4)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values "
                 "(101, 'Entrada', 'E', '1', '2026-01-10', '2026-01-10 10:00:00.000', 'P'), "
                 "(103, 'Entrada', 'E', '3', '2026-01-20', '2026-01-20 10:00:00.000', 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, COR) values (101, 1, 10, 5, 0, NULL), (101, 2, 6, 8, 0, 'AZ'), "
                 "(101, 2, 4, 8, 0, 'VM'), (103, 1, 4, 6, 0, NULL)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO) values "
                 "(201, 'Venda', 'S', '1', '2026-01-31', '2026-01-31 23:59:00.000', 'P')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 3, 20)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // The costs are calculated per product and branch, four calls in all, and only after the
        // documents are in. The start date of 1 January comes before the earliest entry, the 10th,
        // so every movement falls inside the calculation.
        for (int produto : {1, 2})
            for (const char *filial : {"01", "02"}) {
                QVariantMap in{{QStringLiteral("Numref"), produto}, {QStringLiteral("Filial"), QString::fromLatin1(filial)},
                               {QStringLiteral("DataInicial"), QDateTime(QDate(2026, 1, 1), QTime(0, 0))}}, out;
                // The call needs somewhere to put its output values and rowsets, but the tests use
                // neither; they read the costs back through the report.
                std::vector<db::Rowset> r;
                ModuloDados->Empresa.session().call(ModuloDados->Empresa, QStringLiteral("CalcularCustoMedio"), in, out, r);
            }
    }
    void TearDown() override
    {
        // Preview windows still open are destroyed while the base fixture is still set up, hence
        // before its TearDown. The list is a copy, so deleting windows does not disturb the loop,
        // and a preview held by a test's unique_ptr is already gone by now.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    QString texto(TVarianteDoCusto v, const pd::TOpcoesDoCusto &o)
    {
        // The same options go to the reading and to the formatting, so the text is laid out for
        // the variant and date that selected its rows.
        return pd::TextoDoCusto(v, o, pd::LerCusto(ModuloDados->Empresa, v, o, {}, 0)).join(u'\n');
    }
    static pd::TOpcoesDoCusto em31()
    {
        // Only a day is given, without a time, and the exit at 23:59 on that day must still count:
        // 10 - 3 = 7.
        pd::TOpcoesDoCusto o;
        o.Data = QDate(2026, 1, 31);
        return o;
    }
};

// The three variants value the same stock, so each must end in 139,00: 7 x 5 = 35, 4 x 6 = 24 and
// (6 + 4) x 8 = 80. On the second place of product 1 the product's own columns are left blank.
TEST_F(CustoMedioNoBanco, PorLocalFilialEGrupo)
{
    // two colour rows of one place holding 10 are valued as 10, not 20
    EXPECT_EQ(texto(TVarianteDoCusto::PorLocal, em31()).toStdString(),
              "Número | Código | Identificação | Unidade | Local | Quantidade | Custo Médio | Valor Total\n"
              "1 | A1 | Parafuso | UN | 1 | 7,00 | 5,00 | 35,00\n"
              " |  |  |  | 3 | 4,00 | 6,00 | 24,00\n"
              "2 | B2 | Tinta | LT | 1 | 10,00 | 8,00 | 80,00\n"
              "Total Geral: 139,00");
    // Each branch repeats the heading and closes with its own total, 35 + 80 = 115 and 24. Product
    // 2 has no stock in branch 02 and gets no line there.
    EXPECT_EQ(texto(TVarianteDoCusto::PorFilial, em31()).toStdString(),
              "Filial: 01 Matriz\n"
              "Número | Código | Identificação | Unidade | Quantidade | Preço Unitário | Valor Total\n"
              "1 | A1 | Parafuso | UN | 7,00 | 5,00 | 35,00\n"
              "2 | B2 | Tinta | LT | 10,00 | 8,00 | 80,00\n"
              "Total da Filial: 115,00\n"
              "Filial: 02 Loja\n"
              "Número | Código | Identificação | Unidade | Quantidade | Preço Unitário | Valor Total\n"
              "1 | A1 | Parafuso | UN | 4,00 | 6,00 | 24,00\n"
              "Total da Filial: 24,00\n"
              "Total Geral: 139,00");
    // The group total restarts at each place: group 01 gives 35 at place 1 and a separate 24 at
    // place 3, never a joint 59. The place is printed only on its first line.
    EXPECT_EQ(texto(TVarianteDoCusto::PorGrupo, em31()).toStdString(),
              "Local | Grupo | Número | Código | Identificação | Unidade | Quantidade | Custo Médio | Valor Total\n"
              "1 | 01 | 1 | A1 | Parafuso | UN | 7,00 | 5,00 | 35,00\n"
              "Total do Grupo: 35,00\n"
              " | 02 | 2 | B2 | Tinta | LT | 10,00 | 8,00 | 80,00\n"
              "Total do Grupo: 80,00\n"
              "Total do Local: 115,00\n"
              "3 | 01 | 1 | A1 | Parafuso | UN | 4,00 | 6,00 | 24,00\n"
              "Total do Grupo: 24,00\n"
              "Total do Local: 24,00\n"
              "Total Geral: 139,00");
    // a day earlier the exit of the 31st at 23:59 has not happened
    pd::TOpcoesDoCusto o = em31();
    o.Data = QDate(2026, 1, 30);
    // The stock row still says 7, so the expected 10 can only come from the movements up to the
    // chosen date.
    EXPECT_TRUE(texto(TVarianteDoCusto::PorLocal, o).contains(QStringLiteral("1 | A1 | Parafuso | UN | 1 | 10,00 | 5,00 | 50,00")));
}

TEST_F(CustoMedioNoBanco, AJanelaFiltraEImprime)
{
    RegistrarRelatorios();
    pd::TRelCustoMedio janela(nullptr, TVarianteDoCusto::PorLocal);
    janela.edtData->setDate(QDate(2026, 1, 31));
    for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
        c->setChecked(true);
    // The minimum's field stays disabled until its check box is ticked.
    EXPECT_FALSE(janela.edtQtdeMinima->isEnabled());
    janela.cbxQtdeMinima->setChecked(true);
    janela.edtQtdeMinima->setValue(5);
    janela.cbxCustoMedioMinimo->setChecked(true);
    janela.edtCustoMedioMinimo->setValue(5);
    EXPECT_TRUE(janela.edtQtdeMinima->isEnabled());
    // The preview is declared after the window and so is destroyed before it. When Visualizar
    // returns nothing, the messages collected by the presenter tell why.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    // stock 7 at cost 5 is not above the minimum cost; only product 2 prints
    const QStringList linhas = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
    // Product 1 drops out at both places for different reasons: at place 1 its quantity 7 passes
    // but its cost 5 only equals the minimum, and at place 3 its quantity 4 is too low. The grand
    // total covers printed lines only, hence 80,00.
    EXPECT_EQ(linhas.join(u'\n').toStdString(),
              "Número | Código | Identificação | Unidade | Local | Quantidade | Custo Médio | Valor Total\n"
              "2 | B2 | Tinta | LT | 1 | 10,00 | 8,00 | 80,00\n"
              "Total Geral: 80,00");
    // Preparing a second time must give the same lines; totals or rows carried over from the first
    // run would show up here.
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), linhas);
    EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(),
              "Data: 31/01/2026\r\nSó emitir para produtos com quantidade mínima em estoque de 5\r\n"
              "Só emitir para produtos com custo médio mínimo de 5");
    // Encoding, line end and page breaks are fixed so that the export can be compared byte for
    // byte with the stored file.
    report::TextExportOptions opcoes;
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    const QByteArray bytes = report::TextExporter(opcoes).toBytes(tela->Preparado());
    QFile golden(QStringLiteral("%1/tests/PD/golden/CustoMedioPorLocal.txt").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR")));
    // The path depends on TESSELA_SOURCE_DIR. If the file cannot be opened the test stops here and
    // shows the path, instead of comparing with empty content.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(bytes.toStdString(), golden.readAll().toStdString());
}

}
