// Statement files turned into bank entries on a real company: a file goes in whole or not at all,
// and never twice.
#include "Repositorio/core/Excecoes.h"
#include "banking/movimento/ImportacaoDiario.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// type (1), date (10), document (3), number (7), D/C (1), amount (10), payee (20), history (20)
const QStringList kFormato = QString::fromUtf8("LctoVálido=COPY(Linha, 1, 1)::1,2\n"
                                               "DATALAN=COPY(Linha, 2, 10)\n"
                                               "CODDOC=TRIM(COPY(Linha, 12, 3))\n"
                                               "NUMDOC=TRIM(COPY(Linha, 15, 7))\n"
                                               "d_c=COPY(Linha, 22, 1)\n"
                                               "VALOR=TRIM(COPY(Linha, 23, 10))\n"
                                               "FAVORECIDO=TRIM(COPY(Linha, 33, 20))\n"
                                               "HISTORICO=TRIM(COPY(Linha, 53, 20))\n"
                                               "DATAEMI=''\n"
                                               "CHCOMP=''\n"
                                               "CHBANCO=''\n"
                                               "CHAGENCIA=''")
                                  .split(u'\n');

// Builds one fixed-width record of 72 characters that kFormato cuts by position: type at 1, date
// at 2 to 11, document at 12 to 14, number at 15 to 21, D/C at 22, amount at 23 to 32, payee at 33
// to 52, history at 53 to 72. Widths and positions must change together.
QByteArray Linha(char tipo, const char *data, const char *doc, int numero, char dc, const char *valor, const char *favorecido,
                 const char *historico)
{
    // A negative width pads on the right, a positive one on the left, so the amount ends at column
    // 32. The width is only a minimum: a longer text is not cut and pushes the later columns out
    // of place. The eight-digit date "20260306" gets two trailing blanks, and its formula has no
    // TRIM, so the import itself has to cope with them.
    return QStringLiteral("%1%2%3%4%5%6%7%8")
        .arg(QChar::fromLatin1(tipo))
        .arg(QString::fromLatin1(data), -10)
        .arg(QString::fromLatin1(doc), -3)
        .arg(numero, 7, 10, QChar(u'0'))
        .arg(QChar::fromLatin1(dc))
        .arg(QString::fromLatin1(valor), 10)
        .arg(QString::fromLatin1(favorecido), -20)
        .arg(QString::fromLatin1(historico), -20)
        .toLatin1();
}

// Gives each test its own exchange folder, an account 12 and a fixed clock. A test writes files
// with Gravar, may change opcoes, runs Importar, then checks the result, the rows of DIARIO and
// where the file ended up.
class ImportacaoDiario : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Returning here does not stop the test body, so each test checks ModuloDados again and
        // skips itself.
        if (!ModuloDados)
            return;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be created.
        ASSERT_TRUE(troca.isValid());
        db::Params nada;
        ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (12, 'Banco Extrato')"), nada);
        // The fixed time makes DATAIMP and the date in the "já foi importado em 02/04/2026"
        // message exact values to compare.
        opcoes.Relogio = [] { return QDateTime(QDate(2026, 4, 2), QTime(10, 30)); };
    }
    // Writes in binary mode with CR LF after each line, so the bytes are the same on every
    // platform. The file is closed when f goes out of scope, before Importar reads it. A failed
    // ASSERT leaves only this helper, not the calling test.
    void Gravar(const QString &nome, const QList<QByteArray> &linhas)
    {
        QFile f(troca.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QByteArray &l : linhas)
            f.write(l + "\r\n");
    }
    // Reads opcoes at the moment of the call, so the callbacks must be set before it. The account
    // is fixed at 12, the one SetUp inserts and Lancamentos counts.
    TImportacaoDeLancamentos Importar(const QString &mascara = QStringLiteral("*.txt"), const QStringList &formato = kFormato)
    {
        return ImportarLancamentosBancarios(ModuloDados->Empresa, 12, troca.path(), mascara, formato, opcoes);
    }
    // Counts through a new dataset at each call, so the number comes from the table and not from
    // rows fetched earlier. The count query returns one row even when the account has no entries.
    int Lancamentos()
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select count(*) from DIARIO where CODCONTA = 12"));
        d.open();
        return d.field(0).value().toInt();
    }
    QString Historico(const QString &nome) const { return troca.filePath(QString::fromUtf8("Histórico/") + nome); }

    QTemporaryDir troca;
    TOpcoesDaImportacao opcoes;
};

