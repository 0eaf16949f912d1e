// Datasets materialised into temporary tables of their connection while they are open.
#include "platform/db/Catalog.h"
#include "Servidor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/TabelaTemporaria.h"

namespace {

// Each test starts from three rows in TESTE_ITENS, hooks a dataset through Ligar and opens it, so
// that CriarTabelaTemporariaBeforeOpen swaps its command for a select on a # table named after the
// dataset plus a four-digit number. Closing runs RemoverTabelaTemporaria, which drops that table
// and puts the first command back. The tests compare the command, the parameters and the table's
// existence before and after, including opens that fail and a close with nothing materialised. The
// connections of ModuloDados are the shared state: a # table belongs to one session, so the checks
// work only while they reach that same session.
class TabelaTemporaria : public ServidorDeTeste {
protected:
    void SetUp() override
    {
        ServidorDeTeste::SetUp();
        ModuloDados->EmpresaAdm.execute(QStringLiteral(
            "create table TESTE_ITENS (ID int not null primary key, NOME varchar(40) null, VALOR float null, "
            "PRECO money null, DATA datetime null, OBS text null, QTD smallint null)"));
        // The gaps are deliberate: row 2 has no OBS, row 3 has no VALOR, PRECO or DATA, and QTD is
        // left out, so it is null in all three. Later expectations rest on this, such as a VALOR
        // sum of 1.5 + 0.25 = 1.75 and a null max(QTD).
        ModuloDados->EmpresaAdm.execute(QStringLiteral(
            "insert into TESTE_ITENS (ID, NOME, VALOR, PRECO, DATA, OBS) values "
            "(1, 'Parafuso', 1.5, 2.25, '2024-12-25 10:30:00', 'inox'), "
            "(2, 'Porca', 0.25, 1, '2025-01-02 00:00:00', null), "
            "(3, 'Arruela', null, null, null, 'zincada')"));
    }

    // The window's way: route, then materialise; restore after close.
    static void Ligar(db::Dataset &d)
    {
        d.setConnection(&ModuloDados->Empresa);
        // Both steps sit in one handler to fix their order: the temporary table has to be created
        // on the connection the dataset will finally read from, so any routing must be done first.
        d.beforeOpen.set([](db::Dataset &ds) {
            ModuloDados->DoBeforeOpen(ds);
            CriarTabelaTemporariaBeforeOpen(ds);
        });
        d.afterClose.set([](db::Dataset &ds) { RemoverTabelaTemporaria(ds); });
    }

    static bool TemporariaExiste(const QString &nome)
    {
        // object_id gives null for a name it cannot resolve, so a null scalar means the table is
        // gone. Valor has to run in the session that created the table for the answer to mean
        // anything.
        return !Valor(QStringLiteral("select object_id('%1')").arg(nome)).isNull();
    }
};

// The colons in the comments, in 'Hora: 10:30' and in the date literal must not be taken for
// parameters: only :Minimo and :Nome count. The "--" comment ends with its line, so joining these
// lines with spaces would lose the rest of the query. The list is also compared line by line after
// closing.
const QStringList kBase{
    QStringLiteral("select ID, NOME, VALOR, PRECO, DATA, OBS from TESTE_ITENS /* itens: todos */"),
    QStringLiteral("where ID >= :Minimo and NOME <> :Nome -- 'Hora: 10:30'"),
    QStringLiteral("and DATA <> '2000-01-01 10:30:00'"),
    QStringLiteral("order by ID"),
};

TEST_F(TabelaTemporaria, AbreSobreUmaTabelaTemporariaEditavelQueSomeAoFechar)
{
    db::Dataset d(QStringLiteral("qryItens"));
    Ligar(d);
    d.setSql(kBase);
    d.paramByName(QStringLiteral("Minimo")).setType(db::FieldType::Integer);
    d.paramByName(QStringLiteral("Minimo")).setValue(1);
    d.paramByName(QStringLiteral("Nome")).setType(db::FieldType::String);
    // With Minimo = 1 all three IDs pass, and excluding Arruela leaves rows 1 and 2, hence the two
    // records expected below.
    d.paramByName(QStringLiteral("Nome")).setValue(QStringLiteral("Arruela"));
    d.open();

    const QStringList sql = d.sql();
    // Fatal, because the lines are then read by index. Six is the minimum: marker, select,
    // signature, opening comment, at least one line of kept text and the closing comment.
    ASSERT_GE(sql.size(), 6);
    EXPECT_EQ(sql.at(0), QStringLiteral("/*ScriptAlterado*/"));
    EXPECT_EQ(sql.at(1), QStringLiteral("SELECT * FROM #qryItens0001"));
    EXPECT_EQ(sql.at(2), QStringLiteral("/*IS*/"));
    EXPECT_EQ(sql.at(3), QStringLiteral("/*"));
    EXPECT_EQ(sql.last(), QStringLiteral("*/"));
    // The parameters were consumed while filling the table, and the replacement select has no
    // markers of its own.
    EXPECT_EQ(d.params().count(), 0);
    ASSERT_EQ(d.recordCount(), 2);
    EXPECT_EQ(d.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Parafuso"));
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("VALOR")).asFloat(), 1.5);
    EXPECT_EQ(d.fieldByName(QStringLiteral("DATA")).asDateTime(), QDateTime(QDate(2024, 12, 25), QTime(10, 30)));
    d.next();
    EXPECT_TRUE(d.fieldByName(QStringLiteral("OBS")).isNull());

