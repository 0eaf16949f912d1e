// The collection portfolio editor on a company made by the program: a portfolio typed with the
// account's standard expression and found again, its expression checked over its own variables.
#include "banking/cobranca/EdicaoCarteiraDeCobranca.h"
#include "banking/movimento/EdicaoContaCorrente.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Adds two helpers to the connected module: Gravar saves through the editor, and Linha reads the
// row back with SQL of its own, so a check does not rest on what the editor still holds in memory.
class EdicaoCarteira : public ModuloConectado {
protected:
    // Joins the fields of the row the query opens on, in select order, as "Simples|3|1|109|...".
    // It never steps to a second row, so the query should name a single key.
    static QString Linha(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList campos;
        for (int i = 0; i < d.fieldCount(); ++i)
            campos << d.field(i).asString();
        return campos.join(u'|');
    }
    // Returns the message GravarRegistro filled in; the tests take an empty one as a record saved.
    static QString Gravar(TEdicaoBase &e)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        return mensagem;
    }
};

TEST_F(EdicaoCarteira, CarteiraNovaEncontradaDeNovo)
{
    ASSERT_TRUE(ModuloDados);
    // The portfolio's idCONTA below points to this account, so it is inserted first.
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (3, 'Banco Tres')"));
    {
        // This editor lives only in the inner block: it is gone before the second one opens, which
        // therefore has to find the portfolio in the database.
        TEdicaoCarteiraDeCobranca e;
        ASSERT_FALSE(e.NaoInicializado());
        EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Carteira de cobrança: Edição"));
        e.DefinirTextoDaChave(QStringLiteral("4"));
        e.BuscarRegistroDaChave();
        db::Dataset &m = e.TabelaEdicao;
        // Key 4 is not in CartCob yet, so the search leaves the dataset inserting instead of
        // browsing.
        ASSERT_EQ(m.state(), db::DatasetState::Insert);
        m.fieldByName(QStringLiteral("Descricao")).setValue(QStringLiteral("Simples"));
        m.fieldByName(QStringLiteral("idCONTA")).setValue(3);
        m.fieldByName(QStringLiteral("CodigoCarteira")).setValue(QStringLiteral("1"));
        m.fieldByName(QStringLiteral("NumeroCarteira")).setValue(QStringLiteral("109"));
        e.BuscarExpressaoPadrao();
        // the same standard the account editor offers
        EXPECT_EQ(m.fieldByName(QString::fromUtf8("ExpressaoArqCobrança")).asString(),
                  TEdicaoContaCorrente::ExpressaoPadrao(QString::fromUtf8("ExpressaoArqCobrança")));
        ASSERT_EQ(Gravar(e), QString());
    }
    EXPECT_EQ(Linha(QString::fromUtf8("select Descricao, idCONTA, CodigoCarteira, NumeroCarteira, ExpressaoArqCobrança from CartCob where idCartCob = 4")),
              QString::fromUtf8("Simples|3|1|109|'CB' + Código + Sequencia + '.REM'"));

    TEdicaoCarteiraDeCobranca outro;
    outro.DefinirTextoDaChave(QStringLiteral("4"));
    outro.BuscarRegistroDaChave();
    db::Dataset &m = outro.TabelaEdicao;
    ASSERT_EQ(m.fieldByName(QStringLiteral("Descricao")).asString(), QStringLiteral("Simples"));
    m.edit();
    // a number is no file name; the portfolio's sequence is one of its names
    EXPECT_THROW(m.fieldByName(QString::fromUtf8("ExpressaoArqCobrança")).setValue(QStringLiteral("1 + 2")), std::exception);
    // The refused value leaves the dataset in edit, so a valid expression can follow without
    // another edit().
    m.fieldByName(QString::fromUtf8("ExpressaoArqCobrança")).setValue(QString::fromUtf8("'C' + Código + Sequencia"));
    ASSERT_EQ(Gravar(outro), QString());
    EXPECT_EQ(Linha(QString::fromUtf8("select ExpressaoArqCobrança from CartCob where idCartCob = 4")), QString::fromUtf8("'C' + Código + Sequencia"));
}

}

namespace {

// The portfolio's exchange folder is picked beside its box, the choice saved with the record.
TEST_F(EdicaoCarteira, PastaEscolhidaPeloDialogo)
{
    ASSERT_TRUE(ModuloDados);
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (3, 'Banco Tres')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into CartCob (idCartCob, idCONTA, Descricao, PastaIntercambioCobranca) values (5, 3, 'Registrada', '/antes')"));
    TEdicaoCarteiraDeCobranca e;
    e.DefinirTextoDaChave(QStringLiteral("5"));
    e.BuscarRegistroDaChave();
    QString inicial;
    // Replaces the folder dialog: it keeps the folder it was offered and answers with another, so
    // the test runs without a user.
    e.DialogoDePasta = [&](QWidget *, const QString &, const QString &atual) {
        inicial = atual;
        return QStringLiteral("/depois");
    };
    auto *botao = e.findChild<QPushButton *>(QStringLiteral("btnPastaIntercambioCobranca"));
    ASSERT_NE(botao, nullptr);
    botao->click();
    // The dialog was offered the folder stored in the record, not an empty one.
    EXPECT_EQ(inicial, QStringLiteral("/antes"));
    // The test never calls edit(); choosing a folder through the button is what put the record in
    // edit.
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Edit);
    ASSERT_EQ(Gravar(e), QString());
    EXPECT_EQ(Linha(QStringLiteral("select PastaIntercambioCobranca from CartCob where idCartCob = 5")), QStringLiteral("/depois"));
}

} // namespace
