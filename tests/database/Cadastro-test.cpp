// The rows that only mean something with their parent: a client's or supplier's product groups, a
// student's details and the classes of a registration go with it and cannot exist without it.
#include "database/BancoDeTeste.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// GoogleTest builds a new fixture for each test, so each has its own server folder and can use low
// fixed numbers without meeting another test's rows.
class PapeisDoCadastro : public ::testing::Test {
protected:
    // First value of the first row, so the statement must return at least one row, as a count
    // without grouping does. It runs on the connection's own handle.
    int contar(db::Connection &c, const QString &sql)
    {
        return testdb::linhas(db::sqlite::handleOf(c.session()), sql).front().front().toInt();
    }
    testdb::BancoDeTeste banco_;
};

TEST_F(PapeisDoCadastro, DetalhesVaoComOPapelEOPapelPodeChegarDepoisNaMesmaTransacao)
{
    // The role's insert, its detail's insert and the count of the details. The table name must be
    // the third word of papel, because the delete below takes it from there.
    struct Caso {
        const char *papel, *detalhe, *contagem;
    };
    const Caso casos[] = {
        {"insert into CLIENTE (CLIENTE) values (7)", "insert into grupcli (cliente, TIPREF, DESCONTO) values (7, 'G1', 5)",
         "select count(*) from grupcli"},
        {"insert into FORNEC (FORNECEDOR) values (7)", "insert into grupfor (fornecedor, TIPREF) values (7, 'G1')",
         "select count(*) from grupfor"},
        {"insert into aluno (aluno) values (7)", "insert into \"FormaçãoAcadêmica\" (aluno, Tipo, Curso) values (7, 'Gr', 'Direito')",
         "select count(*) from \"FormaçãoAcadêmica\""},
        {"insert into aluno (aluno) values (7)", "insert into \"SituaçãoDoAluno\" (Aluno, \"Código\") values (7, 'EMP')",
         "select count(*) from \"SituaçãoDoAluno\""},
    };
    db::Connection &e = banco_.empresa();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.detalhe);
        // The registration window applies its details in no fixed order inside one transaction.
        e.beginTransaction();
        // The detail goes in before its parent exists, which works only while the foreign key is
        // checked at commit and not at each statement.
        e.execute(QString::fromUtf8(c.detalhe));
        e.execute(QString::fromUtf8(c.papel));
        e.commit();
        EXPECT_EQ(contar(e, QString::fromUtf8(c.contagem)), 1);

        // Words are counted from 0: "insert into CLIENTE (CLIENTE) values (7)" gives "CLIENTE".
        const QString tabela = QString::fromUtf8(c.papel).section(' ', 2, 2);
        // Besides testing the cascade, this frees number 7 for the next case; two of the cases
        // insert the same aluno.
        e.execute(QStringLiteral("delete from %1").arg(tabela));
        EXPECT_EQ(contar(e, QString::fromUtf8(c.contagem)), 0) << "the details go with their role row";

        e.beginTransaction();
        e.execute(QString::fromUtf8(c.detalhe));
        EXPECT_ANY_THROW(e.commit()) << "a detail without its role row is refused";
        // SQLite keeps the transaction open when a commit fails on a deferred key, so it has to be
        // undone before the next case begins one. An error from the rollback itself does not
        // matter; the count below decides.
        try {
            e.rollback();
        } catch (...) {
        }
        EXPECT_EQ(contar(e, QString::fromUtf8(c.contagem)), 0);
    }
}

TEST_F(PapeisDoCadastro, ClassesDoCadastroVaoComOCadastroEUmaClasseRenomeadaNaoMexeNelas)
{
    db::Connection &g = banco_.geral();
    g.execute(QStringLiteral("insert into Classe (Nome) values ('Cliente')"));
    g.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (3, 'Ana')"));
    g.execute(QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (3, 'Cliente')"));
    // There is no CADASTRO number 4. Outside a transaction the statement commits by itself, so the
    // refusal comes at once.
    EXPECT_ANY_THROW(g.execute(QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (4, 'Cliente')")));

    g.execute(QStringLiteral("update Classe set Nome = 'Clientes'"));
    // CLASSCAD keeps the class as text: the row still says 'Cliente' after the class became
    // 'Clientes'.
    EXPECT_EQ(contar(g, QStringLiteral("select count(*) from CLASSCAD where Classe = 'Cliente'")), 1);

    g.execute(QStringLiteral("delete from CADASTRO where NUMCAD = 3"));
    EXPECT_EQ(contar(g, QStringLiteral("select count(*) from CLASSCAD")), 0);
}

}
