// The change log written by the database on a company made by the program: the bank movement
// logged whoever writes it, a table of the test's own installed twice, with long text and bytes,
// the refusals, and the triggers following the columns when the revisions run again.
#include "banking/movimento/LancamentoBancario.h"
#include "database/Esquema.h"
#include "database/EsquemaPostgres.h"
#include "database/RegistroDeAlteracoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "support/ModuloConectado.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// One log row as the tests compare it. Valor folds the three value columns of RegTab into a single
// variant and stays invalid when all three are null, which is how a logged null is told from a
// logged value. Chave is the key of the business row (idTabela), not the ID of the log row.
struct TLinhaDoRegistro {
    QString Operacao, Campo;
    QVariant Valor;
    qint64 Chave = 0;
    QString Operador;
    QDateTime Data;
};

// Helpers shared by the log tests. They are static and reach the database through ModuloDados, so
// a test has to assert that pointer before calling them. Data is written on the Empresa
// connection, while tables and triggers are made on EmpresaAdm, so most changes logged here come
// from a different connection than the one that installed the log.
class RegistroDeAlteracoes : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since ModuloDados is read right after it. When it is
        // null the insert is skipped and the ASSERT_TRUE opening each test reports the failure.
        // Account 1 is the one the bank movements below are written on.
        ModuloConectado::SetUp();
        if (ModuloDados)
            Executar("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco Um')");
    }
    // Runs a statement with its values bound by name, so long text, bytes and nulls reach the
    // database without being quoted into the SQL. The statement is read as UTF-8 because some
    // carry accented text; parameter names are plain Latin-1.
    static int Executar(const char *sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {})
    {
        db::Params p;
        for (const auto &[nome, valor] : valores)
            p.add(db::Param(QString::fromLatin1(nome))).setValue(valor);
        return ModuloDados->Empresa.execute(QString::fromUtf8(sql), p);
    }
    // The log rows of a table written after `depois`, in writing order.
    static std::vector<TLinhaDoRegistro> Registro(const QString &tabela, qint64 depois = 0)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        // ID is the writing order, so `ID > :D` together with the sort gives just the rows a
        // statement added, in sequence. The default of 0 takes the whole log of the table.
        q.setSql(QStringLiteral("select Operacao, Campo, ValorEmString, ValorEmTexto, ValorEmBinario, idTabela, Operador, Data "
                                "from RegTab where Tabela = :T and ID > :D order by ID"));
        q.paramByName(QStringLiteral("T")).setValue(tabela);
        q.paramByName(QStringLiteral("D")).setValue(depois);
        q.open();
        std::vector<TLinhaDoRegistro> r;
        for (; !q.eof(); q.next()) {
            TLinhaDoRegistro l;
            l.Operacao = q.field(0).asString();
            l.Campo = q.field(1).asString();
            // Columns 2 to 4 are the short text, long text and binary values. The one that is
            // filled supplies Valor; with all three null the variant is left as constructed and
            // isNull() holds.
            for (int i : {2, 3, 4})
                if (!q.field(i).isNull())
                    l.Valor = q.field(i).value();
            l.Chave = q.field(5).value().toLongLong();
            l.Operador = q.field(6).asString();
            l.Data = q.field(7).value().toDateTime();
            r.push_back(l);
        }
        return r;
    }
    // The mark to take before a statement and hand to Registro after it: rows with a higher ID are
    // the ones the statement caused. The coalesce turns the null maximum of an empty log into 0,
    // which selects everything.
    static qint64 UltimoId()
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select coalesce(max(ID), 0) from RegTab"));
        q.open();
        return q.field(0).value().toLongLong();
    }
    // Reduces rows to "operation:column" strings such as "U:VALOR", so one vector comparison
    // checks which columns were logged, how many times and in what order.
    static std::vector<QString> Campos(const std::vector<TLinhaDoRegistro> &linhas)
    {
        std::vector<QString> r;
        for (const auto &l : linhas)
            r.push_back(l.Operacao + u':' + l.Campo);
        return r;
    }
    // Returns the message of the exception f throws, or an empty string when f completes. An
    // unexpected success therefore fails the comparison with the expected message. Exceptions not
    // derived from std::exception pass through to the test framework.
    static QString Recusa(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

// The movement is inserted through the program's own routine, then changed and deleted by plain
// SQL. Both ways must leave rows in the log, which shows that the logging does not depend on the
// routine being called.
TEST_F(RegistroDeAlteracoes, MovimentoBancarioPorQualquerEscritor)
{
    ASSERT_TRUE(ModuloDados);
    TDadosLancamentoBancario d;
    d.Data = QDate(2026, 3, 2);
    d.Conta = 1;
    d.DebitoCredito = QStringLiteral("E");
    d.Valor = 150;
    d.Historico = QStringLiteral("Depósito");
    const int numlan = GravarLancamentoBancario(ModuloDados->Empresa, d);

    // an insert: the first column alone, with its value
    auto linhas = Registro(QStringLiteral("DIARIO"));
    // An assertion rather than an expectation, because the lines below index the first element. It
    // also proves that the insert leaves a single row, not one per column.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].Operacao, u"I");
    EXPECT_EQ(linhas[0].Campo, u"NUMLAN");
    EXPECT_EQ(linhas[0].Valor.toLongLong(), numlan);
    EXPECT_EQ(linhas[0].Chave, numlan);
    EXPECT_FALSE(linhas[0].Operador.isEmpty()) << "the connection's login";
    ASSERT_TRUE(linhas[0].Data.isValid());
    EXPECT_EQ(linhas[0].Data.time().msec(), 0) << "one second is one event";
    // The difference is taken without sign, so the clock behind the logged time may run up to two
    // minutes ahead of or behind the test's.
    EXPECT_LE(qAbs(linhas[0].Data.secsTo(QDateTime::currentDateTime())), 120);

    // The cases share one movement and run in order, each starting from what the previous one
    // left: VALOR goes 150 to 90, and NUMDOC goes null, 123, abc, ABC, null. Moving or removing a
    // case changes the old values the next ones expect. Entries of antes pair by position with
    // those of campos.
    struct Caso {
        const char *descricao;
        const char *sql;
        std::vector<QString> campos;  // operation:column written, in column order
        std::vector<QVariant> antes;
    };
    const Caso casos[] = {
        {"a change of two columns keeps their values before", "update DIARIO set VALOR = 90, HISTORICO = 'Depósito do dia' where NUMLAN = :N",
         {QStringLiteral("U:VALOR"), QStringLiteral("U:HISTORICO")}, {150, QString::fromUtf8("Depósito")}},
        {"an update that changes nothing writes nothing", "update DIARIO set VALOR = 90 where NUMLAN = :N", {}, {}},
        {"null to a value: the row holds null", "update DIARIO set NUMDOC = '123' where NUMLAN = :N", {QStringLiteral("U:NUMDOC")}, {QVariant()}},
        {"letter case alone is a change", "update DIARIO set NUMDOC = 'abc' where NUMLAN = :N", {QStringLiteral("U:NUMDOC")}, {QStringLiteral("123")}},
        {"", "update DIARIO set NUMDOC = 'ABC' where NUMLAN = :N", {QStringLiteral("U:NUMDOC")}, {QStringLiteral("abc")}},
        {"a value to null", "update DIARIO set NUMDOC = null where NUMLAN = :N", {QStringLiteral("U:NUMDOC")}, {QStringLiteral("ABC")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        // Taken anew for each case, so rows of the earlier cases are not counted again.
        const qint64 antes = UltimoId();
        Executar(c.sql, {{"N", numlan}});
        const auto escritas = Registro(QStringLiteral("DIARIO"), antes);
        EXPECT_EQ(Campos(escritas), c.campos);
        // The comparison of the column lists does not stop the test on a mismatch, so the loop is
        // bounded by both sizes and a missing row cannot cause an index past the end.
        for (size_t i = 0; i < escritas.size() && i < c.antes.size(); ++i) {
            // The type of the expected value picks the comparison. A null wants a logged null; an
            // int such as 150 is compared as a number, so a logged text with decimals still
            // matches; anything else is compared as text, letter case included.
            if (c.antes[i].isNull())
                EXPECT_TRUE(escritas[i].Valor.isNull()) << escritas[i].Valor.toString().toStdString();
            else if (c.antes[i].typeId() == QMetaType::Int)
                EXPECT_DOUBLE_EQ(escritas[i].Valor.toDouble(), c.antes[i].toDouble());
            else
                EXPECT_EQ(escritas[i].Valor.toString(), c.antes[i].toString());
            EXPECT_EQ(escritas[i].Chave, numlan);
        }
    }

    // a delete: every column that held a value, with it
    const qint64 antes = UltimoId();
    // At this point VALOR is 90, HISTORICO is 'Depósito do dia' and NUMDOC is null again after the
    // last case, which is why NUMDOC is the column looked for as absent below.
    Executar("delete from DIARIO where NUMLAN = :N", {{"N", numlan}});
    const auto apagadas = Registro(QStringLiteral("DIARIO"), antes);
    const auto campos = Campos(apagadas);
    // Presence is checked rather than the full list, so other filled columns of the movement may
    // be logged as well without failing the test.
    for (const char *c : {"D:NUMLAN", "D:DATALAN", "D:CODCONTA", "D:D_C", "D:VALOR", "D:HISTORICO"})
        EXPECT_NE(std::find(campos.begin(), campos.end(), QString::fromLatin1(c)), campos.end()) << c;
    EXPECT_EQ(std::find(campos.begin(), campos.end(), QStringLiteral("D:NUMDOC")), campos.end()) << "null is not written";
    // The logged text is the one set by the first update, not the one first written: a deletion
    // records the values the row held when it was deleted.
    for (const auto &l : apagadas)
        if (l.Campo == u"HISTORICO")
            EXPECT_EQ(l.Valor.toString(), QString::fromUtf8("Depósito do dia"));
}

TEST_F(RegistroDeAlteracoes, OutraTabelaInstaladaDuasVezes)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    // The column types are chosen to reach each value column of the log: a short text, a text that
    // can pass 50 characters, an unbounded text and binary data. Codigo is the integer key the log
    // needs.
    adm.execute(QStringLiteral("create table ExemploDoRegistro (Codigo int not null primary key, Nome varchar(20), "
                               "Observacao varchar(80), Memoria text, Figura image)"));
    // Has no key at all; it serves only the second refusal at the end of the test.
    adm.execute(QStringLiteral("create table ExemploSemChave (Nome varchar(20))"));
    const QStringList tabelas{QStringLiteral("ExemploDoRegistro")};
    database::InstalarRegistroDeAlteracoes(adm, tabelas);
    database::InstalarRegistroDeAlteracoes(adm, tabelas);  // again: the same triggers, not two sets

    // The byte array is built with its length given, so it holds exactly three bytes. Observacao
    // gets 60 characters, which become the old value the update must log in full.
    Executar("insert into ExemploDoRegistro (Codigo, Nome, Observacao, Memoria, Figura) values (7, 'Ana', :O, 'curta', :F)",
             {{"O", QString(60, u'x')}, {"F", QByteArray("\x01\x02\x03", 3)}});
    // Two sets of triggers would have written two "I" rows here, so the count of one is what
    // proves the second installation replaced the first.
    ASSERT_EQ(Registro(QStringLiteral("ExemploDoRegistro")).size(), 1u);
    const QString longa = QString(70, u'y');
    // Changes each column but the key, so one statement produces one row per value type.
    Executar("update ExemploDoRegistro set Nome = 'Bia', Observacao = :O, Memoria = :M, Figura = :F where Codigo = 7",
             {{"O", longa}, {"M", longa}, {"F", QByteArray("\x04", 1)}});
    const auto linhas = Registro(QStringLiteral("ExemploDoRegistro"));
    // The whole log of the table is read, so the insert's row sits at index 0 and the four old
    // values at 1 to 4. The assertion guards that indexing.
    ASSERT_EQ(Campos(linhas), (std::vector<QString>{QStringLiteral("I:Codigo"), QStringLiteral("U:Nome"), QStringLiteral("U:Observacao"),
                                                    QStringLiteral("U:Memoria"), QStringLiteral("U:Figura")}));
    EXPECT_EQ(linhas[1].Valor.toString(), u"Ana");
    EXPECT_EQ(linhas[2].Valor.toString(), QString(60, u'x')) << "over 50 characters: the long value column, whole";
    EXPECT_EQ(linhas[3].Valor.toString(), u"curta");
    EXPECT_EQ(linhas[4].Valor.toByteArray(), QByteArray("\x01\x02\x03", 3));

    // A table that does not exist and a table without an integer key are refused with different
    // messages, so each refusal is matched to its own cause.
    EXPECT_EQ(Recusa([&] { database::InstalarRegistroDeAlteracoes(adm, {QStringLiteral("ExemploQueNaoHa")}); }),
              QString::fromUtf8("O objeto não existe neste banco de dados"));
    EXPECT_EQ(Recusa([&] { database::InstalarRegistroDeAlteracoes(adm, {QStringLiteral("ExemploSemChave")}); }),
              QString::fromUtf8("O objeto não tem campo chave inteiro"));
}

// A table of more columns than one statement of the engine's trigger takes: every changed
// column still logged, in column order, and a deletion's non-null values likewise.
TEST_F(RegistroDeAlteracoes, TabelaDeMuitasColunas)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    constexpr int kColunas = 450;
    QStringList colunas{QStringLiteral("Codigo int not null primary key")};
    // Builds "C1 int" to "C450 int" after the key, so the column number gives both the name and
    // the position expected in the log.
    for (int i = 1; i <= kColunas; ++i)
        colunas << QStringLiteral("C%1 int").arg(i);
    adm.execute(QStringLiteral("create table ExemploLargo (%1)").arg(colunas.join(QStringLiteral(", "))));
    database::InstalarRegistroDeAlteracoes(adm, {QStringLiteral("ExemploLargo")});
    // Only the key is given, leaving C1 to C450 null. The update that follows therefore logs null
    // as each old value.
    Executar("insert into ExemploLargo (Codigo) values (1)");
    QStringList mudancas;
    // C7 is left out and stays null throughout, so the test also sees an unchanged column skipped
    // on update and a null one skipped on deletion. The single argument fills both markers: for 12
    // the text is "C12 = 12". In all, 449 columns change.
    for (int i = 1; i <= kColunas; ++i)
        if (i != 7)
            mudancas << QStringLiteral("C%1 = %1").arg(i);
    // Leaves the row of the insert out of what is read below.
    const qint64 antes = UltimoId();
    ModuloDados->Empresa.execute(QStringLiteral("update ExemploLargo set %1 where Codigo = 1").arg(mudancas.join(QStringLiteral(", "))));
    std::vector<QString> esperados;
    for (int i = 1; i <= kColunas; ++i)
        if (i != 7)
            esperados.push_back(QStringLiteral("U:C%1").arg(i));
    const auto mudadas = Registro(QStringLiteral("ExemploLargo"), antes);
    EXPECT_EQ(Campos(mudadas), esperados);
    EXPECT_TRUE(std::all_of(mudadas.begin(), mudadas.end(), [](const TLinhaDoRegistro &l) { return l.Valor.isNull() && l.Chave == 1; }));

    const qint64 depois = UltimoId();
    Executar("delete from ExemploLargo where Codigo = 1");
    // Drops the update's list and starts again with the key, which a deletion logs too. With the
    // 449 filled columns that makes 450 expected rows.
    esperados.assign(1, QStringLiteral("D:Codigo"));
    for (int i = 1; i <= kColunas; ++i)
        if (i != 7)
            esperados.push_back(QStringLiteral("D:C%1").arg(i));
    const auto apagadas = Registro(QStringLiteral("ExemploLargo"), depois);
    EXPECT_EQ(Campos(apagadas), esperados);
    ASSERT_EQ(apagadas.size(), esperados.size());
    // Each column was set to its own number, so the last row, for C450, must carry 450. A value
    // paired with the wrong column would show here.
    EXPECT_EQ(apagadas.back().Valor.toInt(), kColunas);
}

TEST_F(RegistroDeAlteracoes, RevisoesDeNovoSeguemAsColunas)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    if (database::NoPostgres(adm))
        GTEST_SKIP() << "the company's administrator does not prepare the server; the server's schema suite runs the revisions there";
    // the company taken back one revision, and a column a later revision would add
    const QString schema = *adm.session().schemaOf(adm.database(), adm);
    const int ultima = database::RevisaoMaisRecente(database::TipoBanco::Empresa);
    adm.executeNative(QStringLiteral("PRAGMA \"%1\".user_version = %2").arg(schema).arg(ultima - 1));
    // Added before the revisions run, so the triggers rebuilt by them must find the column in the
    // table as it stands, not in a fixed list.
    adm.execute(QStringLiteral("alter table DIARIO add ExemploNovaColuna int"));
    database::AplicarEsquema(adm, database::TipoBanco::Empresa);
    EXPECT_EQ(database::RevisaoDoEsquema(adm), ultima);

    TDadosLancamentoBancario d;
    d.Data = QDate(2026, 3, 2);
    d.Conta = 1;
    d.DebitoCredito = QStringLiteral("S");
    d.Valor = 10;
    const int numlan = GravarLancamentoBancario(ModuloDados->Empresa, d);
    // Read from the start of the log, so a leftover older set of triggers would show as a second
    // "I:NUMLAN" row.
    EXPECT_EQ(Registro(QStringLiteral("DIARIO")).size(), 1u) << "one set of triggers";
    // The column goes from null to 5. The row is logged only if the triggers in place know the
    // added column.
    Executar("update DIARIO set ExemploNovaColuna = 5 where NUMLAN = :N", {{"N", numlan}});
    EXPECT_EQ(Campos(Registro(QStringLiteral("DIARIO"))), (std::vector<QString>{QStringLiteral("I:NUMLAN"), QStringLiteral("U:ExemploNovaColuna")}));
}


