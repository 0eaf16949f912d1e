// The entity analysis: user tables made with their serial key and their master's key, the
// aggregated fields' columns, the indexes of the table's definitions, the SQL routines the
// database cannot take listed by name; an entity that fails midway is left as it was, and
// the final phase tells how the run ended.
#include "Repositorio/custom/AnalisarTabAgr.h"
#include "support/ModuloConectado.h"

#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "platform/db/Catalog.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The declared type as both engines spell it.
QString TipoNaAnalise(QString tipo)
{
    // Upper case first, because the prefixes below are compared as written.
    tipo = tipo.toUpper();
    // Replaces the leading type name and keeps the rest: numeric(12,2) becomes DEC(12,2) and
    // character varying(3) becomes VARCHAR(3). No replacement begins with a later entry's name, so
    // a type is changed at most once.
    for (const auto &[de, para] : {std::pair{"NUMERIC", "DEC"}, std::pair{"DECIMAL", "DEC"}, std::pair{"NVARCHAR", "VARCHAR"},
                                   std::pair{"CHARACTER VARYING", "VARCHAR"}, std::pair{"INTEGER", "INT"},
                                   std::pair{"TIMESTAMP", "DATETIME"}})
        if (tipo.startsWith(QLatin1String(de)))
            tipo = QLatin1String(para) + tipo.mid(int(strlen(de)));
    return tipo;
}

class AnalisarTabAgr : public ModuloConectado {
protected:
    // Runs directly on the company's database, outside the analysis, to prepare definitions and
    // rows.
    static void Executar(const QString &tsql) { ModuloDados->Empresa.execute(tsql); }

    // The column's type in the common spelling. A missing column gives a text that no type
    // matches, so a failed comparison tells it apart from a wrong type.
    static QString Declarado(const QString &tabela, const QString &coluna)
    {
        for (const db::ColumnInfo &c : ModuloDados->Empresa.catalog().columns(tabela))
            if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return TipoNaAnalise(c.declaredType);
        return QStringLiteral("<none>");
    }
    // Each index as one text, such as FrenteIdx3(Numero,Serie) único. Primary keys are left out,
    // and sorting makes the result independent of the order in which the catalog lists them.
    static QStringList Indices(const QString &tabela)
    {
        QStringList r;
        for (const db::IndexInfo &i : ModuloDados->Empresa.catalog().indexes(tabela))
            if (!i.primaryKey)
                r << i.name + u'(' + i.columns.join(u',') + u')' + (i.unique ? QStringLiteral(" único") : QString());
        r.sort();
        return r;
    }
    static bool Existe(const QString &tabela) { return ModuloDados->Empresa.catalog().findTable(tabela).has_value(); }

    // Runs the analysis; the progress window's final phase and its occurrences.
    struct Resultado {
        // Stays empty when the analysis returns no window, so a comparison with an expected phase
        // then fails.
        QString fase;
        QStringList ocorrencias;
    };
    Resultado Analisar()
    {
        // The caller owns the returned window; phase and occurrences are copied out before it is
        // destroyed on return.
        std::unique_ptr<TEvolucaoComLista> evolucao(AnalisarEntidades(nullptr));
        Resultado r;
        if (!evolucao)
            return r;
        r.fase = evolucao->lblFase->text();
        for (int i = 0; i < evolucao->lstOcorrencias->topLevelItemCount(); ++i)
            r.ocorrencias << evolucao->lstOcorrencias->topLevelItem(i)->text(0);
        return r;
    }

    // Three entities: Frente with two declared indexes and a routine, EtapaExemplo as an item of
    // Frente, and Equipe on its own with a decimal field.
    void Entidades()
    {
        // INDICES holds one index per line. Codigo becomes FrenteIdx2 and Numero,Serie becomes the
        // unique FrenteIdx3, as the first number goes to the entity's own key.
        Executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, CHAVE, INDICES) values (1, 'Frente', 'idFrente', "
                                "'Codigo' + char(13) + char(10) + 'Numero,Serie (único)')"));
        // ITEM_DE names the master and ITEM_CHAVE the column that points to it. No CampoAgr row
        // declares fkFrente, so the analysis has to make it from here.
        Executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, CHAVE, ITEM_DE, ITEM_CHAVE) values (2, 'EtapaExemplo', 'idEtapa', "
                                "'Frente', 'fkFrente')"));
        Executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, CHAVE) values (3, 'Equipe', 'idEquipe')"));
        // Each text is the complete value list of one field: table, name, type, size and decimals.
        for (const char *campo : {"'Frente', 'Codigo', 'C', 10, 0", "'Frente', 'Numero', 'N', 10, 0", "'Frente', 'Serie', 'C', 3, 0",
                                  "'EtapaExemplo', 'Descricao', 'C', 40, 0", "'Equipe', 'Valor', 'N', 12, 2"})
            Executar(QStringLiteral("insert into CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais) values (%1)").arg(QString::fromUtf8(campo)));
        // The one definition expected to end up among the occurrences; the tables themselves must
        // still be made.
        Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Tabela, Status, Fonte) values ('ValidarFrente', 'SQL', "
                                "'Validação', 'Frente', 'Ativo', 'create procedure ValidarFrente as select 1')"));
    }
};

