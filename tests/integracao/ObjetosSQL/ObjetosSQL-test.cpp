// Scripts, objects and indexes of the company database, and the automatic search condition.
#include "Servidor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ObjetosSQL.h"
#include "platform/db/Catalog.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace {

// Runs the script, object, index and search-filter functions against a real database made afresh
// for every test, so fixed names such as VTESTE cannot collide between tests. Changes go through
// EmpresaAdm, while Valor reads back through Empresa, so a check passes only if the change can be
// seen from there. Failures are turned into text by Falha, which lets a test compare messages and
// then look at what was left in the database. The derived fixtures add their own tables on top of
// this one.
class ObjetosSQL : public ServidorDeTeste {
protected:
    static db::Connection &Adm() { return ModuloDados->EmpresaAdm; }

    // An empty result means that f finished without throwing. Only exceptions derived from
    // std::exception are turned into text; anything else leaves this helper and fails the test.
    static QString Falha(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return MensagemDaExcecao(e);
        }
        return {};
    }

    // Index name -> "columns" or "columns unique", sorted by name.
    static QStringList Indices(const QString &tabela)
    {
        QStringList r;
        // The primary key is left out because it belongs to the table itself: the functions that
        // drop and recreate indexes are checked only on the others. The " unique" suffix lets one
        // string comparison cover name, column order and uniqueness.
        for (const db::IndexInfo &i : Adm().catalog().indexes(tabela))
            if (!i.primaryKey)
                r << i.name + u' ' + i.columns.join(u',') + (i.unique ? QStringLiteral(" unique") : QString());
        // Sorting makes the lists comparable whatever order the catalog returns them in.
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(ObjetosSQL, ScriptComGoRodaLoteALote)
{
    // GO is accepted in either case and with blanks around it, and the empty batch between the
    // last two separators must not be an error. The view has a batch of its own, after the table
    // it reads. Its sum is 1 + 2 = 3.
    ExecutarScriptSQL(QStringLiteral("create table TESTE_GO (A int)\nGO\ninsert into TESTE_GO values (1)\n"
                                     "insert into TESTE_GO values (2)\n  go  \n\ngo\ncreate view VTESTE_GO as select sum(A) as S from TESTE_GO\n"),
                      Adm());
    EXPECT_EQ(Valor(QStringLiteral("select S from VTESTE_GO")).toInt(), 3);

    // The failing batch is named; what ran before it stays.
    const QString msg = Falha([] {
        // The first batch adds 10 to the sum of 3, the second fails on a missing table and the
        // third must never run. A sum of 13 shows exactly that: 3 would mean the first batch was
        // undone, 113 that the script carried on after the error.
        ExecutarScriptSQL(QStringLiteral("insert into TESTE_GO values (10)\nGO\ninsert into NAO_EXISTE values (1)\nGO\n"
                                         "insert into TESTE_GO values (100)"),
                          Adm());
    });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro no lote 2 de 3 do script:"))) << msg.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select S from VTESTE_GO")).toInt(), 13);

    // A script of one batch fails with the database's own message.
    const QString unico = Falha([] { ExecutarScriptSQL(QStringLiteral("insert into NAO_EXISTE values (1)"), Adm()); });
    EXPECT_FALSE(unico.isEmpty());
    EXPECT_FALSE(unico.contains(QStringLiteral("lote")));
}