// The regeneration of the business tables' log, the administrator's own tables with it: the
// first column logged even when null, the columns never logged, and a table refused keeping
// the triggers it had while the others go on.
TEST_F(RegistroDeAlteracoes, RegeneracaoDasTabelasDoNegocio)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    // Nota comes first and is not the key, which separates two rules that coincide when the key is
    // the first column: the insert logs the first column, while idTabela comes from Codigo.
    adm.execute(QStringLiteral("create table ExemploDoAdministrador (Nota varchar(10), Codigo int not null primary key, Valor int, "
                               "LctoContabilEmEdicao int)"));
    // Registered in lower case although the table was created in mixed case; the lookup on the
    // next line, which uses the mixed form, shows that letter case does not matter for belonging
    // to the log.
    adm.execute(QStringLiteral("insert into TabelasRegistro (Tabela) values ('exemplodoadministrador')"));
    EXPECT_TRUE(database::TabelaDoRegTab(QStringLiteral("ExemploDoAdministrador"), adm));
    EXPECT_TRUE(database::TabelaDoRegTab(QStringLiteral("pedidoit"), adm));
    EXPECT_FALSE(database::TabelaDoRegTab(QStringLiteral("PEMPRESA"), adm));

    // 'F' regenerates the triggers of the tables logged in RegTab, and 'P', used in the last test,
    // those of the parameter tables. Each result names a table and carries an error text, empty
    // when the table was done.
    auto resultados = database::AtualizarTriggersRegistro(adm, u'F');
    QStringList tomadas;
    for (const auto &r : resultados) {
        EXPECT_TRUE(r.Erro.isEmpty()) << r.Tabela.toStdString() << ": " << r.Erro.toStdString();
        tomadas << r.Tabela;
    }
    for (const char *t : {"ExemploDoAdministrador", "DOCPAG", "DOCREC", "DIARIO", "LCBA2Hdr"})
        EXPECT_TRUE(tomadas.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;
    EXPECT_FALSE(tomadas.contains(QStringLiteral("PEMPRESA"), Qt::CaseInsensitive)) << "a parameter table goes to the other log";

    // Nota is not given, so the logged first column is null, and the edit mark starts at 1 so that
    // the next update really changes it.
    Executar("insert into ExemploDoAdministrador (Codigo, Valor, LctoContabilEmEdicao) values (3, 10, 1)");
    auto linhas = Registro(QStringLiteral("ExemploDoAdministrador"));
    ASSERT_EQ(Campos(linhas), std::vector<QString>{QStringLiteral("I:Nota")}) << "the first column, null as it is";
    EXPECT_TRUE(linhas[0].Valor.isNull());
    EXPECT_EQ(linhas[0].Chave, 3);
    // The same mark serves both updates below. The first must write nothing, so the second list
    // still has to hold exactly the two rows of the second update.
    qint64 antes = UltimoId();
    Executar("update ExemploDoAdministrador set LctoContabilEmEdicao = 2 where Codigo = 3");
    EXPECT_TRUE(Registro(QStringLiteral("ExemploDoAdministrador"), antes).empty()) << "the edit mark is never logged";
    Executar("update ExemploDoAdministrador set Nota = 'a', Valor = 11 where Codigo = 3");
    EXPECT_EQ(Campos(Registro(QStringLiteral("ExemploDoAdministrador"), antes)),
              (std::vector<QString>{QStringLiteral("U:Nota"), QStringLiteral("U:Valor")}));

    // a second run, with a column added and the table refused after its objects were made:
    // the triggers it had stay, and they do not know the new column
    adm.execute(QStringLiteral("alter table ExemploDoAdministrador add Novo int"));
    // The function is called with the name of a table being regenerated, and throwing from it
    // makes that table fail. The error comes back in the result instead of reaching the caller, so
    // the loop below can count it.
    resultados = database::AtualizarTriggersRegistro(adm, u'F', [](const QString &t) {
        if (t == u"ExemploDoAdministrador")
            throw db::Error(QStringLiteral("recusada no teste"));
    });
    int recusadas = 0;
    for (const auto &r : resultados)
        if (!r.Erro.isEmpty()) {
            ++recusadas;
            // The name comes back as the table was created, not in the lower case it was
            // registered with; the comparison is exact.
            EXPECT_EQ(r.Tabela, u"ExemploDoAdministrador");
            EXPECT_EQ(r.Erro, u"recusada no teste");
        }
    EXPECT_EQ(recusadas, 1);
    EXPECT_GT(resultados.size(), 2u) << "the other tables went on";
    antes = UltimoId();
    Executar("update ExemploDoAdministrador set Novo = 1, Valor = 12 where Codigo = 3");
    // Novo also changed, but the kept triggers date from before it existed, so only Valor, from 11
    // to 12, is logged. Triggers rebuilt in spite of the refusal would add "U:Novo".
    EXPECT_EQ(Campos(Registro(QStringLiteral("ExemploDoAdministrador"), antes)), std::vector<QString>{QStringLiteral("U:Valor")});
    antes = UltimoId();
    Executar("delete from ExemploDoAdministrador where Codigo = 3");
    // Novo holds 1 by now and is absent for the same reason as in the update above; the edit mark
    // is absent because it is excluded by name.
    EXPECT_EQ(Campos(Registro(QStringLiteral("ExemploDoAdministrador"), antes)),
              (std::vector<QString>{QStringLiteral("D:Nota"), QStringLiteral("D:Codigo"), QStringLiteral("D:Valor")}))
        << "every value but the edit mark";
}

