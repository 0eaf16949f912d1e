// The observations dialog with its standard history texts, and the list and printout of a
// quote's items whose price a readjustment raised.
#include "../../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Sf/editor/EdicaoDocFinanceiroObs.h"
#include "Sf/itens/MostraItensAlterados.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

// Drives both windows without a user: a scoped modal runner takes the place of each modal dialog,
// acts on its widgets and returns the result a click would give. The observations tests follow the
// text through the cursor, a selection and a cancelled dialog. The readjustment test fills the
// tables, opens the list for one quote and day, and compares the grid with the prepared report
// built from it.
class ObservacoesEItensAlterados : public ModuloConectado {
protected:
    static void Executar(const char *sql) { ModuloDados->Empresa.execute(QString::fromUtf8(sql)); }
    // The lookup of standard texts answered with the row of `texto`.
    static int EscolherHistorico(TEdicaoDocFinanceiroObs &j, const QString &texto)
    {
        // Stops with the dataset on the matching row, because that current row is what the caller
        // goes on to use after Ok. If no row matches, the loop runs to the end and the lookup
        // counts as cancelled.
        db::Dataset &d = j.qryBuscarHistoricoPadrao;
        for (d.first(); !d.eof(); d.next())
            if (d.fieldByName(QStringLiteral("A03_DESHST")).asString() == texto)
                return int(ui::ModalResult::Ok);
        return int(ui::ModalResult::Cancel);
    }
};

TEST_F(ObservacoesEItensAlterados, HistoricoPadraoEntraNoCursorOuSobreASelecao)
{
    Executar("insert into LCBA3 (A03_DESHST) values ('Pagamento de aluguel'), ('Texto padrão')");
    TEdicaoDocFinanceiroObs j;
    j.edtObservacoes->setPlainText(QStringLiteral("Antes  depois"));
    QTextCursor c = j.edtObservacoes->textCursor();
    // Position 6 lies between the two spaces, as "Antes" takes 0 to 4 and the first space 5. The
    // text inserted there ends up with one space on each side.
    c.setPosition(6);
    // textCursor() hands out a copy, so moving it changes nothing in the box until it is set back.
    j.edtObservacoes->setTextCursor(c);
    QString titulo;
    ui::ScopedModalRunner escolha([&](QWidget *w) {
        titulo = w->objectName();
        // Confirms that the window being run is the table lookup and not some other dialog.
        EXPECT_NE(qobject_cast<TConsultaTabela *>(w), nullptr);
        return EscolherHistorico(j, QString::fromUtf8("Texto padrão"));
    });
    j.ppiBuscarHistoricoPadraoClick();
    EXPECT_EQ(j.edtObservacoes->toPlainText(), QString::fromUtf8("Antes Texto padrão depois")) << "no line breaks around it";

    // over a selection, it replaces it
    c.setPosition(0);
    // KeepAnchor leaves the anchor at 0 while the position goes to 5, which selects "Antes".
    // Without it the caret would only move and the new text would be inserted beside the old word.
    c.setPosition(5, QTextCursor::KeepAnchor);
    j.edtObservacoes->setTextCursor(c);
    // This runner is created while the first is still alive, and the newer one has to answer the
    // lookup from here on.
    ui::ScopedModalRunner outra([&](QWidget *) { return EscolherHistorico(j, QStringLiteral("Pagamento de aluguel")); });
    j.ppiBuscarHistoricoPadraoClick();
    EXPECT_EQ(j.edtObservacoes->toPlainText(), QString::fromUtf8("Pagamento de aluguel Texto padrão depois"));

    // a cancelled lookup leaves the text
    ui::ScopedModalRunner cancelar([](QWidget *) { return int(ui::ModalResult::Cancel); });
    j.ppiBuscarHistoricoPadraoClick();
    EXPECT_EQ(j.edtObservacoes->toPlainText(), QString::fromUtf8("Pagamento de aluguel Texto padrão depois"));
}