// Covers the accepted forms side by side: dates as 05/03/2026 and 20260306, amounts as "1.234,56"
// and "12.5".
TEST_F(ImportacaoDiario, ArquivoBomViraLancamentosNasFormasDoSistemaEVaiParaOHistorico)
{
    if (!ModuloDados)
        GTEST_SKIP();
    // The first and last lines begin with 0 and 9, which are not in the 1,2 list of LctoVálido, so
    // only the two middle lines become entries.
    Gravar(QStringLiteral("extrato.txt"), {QByteArray("0CABECALHO DO EXTRATO"), Linha('1', "05/03/2026", "DEP", 123, 'E', "1.234,56", "Cliente Um", "deposito"),
                                           Linha('2', "20260306", "TAR", 7, 'S', "12.5", "Banco", "tarifa"), QByteArray("9TOTAL")});
    const TImportacaoDeLancamentos r = Importar();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.Ocorrencias.empty()) << r.Ocorrencias.front().Ocorrencia.toStdString();
    EXPECT_EQ(r.Importados, 2);
    EXPECT_EQ(r.Resumo(), QString::fromUtf8("Foram importados 2 lançamentos"));
    EXPECT_FALSE(QFile::exists(troca.filePath(QStringLiteral("extrato.txt"))));
    EXPECT_TRUE(QFile::exists(Historico(QStringLiteral("extrato.txt"))));

    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    // Descending date puts the entry of 6 March (TAR) first and the one of 5 March (DEP) second;
    // the checks below depend on that order.
    d.setSql(QStringLiteral("select DATALAN, CODDOC, NUMDOC, D_C, VALOR, FAVORECIDO, HISTORICO, DATAIMP, DATAEMI from DIARIO where CODCONTA = 12 order by DATALAN desc"));
    d.open();
    ASSERT_FALSE(d.eof());
    EXPECT_EQ(d.fieldByName(QStringLiteral("DATALAN")).value().toDate(), QDate(2026, 3, 6));
    EXPECT_EQ(d.fieldByName(QStringLiteral("CODDOC")).asString(), QStringLiteral("TAR"));
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("VALOR")).value().toDouble(), 12.5);
    // The formula for DATAEMI yields an empty text, which must reach the column as null.
    EXPECT_TRUE(d.fieldByName(QStringLiteral("DATAEMI")).value().isNull());
    d.next();
    EXPECT_EQ(d.fieldByName(QStringLiteral("DATALAN")).value().toDate(), QDate(2026, 3, 5));
    // The number is kept as text, with its leading zeros.
    EXPECT_EQ(d.fieldByName(QStringLiteral("NUMDOC")).asString(), QStringLiteral("0000123"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("D_C")).asString(), QStringLiteral("E"));
    // "1.234,56" is the system's form whatever the workstation's
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("VALOR")).value().toDouble(), 1234.56);
    EXPECT_EQ(d.fieldByName(QStringLiteral("FAVORECIDO")).asString(), QStringLiteral("Cliente Um"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("DATAIMP")).value().toDateTime(), QDateTime(QDate(2026, 4, 2), QTime(10, 30)));

    // Copied back from the history folder, the same bytes are refused by their digest.
    ASSERT_TRUE(QFile::copy(Historico(QStringLiteral("extrato.txt")), troca.filePath(QStringLiteral("de novo.txt"))));
    // The copy has another name, so a match by file name would let it in.
    const TImportacaoDeLancamentos outra = Importar();
    ASSERT_EQ(outra.Ocorrencias.size(), 1u);
    EXPECT_EQ(outra.Ocorrencias[0].Ocorrencia, QString::fromUtf8("Arquivo 'de novo.txt' já foi importado em 02/04/2026"));
    EXPECT_EQ(outra.Ocorrencias[0].Linha, 0);
    EXPECT_EQ(Lancamentos(), 2);
    EXPECT_TRUE(QFile::exists(troca.filePath(QStringLiteral("de novo.txt"))));
    EXPECT_EQ(outra.Resumo(), QString::fromUtf8("Foram analisados 0 lançamentos, 1 erro(s) foi(ram) encontrado(s), nenhum lançamento foi importado"));
}