TEST_F(ObjetosSQL, ObjetosQueOBancoNaoCriaSaoRecusadosPeloNome)
{
    // tipo is the kind given by the caller and construcao the text the refusal must contain. It is
    // in capitals even where the script is in lower case, and the last row puts the refused
    // statement in the second batch, after a harmless first one.
    struct Caso {
        const char *tipo;
        QString script;
        const char *construcao;
    };
    const Caso casos[] = {
        {"Procedimento", QStringLiteral("create procedure stpTeste as select 1"), "CREATE PROCEDURE"},
        {"Cálculo", QStringLiteral("CREATE PROC stpTeste @A int AS SELECT @A"), "CREATE PROC"},
        {"Função", QStringLiteral("create function stpTeste() returns int as begin return 1 end"), "CREATE FUNCTION"},
        {"Gatilho", QStringLiteral("create trigger stpTeste on PEMPRESA for insert as select 1"), "CREATE TRIGGER"},
        {"procedure", QStringLiteral("set nocount on\nGO\ncreate procedure stpTeste as select 1"), "CREATE PROCEDURE"},
    };
    for (const Caso &c : casos) {
        const QString msg = Falha([&] { RecriarObjetoSQL(QStringLiteral("stpTeste"), c.script, QString::fromUtf8(c.tipo), Adm()); });
        EXPECT_TRUE(msg.contains(QLatin1String(c.construcao))) << c.tipo << ": " << msg.toStdString();
    }
}

TEST_F(ObjetosSQL, ExcluirObjetoSegueOTipo)
{
    struct Caso {
        const char *tipo;
        // The two results are independent: a kind may neither drop the view nor raise an error, as
        // "vista" and "Tabela" do.
        bool excluida, erro;
    };
    // A view named in every kind: only a view's kind drops it; the Portuguese kind written in
    // lower case is no kind; dropping it as a procedure or trigger is refused, as the server does.
    const Caso casos[] = {{"Vista", true, false},   {"VIEW", true, false},         {"view", true, false},
                          {"vista", false, false},  {"Tabela", false, false},      {"Procedimento", false, true},
                          {"Gatilho", false, true}};
    for (const Caso &c : casos) {
        // The view is made again only when the previous row dropped it. Rows that must leave it
        // alone pass it on to the next one, where a second create would fail.
        if (Valor(QStringLiteral("select object_id('VTESTE')")).isNull())
            Adm().execute(QStringLiteral("create view VTESTE as select 1 as X"));
        // The kinds are UTF-8 literals, some of them accented, so they are converted with fromUtf8
        // before being compared as kinds.
        const QString msg = Falha([&] { ExcluirObjetoSQL(QStringLiteral("VTESTE"), QString::fromUtf8(c.tipo), Adm()); });
        EXPECT_EQ(!msg.isEmpty(), c.erro) << c.tipo << ": " << msg.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select object_id('VTESTE')")).isNull(), c.excluida) << c.tipo;
    }
    // Nothing of that name: nothing to do, whatever the kind.
    for (const char *tipo : {"Procedimento", "Função", "Gatilho", "Vista"}) {
        EXPECT_TRUE(Falha([&] { ExcluirObjetoSQL(QStringLiteral("NAO_EXISTE"), QString::fromUtf8(tipo), Adm()); }).isEmpty()) << tipo;
    }
}

TEST_F(ObjetosSQL, RecriarVistaTrocaADefinicao)
{
    // The first round creates the view where there is none and the second replaces an existing
    // one, so both paths of RecriarObjetoSQL are run.
    for (int n : {1, 2}) {
        RecriarObjetoSQL(QStringLiteral("VTESTE_R"), QStringLiteral("create view VTESTE_R as select %1 as X").arg(n),
                         QStringLiteral("Vista"), Adm());
        EXPECT_EQ(Valor(QStringLiteral("select X from VTESTE_R")).toInt(), n);
    }
    // A definition the database refuses keeps the view that was there.
    EXPECT_FALSE(Falha([] {
                     RecriarObjetoSQL(QStringLiteral("VTESTE_R"), QStringLiteral("create view VTESTE_R as selec 3 as X"),
                                      QStringLiteral("Vista"), Adm());
                 }).isEmpty());
    // The value is still 2, from the last good round: a failed recreate must not leave the name
    // without a view.
    EXPECT_EQ(Valor(QStringLiteral("select X from VTESTE_R")).toInt(), 2);
    // Names reach the statements only as names.
    const QString msg = Falha([] {
        // The bracket inside the name would end a quoted identifier if it were not escaped. Unlike
        // the plain missing name in ExcluirObjetoSegueOTipo, this one must raise an error, and
        // PEMPRESA must still be there afterwards.
        ExcluirObjetoSQL(QStringLiteral("VTESTE_R] drop table PEMPRESA --"), QStringLiteral("Vista"), Adm());
    });
    EXPECT_FALSE(msg.isEmpty());
    EXPECT_FALSE(Valor(QStringLiteral("select object_id('PEMPRESA')")).isNull());
}

