// The schema counter: a fresh file and an old one reach the same schema, and a file of the
// other kind or of a newer program is refused.
#include "platform/db/SqliteProvider.h"
#include "database/ArquivoSolto.h"
#include "database/BancoDeTeste.h"

#include "database/Esquema.h"
#include "database/schema/Revisoes.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/tsql/Functions.h"

#include <QMap>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using database::TipoBanco;

using Arquivo = testdb::ArquivoSolto;

// "table: column TYPE notnull default" lines, sorted: what two files must share. Type
// names compare without regard to case, as on the server.
std::string esquemaDe(sqlite3 *h, const QString &banco = QStringLiteral("main"))
{
    // The map keeps its keys in order, so two files that made their tables in a different sequence
    // still give the same text.
    QMap<QString, QStringList> resultado;
    // Takes in tables and indexes of the schema named by banco, leaving out SQLite's own sqlite_
    // objects. An index has no rows in table_xinfo, so it adds a line with just its name: a
    // missing index shows as a difference, the columns it covers do not.
    for (const auto &t : testdb::linhas(h, QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type IN ('table','index') "
                                                         "AND name NOT LIKE 'sqlite_%'").arg(banco))) {
        const QString tabela = t[0].toString();
        QStringList colunas;
        // table_xinfo also lists hidden and generated columns, which table_info leaves out. Fields
        // 1 to 4 are name, declared type, not-null flag and default: a column Numero int not null
        // without default becomes "Numero INT 1 ", the missing default being empty text.
        for (const auto &c : testdb::linhas(h, QStringLiteral("PRAGMA \"%1\".table_xinfo(\"%2\")").arg(banco, tabela)))
            colunas << c[1].toString() + QLatin1Char(' ') + c[2].toString().toUpper() + QLatin1Char(' ') + c[3].toString() +
                           QLatin1Char(' ') + c[4].toString();
        // ALTER TABLE ADD puts a column at the end of its table, so an upgraded file may hold the
        // same columns in another order. Sorting takes the position out of the comparison.
        colunas.sort();
        resultado.insert(tabela, colunas);
    }
    QString texto;
    for (auto it = resultado.cbegin(); it != resultado.cend(); ++it)
        texto += it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", ")) + QLatin1Char('\n');
    // A std::string with line breaks lets gtest print a line-by-line difference when two schemas
    // disagree.
    return texto.toStdString();
}

// For both kinds of database, one file goes straight to the newest revision and another stops at
// revision 1, receives data and is then brought up; the two must end with equal schemas.
TEST(Esquema, ArquivoAntigoChegaAoMesmoEsquemaEGuardaOsDados)
{
    for (TipoBanco tipo : {TipoBanco::Empresa, TipoBanco::Geral}) {
        SCOPED_TRACE(tipo == TipoBanco::Empresa ? "empresa" : "geral");
        // Declared before the two files, so it is destroyed after them: the folder outlives the
        // objects that use it.
        testsupport::PastaTemporaria tmp;
        Arquivo novo(tmp.caminho(QStringLiteral("novo.db")));
        // Without a fifth argument the call goes on to the newest revision, as the next check
        // requires.
        database::AplicarEsquema(novo, QStringLiteral("main"), tipo);
        EXPECT_EQ(database::RevisaoDoEsquema(novo), database::RevisaoMaisRecente(tipo));

        Arquivo antigo(tmp.caminho(QStringLiteral("antigo.db")));
        // The last argument is the revision to stop at.
        database::AplicarEsquema(antigo, QStringLiteral("main"), tipo, 1);
        // If the file had gone past revision 1, the comparison below would be between two new
        // files and prove nothing about upgrading.
        ASSERT_EQ(database::RevisaoDoEsquema(antigo), 1);
        // OPERADOR belongs to the company's schema, so the row and the hand-made column are put
        // only in that kind of file.
        if (tipo == TipoBanco::Empresa) {
            testdb::executar(antigo.h(), QStringLiteral("INSERT INTO OPERADOR (Numero, NOME) VALUES (7, 'maria')"));
            // The operator editor adds this column itself when it finds it missing.
            testdb::executar(antigo.h(), QStringLiteral("ALTER TABLE OPERADOR ADD PodeAutorizarRequisicoes varchar(1) "
                                                        "COLLATE PTBR_CI_AI null"));
        }
        // In the company file the revisions now meet a column that is already there. SQLite
        // refuses a second column of the same name, so the step that brings it has to notice it
        // and go on.
        database::AplicarEsquema(antigo, QStringLiteral("main"), tipo);
        EXPECT_EQ(database::RevisaoDoEsquema(antigo), database::RevisaoMaisRecente(tipo));
        // The column added by hand is compared too: its type, not-null flag and default must be
        // those that the revisions give a new file.
        EXPECT_EQ(esquemaDe(antigo.h()), esquemaDe(novo.h()));
        if (tipo == TipoBanco::Empresa) {
            // The row written at revision 1 must still be there, once, after the later revisions.
            EXPECT_EQ(testdb::linhas(antigo.h(), QStringLiteral("SELECT NOME FROM OPERADOR WHERE Numero = 7")).size(), 1u);
        }

        // Applying again changes nothing.
        database::AplicarEsquema(antigo, QStringLiteral("main"), tipo);
        EXPECT_EQ(esquemaDe(antigo.h()), esquemaDe(novo.h()));
    }
}

