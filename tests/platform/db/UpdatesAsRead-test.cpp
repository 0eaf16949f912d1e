// Two connections on one company: a dataset's update or delete writes only over the row as it
// read it, and a master read again reads its details again.
#include "DbFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"

#include <functional>

namespace {

// Gives each test two connections to the same database, so that what `outra` writes reaches a
// dataset opened on `esta` as a change from outside.
class ConcorrenciaTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        esta = connect(QStringLiteral("Empresa"), QStringLiteral("Esta"));
        outra = connect(QStringLiteral("Empresa"), QStringLiteral("Outra"));
        // The cases lean on these values: Obs is null so a change from null can be tried, the date
        // is stored with a T between day and time, and item 10 has a picture while item 11 has
        // none.
        esta->executeNative(QStringLiteral(
            "CREATE TABLE DOC(Codigo INTEGER PRIMARY KEY, Historico VARCHAR(40), Obs VARCHAR(40), Valor MONEY, Emissao DATETIME);"
            "CREATE TABLE ITEM(Id INTEGER PRIMARY KEY, Codigo INTEGER NOT NULL, Qtd NUMERIC(15,3), Foto IMAGE);"
            "INSERT INTO DOC VALUES (1, 'Aluguel', NULL, 1500.5, '2024-01-31T00:00:00');"
            "INSERT INTO ITEM VALUES (10, 1, 2, x'00ff'), (11, 1, 3, NULL);"));
    }
    // The dataset comes back closed, so a test can still set its parameters or master source
    // before opening it. With the default lock type a posted change waits in the cache until
    // applyUpdates.
    std::unique_ptr<db::Dataset> query(db::Connection &c, const QString &sql, db::LockType lock = db::LockType::BatchOptimistic)
    {
        auto q = std::make_unique<db::Dataset>(QStringLiteral("qry"));
        q->setConnection(&c);
        q->setLockType(lock);
        q->setSql(sql);
        return q;
    }
    // Takes all that follows `select` and reads it through `outra`, so it shows what is stored,
    // not what a dataset of `esta` holds in its cache. One column gives its value; several give
    // the first row's texts joined with a bar, which lets a whole row be compared at once.
    QVariant valor(const QString &sql)
    {
        auto q = query(*outra, QStringLiteral("select ") + sql, db::LockType::ReadOnly);
        q->open();
        // A deleted row gives an invalid QVariant, so the comparison before and after a refusal
        // also works when the row is gone.
        if (q->isEmpty())
            return {};
        if (q->fieldCount() == 1)
            return q->field(0).value();
        QStringList all;
        for (int i = 0; i < q->fieldCount(); ++i)
            all << q->field(i).asString();
        return all.join(u'|');
    }
    // Datasets keep a plain pointer to their connection; those of the tests are locals of the test
    // body, so they go before these two do.
    std::unique_ptr<db::Connection> esta, outra;
};

