// A line edit bound to a field of a real database: reading, typing, masks, refusals.
#include "platform/ui/FieldLink.h"
#include "support/BancoCopiado.h"

#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Gives each test a new database in a temporary folder, with a Pessoa table of two records. The
// dataset is open on the first, Ana, and has a data source over it. Ana has every column filled,
// while Bruno has nulls, for the boxes that should come out empty.
class FieldLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection string below asks for the SQLite provider by name, so it is registered
        // before anything connects.
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        const QString pasta = tmp.caminho(QStringLiteral("servidor"));
        testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
                                 QStringLiteral("S3nh@"), QStringLiteral("Exemplo"));
        con.setConnectionString(
            QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=S3nh@").arg(pasta));
        con.open();
        con.executeNative(QStringLiteral("create table Pessoa (Codigo integer primary key, Nome varchar(40), "
                                         "CNPJ varchar(14), Limite float)"));
        con.execute(QStringLiteral("insert into Pessoa values (1, 'Ana', '12345678000199', 1500.5)"));
        con.execute(QStringLiteral("insert into Pessoa values (2, 'Bruno', null, null)"));
        clientes.setConnection(&con);
        clientes.setSql(QStringLiteral("select * from Pessoa order by Codigo"));
        clientes.open();
        // Held by pointer so that a test can destroy the source before the controls bound to it.
        fonte = std::make_unique<db::DataSource>(&clientes);
    }

    // Makes a box bound to the given field of the current record. The link is not returned: tests
    // judge it by what the box and the dataset do.
    QLineEdit *ligar(const QString &campo)
    {
        auto *e = new QLineEdit(&janela);
        e->setObjectName(campo);
        auto *link = new ui::FieldLink(e);
        link->setDataSource(fonte.get());
        link->setFieldName(campo);
        return e;
    }

    // Sends the focus-out event straight to the control, so the window need not be shown or
    // active. The event is handled before the call returns.
    static void sair(QWidget *w)
    {
        QFocusEvent e(QEvent::FocusOut);
        QApplication::sendEvent(w, &e);
    }

    // Reads through a dataset of its own, so the answer is what the table holds and not what
    // clientes has pending. The record must exist.
    QVariant doBanco(const QString &coluna, int codigo)
    {
        db::Dataset q;
        q.setConnection(&con);
        q.setSql(QStringLiteral("select %1 from Pessoa where Codigo = %2").arg(coluna).arg(codigo));
        q.open();
        return q.field(0).value();
    }

    // Members are destroyed from the last to the first: the window with its boxes, then the
    // source, the dataset and the connection, and the folder last, once nothing has the database
    // open.
    testsupport::PastaTemporaria tmp;
    // Catches the messages the links show, which would otherwise open a box and block the test.
    ui::RecordingPresenter presenter;
    db::Connection con{QStringLiteral("Empresa")};
    db::Dataset clientes{QStringLiteral("clientes")};
    std::unique_ptr<db::DataSource> fonte;
    QWidget janela;
};

TEST_F(FieldLinkTest, DigitarEditaORegistroEGravaAoPostar)
{
    QLineEdit *nome = ligar(QStringLiteral("Nome"));
    EXPECT_EQ(nome->text(), QStringLiteral("Ana"));
    // The first key takes the dataset from Browse to Edit without a call to edit().
    QTest::keyClicks(nome, QStringLiteral(" Maria"));
    EXPECT_EQ(clientes.state(), db::DatasetState::Edit);
    // Not yet written: the dataset asks for it when it posts.
    EXPECT_EQ(clientes.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Ana"));
    clientes.post();
    EXPECT_EQ(doBanco(QStringLiteral("Nome"), 1).toString(), QStringLiteral("Ana Maria"));

    // Leaving the control writes too; an emptied text leaves the field null.
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Delete);
    sair(nome);
    EXPECT_TRUE(clientes.fieldByName(QStringLiteral("Nome")).isNull());
    // Cancelling drops the null that was only pending, and the box goes back to the text posted
    // before.
    clientes.cancel();
    EXPECT_EQ(nome->text(), QStringLiteral("Ana Maria"));
}

