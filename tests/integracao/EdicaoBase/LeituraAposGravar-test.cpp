// After a save the editor shows what was stored: the record read again by its key, a detail
// of a new record whose rows the save all wrote kept as typed with the keys the database gave,
// read again in place where a trigger or the save's follow-up may have changed it, and a
// detail of an existing record read again with what another workstation added meanwhile.
#include "EditorDeTeste.h"

#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <functional>

namespace {

// Takes SQL in SQLite's own dialect, as the triggers below need, where || joins strings.
// Statements given to execute join them with + instead.
void Sql(const QString &sql)
{
    ModuloDados->Empresa.executeNative(sql);
}

// Rows are posted to the editor's dataset and reach the database with the next GravarRegistro.
// MESTRE_ID and ID_ITEM are left unset, as the save has to supply them. The quantity is 2.5 for
// each row, which the tests read back as "2,5".
void Itens(TEditorDeTeste &e, std::initializer_list<const char *> produtos)
{
    for (const char *produto : produtos) {
        e.qryItens.append();
        e.qryItens.fieldByName(QStringLiteral("PRODUTO")).setValue(QString::fromLatin1(produto));
        e.qryItens.fieldByName(QStringLiteral("QTDE")).setValue(2.5);
        e.qryItens.post();
    }
}

// A procedure of the save's follow-up running one statement, as the documents' check of their
// items total runs one that only reads.
void Procedimento(const QString &sql)
{
    // Static so that the lambda can read it without a capture. Each call replaces the text before
    // running the procedure, so the latest statement is the one that runs, however often the name
    // has been registered.
    static QString comando;
    comando = sql;
    db::registerProcedure(QStringLiteral("ProcDaGravacao"),
                          [](db::ProcedureCall &c) { c.session.execute(*c.session.current(), comando, {}, 0); });
    db::Dataset p(QStringLiteral("stpProcDaGravacao"));
    p.setConnection(&ModuloDados->Empresa);
    p.setProcedureName(QStringLiteral("ProcDaGravacao"));
    p.execProc();
}

// Moves the dataset's cursor and leaves it past the last row, so a caller that needs a current row
// must position it again. Values come in the dataset's own order and as text, with a decimal
// comma.
QStringList Coluna(db::Dataset &d, const char *campo)
{
    QStringList out;
    for (d.first(); !d.eof(); d.next())
        out << d.fieldByName(QString::fromLatin1(campo)).asString();
    return out;
}

// Opens a separate dataset, so the result is what the database holds and not what the editor
// shows. Reads the first column of the query.
QStringList ColunaDoBanco(const QString &sql)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(sql);
    d.open();
    QStringList out;
    for (d.first(); !d.eof(); d.next())
        out << d.field(0).asString();
    return out;
}

}

