// The return format's reading of a file before anything is applied: a file the bank cut, a
// record without its line end or a value the format cannot read refuses the whole file naming
// the line; the membership lists and the dates a format may give.
#include "Repositorio/core/Excecoes.h"
#include "banking/cobranca/RetornoDeCobranca.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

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
        {"0             \r\n100110,5150226\r\n9             ", nullptr, 1},  // the last record may lack its line end
        {"0             \r\n100110,5150226\r\n9             \r\n\x1A", nullptr, 1},  // an end-of-file mark is no record
        // a file cut at a record's end is refused, not applied as if whole
        {"0             \r\n100110,5150226\r\n", "Linha 3: o arquivo termina sem o registro trailer", 0},
        {"0             \r\n100110,5150226", "Linha 3: o arquivo termina sem o registro trailer", 0},
        // LF line ends as some banks deliver them, one or the other throughout
        {"0             \n100110,5150226\n9             \n", nullptr, 1},
        {"0             \n100110,5150226\n9             ", nullptr, 1},
        {"0             \n100110,5150226\r\n9             \n", "Linha 2: o registro não termina com LF", 0},
        {"0             \r\n100110,5150226\n9             \r\n", "Linha 2: o registro não termina com CR LF", 0},
        // control and zero bytes ('#' stands for a zero byte here), numbers and amounts out of range
        {"0             \r\n1001#0,5150226\r\n9             \r\n", "Linha 2: caractere de controle (código 0) na posição 5", 0},
        {"0             \r\n100110,5150226\r\n9    \x01        \r\n", "Linha 3: caractere de controle (código 1)", 0},
        {"0             \r\n1-0510,5150226\r\n9             \r\n", "Linha 2: número inteiro inválido para a variável 'IdLcto'", 0},
        {"0             \r\n10011e30150226\r\n9             \r\n", "Linha 2: valor inválido para a variável 'Valor': '1e30'", 0},
        {"0             \r\n1001-1,5150226\r\n9             \r\n", "Linha 2: valor inválido para a variável 'Valor': '-1,5'", 0},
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
        f.write(QByteArray(c.conteudo).replace('#', '\0'));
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

// A model whose trailer gives the file's count of records: a file that lost records between
// its header and its trailer is refused at the trailer.
TEST(RetornoDeCobranca, TrailerComAQuantidadeDeRegistros)
{
    QTemporaryDir pasta;
    const std::string formato = std::string(kFormatoCurto) + "QuantidadeDeRegistros=COPY(Linha, 2, 6)\n";
    struct Caso {
        const char *trailer;
        const char *recusa;
    };
    const Caso casos[] = {{"9000004       ", nullptr}, {"9000005       ", "Linha 4: o trailer informa 5 registros e o arquivo tem 4"},
                          {"9x00004       ", "Linha 4: número inteiro inválido para a variável 'QuantidadeDeRegistros'"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.trailer);
        const QString caminho = pasta.filePath(QStringLiteral("q.RET"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("0             \r\n100110,5150226\r\n100210,5150226\r\n") + c.trailer + "\r\n");
        f.close();
        TFormatoDeRetorno leitor(Configuracao(formato.c_str()));
        try {
            EXPECT_EQ(LerArquivoDeRetorno(leitor, caminho).size(), 2u);
            EXPECT_EQ(c.recusa, nullptr);
        } catch (const EErro &e) {
            ASSERT_NE(c.recusa, nullptr) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8(c.recusa))) << e.Mensagem().toStdString();
        }
    }
}

