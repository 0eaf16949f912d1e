// Transfers still in transit listed once each with the entry documents their items came from,
// and their arrival written in one transaction: a failure leaves every selected transfer in
// transit, and one received by another desk after the search keeps its date.
#include "CM/reposicao/ChegadaDeProdutosEmTransito.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include <QBrush>
#include <QColor>
#include <QPlainTextEdit>
#include "platform/ui/DatasetModel.h"
#include "support/ModuloConectado.h"

namespace {

// Covers the list of transfers in transit and the writing of their arrival. The list tests open
// the window's own dataset, either with SQL built by SqlDosProdutosEmTransito or through the
// search button, and watch the origin grid follow the current row. The arrival test calls
// ReceberTransferencias directly on the connection and reads the dates back with valor. All share
// five documents, of which only transfers 1 and 2 qualify for the list, and empresa runs each
// change on the company's connection.
class ChegadaDeProdutosEmTransito : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The two places have different names and the transfers run in opposite directions, so
        // swapped origin and destination descriptions would be noticed.
        empresa(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Obra', '01')"));
        empresa(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (5, 'Fornecedor A'), (6, 'Fornecedor B')"));
        empresa(QStringLiteral("insert into DOCPAG (NUMINT, CODDOC, NUMDOC, SERDOC, FORNECEDOR) values (50, 'NF', 500, '1', 5), (60, 'NF', 600, '1', 6)"));
        empresa(QStringLiteral("insert into DOCPAGIT (ID_ITEM, NUMINT, NUMREF, QTDE) values (501, 50, 1, 1), (601, 60, 1, 1)"));
        // 1: two items from two entries; 2: an item of no entry; 3: without items; 4: received; 5: a sale
        empresa(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, LOCAL, DESTINO, DATAEMI, DATENTTRF) values "
                                  "(1, 'Transferência', 'TRF', 10, '001', '002', null, null), "
                                  "(2, 'Transferência', 'TRF', 11, '002', '001', null, null), "
                                  "(3, 'Transferência', 'TRF', 12, '001', '002', null, null), "
                                  "(4, 'Transferência', 'TRF', 13, '001', '002', null, '2026-03-01'), "
                                  "(5, 'Venda', 'NF', 14, '001', '002', null, null)"));
        // IEVinculado holds the ID_ITEM of an entry item: transfer 1 leads through 501 and 601 to
        // documents 50 and 60, and so to two suppliers. A null link means that no entry is known.
        empresa(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, IEVinculado) values (1, 1, 1, 501), (1, 1, 1, 601), "
                               "(2, 1, 1, null), (4, 1, 1, null), (5, 1, 1, null)"));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Gives the first column of the first row, or an invalid QVariant when the query has no rows.
    // It reads through the same connection that the code under test writes to.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
};

TEST_F(ChegadaDeProdutosEmTransito, UmaLinhaPorTransferenciaComSuasOrigens)
{
    TChegadaDeProdutosEmTransito janela;
    db::Dataset &d = janela.qryDocumentos();
    EXPECT_TRUE(d.isEmpty()) << "nothing is listed before a search";

    // The SQL is replaced in the window's own dataset, closed first and reopened after, so that
    // the grids bound to it can be checked as well.
    d.close();
    // The condition holds for every seeded document, so what is missing from the result was left
    // out by the query itself.
    d.setSql(cm::SqlDosProdutosEmTransito(QStringLiteral("Numero > 0"), QStringLiteral("Destino")));
    d.open();
    QList<int> numeros;
    // Transfer 1 has two items but must appear once. Transfer 2 goes to place 001 and transfer 1
    // to 002, hence 2 before 1.
    for (d.first(); !d.eof(); d.next())
        numeros << d.fieldByName(QStringLiteral("Numero")).asInteger();
    EXPECT_EQ(numeros, (QList<int>{2, 1})) << "ordered by the destination; 3 has no items, 4 arrived, 5 is no transfer";
    // The loop ended past the last row; the cursor has to return to transfer 2 before its fields
    // are read.
    d.first();
    EXPECT_EQ(d.fieldByName(QString::fromUtf8("Descrição destino")).asString(), QString::fromUtf8("Depósito"));
    EXPECT_EQ(d.fieldByName(QString::fromUtf8("Descrição origem")).asString(), QStringLiteral("Obra"));

    // the entry documents of the current transfer, one row per document and supplier
    EXPECT_EQ(janela.grdOrigem->model()->rowCount(), 0) << "transfer 2's item came from no entry";
    // Moving the cursor is all it takes to refill the origin grid, which shows the entries of the
    // current transfer only.
    d.next();
    ASSERT_EQ(d.fieldByName(QStringLiteral("Numero")).asInteger(), 1);
    // The count is asserted first because the next check reads both rows by index.
    ASSERT_EQ(janela.grdOrigem->model()->rowCount(), 2);
    EXPECT_EQ(janela.grdOrigem->model()->index(0, 3).data().toString() + u'/' + janela.grdOrigem->model()->index(1, 3).data().toString(),
              QStringLiteral("Fornecedor A/Fornecedor B"));
}

