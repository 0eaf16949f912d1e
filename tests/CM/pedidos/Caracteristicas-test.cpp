// The characteristic columns of a printout on a new company of either engine: nothing without
// a lookup query, the lookups opened with null parameters, names that cannot stand in a
// statement left out, and a title with a closing bracket still giving a statement that runs.
#include "CM/pedidos/Caracteristicas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

namespace {

// Checks the SQL fragments built from characteristic rows, first as text and then by running them.
// SetUp gives the item table its characteristic columns and one item, and Caracteristica() inserts
// the rows that each test needs before it asks for anything. MontarCamposCaracteristicas() returns
// the column list and MontarJuncoesCaracteristicas() the outer joins those columns refer to, so
// the two must agree on the aliases. The last test joins both into one select over the item.
class Caracteristicas : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure inside the base SetUp only ends that call, so without this
        // test the statements below would still run, on a company that may not be connected.
        if (IsSkipped() || HasFatalFailure())
            return;
        // a characteristic is a column of the item table
        for (const char *coluna : {"Acabamento", "Tecido", "Alca"})
            ModuloDados->Empresa.execute(QStringLiteral("alter table [Orçamentoit] add %1 VARCHAR(4)").arg(QString::fromLatin1(coluna)));
        for (const QString &sql : {
                 // The code AZ appears both here and in the item's Acabamento, so that lookup
                 // finds a row. Alca stays null in the item, which gives a join without a match.
                 QStringLiteral("insert into COR ([Código], [Descrição], Linha) values ('AZ', 'Azul', 'L1')"),
                 QStringLiteral("insert into [Orçamentoit] (NUMORC, NUMREF, Acabamento, Tecido) values (1, 10, 'AZ', 'T')"),
             })
            ModuloDados->Empresa.execute(sql);
    }
    // The id is also stored as Ordem, so the numbering used by a test is the order it expects the
    // columns in.
    static void Caracteristica(int id, const QString &nome, const QString &titulo, const QString &orcamento, const QString &consulta)
    {
        db::Params p;
        p.add(db::Param(QStringLiteral("ID"))).setValue(id);
        p.add(db::Param(QStringLiteral("NOME"))).setValue(nome);
        p.add(db::Param(QStringLiteral("TITULO"))).setValue(titulo);
        p.add(db::Param(QStringLiteral("ORC"))).setValue(orcamento);
        p.add(db::Param(QStringLiteral("ORDEM"))).setValue(id);
        // An empty text is bound as null, so a characteristic without a lookup has no LookupQuery
        // at all.
        p.add(db::Param(QStringLiteral("CONSULTA"))).setValue(consulta.isEmpty() ? QVariant() : QVariant(consulta));
        ModuloDados->Empresa.execute(QStringLiteral("insert into [Características] ([idCaracterísticas], Nome, Titulo, [Orçamento], "
                                                    "Ordem, LookupQuery) values (:ID, :NOME, :TITULO, :ORC, :ORDEM, :CONSULTA)"),
                                     p);
    }
};

TEST_F(Caracteristicas, SemConsultaNadaParaAcrescentar)
{
    Caracteristica(1, QStringLiteral("Acabamento"), QStringLiteral("Acabamento"), QStringLiteral("Editar"), {});
    // This one has a usable query but is marked Nenhum for the printout, so it must give neither
    // column nor join; the one above is marked Editar and lacks the query.
    Caracteristica(2, QStringLiteral("Tecido"), QStringLiteral("Tecido"), QStringLiteral("Nenhum"),
                   QStringLiteral("select [Descrição], [Código] from COR"));
    cm::TMDCaracteristicas md;
    EXPECT_TRUE(md.MontarCamposCaracteristicas(QStringLiteral("Orçamento"), true).isEmpty());
    EXPECT_TRUE(md.MontarJuncoesCaracteristicas(QStringLiteral("Orçamento")).isEmpty());
}

TEST_F(Caracteristicas, ColunasEJuncoesFormamUmaInstrucaoQueRoda)
{
    // a parameter of the lookup reads null; a title with "]" stays one alias
    Caracteristica(1, QStringLiteral("Acabamento"), QStringLiteral("Acab] 1"), QStringLiteral("Exibir"),
                   QStringLiteral("select [Descrição], [Código] from COR where Linha = :LINHA or :LINHA is null"));
    // no table after FROM: a column of its own, no description and no join
    Caracteristica(2, QStringLiteral("Tecido"), QStringLiteral("Tecido"), QStringLiteral("Editar"), QStringLiteral("select 1 as V"));
    // not a column of the item table, not a plain name: left out
    Caracteristica(3, QStringLiteral("Ausente"), QStringLiteral("Ausente"), QStringLiteral("Editar"), QStringLiteral("select [Descrição], [Código] from COR"));
    // The bracket in this name would close a quoted identifier early, so the whole characteristic
    // is dropped instead of being escaped as a title is.
    Caracteristica(4, QStringLiteral("Alca]; drop"), QStringLiteral("X"), QStringLiteral("Editar"), QStringLiteral("select [Descrição], [Código] from COR"));
    // Ocultar does not remove the characteristic: its column, description and join are all
    // expected below.
    Caracteristica(5, QStringLiteral("Alca"), QStringLiteral("Alça"), QStringLiteral("Ocultar"), QStringLiteral("select [Descrição], [Código] from COR"));

    cm::TMDCaracteristicas md;
    // With true the list holds the descriptions alone; with false, further down, it also holds the
    // item's own columns. The kind is accepted with and without the cedilla.
    const QString descricoes = md.MontarCamposCaracteristicas(QStringLiteral("Orcamento"), true);
    EXPECT_EQ(descricoes, QStringLiteral("Acabamento.[Descrição] as [Descrição Acabamento],Alca.[Descrição] as [Descrição Alca]"));
    const QString campos = md.MontarCamposCaracteristicas(QStringLiteral("Orçamento"), false);
    // The bracket in "Acab] 1" is doubled, giving [Acab]] 1]. Titles name the item columns, while
    // the description aliases use Nome, hence [Alça] next to [Descrição Alca].
    EXPECT_EQ(campos, QStringLiteral("[Orçamentoit].[Acabamento] as [Acab]] 1],Acabamento.[Descrição] as [Descrição Acabamento],"
                                     "[Orçamentoit].[Tecido] as [Tecido],[Orçamentoit].[Alca] as [Alça],"
                                     "Alca.[Descrição] as [Descrição Alca]"));
    const QString juncoes = md.MontarJuncoesCaracteristicas(QStringLiteral("Orçamento"));
    // The lookup's first column supplies the description and its second the join key, and the name
    // of the characteristic serves as the table alias.
    EXPECT_EQ(juncoes, QStringLiteral("\n left outer join [COR] Acabamento on [Orçamentoit].[Acabamento]=Acabamento.[Código]"
                                      "\n left outer join [COR] Alca on [Orçamentoit].[Alca]=Alca.[Código]"));

    db::Dataset d(QStringLiteral("leitura"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select [Orçamentoit].NUMORC,") + descricoes + QStringLiteral(" from [Orçamentoit]") + juncoes);
    d.open();
    // The outer joins keep the item although Alca matches nothing; an inner join would return no
    // row here.
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.fieldByName(QStringLiteral("Descrição Acabamento")).asString(), QStringLiteral("Azul"));
    EXPECT_TRUE(d.fieldByName(QStringLiteral("Descrição Alca")).isNull());
    EXPECT_THROW(md.MontarCamposCaracteristicas(QStringLiteral("Item; drop"), true), EErro);
}

}
