// The similars of the products on a real company database: only spare parts are offered, a new
// similar is saved not genuine and a new supplier active, a similar goes with its suppliers in one
// transaction (a failure leaves both, checked by the tables' checksums), and the similars a
// component excludes are replaced in one transaction.
#include "PD/similares/EdicaoSimilar.h"

#include "PD/RegistroPD.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace similares_teste {

// Drives the windows' datasets and handlers directly and reads the tables back with separate SQL,
// so a check sees what reached the database and not what a window still holds. SetUp leaves three
// products in three groups, and both tests build their similars on them. The first test is one
// running sequence: the similar and suppliers it saves early are the ones it later tries to
// delete. The second gives its own ids to components and similars, so its expected strings can
// name them.
class SimilaresNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp does not leave this function by itself;
        // without the return the inserts would run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql(QString::fromUtf8("insert into TIPREF (TIPREF, DESCTIPO, Tipo) values ('01', 'Peças', 'Genérico'), ('02', 'Óleos', 'Óleo'), "
                              "('03', 'Vendas', 'Revenda')"));
        // Products 1 and 2 fall in the groups typed Genérico and Óleo, product 3 in the Revenda
        // one, so the edit window is expected to list two of the three.
        Sql(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (1, 'Filtro', '01'), (2, 'Óleo 20W', '02'), (3, 'Caneta', '03')"));
    }
    void TearDown() override
    {
        // Deleting one window can destroy another in the list; QPointer then turns null and
        // qDeleteAll deletes nothing for it, where a raw pointer would be deleted twice.
        QList<QPointer<QWidget>> janelas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TEdicaoSimilar *>(w) || qobject_cast<TCompSimilares *>(w))
                janelas << w;
        qDeleteAll(janelas);
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Flattens a result into one string, fields joined by '|' and rows by ';', as in "70|A;71|I".
    // No rows gives an empty string. Row order is whatever the statement yields, so a query
    // expecting several rows in a fixed order needs its own order by.
    static QString Linhas(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        QStringList linhas;
        for (d.first(); !d.eof(); d.next()) {
            QStringList campos;
            for (int i = 0; i < d.fieldCount(); ++i)
                campos << d.field(i).asString();
            linhas << campos.join(u'|');
        }
        return linhas.join(u';');
    }
};

TEST_F(SimilaresNoBanco, SimilaresESeusFornecedores)
{
    RegistrarPD();
    QAction acao;
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("imcProdutoSimilares"), &acao));
    TEdicaoSimilar *e = nullptr;
    // The menu call reports just success or failure, so the window it opened is looked up by type
    // among the top-level widgets.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *j = qobject_cast<TEdicaoSimilar *>(w))
            e = j;
    ASSERT_NE(e, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(e->windowTitle(), QString::fromUtf8("Produtos similares: Edição"));
    // only the spare parts' groups
    ASSERT_EQ(e->Pesquisa->qryEdicao.recordCount(), 2);
    e->Pesquisa->qryEdicao.first();
    // Moving the search to its first row must bring the product dataset along to the same NUMREF.
    EXPECT_EQ(e->qryRef.fieldByName(QStringLiteral("NUMREF")).asInteger(), e->Pesquisa->qryEdicao.field(0).asInteger());
    e->TrocarProduto(1);
    // NUMREF and ORIGINAL are left unset on purpose: the row read back as 1|Bosch|F-1|N shows that
    // the product's key and the 'N' are filled in by the window's dataset.
    e->qryRefSim.append();
    e->qryRefSim.fieldByName(QStringLiteral("MARCA")).setValue(QStringLiteral("Bosch"));
    e->qryRefSim.fieldByName(QStringLiteral("REFERENCIA")).setValue(QStringLiteral("F-1"));
    e->qryRefSim.post();
    e->qryRefSimFor.append();
    e->qryRefSimFor.fieldByName(QStringLiteral("FORNECEDOR")).setValue(70);
    e->qryRefSimFor.post();
    e->qryRefSimFor.append();
    e->qryRefSimFor.fieldByName(QStringLiteral("FORNECEDOR")).setValue(71);
    // Supplier 70 was posted without a status and comes back 'A'; this explicit 'I' must survive,
    // so the default may not overwrite a value already given.
    e->qryRefSimFor.fieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("I"));
    e->qryRefSimFor.post();
    EXPECT_EQ(Linhas(QStringLiteral("select NUMREF, MARCA, REFERENCIA, ORIGINAL from REFSIM")), QStringLiteral("1|Bosch|F-1|N"));
    EXPECT_EQ(Linhas(QStringLiteral("select FORNECEDOR, SITUACAO from RefSimFor order by FORNECEDOR")), QStringLiteral("70|A;71|I"));

    // the product's own maker, reference, make and mark, posted as the product changes
    e->qryRef.edit();
    e->qryRef.fieldByName(QStringLiteral("MARCA")).setValue(QStringLiteral("Fram"));
    e->chkOriginal->setChecked(true);
    // There is no post() before this call; the pending edit of product 1, with the ticked box
    // stored as 'S', has to be written by the change of product itself.
    e->TrocarProduto(2);
    EXPECT_EQ(Linhas(QStringLiteral("select MARCA, ORIGINAL from REF where NUMREF = 1")), QStringLiteral("Fram|S"));

    // a failing delete (a trigger refuses the similar's row) leaves the similar and its suppliers
    e->TrocarProduto(1);
    // The trigger below is written in SQLite's dialect, raise(abort, ...), hence the guard and
    // executeNative.
    if (!NoPostgres()) {
        const QString antes = Linhas(QStringLiteral("select * from REFSIM")) + u'#' + Linhas(QStringLiteral("select * from RefSimFor"));
        ModuloDados->Empresa.executeNative(
            QStringLiteral("create trigger RecusaExclusao before delete on REFSIM begin select raise(abort, 'recusado'); end"));
        // Calls the function directly, so the exception from the refused delete reaches the test.
        // Both tables must then equal the text taken before, which a supplier delete left
        // committed would break.
        EXPECT_ANY_THROW(pd::ExcluirSimilar(ModuloDados->Empresa, e->qryRefSim.fieldByName(QStringLiteral("Id_REFSIM")).asInteger()));
        EXPECT_EQ(Linhas(QStringLiteral("select * from REFSIM")) + u'#' + Linhas(QStringLiteral("select * from RefSimFor")), antes);
        // Left in place, the trigger would also refuse the grid's delete that follows.
        ModuloDados->Empresa.executeNative(QStringLiteral("drop trigger RecusaExclusao"));
    }
    // the grid's delete takes both in that transaction, and ends silently
    EXPECT_THROW(e->qryRefSim.remove(), EAbort);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from REFSIM")), QStringLiteral("0"));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from RefSimFor")), QStringLiteral("0"));
}

