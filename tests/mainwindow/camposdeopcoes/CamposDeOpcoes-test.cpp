// The options' controls built from a list of fields, on a parameter table of a real database.
#include "mainwindow/servicos/CamposDeOpcoes.h"

#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QFormLayout>
#include <QLabel>
#include <QWidget>

namespace {

// Holds one PARFN row behind an open dataset and a data source, and an empty page for the
// controls. What a control changes goes through fonte into parfn and reaches the table on post;
// gravado() then reads the table itself.
class CamposDeOpcoes : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Leaves exactly one row, whatever the database came with, so each test starts from the
        // code 'O'.
        ModuloDados->ExecutarSQL(QStringLiteral("delete from PARFN"));
        ModuloDados->ExecutarSQL(QStringLiteral("insert into PARFN (CMPEXTCHQ) values ('O')"));
        parfn.setConnection(&ModuloDados->Empresa);
        parfn.setSql(QStringLiteral("select * from PARFN"));
        parfn.open();
        fonte.setDataset(&parfn);
    }
    void TearDown() override
    {
        // The controls on the page are bound to fonte and parfn, so they are destroyed while both
        // still exist and the connection is open.
        delete pagina;
        parfn.close();
        ModuloConectado::TearDown();
    }
    QString gravado() const
    {
        // A dataset of its own sees only what was posted; reading parfn would also show an edit
        // still pending.
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select CMPEXTCHQ from PARFN"));
        d.open();
        return d.field(0).asString();
    }

    db::Dataset parfn;
    db::DataSource fonte;
    // Has no parent, so TearDown must delete it. It is made along with the fixture, which needs
    // the application object to exist by then.
    QWidget *pagina = new QWidget;
};

TEST_F(CamposDeOpcoes, ListaMostraOTextoDoCodigoEGravaOCodigoEscolhido)
{
    auto *layout = new QFormLayout(pagina);
    // The list is made of text=code pairs split by semicolons. The stored 'O' must therefore show
    // "Obrigatório", and position 1, "Sim", must be stored as 'S'.
    const TCampoDeOpcao campos[] = {{"CMPEXTCHQ", "Lançamento bancário automático", TTipoDeOpcao::Lista,
                                     "Não=N;Sim=S;Obrigatório=O"}};
    const auto controles = MontarCamposDeOpcoes(layout, &fonte, campos);
    auto *lista = qobject_cast<TDBListaDeValores *>(controles.value(QStringLiteral("CMPEXTCHQ")));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->objectName(), QStringLiteral("cbxCMPEXTCHQ"));
    EXPECT_EQ(lista->currentText(), QStringLiteral("Obrigatório"));
    auto *rotulo = pagina->findChild<QLabel *>(QStringLiteral("lblCMPEXTCHQ"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->buddy(), lista);

    lista->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
    // Emitting it by hand takes the place of that choice and must put the dataset into edit.
    emit lista->activated(1);
    EXPECT_EQ(parfn.state(), db::DatasetState::Edit);
    parfn.post();
    EXPECT_EQ(gravado(), QStringLiteral("S"));

    // A code the list does not have shows no choice, and nothing is written for it.
    ModuloDados->ExecutarSQL(QStringLiteral("update PARFN set CMPEXTCHQ='X'"));
    // The update went past the dataset, so it is opened again to load the 'X'.
    parfn.close();
    parfn.open();
    EXPECT_EQ(lista->currentIndex(), -1);
    // Still browsing: showing an unknown code must not start an edit that a later post would
    // write.
    EXPECT_EQ(parfn.state(), db::DatasetState::Browse);
}

// Follows one inverted box through its states: 'O' leaves it unticked, the first click ticks it
// and stores 'N', the second clears it and stores 'S'. click() acts as the user would, so no
// signal is emitted by hand.
TEST_F(CamposDeOpcoes, MarcasGravamSOuNConformeOSentido)
{
    auto *layout = new QFormLayout(pagina);
    const TCampoDeOpcao campos[] = {{"CMPEXTCHQ", "Travar lançamentos", TTipoDeOpcao::MarcaInvertida}};
    const auto controles = MontarCamposDeOpcoes(layout, &fonte, campos);
    auto *marca = qobject_cast<TDBCaixaMarcacao *>(controles.value(QStringLiteral("CMPEXTCHQ")));
    ASSERT_NE(marca, nullptr);
    EXPECT_EQ(marca->text(), QStringLiteral("Travar lançamentos"));
    EXPECT_FALSE(marca->isChecked()) << "'O' is neither ticked nor the inverse";
    marca->click();
    parfn.post();
    EXPECT_EQ(gravado(), QStringLiteral("N")) << "ticked stores 'N' in an inverted box";
    marca->click();
    parfn.post();
    EXPECT_EQ(gravado(), QStringLiteral("S"));
}

// A lookup shows the row of the stored code; one over a table the database lacks is only its
// own control disabled, with the reason.
TEST_F(CamposDeOpcoes, PesquisaSobreTabelaAusenteDesligaSoSeuControle)
{
    ModuloDados->ExecutarSQL(QStringLiteral("create table TIPOS (Codigo char(1), Descricao varchar(20))"));
    ModuloDados->ExecutarSQL(QStringLiteral("insert into TIPOS values ('O', 'Opcional'), ('S', 'Sempre')"));
    auto *layout = new QFormLayout(pagina);
    // The first and the last field share the column CMPEXTCHQ, and the result is keyed by column,
    // so three fields give two entries.
    const TCampoDeOpcao campos[] = {
        {"CMPEXTCHQ", "Tipo:", TTipoDeOpcao::Pesquisa, nullptr, "select Descricao, Codigo from TIPOS order by 1", "Codigo"},
        {"IRRFMin", "Documento:", TTipoDeOpcao::Pesquisa, nullptr, "select descdoc, coddoc from DOCUMENTO_AUSENTE", "coddoc"},
        {"CMPEXTCHQ", "Marca", TTipoDeOpcao::Marca},
    };
    const auto controles = MontarCamposDeOpcoes(layout, &fonte, campos);
    ASSERT_EQ(controles.size(), 2) << "one control per column";
    auto *ausente = qobject_cast<QWidget *>(controles.value(QStringLiteral("IRRFMin")));
    ASSERT_NE(ausente, nullptr);
    EXPECT_FALSE(ausente->isEnabled());
    EXPECT_TRUE(ausente->toolTip().contains(QStringLiteral("DOCUMENTO_AUSENTE"))) << ausente->toolTip().toStdString();
    // Found by type and name on the page, because the result has a single entry for the two
    // controls of this column.
    auto *tipo = pagina->findChild<QComboBox *>(QStringLiteral("cbxCMPEXTCHQ"));
    ASSERT_NE(tipo, nullptr);
    EXPECT_TRUE(tipo->isEnabled());
    // The stored 'O' is matched with Codigo, and the list shows the Descricao of that row.
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Opcional"));
}

} // namespace
