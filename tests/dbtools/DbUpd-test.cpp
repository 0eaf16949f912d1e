/*
 * Checks the update that runs a file of SQL commands against a company database. Two decisions are
 * tested without a database: whether a command's heading applies to the installation, and whether
 * a line ends a batch. The other tests write a command file, set the company's starting revision,
 * run the update and read back three things: the rows the batches inserted, the revision stored in
 * PEMPRESA and the log in RegMov. The file and the revision must be in place before the run. A
 * failed batch is counted and logged while the run goes on; a cancel or an error outside the
 * batches stops it and leaves the stored revision as it was.
 */
#include "dbtools/DbUpd.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// One heading, the client number of the installation and the expected answer. An empty cliente
// stands for an installation with no client number, which is not the same as a number missing from
// the list.
struct CasoCabecalho {
    const char *cabecalho;
    std::optional<qint64> cliente;
    bool aplicavel;
};

class ComandoAplicavelTest : public ::testing::TestWithParam<CasoCabecalho> {};

TEST_P(ComandoAplicavelTest, DecidePeloCabecalho)
{
    const CasoCabecalho c = GetParam();
    TDbUpd atualizacao;
    atualizacao.NumeroDoCliente = c.cliente;
    // With every module installed, the module cases depend just on how the heading is read.
    atualizacao.ModulosDaInstalacao = TodosOsModulos();
    EXPECT_EQ(atualizacao.ComandoAplicavel(QString::fromUtf8(c.cabecalho)), c.aplicavel) << c.cabecalho;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ComandoAplicavelTest,
    ::testing::Values(
        CasoCabecalho{"/* uso geral */", std::nullopt, true},
        CasoCabecalho{"/* USO GERAL, opcional para 12 */", std::nullopt, true},
        CasoCabecalho{"/* OPCIONAL PARA 12, 34 */", 34, true},
        CasoCabecalho{"/* OPCIONAL PARA 12, 34 */", 35, false},
        CasoCabecalho{"/* OPCIONAL PARA 12, 34 */", std::nullopt, false},
        // the module codes are read in pairs from the first character
        CasoCabecalho{"/*SF*/", std::nullopt, true},
        CasoCabecalho{"/* SF */", std::nullopt, false},
        // an odd line's last character is not read
        CasoCabecalho{"/*XXS", std::nullopt, false},
        CasoCabecalho{"/*sf*/", std::nullopt, false}));

TEST(ComandoAplicavel, NumeroInvalidoNoCabecalhoInterrompe)
{
    TDbUpd atualizacao;
    // Client 7 does not match the 12 that comes first, so no match is found before the X is
    // reached. The bad entry must throw; it is not skipped as a client that differs.
    atualizacao.NumeroDoCliente = 7;
    EXPECT_THROW(atualizacao.ComandoAplicavel(QStringLiteral("/* OPCIONAL PARA 12, X */")), std::exception);
}
}

// The update run against a real company database (SQLite, or PostgreSQL with
// TESSELA_TESTE_MOTOR=postgres): one command file, its effect the same on both.
#include "support/ModuloConectado.h"

#include <sqlite3.h>

