// The pending collection window: the open instalments of an account sent up to a date (the day
// at midnight), and the release of the marked ones, which keep their portfolio codes and go back
// to the remittance's search unbound.
#include "banking/cobranca/MontarPendenciaCobrancaBancaria.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Fixture for the pending window tests: SetUp seeds two accounts and five instalments, Linha reads
// a row back from the database, and Chaves reads the list the window holds. Comparing the two
// separates what was stored from what is shown.
class PendenciaDeCobranca : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Stops before e() would dereference a null module; each test repeats the check with
        // ASSERT_TRUE, so it fails there instead.
        if (!ModuloDados)
            return;
        db::Params nada;
        e().execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (5, 'Banco Cinco'), (6, 'Banco Seis')"), nada);
        e().execute(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, VALOR) values (1, 1, 50)"), nada);
        // Each row tests one condition of a search on account 5. Rows 1 and 2 share a batch day
        // but differ in hour, row 3 is 'Q', row 4 belongs to account 6, and row 5 alone already
        // carries portfolio codes and a remittance code.
        e().execute(QString::fromUtf8(
                        "insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO, CTRLBOLPRG, \"Conta Para Cobrança\", CodigoCarteira, "
                        "NumeroCarteira, CodigoRemessa) values "
                        "(1, 1, '2026-03-01', 10, 'P', '2026-02-03 00:00:00', 5, NULL, NULL, NULL), "
                        "(2, 1, '2026-03-02', 10, 'P', '2026-02-03 15:30:00', 5, NULL, NULL, NULL), "
                        "(3, 1, '2026-03-03', 10, 'Q', '2026-02-01 00:00:00', 5, NULL, NULL, NULL), "
                        "(4, 1, '2026-03-04', 10, 'P', '2026-02-01 00:00:00', 6, NULL, NULL, NULL), "
                        "(5, 1, '2026-02-20', 10, 'P', '2026-01-20 00:00:00', 5, '1', '109', '01')"),
                    nada);
    }
    db::Connection &e() { return ModuloDados->Empresa; }
    // Reads only the row the dataset stands on after open(), with its fields joined by '/', so one
    // comparison covers several columns.
    QString Linha(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&e());
        d.setSql(sql);
        d.open();
        QStringList r;
        for (int i = 0; i < d.fieldCount(); ++i)
            r << d.field(i).asString();
        return r.join(u'/');
    }
    // Walks the window's own dataset and leaves it past the last row; first() makes repeated calls
    // start over.
    static QStringList Chaves(TMontarPendenciaCobrancaBancaria &j)
    {
        QStringList r;
        db::Dataset &d = j.qryDocfinO();
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("Chave")).asString();
        return r;
    }
};

TEST_F(PendenciaDeCobranca, EnviadosAteADataELiberadosParaNovoEnvio)
{
    ASSERT_TRUE(ModuloDados);
    TMontarPendenciaCobrancaBancaria j;
    j.Pesquisar();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("A conta corrente deve ser informada")));
    j.edtConta->setText(QStringLiteral("5"));
    // the day's batch without hours is listed on that day; the 15:30 batch only from the next
    j.edtData->setDate(QDate(2026, 2, 3));
    j.Pesquisar();
    EXPECT_EQ(Chaves(j), (QStringList{u"5"_qs, u"1"_qs}));
    j.edtData->setDate(QDate(2026, 2, 4));
    j.Pesquisar();
    ASSERT_EQ(Chaves(j), (QStringList{u"5"_qs, u"1"_qs, u"2"_qs}));
    EXPECT_FALSE(j.btnAplicar->isEnabled());

    // Grid row 0 is key 5, the first in the list checked above. The Rows flag extends the
    // selection from one cell to the whole row.
    j.grdDocfinO->selectionModel()->select(j.grdDocfinO->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(j.btnAplicar->isEnabled());
    // a new search with marks not applied asks first; "Não" keeps the list and its marks
    presenter.answers << ui::ModalResult::No;
    j.Pesquisar();
    EXPECT_EQ(j.grdDocfinO->selectedRows(), QList<int>{0});
    EXPECT_TRUE(presenter.texts().last().startsWith(QString::fromUtf8("Fazendo nova pesquisa as alterações feitas por você serão perdidas")));

    j.btnAplicarClick();
    // The null columns are turned into 0 so that the released binding shows in the joined text,
    // beside the three codes that must survive.
    EXPECT_EQ(Linha(QString::fromUtf8("select case when CTRLBOLPRG is null then 0 else 1 end, coalesce(\"Conta Para Cobrança\", 0), CodigoCarteira, NumeroCarteira, "
                                      "CodigoRemessa from DOCRECVC where Id = 5")),
              QStringLiteral("0/0/1/109/01"));
    // No Pesquisar call comes between, so the release itself must have refreshed the list.
    EXPECT_EQ(Chaves(j), (QStringList{u"1"_qs, u"2"_qs}));
    // Five rows were seeded as sent and only row 5 was released, which leaves four.
    EXPECT_EQ(Linha(QStringLiteral("select count(*) from DOCRECVC where CTRLBOLPRG is not null")), QStringLiteral("4"));
}

TEST_F(PendenciaDeCobranca, LiberacaoDeUmaLinhaMudadaRecusaTodas)
{
    ASSERT_TRUE(ModuloDados);
    TMontarPendenciaCobrancaBancaria j;
    j.edtConta->setText(QStringLiteral("5"));
    j.edtData->setDate(QDate(2026, 2, 4));
    j.Pesquisar();
    ASSERT_EQ(Chaves(j).size(), 3);
    // Select without Clear adds to the selection, so all three rows end up marked.
    for (int i = 0; i < 3; ++i)
        j.grdDocfinO->selectionModel()->select(j.grdDocfinO->model()->index(i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // settled at another workstation after the search
    db::Params nada;
    e().execute(QStringLiteral("update DOCRECVC set SITPGTO = 'Q' where Id = 2"), nada);
    // Calling the handler directly lets its exception reach the macro without passing through Qt's
    // signal delivery.
    EXPECT_ANY_THROW(j.btnAplicarClick());
    // Rows 1, 2, 3 and 5 still belong to account 5. Had the two unchanged marked rows been
    // released, the count would be 2.
    EXPECT_EQ(Linha(QString::fromUtf8("select count(*) from DOCRECVC where \"Conta Para Cobrança\" = 5")), QStringLiteral("4"));
}

}
