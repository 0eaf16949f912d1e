// The bulk delete from the menu: an empty list until a filter is searched, pending and settled
// documents of both sides listed and cancelled ones not, and a batch with one refused document
// that leaves every document of the batch in place.
#include "Sf/consultas/ExclusaoDeDocumentos.h"
#include "Sf/RegistroSf.h"
#include "support/JanelaConectada.h"

#include "platform/db/Dataset.h"

#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>

namespace exclusaodedocumentos_teste {

// Drives the bulk delete window through its menu item over documents that share one history text.
// The fixture seeds both document tables before the main window opens. Each test then searches
// "Histórico: Lote%", reads the result from the window's own dataset, and either deletes rows by
// position or clicks column titles. Values, statuses and due dates in the seed fix the order and
// colours expected below, so changing one of them shifts the row numbers the tests rely on.
class ExclusaoDeDocumentosPeloMenu : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarSf();
        executar(QStringLiteral("insert into DOCPAG (Tipo, HISTORICO, VALOR, DATAVENC, DATAEMI, SITPGTO) values "
                                "('Comum', 'Lote A', 10, '2026-03-01', '2026-02-01', 'P')"));
        // FATURA 8 ties this payable to an invoice, which makes its deletion refused. Its due date
        // puts it second in the list, between two rows that can be deleted.
        executar(QStringLiteral("insert into DOCPAG (Tipo, HISTORICO, VALOR, DATAVENC, DATAEMI, SITPGTO, FATURA) values "
                                "('Comum', 'Lote A', 20, '2026-03-02', '2026-02-01', 'P', 8)"));
        executar(QStringLiteral("insert into DOCREC (Tipo, HISTORICO, VALOR, DATAVENC, DATAEMI, SITPGTO) values "
                                "('Comum', 'Lote A', 30, '2026-03-03', '2026-02-01', 'Q')"));
        // The history matches the filter too, so only the status 'C' can keep this row out of the
        // list.
        executar(QStringLiteral("insert into DOCPAG (Tipo, HISTORICO, VALOR, DATAVENC, DATAEMI, SITPGTO) values "
                                "('Comum', 'Lote A', 40, '2026-03-04', '2026-02-01', 'C')"));
        abrir();
    }
    int documentos() const
    {
        // Counts without any filter, so the cancelled row is included: three payables and one
        // receivable give 4 after SetUp.
        return valor(QStringLiteral("select (select count(*) from DOCPAG) + (select count(*) from DOCREC)")).toInt();
    }
};

TEST_F(ExclusaoDeDocumentosPeloMenu, UmRecusadoNoLoteDeixaTodosDoLote)
{
    TExclusaoDeDocumentos *janela = peloMenu<TExclusaoDeDocumentos>("immExclusaoContas");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Documentos: Exclusão"));
    EXPECT_TRUE(janela->qryDocfin().isEmpty());
    // Searching with no filter reports through a message, not an exception, so the text is looked
    // up in what was shown.
    janela->btnPesquisarClick();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("É necessário definir pelo menos um filtro para realizar a pesquisa"))) << mostrado().toStdString();

    janela->memFiltro->setPlainText(QStringLiteral("Histórico: Lote%"));
    janela->Pesquisar();
    db::Dataset &d = janela->qryDocfin();
    QStringList listados;
    for (d.first(); !d.eof(); d.next())
        listados << d.fieldByName(QStringLiteral("Tipo")).asString() + u'/' + d.fieldByName(QStringLiteral("S")).asString() + u'/'
                        + QString::number(d.fieldByName(QStringLiteral("Valor")).asFloat());
    // Due dates of 1, 2 and 3 March give positions 0, 1 and 2; the calls to ExcluirLinhas below
    // use these positions.
    EXPECT_EQ(listados, (QStringList{u"Pgto/P/10"_qs, u"Pgto/P/20"_qs, u"Rcto/Q/30"_qs}));

    try {
        // Row 0 can be deleted on its own, as the later call shows, so the count of 4 afterwards
        // proves that the refusal of row 1 also kept row 0.
        janela->ExcluirLinhas({0, 1, 2});
        ADD_FAILURE() << "the invoice's document was deleted";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("vinculado à fatura número 8"))) << e.what();
    }
    EXPECT_EQ(documentos(), 4);

    // Positions may come in any order and from both tables: 2 is the receivable of 30 and 0 the
    // payable of 10. The list is used again without a new search after the refusal.
    janela->ExcluirLinhas({2, 0});
    EXPECT_EQ(documentos(), 2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCPAG where FATURA = 8")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'C'")).toInt(), 1);
}

