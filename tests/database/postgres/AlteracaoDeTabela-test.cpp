// The translated changes of a table's definition (ALTER COLUMN, ADD CONSTRAINT ... FOREIGN KEY,
// DROP CONSTRAINT) on a PostgreSQL schema and on a SQLite server folder: the same batch leaves
// the same catalogue, refuses with the same number, and a key added is enforced on both.
#include "database/BancoDeTeste.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Esquema.h"
#include "database/EsquemaPostgres.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace {

// The catalogue's answer for a table, one line per column and per foreign key.
QStringList descricaoDaTabela(const db::Connection &c, const QString &tabela, bool comChaves = true)
{
    QStringList out;
    const db::Catalog catalogo(c);
    for (const db::ColumnInfo &col : catalogo.columns(tabela))
        out << QStringLiteral("%1 %2 tipo=%3 tam=%4 p=%5 s=%6 %7")
                   .arg(col.name, col.declaredType.toUpper())
                   .arg(int(col.type))
                   .arg(col.definedSize)
                   .arg(col.precision)
                   .arg(col.scale)
                   .arg(col.nullable ? QStringLiteral("NULL") : QStringLiteral("NOT NULL"));
    for (const db::ForeignKeyInfo &k : comChaves ? catalogo.foreignKeys(tabela) : std::vector<db::ForeignKeyInfo>())
        out << QStringLiteral("FK %1 (%2) -> %3 (%4)").arg(k.name, k.columns.join(u','), k.referencedTable, k.referencedColumns.join(u','));
    return out;
}

// The number of the error a batch raises, 0 when it runs.
int numeroDoErro(db::Connection &c, const QString &tsql, QString *mensagem = nullptr)
{
    try {
        c.execute(tsql);
        return 0;
    } catch (const db::Error &e) {
        if (mensagem)
            *mensagem = e.message();
        return e.number() ? e.number() : -1;
    }
}

QStringList valores(db::Connection &c, const QString &tsql)
{
    QStringList out;
    for (const QVariantList &linha : c.session().execute(c, tsql, {}, 30).rows) {
        QStringList l;
        for (const QVariant &v : linha)
            l << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        out << l.join(u'|');
    }
    return out;
}

const char kTabelas[] = "create table TstCliente (Id int not null primary key, Nome varchar(40))\n"
                        "create table TstPedido (Num int not null primary key, Cliente int, Obs varchar(20), Valor numeric(10,2), "
                        "Qtde varchar(10), Texto varchar(10))\n"
                        "create table TstOutra (Id int, Codigo int)\n"
                        "insert into TstCliente (Id, Nome) values (1, 'Ana')\n"
                        "insert into TstCliente (Id, Nome) values (2, 'Bia')\n"
                        "insert into TstPedido (Num, Cliente, Obs, Valor, Qtde, Texto) values (10, 1, 'abc', 12.75, ' 12', 'x')\n"
                        "insert into TstPedido (Num, Cliente, Obs, Valor, Qtde, Texto) values (11, 9, null, -3.5, '7', '12345678')";

struct Alteracao {
    const char *nome;
    const char *tsql;
    int numero;          // the error both engines raise; 0: it runs
    const char *tabela;  // whose catalogue is compared after it
    bool mesmaMensagem = true;  // false: the message names an index, which each engine names its own way
};

// In order: each case meets the tables as the cases before it left them.
const Alteracao kAlteracoes[] = {
    {"AlargaTexto", "alter table TstPedido alter column Obs nvarchar(60)", 0, "TstPedido"},
    {"NuloExistenteRecusado", "alter table TstPedido alter column Obs nvarchar(60) not null", 515, "TstPedido"},
    {"TextoQueNaoCabe", "alter table TstPedido alter column Texto varchar(5)", 8152, "TstPedido"},
    {"TextoQueNaoEhNumero", "alter table TstPedido alter column Texto int", 245, "TstPedido"},
    {"TextoParaInteiro", "alter table TstPedido alter column Qtde int not null", 0, "TstPedido"},
    {"DecimalParaOutroDecimal", "alter table TstPedido alter column Valor decimal(12,3)", 0, "TstPedido"},
    {"DecimalParaInteiroCortaAsCasas", "alter table TstPedido alter column Valor int", 0, "TstPedido"},
    {"InteiroParaTexto", "alter table TstPedido alter column Qtde varchar(8) null", 0, "TstPedido"},
    {"ChavePrimariaMantemOTipo", "alter table TstPedido alter column Num bigint", 5074, "TstPedido", false},
    {"ColunaQueNaoExiste", "alter table TstPedido alter column Nada int", 4924, "TstPedido"},
    {"TabelaQueNaoExiste", "alter table TstNada alter column Id int", 4902, "TstPedido"},
    {"ChaveComOrfaoRecusada",
     "alter table TstPedido add constraint FK_Pedido_Cliente foreign key (Cliente) references TstCliente (Id)", 547, "TstPedido"},
    {"ChaveSemVerificarOsExistentes",
     "alter table TstPedido with nocheck add constraint FK_Pedido_Cliente foreign key (Cliente) references TstCliente (Id)", 0,
     "TstPedido"},
    {"NomeRepetido", "alter table TstOutra add constraint FK_Pedido_Cliente foreign key (Id) references TstCliente (Id)", 2714,
     "TstOutra"},
    {"TabelaReferidaQueNaoExiste", "alter table TstOutra add constraint FK_Outra_Nada foreign key (Id) references TstNada (Id)", 1767,
     "TstOutra"},
    {"ColunaReferidaQueNaoEhChave", "alter table TstOutra add constraint FK_Outra_Nome foreign key (Id) references TstCliente (Nome)",
     1776, "TstOutra"},
    {"NumeroDeColunasDiferente",
     "alter table TstOutra add constraint FK_Outra_Duas foreign key (Id, Codigo) references TstCliente (Id)", 8139, "TstOutra"},
    {"ColunaReferidaPorChaveMantemOTipo", "alter table TstCliente alter column Id bigint", 5074, "TstCliente", false},
    {"ChaveEmCascata",
     "alter table TstOutra add constraint FK_Outra_Cliente foreign key (Id) references TstCliente (Id) on delete cascade", 0, "TstOutra"},
    {"RestricaoQueNaoExiste", "alter table TstPedido drop constraint FK_Nada", 3728, "TstPedido"},
};