    // Rows are the table's: editable, and another dataset on the same handle sees them.
    d.first();
    d.edit();
    d.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Parafuso sextavado"));
    d.post();
    db::Dataset outro(QStringLiteral("qryOutro"));
    // This dataset has no hooks and uses EmpresaAdm, while d was set to Empresa. It finds the #
    // table only because both work on the same handle.
    outro.setConnection(&ModuloDados->EmpresaAdm);
    outro.setSql(QStringLiteral("select NOME from #qryItens0001 where ID = 1"));
    outro.open();
    EXPECT_EQ(outro.field(0).asString(), QStringLiteral("Parafuso sextavado"));
    outro.close();
    // Posting changes the copy alone; nothing is carried back to the base table.
    EXPECT_EQ(Valor(QStringLiteral("select NOME from TESTE_ITENS where ID = 1")).toString(), QStringLiteral("Parafuso"));

    d.close();
    EXPECT_EQ(d.sql(), kBase);
    EXPECT_FALSE(TemporariaExiste(QStringLiteral("#qryItens0001")));
    // Closing rebuilds the parameters with their types but without values: Minimo was 1 and is now
    // null. Whoever reopens the dataset must supply the values again, as done below, but need not
    // repeat the types.
    ASSERT_EQ(d.params().count(), 2);
    EXPECT_EQ(d.params()[0].type(), db::FieldType::Integer);
    EXPECT_EQ(d.params()[1].type(), db::FieldType::String);
    EXPECT_EQ(d.params()[0].direction(), db::ParamDirection::Input);
    EXPECT_TRUE(d.params()[0].isNull());

    // Reopening runs the base query again into a new table.
    d.paramByName(QStringLiteral("Minimo")).setValue(3);
    d.paramByName(QStringLiteral("Nome")).setValue(QStringLiteral("x"));
    d.open();
    // The number is 0001 again because closing dropped the earlier table and freed its name.
    EXPECT_EQ(d.sql().at(1), QStringLiteral("SELECT * FROM #qryItens0001"));
    EXPECT_EQ(d.recordCount(), 0);  // Arruela has no date: the <> drops it
    d.close();
}

TEST_F(TabelaTemporaria, DatasetsDeMesmoNomeNaMesmaConexaoUsamNumerosSeguintes)
{
    // This table is made by hand, so the numbering must look at what exists on the connection and
    // not just at tables the hook made. With 0001 taken, a gets 0002, and b gets 0003 because a is
    // still open.
    ModuloDados->Empresa.execute(QStringLiteral("create table #qryLista0001 (X int)"));
    db::Dataset a(QStringLiteral("qryLista")), b(QStringLiteral("qryLista"));
    for (db::Dataset *d : {&a, &b}) {
        Ligar(*d);
        d->setSql(QStringLiteral("select ID, NOME from TESTE_ITENS"));
        d->open();
    }
    EXPECT_EQ(a.sql().at(1), QStringLiteral("SELECT * FROM #qryLista0002"));
    EXPECT_EQ(b.sql().at(1), QStringLiteral("SELECT * FROM #qryLista0003"));
    EXPECT_EQ(a.recordCount(), 3);
    EXPECT_EQ(b.recordCount(), 3);
    a.close();
    // Closing a drops only its own table; b's open one and the handmade one must survive.
    EXPECT_FALSE(TemporariaExiste(QStringLiteral("#qryLista0002")));
    EXPECT_TRUE(TemporariaExiste(QStringLiteral("#qryLista0003")));
    EXPECT_TRUE(TemporariaExiste(QStringLiteral("#qryLista0001")));
    b.close();
    EXPECT_FALSE(TemporariaExiste(QStringLiteral("#qryLista0003")));
}

