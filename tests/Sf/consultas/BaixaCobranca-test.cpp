// The collection return on a company made by the program: a file the format cannot read is
// refused whole naming its line; mended, it settles a payment (the bank's extra cents going to
// the others), records a discount, writes a discounted receivable off and lists the bank's
// refusal, so it stays; a clean file moves to "Histórico"; read again, nothing settles twice.
#include "Sf/consultas/BaixaCobranca.h"
#include "banking/cobranca/RetornoDeCobranca.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace baixacobranca_teste {

// A 60-character layout: kind (1), occurrence (2), key (6), value in cents (10), date
// ddmmaaaa (8), paid in cents (10), discount in cents (8), two error codes (2 + 2), origin (2).
const char *const kFormato =
    "TamanhoDoRegistro=60\n"
    "Header=COPY(Linha, 1, 1)::0\n"
    "HeaderDeLote=COPY(Linha, 1, 1)::5\n"
    "TrailerDeLote=COPY(Linha, 1, 1)::6\n"
    "Trailer=COPY(Linha, 1, 1)::9\n"
    "LinhaComRetorno=COPY(Linha, 1, 1)::1\n"
    "LinhaDupla='N'\n"
    "Origem=COPY(Linha, 50, 2)\n"
    "IdLcto=STRTOINT(COPY(Linha, 4, 6))\n"
    "Valor=STRTOINT(COPY(Linha, 10, 10)) / 100\n"
    "DataPgto=COPY(Linha, 20, 8)\n"
    "Aceito=COPY(Linha, 2, 2)::02\n"
    "Quitado=COPY(Linha, 2, 2)::06,17\n"
    "Descontada=COPY(Linha, 2, 2)::07\n"
    "ValorPago=STRTOINT(COPY(Linha, 28, 10)) / 100\n"
    "Acréscimo=0\n"
    "Desconto=STRTOINT(COPY(Linha, 38, 8)) / 100\n"
    "Outros=0\n"
    "DocumentoQuitação='DEP'\n"
    "CódigoErro0=TRIM(COPY(Linha, 46, 2))\n"
    "CódigoErro1=TRIM(COPY(Linha, 48, 2))\n";

// Builds one detail record at the positions kFormato reads: kind at 1, occurrence 2-3, key 4-9,
// value 10-19, date 20-27, paid 28-37, discount 38-45, error codes 46-49, origin 50-51. The
// strings go in as given, so occurrence must have two characters, the date eight, the errors four
// and the origin two. A number wider than its field is not cut and would shift everything after
// it.
QByteArray Detalhe(const char *ocorrencia, int chave, double valor, const char *data, double pago, double desconto,
                   const char *erros = "    ", const char *origem = "VC")
{
    // Amounts travel as whole cents with leading zeros: 100.35 becomes 10035 and then
    // "0000010035", which the format divides by 100 again. Rounding matters because a binary
    // double times 100 can land just under the whole cent, and plain truncation would lose one.
    const QByteArray r = QByteArray("1") + ocorrencia + QByteArray::number(chave).rightJustified(6, '0')
                         + QByteArray::number(qRound64(valor * 100)).rightJustified(10, '0') + data
                         + QByteArray::number(qRound64(pago * 100)).rightJustified(10, '0')
                         + QByteArray::number(qRound64(desconto * 100)).rightJustified(8, '0') + erros + origem;
    // Padding to 60 matches TamanhoDoRegistro; the fields themselves end at position 51.
    return r.leftJustified(60, ' ');
}
// A record with only its kind filled in. The tests use '0' for the header and '9' for the trailer,
// which the format recognises by position 1 alone.
QByteArray Registro(char tipo) { return QByteArray(1, tipo).leftJustified(60, ' '); }

