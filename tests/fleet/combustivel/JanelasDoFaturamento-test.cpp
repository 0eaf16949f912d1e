// The billing and reversal windows on a real company database: the list of a supplier's
// unbilled fuellings, the marks and totals, the payable generated, and its reversal.
#include "fleet/combustivel/JanelasDoFaturamento.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Sf/consultas/DocFinanceiroConsulta.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the billing and reversal windows the way an operator does, then reads the database to see
// what was written. A search fills the grid with one supplier's unbilled fuellings, marking rows
// feeds the totals, and Gerar opens the payable editor, whose modal loop is replaced here by a
// function that fills fields and clicks. The fuellings are linked to the payable through ID_Docpag
// when the editor saves, and the reversal clears that link. The steps inside a test build on the
// rows left by the ones before.
class JanelasDoFaturamento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // Of supplier 70, 201 and 202 can be listed: 203 already carries a billing's number, 204
        // belongs to supplier 71 and 205 is of another kind. 202 is complete, its cost centre
        // covering its 50, while 201 has a category of 100 and no cost centre, which is what the
        // editor test relies on.
        for (const char *sql : {
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, VALORLCTO, ID_Docpag) values "
                 "(201, 'Abastecimento externo', 70, '2024-03-05', 100, null), (202, 'Abastecimento externo', 70, '2024-03-02', 50, null), "
                 "(203, 'Abastecimento externo', 70, '2024-03-03', 30, 999), (204, 'Abastecimento externo', 71, '2024-03-03', 30, null), "
                 "(205, 'Entrada', 70, '2024-03-03', 10, null)",
                 "insert into DOCPAGCP (NUMINT, NUMREF, QTDE, VALOR) values (201, 5, 20, 100), (202, 5, 10, 50)",
                 "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (201, '3.1', 100), (202, '3.1', 50)",
                 "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (202, '3.1', 'OB1', 50)"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // Every message is answered with Ok, so a refusal doesn't leave the test waiting for a
        // click; the texts stay readable in presenter.
        presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Ok; };
    }
    double Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).asFloat();
    }
};

