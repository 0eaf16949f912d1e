// The company's one-row parameter tables: an old file keeps its values when the financial
// flags move to PARFN and the CSLL withholding's flag becomes a history; every table takes a
// default row; the dictionary's value lists fit the columns and their defaults.
#include "platform/db/SqliteProvider.h"
#include "database/ArquivoSolto.h"
#include "database/BancoDeTeste.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/script/Compilador.h"
#include "database/Esquema.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Functions.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using database::TipoBanco;
using testdb::executar;
using testdb::linhas;

// The tables that the dictionary tests below go through.
const char *const kSeteTabelas[] = {"PEMPRESA", "PARFN", "PARHIS", "Parimg", "PARFROTA", "PARTS", "PARAMPI"};
// Columns that leave PEMPRESA for PARFN. Some names have accents, so they are read as UTF-8.
const char *const kFlagsMovidas[] = {"ModeloPorUsuário", "UsarAdiantamento", "UsarCategoriaPorItem", "UsarPrevisão"};

using ArquivoDeParametros = testdb::ArquivoSolto;

// The names come in capitals, made by Qt, which also changes accented letters; SQLite's own upper
// changes only ASCII ones by default. Whoever looks up a name has to use toUpper as well.
QSet<QString> colunasDa(sqlite3 *h, const QString &tabela)
{
    QSet<QString> nomes;
    for (const auto &c : linhas(h, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabela)))
        nomes.insert(c[0].toString().toUpper());
    return nomes;
}

// Gives the default as SQL text, quotes included: a default of S comes as 'S' with its quotes. The
// result is empty when the column is not found or has no default.
QString padraoDaColuna(sqlite3 *h, const QString &tabela, const QString &coluna)
{
    // The column's name is bound as ?1, so accents and quotes in it need no care; the table's name
    // is put into the text.
    const auto r = linhas(h, QStringLiteral("SELECT dflt_value FROM pragma_table_info('%1') WHERE name = ?1").arg(tabela),
                          {coluna});
    return r.empty() ? QString() : r[0][0].toString();
}