// Gives each test a table with one plain and one unique index, and keeps their description in
// antes as the state a failed recreate has to return to.
class IndicesDaTabela : public ObjetosSQL {
protected:
    void SetUp() override
    {
        // The base must run first: it connects ModuloDados, which Adm() dereferences.
        ObjetosSQL::SetUp();
        Adm().execute(QStringLiteral("create table TESTE_IDX (ID int not null primary key, A int null, B int null, C varchar(10) null)"));
        Adm().execute(QStringLiteral("create index VelhoA on TESTE_IDX (A)"));
        Adm().execute(QStringLiteral("create unique index VelhoBC on TESTE_IDX (B, C)"));
        // Both rows have B = 7 and differ only in C. The pair (B, C) can therefore be unique while
        // B alone cannot, and the failing definitions below rely on this.
        Adm().execute(QStringLiteral("insert into TESTE_IDX values (1, 1, 7, 'x'), (2, 1, 7, 'y')"));
        antes = Indices(QStringLiteral("TESTE_IDX"));
        // Fatal on purpose: if the starting indexes are not these, comparing with antes proves
        // nothing and the test body is not run.
        ASSERT_EQ(antes, (QStringList{QStringLiteral("VelhoA A"), QStringLiteral("VelhoBC B,C unique")}));
    }
    QStringList antes;
};

TEST_F(IndicesDaTabela, RecriaUmIndicePorLinhaNaoVazia)
{
    // Both line endings are accepted, and the blank line is skipped without using up a number, so
    // the names run Idx1, Idx2, Idx3. The mark "(Único)" makes the index unique, while brackets
    // and "desc" do not show in the column names read back. The old Velho indexes must be gone.
    RecriarIndicesDaTabela(QStringLiteral("TESTE_IDX"), QStringLiteral("ID\r\n\r\n  B, C (Único)\n[A] desc\n"), Adm());
    EXPECT_EQ(Indices(QStringLiteral("TESTE_IDX")),
              (QStringList{QStringLiteral("TESTE_IDXIdx1 ID"), QStringLiteral("TESTE_IDXIdx2 B,C unique"),
                           QStringLiteral("TESTE_IDXIdx3 A")}));
    ExcluirIndicesDaTabela(QStringLiteral("TESTE_IDX"), Adm());
    EXPECT_TRUE(Indices(QStringLiteral("TESTE_IDX")).isEmpty());
}

TEST_F(IndicesDaTabela, FalhaNoMeioDeixaOsIndicesComoEstavam)
{
    // Every definition starts with a valid line for A, so the error comes from a later line and
    // the whole set has to be put back, not just the failing index.
    const QString casos[] = {
        QStringLiteral("A\nB (unico)\nC"),             // rows repeat B: the unique index fails
        QStringLiteral("A\nC, NAO_EXISTE"),            // a column the table lacks
        QStringLiteral("A\nC); drop table PEMPRESA; --"),  // not a column list
    };
    // The cases share one table, so each also depends on the one before having restored it.
    for (const QString &definicoes : casos) {
        EXPECT_FALSE(Falha([&] { RecriarIndicesDaTabela(QStringLiteral("TESTE_IDX"), definicoes, Adm()); }).isEmpty())
            << definicoes.toStdString();
        EXPECT_EQ(Indices(QStringLiteral("TESTE_IDX")), antes) << definicoes.toStdString();
    }
    EXPECT_FALSE(Valor(QStringLiteral("select object_id('PEMPRESA')")).isNull());
}