// The journal line's note widened to 20 characters keeps what the lines held.
TEST(Esquema, ObservacaoDaLinhaContabilAlargadaGuardaOsValores)
{
    testsupport::PastaTemporaria tmp;
    Arquivo antigo(tmp.caminho(QStringLiteral("antigo.db")));
    // Revision 80 still has the narrow column, so the widening runs over lines already written.
    database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa, 80);
    testdb::executar(antigo.h(), QStringLiteral("INSERT INTO LCBA2Hdr (NUMLCT, Tipo) VALUES (1, 'Bancário')"));
    // One line has a note and the other has NULL, as the widening must carry both over without
    // turning the NULL into text.
    testdb::executar(antigo.h(), QStringLiteral("INSERT INTO LCBA2 (A02_NUMLCT, A02_CODCTA, A02_CODDOC) VALUES (1, '1.1.01', 'NF'), (1, '3.1.01', NULL)"));
    database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa);
    // coalesce shows a NULL as '-', which tells it from an empty text. The order by ID gives the
    // lines back as they were inserted, so index 0 is the one with 'NF'.
    const auto linhas = testdb::linhas(antigo.h(), QStringLiteral("SELECT A02_CODCTA, coalesce(A02_CODDOC, '-') FROM LCBA2 ORDER BY ID"));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0][1].toString(), QStringLiteral("NF"));
    EXPECT_EQ(linhas[1][1].toString(), QStringLiteral("-"));
    const auto tipo = testdb::linhas(antigo.h(), QStringLiteral("SELECT type FROM pragma_table_info('LCBA2') WHERE name = 'A02_CODDOC'"));
    ASSERT_EQ(tipo.size(), 1u);
    EXPECT_EQ(tipo[0][0].toString().toUpper(), QStringLiteral("VARCHAR(20)"));
}

// The revision adding a column: its index + 1, 0 when none adds it.
int RevisaoQueAcrescenta(const char *tabela, const char *coluna)
{
    // Index 0 of the list holds the steps of revision 1, hence the + 1 in the result.
    const auto &revisoes = database::esquema::RevisoesEmpresa();
    // A step may have no table or no column, so both pointers are tested before the names are
    // compared. The comparison minds case, and the first revision that matches wins.
    for (size_t i = 0; i < revisoes.size(); ++i)
        for (const database::esquema::Passo &p : revisoes[i])
            if (p.tabela && p.coluna && QString::fromUtf8(p.tabela) == QString::fromUtf8(tabela) && QString::fromUtf8(p.coluna) == QString::fromUtf8(coluna))
                return int(i) + 1;
    // No revision has 0 as its number, so the caller's check for a result above 1 also catches a
    // column that was not found.
    return 0;
}