TEST_F(ChegadaDeProdutosEmTransito, FiltroDoOperador)
{
    TChegadaDeProdutosEmTransito janela;
    // Transfer 3 also goes to place 002 but has no items, so the filter leaves only transfer 1.
    janela.memFiltro->setPlainText(QStringLiteral("Destino: 002"));
    janela.btnPesquisarClick();
    db::Dataset &d = janela.qryDocumentos();
    ASSERT_EQ(d.recordCount(), 1) << d.sql().join(u"\n").toStdString();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Numero")).asInteger(), 1);
    // a title clicked orders the list and is painted money green
    janela.grdDocfinTitleButtonClick(QStringLiteral("Numero"));
    ui::DatasetModel *m = janela.grdDocfin->datasetModel();
    EXPECT_EQ(m->headerData(m->columnOf(QStringLiteral("Numero")), Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 220, 192));
    // An invalid variant means no colour of its own, which shows that the mark is not given to
    // columns that were not clicked.
    EXPECT_FALSE(m->headerData(m->columnOf(QStringLiteral("Local")), Qt::Horizontal, Qt::BackgroundRole).isValid());
}

// The order is accepted only as the name of a column of the list, and is then written in brackets.
// Any other text is dropped whole, leaving the query without an ORDER BY, instead of being quoted
// into it.
TEST_F(ChegadaDeProdutosEmTransito, OrdemSoPorColunaDaLista)
{
    EXPECT_TRUE(cm::SqlDosProdutosEmTransito(QStringLiteral("Numero > 0"), QStringLiteral("Local")).contains(QStringLiteral("ORDER BY [Local]")));
    const QString hostil = cm::SqlDosProdutosEmTransito(QStringLiteral("Numero > 0"), QStringLiteral("Numero]; delete from DOCREC; --"));
    EXPECT_FALSE(hostil.contains(QStringLiteral("delete"))) << hostil.toStdString();
    EXPECT_FALSE(hostil.contains(QStringLiteral("ORDER BY")));
}

TEST_F(ChegadaDeProdutosEmTransito, TodosOuNenhumEADataDeOutraMesaFica)
{
    // A fixed moment passed in by the caller lets the stored date be compared exactly, time
    // included.
    const QDateTime agora(QDate(2026, 3, 20), QTime(10, 30));
    // A second desk receives transfer 2 after this one's search.
    empresa(QStringLiteral("update DOCREC set DATENTTRF = '2026-03-19T08:00:00' where NUMINT = 2"));
    // Both numbers are passed, as a desk with an outdated list would do. The result counts
    // transfer 1 as received and transfer 2 as already received, so an earlier arrival is reported
    // and not treated as an error.
    const auto r = cm::ReceberTransferencias(ModuloDados->Empresa, {1, 2}, agora);
    EXPECT_EQ(r.Recebidos, 1);
    EXPECT_EQ(r.JaRecebidos, 1);
    EXPECT_EQ(valor(QStringLiteral("select DATENTTRF from DOCREC where NUMINT = 1")).toDateTime(), agora);
    // The other desk's day must survive; had the call overwritten it, the date would be 20 March.
    EXPECT_EQ(valor(QStringLiteral("select DATENTTRF from DOCREC where NUMINT = 2")).toDateTime().date(), QDate(2026, 3, 19));

    // A failure at the second transfer leaves the first in transit too.
    empresa(QStringLiteral("update DOCREC set DATENTTRF = null where NUMINT in (1, 2)"));
    // Both transfers are in transit again, so each is due for an update. The trigger lets transfer
    // 1 pass and raises an error on transfer 2; it is written in each database's own language,
    // which is why it goes through executeNative.
    if (!NoPostgres()) {
        // In SQLite, raise(abort) undoes only the statement that failed and keeps the transaction
        // open, so an earlier update disappears only if the code under test rolls back.
        ModuloDados->Empresa.executeNative(QStringLiteral("create trigger falha_trf before update on DOCREC when new.NUMINT = 2 "
                                                          "begin select raise(abort, 'falha injetada'); end"));
    } else {
        // PostgreSQL needs the function before the trigger that names it, and the quotes keep the
        // upper-case names, which it would otherwise fold to lower case. Returning new lets the
        // other rows be updated normally.
        ModuloDados->Empresa.executeNative(QStringLiteral("create function falha_trf() returns trigger language plpgsql as $$ begin "
                                                          "if new.\"NUMINT\" = 2 then raise exception 'falha injetada'; end if; return new; end $$"));
        ModuloDados->Empresa.executeNative(QStringLiteral("create trigger falha_trf before update on \"DOCREC\" for each row execute function falha_trf()"));
    }
    EXPECT_ANY_THROW(cm::ReceberTransferencias(ModuloDados->Empresa, {1, 2}, agora));
    // The error must reach the caller and both dates must be null again; a count of 1 would mean
    // that transfer 1 had been kept on its own.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCREC where NUMINT in (1, 2) and DATENTTRF is null")).toInt(), 2);
}

}