TEST_F(JanelasDoFaturamento, ListaMarcaGeraEEstorna)
{
    TMontarFaturamentoAbastecimento janela;
    // Before a supplier is filled in, the search throws instead of listing.
    EXPECT_THROW(janela.Pesquisar(), EErro);
    janela.edtFornecedor->setText(QStringLiteral("70"));
    janela.edtDe->setDate(QDate(2024, 3, 1));
    janela.edtAte->setDate(QDate(2024, 3, 31));
    // a column outside the list's never reaches the statement
    janela.Pesquisar(QStringLiteral("Valor]; delete from DOCPAG; --"));
    ASSERT_EQ(janela.qryAbastecimento.recordCount(), 2);
    // By value, 202 at 50 comes before 201 at 100, and the cursor stays on it; the clicks and
    // Marcar below act on that first row.
    janela.Pesquisar(QStringLiteral("Valor"));
    // the order's title in the info colour, the others in cream
    const auto corDoTitulo = [&janela](const char *campo) {
        ui::DatasetModel *m = janela.grdAbastecimento->datasetModel();
        return m->headerData(m->columnOf(QString::fromUtf8(campo)), Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(corDoTitulo("Valor"), QColor(255, 255, 225));
    EXPECT_EQ(corDoTitulo("Emissão"), QColor(255, 251, 240));
    EXPECT_EQ(janela.qryAbastecimento.fieldByName(QStringLiteral("Interno")).asInteger(), 202);
    EXPECT_FALSE(janela.btnGerar->isEnabled());
    // the "Marca" box of the row: a click ticks it, a second clears it, the totals following
    janela.show();
    QAbstractItemView *grade = janela.grdAbastecimento;
    // The cell has a rectangle to click once the window is laid out, hence show() beforehand; row
    // 0, column 0 is the mark of the first fuelling.
    const auto clicarNaMarca = [grade] {
        const QRect celula = grade->visualRect(grade->model()->index(0, 0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    };
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Marca"));
    clicarNaMarca();
    EXPECT_EQ(janela.lblMarcado->text(), QStringLiteral("Marcado: 50,00"));
    clicarNaMarca();
    EXPECT_EQ(janela.lblMarcado->text(), QStringLiteral("Marcado: 0,00"));
    // Marks the current row, 202, rather than the whole list: the total is 50,00 and not 150,00.
    janela.Marcar(true);
    EXPECT_TRUE(janela.btnGerar->isEnabled());
    EXPECT_EQ(janela.lblMarcado->text(), QStringLiteral("Marcado: 50,00"));
    // The test enters no amount to compare with, so the difference is the marked 50,00 with a
    // minus sign.
    EXPECT_EQ(janela.lblDiferenca->text(), QString::fromUtf8("Diferença: -50,00"));
    // "Gerar" shows the payable in the kind-30 editor; given up there, nothing is billed
    const auto editorDe = [](QWidget *w) {
        auto *e = dynamic_cast<TEdicaoDocFinanceiro *>(w);
        EXPECT_NE(e, nullptr) << w->windowTitle().toStdString();
        return e;
    };
    {
        // The runner stands in for the modal loop while it is in scope, and the number its
        // function returns is the modal result; the braces end it before the next one is
        // installed.
        ui::ScopedModalRunner editor([&](QWidget *w) {
            editorDe(w);
            return int(ui::ModalResult::Cancel);
        });
        EXPECT_EQ(janela.Gerar(), 0);
    }
    EXPECT_EQ(janela.qryAbastecimento.recordCount(), 2);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where Tipo = 'Simples faturamento'")), 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag is not null and NUMINT <> 203")), 0);
    EXPECT_TRUE(janela.btnGerar->isEnabled());
    EXPECT_TRUE(janela.grdAbastecimento->isEnabled());
    // completed by the operator and saved with "OK"
    int pagar = 0;
    {
        ui::ScopedModalRunner editor([&](QWidget *w) {
            TEdicaoDocFinanceiro *e = editorDe(w);
            if (!e)
                return int(ui::ModalResult::Cancel);
            // The list is locked while the editor is open, so the marks can't change under the
            // payable being typed.
            EXPECT_FALSE(janela.grdAbastecimento->isEnabled());
            EXPECT_FALSE(e->btnLocalizar->isVisibleTo(e));
            EXPECT_FALSE(e->btnIncluir->isVisibleTo(e));
            EXPECT_EQ(e->btnAplicar->text(), QStringLiteral("OK"));
            EXPECT_EQ(e->btnCancelar->text(), QStringLiteral("Cancelar"));
            EXPECT_FALSE(e->edtNumint->isEnabled());
            // The date control may hand the focus to an inner field, so a descendant counts as
            // well as the control itself.
            QWidget *foco = e->focusWidget();
            EXPECT_TRUE(foco == e->edtDataemi || e->edtDataemi->isAncestorOf(foco));
            EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).asInteger(), 70);
            // The issue date comes from the server's clock, not from the period searched.
            EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date(), ModuloDados->ObterDataHoraServidor().date());
            e->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
            e->TabelaEdicao.fieldByName(QStringLiteral("NUMDOC")).setValue(4711);
            e->btnAplicar->click();
            // A click may be refused, so the result follows Gravou() and not the click; on Cancel,
            // Gerar would return 0 and the assertion after it would fail, showing the messages.
            return e->Gravou() ? int(ui::ModalResult::Ok) : int(ui::ModalResult::Cancel);
        });
        pagar = janela.Gerar();
    }
    ASSERT_GT(pagar, 0) << presenter.texts().join(u'\n').toStdString();
    // The list was refreshed after the billing: 202 has left it and 201 remains, unmarked, so
    // there is nothing to generate from.
    EXPECT_EQ(janela.qryAbastecimento.recordCount(), 1);
    EXPECT_FALSE(janela.btnGerar->isEnabled());
    EXPECT_TRUE(janela.grdAbastecimento->isEnabled());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ID_Docpag from DOCPAG where NUMINT = 202")), pagar);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select NUMDOC from DOCPAG where NUMINT = %1").arg(pagar)), 4711);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(QTDE * VALOR) from DOCPAGIT where NUMINT = %1").arg(pagar)), 50);

    TEstornoFaturamentoAbastecimento estorno;
    // the payable chosen in the payables' lookup fills the number
    {
        // The lookup takes its target from ComponenteEditado when it is constructed: the global is
        // cleared before the row is chosen, and the number still lands in edtNumint.
        ComponenteEditado = estorno.edtNumint;
        TDocFinanceiroConsulta pesquisa(nullptr, false, false);
        ComponenteEditado = nullptr;
        ASSERT_TRUE(pesquisa.tblBase.locate(QStringLiteral("NUMINT"), pagar));
        pesquisa.EscolherRegistro();
        EXPECT_EQ(estorno.edtNumint->text(), QString::number(pagar));
    }
    estorno.edtNumint->setText(QStringLiteral("205"));
    EXPECT_FALSE(estorno.btnEstornar->isEnabled());
    estorno.edtNumint->setText(QString::number(pagar));
    EXPECT_TRUE(estorno.btnEstornar->isEnabled());
    EXPECT_EQ(estorno.lblValor->text(), QStringLiteral("50,00"));
    estorno.btnEstornar->click();
    EXPECT_TRUE(estorno.edtNumint->text().isEmpty());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag is not null and NUMINT <> 203")), 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT in (201, 202) and ID_Docpag is null")), 2);
    janela.Pesquisar();
    EXPECT_EQ(janela.qryAbastecimento.recordCount(), 2);
    // without an order column the list is by issue date, and so is its title
    EXPECT_EQ(corDoTitulo("Emissão"), QColor(255, 255, 225));
    EXPECT_EQ(corDoTitulo("Valor"), QColor(255, 251, 240));
}