// One bad line among ten is enough to keep out the nine good ones, and the file stays in the
// folder for another try.
TEST_F(ImportacaoDiario, UmaDataInvalidaRecusaOArquivoInteiro)
{
    if (!ModuloDados)
        GTEST_SKIP();
    QList<QByteArray> linhas;
    for (int n = 1; n <= 10; ++n)
        linhas << Linha('1', n == 7 ? "31/02/2026" : "10/03/2026", "DEP", n, 'E', "10,00", "Cliente", "deposito");
    Gravar(QStringLiteral("extrato.txt"), linhas);
    const TImportacaoDeLancamentos r = Importar();
    ASSERT_EQ(r.Ocorrencias.size(), 1u);
    EXPECT_EQ(r.Ocorrencias[0].Linha, 7);
    EXPECT_EQ(r.Ocorrencias[0].Ocorrencia, QString::fromUtf8("Data '31/02/2026' inválida para a coluna DATALAN"));
    // the list shows what the line held
    EXPECT_EQ(r.Ocorrencias[0].Numero, QStringLiteral("0000007"));
    EXPECT_EQ(Lancamentos(), 0);
    EXPECT_TRUE(QFile::exists(troca.filePath(QStringLiteral("extrato.txt"))));
    // Ten lines analysed with the error on the seventh: the reading goes on past a bad line.
    EXPECT_EQ(r.Resumo(), QString::fromUtf8("Foram analisados 10 lançamentos, 1 erro(s) foi(ram) encontrado(s), nenhum lançamento foi importado"));
}

TEST_F(ImportacaoDiario, ListaDeCodigosEscolheAsLinhas)
{
    if (!ModuloDados)
        GTEST_SKIP();
    // The type 3 line has an unreadable date and amount, yet gives no occurrence: a line outside
    // the list is skipped without its columns being judged. The empty line is skipped as well.
    Gravar(QStringLiteral("extrato.txt"), {Linha('2', "10/03/2026", "DEP", 1, 'E', "10,00", "Dois", "entra"),
                                           Linha('3', "xx/xx/xxxx", "SAL", 2, 'E', "saldo", "Tres", "pula"), QByteArray()});
    const TImportacaoDeLancamentos r = Importar();
    EXPECT_TRUE(r.Ocorrencias.empty());
    EXPECT_EQ(r.Importados, 1);
    EXPECT_EQ(Lancamentos(), 1);

    // Lines none of which is a movement: nothing written and the file stays.
    Gravar(QStringLiteral("saldos.txt"), {Linha('3', "10/03/2026", "SAL", 1, 'E', "10,00", "", ""), QByteArray("0HEADER")});
    const TImportacaoDeLancamentos saldos = Importar();
    EXPECT_TRUE(saldos.Ocorrencias.empty());
    // The summary is the same as for an empty folder.
    EXPECT_EQ(saldos.Resumo(), QString::fromUtf8("Não há arquivo com lançamentos bancários a ser importado"));
    EXPECT_TRUE(QFile::exists(troca.filePath(QStringLiteral("saldos.txt"))));
}