// The journal lines written before a line had a branch take their entry's, in a closed period
// too; an entry of no branch leaves its lines without one, and the period's guard holds again.
TEST(Esquema, LinhasContabeisDeAntesRecebemAFilialDoLancamento)
{
    // The number is looked up in the list, not written here, so the test follows the column if it
    // sits at another revision.
    const int revisao = RevisaoQueAcrescenta("LCBA2", "Filial");
    // The file is made at revisao - 1, which has to be a real revision: 1 would give 0, and so
    // would not do any more than a column not found.
    ASSERT_GT(revisao, 1);
    testsupport::PastaTemporaria tmp;
    Arquivo antigo(tmp.caminho(QStringLiteral("antigo.db")));
    // Stops one short of the revision that brings Filial: if that were 90, the file would be at 89
    // and its lines would have no branch column yet.
    database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa, revisao - 1);
    // Three entries: branch 001, branch 002 and one with NULL, which must not be given a branch by
    // the upgrade.
    testdb::executar(antigo.h(), QStringLiteral("INSERT INTO LCBA2Hdr (NUMLCT, Data, Filial, Tipo) VALUES (1, '2026-01-10', '001', 'Provisão'), "
                                                "(2, '2026-01-11', '002', 'Quitação'), (3, '2026-01-12', NULL, 'Bancário')"));
    // Entry 1 has two lines and the others one each, so the expected list further down has "1 001"
    // twice, then "2 002" and "3 -".
    testdb::executar(antigo.h(), QStringLiteral("INSERT INTO LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR) VALUES (1, '1.1', 'D', 10), "
                                                "(1, '2.1', 'C', 10), (2, '1.1', 'D', 5), (3, '1.1', 'C', 7)"));
    // This row goes in after the lines, since with the flag at 'N' writing to them is expected to
    // be refused, as the last two checks show. The upgrade therefore has to fill in the branch
    // while the period is closed.
    testdb::executar(antigo.h(), QStringLiteral("INSERT INTO PEMPRESA (PermitirLctoContabil) VALUES ('N')"));
    database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa);
    QStringList filiais;
    for (const auto &l : testdb::linhas(antigo.h(), QStringLiteral("SELECT A02_NUMLCT, coalesce(Filial, '-') FROM LCBA2 ORDER BY ID")))
        filiais << l[0].toString() + u' ' + l[1].toString();
    EXPECT_EQ(filiais, (QStringList{QStringLiteral("1 001"), QStringLiteral("1 001"), QStringLiteral("2 002"), QStringLiteral("3 -")}));
    // Both a change to an old line and a new line must be refused once the upgrade is done:
    // whatever let the upgrade write the branch may not stay in force.
    EXPECT_ANY_THROW(testdb::executar(antigo.h(), QStringLiteral("UPDATE LCBA2 SET A02_VALOR = 11 WHERE A02_NUMLCT = 1")));
    EXPECT_ANY_THROW(testdb::executar(antigo.h(), QStringLiteral("INSERT INTO LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C) VALUES (1, '1.1', 'D')")));
}