namespace {

// A command to be stored in the file. The text is a borrowed pointer, so whatever owns it must
// live until EscreverComandos returns.
struct ComandoDoArquivo {
    int revisao;
    int sequencia;
    const char *texto;
};

// Creates the cmds table and inserts the commands in the order given. Creating the table fails if
// the file already has one, so a test calls this once per file. The ASSERT macros need a void
// function, and a failure returns from here, not from the calling test.
void EscreverComandos(const QString &arquivo, const std::vector<ComandoDoArquivo> &comandos)
{
    sqlite3 *h = nullptr;
    // SQLite expects the file name in UTF-8 on every platform, hence toUtf8.
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "create table cmds (id integer, comando text, revisao integer, sequencia integer, data date)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "insert into cmds values (?1, ?2, ?3, ?4, '2026-01-01')", -1, &st, nullptr);
    int id = 0;
    for (const ComandoDoArquivo &c : comandos) {
        // A statement that has been stepped must be reset before new values are bound, or SQLite
        // rejects the bind. On the first pass the reset does nothing.
        sqlite3_reset(st);
        // Ids follow the position in the vector. For kArquivo this makes revision 9046 id 1 and
        // revision 9000 id 2, so a run ordered by id would differ from one ordered by revision.
        sqlite3_bind_int(st, 1, ++id);
        sqlite3_bind_text(st, 2, c.texto, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, c.revisao);
        sqlite3_bind_int(st, 4, c.sequencia);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    }
    // The statement has to be finalized first: sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(st);
    sqlite3_close(h);
}

// Stored out of order: the update reads them by revision and sequence.
const std::vector<ComandoDoArquivo> kArquivo = {
    {9046, 2, "/* Deslocado */\n/* SF */\ninsert into TesteDbUpd values (5, 'deslocado')"},
    {9000, 1, "/* Antiga */\n/* USO GERAL */\ninsert into TesteDbUpd values (9000, 'antiga')"},
    {9045, 1, "/* Geral */\r\n/* uso geral */\r\ninsert into TesteDbUpd values (1, 'geral')\r\n  go  \r\n"
              "insert into TesteDbUpd values (2, 'geral')\r\nGO\r\n"},
    {9045, 2, "/* Clientes */\n/* OPCIONAL PARA 12, 34 */\ninsert into TesteDbUpd values (3, 'cliente')"},
    {9046, 1, "/* Financeiro */\n/*SF*/\ninsert into TesteDbUpd values (4, 'SF')\nGO 2"},
    {9047, 1, "/* Falha */\n/* USO GERAL */\ninsert into TabelaQueNaoExiste values (1)\nGO\n"
              "insert into TesteDbUpd values (6, 'depois da falha')"},
    {13000, 1, "/* Futura */\n/* USO GERAL */\ninsert into TesteDbUpd values (7, 'futura')"},
};

// Gives each test a connected company with an empty TesteDbUpd, in which the number of each row
// tells which batch wrote it, and a folder for the command file.
class AtualizacaoDoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The pointer is checked once the base has set up. A fatal failure in SetUp keeps the test
        // body from running, so the tests use ModuloDados without checking it again.
        ASSERT_NE(ModuloDados, nullptr);
        ModuloDados->EmpresaAdm.execute(QStringLiteral("create table TesteDbUpd (n int, origem varchar(40))"));
        arquivo = tmp.caminho(QStringLiteral("comandos"));
        QDir().mkpath(arquivo);
    }
    // Joins the first column of the result with commas, in the order the query returns the rows,
    // so callers that expect several rows sort them in the SQL. Rows 1, 2 and 4 give "1,2,4"; no
    // rows give an empty string.
    QString valores(const QString &sql) const
    {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(sql);
        q.open();
        QStringList v;
        for (q.first(); !q.eof(); q.next())
            v << q.field(0).asString();
        return v.join(u',');
    }
    // The value goes into the statement as written, which lets a test pass NULL as well as a
    // number. There is no where clause: each row of PEMPRESA is changed.
    void revisao(const QString &valor) const
    {
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set RevisaoDoBD = %1").arg(valor));
    }
    // Fills in what the runs have in common and executes. The client number and the cancel
    // callback must be set on the object before this call.
    void atualizar(TDbUpd &atualizacao) const
    {
        atualizacao.PastaDoArquivo = arquivo;
        atualizacao.ModulosDaInstalacao = TodosOsModulos();
        atualizacao.Executar(ModuloDados->EmpresaAdm);
    }
    // The path of the folder, not of the file: tests add /dbupd.db to it, and the update receives
    // the folder.
    QString arquivo;
};

// A starting revision and client, with what the run must leave behind. The revision is text
// because one case starts from NULL, and an empty linhas means that no batch inserted a row.
struct CasoDaAtualizacao {
    const char *revisao;
    std::optional<qint64> cliente;
    const char *linhas;      // TesteDbUpd.n in order
    const char *revisaoFinal;
    int registros;           // RegMov rows of the run
    int erros;
};

// Takes the parameter through WithParamInterface because the fixture already derives from the test
// base class; TestWithParam would bring in a second one.
class AtualizacaoDoBancoTabela : public AtualizacaoDoBanco, public ::testing::WithParamInterface<CasoDaAtualizacao> {};

