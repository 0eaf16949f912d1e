// A script run batch by batch on a company made by the program: the batches before a failing one
// committed, the failing one rolled back, the rest not run; and only by an administrator.
#include "dbtools/ScriptSQL.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

class ScriptSQL : public ModuloConectado {
protected:
    static QStringList Valores()
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringLiteral("select Valor from ExemploDoScript order by Valor"));
        q.open();
        QStringList r;
        for (; !q.eof(); q.next())
            r << q.field(0).asString();
        return r;
    }
};

TEST_F(ScriptSQL, LotesAteOPrimeiroErro)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    adm.execute(QStringLiteral("create table ExemploDoScript (Valor int)"));
    db::Dataset script;
    script.setConnection(&adm);

    // "go" in small letters ends a batch; the batches' own statements run together
    script.setSql(QStringList{QStringLiteral("insert into ExemploDoScript (Valor) values (1)"), QStringLiteral("insert into ExemploDoScript (Valor) values (2)"),
                              QStringLiteral("go"), QStringLiteral("insert into ExemploDoScript (Valor) values (3)"), QStringLiteral("GO")});
    dbtools::ExecutarScriptSQLDeDataset(script, UsuarioConexao);
    EXPECT_EQ(Valores(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_FALSE(adm.inTransaction()) << "the last transaction committed";

    script.setSql(QStringList{QStringLiteral("insert into ExemploDoScript (Valor) values (4)"), QStringLiteral("GO"),
                              QStringLiteral("insert into ExemploDoScript (Valor) values (5)"), QStringLiteral("insert into TabelaQueNaoHa (Valor) values (6)"),
                              QStringLiteral("GO"), QStringLiteral("insert into ExemploDoScript (Valor) values (7)")});
    EXPECT_THROW(dbtools::ExecutarScriptSQLDeDataset(script, UsuarioConexao), std::exception);
    EXPECT_EQ(Valores(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}))
        << "the first batch kept, the failing one rolled back, the last not run";
    EXPECT_FALSE(adm.inTransaction());

    script.setSql(QStringList{QStringLiteral("insert into ExemploDoScript (Valor) values (8)")});
    EXPECT_THROW(dbtools::ExecutarScriptSQLDeDataset(script, QStringLiteral("operador_sem_direito")), db::Error);
    EXPECT_EQ(Valores().size(), 4) << "an operator runs nothing";
}

}