// Whole or nothing applies per file, not per run: a.txt gives 2 entries and c.txt gives 1, while
// "dez" as an amount keeps out only b.txt.
TEST_F(ImportacaoDiario, ArquivosImportadosERecusadosSaoNomeadosAParte)
{
    if (!ModuloDados)
        GTEST_SKIP();
    Gravar(QStringLiteral("a.txt"), {Linha('1', "10/03/2026", "DEP", 1, 'E', "10,00", "Um", "a"), Linha('1', "11/03/2026", "DEP", 2, 'E', "20,00", "Um", "a")});
    Gravar(QStringLiteral("b.txt"), {Linha('1', "10/03/2026", "DEP", 3, 'E', "dez", "Um", "b")});
    Gravar(QStringLiteral("c.txt"), {Linha('1', "12/03/2026", "DEP", 4, 'E', "5,00", "Um", "c")});
    const TImportacaoDeLancamentos r = Importar();
    EXPECT_EQ(r.Importados, 3);
    EXPECT_EQ(Lancamentos(), 3);
    ASSERT_EQ(r.ArquivosRecusados.size(), 1);
    EXPECT_TRUE(r.ArquivosRecusados[0].endsWith(QStringLiteral("b.txt")));
    EXPECT_EQ(r.ArquivosImportados.size(), 2);
    EXPECT_EQ(r.Resumo(), QString::fromUtf8("Foram importados 3 lançamentos de 2 arquivo(s); 1 arquivo(s) com 1 erro(s) não foi(ram) importado(s): %1")
                              .arg(r.ArquivosRecusados[0]));
    EXPECT_TRUE(QFile::exists(troca.filePath(QStringLiteral("b.txt"))));
}