TEST_F(FieldLinkTest, AcompanhaORegistroEOCampo)
{
    QLineEdit *nome = ligar(QStringLiteral("Nome"));
    QLineEdit *limite = ligar(QStringLiteral("Limite"));
    // The stored 1500.5 is shown with a decimal comma, and numbers are aligned to the right.
    EXPECT_EQ(limite->text(), QStringLiteral("1500,5"));
    EXPECT_TRUE(limite->alignment() & Qt::AlignRight);
    clientes.next();
    EXPECT_EQ(nome->text(), QStringLiteral("Bruno"));
    // A null number leaves the box empty instead of showing zero.
    EXPECT_EQ(limite->text(), QString());
    clientes.edit();
    // A value set by the program, not typed, has to reach the box too.
    clientes.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Bruna"));
    EXPECT_EQ(nome->text(), QStringLiteral("Bruna"));
    clientes.close();
    EXPECT_EQ(nome->text(), QString());
    EXPECT_TRUE(nome->isReadOnly());
}

TEST_F(FieldLinkTest, CampoSomenteLeituraRecusaTeclas)
{
    struct Caso {
        const char *nome;
        std::function<void(db::Dataset &, bool)> somenteLeitura;
    } casos[] = {
        {"campo", [](db::Dataset &d, bool r) { d.fieldByName(QStringLiteral("Nome")).setReadOnly(r); }},
        {"conjunto", [](db::Dataset &d, bool r) {
             // The lock type is changed with the dataset closed. Opening it again lands on the
             // first record, so the text expected is still Ana.
             d.close();
             d.setLockType(r ? db::LockType::ReadOnly : db::LockType::Optimistic);
             d.open();
         }},
    };
    for (const Caso &c : casos) {
        c.somenteLeitura(clientes, true);
        QLineEdit *nome = ligar(QStringLiteral("Nome"));
        QTest::keyClicks(nome, QStringLiteral("xyz"));
        EXPECT_EQ(nome->text(), QStringLiteral("Ana")) << c.nome;
        EXPECT_EQ(clientes.state(), db::DatasetState::Browse) << c.nome;
        // Lifted while the box is bound, so the same box has to start taking keys without being
        // bound again.
        c.somenteLeitura(clientes, false);
        QTest::keyClicks(nome, QStringLiteral("!"));
        EXPECT_EQ(nome->text(), QStringLiteral("Ana!")) << c.nome;
        // Drops the pending "Ana!" so the next case starts from Ana in Browse.
        clientes.cancel();
        delete nome;
    }
}

TEST_F(FieldLinkTest, MascaraDoCampoNaEdicao)
{
    // The 0 between the semicolons keeps the literals out of the field: the box shows 18
    // characters and the field stores 14 digits.
    clientes.fieldByName(QStringLiteral("CNPJ")).setEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    QLineEdit *cnpj = ligar(QStringLiteral("CNPJ"));
    EXPECT_EQ(cnpj->inputMask(), QStringLiteral("00.000.000/0000-00;_"));
    EXPECT_EQ(cnpj->text(), QStringLiteral("12.345.678/0001-99"));
    cnpj->setCursorPosition(0);
    QTest::keyClicks(cnpj, QStringLiteral("98765432000110"));
    clientes.post();
    // Stored without the literals, as the mask says.
    EXPECT_EQ(doBanco(QStringLiteral("CNPJ"), 1).toString(), QStringLiteral("98765432000110"));
}

