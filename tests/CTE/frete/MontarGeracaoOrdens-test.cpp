// The loading orders' generation window on a real company: the unbilled orders of the sender in
// the period listed (the last day whole), the marks moving the totals, "Gerar" asking for the
// operation and opening the editor on a transport document filled from the marked orders, whose
// save links them so the next search no longer lists them; a cancelled prompt opens nothing.
#include "CTE/frete/ordens/MontarGeracaoOrdens.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <tuple>

namespace {

// The tests run the window against five orders seeded by the fixture: they set the sender and the
// dates, search, then mark rows straight in the window's dataset. Marking needs a search first,
// since it acts on the rows listed. The windows that "Gerar" opens are answered by a callback
// handed to ui::ScopedModalRunner, which tells them apart by type and returns the modal result.
// What the callback sees goes into a list of strings or a counter, checked once the click has
// returned. The ordering clause is tested apart, without the database.
class MontarGeracaoOrdens : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure raised in the base SetUp only leaves that function, so it has
        // to be looked for here before ModuloDados is used.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (100, 'Remetente'), (101, 'Outro'), (201, 'Destino')"));
        // For sender 100 from 2 to 3 March, order 7 drops out by its Numint, 8 by its sender and 9
        // by its date, leaving 5 and 6, worth 150 + 50 = 200. Order 6, at 17:45 on the last day,
        // is listed only if that day counts to its end. The statements run in this order: FILIAL
        // is emptied before '01' goes in, and LOCAL then names that '01'.
        for (const char *sql : {
                 "insert into OrdCarregamentoCT (Numord, Remetente, [Destinatário], [Emissão], Valor, Numint) values "
                 "(5, 100, 201, '2026-03-02 00:00:00', 150, null), (6, 100, 201, '2026-03-03 17:45:00', 50, null), "
                 "(7, 100, 201, '2026-03-02 00:00:00', 80, 999), (8, 101, 201, '2026-03-02 00:00:00', 20, null), "
                 "(9, 100, 201, '2026-03-04 00:00:00', 30, null)",
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('301', 'Fretes')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('10', 'Transporte')",
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('01', 'Matriz', 'MG')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Pátio', '01')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Walks the whole list in its current order and adds a space after each number, so two rows
    // give "5 6 " and an empty list gives "". It moves the cursor and leaves it back at the first
    // row, whatever row was current before.
    static QString Ordens(db::Dataset &d)
    {
        QString r;
        for (d.first(); !d.eof(); d.next())
            r += d.fieldByName(QStringLiteral("Ordem")).value().toString() + u' ';
        d.first();
        return r;
    }
    // The row counts from 0 in the order listed, and must be below the number of rows. The mark
    // goes through edit and post like an operator's, and the tests read the window's totals
    // straight after the post.
    static void Marcar(db::Dataset &d, int linha)
    {
        d.first();
        for (int i = 0; i < linha; ++i)
            d.next();
        d.edit();
        d.fieldByName(QStringLiteral("Marca")).setValue(1);
        d.post();
    }
};

TEST_F(MontarGeracaoOrdens, MarcadasViramUmConhecimento)
{
    TMontarGeracaoOrdens janela(frete::GeracaoDeConhecimento());
    janela.edtRemetente->setText(QStringLiteral("100"));
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 3));
    QTest::mouseClick(janela.btnPesquisar, Qt::LeftButton);
    EXPECT_EQ(Ordens(janela.qryOrdemCarregamento), QStringLiteral("5 6 "));
    EXPECT_DOUBLE_EQ(janela.NaoMarcado, 200);
    // With nothing marked yet there is nothing to generate, so the button starts disabled.
    EXPECT_FALSE(janela.btnAplicar->isEnabled());
    Marcar(janela.qryOrdemCarregamento, 0);
    EXPECT_DOUBLE_EQ(janela.Marcado, 150);
    EXPECT_DOUBLE_EQ(janela.NaoMarcado, 50);
    EXPECT_TRUE(janela.btnAplicar->isEnabled());
    // the three read-only boxes
    for (const auto &[caixa, texto] : {std::pair{janela.Totais.NaoMarcado, "50,00"}, {janela.Totais.Marcado, "150,00"}, {janela.Totais.Diferenca, "100,00"}}) {
        // With 150 marked and 50 unmarked the difference box shows 100,00. The texts are compared
        // as displayed, with a decimal comma.
        EXPECT_EQ(caixa->text(), QString::fromLatin1(texto)) << caixa->objectName().toStdString();
        EXPECT_TRUE(caixa->isReadOnly());
    }

