// Datasets owned by a dataset (a field's lookups and value lists), lookup fields declared before
// the dataset opens, and local datasets that read no database.
#include "DbFixture.h"

#include "platform/db/Dataset.h"
#include "platform/db/Error.h"

#include <QObject>

namespace {

// Checks how datasets own other datasets, how a lookup field finds its value in an owned one, and
// how a local dataset lives without a connection. Cores builds a local two-column list and Incluir
// adds a row to it; the tests hand such lists to a parent with adopt, or use one alone. Only the
// lookup test reads the OBRA table; its four rows cover two codes that are in the list, one that
// is not, and a null. adopt takes the list over, and the tests go on with the reference it
// returns.
class OwnershipTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        empresa->executeNative(QStringLiteral(
            "CREATE TABLE OBRA(Codigo INTEGER PRIMARY KEY, Cor VARCHAR(10));"
            "INSERT INTO OBRA VALUES (1, 'A'), (2, 'B'), (3, 'Z'), (4, NULL);"));
    }
    std::unique_ptr<db::Connection> empresa;
};

// A local list of colours: code and caption, the code required.
std::unique_ptr<db::Dataset> Cores(const QString &nome)
{
    // The list comes back closed: its fields are declared here, but the caller has to open it
    // before Incluir can append.
    auto cores = std::make_unique<db::Dataset>(nome);
    cores->setLocal(true);
    cores->addField(QStringLiteral("Legenda"), db::FieldType::String, 20);
    cores->addField(QStringLiteral("Cor"), db::FieldType::String, 10).setRequired(true);
    return cores;
}

// Needs an open dataset. Both fields are set before post, since post refuses a row whose required
// Cor was left unset.
void Incluir(db::Dataset &d, const QString &legenda, const QString &cor)
{
    d.append();
    d.fieldByName(QStringLiteral("Legenda")).setValue(legenda);
    d.fieldByName(QStringLiteral("Cor")).setValue(cor);
    d.post();
}

TEST_F(OwnershipTest, ChildrenAreFoundByNameListedInOrderAndFreedWithTheirLookups)
{
    // Declared before the dataset, so it outlives it; the owner is set as a plain pointer and does
    // not delete the dataset.
    QObject janela;
    db::Dataset obra(QStringLiteral("qryObra"));
    obra.setOwner(&janela);
    db::Dataset &lkp = obra.adopt(Cores(QStringLiteral("dsLkpCor")));
    db::Dataset &vlas = obra.adopt(Cores(QStringLiteral("dsVlAsCor")));
    // The name was given as dsLkpCor, so finding it in capitals shows that the search ignores
    // case.
    EXPECT_EQ(obra.findChild(QStringLiteral("DSLKPCOR")), &lkp);
    EXPECT_EQ(obra.findChild(QStringLiteral("dsLkpAuxCor")), nullptr);
    EXPECT_EQ(obra.children(), (std::vector<db::Dataset *>{&lkp, &vlas}));
    EXPECT_EQ(lkp.parentDataset(), &obra);
    EXPECT_EQ(lkp.owner(), &janela) << "a child belongs where its parent does";

    // A grandchild takes the owner through its parent, which itself got it from obra.
    db::Dataset &neto = lkp.adopt(std::make_unique<db::Dataset>(QStringLiteral("neto")));
    EXPECT_EQ(neto.owner(), &janela);

    db::Field &legenda = obra.addField(QStringLiteral("fnLkpCor"), db::FieldType::String, 20);
    legenda.setKind(db::FieldKind::Lookup);
    legenda.lookupDataset = &lkp;
    // Frees the child, so lkp and neto must not be used from here on. The field that looked into
    // it is cleared at the same time and keeps no dangling pointer.
    obra.removeChild(lkp);
    EXPECT_EQ(obra.findChild(QStringLiteral("dsLkpCor")), nullptr);
    EXPECT_EQ(obra.children(), (std::vector<db::Dataset *>{&vlas}));
    EXPECT_EQ(legenda.lookupDataset, nullptr) << "a freed lookup is no longer looked in";

    {
        // Lives only to the end of this block, after which obra's owner is a destroyed object; the
        // child must then report none.
        QObject passageira;
        obra.setOwner(&passageira);
        EXPECT_EQ(vlas.owner(), &passageira);
    }
    EXPECT_EQ(vlas.owner(), nullptr) << "an owner that is gone is none";
}

