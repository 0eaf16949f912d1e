// The return format's reading of a file before anything is applied: a file the bank cut, a
// record without its line end or a value the format cannot read refuses the whole file naming
// the line; the membership lists and the dates a format may give.
#include "Repositorio/core/Excecoes.h"
#include "banking/cobranca/RetornoDeCobranca.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TConfiguracaoDeRetorno Configuracao(const char *formato)
{
    TConfiguracaoDeRetorno c;
    c.Conta = 7;
    c.NomeBanco = QStringLiteral("Banco Sete");
    c.Formato = QString::fromUtf8(formato);
    c.Erros = QStringLiteral("01=Um");
    return c;
}

// 14 characters: kind (1), key (3), value (4), date ddmmaa (6); a double record's second line
// carries the customer's name.
const char *const kFormatoCurto =
    "TamanhoDoRegistro=14\n"
    "header=COPY(Linha, 1, 1)::0\n"
    "HeaderDeLote='N'\n"
    "TrailerDeLote='N'\n"
    "Trailer=COPY(Linha, 1, 1)::9\n"
    "LinhaComRetorno=COPY(Linha, 1, 1)::\"1\", 2\n"
    "LinhaDupla=COPY(Linha, 1, 1)::2\n"
    "Origem='VC'\n"
    "IdLcto=COPY(Linha, 2, 3)\n"
    "Valor=COPY(Linha, 5, 4)\n"
    "DataPgto=COPY(Linha, 9, 6)\n"
    "Aceito='N'\n"
    "Quitado='S'\n"
    "Descontada='N'\n"
    "ValorPago=COPY(Linha, 5, 4)\n"
    "Acréscimo=0\n"
    "Desconto=0\n"
    "Outros=0\n"
    "DocumentoQuitação='DEP'\n"
    "NomeCliente=TRIM(COPY(Linha2, 1, 6))\n";

TEST(RetornoDeCobranca, ArquivoLidoInteiroOuRecusadoPelaLinha)
{
    QTemporaryDir pasta;
    struct Caso {
        const char *conteudo;
        const char *recusa;  // null: read
        int detalhes;
    };
    const Caso casos[] = {
        {"0            \r\n100110,5150226\r\n", "", 0},  // the header is one character short
        {"0             \r\n100110,51502260\r\n9             \r\n", "Linha 2: o registro não termina com CR LF", 0},
        {"0             \r\n100110,515022026", "Linha 2: o registro não termina com CR LF", 0},
        {"0             \r\n100110,5150226", nullptr, 1},                // the last record may lack its line end
        {"0             \r\n100110,5150226\r\n\x1A", nullptr, 1},      // an end-of-file mark is no record
        {"0             \r\n100110,5150226\r\n9             \r\n1xxxxxxxxxxxxx\r\n", nullptr, 1},  // nothing after the trailer
        {"0             \r\n100110,51502\r\n", "Linha 2: registro com 12 caracteres", 0},
        {"0             \r\n1abc10,5150226\r\n", "Linha 2: número inteiro inválido para a variável 'IdLcto': 'abc'", 0},
        {"0             \r\n10011x,5150226\r\n", "Linha 2: valor inválido para a variável 'Valor': '1x,5'", 0},
        {"0             \r\n100110,5311326\r\n", "Linha 2: data inválida para a variável 'DataPgto': '311326'", 0},
        // a double record reads its second line too, and is one detail
        {"0             \r\n200110,5150226\r\nAna           \r\n9             \r\n", nullptr, 1},
        {"0             \r\n200110,5150226\r\n", "Linha 2: registro duplo sem o seu segundo registro", 0},
    };
    int i = 0;
    for (const Caso &c : casos) {
        const QString caminho = pasta.filePath(QStringLiteral("r%1.RET").arg(++i));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        TFormatoDeRetorno formato(Configuracao(kFormatoCurto));
        try {
            const std::vector<TRegistroDeRetorno> r = LerArquivoDeRetorno(formato, caminho);
            EXPECT_EQ(c.recusa, nullptr) << c.conteudo;
            EXPECT_EQ(int(r.size()), c.detalhes) << c.conteudo;
            if (!r.empty()) {
                EXPECT_EQ(r[0].Linha, 2);
                EXPECT_EQ(r[0].IdLcto, 1);
                EXPECT_DOUBLE_EQ(r[0].Valor, 10.5);
                EXPECT_EQ(r[0].DataPgto, QDate(2026, 2, 15)) << c.conteudo;
                EXPECT_EQ(r[0].NomeCliente, QString::fromLatin1(c.conteudo).contains(u"Ana") ? QStringLiteral("Ana") : QString());
            }
        } catch (const EErro &e) {
            ASSERT_NE(c.recusa, nullptr) << c.conteudo << ": " << e.Mensagem().toStdString();
            if (*c.recusa)
                EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8(c.recusa))) << e.Mensagem().toStdString();
            else
                EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Linha 1: "))) << e.Mensagem().toStdString();
        }
    }
}

TEST(RetornoDeCobranca, VariaveisDoFormato)
{
    TFormatoDeRetorno f(Configuracao("A=COPY(Linha, 1, 2)::\"01\",02 03\n"
                                     "a=1\n"
                                     "B=COPY(Linha, 1, 2)::\"0 1\"\n"
                                     "Ruim=COPY(Linha, \n"));
    f.DefinirLinhas("03xyz", {});
    EXPECT_TRUE(f.Sim(QStringLiteral("a")));  // the first line of the name, whatever its case
    f.DefinirLinhas("01xyz", {});
    EXPECT_TRUE(f.Sim(QStringLiteral("A")));
    EXPECT_FALSE(f.Sim(QStringLiteral("B")));
    f.DefinirLinhas("05xyz", {});
    EXPECT_FALSE(f.Sim(QStringLiteral("A")));
    EXPECT_EQ(f.Texto(QStringLiteral("Nenhuma"), true), QString());
    EXPECT_EQ(f.Texto(QStringLiteral("Ruim"), true), QString());
    try {
        f.Texto(QStringLiteral("Nenhuma"));
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Expressão não foi definida para a variável 'Nenhuma'. Conta: 7 - Banco Sete"));
    }
    try {
        f.Texto(QStringLiteral("Ruim"));
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8("Expressão inválida para a variável 'Ruim'. Conta: 7 - Banco Sete"))) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(f.DescricaoDoErro(QStringLiteral("01")), QStringLiteral("Um"));
    EXPECT_EQ(f.DescricaoDoErro(QStringLiteral("99")), QString());

    struct Data {
        QVariant valor;
        QDate esperada;
    };
    const Data datas[] = {
        {QStringLiteral("15/02/2026"), QDate(2026, 2, 15)}, {QStringLiteral("20260215"), QDate(2026, 2, 15)},
        {QStringLiteral("15022026"), QDate(2026, 2, 15)},   {QStringLiteral("150226"), QDate(2026, 2, 15)},
        {QStringLiteral("20251340"), QDate()},              {QStringLiteral("00000000"), QDate()},
        {QStringLiteral(""), QDate()},                      {QDate(2026, 1, 2), QDate(2026, 1, 2)},
    };
    for (const Data &d : datas)
        EXPECT_EQ(DataDoRetorno(d.valor), d.esperada) << d.valor.toString().toStdString();
}

}
