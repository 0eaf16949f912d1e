// The provision recipes: each posts balanced pairs, the person against the categories for the
// net value and every tax or cost pair on its own.
#include "Cb/LancamentosDaProvisao.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList Texto(const std::vector<TLinhaContabil> &linhas)
{
    QStringList r;
    for (const TLinhaContabil &l : linhas)
        r << QStringLiteral("%1 %2 %3").arg(l.DebitoCredito).arg(l.Conta).arg(l.Valor, 0, 'f', 2);
    return r;
}

double Lado(const std::vector<TLinhaContabil> &linhas, QChar lado)
{
    double s = 0;
    for (const TLinhaContabil &l : linhas)
        if (l.DebitoCredito == lado)
            s += l.Valor;
    return s;
}

TDadosDaProvisao Base(bool receber, double liquido)
{
    TDadosDaProvisao d;
    d.Receber = receber;
    d.ContaCadastro = QStringLiteral("X");
    d.Categorias = {{QStringLiteral("A"), 60}, {QStringLiteral("B"), 40}};
    d.Liquido = liquido;
    d.ContaICMS = QStringLiteral("ICMS");
    d.ContaICMSRecolher = QStringLiteral("ICMSR");
    d.ContaIPI = QStringLiteral("IPI");
    d.ContaIPIRecolher = QStringLiteral("IPIR");
    d.ContaCMV = QStringLiteral("CMV");
    d.ContaEstoque = QStringLiteral("EST");
    d.ContaAdiantamento = QStringLiteral("ADT");
    return d;
}

TEST(LancamentosDaProvisao, CadaReceitaComSeusPares)
{
    struct Caso {
        const char *nome;
        std::function<std::vector<TLinhaContabil>()> receita;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"payable kind 0", [] { return ProvisaoPadrao(Base(false, 100)); }, {"C X 100.00", "D A 60.00", "D B 40.00"}},
        {"receivable", [] { return ProvisaoPadrao(Base(true, 100)); }, {"D X 100.00", "C A 60.00", "C B 40.00"}},
        {"thirds", [] {
             TDadosDaProvisao d = Base(true, 100);
             d.Categorias = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}};
             return ProvisaoPadrao(d);
         },
         {"D X 100.00", "C A 33.33", "C B 33.33", "C C 33.34"}},
        // The customer and the categories both take the net value; taxes and cost pair apart.
        {"sale", [] {
             TDadosDaProvisao d = Base(true, 1000);
             d.ICMS = 180;
             d.IPI = 50;
             d.CMV = 600;
             return ProvisaoVenda(d);
         },
         {"D X 1000.00", "C A 600.00", "C B 400.00", "D ICMS 180.00", "C ICMSR 180.00", "D IPI 50.00", "C IPIR 50.00", "D CMV 600.00",
          "C EST 600.00"}},
        // The supplier is owed the whole value; the credits to recover come out of the cost.
        {"purchase", [] {
             TDadosDaProvisao d = Base(false, 500);
             d.ICMS = 90;
             return ProvisaoEntrada(d);
         },
         {"C X 500.00", "D A 246.00", "D B 164.00", "D ICMS 90.00"}},
        {"purchase with IPI", [] {
             TDadosDaProvisao d = Base(false, 100);
             d.ICMS = 12;
             d.IPI = 5;
             d.Categorias = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}};
             return ProvisaoEntrada(d);
         },
         {"C X 100.00", "D A 27.67", "D B 27.67", "D C 27.66", "D ICMS 12.00", "D IPI 5.00"}},
        {"remittance to another party", [] {
             TDadosDaProvisao d = Base(true, 0);
             d.ICMS = 18;
             return ProvisaoICMSRemessa(d);
         },
         {"D ICMS 18.00", "C ICMSR 18.00"}},
        {"advance of a purchase", [] {
             TDadosDaProvisao d = Base(false, 1000);
             d.Adiantamentos = 300;
             return BaixaDeAdiantamento(d);
         },
         {"D X 300.00", "C ADT 300.00"}},
        {"nothing at zero", [] { return ProvisaoPadrao(Base(false, 0)); }, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<TLinhaContabil> linhas = c.receita();
        EXPECT_EQ(Texto(linhas), c.esperado);
        EXPECT_NEAR(Lado(linhas, u'D'), Lado(linhas, u'C'), 1e-9);
    }
}

} // namespace