TEST_F(AnalisarTabAgr, SemEntidadesConcluiComSucesso)
{
    const Resultado r = Analisar();
    EXPECT_EQ(r.fase, QStringLiteral("Análise concluída com sucesso")) << r.ocorrencias.join(u'\n').toStdString();
}

TEST_F(AnalisarTabAgr, CriaTabelasColunasEIndicesEListaARotina)
{
    Entidades();
    const Resultado r = Analisar();
    // The phase counts tables to be verified, here Frente alone because of its routine.
    EXPECT_EQ(r.fase, QStringLiteral("Análise concluída com ocorrências(s), 1 tabela(s) devem ser verificadas"));
    ASSERT_EQ(r.ocorrencias.size(), 1) << r.ocorrencias.join(u'\n').toStdString();
    EXPECT_TRUE(r.ocorrencias[0].startsWith(QStringLiteral("Frente: rotina 'ValidarFrente' (Validação): "))) << r.ocorrencias[0].toStdString();

    EXPECT_TRUE(Existe(QStringLiteral("Frente")));
    EXPECT_EQ(Declarado(QStringLiteral("EtapaExemplo"), QStringLiteral("fkFrente")), QStringLiteral("INT")) << "the master's key";
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("Serie")), QStringLiteral("VARCHAR(3)"));
    EXPECT_EQ(Declarado(QStringLiteral("Equipe"), QStringLiteral("Valor")), QStringLiteral("DEC(12,2)"));
    EXPECT_EQ(Indices(QStringLiteral("Frente")),
              (QStringList{QStringLiteral("FrenteIdx1(idFrente)"), QStringLiteral("FrenteIdx2(Codigo)"),
                           QStringLiteral("FrenteIdx3(Numero,Serie) único")}));
    // An item gets an index for its own key and another for its master's.
    EXPECT_EQ(Indices(QStringLiteral("EtapaExemplo")), (QStringList{QStringLiteral("EtapaExemploIdx1(idEtapa)"), QStringLiteral("EtapaExemploIdx2(fkFrente)")}));

    // A second run finds the tables there and keeps their rows.
    Executar(QStringLiteral("insert into Frente (Codigo) values ('A1')"));
    // The same definitions again: the phase repeats, and the row inserted in between must survive.
    const Resultado outra = Analisar();
    EXPECT_EQ(outra.fase, r.fase);
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select Codigo from Frente"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("A1"));
}

// Each entity stands or falls alone: Equipe's failure undoes Equipe and leaves Frente made.
TEST_F(AnalisarTabAgr, EntidadeQueFalhaFicaComoEstava)
{
    Executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, CHAVE) values (1, 'Frente', 'idFrente')"));
    // The index names a column the table lacks: it fails after the table and its column were made.
    Executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, CHAVE, INDICES) values (2, 'Equipe', 'idEquipe', 'Inexistente')"));
    Executar(QStringLiteral("insert into CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais) values ('Frente', 'Codigo', 'C', 10, 0)"));
    Executar(QStringLiteral("insert into CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais) values ('Equipe', 'Nome', 'C', 10, 0)"));
    const Resultado r = Analisar();
    EXPECT_EQ(r.fase, QStringLiteral("Análise concluída com ocorrências(s), 1 tabela(s) devem ser verificadas"));
    ASSERT_EQ(r.ocorrencias.size(), 1);
    EXPECT_TRUE(r.ocorrencias[0].startsWith(QStringLiteral("Equipe: "))) << r.ocorrencias[0].toStdString();
    EXPECT_FALSE(Existe(QStringLiteral("Equipe"))) << "the table made before the failure went with it";
    // Frente came earlier in the run and keeps its column, so the undo did not reach back beyond
    // the entity that failed.
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("Codigo")), QStringLiteral("VARCHAR(10)"));
}

TEST_F(AnalisarTabAgr, CanceladaAntesDaProximaEntidade)
{
    Executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, CHAVE) values (1, 'Frente', 'idFrente')"));
    // The timer cannot fire before events are processed, which happens inside Analisar once its
    // window exists. The request is then seen before the first entity is handled, so Frente is
    // never made.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TEvolucaoComLista *>(w))
                e->PedidoDeCancelamento = true;
    });
    const Resultado r = Analisar();
    EXPECT_EQ(r.fase, QStringLiteral("Análise cancelada"));
    EXPECT_FALSE(Existe(QStringLiteral("Frente")));
}

}
