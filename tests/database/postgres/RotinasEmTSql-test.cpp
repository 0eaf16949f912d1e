// Procedures, functions and triggers written in T-SQL, made on the PostgreSQL server through the
// translator and called as the program calls them: each body gives its result, each construct
// outside what is read is refused, naming it, before anything is made; SQLite refuses them all.
#include "database/BancoDeTeste.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Esquema.h"
#include "database/Procedimentos.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"

#include <gtest/gtest.h>

namespace rotinas_em_tsql {

using database::TipoBanco;

QString texto(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// The rows of a statement, or its error.
QString linhas(db::Connection &c, const QString &tsql)
{
    try {
        const db::Result r = c.session().execute(c, tsql, {}, 30);
        QStringList out;
        for (const QVariantList &linha : r.rows) {
            QStringList valores;
            for (const QVariant &v : linha)
                valores << texto(v);
            out << valores.join(u'|');
        }
        return out.join(u';');
    } catch (const db::Error &e) {
        return QStringLiteral("(erro) ") + e.message();
    }
}

// A call of a procedure as a dataset calls it: its outputs, or its error.
QString chamar(db::Connection &c, const QString &procedimento, const QVariantMap &entradas)
{
    QVariantMap in = entradas, out;
    std::vector<db::Rowset> rowsets;
    try {
        c.session().call(c, procedimento, in, out, rowsets);
    } catch (const db::Error &e) {
        return QStringLiteral("(erro) ") + e.message();
    }
    QStringList partes;
    for (auto it = out.cbegin(); it != out.cend(); ++it)
        partes << it.key() + u'=' + texto(it.value());
    return partes.join(u';');
}

struct Caso {
    const char *corpo;      // the batch that makes the object
    const char *chamada;    // "exec ...", "select ...", or "call Nome a=1,b=2" (inputs by name)
    const char *esperado;
};

const Caso kCasos[] = {
    // parameters with defaults and an output, by name and by position
    {"create procedure Soma @a int, @b int = 10, @s int output as begin set @s = @a + @b end", "call Soma a=1", "@s=11"},
    {"", "call dbo.soma;1 1=2,2=3", "@s=5"},
    // the calling contract of the bound procedures: "@@" outputs, text and numbers
    {"create procedure Valida @id integer, @campo varchar(62), @@msg varchar(1000) output, @@tipoMsg varchar(1) output as\n"
     "begin set nocount on\n"
     "if @id is null set @@tipoMsg = 'A' else begin set @@tipoMsg = 'E'; set @@msg = 'Campo ' + @campo + ' em ' + convert(varchar(10), @id) end end",
     "call Valida id=7,campo=Nome", "@@msg=Campo Nome em 7;@@tipoMsg=E"},
    // an input without a default is refused when left out, naming it; an output is the call's own
    {"", "call Valida campo=Nome", "(erro) Procedure or function 'Valida' expects parameter '@id', which was not supplied."},
    // SELECT @x = ... FROM, IF/ELSE IF, aggregates over a table
    {"create procedure Totaliza @minimo numeric(15,2), @total numeric(15,2) output, @faixa varchar(1) output as\n"
     "declare @n int\n"
     "select @total = sum(Valor), @n = count(*) from TstConta where Valor >= @minimo\n"
     "if @n = 0 set @faixa = 'V' else if @total > 100 set @faixa = 'A' else set @faixa = 'B'",
     "call Totaliza minimo=10", "@faixa=A;@total=150"},
    {"", "call Totaliza minimo=60", "@faixa=B;@total=90"},
    {"", "call Totaliza minimo=1000", "@faixa=V;@total=NULL"},
    // SELECT @x = ... over several rows leaves the last row's values; over none, what was there
    {"create procedure Ultimo @de int, @id int output, @valor numeric(15,2) output as begin\n"
     "select @id = Id, @valor = Valor from TstConta where Id > @de order by Id\n"
     "select @valor = Valor from TstConta where Id < 0 end",
     "call Ultimo de=0", "@id=3;@valor=90"},
    {"create procedure Anterior @antes int, @id int output as begin set @id = -1\n"
     "select @id = Id from TstConta where Id < @antes order by Id desc end",
     "call Anterior antes=3", "@id=1"},
    {"", "call Anterior antes=1", "@id=-1"},
    // WHILE with BREAK and CONTINUE, RETURN, writes through the statements of data
    {"create procedure Conta @ate int as begin declare @i int = 0, @s int = 0\n"
     "while 1 = 1 begin set @i = @i + 1; if @i > @ate break; if @i % 2 = 0 continue; set @s = @s + @i end\n"
     "delete from TstLog; insert into TstLog (Texto) values ('soma ' + convert(varchar(10), @s)); return 0\n"
     "insert into TstLog (Texto) values ('depois do return') end",
     "exec Conta @ate = 7", ""},
    {"", "select Texto from TstLog", "soma 16"},
    // RAISERROR and THROW stop the call with their message; severity 10 only informs
    {"create procedure Recusa @x int as begin if @x > 0 raiserror('Valor %s inválido', 16, 1); if @x < 0 throw 50001, 'Negativo', 1;"
     " raiserror('só aviso', 10, 1) end",
     "exec Recusa @x = 1", "(erro) Valor %s inválido"},
    {"", "exec Recusa @x = -1", "(erro) Negativo"},
    {"", "exec Recusa @x = 0", ""},
    // a literal holding the quote the body is made in, and a name that needs quoting
    {"create procedure [Com-Hífen] @s varchar(20) output as set @s = 'a$tsql$b''c'", "call [Com-Hífen] s=", "@s=a$tsql$b'c"},
    // a scalar function, called in a statement; its division follows the declared types
    {"create function dbo.Metade(@x numeric(15,2)) returns numeric(15,2) as begin declare @y numeric(15,2)\n"
     "set @y = @x / 2\nreturn @y end",
     "select dbo.Metade(5)", "2.5"},
    {"create function Maior(@a int, @b int) returns int as begin if @a > @b return @a\nreturn @b end",
     "select Maior(3, 9), Maior(9, 3)", "9|9"},
    // a T-SQL name matches in any case, from a statement and from another routine
    {"", "select dbo.metade(5), MAIOR(1, 2), maior(4, 3)", "2.5|2|4"},
    {"create function Dobro(@x numeric(15,2)) returns numeric(15,2) as begin return 2 * dbo.METADE(@x) end",
     "select dobro(7)", "7"},
    // a trigger on each event, with the rows of inserted and deleted
    {"create trigger TstContaLog on TstConta after insert, delete as\n"
     "insert into TstLog (Texto) select 'entrou ' + convert(varchar(10), Id) from inserted\n"
     "insert into TstLog (Texto) select 'saiu ' + convert(varchar(10), Id) from deleted",
     "delete from TstLog; insert into TstConta (Id, Valor) values (9, 1); delete from TstConta where Id = 9; "
     "select Texto from TstLog order by Texto",
     "entrou 9;saiu 9"},
    // dropped as the program drops them: by name, and refused when there is none
    {"drop procedure dbo.[Soma]", "call Soma a=1", "(erro) Não foi possível localizar o procedimento armazenado 'Soma'."},
    {"drop function Metade; drop trigger TstContaLog",
     "delete from TstLog; insert into TstConta (Id, Valor) values (9, 1); select count(*) from TstLog", "0"},
    {"", "drop procedure Soma", "(erro) Cannot drop the procedure 'Soma', because it does not exist or you do not have permission."},
    {"", "drop procedure if exists Soma", ""},
};

struct Recusa {
    const char *corpo;
    const char *mensagem;
};

const Recusa kRecusas[] = {
    {"create procedure R1 as declare c cursor for select 1", "CURSOR"},
    {"create procedure R1 as declare @c cursor", "DECLARE @variável CURSOR"},
    {"create procedure R1 as exec Soma @a = 1", "EXEC"},
    {"create procedure R1 as select Valor from TstConta", "SELECT que devolve linhas"},
    {"create procedure R1 as begin tran update TstConta set Valor = 0 commit", "BEGIN TRANSACTION"},
    {"create procedure R1 as begin try select 1 end try begin catch end catch", "BEGIN TRY ... END CATCH"},
    {"create procedure R1 @x int as raiserror('%d', 16, 1, @x)", "RAISERROR com argumentos"},
    {"create procedure R1 as declare @t table (a int)", "DECLARE @variável TABLE"},
    {"create procedure R1 as create table X (a int)", "CREATE TABLE"},
    {"create procedure R1 as truncate table TstLog", "TRUNCATE"},
    {"create procedure R1 as update TstConta set Valor = :v", "parâmetro :v"},
    {"create function R1() returns table as return (select 1 as a)", "função que devolve uma tabela"},
    {"create trigger R1 on TstConta instead of insert as select 1", "INSTEAD OF"},
    {"create trigger R1 on TstConta for update as if update(Valor) set nocount on", "UPDATE() num gatilho"},
};

class RotinasEmTSql : public PgFixture {};

TEST_F(RotinasEmTSql, CadaCorpoDaSeuResultadoNoServidor)
{
    db::Connection &pg = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(pg, TipoBanco::Empresa);
    pg.execute(QStringLiteral("create table TstConta (Id int, Valor numeric(15,2))"));
    pg.execute(QStringLiteral("create table TstLog (Texto varchar(40))"));
    pg.execute(QStringLiteral("insert into TstConta (Id, Valor) values (1, 10); insert into TstConta (Id, Valor) values (2, 50); "
                              "insert into TstConta (Id, Valor) values (3, 90)"));
    for (const Caso &caso : kCasos) {
        if (*caso.corpo)
            EXPECT_EQ(linhas(pg, QString::fromUtf8(caso.corpo)).toStdString(), "") << caso.corpo;
        const QString chamada = QString::fromUtf8(caso.chamada);
        QString obtido;
        if (chamada.startsWith(QLatin1String("call "))) {
            const QString resto = chamada.mid(5);
            const qsizetype espaco = resto.indexOf(u' ');
            QVariantMap entradas;
            for (const QString &par : resto.mid(espaco + 1).split(u',', Qt::SkipEmptyParts))
                entradas.insert(par.section(u'=', 0, 0), par.section(u'=', 1));
            obtido = chamar(pg, resto.left(espaco), entradas);
        } else {
            obtido = linhas(pg, chamada);
        }
        EXPECT_EQ(obtido.toStdString(), caso.esperado) << caso.corpo << "\n" << caso.chamada;
    }
    EXPECT_FALSE(pg.inTransaction());
}

TEST_F(RotinasEmTSql, OQueNaoELidoERecusadoAntesDeFazerQualquerCoisa)
{
    db::Connection &pg = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(pg, TipoBanco::Empresa);
    pg.execute(QStringLiteral("create table TstConta (Id int, Valor numeric(15,2))"));
    pg.execute(QStringLiteral("create table TstLog (Texto varchar(40))"));
    db::sqlite::registerProvider();
    testdb::BancoDeTeste sqlite;
    db::Connection &lite = sqlite.empresa();
    for (const Recusa &r : kRecusas) {
        EXPECT_EQ(linhas(pg, QString::fromUtf8(r.corpo)).toStdString(),
                  "(erro) Construção de T-SQL não aceita numa rotina do PostgreSQL: " + std::string(r.mensagem))
            << r.corpo;
        EXPECT_EQ(linhas(pg, QStringLiteral("select count(*) from sysobjects where name = 'R1'")).toStdString(), "0") << r.corpo;
    }
    // an undeclared variable is the server's error
    EXPECT_EQ(linhas(pg, QStringLiteral("create procedure R1 as set @x = 1")).toStdString(),
              "(erro) Must declare the scalar variable \"@x\".");
    // SQLite makes none of them
    for (const char *corpo : {"create procedure R1 as set nocount on", "create function R1() returns int as begin return 1 end",
                              "create trigger R1 on TstLog for insert as set nocount on", "drop procedure R1"}) {
        const QString palavra = QString::fromLatin1(corpo).section(u' ', 0, 1).toUpper();
        EXPECT_EQ(linhas(lite, QString::fromLatin1(corpo)).toStdString(),
                  ("(erro) Construção de T-SQL não suportada pelo SQLite: " + palavra).toStdString())
            << corpo;
    }
}

}