// This connection reads, the other commits a change, this one writes what it changed.
TEST_F(ConcorrenciaTest, UmaLinhaAlteradaPorOutraConexaoNaoEhSobrescrita)
{
    using Acao = std::function<void(db::Dataset &)>;
    // Builds an action that changes one column and posts it. The lambda captures by copy because
    // it runs later, after `campo` and `v` have gone out of scope.
    auto por = [](const char *campo, const QVariant &v) -> Acao {
        return [=](db::Dataset &d) {
            d.edit();
            d.fieldByName(QString::fromLatin1(campo)).setValue(v);
            d.post();
        };
    };
    const Acao excluir = [](db::Dataset &d) { d.remove(); };
    struct Caso {
        const char *nome;
        const char *tabela;  // the row 1 of DOC or the item 10
        const char *daOutra;
        Acao desta;
        bool conflito;
        const char *mudadas = "";  // the columns the refusal names as the other's changes
    };
    // An update conflicts only over a column it changes itself: with Obs changed by the other,
    // writing Historico passes and writing Obs is refused. A delete is refused for a change in
    // whichever column the cases try, the picture included. `mudadas` stays empty for deletes and
    // for rows already gone.
    const Caso casos[] = {
        {"the same column", "DOC", "update DOC set Historico = 'Outra' where Codigo = 1", por("Historico", "Esta"), true, "Historico"},
        {"a column null when read", "DOC", "update DOC set Obs = 'Outra' where Codigo = 1", por("Obs", "Esta"), true, "Obs"},
        {"another column", "DOC", "update DOC set Obs = 'Outra' where Codigo = 1", por("Historico", "Esta"), false},
        {"a money column written again as read", "DOC", "update DOC set Obs = 'Outra' where Codigo = 1", por("Valor", 1500.5), false},
        {"a date stored in another form", "DOC", "update DOC set Obs = 'Outra' where Codigo = 1",
         por("Emissao", QDateTime(QDate(2024, 2, 1), QTime(0, 0))), false},
        {"a date another connection changed", "DOC", "update DOC set Emissao = '2024-03-01 00:00:00' where Codigo = 1",
         por("Emissao", QDateTime(QDate(2024, 2, 1), QTime(0, 0))), true, "Emissao"},
        {"a row deleted by the other, then changed", "ITEM", "delete from ITEM where Id = 10", por("Qtd", 5), true},
        {"a row changed by the other, then deleted", "ITEM", "update ITEM set Qtd = 7 where Id = 10", excluir, true},
        {"a row deleted by both", "ITEM", "delete from ITEM where Id = 10", excluir, true},
        {"a row whose picture the other changed, deleted", "ITEM", "update ITEM set Foto = 0x01 where Id = 10", excluir, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from the same rows, as the one before may have changed or deleted them.
        esta->executeNative(QStringLiteral("DELETE FROM ITEM; DELETE FROM DOC;"
                                           "INSERT INTO DOC VALUES (1, 'Aluguel', NULL, 1500.5, '2024-01-31T00:00:00');"
                                           "INSERT INTO ITEM VALUES (10, 1, 2, x'00ff'), (11, 1, 3, NULL);"));
        const bool doc = qstrcmp(caso.tabela, "DOC") == 0;
        // The same case runs both ways: Optimistic writes inside post or remove, BatchOptimistic
        // only at applyUpdates.
        for (db::LockType lock : {db::LockType::BatchOptimistic, db::LockType::Optimistic}) {
            SCOPED_TRACE(lock == db::LockType::Optimistic ? "written at each post" : "applied in a batch");
            // The first pass has already left the other's change in the tables, so the second
            // needs the rows put back before it reads.
            if (lock == db::LockType::Optimistic)
                esta->executeNative(QStringLiteral("DELETE FROM ITEM; DELETE FROM DOC;"
                                                   "INSERT INTO DOC VALUES (1, 'Aluguel', NULL, 1500.5, '2024-01-31T00:00:00');"
                                                   "INSERT INTO ITEM VALUES (10, 1, 2, x'00ff'), (11, 1, 3, NULL);"));
            auto q = query(*esta, doc ? QStringLiteral("select * from DOC where Codigo = 1") : QStringLiteral("select * from ITEM where Id = 10"),
                           lock);
            q->open();
            ASSERT_EQ(q->recordCount(), 1);
            // This must come after the open and before the action: the dataset then holds values
            // older than the stored ones.
            outra->execute(QString::fromLatin1(caso.daOutra));
            // Taken after the other's change and before this one's write, so an equal value after
            // a refusal proves that nothing was written.
            const QVariant antes = valor(doc ? QStringLiteral("Historico, Obs, Emissao from DOC")
                                             : QStringLiteral("Qtd from ITEM where Id = 10"));
            // One try covers both lock types, since the refusal comes out of the action itself in
            // one and out of applyUpdates in the other.
            try {
                caso.desta(*q);
                if (lock == db::LockType::BatchOptimistic)
                    q->applyUpdates();
                EXPECT_FALSE(caso.conflito) << "written over the other connection's change";
            } catch (const db::Error &e) {
                EXPECT_TRUE(caso.conflito) << e.message().toStdString();
                EXPECT_EQ(e.category(), db::ErrorCategory::Conflict);
                EXPECT_EQ(e.message(), QStringLiteral("O registro da tabela \"%1\" foi alterado ou excluído por outra estação de "
                                                      "trabalho depois de lido; nada foi gravado.")
                                           .arg(QString::fromLatin1(caso.tabela)));
                EXPECT_EQ(e.columns().join(u','), QString::fromLatin1(caso.mudadas)) << "a row gone names no column";
                // the other's change stands
                EXPECT_EQ(valor(doc ? QStringLiteral("Historico, Obs, Emissao from DOC")
                                    : QStringLiteral("Qtd from ITEM where Id = 10")),
                          antes);
                if (lock == db::LockType::BatchOptimistic)
                    EXPECT_TRUE(q->updatesPending()) << "the cache keeps what was typed";
            }
            // In each case without conflict the other connection set Obs, so finding 'Outra' there
            // shows that this write left the unchanged column alone.
            if (!caso.conflito && doc)
                EXPECT_EQ(valor(QStringLiteral("Obs from DOC")).toString(), QStringLiteral("Outra")) << "both changes stay";
        }
    }
}

// The program's own follow-up work (a counter, a total it computes) is not checked against what
// was read, and its delete of a row already gone has nothing left to do.
TEST_F(ConcorrenciaTest, OTrabalhoDoProprioProgramaNaoEhConferido)
{
    auto doc = query(*esta, QStringLiteral("select * from DOC where Codigo = 1"));
    auto itens = query(*esta, QStringLiteral("select * from ITEM where Codigo = 1 order by Id"));
    doc->open();
    itens->open();
    // Both datasets are already open, so `doc` still holds 1500.5 for Valor and `itens` still
    // shows item 10.
    outra->execute(QStringLiteral("update DOC set Valor = 99 where Codigo = 1; delete from ITEM where Id = 10"));
    {
        // The exemption lasts as long as this object, hence the inner block: it must end before
        // the operator's change further down is tried.
        db::OwnWrites propria;
        EXPECT_TRUE(db::OwnWrites::active());
        doc->edit();
        doc->fieldByName(QStringLiteral("Valor")).setValue(5.0);
        doc->post();
        doc->applyUpdates();
        // The dataset stands on its first row, item 10 by the order of Id, which the other has
        // deleted. The delete finds no row and passes; item 11 remains, so the count is 1.
        itens->remove();
        itens->applyUpdates();
    }
    EXPECT_FALSE(db::OwnWrites::active());
    EXPECT_EQ(valor(QStringLiteral("Valor from DOC")).toDouble(), 5.0);
    EXPECT_EQ(valor(QStringLiteral("count(*) from ITEM")).toInt(), 1);
    // the same kind of change made by the operator is checked
    outra->execute(QStringLiteral("update DOC set Valor = 98 where Codigo = 1"));
    // The dataset was not read again: it knows the 5.0 it wrote while the table now has 98, so
    // changing Valor to 6.0 is a conflict.
    doc->edit();
    doc->fieldByName(QStringLiteral("Valor")).setValue(6.0);
    doc->post();
    EXPECT_THROW(doc->applyUpdates(), db::Error);
}

// A master reopened or refreshed with the same key reads its details again: the rows shown are
// those of the version the master shows.
TEST_F(ConcorrenciaTest, ODetalheEhLidoDeNovoComOMestre)
{
    auto doc = query(*esta, QStringLiteral("select * from DOC where Codigo = :Codigo"));
    doc->paramByName(QStringLiteral("Codigo")).setValue(1);
    // Declared between the two datasets, it is destroyed after the detail that points to it and
    // before the master it points to.
    db::DataSource fonte(doc.get());
    auto itens = query(*esta, QStringLiteral("select * from ITEM where Codigo = :Codigo order by Id"));
    // The detail's :Codigo is not set by hand; it comes from the master's current row, which is
    // why `doc` is opened first.
    itens->setMasterSource(&fonte);
    doc->open();
    itens->open();
    ASSERT_EQ(itens->recordCount(), 2);
    for (const auto &[nome, ler] : std::vector<std::pair<const char *, std::function<void()>>>{
             {"reopened", [&] { doc->close(); doc->open(); }}, {"refreshed", [&] { doc->refresh(); }}}) {
        SCOPED_TRACE(nome);
        const int quantas = itens->recordCount();
        // Id is left out, so SQLite assigns the next one. The master's key stays 1, so the new
        // item can appear only if the detail is read again without a change of key.
        outra->execute(QStringLiteral("insert into ITEM (Codigo, Qtd) values (1, 9); update DOC set Historico = 'Outra' where Codigo = 1"));
        ler();
        EXPECT_EQ(doc->fieldByName(QStringLiteral("Historico")).asString(), QStringLiteral("Outra"));
        // The count is taken anew in each round: 2 becomes 3 after the reopening, then 3 becomes 4
        // after the refresh.
        EXPECT_EQ(itens->recordCount(), quantas + 1);
    }
    // rows typed in the detail and not yet applied are not lost to a refresh of its master
    itens->append();
    itens->fieldByName(QStringLiteral("Codigo")).setValue(1);
    itens->fieldByName(QStringLiteral("Qtd")).setValue(4);
    itens->post();
    // Four stored rows and the one typed make 5; reading the detail again would bring back only
    // the 4 stored.
    const int typed = itens->recordCount();
    doc->refresh();
    EXPECT_EQ(itens->recordCount(), typed);
    EXPECT_TRUE(itens->updatesPending());
}

}