    // Takes four entries in this order: the prompt, the values the editor came filled with, its
    // buttons and focus, and whether "OK" closed it. It is declared before the runner because the
    // callback holds it by reference.
    QStringList vistos;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (auto *p = qobject_cast<TPedeDadosGeracaoCT *>(w)) {
            vistos << QStringLiteral("prompt");
            p->edtOperacao->setText(QStringLiteral("VT"));
            return int(ui::ModalResult::Ok);
        }
        auto *e = dynamic_cast<TEdicaoDocFinanceiro *>(w);
        // Any other window is cancelled without an entry, so if the editor never comes the list
        // stays short and the size check below fails.
        if (!e)
            return int(ui::ModalResult::Cancel);
        db::Dataset &m = e->TabelaEdicao;
        // Read before the callback changes anything, so these are the values the editor was opened
        // with: 150 is order 5 alone, without the 50 of order 6.
        vistos << QStringLiteral("%1 %2 %3 %4")
                      .arg(m.fieldByName(QStringLiteral("REMETENTE")).value().toString(), m.fieldByName(QStringLiteral("OPERACAO")).value().toString(),
                           m.fieldByName(QStringLiteral("VALUNITRP")).value().toString(), m.fieldByName(QStringLiteral("VALORLCTO")).value().toString());
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
        // One row of 150 goes into each of the two sets, equal to the document's value, under the
        // account codes seeded in SetUp.
        for (const auto &[conjunto, coluna, conta] : {std::tuple{"qryDocpagev", "CONTAEV", "301"}, std::tuple{"qryDocpagcc", "CONTACC", "10"}}) {
            db::Dataset *d = e->Conjunto(QString::fromLatin1(conjunto));
            // A row can be appended only to an open dataset, and the editor may already have
            // opened this one.
            if (!d->isActive())
                d->open();
            d->append();
            d->fieldByName(QString::fromLatin1(coluna)).setValue(QString::fromLatin1(conta));
            d->fieldByName(QStringLiteral("VALOR")).setValue(150.0);
            d->post();
        }
        // shown for the operator to finish: the issue date first, the number off, "OK" saves
        // and closes
        e->show();
        // Showing the window and moving the focus take effect through events, so the pending ones
        // are handled before the focus and visibility are read.
        QApplication::processEvents();
        QWidget *foco = QApplication::focusWidget();
        // The focus may sit on the date control itself or on a widget inside it, and there may be
        // no focused widget at all.
        const bool naData = foco && (foco == e->edtDataemi || e->edtDataemi->isAncestorOf(foco));
        // The flags print as 0 or 1: "0 0 0 1" means the two buttons hidden, the number disabled
        // and the focus on the issue date.
        vistos << QStringLiteral("%1 %2|%3 %4 %5 %6")
                      .arg(e->btnAplicar->text(), e->btnCancelar->text())
                      .arg(e->btnLocalizar->isVisible())
                      .arg(e->btnIncluir->isVisible())
                      .arg(e->edtNumint->isEnabled())
                      .arg(naData);
        QTest::mouseClick(e->btnAplicar, Qt::LeftButton);
        vistos << (e->isVisible() ? QStringLiteral("aberto") : QStringLiteral("fechado"));
        // Passes on the result the editor itself set when "OK" was clicked, so the window under
        // test reacts to the real outcome and not to a fixed answer.
        return ui::modalResult(e);
    });
    // The click returns only after both windows were answered. The test does not search again
    // afterwards, so the last check also proves that the window reloads its own list.
    QTest::mouseClick(janela.btnAplicar, Qt::LeftButton);
    // Stops here when entries are missing, since the lines below index the list. The messages
    // presented are printed too, as they tell why a step was refused.
    ASSERT_EQ(vistos.size(), 4) << vistos.join(u'\n').toStdString() << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(vistos[1], QStringLiteral("100 VT 150 150"));
    EXPECT_EQ(vistos[2], QStringLiteral("OK Cancelar|0 0 0 1"));
    EXPECT_EQ(vistos[3], QStringLiteral("fechado")) << presenter.texts().join(u'\n').toStdString();
    // Order 5 began with a null Numint; it must now hold the number of a DOCREC row, whose type is
    // read next.
    const QVariantList d = db::firstRow(ModuloDados->Empresa, QStringLiteral("select Numint from OrdCarregamentoCT where Numord = 5"), {});
    ASSERT_FALSE(d.isEmpty());
    EXPECT_EQ(db::firstRow(ModuloDados->Empresa, QStringLiteral("select Tipo from DOCREC where NUMINT = :N"), {{"N", d.value(0)}}).value(0).toString(),
              QStringLiteral("Conhecimento de transporte"));
    // searched again: the billed order is gone
    EXPECT_EQ(Ordens(janela.qryOrdemCarregamento), QStringLiteral("6 "));
}

