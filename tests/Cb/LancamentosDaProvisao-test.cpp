// The provision recipes: each posts balanced pairs, the person against the categories for the
// net value and every tax or cost pair on its own.
#include "Cb/LancamentosDaProvisao.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Renders each line as side, account and value with two decimals. The vector's order is kept, so
// comparing two lists also checks the order in which a recipe posts.
QStringList Texto(const std::vector<TLinhaContabil> &linhas)
{
    QStringList r;
    for (const TLinhaContabil &l : linhas)
        r << QStringLiteral("%1 %2 %3").arg(l.DebitoCredito).arg(l.Conta).arg(l.Valor, 0, 'f', 2);
    return r;
}

// Adds the stored doubles rather than the rounded text, so the balance check can see a fraction of
// a cent that Texto hides. No lines give 0 on both sides, which lets the zero-value case balance.
double Lado(const std::vector<TLinhaContabil> &linhas, QChar lado)
{
    double s = 0;
    for (const TLinhaContabil &l : linhas)
        if (l.DebitoCredito == lado)
            s += l.Valor;
    return s;
}

// Gives every case a fresh input with the accounts most recipes need. Accounts for PIS, COFINS,
// ICMS ST, remittances and transfers stay empty here, so a case that posts to them has to set them
// itself.
TDadosDaProvisao Base(bool receber, double liquido)
{
    TDadosDaProvisao d;
    d.Receber = receber;
    d.ContaCadastro = QStringLiteral("X");
    // These are weights, not amounts: a net value of 500 less 90 of ICMS leaves 410, split as 246
    // to A and 164 to B.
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
        // Held as a function so that the recipe runs inside the loop below, not while the table is
        // being built.
        std::function<std::vector<TLinhaContabil>()> receita;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"payable kind 0", [] { return ProvisaoPadrao(Base(false, 100)); }, {"C X 100.00", "D A 60.00", "D B 40.00"}},
        {"receivable", [] { return ProvisaoPadrao(Base(true, 100)); }, {"D X 100.00", "C A 60.00", "C B 40.00"}},
        {"thirds", [] {
             TDadosDaProvisao d = Base(true, 100);
             // Equal weights force a rounding remainder: 100 / 3 gives 33.33 twice, and the last
             // category takes 100 - 66.66 = 33.34.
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
             // The categories share 500 - 90 = 410. The ICMS is a single debit with no account to
             // collect against it, so the debits 246 + 164 + 90 meet the supplier's 500.
             TDadosDaProvisao d = Base(false, 500);
             d.ICMS = 90;
             return ProvisaoEntrada(d);
         },
         {"C X 500.00", "D A 246.00", "D B 164.00", "D ICMS 90.00"}},
        {"purchase with IPI", [] {
             TDadosDaProvisao d = Base(false, 100);
             d.ICMS = 12;
             d.IPI = 5;
             // Here the remainder goes the other way: 100 - 12 - 5 = 83, whose thirds round up to
             // 27.67, so the last category gets 83 - 55.34 = 27.66.
             d.Categorias = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}};
             return ProvisaoEntrada(d);
         },
         {"C X 100.00", "D A 27.67", "D B 27.67", "D C 27.66", "D ICMS 12.00", "D IPI 5.00"}},
        {"remittance to another party", [] {
             // With a net value of 0 neither the person nor the categories get a line; only the
             // tax pair is posted.
             TDadosDaProvisao d = Base(true, 0);
             d.ICMS = 18;
             return ProvisaoICMSRemessa(d);
         },
         {"D ICMS 18.00", "C ICMSR 18.00"}},
        {"advance of a purchase", [] {
             TDadosDaProvisao d = Base(false, 1000);
             // Only the 300 already advanced is moved, from the advance account to the supplier;
             // the net value of 1000 appears in no line.
             d.Adiantamentos = 300;
             return BaixaDeAdiantamento(d);
         },
         {"D X 300.00", "C ADT 300.00"}},
        {"nothing at zero", [] { return ProvisaoPadrao(Base(false, 0)); }, {}},
        // A contracted service: the categories take the whole, the supplier what the
        // withholdings leave, each withholding its own account.
        {"service payable", [] {
             TDadosDaProvisao d = Base(false, 1000);
             // The supplier is credited 1000 - 50 - 15 = 935. The third member of each withholding
             // is a text that Texto leaves out, so these cases do not check it.
             d.Retencoes = {{QStringLiteral("ISS"), 50, QStringLiteral("ISS retido")}, {QStringLiteral("IR"), 15, QStringLiteral("IRRF retido")}};
             return ProvisaoServico(d);
         },
         {"C X 935.00", "D A 600.00", "D B 400.00", "C ISS 50.00", "C IR 15.00"}},
        {"service payable, withholdings against the supplier", [] {
             TDadosDaProvisao d = Base(false, 1000);
             d.Retencoes = {{QStringLiteral("ISS"), 50, QStringLiteral("ISS retido")}};
             // The supplier keeps the full credit of 1000 and a separate debit of 50 brings him
             // down to 950. The two lines on X are not netted, so each side totals 1050.
             d.RetencaoDoCadastro = true;
             return ProvisaoServico(d);
         },
         {"C X 1000.00", "D A 600.00", "D B 400.00", "C ISS 50.00", "D X 50.00"}},
        {"service receivable", [] {
             TDadosDaProvisao d = Base(true, 1000);
             // On a receivable the withholding is a debit beside the customer's: 985 + 15 meets
             // the 1000 credited to the categories.
             d.Retencoes = {{QStringLiteral("IR"), 15, QStringLiteral("IRRF retido")}};
             return ProvisaoServico(d);
         },
         {"D X 985.00", "C A 600.00", "C B 400.00", "D IR 15.00"}},
        {"service without the person", [] {
             TDadosDaProvisao d = Base(false, 65);
             // With no line for the person, the entry balances only because the net value equals
             // the withholdings: 65 = 50 + 15, split by weight as 39 and 26.
             d.SemCadastro = true;
             d.Retencoes = {{QStringLiteral("ISS"), 50, QStringLiteral("ISS retido")}, {QStringLiteral("IR"), 15, QStringLiteral("IRRF retido")}};
             return ProvisaoServico(d);
         },
         {"D A 39.00", "D B 26.00", "C ISS 50.00", "C IR 15.00"}},
        // The autonomous worker: his INSS withheld, the company's share a pair of its own.
        {"autonomous worker", [] {
             TDadosDaProvisao d = Base(false, 1000);
             d.Retencoes = {{QStringLiteral("INSSA"), 110, QStringLiteral("INSS do autônomo")}};
             // A pair names its debit account, its credit account and its value, and leaves the
             // person's 1000 - 110 = 890 alone. Account A is debited twice, 600 and 200, because
             // the recipe does not merge lines.
             d.Pares = {{QStringLiteral("A"), QStringLiteral("INSS"), 200, QStringLiteral("INSS da empresa")}};
             return ProvisaoRPA(d);
         },
         {"C X 890.00", "D A 600.00", "D B 400.00", "C INSSA 110.00", "D A 200.00", "C INSS 200.00"}},
        {"scholarship", [] {
             TDadosDaProvisao d = Base(false, 500);
             d.Retencoes = {{QStringLiteral("IR"), 20, QStringLiteral("IRRF retido")}};
             return ProvisaoBolsa(d);
         },
         {"C X 480.00", "D A 300.00", "D B 200.00", "C IR 20.00"}},
        {"goods and services bought", [] {
             TDadosDaProvisao d = Base(false, 1000);
             // The two deductions act on different sides: ICMS lowers the cost to 900, split 540
             // and 360, while the withholding lowers the supplier's credit to 985. Both sides
             // total 1000.
             d.ICMS = 100;
             d.Retencoes = {{QStringLiteral("IR"), 15, QStringLiteral("IRRF retido")}};
             return ProvisaoEntradaServico(d);
         },
         {"C X 985.00", "D A 540.00", "D B 360.00", "C IR 15.00", "D ICMS 100.00"}},
        {"goods and services sold", [] {
             TDadosDaProvisao d = Base(true, 1000);
             // Unlike in the purchase, the ICMS leaves the categories at the full 1000 and posts
             // its own pair, so each side totals 985 + 15 + 180 = 1180.
             d.ICMS = 180;
             d.Retencoes = {{QStringLiteral("IR"), 15, QStringLiteral("IRRF retido")}};
             return ProvisaoVendaServico(d);
         },
         {"D X 985.00", "C A 600.00", "C B 400.00", "D IR 15.00", "D ICMS 180.00", "C ICMSR 180.00"}},
        // The return of a sale inverts every side of the sale.
        {"sale returned", [] {
             // Receber stays true as for the sale itself; the recipe does the inversion. IPI is
             // left at zero and so gives no pair.
             TDadosDaProvisao d = Base(true, 1000);
             d.ICMS = 180;
             d.CMV = 600;
             d.ICMSST = 30;
             d.ContaICMSST = QStringLiteral("ST");
             d.ContaICMSSTRecolher = QStringLiteral("STR");
             return ProvisaoRetornoVenda(d);
         },
         {"C X 1000.00", "D A 600.00", "D B 400.00", "C ICMS 180.00", "D ICMSR 180.00", "C CMV 600.00", "D EST 600.00", "C ST 30.00",
          "D STR 30.00"}},
        {"goods given back", [] {
             TDadosDaProvisao d = Base(true, 1000);
             // The taxes come out of the categories, 1000 - 120 - 30 = 850 split 510 and 340, and
             // are credited to the accounts to collect, not to ContaICMS and ContaIPI.
             d.ICMS = 120;
             d.IPI = 30;
             return ProvisaoDevolucao(d);
         },
         {"D X 1000.00", "C A 510.00", "C B 340.00", "C ICMSR 120.00", "C IPIR 30.00"}},
        {"goods given back for a credit", [] {
             TDadosDaProvisao d = Base(true, 100);
             // The advance account takes the place of the person's account for the whole value;
             // the category lines do not change.
             d.CreditoGerado = true;
             return ProvisaoDevolucao(d);
         },
         {"D ADT 100.00", "C A 60.00", "C B 40.00"}},
        {"stock used", [] { return ProvisaoSaidaEstoque(Base(false, 100)); }, {"D A 60.00", "D B 40.00", "C EST 100.00"}},
        {"stock used, returned", [] {
             TDadosDaProvisao d = Base(false, 100);
             d.Retorno = true;
             return ProvisaoSaidaEstoque(d);
         },
         {"C A 60.00", "C B 40.00", "D EST 100.00"}},
        {"transfer", [] {
             TDadosDaProvisao d = Base(false, 500);
             d.ContaOrigem = QStringLiteral("EO");
             d.ContaDestino = QStringLiteral("ED");
             // The full 500 moves between the two stock accounts, and the ICMS pair is added
             // beside it without reducing that value.
             d.ICMS = 60;
             return ProvisaoTransferencia(d);
         },
         {"D ED 500.00", "C EO 500.00", "D ICMS 60.00", "C ICMSR 60.00"}},
        {"simple remittance out", [] {
             TDadosDaProvisao d = Base(true, 300);
             d.ContaRemessaAtivo = QStringLiteral("SRA");
             d.ContaRemessaPassivo = QStringLiteral("SRP");
             d.ICMS = 54;
             return ProvisaoSimplesRemessa(d);
         },
         {"D SRA 300.00", "C SRP 300.00", "D ICMS 54.00", "C ICMSR 54.00"}},
        {"simple remittance in", [] {
             TDadosDaProvisao d = Base(false, 300);
             d.ContaRemessaAtivo = QStringLiteral("SRA");
             d.ContaRemessaPassivo = QStringLiteral("SRP");
             // The same two accounts change sides compared with the remittance out, and with ICMS
             // at zero there is no tax pair.
             d.Retorno = true;
             return ProvisaoSimplesRemessa(d);
         },
         {"D SRP 300.00", "C SRA 300.00"}},
        // PIS and COFINS: a sale's pairs to collect; a purchase's credits out of its cost.
        {"sale with PIS and COFINS", [] {
             TDadosDaProvisao d = Base(true, 100);
             d.PIS = 1.65;
             d.COFINS = 7.6;
             d.ContaPIS = QStringLiteral("PIS");
             d.ContaPISRecolher = QStringLiteral("PISR");
             d.ContaCOFINS = QStringLiteral("COF");
             d.ContaCOFINSRecolher = QStringLiteral("COFR");
             std::vector<TLinhaContabil> l = ProvisaoPadrao(d);
             // Works on lines already built: for a sale it appends the pairs and leaves the
             // category credits at 60 and 40.
             ProvisaoPISCOFINS(l, d);
             return l;
         },
         {"D X 100.00", "C A 60.00", "C B 40.00", "D PIS 1.65", "C PISR 1.65", "D COF 7.60", "C COFR 7.60"}},
        {"purchase with PIS and COFINS", [] {
             TDadosDaProvisao d = Base(false, 100);
             d.PIS = 1.65;
             d.COFINS = 7.6;
             d.ContaPIS = QStringLiteral("PIS");
             d.ContaCOFINS = QStringLiteral("COF");
             std::vector<TLinhaContabil> l = ProvisaoPadrao(d);
             // Has to follow ProvisaoPadrao, because it lowers the category lines that recipe
             // made: 100 - 1.65 - 7.60 = 90.75, split 54.45 and 36.30. A purchase posts no line to
             // collect, so those accounts may stay empty.
             ProvisaoPISCOFINS(l, d);
             return l;
         },
         {"C X 100.00", "D A 54.45", "D B 36.30", "D PIS 1.65", "D COF 7.60"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<TLinhaContabil> linhas = c.receita();
        EXPECT_EQ(Texto(linhas), c.esperado);
        // The tolerance covers only binary rounding in the sums and is far below a cent, so a
        // recipe that loses a cent fails here.
        EXPECT_NEAR(Lado(linhas, u'D'), Lado(linhas, u'C'), 1e-9);
    }
}

