// A line edit bound to a field of a real database: reading, typing, masks, refusals.
#include "platform/ui/FieldLink.h"

#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FieldLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        const QString pasta = tmp.caminho(QStringLiteral("servidor"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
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
        fonte = std::make_unique<db::DataSource>(&clientes);
    }

    QLineEdit *ligar(const QString &campo)
    {
        auto *e = new QLineEdit(&janela);
        e->setObjectName(campo);
        auto *link = new ui::FieldLink(e);
        link->setDataSource(fonte.get());
        link->setFieldName(campo);
        return e;
    }

    static void sair(QWidget *w)
    {
        QFocusEvent e(QEvent::FocusOut);
        QApplication::sendEvent(w, &e);
    }

    QVariant doBanco(const QString &coluna, int codigo)
    {
        db::Dataset q;
        q.setConnection(&con);
        q.setSql(QStringLiteral("select %1 from Pessoa where Codigo = %2").arg(coluna).arg(codigo));
        q.open();
        return q.field(0).value();
    }

    testsupport::PastaTemporaria tmp;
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
    clientes.cancel();
    EXPECT_EQ(nome->text(), QStringLiteral("Ana Maria"));
}

TEST_F(FieldLinkTest, AcompanhaORegistroEOCampo)
{
    QLineEdit *nome = ligar(QStringLiteral("Nome"));
    QLineEdit *limite = ligar(QStringLiteral("Limite"));
    EXPECT_EQ(limite->text(), QStringLiteral("1500,5"));
    EXPECT_TRUE(limite->alignment() & Qt::AlignRight);
    clientes.next();
    EXPECT_EQ(nome->text(), QStringLiteral("Bruno"));
    EXPECT_EQ(limite->text(), QString());
    clientes.edit();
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
        c.somenteLeitura(clientes, false);
        QTest::keyClicks(nome, QStringLiteral("!"));
        EXPECT_EQ(nome->text(), QStringLiteral("Ana!")) << c.nome;
        clientes.cancel();
        delete nome;
    }
}

TEST_F(FieldLinkTest, MascaraDoCampoNaEdicao)
{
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

TEST_F(FieldLinkTest, ValorInvalidoRecusaOPostEMostraAoSair)
{
    QLineEdit *limite = ligar(QStringLiteral("Limite"));
    limite->selectAll();
    QTest::keyClicks(limite, QStringLiteral("abc"));
    EXPECT_THROW(clientes.post(), std::exception);
    EXPECT_EQ(clientes.state(), db::DatasetState::Edit);
    sair(limite);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_TRUE(presenter.texts().last().contains(QStringLiteral("abc")));
    limite->selectAll();
    QTest::keyClicks(limite, QStringLiteral("2.000,25"));
    clientes.post();
    EXPECT_DOUBLE_EQ(doBanco(QStringLiteral("Limite"), 1).toDouble(), 2000.25);
}

TEST_F(FieldLinkTest, FonteDestruidaAntesDoControle)
{
    // A window's data source may go before its child controls.
    QLineEdit *nome = ligar(QStringLiteral("Nome"));
    QTest::keyClicks(nome, QStringLiteral("x"));
    fonte.reset();
    QTest::keyClicks(nome, QStringLiteral("y"));
    sair(nome);
    EXPECT_TRUE(nome->isReadOnly());
    delete nome;
}

}