TEST_F(MontarGeracaoOrdens, SemRemetenteOuComPerguntaCanceladaNadaAcontece)
{
    TMontarGeracaoOrdens janela(frete::GeracaoDeConhecimento());
    // No sender has been set yet, so the search must end in the message.
    QTest::mouseClick(janela.btnPesquisar, Qt::LeftButton);
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("O remetente deve ser definido")));
    janela.edtRemetente->setText(QStringLiteral("100"));
    janela.edtDe->setDate(QDate(2026, 3, 2));
    // The same day at both ends leaves order 5 alone in the list, so row 0 is that order.
    janela.edtAte->setDate(QDate(2026, 3, 2));
    QTest::mouseClick(janela.btnPesquisar, Qt::LeftButton);
    Marcar(janela.qryOrdemCarregamento, 0);
    int editores = 0;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (qobject_cast<TPedeDadosGeracaoCT *>(w))
            return int(ui::ModalResult::Cancel);
        // Every window other than the prompt is counted, so 0 proves that cancelling the prompt
        // ended the step.
        ++editores;
        return int(ui::ModalResult::Cancel);
    });
    QTest::mouseClick(janela.btnAplicar, Qt::LeftButton);
    EXPECT_EQ(editores, 0);
    EXPECT_EQ(db::firstRow(ModuloDados->Empresa, QStringLiteral("select count(*) from DOCREC"), {}).value(0).toInt(), 0);
    // an empty operation is refused by the prompt itself
    TPedeDadosGeracaoCT pede(nullptr);
    // Called directly on a prompt that was never shown or filled: the refusal is the false
    // returned together with the message.
    EXPECT_FALSE(pede.btnOKClick());
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Todos os dados do conhecimento de transporte a ser gerado devem ser informados")));
}

// The prompt's "Operação": typed in capitals or picked from the operations in use, each shown
// by its description and code; the one picked goes to the new document.
TEST_F(MontarGeracaoOrdens, OperacaoPelaListaDasOperacoes)
{
    // The three rows cover the values of USAR: 'S' and null are offered in the list, 'N' is not.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into OPERACAO (OPERACAO, DESCOPE, USAR) values ('VT', 'Venda de transporte', 'S'), "
                                                   "('FR', 'Frete redespacho', null), ('XX', 'Fora de uso', 'N')"));
    TMontarGeracaoOrdens janela(frete::GeracaoDeConhecimento());
    janela.edtRemetente->setText(QStringLiteral("100"));
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 2));
    QTest::mouseClick(janela.btnPesquisar, Qt::LeftButton);
    Marcar(janela.qryOrdemCarregamento, 0);
    QStringList vistos;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (auto *p = qobject_cast<TPedeDadosGeracaoCT *>(w)) {
            TDBEdicaoPesquisa *lista = p->cbxOperacao;
            // Without the list the prompt is cancelled and nothing is recorded, so the final
            // comparison fails instead of the test crashing on a null pointer.
            if (!lista)
                return int(ui::ModalResult::Cancel);
            QStringList titulos, linhas;
            // Each entry is split at its tabs: the first part is the field and the text from the
            // third part on is the title, giving "DESCOPE=Descrição". The middle part is ignored.
            for (const QString &coluna : lista->Selected)
                titulos << coluna.section(u'\t', 0, 0) + u'=' + coluna.section(u'\t', 2);
            auto *modelo = lista->model();
            // Column 0 is the description and column 1 the code, trimmed in case it comes padded.
            // The rows are expected by description, "Frete redespacho" first, although VT was
            // inserted before it.
            for (int r = 0; r < lista->count(); ++r)
                linhas << modelo->index(r, 0).data().toString() + u'|' + modelo->index(r, 1).data().toString().trimmed();
            vistos << titulos.join(u' ') << linhas.join(u' ');
            p->show();
            // Typed in small letters on purpose: the edit must turn them into "VT" and the list
            // beside it must move to that operation's description.
            QTest::keyClicks(p->edtOperacao, QStringLiteral("vt"));
            vistos << p->edtOperacao->text() + u'|' + lista->currentText();
            // picked from the list: its code typed beside it
            lista->setFocus();
            QApplication::processEvents();
            const int fr = lista->findText(QStringLiteral("Frete redespacho"));
            lista->setCurrentIndex(fr);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the signal is sent by hand to complete the pick.
            emit lista->activated(fr);
            vistos << p->edtOperacao->text();
            return int(ui::ModalResult::Ok);
        }
        // The code left by the pick, FR and not the VT typed earlier, must reach the document. The
        // editor is then cancelled, so nothing is saved.
        if (auto *e = dynamic_cast<TEdicaoDocFinanceiro *>(w))
            vistos << e->TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).asString();
        return int(ui::ModalResult::Cancel);
    });
    QTest::mouseClick(janela.btnAplicar, Qt::LeftButton);
    EXPECT_EQ(vistos, (QStringList{QString::fromUtf8("DESCOPE=Descrição OPERACAO=Operação"),
                                   QStringLiteral("Frete redespacho|FR Venda de transporte|VT"), QStringLiteral("VT|Venda de transporte"),
                                   QStringLiteral("FR"), QStringLiteral("FR")}))
        << presenter.texts().join(u'\n').toStdString();
}