TEST_F(TabelaTemporaria, ColunasTomamOTipoDoCampo)
{
    db::Dataset d(QStringLiteral("qryTipos"));
    Ligar(d);
    d.setSql(QStringLiteral("select ID, NOME, VALOR, PRECO, DATA, OBS from TESTE_ITENS"));
    d.open();
    // "SELECT * FROM " is 14 characters long, so what remains is the table name.
    const QString tabela = d.sql().at(1).mid(14);
    struct Caso {
        const char *campo;
        const char *tipo;
    };
    // Types follow the dataset's fields and may differ from the base declaration: VALOR is
    // declared float but becomes DEC(18,6), while NOME keeps its size of 40.
    const Caso casos[] = {{"ID", "INT"}, {"NOME", "VARCHAR(40)"}, {"VALOR", "DEC(18,6)"},
                          {"PRECO", "MONEY"}, {"DATA", "DATETIME"}, {"OBS", "TEXT"}};
    // Read before closing, since the table no longer exists afterwards.
    const std::vector<db::ColumnInfo> colunas = db::Catalog(ModuloDados->Empresa).columns(tabela);
    for (const Caso &c : casos) {
        // Stays empty when the column is missing, so the comparison fails and names the field.
        QString tipo;
        for (const db::ColumnInfo &col : colunas)
            if (col.name == QLatin1String(c.campo))
                tipo = col.declaredType;
        EXPECT_EQ(tipo, QLatin1String(c.tipo)) << c.campo;
    }
    d.close();
}

// Small integers, counts and the server's numeric sums of a grouped list keep their values in
// the table (they once became text columns of no size, which no table takes).
TEST_F(TabelaTemporaria, InteirosPequenosContagensESomas)
{
    db::Dataset d(QStringLiteral("qrySomas"));
    Ligar(d);
    // Aggregates without group by give exactly one row, with nulls skipped in the sum and the
    // maximum.
    d.setSql(QStringLiteral("select count(*) as N, sum(cast(VALOR as numeric(15,4))) as S, max(QTD) as Q from TESTE_ITENS"));
    d.open();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.fieldByName(QStringLiteral("N")).asInteger(), 3);
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("S")).asFloat(), 1.75);
    EXPECT_TRUE(d.fieldByName(QStringLiteral("Q")).isNull());
    d.close();

    db::Dataset pequenos(QStringLiteral("qryPequenos"));
    Ligar(pequenos);
    pequenos.setSql(QStringLiteral("select ID, QTD from TESTE_ITENS order by ID"));
    pequenos.open();
    EXPECT_EQ(pequenos.recordCount(), 3);
    pequenos.close();
}