TEST_F(ObservacoesEItensAlterados, CancelarNaoDevolveOTexto)
{
    QString texto = QStringLiteral("como estava");
    ui::ScopedModalRunner cancelar([](QWidget *w) {
        // The dialog's text is changed before it is rejected, so the test proves that the edit is
        // dropped and not merely that nothing was typed.
        static_cast<TEdicaoDocFinanceiroObs *>(w)->edtObservacoes->setPlainText(QStringLiteral("outro"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditarObservacoes(nullptr, texto));
    EXPECT_EQ(texto, QStringLiteral("como estava"));
    ui::ScopedModalRunner ok([](QWidget *w) {
        static_cast<TEdicaoDocFinanceiroObs *>(w)->edtObservacoes->setPlainText(QStringLiteral("outro"));
        return int(QDialog::Accepted);
    });
    // The same edit, now accepted, must reach the caller's string through the reference.
    EXPECT_TRUE(EditarObservacoes(nullptr, texto));
    EXPECT_EQ(texto, QStringLiteral("outro"));
}

TEST_F(ObservacoesEItensAlterados, SoOsItensReajustadosNoDiaComPrecoMaior)
{
    // Quote 21 keeps items 1 and 3 for 7 April: 1000 to 1200 at 10:30 and 2000 to 2500 at
    // midnight, so the time of day must not matter. Item 2 fell from 100 to 90, and item 4 rose on
    // the 6th.
    for (const char *s : {
             "insert into REF (Numref, Codref, Ident) values (1, 'MES-01', 'Mesa'), (2, 'CAD-02', 'Cadeira'), (3, 'ARM-03', 'Armário')",
             "insert into COR (\"Código\", \"Descrição\") values ('NOG', 'Nogueira')",
             // 2026-04-07 raised two items of two rooms; one lowered; one raised on another day; another quote
             "insert into \"Orçamentoit\" (NUMORC, NUMREF, Item, Ambiente, COR, ValorBruto, PrecoAntigo, DataReajuste, Ordem) values "
             "(21, 1, 1, 'Sala', 'NOG', 1200, 1000, '2026-04-07 10:30:00', 1), "
             "(21, 2, 2, 'Sala', null, 90, 100, '2026-04-07 10:30:00', 2), "
             "(21, 3, 3, 'Quarto', null, 2500, 2000, '2026-04-07 00:00:00', 3), "
             "(21, 2, 4, 'Quarto', null, 130, 100, '2026-04-06 00:00:00', 4), "
             "(22, 1, 1, 'Sala', null, 1300, 1000, '2026-04-07 00:00:00', 1)",
         })
        Executar(s);
    TMostraItensAlterados j;
    // Brackets and an apostrophe are in the name to show that the report prints it letter for
    // letter, neither evaluating nor cutting it.
    j.Firma = QStringLiteral("Firma [Exemplo] d'Oeste");
    j.Abrir(21, QDate(2026, 4, 7));
    ASSERT_EQ(j.grdItens->rowCount(), 2);
    QStringList linhas;
    for (int l = 0; l < j.grdItens->rowCount(); ++l) {
        QStringList c;
        // Each cell is dereferenced, so the grid needs an item even where the colour is null. That
        // cell appears as nothing between two bars, as in "Armário||2.000,00".
        for (int k = 0; k < j.grdItens->columnCount(); ++k)
            c << j.grdItens->item(l, k)->text();
        linhas << c.join(u'|');
    }
    EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("1|Sala|MES-01|Mesa|Nogueira|1.000,00|1.200,00"),
                                   QString::fromUtf8("3|Quarto|ARM-03|Armário||2.000,00|2.500,00")}));
    TMostraItensAlteradosVisualizacao *previa = j.btnImprimirClick();
    ASSERT_NE(previa, nullptr);
    // The prepared pages are taken from the preview window, so they are read before it is closed.
    const report::PreparedReport &r = previa->Preparado();
    // value(0) gives an empty string when the report has no such text, so the comparison fails
    // instead of reading past the list.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("memTitulo")).value(0), QString::fromUtf8("Itens com preço reajustado no orçamento 21"));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("memFirma")).value(0), QStringLiteral("Firma [Exemplo] d'Oeste"));
    // The room is printed once per group, hence two names for two items in different rooms.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("memAmbiente")), (QStringList{QStringLiteral("Sala"), QStringLiteral("Quarto")}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("DetPrecoNovo")), (QStringList{QStringLiteral("1.200,00"), QStringLiteral("2.500,00")}));
    previa->close();
    // a quote readjusted on another day lists nothing
    j.Abrir(21, QDate(2026, 4, 8));
    // The same window is opened again, so this also shows that the two rows of the first call are
    // cleared.
    EXPECT_EQ(j.grdItens->rowCount(), 0);
}

} // namespace