// The columns never logged: compared exactly, the table's letter case included.
TEST(CamposDoRegistro, Exclusoes)
{
    // Near pairs show the extent of each exclusion: DATAALT is left out for DOCPAG but logged for
    // DIARIO, and a different case of the table or the column name turns the exclusion off.
    // LctoContabilEmEdicao is left out even for an invented table name. Only names are passed, so
    // no company is needed.
    const struct {
        const char *tabela, *campo;
        bool registrado;
    } casos[] = {
        {"DOCPAG", "DATAALT", false},      {"DOCREC", "QrCodeNFCe", false},     {"DOCPAG", "VALOR", true},
        {"LCBA2Hdr", "DataDeInclusao", false}, {"lcba2hdr", "DataDeInclusao", true}, {"DIARIO", "DATAALT", true},
        {"QUALQUER", "LctoContabilEmEdicao", false}, {"DOCREC", "dataalt", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(database::CampoRegistrado(QString::fromLatin1(c.tabela), QString::fromLatin1(c.campo)), c.registrado)
            << c.tabela << "." << c.campo;
}

// The parameter tables' log: their content once as "B" rows, then each value after its change;
// a table without a key logs its row count.
TEST_F(RegistroDeAlteracoes, TabelasDeParametros)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    // Leaves exactly one row, so the row count logged as the key is 1 and the entries below end in
    // "@1".
    adm.execute(QStringLiteral("delete from PARFN"));
    adm.execute(QStringLiteral("insert into PARFN (IRRFMin, CMPEXTCHQ) values (10, 'S')"));
    // Formats each row as "operation:column=value@key", for example "U:CMPEXTCHQ=N@1". A row
    // without a value would contain "=@", which is what the checks for unwritten nulls look for.
    const auto linhasDe = [&](qint64 depois) {
        db::Dataset q;
        q.setConnection(&adm);
        q.setSql(QStringLiteral("select Operacao, Campo, coalesce(ValorEmString, ValorEmTexto), idTabela from RegVer where Tabela = 'PARFN' and ID > :D order by ID"));
        q.paramByName(QStringLiteral("D")).setValue(depois);
        q.open();
        std::vector<QString> r;
        // The four values are passed in one call, which replaces the markers in a single pass; a
        // logged value containing a percent sign and a digit is not taken for a marker.
        for (; !q.eof(); q.next())
            r.push_back(QStringLiteral("%1:%2=%3@%4").arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()));
        return r;
    };
    // RegVer numbers its rows on its own, so the mark cannot come from UltimoId, which reads
    // RegTab.
    const auto ultimo = [&] {
        db::Dataset q;
        q.setConnection(&adm);
        q.setSql(QStringLiteral("select coalesce(max(ID), 0) from RegVer"));
        q.open();
        return q.field(0).value().toLongLong();
    };
    for (const auto &r : database::AtualizarTriggersRegistro(adm, u'P'))
        EXPECT_TRUE(r.Erro.isEmpty()) << r.Tabela.toStdString() << ": " << r.Erro.toStdString();
    // every filled column of the row, in column order, the key the row count
    const auto base = linhasDe(0);
    ASSERT_GE(base.size(), 2u);
    // Only the beginning is compared, which leaves room for decimals in the logged number.
    EXPECT_TRUE(base[0].startsWith(u"B:IRRFMin=10")) << base[0].toStdString();
    EXPECT_EQ(base[1], u"B:CMPEXTCHQ=S@1");
    for (const QString &b : base)
        EXPECT_TRUE(b.startsWith(u"B:") && b.endsWith(u"@1") && !b.contains(u"=@")) << b.toStdString();
    // Regenerating the triggers again must not copy the content again; the size of the whole log
    // is compared, so any added row is noticed.
    database::AtualizarTriggersRegistro(adm, u'P');
    EXPECT_EQ(linhasDe(0).size(), base.size()) << "no second baseline";

    qint64 antes = ultimo();
    adm.execute(QStringLiteral("update PARFN set CMPEXTCHQ = 'N'"));
    EXPECT_EQ(linhasDe(antes), std::vector<QString>{QStringLiteral("U:CMPEXTCHQ=N@1")}) << "the value after the change";
    antes = ultimo();
    // The table now has two rows, so the entries of this insert carry "@2". Other columns of the
    // new row may be logged beside CMPEXTCHQ, provided they hold a value.
    adm.execute(QStringLiteral("insert into PARFN (CMPEXTCHQ) values ('X')"));
    const auto inseridas = linhasDe(antes);
    ASSERT_FALSE(inseridas.empty());
    EXPECT_EQ(std::count(inseridas.begin(), inseridas.end(), QStringLiteral("I:CMPEXTCHQ=X@2")), 1)
        << "every value of the new row, the key the row count";
    for (const QString &i : inseridas)
        EXPECT_TRUE(i.startsWith(u"I:") && !i.contains(u"=@")) << "nulls are not written: " << i.toStdString();
    antes = ultimo();
    // Unlike in RegTab, where a deletion logs each filled column, a deletion here leaves a single
    // row naming the first column.
    adm.execute(QStringLiteral("delete from PARFN where CMPEXTCHQ = 'X'"));
    const auto apagadas = linhasDe(antes);
    ASSERT_EQ(apagadas.size(), 1u) << "the first column alone";
    EXPECT_TRUE(apagadas[0].startsWith(u"D:IRRFMin=")) << apagadas[0].toStdString();
}

}