// The product's name widened to 120 characters keeps its values; the revisions run again, with a
// view over the name made meanwhile, leave the column as it is instead of taking it away.
TEST(Esquema, IdentificacaoDoProdutoAlargadaUmaVezSo)
{
    // Finds the revision with the step that names REF.Ident in enquantoEstreita. The loop does not
    // stop at a match, so if several revisions had one, the last would count.
    int alargamento = 0;
    const auto &revisoes = database::esquema::RevisoesEmpresa();
    for (size_t i = 0; i < revisoes.size(); ++i)
        for (const database::esquema::Passo &p : revisoes[i])
            if (p.enquantoEstreita && QString::fromUtf8(p.enquantoEstreita) == u"REF.Ident")
                alargamento = int(i) + 1;
    ASSERT_GT(alargamento, 1);
    testsupport::PastaTemporaria tmp;
    Arquivo antigo(tmp.caminho(QStringLiteral("antigo.db")));
    // The product is written while the column is still narrow, so its name has to come through the
    // widening.
    database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa, alargamento - 1);
    testdb::executar(antigo.h(), QStringLiteral("INSERT INTO REF (Numref, Ident) VALUES (1, 'Mesa de jantar')"));
    database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa);
    // A lambda, since the type is asked for again after the second run. It takes the first row
    // without a check, so it needs REF.Ident to exist.
    const auto tipo = [&] {
        return testdb::linhas(antigo.h(), QStringLiteral("SELECT type FROM pragma_table_info('REF') WHERE name = 'Ident'"))[0][0].toString().toUpper();
    };
    EXPECT_EQ(tipo(), QStringLiteral("VARCHAR(120)"));
    // The object REF_Ident must stand, and only once, after the column has been widened.
    EXPECT_EQ(testdb::linhas(antigo.h(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'REF_Ident'"))[0][0].toInt(), 1);
    // SQLite refuses to drop a column that a view reads, so a second widening that dropped and
    // remade the column would throw from here on.
    testdb::executar(antigo.h(), QStringLiteral("CREATE VIEW NomesDosProdutos AS SELECT Numref, Ident FROM REF"));
    // user_version is the schema counter. Setting it back makes the widening and the revisions
    // after it run again on a file that already has their result: for a widening at 90, the
    // counter goes to 89 and 90 is the first to run.
    testdb::executar(antigo.h(), QStringLiteral("PRAGMA user_version = %1").arg(alargamento - 1));
    EXPECT_NO_THROW(database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa));
    // The view has to go on working and give the name written before the first widening.
    EXPECT_EQ(testdb::linhas(antigo.h(), QStringLiteral("SELECT Ident FROM NomesDosProdutos"))[0][0].toString(), QStringLiteral("Mesa de jantar"));
    EXPECT_EQ(tipo(), QStringLiteral("VARCHAR(120)"));
}

// The electronic notes' columns widened (the key and the protocol to 50 characters, the outcome text to 256) keep
// what the rows held, once only.
TEST(Esquema, ColunasDoLoteDeEnvioAlargadasGuardamOsValores)
{
    // Coluna is the column, Tipo its type after the widening and Valor a text written before it
    // that must come back unchanged.
    struct Caso {
        const char *Coluna, *Tipo, *Valor;
    } casos[] = {
        {"Chave", "VARCHAR(50)", "31240111222333000181570010000001231000000017"},
        {"Motivo", "VARCHAR(256)", "Lote com erros - E160 - Arquivo em desacordo com o XML Schema"},
        {"Protocolo", "VARCHAR(50)", "131240000012345"},
    };
    // The columns may be widened in different revisions, so each case looks up its own and starts
    // with a fresh file just before it.
    for (const Caso &c : casos) {
        const QString coluna = QString::fromLatin1(c.Coluna);
        int alargamento = 0;
        const auto &revisoes = database::esquema::RevisoesEmpresa();
        for (size_t i = 0; i < revisoes.size(); ++i)
            for (const database::esquema::Passo &p : revisoes[i])
                if (p.enquantoEstreita && QString::fromUtf8(p.enquantoEstreita) == QStringLiteral("LoteEnvioNFE.") + coluna)
                    alargamento = int(i) + 1;
        // A failed ASSERT ends the whole test, not just this case, so the message names the
        // column.
        ASSERT_GT(alargamento, 1) << c.Coluna;
        testsupport::PastaTemporaria tmp;
        Arquivo antigo(tmp.caminho(QStringLiteral("antigo.db")));
        database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa, alargamento - 1);
        // The column's name goes into the text because SQL cannot bind a name. The second row
        // leaves the column NULL, and StatusInterno is filled in to show that a neighbouring
        // column keeps its value.
        testdb::executar(antigo.h(), QStringLiteral("INSERT INTO LoteEnvioNFE (ID_DadosNFE, StatusInterno, %1) VALUES (1, '5', '%2'), (2, '0', NULL)")
                                         .arg(coluna, QString::fromLatin1(c.Valor)));
        database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa);
        const auto linhas =
            testdb::linhas(antigo.h(), QStringLiteral("SELECT StatusInterno, coalesce(%1, '-') FROM LoteEnvioNFE ORDER BY ID_DadosNFE").arg(coluna));
        ASSERT_EQ(linhas.size(), 2u) << c.Coluna;
        EXPECT_EQ(linhas[0][0].toString(), QStringLiteral("5")) << c.Coluna;
        EXPECT_EQ(linhas[0][1].toString(), QString::fromLatin1(c.Valor)) << c.Coluna;
        EXPECT_EQ(linhas[1][1].toString(), QStringLiteral("-")) << c.Coluna;
        const auto tipo = [&] {
            return testdb::linhas(antigo.h(), QStringLiteral("SELECT type FROM pragma_table_info('LoteEnvioNFE') WHERE name = '%1'").arg(coluna))[0][0]
                .toString()
                .toUpper();
        };
        EXPECT_EQ(tipo(), QString::fromLatin1(c.Tipo)) << c.Coluna;
        // Goes back to before the widening with the rows in place: the second run must neither
        // throw nor change the type, and both rows must remain.
        testdb::executar(antigo.h(), QStringLiteral("PRAGMA user_version = %1").arg(alargamento - 1));
        EXPECT_NO_THROW(database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa)) << c.Coluna;
        EXPECT_EQ(tipo(), QString::fromLatin1(c.Tipo)) << c.Coluna;
        EXPECT_EQ(testdb::linhas(antigo.h(), QStringLiteral("SELECT count(*) FROM LoteEnvioNFE"))[0][0].toInt(), 2) << c.Coluna;
    }
}