// The trailer's total of the details' amounts, when the format reads one, must be what they sum
// to, in cents; an amount the expression gives as a number is held to the layout's digits too.
TEST(RetornoDeCobranca, TrailerComOValorTotalEValoresNumericos)
{
    QTemporaryDir pasta;
    struct Caso {
        const char *valor, *total, *recusa;
    };
    const Caso casos[] = {
        {"COPY(Linha, 5, 4)", "COPY(Linha, 8, 4)", nullptr},
        {"COPY(Linha, 5, 4)", "'0211'", "Linha 4: o trailer informa o valor total de 211,00 e os registros somam 210,00"},
        {"COPY(Linha, 5, 4)", "'0x10'", "Linha 4: valor inválido para a variável 'ValorTotalDosRegistros'"},
        {"1.5", "'3'", nullptr},
        {"0 - 1", "'0'", "Linha 2: valor inválido para a variável 'Valor'"},
        {"1 / 3", "'0'", "Linha 2: valor inválido para a variável 'Valor'"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor + std::string(" ") + c.total);
        std::string formato = kFormatoCurto;
        formato.replace(formato.find("Valor=COPY(Linha, 5, 4)"), std::string("Valor=COPY(Linha, 5, 4)").size(), std::string("Valor=") + c.valor);
        formato += std::string("ValorTotalDosRegistros=") + c.total + "\n";
        const QString caminho = pasta.filePath(QStringLiteral("t.RET"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("0             \r\n10010010150226\r\n10020200150226\r\n90000000210   \r\n"));
        f.close();
        TFormatoDeRetorno leitor(Configuracao(formato.c_str()));
        try {
            EXPECT_EQ(LerArquivoDeRetorno(leitor, caminho).size(), 2u);
            EXPECT_EQ(c.recusa, nullptr);
        } catch (const EErro &e) {
            ASSERT_NE(c.recusa, nullptr) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8(c.recusa))) << e.Mensagem().toStdString();
        }
    }
}

// A discount the bank reports for a receivable already discounted (the file read again) is a
// remark, as a settlement read again is, so the file can go to "Histórico".
TEST(RetornoDeCobranca, DescontoLidoDeNovoEhObservacao)
{
    TFormatoDeRetorno formato(Configuracao(kFormatoCurto));
    TRegistroDeRetorno registro;
    registro.Origem = QStringLiteral("RC");
    registro.IdLcto = 1;
    registro.Valor = 100;
    registro.ValorPago = 98;
    registro.Descontada = true;
    registro.DataPgto = QDate(2026, 3, 2);
    for (const char *sit : {"S", "B"}) {
        SCOPED_TRACE(sit);
        const TDecisaoDoRetorno d =
            DecidirRetorno(formato, registro, {{QStringLiteral("RC"), 1, QString::fromLatin1(sit), 100, 0, QDate(2026, 3, 1)}});
        EXPECT_TRUE(d.JaQuitado);
        EXPECT_EQ(d.Erro, QString());
        EXPECT_EQ(d.Ocorrencia, QString::fromUtf8("Registro de cobrança já descontado"));
    }
    const TDecisaoDoRetorno pendente = DecidirRetorno(formato, registro, {{QStringLiteral("RC"), 1, QStringLiteral("P"), 100, 0, QDate(2026, 3, 1)}});
    EXPECT_FALSE(pendente.JaQuitado);
    EXPECT_EQ(pendente.Modo, 1);
    const TDecisaoDoRetorno quitado = DecidirRetorno(formato, registro, {{QStringLiteral("RC"), 1, QStringLiteral("Q"), 100, 0, QDate(2026, 3, 1)}});
    EXPECT_EQ(quitado.Erro, QString::fromUtf8("Registro de cobrança não está pendente"));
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
    // a number past 64 bits is refused, never wrapped into a key that falls back to another match
    TFormatoDeRetorno grande(Configuracao("N=COPY(Linha, 1, 25)\n"));
    for (const char *numero : {"99999999999999999999", "18446744073709551617", "-9223372036854775809"}) {
        grande.DefinirLinhas(numero, {});
        EXPECT_THROW(grande.Inteiro(QStringLiteral("N")), EErro) << numero;
    }
    grande.DefinirLinhas("9007199254740993", {});
    EXPECT_EQ(grande.Inteiro(QStringLiteral("N")), 9007199254740993LL) << "digits are read as digits";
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