// The text of a literal default such as 'a''b'.
QString textoDoPadrao(const QString &padrao)
{
    // Takes off the outer quotes, then makes each doubled quote one: '''CSLL '' + Documento' gives
    // 'CSLL ' + Documento. The default must be a quoted literal, since a bare 10 would lose both
    // digits.
    return padrao.mid(1, padrao.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
}

// Each case makes a file at revision 12, where the flags are still in PEMPRESA, fills in its
// parameters, upgrades it and reads where the values went.
TEST(ParametrosDaEmpresa, ArquivoDaRevisao12GuardaOsValoresAoMudarDeTabela)
{
    struct Caso {
        const char *nome;
        bool comParfn;          // the old file already had its PARFN row
        const char *csllAntigo; // PARHIS.RetencaoCSLLVenda before, SQL literal
        bool retemCsll;         // PARFN.RetemCSLLVenda after
        bool historicoPadrao;   // RetencaoCSLLVenda after is the column's default
    };
    // An old 'S' in either case turns the new flag on; 'N' and NULL leave it off. All four then
    // get the column's default history. A text that is already a history stays as typed, with the
    // flag off.
    const Caso casos[] = {
        {"sem PARFN, flag ligada", false, "'S'", true, true},
        {"com PARFN, flag desligada", true, "'N'", false, true},
        {"flag minúscula", true, "'s'", true, true},
        {"flag nula", false, "NULL", false, true},
        {"texto já digitado", true, "'''CSLL '' + Documento'", false, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        testsupport::PastaTemporaria tmp;
        ArquivoDeParametros arquivo(tmp.caminho(QStringLiteral("empresa.db")));
        database::AplicarEsquema(arquivo, QStringLiteral("main"), TipoBanco::Empresa, 12);
        sqlite3 *h = arquivo.h();
        // The company's name is there to show that the rest of the row survives the removal of the
        // four flags.
        executar(h, QStringLiteral("INSERT INTO PEMPRESA (RAZAO_SOC, \"ModeloPorUsuário\", UsarAdiantamento, "
                                   "UsarCategoriaPorItem, \"UsarPrevisão\") VALUES ('Antiga', 'S', 'S', 'N', 'P')"));
        // With a PARFN row the upgrade has to fill in the flags on it; without one it has to make
        // the row.
        if (caso.comParfn)
            executar(h, QStringLiteral("INSERT INTO PARFN (IRRFMin, CMPEXTCHQ) VALUES (10, 'S')"));
        // The value goes in without added quotes because the case holds a whole SQL literal; this
        // way NULL is a real NULL, not the word.
        executar(h, QStringLiteral("INSERT INTO PARHIS (RetencaoCSLLVenda) VALUES (%1)").arg(QLatin1String(caso.csllAntigo)));

        database::AplicarEsquema(arquivo, QStringLiteral("main"), TipoBanco::Empresa);
        EXPECT_EQ(database::RevisaoDoEsquema(arquivo), database::RevisaoMaisRecente(TipoBanco::Empresa));

        const auto parfn = linhas(h, QStringLiteral("SELECT \"ModeloPorUsuário\", UsarAdiantamento, UsarCategoriaPorItem, "
                                                    "\"UsarPrevisão\", IRRFMin, CMPEXTCHQ, RetemCSLLVenda FROM PARFN"));
        // One row in both situations: a second row beside an existing one would be as wrong as
        // none.
        ASSERT_EQ(parfn.size(), 1u);
        EXPECT_EQ(parfn[0][0].toString(), QStringLiteral("S"));
        EXPECT_EQ(parfn[0][1].toString(), QStringLiteral("S"));
        EXPECT_EQ(parfn[0][2].toString(), QStringLiteral("N"));
        EXPECT_EQ(parfn[0][3].toString(), QStringLiteral("P"));
        // The row that was there keeps its 10 and its 'S'; a row made by the upgrade shows 0 and
        // 'N'.
        EXPECT_EQ(parfn[0][4].toDouble(), caso.comParfn ? 10.0 : 0.0);
        EXPECT_EQ(parfn[0][5].toString(), caso.comParfn ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(parfn[0][6].toString(), caso.retemCsll ? QStringLiteral("S") : QStringLiteral("N"));

        // Moved means gone from the old table: both sides are put in capitals, so a difference of
        // case cannot hide a flag that stayed.
        const QSet<QString> pempresa = colunasDa(h, QStringLiteral("PEMPRESA"));
        for (const char *flag : kFlagsMovidas)
            EXPECT_FALSE(pempresa.contains(QString::fromUtf8(flag).toUpper())) << flag;
        EXPECT_EQ(linhas(h, QStringLiteral("SELECT RAZAO_SOC FROM PEMPRESA"))[0][0].toString(), QStringLiteral("Antiga"));

        const auto csll = linhas(h, QStringLiteral("SELECT RetencaoCSLLVenda, typeof(RetencaoCSLLVenda) FROM PARHIS"));
        ASSERT_EQ(csll.size(), 1u);
        // The expected history is read from the upgraded file's own default, so the test does not
        // repeat its wording.
        const QString padrao = textoDoPadrao(padraoDaColuna(h, QStringLiteral("PARHIS"), QStringLiteral("RetencaoCSLLVenda")));
        EXPECT_EQ(csll[0][0].toString(), caso.historicoPadrao ? padrao : QStringLiteral("'CSLL ' + Documento"));
        // The parameters that the data module joins stay one row.
        EXPECT_EQ(linhas(h, QStringLiteral("SELECT * FROM PEMPRESA, PARFN, PARHIS")).size(), 1u);
    }
}

// The counterpart of the cases without PARFN above: there a PEMPRESA row had flags to move, here
// there is none, and the upgrade must not make a PARFN row out of nothing.
TEST(ParametrosDaEmpresa, ArquivoSemEmpresaNaoGanhaLinhaDeParfn)
{
    testsupport::PastaTemporaria tmp;
    ArquivoDeParametros arquivo(tmp.caminho(QStringLiteral("empresa.db")));
    database::AplicarEsquema(arquivo, QStringLiteral("main"), TipoBanco::Empresa, 12);
    database::AplicarEsquema(arquivo, QStringLiteral("main"), TipoBanco::Empresa);
    EXPECT_EQ(linhas(arquivo.h(), QStringLiteral("SELECT count(*) FROM PARFN"))[0][0].toInt(), 0);
}

// The dictionary is prepared once for the suite, while gtest builds a new fixture, and with it a
// new banco_, for each test. What one test deletes or inserts is therefore not seen by the next.
class ParametrosNoBancoNovo : public ::testing::Test {
protected:
    // Runs once, before the first fixture object exists, which is why it is static and can use
    // only static members.
    static void SetUpTestSuite()
    {
        pasta_ = new testsupport::PastaTemporaria;
        const QString arquivo = pasta_->caminho(QStringLiteral("QVR_Tessela.DicD"));
        // Builds the dictionary file from its text source, found through the TESSELA_SOURCE_DIR
        // environment variable.
        GravarArquivoDoDicionario(arquivo, LerFonteDoDicionario(qEnvironmentVariable("TESSELA_SOURCE_DIR")
                                                                + QStringLiteral("/data/dicionario/QVR_Tessela.dic.txt")));
        // Whatever dictionary was loaded before is closed first; the new file has to be set before
        // the load that reads it.
        FinalizarDicionario();
        DefinirArquivoDoDicionario(arquivo);
        CarregarDicionario();
    }
    static void TearDownTestSuite()
    {
        // The dictionary is closed before the folder with its file is deleted.
        FinalizarDicionario();
        delete pasta_;
    }
    // The raw SQLite handle of the company's session, for statements that should skip the
    // connection's own handling of SQL.
    sqlite3 *h() { return db::sqlite::handleOf(banco_.empresa().session()); }

    // A pointer, so that the folder is made and removed at set times by the two suite functions,
    // not when the program starts and ends.
    static testsupport::PastaTemporaria *pasta_;
    testdb::BancoDeTeste banco_;
};
testsupport::PastaTemporaria *ParametrosNoBancoNovo::pasta_ = nullptr;

// The options window runs "insert <table> default values" on a table without its row; the row
// it gets has every flag set, as a reader that compares with 'S' expects.
TEST_F(ParametrosNoBancoNovo, CadaTabelaAceitaALinhaPadrao)
{
    for (const char *nome : kSeteTabelas) {
        SCOPED_TRACE(nome);
        const QString tabela = QString::fromUtf8(nome);
        // Removes a row the new database may already have, so the one read below is surely the one
        // made from defaults.
        executar(h(), QStringLiteral("DELETE FROM %1").arg(tabela));
        // SQLite's grammar wants INTO after INSERT, so this form goes through the connection and
        // not through executar on the raw handle.
        banco_.empresa().execute(QStringLiteral("insert %1 default values").arg(tabela.toLower()));
        const auto linha = linhas(h(), QStringLiteral("SELECT * FROM %1").arg(tabela));
        ASSERT_EQ(linha.size(), 1u);
        // Read with the same SELECT as the row, so a name's position here is the position of its
        // value there.
        const QStringList nomes = testdb::colunas(h(), QStringLiteral("SELECT * FROM %1").arg(tabela));
        const TInfoTabelaDicionario *info = ObterInfoTabela(tabela);
        ASSERT_NE(info, nullptr);
        // Only the dictionary's fields of type 'L' are flags; the others may hold anything.
        for (const TInfoCampoDicionario *campo : CamposDaTabela(info)) {
            if (campo->Tipo != 'L')
                continue;
            // The dictionary and the table may write a name with different case. A field with no
            // column gives -1, which the next check stops before it is used as an index.
            const qsizetype i = nomes.indexOf(campo->Nome, Qt::CaseInsensitive);
            ASSERT_GE(i, 0) << campo->Nome.toStdString();
            const QString valor = linha[0][i].toString();
            // An empty value or a NULL fails too, as both read as empty text.
            EXPECT_TRUE(valor == u"S" || valor == u"N") << campo->Nome.toStdString() << " = '" << valor.toStdString() << "'";
        }
    }
    // Fixes which way some defaults go, since the loop above takes either 'S' or 'N'.
    const auto padroes = linhas(h(), QStringLiteral("SELECT PermitirLctoContabil, PermiteDigitarNumeroEmNFe, LANCARBCO, "
                                                    "CtbIntegradaFin FROM PEMPRESA"));
    QStringList valores;
    for (const QVariant &v : padroes[0])
        valores << v.toString();
    EXPECT_EQ(valores.join(u','), QStringLiteral("S,S,N,N"));
    const auto frota = linhas(h(), QStringLiteral("SELECT ModoTratamentoItensPendentesOS FROM PARFROTA"));
    EXPECT_EQ(frota[0][0].toString(), QStringLiteral("1"));
}

// A list whose items name a code ("Texto=Código") holds codes that fit the column, and the
// column's default, when it has one, is one of them; a plain list's items are the values.
TEST_F(ParametrosNoBancoNovo, ListasDeValoresCabemNasColunas)
{
    // Counts the lists found, so that the test cannot pass by finding none.
    int listas = 0;
    for (const char *nome : kSeteTabelas) {
        const QString tabela = QString::fromUtf8(nome);
        const TInfoTabelaDicionario *info = ObterInfoTabela(tabela);
        ASSERT_NE(info, nullptr) << nome;
        for (const TInfoCampoDicionario *campo : CamposDaTabela(info)) {
            // A field without a list of values gives nothing here and is passed over.
            const auto itens = ListaDeValoresDoCampo(campo->ValoresAssumidos);
            if (!itens)
                continue;
            ++listas;
            SCOPED_TRACE((tabela + u'.' + campo->Nome).toStdString());
            QStringList codigos;
            for (const QString &item : *itens) {
                // The last equals sign parts text from code, so the text may hold one itself:
                // "Sim=S" gives S, "A=B=2" gives 2, and an item without the sign is taken whole.
                const qsizetype igual = item.lastIndexOf(u'=');
                codigos << (igual >= 0 ? item.mid(igual + 1) : item);
                EXPECT_FALSE(codigos.last().isEmpty()) << item.toStdString();
                // A code longer than the field's size could not be kept in it.
                EXPECT_LE(codigos.last().size(), campo->Tamanho) << item.toStdString();
            }
            const QString padrao = padraoDaColuna(h(), tabela, campo->Nome);
            // A column without a default has nothing to compare. The default loses its quotes
            // first, as the codes have none.
            if (!padrao.isEmpty())
                EXPECT_TRUE(codigos.contains(textoDoPadrao(padrao))) << padrao.toStdString();
        }
    }
    EXPECT_GT(listas, 100);
    // An item may hold a comma when quoted.
    const auto fiscais = ListaDeValoresDoCampo(ObterInfoCampo(QStringLiteral("DadosFiscaisEmCompra"),
                                                              QStringLiteral("PEMPRESA"))->ValoresAssumidos);
    // Stops before the list is read if the field gave none.
    ASSERT_TRUE(fiscais);
    EXPECT_EQ(fiscais->size(), 5);
    // The last item must come back in one piece, with its comma; cut there, the list would have
    // six items and not five.
    EXPECT_EQ(fiscais->last(), QStringLiteral("ICMS, IPI e substituição tributária"));
}

// The default histories are expressions that the history editor accepts: with its variables
// declared, each gives a text.
TEST_F(ParametrosNoBancoNovo, HistoricosPadraoSaoExpressoesDeTexto)
{
    // The variables have to be declared before an expression that uses them is worked out. Text
    // ones get a text and the three below a number, so an expression has to give text even where
    // it uses a number.
    TCompilador compilador;
    for (const char *variavel : {"Documento", "Série", "Histórico", "NomeCadastro", "NomeBanco", "$Cheque", "$Favorecido"})
        compilador.DefinirVariavel(QString::fromUtf8(variavel), QStringLiteral("X"));
    for (const char *variavel : {"Número", "NúmeroCadastro", "ValorPago"})
        compilador.DefinirVariavel(QString::fromUtf8(variavel), 1.0);
    for (const char *coluna : {"RetencaoCSLLVenda", "COFINSVenda", "PISVenda"}) {
        SCOPED_TRACE(coluna);
        const QString padrao = padraoDaColuna(h(), QStringLiteral("PARHIS"), QString::fromUtf8(coluna));
        // textoDoPadrao needs a quoted literal, so a missing or numeric default stops the case
        // here.
        ASSERT_TRUE(padrao.startsWith(u'\'')) << padrao.toStdString();
        const QString expressao = textoDoPadrao(padrao);
        const QVariant valor = compilador.Calcular(u'[' + expressao + u']');
        EXPECT_EQ(valor.typeId(), int(QMetaType::QString)) << expressao.toStdString();
        // The new database's PARHIS row must hold the same text as the default without its SQL
        // quoting: a default of 'a''b' is stored as a'b.
        EXPECT_EQ(linhas(h(), QStringLiteral("SELECT %1 FROM PARHIS").arg(QLatin1String(coluna)))[0][0].toString(), expressao);
    }
}

}