TEST_F(IndicesDaTabela, FalhaDentroDaTransacaoDoChamadorNaoDesfazOResto)
{
    // The caller's transaction is already open when the recreate fails. B = 7 is still repeated in
    // the first two rows, so the unique index cannot be built.
    db::TransactionGuard transacao(Adm());
    Adm().execute(QStringLiteral("insert into TESTE_IDX values (3, 2, 8, 'z')"));
    EXPECT_FALSE(Falha([] { RecriarIndicesDaTabela(QStringLiteral("TESTE_IDX"), QStringLiteral("A\nB (único)"), Adm()); }).isEmpty());
    // The indexes must be back before the commit, by undoing only the function's own work and
    // leaving the caller's transaction usable.
    EXPECT_EQ(Indices(QStringLiteral("TESTE_IDX")), antes);
    transacao.commit();
    // Two rows from SetUp plus the one inserted above. A count of 2 would mean that the failure
    // had also undone the caller's insert.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TESTE_IDX")).toInt(), 3);
}

class FiltroEOrdem : public ObjetosSQL {
protected:
    void SetUp() override
    {
        ObjetosSQL::SetUp();
        Adm().execute(QStringLiteral("create table TESTE_BUSCA (NOME varchar(40) null, ID int null, VALOR float null, "
                                     "PRECO money null, DATA datetime null)"));
        // The number 12 appears in a different column of each row: at the start of NOME, in ID and
        // in VALOR. A search for "12" thus finds all three rows only if every one of those columns
        // is compared. The doubled apostrophe stores d'água.
        Adm().execute(QStringLiteral("insert into TESTE_BUSCA values ('12 parafusos', 5, 1, 2, '2024-12-25 00:00:00'), "
                                     "('Porca', 12, 2, 3, '2024-12-26 00:00:00'), ('d''água', 7, 12, 4, null)"));
    }
};