// Fixture for account 5, whose exchange folder is a temporary directory. A test writes files there
// with Gravar, runs Receber, then compares the remarks it returned, the database through Linha or
// Situacoes, and where the file ended up.
class BaixaCobranca : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Returning here does not stop the test body, so each test starts by asserting ModuloDados
        // before it uses a helper.
        if (!ModuloDados)
            return;
        // Accounting integration starts off, so the settlements need no chart of accounts; the
        // test of rules and templates turns it on for itself.
        Exec("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'N', UsarAutorizacaoPgto = 'N'");
        // The error table has one "code=text" pair per line, keyed by the two-character codes the
        // format takes from positions 46 and 48.
        Exec(QString::fromUtf8("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA, DIASLIB, DIAUTIL, NUMCAD, PastaIntercambioCobranca, "
                               "\"MascaraRetCobrança\", \"FormatoRetCobrançaInt\", \"ErrosRetCobrançaInt\") "
                               "values (5, 'Banco Cinco', '1.1.02', 0, 'N', 900, :P, '*.RET', :F, :E)"),
             {{"P", pasta.path()}, {"F", QString::fromUtf8(kFormato)}, {"E", QString::fromUtf8("02=Código do banco inválido\n10=Carteira inválida\n")}});
        // 101: instalments 11 (100) and 12 (50); 102: a whole document to discount; 103: one already
        // discounted. Keys above what the database gives, which the discount's own document takes.
        for (int n : {101, 102, 103})
            Exec("insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, HISTORICO, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO, CODCONTA) "
                 "values (:N, 'Comum', '001', '001', 'Cobrança', :V, :V, :D, :D, :S, '5')",
                 {{"N", n}, {"V", n == 101 ? 150.0 : n == 102 ? 80.0 : 40.0}, {"D", QDate(2026, 1, 10).startOfDay()}, {"S", n == 103 ? "S" : "P"}});
        // The two instalments add up to document 101's 150, and their Ids, 11 and 12, are the keys
        // the "VC" records carry. Records of origin "RC" carry a DOCREC NUMINT instead, such as
        // 102.
        Exec("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO) values (11, 101, :D, 100, 'P'), (12, 101, :D, 50, 'P')",
             {{"D", QDate(2026, 2, 10).startOfDay()}});
    }
    int Exec(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {})
    {
        db::Params p;
        for (const auto &[n, v] : valores)
            p.add(db::Param(QString::fromLatin1(n))).setValue(v);
        return ModuloDados->Empresa.execute(sql, p);
    }
    // Decodes the literal as UTF-8, so accented text such as 'Cobrança' reaches the database
    // intact.
    int Exec(const char *sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {}) { return Exec(QString::fromUtf8(sql), valores); }
    // Flattens the first row of a query into one string, fields joined by "/" and null shown as
    // "-", so a null differs from zero or empty text. No row gives an empty string, and further
    // rows are ignored.
    QString Linha(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList partes;
        if (!d.isEmpty())
            for (int i = 0; i < d.fieldCount(); ++i)
                partes << (d.field(i).value().isNull() ? QStringLiteral("-") : d.field(i).asString());
        return partes.join(u'/');
    }
    // Writes the records with CR LF after each, replacing any file of that name. The file is
    // closed on return, so Receber finds it complete. The ASSERT leaves only this helper: a failed
    // open marks the test failed but does not stop it.
    void Gravar(const QString &nome, const QList<QByteArray> &registros)
    {
        QFile f(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QByteArray &r : registros)
            f.write(r + "\r\n");
    }
    // Passes the company connection for both arguments. Linha reads through the same connection,
    // so it sees what the return wrote.
    TResultadoDoRetornoDeCobranca Receber() { return ReceberRetornosDeCobranca(ModuloDados->Empresa, ModuloDados->Empresa); }
    // Keeps the remarks in the order they were returned, so comparing the list checks their
    // sequence as well as their text.
    static QStringList Ocorrencias(const TResultadoDoRetornoDeCobranca &r)
    {
        QStringList o;
        for (const TLinhaDoRetornoDeCobranca &l : r.Linhas)
            o << l.Ocorrencia;
        return o;
    }
    // One row with the state of every receivable in play: instalment 11's situation, others and
    // amount paid, then the situations of 12, 102 and 103. "Q/0,35/100,35/P/S/B" reads as 11
    // settled with 0.35 in others and 100.35 paid, 12 still open, 102 discounted and 103 written
    // off. Taken before and after a run, it shows whether anything moved.
    QString Situacoes()
    {
        return Linha(QStringLiteral("select (select SITPGTO from DOCRECVC where Id = 11) as a, (select OUTROS from DOCRECVC where Id = 11) as b, "
                                    "(select VALORPAGO from DOCRECVC where Id = 11) as c, (select SITPGTO from DOCRECVC where Id = 12) as d, "
                                    "(select SITPGTO from DOCREC where NUMINT = 102) as e, (select SITPGTO from DOCREC where NUMINT = 103) as f"));
    }
    // Each test has its own fixture object and so its own folder, which is deleted with its
    // contents at the end.
    QTemporaryDir pasta;
};