// A masked box full of a suggestion leaves the caret past its end, where keys go nowhere: entered
// by Tab, by the program or by a click past the text, the typed keys replace it from its start.
TEST_F(FieldLinkTest, MascaraCheiaTrocadaPeloQueSeDigitaAoEntrar)
{
    clientes.fieldByName(QStringLiteral("CNPJ")).setEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    janela.resize(400, 100);
    QLineEdit *cnpj = ligar(QStringLiteral("CNPJ"));
    cnpj->setGeometry(0, 0, 300, 24);
    auto *outro = new QLineEdit(&janela);
    outro->setGeometry(0, 40, 300, 24);
    janela.show();
    QApplication::setActiveWindow(&janela);
    // This test depends on real focus changes, which need an active window; without one the
    // entries below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    const std::pair<const char *, std::function<void()>> entradas[] = {
        {"Tab", [&] { cnpj->setFocus(Qt::TabFocusReason); }},
        {"programa", [&] { cnpj->setFocus(Qt::OtherFocusReason); }},
        {"clique", [&] { QTest::mouseClick(cnpj, Qt::LeftButton, {}, QPoint(cnpj->width() - 4, 12)); }},
    };
    for (const auto &[como, entrar] : entradas) {
        SCOPED_TRACE(como);
        // Throws away the digits of the previous round, so the box is full of the original value
        // again before it is entered.
        clientes.cancel();
        outro->setFocus();
        ASSERT_EQ(cnpj->text(), QStringLiteral("12.345.678/0001-99"));
        entrar();
        ASSERT_TRUE(cnpj->hasFocus());
        QTest::keyClicks(cnpj, QStringLiteral("98765432000110"));
        EXPECT_EQ(cnpj->text(), QStringLiteral("98.765.432/0001-10"));
        // Moving the focus away writes the box to the field, so the value is checked without a
        // post.
        outro->setFocus();
        EXPECT_EQ(clientes.fieldByName(QStringLiteral("CNPJ")).asString(), QStringLiteral("98765432000110"));
    }
}

TEST_F(FieldLinkTest, ValorInvalidoRecusaOPostEMostraAoSair)
{
    QLineEdit *limite = ligar(QStringLiteral("Limite"));
    limite->selectAll();
    QTest::keyClicks(limite, QStringLiteral("abc"));
    EXPECT_THROW(clientes.post(), std::exception);
    // A refused post leaves the record in edit, so the text can be corrected and posted again, as
    // is done below.
    EXPECT_EQ(clientes.state(), db::DatasetState::Edit);
    sair(limite);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_TRUE(presenter.texts().last().contains(QStringLiteral("abc")));
    limite->selectAll();
    // Typed with a point for thousands and a comma for decimals, this is stored as 2000.25.
    QTest::keyClicks(limite, QStringLiteral("2.000,25"));
    clientes.post();
    EXPECT_DOUBLE_EQ(doBanco(QStringLiteral("Limite"), 1).toDouble(), 2000.25);
}

// A window sets and clears its own handlers on the source after binding its boxes; the boxes
// still follow the record and take typing.
TEST_F(FieldLinkTest, HandlersDaJanelaNaFonteNaoDesligamOControle)
{
    QLineEdit *nome = ligar(QStringLiteral("Nome"));
    int estados = 0;
    // These calls replace or empty the source's own handler slots, so the link cannot rely on
    // those slots to follow the record.
    fonte->onStateChange.set([&](db::DataSource &) { ++estados; });
    fonte->onDataChange.set([](db::DataSource &, db::Field *) {});
    fonte->onUpdateData.clear();
    clientes.close();
    clientes.open();
    clientes.append();
    EXPECT_GT(estados, 0);
    EXPECT_FALSE(nome->isReadOnly());
    QTest::keyClicks(nome, QStringLiteral("Carla"));
    EXPECT_EQ(nome->text(), QStringLiteral("Carla"));
    // No box is bound to the key, so the program fills it; 1 and 2 are taken.
    clientes.fieldByName(QStringLiteral("Codigo")).setValue(3);
    clientes.post();
    EXPECT_EQ(doBanco(QStringLiteral("Nome"), 3).toString(), QStringLiteral("Carla"));
}

TEST_F(FieldLinkTest, FonteDestruidaAntesDoControle)
{
    // A window's data source may go before its child controls.
    QLineEdit *nome = ligar(QStringLiteral("Nome"));
    QTest::keyClicks(nome, QStringLiteral("x"));
    // The dataset is still in edit with typed text not yet written when the source goes. The key
    // and the exit that follow must not reach for it.
    fonte.reset();
    QTest::keyClicks(nome, QStringLiteral("y"));
    sair(nome);
    EXPECT_TRUE(nome->isReadOnly());
    delete nome;
}