class AlteracaoDeTabela : public PgFixture {
protected:
    void SetUp() override
    {
        PgFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::sqlite::registerProvider();
        sqlite = std::make_unique<testdb::BancoDeTeste>();
        pg = &connect(QStringLiteral("Empresa"));
        lite = &sqlite->empresa();
        // the collation and the functions every database of the server has
        pg->executeNative(database::PreambuloPostgres());
    }
    std::unique_ptr<testdb::BancoDeTeste> sqlite;
    db::Connection *pg = nullptr, *lite = nullptr;
};

TEST_F(AlteracaoDeTabela, OMesmoLoteDeixaOMesmoCatalogoNosDoisMotores)
{
    for (db::Connection *c : {lite, pg})
        c->execute(QString::fromLatin1(kTabelas));
    for (const Alteracao &a : kAlteracoes) {
        SCOPED_TRACE(a.nome);
        const QString tsql = QString::fromUtf8(a.tsql);
        QString mensagemLite, mensagemPg;
        EXPECT_EQ(numeroDoErro(*lite, tsql, &mensagemLite), a.numero) << "SQLite: " << mensagemLite.toStdString();
        EXPECT_EQ(numeroDoErro(*pg, tsql, &mensagemPg), a.numero) << "PostgreSQL: " << mensagemPg.toStdString();
        if (a.mesmaMensagem)
            EXPECT_EQ(mensagemPg.toStdString(), mensagemLite.toStdString());
        const QString tabela = QString::fromLatin1(a.tabela);
        EXPECT_EQ(descricaoDaTabela(*pg, tabela).join(u'\n').toStdString(), descricaoDaTabela(*lite, tabela).join(u'\n').toStdString());
    }
    // the values as the new types read them
    for (db::Connection *c : {lite, pg})
        EXPECT_EQ(valores(*c, QStringLiteral("select Num, Qtde, Valor, Obs from TstPedido order by Num")),
                  (QStringList{QStringLiteral("10|12|12|abc"), QStringLiteral("11|7|-3|NULL")}))
            << c->session().dialect().name().toStdString();
}

