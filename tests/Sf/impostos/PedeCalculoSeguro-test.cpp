// The insurance of a transport document from the invoices it carries: the dialog's rows written
// back over the origin documents by position, as typed (a value cleared stays 0, counted so),
// the surplus deleted, a row left empty not written; a deleted origin leaves the goods' value; the percentage kept for the
// next opening; an empty document gives 0.
#include "Sf/impostos/PedeCalculoSeguro.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QLocale>
#include <QTableWidget>

#include <functional>

namespace pedecalculoseguro_teste {

class PedeCalculoSeguro : public ModuloConectado {
protected:
    // Puts the row in edit only when it is not being edited already, so it serves both a row just
    // appended and a stored one. It never posts: the caller does that when the row must be stored.
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    static double Num(const db::Dataset &d, const char *campo) { return d.fieldByName(QString::fromUtf8(campo)).asFloat(); }
    // Formats with the default locale, so the expected total follows the separators of the machine
    // that runs the test.
    static QString Dinheiro(double v) { return QLocale().toString(v, 'f', 2); }
};

TEST_F(PedeCalculoSeguro, OSeguroPelasNotasTransportadas)
{
    // The insurance is the goods' value times the percentage over 100: 4000 × 0.3 / 100 = 12.
    // Clearing the second of three values leaves 1500, hence 4.5, with three rows still there.
    // Removing the first grid row moves 2500 and 500 up to the first two origins and deletes the
    // third: 3000 × 0.5 / 100 = 15. Grid column 4 holds the value.
    const struct {
        const char *caso;
        std::vector<double> notas;
        std::function<void(TPedeCalculoSeguro &)> editar;
        double percentual;
        int linhas;
        double mercadorias, seguro;
        std::vector<double> valores;
    } casos[] = {
        {"três notas a 0,3 %", {1000, 2500, 500}, [](TPedeCalculoSeguro &) {}, 0.3, 3, 4000, 12, {1000, 2500, 500}},
        {"uma zerada fica 0,00", {1000, 2500, 500}, [](TPedeCalculoSeguro &d) { d.grdDocori->item(1, 4)->setText(QString()); }, 0.3, 3, 1500,
         4.5, {1000, 0, 500}},
        {"uma de três excluída: a última sai, as outras reescritas em ordem", {1000, 2500, 500},
         [](TPedeCalculoSeguro &d) { d.grdDocori->removeRow(0); }, 0.5, 2, 3000, 15, {2500, 500}},
        {"sem notas", {}, [](TPedeCalculoSeguro &) {}, 0.3, 0, 0, 0, {}},
        {"uma linha incluída e deixada vazia não é nota", {1000}, [](TPedeCalculoSeguro &d) { d.IncluirNota(); }, 0.3, 1, 1000, 3, {1000}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new editor for each case, so no origin rows carry over from the case before.
        TEdicaoDocFinanceiro e(nullptr, 21, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e.NaoInicializado());
        db::Dataset *origens = e.Conjunto(QStringLiteral("qryDocori"));
        ASSERT_TRUE(origens && origens->isActive());
        // Interativo is off while the rows are seeded and on again before the click that opens the
        // dialog.
        e.Interativo = false;
        int numero = 10;
        for (double v : c.notas) {
            origens->append();
            Por(*origens, "CODDOC", QStringLiteral("NF"));
            Por(*origens, "NUMDOC", numero++);
            Por(*origens, "VALOR", v);
            origens->post();
        }
        e.Interativo = true;
        QString total;
        // The runner answers the modal dialog in place of a user, so it must be in scope before
        // the click. A window of another type is cancelled, which leaves total empty and the
        // expected figures unmet.
        ui::ScopedModalRunner runner([&](QWidget *janela) {
            auto *d = qobject_cast<TPedeCalculoSeguro *>(janela);
            if (!d)
                return int(ui::ModalResult::Cancel);
            double soma = 0;
            for (double v : c.notas)
                soma += v;
            // The total is read before c.editar changes the grid, so it is compared with the sum
            // of the values as seeded.
            total = d->lblTotal->text();
            EXPECT_EQ(total, QStringLiteral("Total: ") + Dinheiro(soma));
            c.editar(*d);
            d->edtPercSeguro->setValue(c.percentual);
            return int(ui::ModalResult::Ok);
        });
        // The dialog is opened, answered and closed inside this call, so the results can be read
        // right after it.
        e.lblCalcularSeguroClick();
        EXPECT_EQ(origens->recordCount(), c.linhas);
        std::vector<double> valores;
        // Walks the origins in their own order, because the rows are matched by position: after a
        // deletion the values must read 2500, 500.
        for (origens->first(); !origens->eof(); origens->next())
            valores.push_back(Num(*origens, "VALOR"));
        EXPECT_EQ(valores, c.valores);
        EXPECT_NEAR(Num(e.TabelaEdicao, "VALMERCTRP"), c.mercadorias, 1e-9);
        EXPECT_NEAR(Num(e.TabelaEdicao, "SEGURO"), c.seguro, 1e-9);
        // the percentage is there at the next opening
        TPedeCalculoSeguro outro;
        // A dialog built without an editor still knows the percentage, so it is kept outside both.
        // One case uses 0.5 between others at 0.3, so the kept figure has to follow each OK.
        EXPECT_NEAR(outro.Percentual(), c.percentual, 1e-9);
    }
}

TEST_F(PedeCalculoSeguro, CancelarNaoMudaNadaEExcluirOrigemTiraDoValor)
{
    TEdicaoDocFinanceiro e(nullptr, 21, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset *origens = e.Conjunto(QStringLiteral("qryDocori"));
    ASSERT_TRUE(origens && origens->isActive());
    e.Interativo = false;
    origens->append();
    Por(*origens, "VALOR", 100.0);
    origens->post();
    // Set by hand to agree with the one origin of 100, so that both the Cancel and the deletion
    // start from a known figure.
    Por(e.TabelaEdicao, "VALMERCTRP", 100.0);
    e.Interativo = true;
    // the transport tab's label opens the dialog
    auto *calcular = e.findChild<QLabel *>(QStringLiteral("lblCalcularSeguro"));
    ASSERT_TRUE(calcular);
    int aberturas = 0;
    // Types 5 over the value and then cancels, so an edit that leaked through would show as 5 in
    // the origin or in the goods' value.
    ui::ScopedModalRunner contagem([&](QWidget *janela) {
        aberturas += qobject_cast<TPedeCalculoSeguro *>(janela) ? 1 : 0;
        if (auto *d = qobject_cast<TPedeCalculoSeguro *>(janela))
            d->grdDocori->item(0, 4)->setText(QStringLiteral("5"));
        return int(ui::ModalResult::Cancel);
    });
    // Emits the signal a click on the link would give, which tests the label's connection as well
    // as the dialog.
    emit calcular->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(aberturas, 1);
    // Makes the origin the current row, both for the reading below and for the remove() that
    // follows.
    origens->first();
    EXPECT_NEAR(Num(*origens, "VALOR"), 100, 1e-9);
    EXPECT_NEAR(Num(e.TabelaEdicao, "VALMERCTRP"), 100, 1e-9);
    // the only document deleted: nothing carried
    origens->remove();
    // No dialog is opened here: the deletion alone must bring the goods' value from 100 to 0.
    EXPECT_NEAR(Num(e.TabelaEdicao, "VALMERCTRP"), 0, 1e-9);
}

// Enter outside the grid hands the focus on and never presses OK; in the grid it goes to the
// next column, and on "Descrição" of a row without a document type it leaves the grid.
TEST_F(PedeCalculoSeguro, TeclaEnter)
{
    // Follows the grid's column order, so cValor is 4, the column the other tests address by
    // number.
    enum { cDocumento, cDescricao, cNumero, cSerie, cValor, cEmissao, cChave };
    // The documento text decides only on cDescricao: empty, Enter leaves the grid and the current
    // cell goes back to the first column. From cNumero an empty type makes no difference, and from
    // cChave Enter wraps to column 0 of the next row.
    const struct {
        const char *caso;
        const char *documento;
        int linha, coluna;
        bool naGrade;
        int linhaDepois, colunaDepois;
    } casos[] = {
        {"descrição sem documento: sai da grade", "", 0, cDescricao, false, 0, cDocumento},
        {"descrição com documento: segue", "NF", 0, cDescricao, true, 0, cNumero},
        {"outra coluna sem documento: segue", "", 0, cNumero, true, 0, cSerie},
        {"última coluna: a linha seguinte", "NF", 0, cChave, true, 1, cDocumento},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TPedeCalculoSeguro d;
        // Two rows, so that Enter on the last column of the first has a row to go to.
        d.IncluirNota();
        d.IncluirNota();
        d.grdDocori->setItem(c.linha, cDocumento, new QTableWidgetItem(QString::fromUtf8(c.documento)));
        d.show();
        // Keyboard focus is given only in an active window; without this wait the focus checks
        // could fail at random.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.grdDocori->setFocus();
        d.grdDocori->setCurrentCell(c.linha, c.coluna);
        QTest::keyClick(d.grdDocori, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget() == d.grdDocori, c.naGrade);
        // leaving the grid it lands on the percentage
        if (!c.naGrade)
            EXPECT_EQ(QApplication::focusWidget(), d.edtPercSeguro);
        EXPECT_EQ(d.grdDocori->currentRow(), c.linhaDepois);
        EXPECT_EQ(d.grdDocori->currentColumn(), c.colunaDepois);
        EXPECT_TRUE(d.isVisible());
        // Visible with result 0 means the key neither accepted nor closed the dialog.
        EXPECT_EQ(d.result(), 0);
    }
    TPedeCalculoSeguro d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.edtPercSeguro->setFocus();
    QTest::keyClick(d.edtPercSeguro, Qt::Key_Return);
    // From the percentage, Enter moves on to a push button without clicking it; only the second
    // Enter, sent to that button, accepts the dialog.
    EXPECT_NE(QApplication::focusWidget(), d.edtPercSeguro);
    EXPECT_TRUE(d.isVisible());
    // a button takes Enter as its click
    auto *ok = qobject_cast<QPushButton *>(QApplication::focusWidget());
    ASSERT_TRUE(ok) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

// The type column's list: every document type by description, code and kind, the code kept in
// upper case and its description shown beside.
TEST_F(PedeCalculoSeguro, ListaDosTiposDeDocumento)
{
    // The code nfe is stored in lower case to show the change to NFE, and inserted first so that
    // insertion order cannot pass for order by description.
    ModuloDados->Geral.execute(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('nfe', 'Nota fiscal eletrônica', 'Nota'), "
                                                 "('CTR', 'Conhecimento', 'Transporte')"));
    TPedeCalculoSeguro d;
    d.IncluirNota();
    d.show();
    d.grdDocori->setCurrentCell(0, 0);
    // editItem needs an item in the cell, so an empty one is set first; the grid owns it.
    d.grdDocori->setItem(0, 0, new QTableWidgetItem);
    d.grdDocori->editItem(d.grdDocori->item(0, 0));
    // The combo box is the cell's editor, so it exists only once editItem has opened the cell.
    auto *lista = d.grdDocori->findChild<QComboBox *>(QStringLiteral("cbxCoddoc"));
    ASSERT_NE(lista, nullptr);
    const QAbstractItemModel *m = lista->model();
    ASSERT_EQ(m->columnCount(), 3);
    QStringList linhas;
    for (int r = 0; r < m->rowCount(); ++r)
        linhas << m->index(r, 0).data().toString() + u'|' + m->index(r, 1).data().toString() + u'|' + m->index(r, 2).data().toString();
    // Looks for the two inserted rows instead of comparing the whole list, so other document types
    // in the table do no harm.
    EXPECT_TRUE(linhas.contains(QStringLiteral("Conhecimento|CTR|Transporte"))) << linhas.join(u'\n').toStdString();
    EXPECT_LT(linhas.indexOf(QStringLiteral("Conhecimento|CTR|Transporte")), linhas.indexOf(QString::fromUtf8("Nota fiscal eletrônica|nfe|Nota")));
    // The list is searched by the code as stored, still in lower case; the upper case comes with
    // the write into the cell.
    lista->setCurrentIndex(lista->findText(QStringLiteral("nfe")));
    // Commits the choice straight through the delegate, with no need to move the focus; this one
    // call fills both the code and the description beside it.
    d.grdDocori->itemDelegateForColumn(0)->setModelData(lista, d.grdDocori->model(), d.grdDocori->model()->index(0, 0));
    EXPECT_EQ(d.grdDocori->item(0, 0)->text(), QStringLiteral("NFE"));
    EXPECT_EQ(d.grdDocori->item(0, 1)->text(), QString::fromUtf8("Nota fiscal eletrônica"));
}

} // namespace pedecalculoseguro_teste