TEST_F(TabelaTemporaria, AssinaturaGuardaOsTiposDosParametros)
{
    struct Caso {
        QString sql;
        std::vector<std::pair<db::FieldType, QVariant>> parametros;
        QString assinatura;
    };
    const QDateTime quando(QDate(2024, 1, 1), QTime(0, 0));
    // The letters follow parameter order, so Integer, Float, String, DateTime gives IFSD, and no
    // parameters leaves an empty comment.
    const Caso casos[] = {
        {QStringLiteral("select ID from TESTE_ITENS"), {}, QStringLiteral("/**/")},
        {QStringLiteral("select ID from TESTE_ITENS where ID > :I and VALOR <> :F and NOME <> :S and DATA > :D"),
         {{db::FieldType::Integer, 0}, {db::FieldType::Float, 9.5}, {db::FieldType::String, QStringLiteral("x")},
          {db::FieldType::DateTime, quando}},
         QStringLiteral("/*IFSD*/")},
        // a parameter given only a value takes its type from it
        {QStringLiteral("select ID from TESTE_ITENS where ID > :I and NOME <> :S"),
         {{db::FieldType::Unknown, 0}, {db::FieldType::Unknown, QStringLiteral("x")}},
         QStringLiteral("/*IS*/")},
    };
    for (const Caso &c : casos) {
        db::Dataset d(QStringLiteral("qryParametros"));
        Ligar(d);
        d.setSql(c.sql);
        for (size_t i = 0; i < c.parametros.size(); ++i) {
            // The type is set before the value so that an Unknown one can still be settled by the
            // value that follows.
            d.params()[int(i)].setType(c.parametros[i].first);
            d.params()[int(i)].setValue(c.parametros[i].second);
        }
        d.open();
        EXPECT_EQ(d.sql().at(2), c.assinatura) << c.sql.toStdString();
        d.close();
        EXPECT_EQ(d.sqlText(), c.sql);
        ASSERT_EQ(d.params().count(), int(c.parametros.size()));
        for (size_t i = 0; i < c.parametros.size(); ++i) {
            // A declared type must come back unchanged. Only the last case uses Unknown, where 0
            // has to yield Integer and "x" String, hence the choice by position.
            const db::FieldType esperado = c.parametros[i].first != db::FieldType::Unknown
                                               ? c.parametros[i].first
                                               : (i == 0 ? db::FieldType::Integer : db::FieldType::String);
            EXPECT_EQ(d.params()[int(i)].type(), esperado) << c.sql.toStdString() << " #" << i;
        }
    }
}

TEST_F(TabelaTemporaria, FalhasDeixamODatasetFechadoComSeuComando)
{
    struct Caso {
        QString sql;
        db::FieldType tipoDoParametro;
        QString mensagem;  // empty: the query's own error
    };
    // Two points of failure: Boolean is a parameter type the hook rejects with its own message,
    // while the missing column makes the query itself fail.
    const Caso casos[] = {
        {QStringLiteral("select ID from TESTE_ITENS where ID > :P"), db::FieldType::Boolean,
         QStringLiteral("Parâmetro de tipo não tratado pela função 'CriarTabelaTemporariaBeforeOpen'")},
        {QStringLiteral("select ID, NAO_EXISTE from TESTE_ITENS where ID > :P"), db::FieldType::Integer, QString()},
    };
    for (const Caso &c : casos) {
        db::Dataset d(QStringLiteral("qryFalha"));
        Ligar(d);
        // Taken after Ligar, so the later comparison shows that a failed open leaves the very same
        // handlers installed.
        const auto antes = d.beforeOpen.handler();
        const auto depois = d.afterClose.handler();
        d.setSql(c.sql);
        d.paramByName(QStringLiteral("P")).setType(c.tipoDoParametro);
        d.paramByName(QStringLiteral("P")).setValue(0);
        try {
            d.open();
            // Not fatal, so the state checks below still run even if the open wrongly succeeds.
            ADD_FAILURE() << "abriu: " << c.sql.toStdString();
        } catch (const std::exception &e) {
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(MensagemDaExcecao(e), c.mensagem);
            }
        }
        EXPECT_FALSE(d.isActive());
        EXPECT_EQ(d.sqlText(), c.sql);
        EXPECT_EQ(d.beforeOpen.handler(), antes);
        EXPECT_EQ(d.afterClose.handler(), depois);
        EXPECT_FALSE(d.controlsDisabled());
        EXPECT_FALSE(TemporariaExiste(QStringLiteral("#qryFalha0001")));
    }
}

TEST_F(TabelaTemporaria, FecharSemMaterializarNaoMudaNada)
{
    db::Dataset d(QStringLiteral("qrySimples"));
    d.setConnection(&ModuloDados->Empresa);
    // Only the closing hook is installed, so it meets a command that was never rewritten. It must
    // then leave the parameter's value alone: P stays 1, unlike a materialised dataset, whose
    // values are null after closing.
    d.afterClose.set([](db::Dataset &ds) { RemoverTabelaTemporaria(ds); });
    d.setSql(QStringList{QStringLiteral("select ID from TESTE_ITENS"), QStringLiteral("where ID > :P")});
    d.paramByName(QStringLiteral("P")).setValue(1);
    d.open();
    d.close();
    EXPECT_EQ(d.sql(), (QStringList{QStringLiteral("select ID from TESTE_ITENS"), QStringLiteral("where ID > :P")}));
    EXPECT_EQ(d.paramByName(QStringLiteral("P")).value(), QVariant(1));
}

}