TEST_F(BaixaCobranca, ArquivoRecusadoInteiroDepoisQuitaDescontaBaixaEListaOErro)
{
    ASSERT_TRUE(ModuloDados);
    const QString antes = Situacoes();
    // the third record's date reads 20251340
    const QList<QByteArray> registros{Registro('0'), Detalhe("06", 11, 100, "15022026", 100.35, 0),
                                      Detalhe("07", 102, 80, "20251340", 76.5, 0, "    ", "RC"), Detalhe("17", 103, 40, "16022026", 40, 0, "    ", "RC"),
                                      Detalhe("03", 12, 50, "00000000", 0, 0, "0210"), Registro('9')};
    Gravar(QStringLiteral("A.RET"), registros);
    TResultadoDoRetornoDeCobranca r = Receber();
    ASSERT_EQ(r.Linhas.size(), 1u);
    EXPECT_TRUE(r.Linhas[0].Ocorrencia.startsWith(QStringLiteral("Linha 3: "))) << r.Linhas[0].Ocorrencia.toStdString();
    EXPECT_TRUE(r.Linhas[0].Ocorrencia.contains(QStringLiteral("20251340"))) << r.Linhas[0].Ocorrencia.toStdString();
    EXPECT_EQ(r.Processados, 0);
    EXPECT_EQ(Situacoes(), antes);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("A.RET"))));

    // Mended: each receivable on its own; the refusal keeps the file where it is.
    QList<QByteArray> mendado = registros;
    mendado[2] = Detalhe("07", 102, 80, "12022026", 76.5, 0, "    ", "RC");
    Gravar(QStringLiteral("A.RET"), mendado);
    // Occurrence 02 is a plain acceptance: instalment 12 stays open, but nothing in the file holds
    // it back from "Histórico".
    Gravar(QStringLiteral("B.RET"), {Registro('0'), Detalhe("02", 12, 50, "00000000", 0, 0), Registro('9')});
    r = Receber();
    // Remarks follow the files by name and the records within each. 07 discounts 102, while 17 on
    // 103, already at "S", is a write-off and not a plain settlement. Occurrence 03 is in none of
    // the format's lists, and its "0210" splits into codes 02 and 10, each translated by the
    // account's table.
    EXPECT_EQ(Ocorrencias(r), (QStringList{QStringLiteral("Quitado"), QStringLiteral("Decontado"), QStringLiteral("Baixado"),
                                           QString::fromUtf8("Erro reportado pelo banco: 02 - Código do banco inválido; 10 - Carteira inválida"),
                                           QStringLiteral("Aceito")}));
    EXPECT_EQ(r.Processados, 5);
    // The count takes in every record but the refusal, the acceptance included: 5 processed less 1
    // gives 4.
    EXPECT_EQ(r.Quitados, 4);
    EXPECT_EQ(r.TextoFinal(), QString::fromUtf8("Foram processados 5 registros de cobrança bancária, 4 quitados"));
    // the bank paid 0.35 over the value: the others take it
    EXPECT_EQ(Situacoes(), QStringLiteral("Q/0,35/100,35/P/S/B"));
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("A.RET"))));
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("B.RET"))));
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QString::fromUtf8("Histórico/B.RET"))));

    // Read again: what it settled or discounted is told so, nothing settles twice; the bank's
    // refusal keeps the file where it is.
    const QString depois = Situacoes();
    r = Receber();
    EXPECT_EQ(r.Quitados, 0);
    // Only A.RET is read this time, B.RET having moved. The fourth remark, the bank's refusal, is
    // left out of the comparison. 103 now answers as settled because the first run wrote it off.
    EXPECT_EQ(Ocorrencias(r).mid(0, 3), (QStringList{QString::fromUtf8("Registro de cobrança já quitado"),
                                                     QString::fromUtf8("Registro de cobrança já descontado"),
                                                     QString::fromUtf8("Registro de cobrança já quitado")}));
    EXPECT_EQ(Situacoes(), depois);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("A.RET"))));
}