// A text longer than its field is refused naming it, whichever way it came, and never cut;
// the stored length is what counts (a mask's literals are not stored).
TEST_F(FieldLinkTest, TextoMaiorQueOCampoRecusadoSemCortar)
{
    const QString longo = QStringLiteral("12.345.678/0001-99");
    const QString mensagem = QStringLiteral("O valor de \"CNPJ\" tem %1 caracteres; o campo aceita no máximo 14.");
    struct Caso {
        const char *como;
        std::function<void(QLineEdit *)> por;
        QString caixa;
        int caracteres;
    } casos[] = {
        {"teclas", [](QLineEdit *e) { QTest::keyClicks(e, QStringLiteral("123456789012345678")); }, QStringLiteral("12345678901234"), 15},
        {"colar", [&](QLineEdit *e) {
             QGuiApplication::clipboard()->setText(longo);
             QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         }, QStringLiteral("12345678000199"), 18},
        {"menu", [&](QLineEdit *e) { e->insert(longo); }, longo, 18},
    };
    QLineEdit *cnpj = ligar(QStringLiteral("CNPJ"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.como);
        presenter.shown.clear();
        cnpj->setFocus();
        cnpj->selectAll();
        c.por(cnpj);
        EXPECT_EQ(cnpj->text(), c.caixa);
        if (c.caixa.size() <= 14) {
            // The typed digits are still only in the box, and the paste changed nothing, so the
            // field has its old value in both cases.
            EXPECT_EQ(clientes.fieldByName(QStringLiteral("CNPJ")).asString(), QStringLiteral("12345678000199"));
            // The keys past the end were refused as they came, told once.
            EXPECT_EQ(presenter.texts(), QStringList{mensagem.arg(c.caracteres)});
        } else {
            EXPECT_TRUE(presenter.shown.empty());
            try {
                clientes.post();
                ADD_FAILURE() << "gravado";
            } catch (const db::Error &e) {
                EXPECT_EQ(e.message(), mensagem.arg(c.caracteres));
            }
        }
        // Clears what is pending for the next case; the table must be untouched whichever way the
        // text came.
        clientes.cancel();
        EXPECT_EQ(doBanco(QStringLiteral("CNPJ"), 1).toString(), QStringLiteral("12345678000199"));
    }
    // With the mask the box shows 18 characters and the field keeps the 14 digits.
    clientes.fieldByName(QStringLiteral("CNPJ")).setEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    QLineEdit *mascarado = ligar(QStringLiteral("CNPJ"));
    mascarado->setCursorPosition(0);
    QTest::keyClicks(mascarado, QStringLiteral("98765432000110"));
    clientes.post();
    EXPECT_EQ(doBanco(QStringLiteral("CNPJ"), 1).toString(), QStringLiteral("98765432000110"));
}

// What the operator was told on leaving the control is not told again by the post that the
// same action started: the program's silent abort stops it, until the text changes.
TEST_F(FieldLinkTest, RecusaAoSairNaoSeRepeteNoPost)
{
    // Unrelated to db::Error, so the checks below can tell the silent abort from an ordinary
    // refusal.
    struct Silencio {};
    // The hook is static and shared by all links, so the previous one is kept and put back at the
    // end.
    auto antes = ui::FieldLink::setSilentAbort([] { throw Silencio(); });
    QLineEdit *limite = ligar(QStringLiteral("Limite"));
    limite->selectAll();
    QTest::keyClicks(limite, QStringLiteral("abc"));
    sair(limite);
    EXPECT_EQ(presenter.shown.size(), 1u);
    // The same refused text leads to the hook this time, and the count of messages stays at one.
    EXPECT_THROW(clientes.post(), Silencio);
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(clientes.state(), db::DatasetState::Edit);
    // Typed again, the post tells what it refuses.
    QTest::keyClicks(limite, QStringLiteral("d"));
    // The new key makes the text different from the one already reported, so the post raises its
    // own error again.
    EXPECT_THROW(clientes.post(), db::Error);
    ui::FieldLink::setSilentAbort(std::move(antes));
    clientes.cancel();
}

}