TEST_F(AlteracaoDeTabela, AChaveAcrescentadaEhImpostaNosDoisMotores)
{
    for (db::Connection *c : {lite, pg}) {
        SCOPED_TRACE(c->session().dialect().name().toStdString());
        c->execute(QString::fromLatin1(kTabelas));
        // the orphan order 11 stays, unchecked; what is written from now on is checked
        c->execute(QStringLiteral("alter table TstPedido with nocheck add constraint FK_Pedido_Cliente foreign key (Cliente) "
                                  "references TstCliente (Id)"));
        EXPECT_EQ(numeroDoErro(*c, QStringLiteral("insert into TstPedido (Num, Cliente) values (12, 99)")), 547);
        EXPECT_EQ(numeroDoErro(*c, QStringLiteral("update TstPedido set Cliente = 98 where Num = 10")), 547);
        EXPECT_EQ(numeroDoErro(*c, QStringLiteral("delete from TstCliente where Id = 1")), 547);
        EXPECT_EQ(numeroDoErro(*c, QStringLiteral("insert into TstPedido (Num, Cliente) values (12, 2)")), 0);
        // a cascade deletes the rows that refer to the row deleted
        c->execute(QStringLiteral("insert into TstOutra (Id, Codigo) values (2, 1)"));
        c->execute(QStringLiteral("alter table TstOutra add constraint FK_Outra_Cliente foreign key (Id) references TstCliente (Id) "
                                  "on delete cascade"));
        c->execute(QStringLiteral("delete from TstPedido where Cliente = 2"));
        c->execute(QStringLiteral("delete from TstCliente where Id = 2"));
        EXPECT_EQ(valores(*c, QStringLiteral("select count(*) from TstOutra")), QStringList{QStringLiteral("0")});

        // added inside a transaction that is rolled back, the key goes with it
        {
            db::TransactionGuard t(*c);
            c->execute(QStringLiteral("alter table TstOutra drop constraint FK_Outra_Cliente"));
            c->execute(QStringLiteral("alter table TstOutra add constraint FK_Outra_Codigo foreign key (Codigo) references TstCliente (Id)"));
            EXPECT_EQ(db::Catalog(*c).foreignKeys(QStringLiteral("TstOutra")).size(), 1u);
            EXPECT_EQ(db::Catalog(*c).foreignKeys(QStringLiteral("TstOutra")).at(0).name, QStringLiteral("FK_Outra_Codigo"));
        }
        ASSERT_EQ(db::Catalog(*c).foreignKeys(QStringLiteral("TstOutra")).size(), 1u);
        EXPECT_EQ(db::Catalog(*c).foreignKeys(QStringLiteral("TstOutra")).at(0).name, QStringLiteral("FK_Outra_Cliente"));
        EXPECT_EQ(numeroDoErro(*c, QStringLiteral("insert into TstOutra (Id, Codigo) values (77, 1)")), 547);

        // dropped, it refuses nothing
        c->execute(QStringLiteral("alter table TstPedido drop constraint FK_Pedido_Cliente"));
        EXPECT_EQ(numeroDoErro(*c, QStringLiteral("insert into TstPedido (Num, Cliente) values (13, 99)")), 0);
        EXPECT_TRUE(db::Catalog(*c).foreignKeys(QStringLiteral("TstPedido")).empty());
    }
}

// A column of the schema's own tables keeps its declared type in the catalogue after a change,
// as the revisions that made it wrote it.
TEST_F(AlteracaoDeTabela, UmaColunaDoEsquemaAlteradaComparaComoNoSQLite)
{
    database::AplicarEsquema(*pg, database::TipoBanco::Empresa);
    const QString tsql = QStringLiteral("alter table PEDIDO alter column Tipo nvarchar(20)\n"
                                        "alter table PEDIDO alter column PAGAR money not null\n"
                                        "alter table Pedidoit alter column COMPLEMENT varchar(80) not null");
    for (db::Connection *c : {lite, pg})
        c->execute(tsql);
    // (the schema's unnamed keys have a name of the server's own there)
    for (const char *tabela : {"PEDIDO", "Pedidoit"})
        EXPECT_EQ(descricaoDaTabela(*pg, QString::fromLatin1(tabela), false).join(u'\n').toStdString(),
                  descricaoDaTabela(*lite, QString::fromLatin1(tabela), false).join(u'\n').toStdString())
            << tabela;
    // the text column keeps comparing texts as the program does (case and accents aside)
    pg->execute(QStringLiteral("insert into PEDIDO (NUMPED, Tipo, PAGAR) values (1, 'Ação', 0)"));
    EXPECT_EQ(valores(*pg, QStringLiteral("select count(*) from PEDIDO where Tipo = 'ACAO'")), QStringList{QStringLiteral("1")});
}

// A column that views read (a view over a view too) changes under them: they read on.
TEST_F(AlteracaoDeTabela, AsVisoesQueLeemAColunaContinuamLendo)
{
    const QString lote = QStringLiteral("create table TstBase (Id int not null primary key, Nome varchar(10))\n"
                                        "insert into TstBase (Id, Nome) values (1, 'Ana')");
    for (db::Connection *c : {lite, pg}) {
        c->execute(lote);
        c->execute(QStringLiteral("create view TstVisao as select Id, Nome from TstBase"));
        c->execute(QStringLiteral("create view TstVisaoDaVisao as select Nome from TstVisao where Id = 1"));
    }
    // on the server, the grants of the views go with them
    const auto [login, senha] = otherLogin();
    for (db::Connection *c : {lite, pg}) {
        SCOPED_TRACE(c->session().dialect().name().toStdString());
        c->execute(QStringLiteral("alter table TstBase alter column Nome nvarchar(40) not null"));
        c->execute(QStringLiteral("insert into TstBase (Id, Nome) values (2, 'Um nome com mais de dez letras')"));
        EXPECT_EQ(valores(*c, QStringLiteral("select Nome from TstVisaoDaVisao")), QStringList{QStringLiteral("Ana")});
        EXPECT_EQ(valores(*c, QStringLiteral("select Nome from TstVisao where Id = 2")),
                  QStringList{QStringLiteral("Um nome com mais de dez letras")});
    }
    db::Connection &outra = connect(QStringLiteral("Empresa"), login, senha);
    EXPECT_EQ(valores(outra, QStringLiteral("select count(*) from TstVisaoDaVisao")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(descricaoDaTabela(*pg, QStringLiteral("TstBase")).join(u'\n').toStdString(),
              descricaoDaTabela(*lite, QStringLiteral("TstBase")).join(u'\n').toStdString());
}

}