// The stored XML moved from its text column to the file's bytes: a UTF-8 text gives its UTF-8,
// a file kept one character a byte (ISO-8859-1, windows-1252) its own bytes again, the date
// follows into `Data`, the old columns go; the revisions run again leave the bytes as they are.
TEST(Esquema, XMLGuardadoPassaAosBytesDoArquivo)
{
    // The revision that adds DocXML.Imagem marks the move to bytes; the file is built just before
    // it so that the move has texts to convert.
    int revisao = 0;
    const auto &revisoes = database::esquema::RevisoesEmpresa();
    for (size_t i = 0; i < revisoes.size(); ++i)
        for (const database::esquema::Passo &p : revisoes[i])
            if (p.tabela && p.coluna && QString::fromUtf8(p.tabela) == u"DocXML" && QString::fromUtf8(p.coluna) == u"Imagem")
                revisao = int(i) + 1;
    ASSERT_GT(revisao, 1);
    struct Caso {
        // What the old text column held. For a single-byte file each character stands for one
        // byte.
        QString texto;
        // The old date, or nullptr for a row written with NULL.
        const char *importacao;
        // What Imagem must hold after the move.
        QByteArray bytes;
    };
    // The encoding named in the XML's first line decides the bytes, and a text without one counts
    // as UTF-8: ç becomes c3 a7 in the first two cases and the single byte e7 in the others. The
    // literals are cut after an escape, as in "\xa7" "as", because a hex escape takes in any hex
    // digits that follow and the letter a is one of them.
    const Caso casos[] = {
        {QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe>Peças “10” €</NFe>"), "2026-03-10 14:25:00",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe>Pe\xc3\xa7" "as \xe2\x80\x9c" "10\xe2\x80\x9d \xe2\x82\xac</NFe>")},
        {QString::fromUtf8("<NFe>sem declaração</NFe>"), nullptr, QByteArray("<NFe>sem declara\xc3\xa7\xc3\xa3o</NFe>")},
        {QString::fromUtf8("<?xml version='1.0' encoding='ISO-8859-1'?>\n<NFe>Peças Água</NFe>"), "2026-03-11 08:00:00",
         QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>\n<NFe>Pe\xe7" "as \xc1gua</NFe>")},
        // a windows-1252 file's curly quotes and euro sign were kept as the characters of their bytes
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?><NFe>\u0093Pe\u00e7a\u0094 \u0080</NFe>"), nullptr,
         QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><NFe>\x93Pe\xe7" "a\x94 \x80</NFe>")},
    };
    testsupport::PastaTemporaria tmp;
    Arquivo antigo(tmp.caminho(QStringLiteral("antigo.db")));
    database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa, revisao - 1);
    // the table as the companies made before have it (a new company makes it with the bytes)
    testdb::executar(antigo.h(), QStringLiteral("DROP TABLE DocXML"));
    // The old definition has the mark {s}. before its names; here it becomes the schema main.
    testdb::executar(antigo.h(), QString::fromUtf8(testdb::kDocXMLDeAntes).replace(QStringLiteral("{s}."), QStringLiteral("main.")));
    // The quotes in a text are doubled for the SQL literal, which the ISO-8859-1 case needs for
    // its declaration. The text is copied first, as replace changes the string it is called on.
    // The two arguments go in one arg call, so a percent sign in the text would not be taken for a
    // place to fill.
    for (const Caso &c : casos)
        testdb::executar(antigo.h(), QString::fromUtf8("INSERT INTO DocXML (ChaveNFe, XML, \"Importação\") VALUES ('1', '%1', %2)")
                                         .arg(QString(c.texto).replace(u'\'', QStringLiteral("''")),
                                              c.importacao ? QStringLiteral("'%1'").arg(QLatin1String(c.importacao)) : QStringLiteral("NULL")));
    // A row with no XML at all: its Imagem must stay NULL, not become an empty blob.
    testdb::executar(antigo.h(), QStringLiteral("INSERT INTO DocXML (ChaveNFe) VALUES ('vazio')"));
    // Run after both upgrades, so the second is held to the same result as the first. An ASSERT
    // that fails in here leaves only the lambda, and the test goes on.
    const auto conferir = [&] {
        // hex gives the same digits for a text as for a blob with the same bytes, so typeof is
        // read as well to prove that bytes are stored. lower matches the small letters of toHex.
        const auto linhas = testdb::linhas(antigo.h(), QStringLiteral("SELECT lower(hex(Imagem)), Data, typeof(Imagem) FROM DocXML ORDER BY ID_DocXML"));
        // One row for each case and one for the row without XML.
        ASSERT_EQ(linhas.size(), std::size(casos) + 1);
        for (size_t i = 0; i < std::size(casos); ++i) {
            EXPECT_EQ(linhas[i][0].toString().toStdString(), casos[i].bytes.toHex().toStdString()) << i;
            // A NULL date reads as empty text, which equals the empty QString expected for
            // nullptr.
            EXPECT_EQ(linhas[i][1].toString(), casos[i].importacao ? QLatin1String(casos[i].importacao) : QString()) << i;
            EXPECT_EQ(linhas[i][2].toString(), QStringLiteral("blob")) << i;
        }
        EXPECT_EQ(linhas.back()[2].toString(), QStringLiteral("null"));
    };
    database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa);
    conferir();
    // Four names are asked for and two expected: the old XML and Importação must be gone. By name,
    // Data comes before Imagem.
    const auto colunas = testdb::linhas(antigo.h(), QString::fromUtf8("SELECT name, type FROM pragma_table_info('DocXML') "
                                                                     "WHERE name IN ('XML', 'Importação', 'Imagem', 'Data') ORDER BY name"));
    ASSERT_EQ(colunas.size(), 2u);
    EXPECT_EQ(colunas[0][0].toString() + u' ' + colunas[0][1].toString(), QStringLiteral("Data DATETIME"));
    EXPECT_EQ(colunas[1][0].toString() + u' ' + colunas[1][1].toString(), QStringLiteral("Imagem IMAGE"));
    // The revisions run again on a table that no longer has the old columns; the bytes and dates
    // must stay as they are.
    testdb::executar(antigo.h(), QStringLiteral("PRAGMA user_version = %1").arg(revisao - 1));
    EXPECT_NO_THROW(database::AplicarEsquema(antigo, QStringLiteral("main"), TipoBanco::Empresa));
    conferir();
}

