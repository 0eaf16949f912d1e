/*
 * Drives the banking menu commands from the outside and checks the windows, messages and database
 * rows they leave. The first fixture swaps the bank-entry editor for a recorder, so a test can
 * tell an editor created from one merely brought forward. The second works on the test database
 * and reads the closing date in PEMPRESA and the log rows in RegMov back with its own queries,
 * whether the date was stored by the menu's question, by a direct call or by the dialog. Date and
 * log row must appear together or not at all. Menu actions and the editor's factory are registered
 * globally, so each fixture takes its own registrations back in TearDown.
 */
#include "Repositorio/forms/janela/Janela.h"
#include "banking/movimento/ComandosBancarios.h"
#include "banking/movimento/FechamentoBancario.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "platform/ui/Modal.h"
#include "banking/RegistroBanking.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/MdiHost.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A main window with its MDI area, and the bank-entry editor replaced by a recorder that
// shows a window named as the real one names itself in each mode.
class EdicaoLancamentoBancario : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        ui::setMainWindow(&principal, area);
        principal.show();
        // The requester is owned by this call and freed when it returns; only its name is kept.
        // Mode 2 changes the window's object name but not its class name, so an open editor has to
        // be recognised under either name.
        RegistrarEdicaoLancamentoBancario([this](int modo, std::unique_ptr<TSolicitante> s) {
            chamadas << QStringLiteral("modo %1 por %2").arg(modo).arg(s->Nome);
            mostrar(modo == 2 ? "ManutencaoLancamentoBancario" : "EdicaoLancamentoBancario", "TEdicaoLancamentoBancario");
        });
    }
    // The recorder captured this fixture and the UI holds its window and area: left registered,
    // they would point to destroyed objects when the next test runs.
    void TearDown() override
    {
        RegistrarAcaoDoMenu(itm::MovBancariosLancamentos, TAcaoDoMenu());
        CriarEdicaoLancamentoBancario() = nullptr;
        ui::setMainWindow(nullptr, nullptr);
    }
    // addSubWindow wraps the widget in a QMdiSubWindow that becomes its parent, hence the cast of
    // parentWidget. The explicit activation makes the last window shown the active one.
    QWidget *mostrar(const char *nome, const char *classe)
    {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        ui::setVclClassName(w, QString::fromLatin1(classe));
        area->addSubWindow(w)->show();
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        return w;
    }
    QWidget *ativa() const { return area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr; }

    QMainWindow principal;
    // Owned by the main window, which deletes it with any subwindows still open.
    QMdiArea *area = nullptr;
    QStringList chamadas;
    ui::RecordingPresenter presenter;
};

TEST_F(EdicaoLancamentoBancario, UmEditorPorVezEmQualquerModo)
{
    enum Caminho { Item, Botao, Cadastro };
    struct Caso {
        const char *aberta; // the editor already open, or none
        Caminho caminho;
        const char *chamada; // the editor created, or none: the open one came forward
    };
    // An editor open in one mode also blocks the other: with "ManutencaoLancamentoBancario" open,
    // the menu item, which would create mode 1, must create nothing.
    const Caso casos[] = {
        {nullptr, Item, "modo 1 por MovBancariosLancamentos"},
        {nullptr, Botao, "modo 1 por MovBancariosLancamentos"},
        {nullptr, Cadastro, "modo 2 por CadastroBancarioEdicao"},
        {"EdicaoLancamentoBancario", Item, nullptr},
        {"EdicaoLancamentoBancario", Botao, nullptr},
        {"ManutencaoLancamentoBancario", Item, nullptr},
        {"ManutencaoLancamentoBancario", Botao, nullptr},
        {"ManutencaoLancamentoBancario", Cadastro, nullptr},
    };
    QAction itemDoMenu, botao;
    botao.setObjectName(QStringLiteral("spbMovBancariosLancamentos"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.aberta ? c.aberta : "nenhuma") + " caminho " + std::to_string(c.caminho));
        // Each case starts with an empty area, or the window count below would include earlier
        // cases. Deleting a subwindow deletes the widget inside it.
        qDeleteAll(area->subWindowList());
        chamadas.clear();
        QWidget *aberta = c.aberta ? mostrar(c.aberta, "TEdicaoLancamentoBancario") : nullptr;
        // Another window on top; a window of that name but another class does not count.
        mostrar("EdicaoLancamentoBancarioDeOutraClasse", "TJanela");
        switch (c.caminho) {
        case Item: EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("MovBancariosLancamentos"), &itemDoMenu)); break;
        case Botao: EXPECT_TRUE(ExecutarItemDoBotao(QStringLiteral("MovBancariosLancamentos"), &itemDoMenu, &botao)); break;
        case Cadastro: EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("CadastroBancarioEdicao"))); break;
        }
        // An empty list means the recorder never ran.
        EXPECT_EQ(chamadas, c.chamada ? QStringList{QString::fromLatin1(c.chamada)} : QStringList());
        // Whichever way the command went, no requester may stay pending, or a later command could
        // pick it up.
        EXPECT_EQ(SolicitantePendenteDefinido(), nullptr);
        if (aberta) {
            // The other window was shown last, so the editor is active again only if the command
            // raised it. Two windows are the editor and that other one; a third would be a second
            // editor.
            EXPECT_EQ(ativa(), aberta);
            EXPECT_EQ(area->subWindowList().size(), 2);
        }
    }
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