TEST_P(AtualizacaoDoBancoTabela, ExecutaOQueSeAplicaERegistraCadaLote)
{
    const CasoDaAtualizacao c = GetParam();
    EscreverComandos(arquivo + QStringLiteral("/dbupd.db"), kArquivo);
    revisao(QString::fromLatin1(c.revisao));
    TDbUpd atualizacao;
    atualizacao.NumeroDoCliente = c.cliente;
    atualizar(atualizacao);
    EXPECT_EQ(valores(QStringLiteral("select n from TesteDbUpd order by n")), QString::fromLatin1(c.linhas));
    EXPECT_EQ(valores(QStringLiteral("select RevisaoDoBD from PEMPRESA")), QString::fromLatin1(c.revisaoFinal));
    EXPECT_EQ(valores(QStringLiteral("select count(*) from RegMov where Tipo = 'DbUpd'")).toInt(), c.registros);
    EXPECT_EQ(atualizacao.LotesComErro, c.erros);
    const QString mostrado = presenter.texts().join(u'\n');
    // Compares two truths: the message must be shown when batches failed and must be absent when
    // none did.
    EXPECT_EQ(mostrado.contains(QStringLiteral("%1 lote(s) de comandos terminaram com erro").arg(c.erros)), c.erros > 0)
        << mostrado.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AtualizacaoDoBancoTabela,
    ::testing::Values(
        // never updated: every command; "GO 2" runs its batch twice; the revision is the program's
        CasoDaAtualizacao{"0", 12, "1,2,3,4,4,6,7,9000", "12993", 9, 1},
        CasoDaAtualizacao{"NULL", 34, "1,2,3,4,4,6,7,9000", "12993", 9, 1},
        // too old for the file: nothing read, run or written
        CasoDaAtualizacao{"5000", 12, "", "5000", 0, 0},
        // no client number: the clients' command never runs
        CasoDaAtualizacao{"9044", std::nullopt, "1,2,4,4,6,7", "12993", 7, 1},
        // nothing above the revision: it stays as it was
        CasoDaAtualizacao{"13000", 12, "", "13000", 0, 0}));

TEST_F(AtualizacaoDoBanco, RegistroDeCadaLoteComSuaPosicao)
{
    EscreverComandos(arquivo + QStringLiteral("/dbupd.db"), kArquivo);
    revisao(QStringLiteral("9044"));
    TDbUpd atualizacao;
    atualizar(atualizacao);
    const QString operador = ModuloDados->ObterNomeOperador();
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select Complemento, Operador from RegMov where Tipo = 'DbUpd'"));
    q.open();
    QStringList registros;
    for (q.first(); !q.eof(); q.next()) {
        EXPECT_EQ(q.field(1).asString(), operador);
        registros << q.field(0).asString();
    }
    // rows written within one millisecond have no order of their own
    registros.sort();
    // Fatal on purpose of the index below: registros[6] exists just when there are seven rows.
    ASSERT_EQ(registros.size(), 7) << registros.join(u'\n').toStdString();
    const QString ok = QStringLiteral("Comando executado com sucesso: ");
    // A failed batch still uses up its position: the one after it in 9047 is logged as position 2.
    // The two runs of the GO 2 batch share position 1.
    EXPECT_EQ(registros.mid(0, 6),
              (QStringList{ok + QStringLiteral("/* Falha */, Revisão: 9047, Sequência: 1, Posição: 2"),
                           ok + QStringLiteral("/* Financeiro */, Revisão: 9046, Sequência: 1, Posição: 1"),
                           // a repeated batch is logged at each run
                           ok + QStringLiteral("/* Financeiro */, Revisão: 9046, Sequência: 1, Posição: 1"),
                           ok + QStringLiteral("/* Futura */, Revisão: 13000, Sequência: 1, Posição: 1"),
                           ok + QStringLiteral("/* Geral */, Revisão: 9045, Sequência: 1, Posição: 1"),
                           ok + QStringLiteral("/* Geral */, Revisão: 9045, Sequência: 1, Posição: 2")}))
        << registros.join(u'\n').toStdString();
    // After the sort the error row is last, since "Comando" comes before "Erro".
    const QString erro = registros[6];
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro: "))) << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QStringLiteral(" Comando: /* Falha */, Revisão: 9047, Sequência: 1, Posição: 1"))) << erro.toStdString();
    // The engine's own message stands between the fixed start and end, so just the table name is
    // looked for. Case is ignored because PostgreSQL folds unquoted names to lower case.
    EXPECT_TRUE(erro.contains(QStringLiteral("TabelaQueNaoExiste"), Qt::CaseInsensitive)) << erro.toStdString();
    // the heading lines go with the first batch
    EXPECT_EQ(valores(QStringLiteral("select origem from TesteDbUpd where n = 1")), QStringLiteral("geral"));
}