TEST_F(SimilaresNoBanco, SimilaresExcluidosDoComponente)
{
    // Component 5 uses product 1, which gets three similars next; component 6 uses product 3,
    // which has none.
    Sql(QStringLiteral("insert into COMPARTMODCP (ID, Id_COMPARTMOD, NUMREF) values (5, 1, 1), (6, 1, 3)"));
    Sql(QStringLiteral("insert into REFSIM (Id_REFSIM, NUMREF, MARCA) values (10, 1, 'A'), (11, 1, 'B'), (12, 1, 'C')"));
    Sql(QStringLiteral("insert into COMPARTMODCPEX (Id_COMPARTMODCP, Id_REFSIM) values (5, 11)"));
    TCompSimilares j(nullptr, 5);
    ASSERT_TRUE(j.Abrir());
    EXPECT_EQ(j.qrySimilaresExc.recordCount(), 3);
    QStringList marcas;
    for (j.qrySimilaresExc.first(); !j.qrySimilaresExc.eof(); j.qrySimilaresExc.next())
        marcas << j.qrySimilaresExc.fieldByName(QString::fromUtf8("Não usar")).asString();
    // One mark per similar, in the order 10, 11, 12: just 11 has an exclusion row, so it alone
    // reads 1.
    EXPECT_EQ(marcas.join(u','), QStringLiteral("0,1,0"));
    // marks changed in memory, written by OK
    j.qrySimilaresExc.first();
    j.qrySimilaresExc.edit();
    j.qrySimilaresExc.fieldByName(QString::fromUtf8("Não usar")).setValue(1);
    j.qrySimilaresExc.next();
    j.qrySimilaresExc.edit();
    j.qrySimilaresExc.fieldByName(QString::fromUtf8("Não usar")).setValue(0);
    // The second edit is still unposted when OK is pressed and must be saved too. Marking 10 and
    // clearing 11 turns the stored set from {11} into {10}.
    j.btnOkClick();
    EXPECT_EQ(Linhas(QStringLiteral("select Id_REFSIM from COMPARTMODCPEX where Id_COMPARTMODCP = 5")), QStringLiteral("10"));
    // every mark cleared leaves no row
    pd::GravarExclusoesDoComponente(ModuloDados->Empresa, 5, {});
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from COMPARTMODCPEX")), QStringLiteral("0"));
    // a component whose product has no similar
    TCompSimilares sem(nullptr, 6);
    // With no similar to show, Abrir answers false, and the function that edits by component id
    // gives the same answer; the text checked below is gathered from both calls.
    EXPECT_FALSE(sem.Abrir());
    EXPECT_FALSE(pd::EditarSimilaresExcluidosDoComponente(6));
    ASSERT_FALSE(presenter.texts().isEmpty());
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Não há similar definido para o produto componente")))
        << presenter.texts().join(u'\n').toStdString();
}

}