// One file as a bank with LF line ends and as one with CR LF delivers it settles alike; read
// again it has only "já quitado" remarks and goes to "Histórico".
TEST_F(BaixaCobranca, FimDeLinhaLFOuCRLFEArquivoLidoDeNovo)
{
    ASSERT_TRUE(ModuloDados);
    const QList<QByteArray> registros{Registro('0'), Detalhe("06", 11, 100, "15022026", 100, 0), Detalhe("06", 12, 50, "16022026", 50, 0),
                                      Registro('9')};
    QString primeira;
    for (const QByteArray fim : {QByteArray("\n"), QByteArray("\r\n")}) {
        SCOPED_TRACE(fim == "\n" ? "LF" : "CR LF");
        // Reopens both instalments, so the second line ending starts from the same state as the
        // first and not from "já quitado".
        Exec("update DOCRECVC set SITPGTO = 'P', VALORPAGO = null, DATAPGTO = null, OUTROS = null");
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("C.RET")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(registros.join(fim) + fim);
        // Closing flushes the records to disk before Receber reads the file and moves it away.
        f.close();
        TResultadoDoRetornoDeCobranca r = Receber();
        EXPECT_EQ(Ocorrencias(r), (QStringList{QStringLiteral("Quitado"), QStringLiteral("Quitado")}));
        const QString quitadas = Linha(QStringLiteral("select v.SITPGTO as a, v.VALORPAGO as b, w.SITPGTO as c, w.VALORPAGO as d from DOCRECVC v, DOCRECVC w where v.Id = 11 and w.Id = 12"));
        EXPECT_EQ(quitadas, QStringLiteral("Q/100/Q/50"));
        if (primeira.isEmpty())
            primeira = quitadas;
        EXPECT_EQ(quitadas, primeira);
        // the same file delivered again
        const QString historico = QDir(pasta.path()).filePath(QString::fromUtf8("Histórico/C.RET"));
        ASSERT_TRUE(QFile::exists(historico));
        // QFile::rename does not overwrite, so this also needs the first run to have left the
        // original name free.
        ASSERT_TRUE(QFile::rename(historico, f.fileName()));
        r = Receber();
        EXPECT_EQ(Ocorrencias(r), (QStringList{QString::fromUtf8("Registro de cobrança já quitado"), QString::fromUtf8("Registro de cobrança já quitado")}));
        EXPECT_EQ(r.Quitados, 0);
        EXPECT_FALSE(QFile::exists(f.fileName()));
        EXPECT_TRUE(QFile::exists(historico));
        // Clears the name for the next pass; a leftover copy would make the check that the file
        // reached "Histórico" pass without a move.
        ASSERT_TRUE(QFile::remove(historico));
    }
}

// Files the reader refuses whole, each with its line, and a mask that would read outside the
// folder: nothing is settled and every file stays where it is.
TEST_F(BaixaCobranca, ArquivosRecusadosNadaQuitam)
{
    ASSERT_TRUE(ModuloDados);
    const QString antes = Situacoes();
    const QByteArray detalhe = Detalhe("06", 11, 100, "15022026", 100, 0);
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const char *recusa;
    };
    QByteArray comZero = detalhe;
    // Index 30 is position 31 counted from 1, inside the paid amount, which is the position the
    // refusal must name.
    comZero[30] = '\0';
    const Caso casos[] = {
        {"cut before its trailer", Registro('0') + "\r\n" + detalhe + "\r\n", "Linha 3: o arquivo termina sem o registro trailer"},
        {"a zero byte", Registro('0') + "\r\n" + comZero + "\r\n" + Registro('9') + "\r\n", "Linha 2: caractere de controle (código 0) na posição 31"},
        {"a key that is no number", Registro('0') + "\r\n" + QByteArray(detalhe).replace(3, 6, "9e9999") + "\r\n" + Registro('9') + "\r\n",
         "Linha 2: "},
        {"an amount past a bank's field", Registro('0') + "\r\n" + QByteArray(detalhe).replace(9, 10, "1e30000000") + "\r\n" + Registro('9') + "\r\n",
         "Linha 2: "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("D.RET")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        const TResultadoDoRetornoDeCobranca r = Receber();
        ASSERT_EQ(r.Linhas.size(), 1u);
        EXPECT_TRUE(r.Linhas[0].Ocorrencia.startsWith(QString::fromUtf8(c.recusa))) << r.Linhas[0].Ocorrencia.toStdString();
        EXPECT_EQ(r.Processados, 0);
        EXPECT_EQ(Situacoes(), antes);
        EXPECT_TRUE(f.exists());
    }
    // D.RET lies in the folder the next mask points at, so it is removed to leave E.RET as the
    // only file there.
    QFile::remove(QDir(pasta.path()).filePath(QStringLiteral("D.RET")));

    // a paid file one folder up, which the mask "../*.RET" would reach
    QDir(pasta.path()).mkdir(QStringLiteral("retorno"));
    // The account's folder becomes "retorno", while Gravar still writes to its parent, so only the
    // "../" of the mask could lead to E.RET.
    Exec("update CONTA set PastaIntercambioCobranca = :P, \"MascaraRetCobrança\" = '../*.RET' where CODCONTA = 5",
         {{"P", QDir(pasta.path()).filePath(QStringLiteral("retorno"))}});
    Gravar(QStringLiteral("E.RET"), {Registro('0'), detalhe, Registro('9')});
    const TResultadoDoRetornoDeCobranca r = Receber();
    EXPECT_EQ(Ocorrencias(r), QStringList{QString::fromUtf8("A máscara do arquivo de retorno deve ser só um nome de arquivo: '../*.RET'")});
    EXPECT_EQ(Situacoes(), antes);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("E.RET"))));
}