// More batches than one log statement takes: every batch its row, the failed one too, in the
// revision's transaction with the batches' work.
TEST_F(AtualizacaoDoBanco, MuitosLotesTemCadaUmSeuRegistro)
{
    std::string texto = "/* Muitos */\n/* USO GERAL */\n";
    // lines ended by LF, CR LF and CR alike
    const char *const fins[] = {"\n", "\r\n", "\r"};
    for (int i = 1; i <= 45; ++i) {
        // The ending changes with each batch: CR LF for 1, CR for 2, LF for 3, and so on. The same
        // one closes the insert and its GO line.
        const std::string fim = fins[i % 3];
        // Batch i inserts the number i, so numbers and positions agree. Batch 23 fails, which
        // leaves 44 rows in the table but 45 in the log.
        texto += (i == 23 ? std::string("insert into TabelaQueNaoExiste values (1)") : "insert into TesteDbUpd values (" + std::to_string(i) + ", 'x')") +
                 fim + "GO" + fim;
    }
    EscreverComandos(arquivo + QStringLiteral("/dbupd.db"), {{9045, 1, texto.c_str()}});
    revisao(QStringLiteral("9044"));
    TDbUpd atualizacao;
    atualizar(atualizacao);
    EXPECT_EQ(atualizacao.LotesComErro, 1);
    EXPECT_EQ(valores(QStringLiteral("select count(*) from TesteDbUpd")), QStringLiteral("44"));
    QStringList registros;
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select Complemento from RegMov where Tipo = 'DbUpd'"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        registros << q.field(0).asString();
    QSet<int> posicoes;
    for (const QString &r : registros) {
        const qsizetype i = r.lastIndexOf(QStringLiteral("Posição: "));
        ASSERT_GE(i, 0) << r.toStdString();
        // The marker is nine characters long in a QString, accented letters counting one each, so
        // the number starts at i + 9.
        posicoes.insert(r.mid(i + 9).toInt());
        // Ties the error to its place: a row starts with "Erro: " exactly when it ends with
        // position 23.
        EXPECT_EQ(r.startsWith(QStringLiteral("Erro: ")), r.endsWith(QStringLiteral("Posição: 23"))) << r.toStdString();
    }
    EXPECT_EQ(registros.size(), 45);
    // Forty-five rows with forty-five distinct positions mean that no batch was logged twice in
    // place of another.
    EXPECT_EQ(posicoes.size(), 45);
    EXPECT_EQ(valores(QStringLiteral("select RevisaoDoBD from PEMPRESA")), QStringLiteral("12993"));
}