// 201 has no cost centres: the editor refuses "OK" and stays, the operator completes them there
// and saves; the fuelling is billed only then.
TEST_F(JanelasDoFaturamento, OEditorCompletaOQueFaltou)
{
    TMontarFaturamentoAbastecimento janela;
    janela.edtFornecedor->setText(QStringLiteral("70"));
    janela.edtDe->setDate(QDate(2024, 3, 1));
    janela.edtAte->setDate(QDate(2024, 3, 31));
    janela.Pesquisar();
    // Marcar works on the current row, so the cursor has to be on 201, the one without cost
    // centres.
    ASSERT_TRUE(janela.qryAbastecimento.locate(QStringLiteral("Interno"), 201));
    janela.Marcar(true);
    QStringList recusas;
    int pagar = 0;
    {
        ui::ScopedModalRunner editor([&](QWidget *w) {
            auto *e = dynamic_cast<TEdicaoDocFinanceiro *>(w);
            if (!e)
                return int(ui::ModalResult::Cancel);
            // The place is filled in first so that the missing cost centres are what the save is
            // refused for.
            e->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
            e->btnAplicar->click();
            // Copied before the second click, so that the messages are those of the refusal.
            recusas = presenter.texts();
            // Had the first click saved, the editor would end here and recusas would lack the
            // expected text, failing the test.
            if (e->Gravou())
                return int(ui::ModalResult::Ok);
            EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag is not null and NUMINT <> 203")), 0);
            // The added row has the category 3.1 and the whole 100 that 201 carries there, so the
            // cost centres now add up to the payable.
            db::Dataset *cc = e->Conjunto(QStringLiteral("qryDocpagcc"));
            cc->append();
            cc->fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("3.1"));
            cc->fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("OB1"));
            cc->fieldByName(QStringLiteral("VALOR")).setValue(100);
            cc->post();
            e->btnAplicar->click();
            return e->Gravou() ? int(ui::ModalResult::Ok) : int(ui::ModalResult::Cancel);
        });
        pagar = janela.Gerar();
    }
    EXPECT_TRUE(recusas.join(u'|').contains(QString::fromUtf8("Você deve distribuir os centros de custos"))) << recusas.join(u'|').toStdString();
    ASSERT_GT(pagar, 0) << presenter.texts().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ID_Docpag from DOCPAG where NUMINT = 201")), pagar);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from DOCPAGCC where NUMDOC = %1").arg(pagar)), 100);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where Tipo = 'Simples faturamento'")), 1);
}

// The typed filter narrows the list over its own columns, and "Listar..." prints it as shown.
TEST_F(JanelasDoFaturamento, FiltroDigitadoEListagem)
{
    TMontarFaturamentoAbastecimento janela;
    janela.edtFornecedor->setText(QStringLiteral("70"));
    janela.edtDe->setDate(QDate(2024, 3, 1));
    janela.edtAte->setDate(QDate(2024, 3, 31));
    // The filter is typed as column title, colon, value, and narrows what the supplier and period
    // already select: of 201 and 202, only 201 is left.
    janela.memFiltro->setPlainText(QStringLiteral("Interno: 201"));
    janela.Pesquisar();
    ASSERT_EQ(janela.qryAbastecimento.recordCount(), 1) << janela.qryAbastecimento.sqlText().toStdString();
    EXPECT_EQ(janela.qryAbastecimento.fieldByName(QStringLiteral("Interno")).asInteger(), 201);
    QString titulo;
    {
        // The listing opens a modal window; its title is kept for the check below and it is
        // cancelled at once.
        ui::ScopedModalRunner responder([&](QWidget *w) {
            titulo = w->windowTitle();
            return int(ui::ModalResult::Cancel);
        });
        janela.btnListar->click();
    }
    // Objects released with deleteLater() wait for an event loop, which the test doesn't run, so
    // their deletion is carried out here while the billing window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Faturamento de Abastecimento Externo: Listagem"))) << titulo.toStdString();
    janela.memFiltro->clear();
    janela.Pesquisar();
    EXPECT_EQ(janela.qryAbastecimento.recordCount(), 2);
}

