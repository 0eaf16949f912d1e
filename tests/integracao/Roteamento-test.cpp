// The data module's set-up of datasets: connection, shared-table prefix and the dictionary's
// labels, visibility and order, on a connected program.
#include "support/ModuloConectado.h"

#include "Repositorio/core/Dicionario.h"

#include <gtest/gtest.h>

namespace {
using Roteamento = ModuloConectado;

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

// The dictionary's look-ups are kept for a field set, and what every opening gives comes out
// again at each: told again over the same fields (as a detail emptied where it stands tells it),
// and after the dictionary was loaded again.
TEST_F(Roteamento, OsCamposRecebemODicionarioACadaAbertura)
{
    db::Dataset d(QStringLiteral("qryRazao"));
    d.setSql(QStringLiteral("select RAZAO_SOC from PEMPRESA"));
    ModuloDados->LigarDataSet(d);
    d.open();
    db::Field &razao = d.fieldByName(QStringLiteral("RAZAO_SOC"));
    EXPECT_EQ(razao.displayLabel(), QStringLiteral("Razão social"));
    const quint64 campos = d.fieldsGeneration();
    const auto deNovo = [&](const char *caso) {
        SCOPED_TRACE(caso);
        razao.setDisplayLabel(QStringLiteral("RAZAO_SOC"));
        d.afterOpen(d);
        EXPECT_EQ(d.fieldsGeneration(), campos) << "the same fields";
    };
    deNovo("told again");
    EXPECT_EQ(razao.displayLabel(), QStringLiteral("Razão social"));
    FinalizarDicionario();
    IniciarDicionario();
    deNovo("the dictionary loaded again, its entries new ones");
    EXPECT_EQ(razao.displayLabel(), QStringLiteral("Razão social"));
}

// Data sets of one statement share the dictionary's plan of its fields: each gets the labels,
// visibility and order as if it were the first, and one whose fields differ (a field of its own
// put in before the statement's) gets a plan of its own.
TEST_F(Roteamento, DataSetsDoMesmoTextoRecebemODicionarioComoOPrimeiro)
{
    const QString texto = QStringLiteral("select RevisaoDoBD, * from dbo.PEMPRESA");
    struct Caso {
        const char *nome;
        QStringList campos;  // fields of its own, put in before it opens
    };
    const std::vector<Caso> casos{
        {"the first", {}},
        {"the same fields", {}},
        {"a field of its own", {QStringLiteral("Extra")}},
        {"the same fields again", {}},
    };
    // what the first opening gave each field, by name
    QHash<QString, std::pair<QString, bool>> primeiro;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        db::Dataset d(QStringLiteral("qryParametros"));
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(texto);
        for (const QString &nome : c.campos)
            d.addField(nome, db::FieldType::String, 10).setKind(db::FieldKind::Calculated);
        ModuloDados->LigarDataSet(d);
        d.open();
        EXPECT_EQ(d.fieldByName(QStringLiteral("RAZAO_SOC")).displayLabel(), QStringLiteral("Razão social"));
        EXPECT_EQ(d.fieldByName(QStringLiteral("RAZAO_SOC")).index(), 0);
        EXPECT_EQ(d.fieldByName(QStringLiteral("Geral")).index(), 1);
        for (int i = 0; i < d.fieldCount(); ++i) {
            const db::Field &f = d.field(i);
            if (c.campos.contains(f.fieldName()))
                continue;
            const std::pair<QString, bool> visto{f.displayLabel(), f.visible()};
            if (primeiro.contains(f.fieldName()))
                EXPECT_EQ(primeiro.value(f.fieldName()), visto) << f.fieldName().toStdString();
            else
                primeiro.insert(f.fieldName(), visto);
        }
        for (const QString &nome : c.campos) {
            ASSERT_TRUE(d.findField(nome));
            EXPECT_EQ(d.findField(nome)->displayLabel(), nome) << "the dictionary does not know it";
        }
    }
}

// A text field of the dictionary takes the size its column has; checked once for the columns
// the catalogue holds, and again once the table's columns change.
TEST_F(Roteamento, OTamanhoDoCampoSegueAColunaQuandoOEsquemaMuda)
{
    const auto abrir = [] {
        db::Dataset d(QStringLiteral("tblObserv"));
        d.setTableName(QStringLiteral("OBSERV"));
        ModuloDados->LigarDataSet(d);
        d.open();
    };
    abrir();
    TInfoCampoDicionario *descricao = ObterInfoCampo(QStringLiteral("DESCOBS"), QStringLiteral("OBSERV"));
    ASSERT_TRUE(descricao);
    const int antes = descricao->Tamanho;
    abrir();
    EXPECT_EQ(descricao->Tamanho, antes) << "the same columns";
    ModuloDados->EmpresaAdm.execute(QStringLiteral("drop table OBSERV"));
    ModuloDados->EmpresaAdm.execute(QStringLiteral("create table OBSERV (CODOBS varchar(6), DESCOBS varchar(%1))").arg(antes + 20));
    abrir();
    EXPECT_EQ(descricao->Tamanho, antes + 20) << "the column made wider";
}
} // namespace