// Commands that share a description still log each its own revision and sequence.
TEST_F(AtualizacaoDoBanco, ComandosDeMesmaDescricaoRegistramCadaUmSuaPosicao)
{
    // The commands that share a description differ in one part at a time: two batches of 9045/1
    // differ in position, 9045/2 differs in sequence, and 9046/2 repeats that sequence in another
    // revision. A log that found its command by description, or by sequence alone, would give a
    // wrong row.
    EscreverComandos(arquivo + QStringLiteral("/dbupd.db"),
                     {{9045, 1, "/* Mesmo */\n/* USO GERAL */\ninsert into TesteDbUpd values (1, 'a')\nGO\ninsert into TesteDbUpd values (2, 'a')"},
                      {9045, 2, "/* Mesmo */\n/* USO GERAL */\ninsert into TesteDbUpd values (3, 'b')"},
                      {9046, 2, "/* Mesmo */\n/* USO GERAL */\ninsert into TesteDbUpd values (4, 'c')"},
                      {9046, 3, "/* Outro */\n/* USO GERAL */\ninsert into TesteDbUpd values (5, 'd')"}});
    revisao(QStringLiteral("9044"));
    TDbUpd atualizacao;
    atualizar(atualizacao);
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select Complemento from RegMov where Tipo = 'DbUpd'"));
    q.open();
    QStringList registros;
    for (q.first(); !q.eof(); q.next())
        registros << q.field(0).asString();
    registros.sort();
    const QString ok = QStringLiteral("Comando executado com sucesso: ");
    EXPECT_EQ(registros, (QStringList{ok + QStringLiteral("/* Mesmo */, Revisão: 9045, Sequência: 1, Posição: 1"),
                                      ok + QStringLiteral("/* Mesmo */, Revisão: 9045, Sequência: 1, Posição: 2"),
                                      ok + QStringLiteral("/* Mesmo */, Revisão: 9045, Sequência: 2, Posição: 1"),
                                      ok + QStringLiteral("/* Mesmo */, Revisão: 9046, Sequência: 2, Posição: 1"),
                                      ok + QStringLiteral("/* Outro */, Revisão: 9046, Sequência: 3, Posição: 1")}))
        << registros.join(u'\n').toStdString();
}

// Each batch is read against the schema the batches before it left, in the same revision's
// transaction: a table made, a column added and a table dropped are each seen by the next batch.
TEST_F(AtualizacaoDoBanco, LoteVeOEsquemaQueOAnteriorDeixou)
{
    // The batches are numbered by position: 1 creates the table, 3 adds the column, 5 copies the
    // labelled row, 6 drops the table and 7 must fail. Batch 8 shows that the transaction still
    // accepts work after that failure.
    EscreverComandos(arquivo + QStringLiteral("/dbupd.db"),
                     {{9045, 1,
                       "/* Esquema */\n/* USO GERAL */\ncreate table NovaDbUpd (n int)\nGO\n"
                       "insert into NovaDbUpd (n) values (1)\nGO\n"
                       "alter table NovaDbUpd add rotulo varchar(20)\nGO\n"
                       "insert into NovaDbUpd (n, rotulo) values (2, 'segunda')\nGO\n"
                       "insert into TesteDbUpd (n, origem) select n, rotulo from NovaDbUpd where rotulo is not null\nGO\n"
                       "drop table NovaDbUpd\nGO\n"
                       "insert into NovaDbUpd (n) values (3)\nGO\n"
                       "insert into TesteDbUpd (n, origem) values (4, 'depois')"},
                      // the next revision, after its commit, reads the same way
                      {9046, 1, "/* Depois */\n/* USO GERAL */\ncreate table NovaDbUpd (m int)\nGO\ninsert into NovaDbUpd (m) values (5)"}});
    revisao(QStringLiteral("9044"));
    TDbUpd atualizacao;
    atualizar(atualizacao);
    EXPECT_EQ(atualizacao.LotesComErro, 1) << "only the insert into the dropped table fails";
    // Row 1 of NovaDbUpd was inserted before the column existed, so its rotulo is null and the
    // copy leaves it out. Row 2 is copied, and 4 comes from the last batch.
    EXPECT_EQ(valores(QStringLiteral("select n from TesteDbUpd order by n")), QStringLiteral("2,4"));
    EXPECT_EQ(valores(QStringLiteral("select origem from TesteDbUpd where n = 2")), QStringLiteral("segunda"));
    // The second revision makes the table again with a column m in place of n, so this row proves
    // that the new definition was the one read.
    EXPECT_EQ(valores(QStringLiteral("select m from NovaDbUpd")), QStringLiteral("5"));
    // The wildcard covers the engine's message, which differs between SQLite and PostgreSQL.
    EXPECT_EQ(valores(QStringLiteral("select count(*) from RegMov where Tipo = 'DbUpd' and Complemento like 'Erro: %Posição: 7'")),
              QStringLiteral("1"));
    EXPECT_EQ(valores(QStringLiteral("select RevisaoDoBD from PEMPRESA")), QStringLiteral("12993"));
    ModuloDados->EmpresaAdm.execute(QStringLiteral("drop table NovaDbUpd"));
}

