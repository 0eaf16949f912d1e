// The data module's set-up of datasets: connection, shared-table prefix and the dictionary's
// labels, visibility and order, on a connected program.
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
class Roteamento : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        if (!DicionarioIniciado())
            IniciarDicionario();
        const QString pasta = tmp.caminho(QStringLiteral("servidor"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
                                 QStringLiteral("s3nha"), QStringLiteral("Exemplo"));
        GanchosConexao().argumentos = [pasta] {
            return QStringList{
                QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha").arg(pasta)};
        };
        ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        delete ModuloDados;
        ModuloDados = nullptr;
        GanchosConexao().argumentos = nullptr;
    }

    testsupport::PastaTemporaria tmp;
    ui::RecordingPresenter presenter;
};

TEST_F(Roteamento, ConsultaDeTodasAsColunasRecebeOsTitulosEAOrdemDoDicionario)
{
    db::Dataset d(QStringLiteral("qryParametros"));
    d.setConnection(&ModuloDados->EmpresaAdm);
    d.setSql(QStringLiteral("select RevisaoDoBD, * from dbo.PEMPRESA"));
    ModuloDados->LigarDataSet(d);
    d.open();
    // Kept on the administrator connection it was bound to.
    EXPECT_EQ(d.connection(), &ModuloDados->EmpresaAdm);
    EXPECT_EQ(d.fieldByName(QStringLiteral("RAZAO_SOC")).displayLabel(), QStringLiteral("Razão social"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("RAZAO_SOC")).index(), 0);
    EXPECT_EQ(d.fieldByName(QStringLiteral("Geral")).index(), 1);
    EXPECT_FALSE(d.fieldByName(QStringLiteral("RAZAO_SOC")).required());
}

TEST_F(Roteamento, TabelasCompartilhadasSaoLidasNoBancoGeralConfigurado)
{
    ModuloDados->GeralAdm.execute(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-12-25', 'Natal', 'S')"));
    db::Dataset d(QStringLiteral("qryFeriados"));
    d.setConnection(&ModuloDados->Geral);
    d.setSql(QStringList{QStringLiteral("select DESCRICAO, 1 as Extra from TABELASQVR..FERIADOS"),
                         QStringLiteral("where DESCRICAO = :CNS_STRING")});
    ModuloDados->LigarDataSet(d);
    d.open();
    // The lookup line is blanked, the prefix names the general database, the dataset runs on Empresa.
    EXPECT_EQ(d.sql().size(), 2);
    EXPECT_EQ(d.sql().at(1), QString());
    EXPECT_EQ(d.sql().at(0), QStringLiteral("select DESCRICAO, 1 as Extra from [Compartilhado]..FERIADOS"));
    EXPECT_EQ(d.connection(), &ModuloDados->Empresa);
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Natal"));
    // Not a table-like query: a column the dictionary doesn't know stays visible.
    EXPECT_TRUE(d.fieldByName(QStringLiteral("Extra")).visible());
}

TEST_F(Roteamento, TabelaPorNomeEscondeOsCamposSemTitulo)
{
    db::Dataset d(QStringLiteral("tblConfig"));
    d.setTableName(QStringLiteral("CONFIG"));
    ModuloDados->LigarDataSet(d);
    d.open();
    EXPECT_EQ(d.connection(), &ModuloDados->Empresa);
    // CONFIG's one column has no title; with every field hidden, all are shown again.
    EXPECT_TRUE(d.fieldByName(QStringLiteral("PRINCIPAL")).visible());
}
}