TEST_F(ImportacaoDiario, RecusasDoFormatoEDoBancoNaoGravamNada)
{
    if (!ModuloDados)
        GTEST_SKIP();
    // The second line is dated 2 March, before the closing of 5 March set further down; until then
    // both lines are good. One file serves all the cases because a refusal leaves it in place.
    Gravar(QStringLiteral("extrato.txt"), {Linha('1', "10/03/2026", "DEP", 1, 'E', "10,00", "Um", "a"), Linha('1', "02/03/2026", "DEP", 2, 'E', "20,00", "Um", "a")});
    struct Caso {
        const char *nome;
        QStringList formato;
        int linha;
        const char *inicio;
    };
    // The negative lookahead keeps the entries that do not start with "VALOR=", so just that
    // formula is missing.
    QStringList semValor = kFormato.filter(QRegularExpression(QStringLiteral("^(?!VALOR=)")));
    QStringList quebrado = kFormato;
    // Index 5 is the VALOR formula and index 2 below is CODDOC; reordering kFormato would break
    // these cases.
    quebrado[5] = QStringLiteral("VALOR=COPY(Linha, 23");
    QStringList longo = kFormato;
    // Four characters from column 12 take "DEP" and the first zero of the number, giving "DEP0"
    // for a column of three.
    longo[2] = QStringLiteral("CODDOC=COPY(Linha, 12, 4)");
    const Caso casos[] = {
        {"sem formato", {}, 1, "Expressão não foi definida para a variável 'LctoVálido'. "},
        {"sem valor", semValor, 1, "Expressão não foi definida para a variável 'VALOR'. "},
        {"expressão inválida", quebrado, 1, "Expressão inválida para a variável 'VALOR'. "},
        {"texto longo", longo, 1, "Texto 'DEP0' não cabe na coluna CODDOC (3 caracteres)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TImportacaoDeLancamentos r = Importar(QStringLiteral("*.txt"), c.formato);
        ASSERT_FALSE(r.Ocorrencias.empty());
        EXPECT_EQ(r.Ocorrencias[0].Linha, c.linha);
        // Only the beginning is compared, as the message may go on after it.
        EXPECT_TRUE(r.Ocorrencias[0].Ocorrencia.startsWith(QString::fromUtf8(c.inicio))) << r.Ocorrencias[0].Ocorrencia.toStdString();
        EXPECT_EQ(Lancamentos(), 0);
    }

    // The closed movement refuses the second line: the first is rolled back with it, and the
    // file's digest is not kept, so the file is read again once the closing moves.
    db::Params nada;
    // With the closing at 5 March, the line of 10 March passes and the one of 2 March is refused.
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set DataFechamentoBanco = '2026-03-05'"), nada);
    const TImportacaoDeLancamentos fechado = Importar();
    ASSERT_EQ(fechado.Ocorrencias.size(), 1u);
    EXPECT_EQ(fechado.Ocorrencias[0].Linha, 2);
    EXPECT_EQ(Lancamentos(), 0);
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set DataFechamentoBanco = null"), nada);
    EXPECT_EQ(Importar().Importados, 2);
    EXPECT_EQ(Lancamentos(), 2);
}

TEST_F(ImportacaoDiario, MovimentoQueFalhaEhAvisadoEOArquivoNaoVoltaAEntrar)
{
    if (!ModuloDados)
        GTEST_SKIP();
    Gravar(QStringLiteral("extrato.txt"), {Linha('1', "10/03/2026", "DEP", 1, 'E', "10,00", "Um", "a")});
    // Reports failure without touching the file, so extrato.txt is still in the folder for the
    // second run.
    opcoes.Mover = [](const QString &) { return false; };
    const TImportacaoDeLancamentos r = Importar();
    // An imported file can also carry an occurrence, so a list that is not empty does not mean
    // that nothing was written.
    EXPECT_EQ(r.Importados, 1);
    ASSERT_EQ(r.Ocorrencias.size(), 1u);
    EXPECT_EQ(r.Ocorrencias[0].Ocorrencia, QString::fromUtf8("Arquivo foi importado, mas não pôde ser movido para a pasta 'Histórico'"));
    const TImportacaoDeLancamentos outra = Importar();
    EXPECT_EQ(outra.Importados, 0);
    ASSERT_EQ(outra.Ocorrencias.size(), 1u);
    EXPECT_TRUE(outra.Ocorrencias[0].Ocorrencia.startsWith(QString::fromUtf8("Arquivo 'extrato.txt' já foi importado em")));
    EXPECT_EQ(Lancamentos(), 1);
}

TEST_F(ImportacaoDiario, PastaVaziaEMascaraComPasta)
{
    if (!ModuloDados)
        GTEST_SKIP();
    EXPECT_EQ(Importar().Resumo(), QString::fromUtf8("Não há arquivo com lançamentos bancários a ser importado"));
    // A mask that holds a folder, with either slash, or that is empty raises EErro instead of
    // returning a result with occurrences.
    for (const char *mascara : {"../*.txt", "sub/*.txt", "..\\x.txt", ""})
        EXPECT_THROW(Importar(QString::fromLatin1(mascara)), EErro) << mascara;
}

TEST_F(ImportacaoDiario, CancelamentoDesfazOArquivoEmLeitura)
{
    if (!ModuloDados)
        GTEST_SKIP();
    Gravar(QStringLiteral("extrato.txt"), {Linha('1', "10/03/2026", "DEP", 1, 'E', "10,00", "Um", "a"), Linha('1', "11/03/2026", "DEP", 2, 'E', "10,00", "Um", "a")});
    int lidas = 0;
    // Cancelado turns true once Avancar has been called, so the import stops with the file partly
    // read. Both lambdas hold lidas by reference, so Importar has to run while it is in scope.
    opcoes.Avancar = [&] { ++lidas; };
    opcoes.Cancelado = [&] { return lidas >= 1; };
    const TImportacaoDeLancamentos r = Importar();
    // A cancelled run shows both in the flag and as an occurrence.
    EXPECT_TRUE(r.Cancelado);
    ASSERT_EQ(r.Ocorrencias.size(), 1u);
    EXPECT_EQ(r.Ocorrencias[0].Ocorrencia, QString::fromUtf8("Importação cancelada pelo operador"));
    EXPECT_EQ(Lancamentos(), 0);
    EXPECT_TRUE(QFile::exists(troca.filePath(QStringLiteral("extrato.txt"))));
}

}