TEST_F(AtualizacaoDoBanco, CancelamentoDesfazARevisaoAbertaEMantemARevisaoDoBanco)
{
    EscreverComandos(arquivo + QStringLiteral("/dbupd.db"), kArquivo);
    revisao(QStringLiteral("0"));
    TDbUpd atualizacao;
    atualizacao.NumeroDoCliente = 12;
    int comandos = 0;
    // the cancel pressed while the second command (the first of revision 9045) runs
    atualizacao.CancelamentoPedido = [&comandos] { return ++comandos == 3; };
    atualizar(atualizacao);
    EXPECT_EQ(valores(QStringLiteral("select n from TesteDbUpd order by n")), QStringLiteral("9000"))
        << "revision 9000 went whole; 9045 was undone with its log";
    // A finished revision does not move the stored number by itself. With 0 still in place, the
    // next run takes every command again, as the first case of the table shows.
    EXPECT_EQ(valores(QStringLiteral("select RevisaoDoBD from PEMPRESA")), QStringLiteral("0"));
    EXPECT_EQ(valores(QStringLiteral("select count(*) from RegMov where Tipo = 'DbUpd'")), QStringLiteral("1"));
}

// The batch of "Dois" succeeds, but the unreadable client number in the next command of the same
// revision undoes it. Revision 9045 was already committed, so row 1 stays, while the stored
// revision remains 9044.
TEST_F(AtualizacaoDoBanco, ErroForaDosLotesInterrompeEDesfazSoARevisaoAberta)
{
    EscreverComandos(arquivo + QStringLiteral("/dbupd.db"),
                     {{9045, 1, "/* Um */\n/* USO GERAL */\ninsert into TesteDbUpd values (1, 'um')"},
                      {9046, 1, "/* Dois */\n/* USO GERAL */\ninsert into TesteDbUpd values (2, 'dois')"},
                      {9046, 2, "/* Três */\n/* OPCIONAL PARA 12, X */\ninsert into TesteDbUpd values (3, 'três')"}});
    revisao(QStringLiteral("9044"));
    TDbUpd atualizacao;
    atualizacao.NumeroDoCliente = 7;
    atualizar(atualizacao);
    EXPECT_EQ(valores(QStringLiteral("select n from TesteDbUpd order by n")), QStringLiteral("1"));
    EXPECT_EQ(valores(QStringLiteral("select RevisaoDoBD from PEMPRESA")), QStringLiteral("9044"));
    const QString mostrado = presenter.texts().join(u'\n');
    // The error is shown through the presenter and does not leave Executar as an exception: the
    // call above has nothing to catch one.
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Atualização do banco de dados\n'X' não é um valor inteiro válido")))
        << mostrado.toStdString();
}

// The result is how many times the batch before the line is to run, with 0 meaning that the line
// is ordinary text and belongs to the batch. A count of zero is therefore no separator either.
TEST(SeparadorDeLote, GoEmQualquerCasoComRepeticao)
{
    // The six-digit limit counts leading zeros: 000002 is accepted and gives 2, while the seven
    // digits of 1234567 make the line ordinary text. Blanks around GO are ignored, but a count
    // joined to it, as in GO2, is not accepted.
    const std::vector<std::pair<const char *, int>> casos = {
        {"GO", 1}, {"go", 1}, {"  Go\t", 1}, {"GO 2", 2}, {"go   3 ", 3},
        {"GO2", 0}, {"GOTO x", 0}, {"-- GO", 0}, {"GO;", 0}, {"", 0}, {"GO 0", 0},
        {"G", 0}, {" g", 0}, {"xGO", 0}, {"\tgO 4", 4},
        // the count: one to six digits after blanks, nothing after it
        {"GO\t2", 2}, {"GO 000002", 2}, {"GO 999999", 999999}, {"GO 1234567", 0}, {"GO 2x", 0}, {"GO -1", 0},
        {"GO 2 3", 0}, {"GO x", 0}, {"GOx 2", 0}};
    for (const auto &[linha, vezes] : casos)
        EXPECT_EQ(TDbUpd::SeparadorDeLote(QString::fromLatin1(linha)), vezes) << linha;
}

}
