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

QByteArray Detalhe(const char *ocorrencia, int chave, double valor, const char *data, double pago, double desconto,
                   const char *erros = "    ", const char *origem = "VC")
{
    const QByteArray r = QByteArray("1") + ocorrencia + QByteArray::number(chave).rightJustified(6, '0')
                         + QByteArray::number(qRound64(valor * 100)).rightJustified(10, '0') + data
                         + QByteArray::number(qRound64(pago * 100)).rightJustified(10, '0')
                         + QByteArray::number(qRound64(desconto * 100)).rightJustified(8, '0') + erros + origem;
    return r.leftJustified(60, ' ');
}
QByteArray Registro(char tipo) { return QByteArray(1, tipo).leftJustified(60, ' '); }

class BaixaCobranca : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Exec("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'N', UsarAutorizacaoPgto = 'N'");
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
    int Exec(const char *sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {}) { return Exec(QString::fromUtf8(sql), valores); }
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
    void Gravar(const QString &nome, const QList<QByteArray> &registros)
    {
        QFile f(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QByteArray &r : registros)
            f.write(r + "\r\n");
    }
    TResultadoDoRetornoDeCobranca Receber() { return ReceberRetornosDeCobranca(ModuloDados->Empresa, ModuloDados->Empresa); }
    static QStringList Ocorrencias(const TResultadoDoRetornoDeCobranca &r)
    {
        QStringList o;
        for (const TLinhaDoRetornoDeCobranca &l : r.Linhas)
            o << l.Ocorrencia;
        return o;
    }
    QString Situacoes()
    {
        return Linha(QStringLiteral("select (select SITPGTO from DOCRECVC where Id = 11) as a, (select OUTROS from DOCRECVC where Id = 11) as b, "
                                    "(select VALORPAGO from DOCRECVC where Id = 11) as c, (select SITPGTO from DOCRECVC where Id = 12) as d, "
                                    "(select SITPGTO from DOCREC where NUMINT = 102) as e, (select SITPGTO from DOCREC where NUMINT = 103) as f"));
    }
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
    Gravar(QStringLiteral("B.RET"), {Registro('0'), Detalhe("02", 12, 50, "00000000", 0, 0), Registro('9')});
    r = Receber();
    EXPECT_EQ(Ocorrencias(r), (QStringList{QStringLiteral("Quitado"), QStringLiteral("Decontado"), QStringLiteral("Baixado"),
                                           QString::fromUtf8("Erro reportado pelo banco: 02 - Código do banco inválido; 10 - Carteira inválida"),
                                           QStringLiteral("Aceito")}));
    EXPECT_EQ(r.Processados, 5);
    EXPECT_EQ(r.Quitados, 4);
    EXPECT_EQ(r.TextoFinal(), QString::fromUtf8("Foram processados 5 registros de cobrança bancária, 4 quitados"));
    // the bank paid 0.35 over the value: the others take it
    EXPECT_EQ(Situacoes(), QStringLiteral("Q/0,35/100,35/P/S/B"));
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("A.RET"))));
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("B.RET"))));
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QString::fromUtf8("Histórico/B.RET"))));

    // Read again: what it settled is refused, nothing moves twice.
    const QString depois = Situacoes();
    r = Receber();
    EXPECT_EQ(r.Quitados, 0);
    EXPECT_EQ(Ocorrencias(r).mid(0, 3), (QStringList{QString::fromUtf8("Registro de cobrança não está pendente ou descontado"),
                                                     QString::fromUtf8("Registro de cobrança não está pendente"),
                                                     QString::fromUtf8("Registro de cobrança não está pendente ou descontado")}));
    EXPECT_EQ(Situacoes(), depois);
}

TEST_F(BaixaCobranca, SemArquivoNadaASerRecebido)
{
    ASSERT_TRUE(ModuloDados);
    const TResultadoDoRetornoDeCobranca r = Receber();
    EXPECT_TRUE(r.Linhas.empty());
    EXPECT_EQ(r.TextoFinal(), QString::fromUtf8("Não há retorno de cobrança bancária a ser recebido"));
}

}