// Where accounting is integrated, a failing history template is listed under the record it
// settled; a failing account rule refuses the record with the rule's own error after the refusal.
TEST_F(BaixaCobranca, OsErrosDasRegrasEDosModelosNaLista)
{
    ASSERT_TRUE(ModuloDados);
    // The template is an expression that ends in a plus with no right-hand operand, so evaluating
    // it fails.
    Exec(QString::fromUtf8("update PEMPRESA set CtbIntegradaFin = 'S', CtbHistoricoQuiRC = 'Histórico +'"));
    Exec("insert into EVENTO (CONTAEV, CODCTA) values ('3.01', '4.1.01')");
    Exec("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (101, '3.01', 150)");
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("4.1.01")});
    // The settings were changed by direct SQL, so the module's open copy of them has to be read
    // again.
    ModuloDados->ReabrirParametrosEmpresa();
    const QString modelo = QString::fromUtf8("Expressão \"Histórico +\" não é válida");

    Gravar(QStringLiteral("F.RET"), {Registro('0'), Detalhe("06", 11, 100, "15022026", 100, 0), Registro('9')});
    TResultadoDoRetornoDeCobranca r = Receber();
    ASSERT_EQ(r.Linhas.size(), 2u);
    EXPECT_EQ(r.Linhas[0].Ocorrencia, QStringLiteral("Quitado"));
    EXPECT_TRUE(r.Linhas[1].Ocorrencia.contains(modelo)) << r.Linhas[1].Ocorrencia.toStdString();
    // The template's error repeats the columns of the record it belongs to; index 2 holds the key.
    EXPECT_EQ(r.Linhas[1].Colunas, r.Linhas[0].Colunas);
    EXPECT_EQ(r.Linhas[1].Colunas.value(2), QStringLiteral("11"));
    EXPECT_EQ(r.Quitados, 1);
    // The accounting entry is made even though its history template failed.
    EXPECT_EQ(Linha(QStringLiteral("select count(*) from LCBA2Hdr where ChaveDocrecvc = 11")), QStringLiteral("1"));
    // settled: the file is done with
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QString::fromUtf8("Histórico/F.RET"))));

    // Now the account rule itself fails. Without an account there is no settlement: instalment 12
    // stays open, and one line carries both the rule's error and the template's.
    Exec("update EVENTO set CODCTA = '[Inexistente]' where CONTAEV = '3.01'");
    Gravar(QStringLiteral("G.RET"), {Registro('0'), Detalhe("06", 12, 50, "15022026", 50, 0), Registro('9')});
    r = Receber();
    ASSERT_EQ(r.Linhas.size(), 1u);
    const QString recusa = r.Linhas[0].Ocorrencia;
    EXPECT_TRUE(recusa.contains(QString::fromUtf8("Expressão \"[Inexistente]\" não é válida"))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(modelo)) << recusa.toStdString();
    EXPECT_EQ(r.Linhas[0].Colunas.value(2), QStringLiteral("12"));
    EXPECT_EQ(r.Quitados, 0);
    EXPECT_EQ(Linha(QStringLiteral("select SITPGTO from DOCRECVC where Id = 12")), QStringLiteral("P"));
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("G.RET"))));
}

// With an empty folder the result has no lines, and TextoFinal gives a message of its own instead
// of counts of zero.
TEST_F(BaixaCobranca, SemArquivoNadaASerRecebido)
{
    ASSERT_TRUE(ModuloDados);
    const TResultadoDoRetornoDeCobranca r = Receber();
    EXPECT_TRUE(r.Linhas.empty());
    EXPECT_EQ(r.TextoFinal(), QString::fromUtf8("Não há retorno de cobrança bancária a ser recebido"));
}

}