// A mark taken back keeps "Gerar" enabled, and pressing it opens the editor for the sender at 0.
TEST_F(MontarGeracaoOrdens, MarcaDesfeitaAbreOEditorEmZero)
{
    TMontarGeracaoOrdens janela(frete::GeracaoDeConhecimento());
    janela.edtRemetente->setText(QStringLiteral("100"));
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 3));
    QTest::mouseClick(janela.btnPesquisar, Qt::LeftButton);
    Marcar(janela.qryOrdemCarregamento, 0);
    // The cursor is still on the row just marked, so this clears that same mark without moving.
    janela.qryOrdemCarregamento.edit();
    janela.qryOrdemCarregamento.fieldByName(QStringLiteral("Marca")).setValue(0);
    janela.qryOrdemCarregamento.post();
    EXPECT_DOUBLE_EQ(janela.Marcado, 0);
    // Qt ignores clicks on a disabled button, so the rest of the test would prove nothing if this
    // failed.
    ASSERT_TRUE(janela.btnAplicar->isEnabled());
    QStringList vistos;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (auto *p = qobject_cast<TPedeDadosGeracaoCT *>(w)) {
            p->edtOperacao->setText(QStringLiteral("VT"));
            return int(ui::ModalResult::Ok);
        }
        // The value is read as a number, so a null and a zero both appear as 0.
        if (auto *e = dynamic_cast<TEdicaoDocFinanceiro *>(w))
            vistos << e->TabelaEdicao.fieldByName(QStringLiteral("REMETENTE")).value().toString() + u' '
                          + QString::number(e->TabelaEdicao.fieldByName(QStringLiteral("VALUNITRP")).value().toDouble());
        return int(ui::ModalResult::Cancel);
    });
    QTest::mouseClick(janela.btnAplicar, Qt::LeftButton);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("100 0")}) << presenter.texts().join(u'\n').toStdString();
    // Orders 5, 6, 8 and 9 are still free, and 7 was seeded with a Numint, so the cancelled editor
    // linked none.
    EXPECT_EQ(db::firstRow(ModuloDados->Empresa, QStringLiteral("select count(*) from OrdCarregamentoCT where Numint is null"), {}).value(0).toInt(),
              4);
}