TEST_F(EdicaoBaseTeste, DetalheQueAGravacaoEscreveuInteiroFicaComAsLinhasEAsChavesNovas)
{
    // With this trigger on the record the items would be read again, and the count of readings
    // below could not stay at zero.
    Sql(QStringLiteral("DROP TRIGGER MESTRE_AUDITORIA"));
    TEditorDeTeste e(true);
    int leituras = 0, aberturas = 0;
    // Chained after the constructor has opened the items, so that first opening is not counted and
    // both counters measure the save alone.
    e.qryItens.beforeOpen.chain([&leituras](db::Dataset &) { ++leituras; });
    e.qryItens.afterOpen.chain([&aberturas](db::Dataset &) { ++aberturas; });
    // a procedure that changes no row is no reason to read anything again
    e.aoGravarNoGeral = [] { Procedimento(QStringLiteral("select count(*) from ITEM where PRODUTO = 'C'")); };
    e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Primeiro"));
    Itens(e, {"C", "A", "B"});
    // Kept to compare after the save: the same pointer shows that the dataset's fields were not
    // rebuilt.
    db::Field *produto = e.qryItens.findField(QStringLiteral("PRODUTO"));

    QString mensagem;
    int chave = 0;
    e.GravarRegistro(false, mensagem, &chave, true);

    // Stops the test here on a failed save, since the checks below need the key it returns in
    // chave.
    ASSERT_EQ(mensagem, QString());
    // not read again, but what the window derives from an opening is derived once
    EXPECT_EQ(leituras, 0);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(e.qryItens.findField(QStringLiteral("PRODUTO")), produto);
    // The items must still follow the master after being kept, or moving to another record would
    // leave them behind; the reading by key further down relies on it.
    EXPECT_EQ(e.qryItens.masterSource(), &e.dtsTabelaEdicao);
    EXPECT_FALSE(e.qryItens.updatesPending());
    EXPECT_EQ(Coluna(e.qryItens, "PRODUTO"), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    for (e.qryItens.first(); !e.qryItens.eof(); e.qryItens.next()) {
        const QString p = e.qryItens.fieldByName(QStringLiteral("PRODUTO")).asString();
        EXPECT_EQ(e.qryItens.fieldByName(QStringLiteral("MESTRE_ID")).asInteger(), chave) << p.toStdString();
        // The products differ from one another, so each names one stored row, and its ID_ITEM must
        // be the one shown beside it. Keys given to the wrong rows would fail here even if the set
        // of keys were right.
        EXPECT_EQ(e.qryItens.fieldByName(QStringLiteral("ID_ITEM")).value(),
                  Valor(QStringLiteral("ID_ITEM from ITEM where PRODUTO = '%1'").arg(p)))
            << p.toStdString();
    }
    // Filling in the keys from the database must not count as a change by the operator.
    EXPECT_FALSE(e.RegistroModificado());

    // Kept once, not for good: the record read again by its key reads its items too.
    Sql(QStringLiteral("INSERT INTO ITEM (MESTRE_ID, PRODUTO, QTDE) VALUES (%1, 'D', 1)").arg(chave));
    e.DefinirTextoDaChave(QString::number(chave));
    e.BuscarRegistroDaChave();
    // Three items saved and D added behind the editor's back make four; three would mean the kept
    // rows were used again.
    EXPECT_EQ(Coluna(e.qryItens, "PRODUTO").size(), 4);
    e.AbrirNovoregistro();
    EXPECT_TRUE(e.qryItens.isEmpty());
}

struct CasoDaLeitura {
    const char *nome;
    QStringList antes, depois;               // the schema's change, and its undoing
    std::function<void()> aposGravar;        // the save's follow-up, inside its transaction
    // One entry for each item, in the order typed. situacoes is empty where the table has no such
    // column, and the check is then skipped; observacao works in the same way.
    QStringList produtos, quantidades, situacoes;
    QString descricao, observacao;
};

// In each case the database ends up with something the operator did not type, and the window has
// to show the stored value with no change left pending.
TEST_F(EdicaoBaseTeste, OQueOBancoPreencheuOuMudouApareceDepoisDeGravar)
{
    const QStringList typed{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")};
    const QStringList quantities{QStringLiteral("2,5"), QStringLiteral("2,5"), QStringLiteral("2,5")};
    // The expected values follow from three items of 2.5 each. ITEM_QTDE multiplies by 10, giving
    // "25"; ITEM_MESTRE adds one '+' for each inserted item, giving "Primeiro+++"; CATEGORIA_ITENS
    // fires once for the record's category, giving one '!' per product. The defaults 'A' and
    // 'novo' appear because nothing in the test sets those columns.
    const CasoDaLeitura casos[] = {
        {"padrões da tabela",
         {QStringLiteral("ALTER TABLE ITEM ADD SITUACAO varchar(1) DEFAULT 'A'"),
          QStringLiteral("ALTER TABLE MESTRE ADD OBS varchar(10) DEFAULT 'novo'")},
         {QStringLiteral("ALTER TABLE ITEM DROP COLUMN SITUACAO"), QStringLiteral("ALTER TABLE MESTRE DROP COLUMN OBS")},
         {}, typed, quantities, {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")}, QStringLiteral("Primeiro"),
         QStringLiteral("novo")},
        {"gatilho do item",
         {QStringLiteral("CREATE TRIGGER ITEM_QTDE AFTER INSERT ON ITEM BEGIN "
                         "UPDATE ITEM SET QTDE = QTDE * 10 WHERE ID_ITEM = new.ID_ITEM; END")},
         {QStringLiteral("DROP TRIGGER ITEM_QTDE")}, {}, typed, {QStringLiteral("25"), QStringLiteral("25"), QStringLiteral("25")}, {}, QStringLiteral("Primeiro"), {}},
        {"gatilho do item que muda o registro",
         {QStringLiteral("CREATE TRIGGER ITEM_MESTRE AFTER INSERT ON ITEM BEGIN "
                         "UPDATE MESTRE SET DESCRICAO = DESCRICAO || '+' WHERE ID = new.MESTRE_ID; END")},
         {QStringLiteral("DROP TRIGGER ITEM_MESTRE")}, {}, typed, quantities, {}, QStringLiteral("Primeiro+++"), {}},
        {"gatilho de outra tabela",
         {QStringLiteral("CREATE TRIGGER CATEGORIA_ITENS AFTER UPDATE ON CATEGORIA BEGIN "
                         "UPDATE ITEM SET PRODUTO = PRODUTO || '!' WHERE MESTRE_ID IN (SELECT ID FROM MESTRE WHERE CODCAT = new.CODCAT); END")},
         {QStringLiteral("DROP TRIGGER CATEGORIA_ITENS")},
         [] { ModuloDados->Empresa.execute(QStringLiteral("update CATEGORIA set NOME = 'outro'")); },
         {QStringLiteral("C!"), QStringLiteral("A!"), QStringLiteral("B!")}, quantities, {}, QStringLiteral("Primeiro"), {}},
        {"escrita da própria gravação",
         {},
         {},
         [] {
             // The follow-up is not given the new key, so it finds the record as the highest ID,
             // which is the one just inserted. The + joins text here: 'C' becomes 'C*'.
             ModuloDados->Empresa.execute(
                 QStringLiteral("update ITEM set PRODUTO = PRODUTO + '*' where MESTRE_ID = (select max(ID) from MESTRE)"));
         },
         {QStringLiteral("C*"), QStringLiteral("A*"), QStringLiteral("B*")}, quantities, {}, QStringLiteral("Primeiro"), {}},
        {"procedimento da própria gravação",
         {},
         {},
         [] {
             // The same kind of write, but inside a procedure: the call made by the save names
             // ProcDaGravacao and carries no update text.
             Procedimento(QStringLiteral("update ITEM set PRODUTO = PRODUTO + '#' where MESTRE_ID = (select max(ID) from MESTRE)"));
         },
         {QStringLiteral("C#"), QStringLiteral("A#"), QStringLiteral("B#")}, quantities, {}, QStringLiteral("Primeiro"), {}},
        {"procedimento que muda o registro",
         {},
         {},
         [] { Procedimento(QStringLiteral("update MESTRE set DESCRICAO = 'Mudado' where ID = (select max(ID) from MESTRE)")); },
         typed, quantities, {}, QStringLiteral("Mudado"), {}},
    };
    // the base's trigger on the record would have every detail read again
    Sql(QStringLiteral("DROP TRIGGER MESTRE_AUDITORIA"));
    // The cases share one database and their records pile up, which is why the checks are limited
    // to the key of the record just saved.
    for (const CasoDaLeitura &caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const QString &ddl : caso.antes)
            Sql(ddl);
        // Built after the schema change, so that its "select *" brings the columns SITUACAO and
        // OBS when the case adds them.
        TEditorDeTeste e(true);
        e.aoGravarNoGeral = caso.aposGravar;
        e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Primeiro"));
        // The case with the trigger on CATEGORIA needs a category row linked to the record:
        // without one the update would fire nothing for these items.
        e.qryCategoria.append();
        e.qryCategoria.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Categoria"));
        e.qryCategoria.post();
        Itens(e, {"C", "A", "B"});

        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);

        ASSERT_EQ(mensagem, QString());
        EXPECT_EQ(Coluna(e.qryItens, "PRODUTO"), caso.produtos);
        EXPECT_EQ(Coluna(e.qryItens, "QTDE"), caso.quantidades);
        if (!caso.situacoes.isEmpty()) {
            EXPECT_EQ(Coluna(e.qryItens, "SITUACAO"), caso.situacoes);
        }
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).asString(), caso.descricao);
        if (!caso.observacao.isEmpty()) {
            EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("OBS")).asString(), caso.observacao);
        }
        // The editor's SQL has no order of its own, so this also checks that the rows shown follow
        // the order of their keys.
        EXPECT_EQ(Coluna(e.qryItens, "ID_ITEM"),
                  ColunaDoBanco(QStringLiteral("select ID_ITEM from ITEM where MESTRE_ID = %1 order by ID_ITEM").arg(chave)));
        for (e.qryItens.first(); !e.qryItens.eof(); e.qryItens.next())
            EXPECT_EQ(e.qryItens.fieldByName(QStringLiteral("MESTRE_ID")).asInteger(), chave);
        EXPECT_FALSE(e.qryItens.updatesPending());
        EXPECT_FALSE(e.RegistroModificado());
        // Undone before the next case, or the effects would add up: with ITEM_QTDE left in place,
        // the later cases would find "25" where they expect "2,5".
        for (const QString &ddl : caso.depois)
            Sql(ddl);
    }
}

