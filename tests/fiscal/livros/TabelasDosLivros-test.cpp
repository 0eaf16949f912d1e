// The apuração lines and the terms' books as tables: the summaries' figures from the period's
// values, and the sheets a term counts.
#include "fiscal/livros/TabelasDosLivros.h"

#include <gtest/gtest.h>

namespace {

QVariant Soma(const std::vector<fiscal::TLinhaDaApuracao> &linhas, const char *codigo)
{
    for (const fiscal::TLinhaDaApuracao &l : linhas)
        if (l.Codigo == QLatin1String(codigo))
            return l.Soma;
    return QStringLiteral("ausente");
}

TEST(ApuracaoDoICMS, QuatorzeLinhasESaldos)
{
    ASSERT_EQ(fiscal::LinhasDaApuracaoDoICMS().size(), 14u);
    EXPECT_EQ(QString::fromUtf8(fiscal::LinhasDaApuracaoDoICMS()[13].Texto),
              QString::fromUtf8("014 - Saldo credor ( crédito menos débito ) - a transportar para o período seguinte"));
    struct Caso {
        double debitos, creditos, anterior, deducoes, l011, l013, l014;
    };
    for (const Caso &c : {Caso{1000, 400, 100, 50, 500, 450, 0}, Caso{300, 400, 100, 0, 0, 0, 200}, Caso{500, 500, 0, 0, 0, 0, 0}}) {
        fiscal::TDadosDaApuracaoDoICMS d;
        d.Debitos = c.debitos;
        d.Creditos = c.creditos;
        d.SaldoCredorAnterior = c.anterior;
        d.Deducoes[0].Valor = c.deducoes;
        const auto linhas = fiscal::ApurarICMS(d);
        EXPECT_DOUBLE_EQ(Soma(linhas, "011").toDouble(), c.l011) << c.debitos;
        EXPECT_DOUBLE_EQ(Soma(linhas, "013").toDouble(), c.l013) << c.debitos;
        EXPECT_DOUBLE_EQ(Soma(linhas, "014").toDouble(), c.l014) << c.debitos;
        EXPECT_DOUBLE_EQ(Soma(linhas, "010").toDouble(), c.creditos + c.anterior);
    }
    // the transfer of credit moves to a third detail of line 006
    fiscal::TDadosDaApuracaoDoICMS d;
    d.Creditos = 100;
    d.Transferencia = 30;
    d.DescricaoDaTransferencia = QStringLiteral("Transferência");
    const auto linhas = fiscal::ApurarICMS(d);
    EXPECT_DOUBLE_EQ(Soma(linhas, "006").toDouble(), 30);
    EXPECT_DOUBLE_EQ(Soma(linhas, "005").toDouble(), 100);
    const auto detalhe = std::find_if(linhas.begin(), linhas.end(), [](const auto &l) { return l.Texto == u"Transferência"; });
    ASSERT_NE(detalhe, linhas.end());
    EXPECT_DOUBLE_EQ(detalhe->Auxiliar.toDouble(), 30);
}

TEST(ApuracaoDoIPI, DezesseteLinhasEExportacoes)
{
    ASSERT_EQ(fiscal::LinhasDaApuracaoDoIPI().size(), 17u);
    fiscal::TDadosDaApuracaoDoIPI d;
    d.Creditos = 100;
    d.CreditosExterior = 40;
    d.CreditosSaidasExterior = 10;
    d.ReducaoExterior = 5;
    d.Debitos = 300;
    const auto linhas = fiscal::ApurarIPI(d);
    // a reduction of external entries lowers 002 and raises 003; the subtotal stays
    EXPECT_DOUBLE_EQ(Soma(linhas, "002").toDouble(), 35);
    EXPECT_DOUBLE_EQ(Soma(linhas, "003").toDouble(), 15);
    EXPECT_DOUBLE_EQ(Soma(linhas, "006").toDouble(), 150);
    EXPECT_DOUBLE_EQ(Soma(linhas, "016").toDouble(), 150);
    EXPECT_DOUBLE_EQ(Soma(linhas, "017").toDouble(), 0);
}

TEST(TermosDosLivros, OitoLivrosEAsFolhasContadas)
{
    ASSERT_EQ(fiscal::LivrosDosTermos().size(), 8u);
    EXPECT_STREQ(fiscal::LivrosDosTermos()[5].Livro, "REGISTRO DE INVENTÁRIO");
    EXPECT_STREQ(fiscal::LivrosDosTermos()[5].Modelo, "MODELO P7");
    EXPECT_STREQ(fiscal::LivrosDosTermos()[0].Modelo, "MODELO P1/A");
    const QString abertura = fiscal::TextoDoTermoDeAbertura(2, 101);
    EXPECT_TRUE(abertura.startsWith(QString::fromUtf8("Contém este livro 100 ( cem"))) << abertura.toStdString();
    EXPECT_TRUE(abertura.contains(QString::fromUtf8("do n° 2 ao n° 101"))) << abertura.toStdString();
    const QString encerramento = fiscal::TextoDoTermoDeEncerramento(3, 2, 101, QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_TRUE(encerramento.contains(QString::fromUtf8("de número 3 , constituido por formulários, com 100 ( cem"))) << encerramento.toStdString();
    EXPECT_TRUE(encerramento.contains(QStringLiteral("01/01/2026 a 31/12/2026")));
}

}