TEST(Esquema, EmpresaTemMaisDeUmaRevisao)
{
    // Otherwise the test above would not show an old file growing.
    EXPECT_GE(database::RevisaoMaisRecente(TipoBanco::Empresa), 2);
}

// Two refusals: a company file opened as the general kind, and a file whose counter is above the
// newest revision known here.
TEST(Esquema, RecusaArquivoDoOutroTipoOuDeProgramaMaisNovo)
{
    testsupport::PastaTemporaria tmp;
    Arquivo empresa(tmp.caminho(QStringLiteral("empresa.db")));
    database::AplicarEsquema(empresa, QStringLiteral("main"), TipoBanco::Empresa);
    EXPECT_THROW(database::AplicarEsquema(empresa, QStringLiteral("main"), TipoBanco::Geral), db::Error);
    // FERIADOS is a table of the general kind. Its absence shows that the refusal left nothing of
    // the other schema behind.
    EXPECT_EQ(testdb::linhas(empresa.h(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'FERIADOS'"))[0][0].toInt(), 0);

    // The counter is moved by hand to one past the newest: with 90 revisions it would say 91.
    testdb::executar(empresa.h(), QStringLiteral("PRAGMA user_version = %1").arg(database::RevisaoMaisRecente(TipoBanco::Empresa) + 1));
    EXPECT_THROW(database::AplicarEsquema(empresa, QStringLiteral("main"), TipoBanco::Empresa), db::Error);
}

TEST(Esquema, RevisaoQueFalhaNaoDeixaMeioFeito)
{
    testsupport::PastaTemporaria tmp;
    Arquivo arquivo(tmp.caminho(QStringLiteral("empresa.db")));
    // Stopping at 1 leaves revision 2 as the next to run, the one that the view below makes fail.
    database::AplicarEsquema(arquivo, QStringLiteral("main"), TipoBanco::Empresa, 1);
    // A view in place of OPERADOR makes the next revision fail after its first steps.
    testdb::executar(arquivo.h(), QStringLiteral("DROP TABLE OPERADOR; CREATE VIEW OPERADOR AS SELECT 1 AS Numero"));
    EXPECT_THROW(database::AplicarEsquema(arquivo, QStringLiteral("main"), TipoBanco::Empresa), db::Error);
    // The counter must not move when the revision fails, so a later run would start again from the
    // same one.
    EXPECT_EQ(database::RevisaoDoEsquema(arquivo), 1);
    // RegMov must not exist: what the failed revision did before its error has to be undone along
    // with the counter.
    EXPECT_TRUE(testdb::linhas(arquivo.h(), QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'RegMov'")).empty());
}

// The same schemas applied through a db::Connection to a server folder, instead of a loose file,
// with both databases reached from one connection.
TEST(Esquema, PelaConexaoDoAdministrador)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    db::sqlite::Server servidor = db::sqlite::Server::create(pasta);
    servidor.createDatabase(testdb::kEmpresa);
    servidor.createDatabase(testdb::kGeral);
    servidor.addLogin(testdb::kAdministrador, testdb::kSenha, true);

    db::Connection c;
    c.setConnectionString(testdb::conexao(pasta, testdb::kEmpresa));
    c.open();
    // Without a database name the call works on the connection's own database, the company's; the
    // next call names the general one.
    database::AplicarEsquema(c, TipoBanco::Empresa);
    database::AplicarEsquema(c, TipoBanco::Geral, testdb::kGeral);
    sqlite3 *h = db::sqlite::handleOf(c.session());
    EXPECT_EQ(database::RevisaoDoEsquema(c), database::RevisaoMaisRecente(TipoBanco::Empresa));
    // The general database is reached under a schema name that the session gives, and that name
    // has to qualify sqlite_master; plain sqlite_master would show the company's tables.
    const QString geral = *c.session().schemaOf(testdb::kGeral, c);
    // user_version belongs to each database file, so the general one has its own counter beside
    // the company's.
    EXPECT_EQ(database::RevisaoDoEsquema(c, testdb::kGeral), database::RevisaoMaisRecente(TipoBanco::Geral));
    EXPECT_FALSE(testdb::linhas(h, QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE name = 'FERIADOS'").arg(geral)).empty());
}

}