// The supplier shows its name beside the code, the list carries it; the period is its own frame;
// the filter, the order, the dates and the supplier come back when the window opens again, and
// "Pesquisar" lists by the order kept.
TEST_F(JanelasDoFaturamento, FornecedorEOpcoesGuardadas)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (70, 'Posto Central')"));
    {
        TMontarFaturamentoAbastecimento janela;
        // The window lives on the stack, so it must not free itself on closing.
        janela.LiberarAoFechar = false;
        janela.RestaurarMemorias();
        auto *periodo = janela.findChild<QGroupBox *>(QStringLiteral("gbxPeriodo"));
        ASSERT_NE(periodo, nullptr);
        EXPECT_EQ(periodo->title(), QString::fromUtf8("Período"));
        EXPECT_EQ(janela.edtDe->parentWidget(), periodo);
        janela.show();
        janela.edtFornecedor->setFocus();
        // Typed key by key, so the name has to follow the edit as an operator makes it.
        QTest::keyClicks(janela.edtFornecedor, QStringLiteral("70"));
        EXPECT_EQ(janela.lblNomeFornecedor->text(), QStringLiteral("Posto Central"));
        janela.edtDe->setDate(QDate(2024, 3, 1));
        janela.edtAte->setDate(QDate(2024, 3, 31));
        janela.memFiltro->setPlainText(QStringLiteral("Fornecedor: 70"));
        janela.Pesquisar(QStringLiteral("Valor"));
        ASSERT_EQ(janela.qryAbastecimento.recordCount(), 2);
        EXPECT_EQ(janela.qryAbastecimento.fieldByName(QStringLiteral("Nome do Fornecedor")).asString(), QStringLiteral("Posto Central"));
        // Stored explicitly before the braces destroy this window; the second one is built
        // afterwards and has to get its values from what was stored.
        janela.GravarMemorias();
    }
    TMontarFaturamentoAbastecimento janela;
    janela.LiberarAoFechar = false;
    janela.RestaurarMemorias();
    EXPECT_EQ(janela.edtFornecedor->text(), QStringLiteral("70"));
    EXPECT_EQ(janela.lblNomeFornecedor->text(), QStringLiteral("Posto Central"));
    EXPECT_EQ(janela.edtDe->date(), QDate(2024, 3, 1));
    EXPECT_EQ(janela.edtAte->date(), QDate(2024, 3, 31));
    EXPECT_EQ(janela.memFiltro->toPlainText(), QStringLiteral("Fornecedor: 70"));
    janela.show();
    // No order is passed here: the button has to use the stored one.
    QTest::mouseClick(janela.btnPesquisar, Qt::LeftButton);
    ASSERT_EQ(janela.qryAbastecimento.recordCount(), 2);
    // 202 comes first by value (50 before 100) and by date (2 before 5 March), so the highlighted
    // title is what tells the two orders apart.
    EXPECT_EQ(janela.grdAbastecimento->datasetModel()->highlightedTitle(), QStringLiteral("Valor"));
    EXPECT_EQ(janela.qryAbastecimento.fieldByName(QStringLiteral("Interno")).asInteger(), 202);
    // the reversal's fields sit in their frame
    TEstornoFaturamentoAbastecimento estorno;
    auto *fatura = estorno.findChild<QGroupBox *>(QStringLiteral("gbxFatura"));
    ASSERT_NE(fatura, nullptr);
    EXPECT_EQ(fatura->title(), QStringLiteral("Fatura de Abastecimento Externo"));
    EXPECT_TRUE(fatura->isAncestorOf(estorno.edtNumint));
    EXPECT_TRUE(fatura->isAncestorOf(estorno.lblValor));
}

}