TEST_F(OwnershipTest, LookupFieldDeclaredBeforeOpenShowsTheLookedUpValueAndGoesAway)
{
    db::Dataset obra(QStringLiteral("qryObra"));
    obra.setConnection(empresa.get());
    obra.setSql(QStringLiteral("select * from OBRA order by Codigo"));
    // The list is open and filled before obra opens, so the lookup has rows to search from the
    // first record on.
    db::Dataset &cores = obra.adopt(Cores(QStringLiteral("dsLkpCor")));
    cores.open();
    Incluir(cores, QStringLiteral("Azul"), QStringLiteral("A"));
    Incluir(cores, QStringLiteral("Branco"), QStringLiteral("B"));

    db::Field &legenda = obra.addField(QStringLiteral("fnLkpCor"), db::FieldType::String, 20);
    legenda.setComponentName(QStringLiteral("cnLkpCor"));
    legenda.setKind(db::FieldKind::Lookup);
    // The value of Cor in the current row is sought in the list's own Cor, and the Legenda of the
    // row found becomes the field's value: 'A' gives Azul.
    legenda.keyFields = QStringLiteral("Cor");
    legenda.lookupDataset = &cores;
    legenda.lookupKeyFields = QStringLiteral("Cor");
    legenda.lookupResultField = QStringLiteral("Legenda");
    obra.open();
    // The reference taken before open still names the same field, so opening added OBRA's columns
    // without replacing the declared one.
    EXPECT_EQ(obra.findFieldByComponentName(QStringLiteral("CNLKPCOR")), &legenda);
    EXPECT_EQ(obra.findFieldByComponentName(QStringLiteral("fnLkpCor")), nullptr) << "the field has a component name";
    // A field without a component name is found by its field name instead, again without regard to
    // case.
    EXPECT_EQ(obra.findFieldByComponentName(QStringLiteral("cor")), &obra.fieldByName(QStringLiteral("Cor")));
    QStringList vistos;
    for (obra.first(); !obra.eof(); obra.next())
        vistos << (legenda.isNull() ? QStringLiteral("<null>") : legenda.asString());
    // Rows 1 and 2 match A and B; row 3 has 'Z', which the list lacks, and row 4 has no code. Both
    // of these read as null and raise no error.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Azul"), QStringLiteral("Branco"), QStringLiteral("<null>"),
                                   QStringLiteral("<null>")}));
    obra.first();
    obra.edit();
    obra.fieldByName(QStringLiteral("Cor")).setValue(QStringLiteral("B"));
    EXPECT_EQ(legenda.asString(), QStringLiteral("Branco")) << "the value being typed is looked up";
    // A lookup field is computed from its key, so writing to it is refused; the edit stays open
    // and is cancelled next.
    EXPECT_THROW(legenda.setValue(QStringLiteral("x")), db::Error);
    obra.cancel();

    // a data field cannot leave an open dataset; a lookup field can, and the next open goes on
    EXPECT_THROW(obra.removeField(obra.fieldByName(QStringLiteral("Cor"))), db::Error);
    obra.close();
    // The field is destroyed here, so the legenda reference is dead afterwards.
    obra.removeField(legenda);
    EXPECT_EQ(obra.findFieldByComponentName(QStringLiteral("cnLkpCor")), nullptr);
    obra.open();
    EXPECT_EQ(obra.findField(QStringLiteral("fnLkpCor")), nullptr);
    EXPECT_EQ(obra.recordCount(), 4);
}

TEST_F(OwnershipTest, LocalDatasetKeepsItsRowsInMemory)
{
    auto cores = Cores(QStringLiteral("dsVlAsCor"));
    EXPECT_EQ(cores->connection(), nullptr);
    cores->open();
    EXPECT_TRUE(cores->isEmpty());
    EXPECT_EQ(cores->fieldNames(), (QStringList{QStringLiteral("Legenda"), QStringLiteral("Cor")}));
    Incluir(*cores, QStringLiteral("Azul"), QStringLiteral("A"));
    Incluir(*cores, QStringLiteral("Branco"), QStringLiteral("B"));
    Incluir(*cores, QStringLiteral("Cinza"), QStringLiteral("C"));

    // Cor is left unset on purpose. The failed post leaves the row in insertion, and cancel is
    // what drops it.
    cores->append();
    cores->fieldByName(QStringLiteral("Legenda")).setValue(QStringLiteral("Sem cor"));
    EXPECT_THROW(cores->post(), db::Error) << "a required field is checked";
    cores->cancel();

    // Moves to the Branco row by its code; the edit that follows changes that row alone. The
    // removal then takes the first row, Azul, which leaves B=Bege and C=Cinza.
    cores->locate(QStringLiteral("Cor"), QStringLiteral("B"));
    cores->edit();
    cores->fieldByName(QStringLiteral("Legenda")).setValue(QStringLiteral("Bege"));
    cores->post();
    cores->first();
    cores->remove();
    // There is no database to read again, so a refresh must keep the rows as edited.
    cores->refresh();
    QStringList linhas;
    for (cores->first(); !cores->eof(); cores->next())
        linhas << cores->fieldByName(QStringLiteral("Cor")).asString() + u'=' + cores->fieldByName(QStringLiteral("Legenda")).asString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("B=Bege"), QStringLiteral("C=Cinza")}));
    EXPECT_EQ(cores->lookup(QStringLiteral("Cor"), QStringLiteral("C"), QStringLiteral("Legenda")), QVariant(QStringLiteral("Cinza")));

    // cached changes are applied to memory alone
    cores->close();
    // Set while closed; from the next opening a posted row counts as pending until applyUpdates.
    cores->setLockType(db::LockType::BatchOptimistic);
    cores->open();
    EXPECT_TRUE(cores->isEmpty()) << "a new opening starts empty";
    Incluir(*cores, QStringLiteral("Azul"), QStringLiteral("A"));
    EXPECT_TRUE(cores->updatesPending());
    cores->applyUpdates();
    EXPECT_FALSE(cores->updatesPending());
    EXPECT_EQ(cores->recordCount(), 1);

    // without a connection and not local, a dataset still refuses to open
    db::Dataset semConexao(QStringLiteral("semConexao"));
    semConexao.addField(QStringLiteral("Cor"), db::FieldType::String, 10);
    EXPECT_THROW(semConexao.open(), db::Error);
}

}