class FechamentoBancario : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarBanking();
    }
    void TearDown() override
    {
        // The actions go first, then the lookup module, and the connection's own teardown last.
        RegistrarAcaoDoMenu(itm::immFecharMovimentacaoBancaria, TAcaoDoMenu());
        RegistrarAcaoDoMenu(itm::imnFechamentoBancario, TAcaoDoMenu());
        // The commands made the lookup module on this connection.
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    // Queries the table afresh, so it gives what was stored and not what a dialog still holds;
    // null means no closing date.
    QVariant fechamento()
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select DataFechamentoBanco from PEMPRESA"));
        d.open();
        return d.fieldByName(QStringLiteral("DataFechamentoBanco")).value();
    }
    // The pattern takes in both kinds of row, "Fechamento bancário do menu" from the question and
    // "Fechamento bancário" from the dialog, so a row of the wrong kind shows up too.
    QStringList registros()
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select Tipo, Tabela, Complemento from RegMov where Tipo like 'Fechamento%' order by Hora"));
        d.open();
        QStringList r;
        for (; !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("Tipo")).asString() + u'|' + d.fieldByName(QStringLiteral("Tabela")).asString()
                     + u'|' + d.fieldByName(QStringLiteral("Complemento")).asString();
        return r;
    }
};

TEST_F(FechamentoBancario, PerguntaComADataDoServidorENaoNadaGrava)
{
    const QDate hoje = ModuloDados->ObterDataServidor();
    const QString data = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    // Refused first: the question is shown, but neither date nor log row may follow.
    presenter.answers = {ui::ModalResult::No};
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("immFecharMovimentacaoBancaria")));
    ASSERT_EQ(presenter.shown.size(), 1u);
    const ui::Message &m = presenter.shown[0].message;
    EXPECT_EQ(m.text, QStringLiteral("Não será permitida alteração na movimentação bancária até ") + data
                          + QStringLiteral(". Confirma fechamento?"));
    EXPECT_EQ(m.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m.defaultButton, ui::ModalResult::No);
    EXPECT_TRUE(fechamento().isNull());
    EXPECT_TRUE(registros().isEmpty());
    EXPECT_EQ(SolicitantePendenteDefinido(), nullptr);

    presenter.answers = {ui::ModalResult::Yes};
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("immFecharMovimentacaoBancaria")));
    EXPECT_EQ(fechamento().toDate(), hoje);
    EXPECT_EQ(registros(), QStringList{"Fechamento bancário do menu|PEMPRESA|Data de fechamento bancário=" + data});
    // The presenter keeps the messages of both runs: one question each, and no further message
    // after the Yes.
    EXPECT_EQ(presenter.shown.size(), 2u) << presenter.texts().join(u'\n').toStdString();
}

// The log row fails after the date was written: the date goes back with it.
TEST_F(FechamentoBancario, UmaFalhaNaoGravaNemDataNemRegistro)
{
    // Without its table the log row cannot be written, which forces the failure after the date.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("drop table RegMov"));
    EXPECT_ANY_THROW(FecharMovimentacaoBancaria(QDate(2026, 3, 31)));
    EXPECT_TRUE(fechamento().isNull());
    ModuloDados->EmpresaAdm.execute(QStringLiteral("create table RegMov (Hora DATETIME, Operador VARCHAR(128), "
                                                   "Tipo VARCHAR(60), Tabela VARCHAR(30), Complemento TEXT)"));
    // The same call succeeds once the table is back, so the failed one left nothing behind that
    // blocks a new closing.
    FecharMovimentacaoBancaria(QDate(2026, 3, 31));
    EXPECT_EQ(fechamento().toDate(), QDate(2026, 3, 31));
    EXPECT_EQ(registros(), QStringList{"Fechamento bancário do menu|PEMPRESA|Data de fechamento bancário=31/03/2026"});
}