// A click on a column's title orders the list by it, receivables before payables on equal
// values; that title is painted money green, the side's column red or aqua, and the order
// comes back with the window.
TEST_F(ExclusaoDeDocumentosPeloMenu, TituloOrdenaEColunasDoLadoColoridas)
{
    // Ties with the payable of 10 on value but falls due last, so it moves from the end of the
    // list to the front when the order changes to Valor.
    executar(QStringLiteral("insert into DOCREC (Tipo, HISTORICO, VALOR, DATAVENC, DATAEMI, SITPGTO) values "
                            "('Previsão', 'Lote A', 10, '2026-03-09', '2026-02-01', 'P')"));
    TExclusaoDeDocumentos *janela = peloMenu<TExclusaoDeDocumentos>("immExclusaoContas");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    // The clicks below are aimed by the header's geometry, so the window has to be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    janela->memFiltro->setPlainText(QStringLiteral("Histórico: Lote%"));
    QTest::mouseClick(janela->btnPesquisar, Qt::LeftButton);
    // Captures janela by reference, so after the window is reopened the same lambda reads the new
    // window's list.
    const auto linhas = [&] {
        QStringList r;
        db::Dataset &d = janela->qryDocfin();
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("Tipo")).asString() + u'/' + QString::number(d.fieldByName(QStringLiteral("Valor")).asFloat());
        return r;
    };
    EXPECT_EQ(linhas(), (QStringList{u"Pgto/10"_qs, u"Pgto/20"_qs, u"Rcto/30"_qs, u"Rcto/10"_qs})) << "by due date";

    ui::DatasetGrid *grade = janela->grdDocfin;
    ui::DatasetModel *m = grade->datasetModel();
    // A failed ASSERT_GE leaves only this lambda, not the test that calls it.
    const auto clicarNoTitulo = [&](const char *campo) {
        QHeaderView *h = grade->horizontalHeader();
        const int coluna = m->columnOf(QString::fromUtf8(campo));
        ASSERT_GE(coluna, 0);
        // Brings the column into view before its position is read; otherwise the click could land
        // outside the header's viewport.
        grade->scrollTo(m->index(0, coluna));
        QApplication::processEvents();
        // Aims at the middle of the section, away from the edges where a header starts a resize: a
        // section at 200 and 80 wide is clicked at 240.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
    };
    clicarNoTitulo("Valor");
    EXPECT_EQ(linhas(), (QStringList{u"Rcto/10"_qs, u"Pgto/10"_qs, u"Pgto/20"_qs, u"Rcto/30"_qs}));
    EXPECT_EQ(janela->CampoOrdem(), QStringLiteral("Valor"));
    const auto corDoTitulo = [&](const char *campo) {
        // A title without a background yields an invalid colour, which is how an unpainted title
        // is told from a painted one.
        const QVariant v = m->headerData(m->columnOf(QString::fromUtf8(campo)), Qt::Horizontal, Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    };
    EXPECT_EQ(corDoTitulo("Valor"), QColor(192, 220, 192));
    EXPECT_FALSE(corDoTitulo("Vencimento").isValid());

    // the cells as the grid's delegate dresses them for painting, the selection aside
    grade->clearSelection();
    const auto estilo = [&](int linha, const char *campo) {
        QStyleOptionViewItem opcao;
        opcao.initFrom(grade);
        grade->applyCellColours(&opcao, m->index(linha, m->columnOf(QString::fromUtf8(campo))));
        return opcao;
    };
    // Rows are counted in the order by Valor: 0 is the forecast of 10, 1 and 2 are the payables of
    // 10 and 20, 3 is the settled receivable of 30.
    EXPECT_EQ(estilo(1, "Tipo").backgroundBrush.color(), QColor(Qt::red));
    EXPECT_EQ(estilo(3, "Tipo").backgroundBrush.color(), QColor(Qt::cyan));
    EXPECT_EQ(estilo(2, "S").backgroundBrush.color(), QColor(Qt::red)) << "a pending payable";
    EXPECT_NE(estilo(3, "S").backgroundBrush.color(), QColor(Qt::cyan)) << "a settled receivable";
    EXPECT_TRUE(estilo(0, "Pessoa").font.underline()) << "a forecast";
    EXPECT_FALSE(estilo(1, "Pessoa").font.underline());

    // the order comes back with the window
    janela->close();
    QApplication::processEvents();
    janela = peloMenu<TExclusaoDeDocumentos>("immExclusaoContas");
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->CampoOrdem(), QStringLiteral("Valor"));
    EXPECT_EQ(janela->memFiltro->toPlainText(), QStringLiteral("Histórico: Lote%"));
    // The filter text came back as well, so the search runs without typing it again.
    QTest::mouseClick(janela->btnPesquisar, Qt::LeftButton);
    EXPECT_EQ(linhas(), (QStringList{u"Rcto/10"_qs, u"Pgto/10"_qs, u"Pgto/20"_qs, u"Rcto/30"_qs}));
}

}