// The autonomous worker's and the scholarship's recipes serve payables only.
TEST(LancamentosDaProvisao, AutonomoEBolsaSoAPagar)
{
    // The input is otherwise complete, so the direction is what the two recipes refuse.
    const TDadosDaProvisao d = Base(true, 100);
    try {
        ProvisaoRPA(d);
        // Reached only when the recipe does not throw. It records a failure without leaving the
        // test, so the second recipe is still checked.
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Contabilização de RPA só pode ser usada para documentos a pagar"));
    }
    try {
        ProvisaoBolsa(d);
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Contabilização de bolsas só pode ser usada para documentos a pagar"));
    }
}

// Lines split by the document's cost centres in their proportions, the rounding on the last
// share, so each line's parts add up to it; a line that names a cost centre keeps it; equal
// side, account and cost centre merge afterwards.
TEST(LancamentosDaProvisao, DistribuicaoPorCentrosDeCusto)
{
    // Like Texto but with the cost centre added; an empty centre shows as two spaces in a row, as
    // in "C 21  100.00".
    const auto texto = [](const std::vector<TLinhaContabil> &linhas) {
        QStringList r;
        for (const TLinhaContabil &l : linhas)
            r << QStringLiteral("%1 %2 %3 %4").arg(l.DebitoCredito).arg(l.Conta, l.CentroDeCusto).arg(l.Valor, 0, 'f', 2);
        return r.join(u'|').toStdString();
    };
    // The credit of 100 equals the debits of 70 and 30, so the split can be checked for balance.
    // Only the last line names a cost centre.
    const std::vector<TLinhaContabil> linhas = {{QStringLiteral("21"), u'C', 100, {}, QStringLiteral("Cadastro")},
                                                {QStringLiteral("31"), u'D', 70, {}, QStringLiteral("Categoria")},
                                                {QStringLiteral("32"), u'D', 30, {}, QStringLiteral("Categoria"), QStringLiteral("FIX")}};
    struct Caso {
        const char *nome;
        std::vector<std::pair<QString, double>> centros;
        // The weights are relative, so a single centre of 500 still takes exactly the line's
        // value. For thirds, 70 becomes 23.33, 23.33 and 23.34, and with no centres the lines come
        // back whole.
        std::string resultado;
    } casos[] = {
        {"thirds", {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}},
         "C 21 A 33.33|C 21 B 33.33|C 21 C 33.34|D 31 A 23.33|D 31 B 23.33|D 31 C 23.34|D 32 FIX 30.00"},
        {"one cost centre", {{QStringLiteral("A"), 500}}, "C 21 A 100.00|D 31 A 70.00|D 32 FIX 30.00"},
        {"none", {}, "C 21  100.00|D 31  70.00|D 32 FIX 30.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = DistribuirPorCentrosDeCusto(linhas, c.centros);
        EXPECT_EQ(texto(r), c.resultado);
        EXPECT_NEAR(Lado(r, u'D'), Lado(r, u'C'), 0.001);
    }
    // Cost centres "A" and "a" count as equal, so 10 and 15 merge into 25 at the first line's
    // place and with its spelling. The credit on account 31 is not netted against the debits, and
    // centre B stays apart.
    const std::vector<TLinhaContabil> repetidas = {{QStringLiteral("31"), u'D', 10, {}, {}, QStringLiteral("A")},
                                                   {QStringLiteral("21"), u'C', 25, {}, {}, QStringLiteral("A")},
                                                   {QStringLiteral("31"), u'D', 15, {}, {}, QStringLiteral("a")},
                                                   {QStringLiteral("31"), u'C', 5, {}, {}, QStringLiteral("A")},
                                                   {QStringLiteral("31"), u'D', 5, {}, {}, QStringLiteral("B")}};
    EXPECT_EQ(texto(Agrupar(repetidas)), "D 31 A 25.00|C 21 A 25.00|C 31 A 5.00|D 31 B 5.00");
}

} // namespace