// "&Alterar data do fechamento...": the operator types a date, or clears it, and answers; only a
// changed date confirmed with OK is stored, with its log row.
TEST_F(FechamentoBancario, ODialogoGravaSoADataAlteradaEConfirmada)
{
    struct Caso {
        const char *digitado; // null: the box is left as it came
        bool ok;
        const char *data; // the date stored afterwards, null for none
        const char *registro; // the log row it adds, or null
    };
    // The order matters, as each case starts from the date the one before left. The third stores
    // 31/03/2026; the fourth and fifth confirm that same date, untouched and retyped, and add no
    // row; the last clears it and logs an empty date.
    const Caso casos[] = {
        {nullptr, true, nullptr, nullptr},
        {"31032026", false, nullptr, nullptr},
        {"31032026", true, "2026-03-31", "Fechamento bancário|PEMPRESA|Data de fechamento bancário=31/03/2026"},
        {nullptr, true, "2026-03-31", nullptr},
        {"31032026", true, "2026-03-31", nullptr},
        {"", true, nullptr, "Fechamento bancário|PEMPRESA|Data de fechamento bancário="},
    };
    QStringList esperados;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.digitado ? c.digitado : "intocada") + (c.ok ? " OK" : " Cancelar"));
        QString titulo, mostrada;
        // Runs in place of the modal loop and returns the dialog's result. Any other window is
        // cancelled, and the title, left empty, then fails its check.
        ui::ScopedModalRunner responder([&](QWidget *w) {
            auto *dialogo = qobject_cast<TFechamentoBancario *>(w);
            if (!dialogo)
                return int(ui::ModalResult::Cancel);
            titulo = dialogo->windowTitle();
            dialogo->show();
            // Read before any typing, so it is the text the box opened with.
            mostrada = dialogo->edtDataFechamento->text();
            if (c.digitado) {
                // The stored date is erased first, so the digits replace it; with an empty string
                // the erasing alone clears the box. The separators are not typed.
                dialogo->edtDataFechamento->setFocus();
                dialogo->edtDataFechamento->selectAll();
                QTest::keyClick(dialogo->edtDataFechamento, Qt::Key_Backspace);
                QTest::keyClicks(dialogo->edtDataFechamento, QString::fromLatin1(c.digitado));
            }
            (c.ok ? dialogo->btnOK : dialogo->btnCancelar)->click();
            return ui::modalResult(dialogo);
        });
        EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imnFechamentoBancario")));
        EXPECT_EQ(titulo, QStringLiteral("Fechamento Bancário"));
        // The box opens on the date stored.
        if (c.data && !c.digitado) {
            // data is the date after the case, but with the box untouched it is also the date
            // before it, so it tells what the box should open on.
            EXPECT_EQ(mostrada, QStringLiteral("31/03/2026"));
        } else if (!c.digitado) {
            // An empty box may still show its separators, so only digits count as a date.
            EXPECT_FALSE(mostrada.contains(QRegularExpression(QStringLiteral("[0-9]")))) << mostrada.toStdString();
        }
        EXPECT_EQ(fechamento().isNull(), c.data == nullptr) << fechamento().toString().toStdString();
        if (c.data) {
            EXPECT_EQ(fechamento().toDate(), QDate::fromString(QString::fromLatin1(c.data), Qt::ISODate));
        }
        // The rows pile up over the cases; one that expects no row must find the list unchanged.
        if (c.registro)
            esperados << QString::fromUtf8(c.registro);
        EXPECT_EQ(registros(), esperados);
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    }
}

// The log row fails after the date was posted: the date goes back with it.
TEST_F(FechamentoBancario, UmaFalhaNoDialogoNaoGravaNemDataNemRegistro)
{
    ModuloDados->EmpresaAdm.execute(QStringLiteral("drop table RegMov"));
    ui::ScopedModalRunner responder([&](QWidget *w) {
        auto *dialogo = qobject_cast<TFechamentoBancario *>(w);
        if (!dialogo)
            return int(ui::ModalResult::Cancel);
        dialogo->show();
        dialogo->edtDataFechamento->setFocus();
        // No date is stored yet, so there is nothing to erase before typing.
        QTest::keyClicks(dialogo->edtDataFechamento, QStringLiteral("31032026"));
        dialogo->btnOK->click();
        return ui::modalResult(dialogo);
    });
    // The exception raised by the OK click must reach the caller, not end as a dialog closed
    // normally.
    EXPECT_ANY_THROW(AbrirFechamentoBancario());
    EXPECT_TRUE(fechamento().isNull());
}

}