struct CasoDeOutraEstacao {
    const char *nome;
    bool itensAntes;                                 // the record was saved with its two items
    std::function<void(TEditorDeTeste &)> digitar;   // what the operator changes in the items
    // Rows expected both in the window and in the database, counting the one from the other
    // workstation.
    int linhas;
};

// Each case saves twice: the first save creates the record, the second finds it existing and its
// items out of date. The totals are 2 + 1 = 3 with an item altered, 2 + 1 + 1 = 4 with P3 added,
// and 0 + 2 + 1 = 3 when both items are typed after the first save.
TEST_F(EdicaoBaseTeste, DetalheDeRegistroExistenteVeOQueOutraEstacaoAcrescentou)
{
    const CasoDeOutraEstacao casos[] = {
        {"um item alterado", true,
         [](TEditorDeTeste &e) {
             // Alters the first item alone, so the second save has one row to write and the other
             // is left as it was read.
             e.qryItens.first();
             e.qryItens.edit();
             e.qryItens.fieldByName(QStringLiteral("QTDE")).setValue(9);
             e.qryItens.post();
         },
         3},
        {"um item acrescentado", true, [](TEditorDeTeste &e) { Itens(e, {"P3"}); }, 4},
        // every row shown was written by this save, but the record was not new
        {"itens todos digitados agora", false, [](TEditorDeTeste &e) { Itens(e, {"P1", "P2"}); }, 3},
    };
    for (const CasoDeOutraEstacao &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEditorDeTeste e(true);
        e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Existente"));
        if (caso.itensAntes)
            Itens(e, {"P1", "P2"});
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        ASSERT_EQ(mensagem, QString());

        // another workstation adds an item to the record shown
        db::Connection outra(QStringLiteral("OutraEstacao"));
        // A second connection to the same database, so the insert goes past the window's datasets.
        // It happens before the operator's change, and the editor saves without having seen the
        // row.
        outra.setConnectionString(ModuloDados->Empresa.connectionString());
        outra.open();
        outra.execute(QStringLiteral("insert into ITEM (MESTRE_ID, PRODUTO, QTDE) values (%1, 'OUTRA', 1)").arg(chave));
        outra.close();

        caso.digitar(e);
        // No key is asked for this time: the record already has the one returned by the first
        // save.
        e.GravarRegistro(false, mensagem, nullptr, true);
        ASSERT_EQ(mensagem, QString());
        const QStringList produtos = Coluna(e.qryItens, "PRODUTO");
        EXPECT_EQ(produtos.size(), caso.linhas) << produtos.join(u',').toStdString();
        EXPECT_TRUE(produtos.contains(QStringLiteral("OUTRA"))) << produtos.join(u',').toStdString();
        // The database must agree with the window: reading the detail again may neither write a
        // row twice nor lose the other workstation's.
        EXPECT_EQ(Contar(QStringLiteral("ITEM where MESTRE_ID = %1").arg(chave)), caso.linhas);
    }
}