// The list's order is one of its own columns then the issue date, anything else the date alone.
TEST(OrdemDasOrdens, SoAsColunasDaLista)
{
    const QStringList colunas{QStringLiteral("Marca"), QStringLiteral("Ordem"), QString::fromUtf8("Emissão"), QStringLiteral("Valor total")};
    const struct {
        const char *coluna, *ordem;
    } casos[] = {
        {"", "ORDER BY [Emissão]"},
        {"Emissão", "ORDER BY [Emissão]"},
        {"valor total", "ORDER BY [Valor total],[Emissão]"},
        {"Ordem", "ORDER BY [Ordem],[Emissão]"},
        {"Valor total]; delete from DOCREC --", "ORDER BY [Emissão]"},
    };
    // "valor total" shows that case is ignored and that the clause takes the spelling of the list.
    // "Emissão" is not repeated after itself. The last case begins with a column's name but is not
    // equal to one, so none of its text enters the clause.
    for (const auto &c : casos)
        EXPECT_EQ(frete::OrdemDasOrdens(QString::fromUtf8(c.coluna), colunas), QString::fromUtf8(c.ordem)) << c.coluna;
}

// A title clicked orders the list and is kept for the next search; the filter narrows it; the
// current order's lines are listed below it; the twins list their own tables.
TEST_F(MontarGeracaoOrdens, OrdemFiltroEItensDaOrdem)
{
    // The lines add up to their orders: 100 + 50 = 150 for order 5 and 50 for order 6. The REF
    // rows supply the Ident shown with each line.
    for (const char *sql : {"insert into REF (Numref, Codref, Ident, Tipo) values (31, 'S31', 'Carga', 'S'), (32, 'S32', 'Descarga', 'S')",
                            "insert into OrdCarregamentoCTit (Numord, Numref, Valor, Data) values (5, 31, 100, '2026-03-02 00:00:00'), "
                            "(5, 32, 50, '2026-03-02 00:00:00'), (6, 31, 50, '2026-03-03 00:00:00')"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TMontarGeracaoOrdens janela(frete::GeracaoDeConhecimento());
    janela.edtRemetente->setText(QStringLiteral("100"));
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 4));
    // Passing a column stands for the click on its title. Up to 4 March order 9 is listed too, and
    // the values 30, 50 and 150 give 9, 6, 5.
    janela.Pesquisar(QStringLiteral("Valor total"));
    EXPECT_EQ(Ordens(janela.qryOrdemCarregamento), QStringLiteral("9 6 5 "));
    // the ordered column's title in the info colour, the others in cream
    ui::DatasetModel *modelo = janela.grdOrdemCarregamento->datasetModel();
    // Finds the column by its title at each call and reads the header's background, which is where
    // the window shows the ordering.
    const auto corDoTitulo = [modelo](const QString &coluna) {
        return modelo->headerData(modelo->columnOf(coluna), Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color().name();
    };
    EXPECT_EQ(corDoTitulo(QStringLiteral("Valor total")), QStringLiteral("#ffffe1"));
    EXPECT_EQ(corDoTitulo(QString::fromUtf8("Emissão")), QStringLiteral("#fffbf0"));
    // the current order's lines follow it
    janela.qryOrdemCarregamento.last();
    // The last row by value is order 5, which has two lines. Order 6 has one and order 9 none, so
    // the count shows that the lines moved with the cursor.
    EXPECT_EQ(janela.qryOrdemCarregamentoit.recordCount(), 2);
    EXPECT_EQ(janela.qryOrdemCarregamentoit.fieldByName(QStringLiteral("Ident")).asString(), QStringLiteral("Carga"));
    // "Pesquisar" keeps the order clicked
    janela.Pesquisar();
    EXPECT_EQ(Ordens(janela.qryOrdemCarregamento), QStringLiteral("9 6 5 "));
    janela.Pesquisar(QString::fromUtf8("Emissão"));
    EXPECT_EQ(Ordens(janela.qryOrdemCarregamento), QStringLiteral("5 6 9 "));
    // A value, a colon and nothing after it is a range open at the top: from 40 up, order 9 at 30
    // goes while 50 and 150 stay, still in the date order chosen just before.
    janela.memFiltro->setPlainText(QStringLiteral("Valor total: 40:"));
    janela.Pesquisar();
    EXPECT_EQ(Ordens(janela.qryOrdemCarregamento), QStringLiteral("5 6 "));
    TMontarGeracaoOrdens servico(frete::GeracaoDeNotaDeServico());
    EXPECT_EQ(QString::fromUtf8(servico.Tipo.TituloDaListagem), QString::fromUtf8("Geração de Nota Fiscal de Serviço: Prévia"));
}

}