TEST_F(FiltroEOrdem, CondicaoEOrdemNasLinhasMarcadas)
{
    // The markers come from the functions under test, so the expected texts hold whatever the
    // markers contain.
    const QString W = MarcadorDoWhereAutomatico(), O = MarcadorDoOrderByAutomatico();
    const QString base = QStringLiteral("select NOME, ID, VALOR, PRECO, DATA from TESTE_BUSCA");
    struct Caso {
        const char *nome;
        QStringList sql;
        QString texto, ordem;
        // The complete statement, compared character by character, including the two blanks before
        // each condition. Where the command has its own where, the additions must be in
        // parentheses: with "ID < 10", leaving them out would let "or [ID]=12" bring Porca back.
        QString esperado;
        QStringList linhasLidas;  // NOME of the rows the result reads
    };
    const Caso casos[] = {
        {"sem marcadores, numero", {base}, QStringLiteral("12"), QString(),
         base + u'\n' + W + QStringLiteral("where  [NOME] like '12%' or  [ID]=12 or  [VALOR]=12\n") + O,
         {QStringLiteral("12 parafusos"), QStringLiteral("Porca"), QStringLiteral("d'água")}},
        {"texto so compara os textos", {base}, QStringLiteral("por"), QStringLiteral("ID"),
         base + u'\n' + W + QStringLiteral("where  [NOME] like 'por%'\n") + O + QStringLiteral("order by [ID]"),
         {QStringLiteral("Porca")}},
        {"texto vazio", {base, W, O}, QString(), QString(), base + u'\n' + W + u'\n' + O,
         {QStringLiteral("12 parafusos"), QStringLiteral("Porca"), QStringLiteral("d'água")}},
        {"apostrofo dobrado", {base}, QStringLiteral("d'á"), QString(),
         base + u'\n' + W + QStringLiteral("where  [NOME] like 'd''á%'\n") + O, {QStringLiteral("d'água")}},
        {"data", {base}, QStringLiteral("25/12/2024"), QString(),
         base + u'\n' + W + QStringLiteral("where  [NOME] like '25/12/2024%' or  [DATA]='2024-12-25 00:00:00'\n") + O,
         {QStringLiteral("12 parafusos")}},
        {"marcadores com o que uma chamada anterior pos",
         {base, W + QStringLiteral("where  [NOME] like 'x%'"), O + QStringLiteral("order by [NOME]"), QStringLiteral("-- fim")},
         QStringLiteral("Porca"), QStringLiteral("NOME"),
         base + u'\n' + W + QStringLiteral("where  [NOME] like 'Porca%'\n") + O + QStringLiteral("order by [NOME]\n-- fim"),
         {QStringLiteral("Porca")}},
        {"where do proprio comando", {base + QStringLiteral(" where ID < 10"), W, O}, QStringLiteral("12"), QString(),
         base + QStringLiteral(" where ID < 10\n") + W + QStringLiteral("and ( [NOME] like '12%' or  [ID]=12 or  [VALOR]=12)\n") + O,
         {QStringLiteral("12 parafusos"), QStringLiteral("d'água")}},
        {"condicoes entre parenteses continuam condicoes",
         {base, QStringLiteral("where (ID = 5 or ID = 12)"), W, O}, QStringLiteral("12"), QString(),
         base + QStringLiteral("\nwhere (ID = 5 or ID = 12)\n") + W
             + QStringLiteral("and ( [NOME] like '12%' or  [ID]=12 or  [VALOR]=12)\n") + O,
         {QStringLiteral("12 parafusos"), QStringLiteral("Porca")}},
        {"where so na subconsulta", {QStringLiteral("select * from (") + base + QStringLiteral(" where ID > 5) x"), W, O},
         QStringLiteral("Porca"), QString(),
         QStringLiteral("select * from (") + base + QStringLiteral(" where ID > 5) x\n") + W
             + QStringLiteral("where  [NOME] like 'Porca%'\n") + O,
         {QStringLiteral("Porca")}},
        {"where antes de um union", {base + QStringLiteral(" where ID = 5 union all ") + base, W, O},
         QStringLiteral("Porca"), QString(),
         base + QStringLiteral(" where ID = 5 union all ") + base + u'\n' + W + QStringLiteral("where  [NOME] like 'Porca%'\n") + O,
         {QStringLiteral("12 parafusos"), QStringLiteral("Porca")}},
        {"coluna de ordem com colchete", {base}, QString(), QStringLiteral("a]b"),
         base + u'\n' + W + u'\n' + O + QStringLiteral("order by [a]]b]"), {}},
    };
    for (const Caso &c : casos) {
        db::Dataset d(QStringLiteral("qryBusca"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(c.sql);
        d.open();
        const QStringList antes = d.sql();
        const QString sql = AdicionarFiltroEOrdem(d, c.texto, c.ordem);
        EXPECT_EQ(sql, c.esperado) << c.nome;
        // The new text is only returned; the dataset keeps the statement it was opened with.
        EXPECT_EQ(d.sql(), antes) << c.nome;

        // Its own output again: replaced, not added to.
        d.close();
        d.setSql(sql);
        // The column a]b exists only to show its bracket doubled, as [a]]b], so opening that
        // statement would fail.
        if (c.ordem != u"a]b") {  // no such column: the text is all there is to check
            d.open();
            EXPECT_EQ(AdicionarFiltroEOrdem(d, c.texto, c.ordem), c.esperado) << c.nome;
            QStringList lidas;
            for (d.first(); !d.eof(); d.next())
                lidas << d.fieldByName(QStringLiteral("NOME")).asString();
            // Most cases ask for no order, so the rows are compared as sorted lists. In the union
            // case the condition reaches only the second select: the first still gives "12
            // parafusos" through ID = 5, and the second gives Porca.
            std::sort(lidas.begin(), lidas.end());
            QStringList esperadas = c.linhasLidas;
            std::sort(esperadas.begin(), esperadas.end());
            EXPECT_EQ(lidas, esperadas) << c.nome;
        }
    }
}

}
