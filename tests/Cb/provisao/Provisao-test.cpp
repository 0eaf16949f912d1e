// The provision builders on plain inputs: each kind's lines, balanced, with the accounts the rules
// and the branch give; the dispatch of every kind and the rebuild's outcomes.
#include "Cb/provisao/Provisao.h"
#include "Cb/motor/Tabelas.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

using namespace ctb::provisao;

namespace {

// Flattens each line to side, account, value with two decimals and type, so one list comparison
// checks content and order together. Cost centre and history are left out, and tests that care
// about them read the fields directly. A line whose type is empty ends in a space, as in "D CATIN
// 200.00 ", so the expected texts must keep that space.
QStringList Texto(const std::vector<TLinhaDaProvisao> &linhas)
{
    QStringList r;
    for (const TLinhaDaProvisao &l : linhas)
        r << QStringLiteral("%1 %2 %3 %4").arg(l.Lado).arg(l.Conta).arg(l.Valor, 0, 'f', 2).arg(l.Tipo);
    return r;
}

// Adds the values by side, where anything but 'D' counts as credit, and accepts a difference under
// half a cent. The check on each value stops a negative amount from balancing the entry unnoticed.
// An empty list passes as 0 against 0, so a test that needs lines must check for them separately.
void Equilibrado(const std::vector<TLinhaDaProvisao> &linhas, const char *caso)
{
    double d = 0, c = 0;
    for (const TLinhaDaProvisao &l : linhas) {
        EXPECT_GE(l.Valor, 0) << caso;
        (l.Lado == u'D' ? d : c) += l.Valor;
    }
    EXPECT_NEAR(d, c, 0.005) << caso;
}

// Builds a branch whose account columns hold a shortened form of their own names, so an expected
// line shows which column it was read from. "CODCTAdoICMS" loses 8 characters and becomes "ICMS";
// "CODCTASimplesRemessaAtivo" loses 6 and becomes "SimplesRemessaAtivo". The prefix separates two
// branches in one entry, such as "o." and "d." in the transfers.
TFilialDaProvisao Filial(const QString &codigo, const QString &prefixo = {})
{
    TFilialDaProvisao f;
    f.Codigo = codigo;
    for (const char *c : {"CODCTA", "CODCTAdoICMS", "CODCTAdoICMSaRECOLHER", "CODCTAdoICMSaRECUPERAR", "CODCTAdoICMSST", "CODCTAdoICMSSTaRECOLHER",
                          "CODCTAdoIPI", "CODCTAdoIPIaRECOLHER", "CODCTAdoIPIaRECUPERAR", "CODCTAdoPISnaVENDA", "CODCTAdoPISaRECOLHER",
                          "CODCTAdoPISaRECUPERAR", "CODCTAdoCOFINSnaVENDA", "CODCTAdoCOFINSaRECOLHER", "CODCTAdoCOFINSaRECUPERAR", "CODCTAdoCMV",
                          "CODCTASimplesRemessaPassivo", "CODCTASimplesRemessaAtivo"})
        f.Colunas[QString::fromUtf8(c)] = prefixo + QString::fromUtf8(c).mid(QString::fromUtf8(c).startsWith(u"CODCTAdo") ? 8 : 6);
    // Cutting 6 characters from "CODCTA" leaves nothing, so the loop stored only the prefix here;
    // this gives the stock account a visible name, EST. It has to come after the loop, which would
    // overwrite it.
    f.Colunas[QStringLiteral("CODCTA")] = prefixo + QStringLiteral("EST");
    f.Colunas[QStringLiteral("HistoricoICMSARecolher")] = QStringLiteral("'icms a recolher'");
    return f;
}

// A payable of one category "A" on one cost centre, the person's accounts "FOR" and "CLI".
TEntradaDaProvisao Documento(int tipo, bool receber, double valor)
{
    TEntradaDaProvisao e;
    e.Tipo = tipo;
    e.Receber = receber;
    e.Valor = valor;
    // Base, the one category and the one cost centre all carry the full value, so a plain document
    // has nothing to split or round. Cases that need a split replace Base, Categorias or Centros
    // after this call.
    e.Base = valor;
    // Person 7 is the one the account lookup below knows by name. Other numbers come back as "P"
    // and the number, which is how collector 40 appears as P40 in the RPA cases.
    e.Cadastro = 7;
    e.Categorias = {{QStringLiteral("A"), valor}};
    e.Centros = {{QStringLiteral("01"), valor, {}, 0}};
    e.ContaIndefinida = QStringLiteral("999");
    e.HistoricoRC = QStringLiteral("'Provisão RC'");
    e.HistoricoPG = QStringLiteral("'Provisão PG'");
    e.HistoricoSaiEA = QStringLiteral("'Saída ' + 'EA'");
    e.ISSaRecolher = QStringLiteral("ISSREC");
    e.Filial = Filial(QStringLiteral("F1"));
    // The account is the category code after "CAT", so a tax withheld under category "IR" is
    // expected on CATIR. The second argument is ignored, so these accounts do not vary with it.
    e.ContaDaCategoria = [](const QString &categoria, const QString &) { return QStringLiteral("CAT") + categoria; };
    e.ContaDoCadastro = [](bool cliente, int cadastro, const QString &) {
        return cadastro == 7 ? (cliente ? QStringLiteral("CLI") : QStringLiteral("FOR")) : QStringLiteral("P%1").arg(cadastro);
    };
    e.AdiantamentoDoCadastro = [](bool, int, const QString &) { return QStringLiteral("ADT"); };
    // Asset and category both enter the account: asset 1 under category A gives BEM1A. Lines for
    // different assets or categories therefore stay distinguishable in the expected lists.
    e.ContaDoBem = [](int bem, const QString &categoria) { return QStringLiteral("BEM%1%2").arg(bem).arg(categoria); };
    // The two stored accounts hold the same texts the lookups above can give, CLI and ADT. An
    // expected line with either text therefore does not show which of the two sources supplied it.
    e.ContaGuardadaDoCadastro = QStringLiteral("CLI");
    e.AdiantamentoGuardadoDoCadastro = QStringLiteral("ADT");
    // A template "'text'" evaluates to its text; anything else to itself.
    e.Avaliar = [](const QString &m) {
        // Removing the joins first turns "'Saída ' + 'EA'" into "'Saída EA'", and dropping the
        // outer quotes then gives "Saída EA". Only this one form of concatenation is understood; a
        // template with other operators would come back unevaluated.
        QString r = m;
        r.remove(QStringLiteral("' + '"));
        return r.startsWith(u'\'') && r.endsWith(u'\'') ? r.mid(1, r.size() - 2) : r;
    };
    return e;
}

// One named case. The document is held as a function and built when the loop reaches it, so a case
// can adjust its own copy without touching the next one's.
struct Caso {
    const char *nome;
    std::function<TEntradaDaProvisao()> documento;
    QStringList esperado;
};

// Runs the cases through the rebuild, comparing the exact lines and then the balance. Both checks
// are non-fatal, so a wrong case does not hide the ones after it, and the message names the case
// and the builder that was chosen.
void Conferir(const std::vector<Caso> &casos)
{
    for (const Caso &c : casos) {
        const TResultadoDaProvisao r = Reconstruir(c.documento());
        EXPECT_EQ(Texto(r.Linhas), c.esperado) << c.nome << " (" << r.Construtor.toStdString() << ")";
        Equilibrado(r.Linhas, c.nome);
    }
}

} // namespace

TEST(Provisao, SaidasParaConsumoRetornosEBens)
{
    // The two items, 100 on asset 1 and 200 on asset 2, add up to TotalItens. The parameter picks
    // the counterpart of the category: with "S" the stock account EST takes the whole 300, with
    // "N" the assets take their items' values.
    const auto saida = [](const char *parametro, int tipo) {
        TEntradaDaProvisao e = Documento(tipo, false, 300);
        e.TotalItens = 300;
        e.DespesaSaidaConsumo = QString::fromUtf8(parametro);
        e.Itens = {{100, 1}, {200, 2}};
        return e;
    };
    Conferir({
        {"exit to the categories from stock", [&] { return saida("S", 13); }, {"D CATA 300.00 Categoria", "C EST 300.00 Consumo: Filial"}},
        {"exit to two assets", [&] { return saida("N", 13); },
         {"D BEM1A 100.00 Consumo: Bem", "D BEM2A 200.00 Consumo: Bem", "C CATA 300.00 Categoria"}},
        {"two items on one asset merge",
         [&] {
             TEntradaDaProvisao e = saida("N", 10);
             // Both items resolve to the same account, BEM1A, so one line of 300.00 is expected
             // instead of 100.00 and 200.00.
             e.Itens = {{100, 1}, {200, 1}};
             return e;
         },
         {"D BEM1A 300.00 Consumo: Bem", "C CATA 300.00 Categoria"}},
        {"a return mirrors the exit", [&] { return saida("N", 18); },
         {"D CATA 300.00 Categoria", "C BEM1A 100.00 Consumo: Bem", "C BEM2A 200.00 Consumo: Bem"}},
        {"a return from stock", [&] { return saida("S", 18); }, {"D EST 300.00 Retorno: Filial", "C CATA 300.00 Categoria"}},
        {"two categories over two assets, the rest on the last line",
         [&] {
             TEntradaDaProvisao e = saida("N", 46);
             e.Categorias = {{QStringLiteral("A"), 100}, {QStringLiteral("B"), 200}};
             // Each asset carries a third of each category: 100 * 100 / 300 = 33.33 of A and 200 *
             // 100 / 300 = 66.67 of B. That makes 100.00 per asset and 300.00 over the three,
             // equal to the two category credits.
             e.Itens = {{100, 1}, {100, 2}, {100, 3}};
             return e;
         },
         {"D BEM1A 33.33 Consumo: Bem", "D BEM1B 66.67 Consumo: Bem", "D BEM2A 33.33 Consumo: Bem", "D BEM2B 66.67 Consumo: Bem",
          "D BEM3A 33.33 Consumo: Bem", "D BEM3B 66.67 Consumo: Bem", "C CATA 100.00 Categoria", "C CATB 200.00 Categoria"}},
    });

    // The histories: the exit's template evaluated; a return's is "Retorno - " before that text,
    // its stock line the fixed text.
    TEntradaDaProvisao e = saida("N", 18);
    for (const TLinhaDaProvisao &l : Reconstruir(e).Linhas)
        EXPECT_EQ(l.Historico, QStringLiteral("Retorno - Saída EA")) << l.Tipo.toStdString();
    e = saida("S", 13);
    // Index 0 is the category's debit and index 1 the stock credit, in the order the first case
    // above fixes. The category line takes the evaluated template, the stock line a fixed text.
    const auto linhas = Reconstruir(e).Linhas;
    EXPECT_EQ(linhas[0].Historico, QStringLiteral("Saída EA"));
    EXPECT_EQ(linhas[1].Historico, QString::fromUtf8("Saída para consumo"));
    e = saida("S", 18);
    // On a return the sides swap, so the stock line is now the debit and comes first.
    EXPECT_EQ(Reconstruir(e).Linhas[0].Historico, QString::fromUtf8("Retorno de saída para consumo"));

    // An item without an asset takes the undefined marker, for the entry's check to refuse.
    e = saida("N", 13);
    // Asset 0 makes the lookup set just below return an empty account, and the line then falls
    // back to ContaIndefinida, 999. The entry still balances, so the missing asset shows only in
    // the account.
    e.Itens = {{300, 0}};
    e.ContaDoBem = [](int bem, const QString &) { return bem > 0 ? QStringLiteral("BEM") : QString(); };
    EXPECT_EQ(Texto(Reconstruir(e).Linhas), (QStringList{"D 999 300.00 Consumo: Bem", "C CATA 300.00 Categoria"}));
    // With the marker empty as well there is no account left to post to, and the rebuild has to
    // raise instead of giving a line without one.
    e.ContaIndefinida.clear();
    EXPECT_THROW(Reconstruir(e), std::exception);
}

TEST(Provisao, ServicosERetencoes)
{
    // A document with 50 of ISS under category ISS. Who withholds it is left unset here; the cases
    // turn on the document's or the company's flag, and that decides which ISS lines appear.
    const auto servico = [](int tipo, bool receber, double valor) {
        TEntradaDaProvisao e = Documento(tipo, receber, valor);
        // Retidos is indexed by the tax's enumerator, so the conversion to size_t is needed. ISS
        // is the last of the seven slots, which other tests also fill by bare number.
        e.Retidos[size_t(TImpostoRetido::ISS)] = {50, QStringLiteral("ISS")};
        e.ColetorISS = 30;
        return e;
    };
    Conferir({
        {"service sold, ISS not withheld", [&] { return servico(1, true, 1000); },
         {"D CLI 950.00 Cadastro", "D CATISS 50.00 ISS", "C CATA 950.00 Categoria", "C ISSREC 50.00 ISS a recolher"}},
        {"service sold, the customer withholds the ISS",
         [&] {
             TEntradaDaProvisao e = servico(1, true, 1000);
             // When the customer withholds, the company owes no ISS: the ISSREC credit goes away
             // and the category is credited in full. The debits stay 950 + 50 = 1000, now against
             // the single credit of 1000.
             e.RetemISSDocumento = true;
             return e;
         },
         {"D CLI 950.00 Cadastro", "D CATISS 50.00 ISS", "C CATA 1000.00 Categoria"}},
        {"service taken through the supplier",
         [&] {
             TEntradaDaProvisao e = servico(4, false, 1000);
             e.RetemISSEmpresa = true;
             // The withheld total, 15 + 50 = 65, passes through the supplier's account. The
             // category and the supplier debit give 935 + 65 = 1000, against 935 to the supplier
             // and 65 to the two taxes.
             e.RetencaoFornecedor = true;
             e.Retidos[size_t(TImpostoRetido::IRRF)] = {15, QStringLiteral("IR")};
             return e;
         },
         {"D CATA 935.00 Categoria", "D FOR 65.00 Cadastro", "C FOR 935.00 Cadastro", "C CATIR 15.00 IRRF", "C CATISS 50.00 ISS"}},
        {"service taken, the supplier posts no provision",
         [&] {
             TEntradaDaProvisao e = servico(4, false, 65);
             // Valor is just the withheld 15 + 50 = 65, while Base keeps the service's 1000. With
             // the provision off no supplier line is expected, and the category is debited for the
             // withholdings alone.
             e.Base = 1000;
             e.RetemISSEmpresa = true;
             e.ProvisaoDoCadastro = false;
             e.Retidos[size_t(TImpostoRetido::IRRF)] = {15, QStringLiteral("IR")};
             return e;
         },
         {"D CATA 65.00 Categoria", "C CATIR 15.00 IRRF", "C CATISS 50.00 ISS"}},
        {"the seven taxes in their order",
         [&] {
             TEntradaDaProvisao e = Documento(4, false, 1000);
             e.RetemISSEmpresa = true;
             const char *c[] = {"IR", "TF", "CS", "CO", "PI", "IN", "IS"};
             // Amounts 1 to 7 and distinct categories make a swapped slot visible in the expected
             // list. They add up to 28, which leaves 1000 - 28 = 972 for the supplier.
             for (size_t i = 0; i < 7; ++i)
                 e.Retidos[i] = {double(i + 1), QString::fromUtf8(c[i])};
             return e;
         },
         {"D CATA 1000.00 Categoria", "C FOR 972.00 Cadastro", "C CATIR 1.00 IRRF", "C CATTF 2.00 TF", "C CATCS 3.00 CSLL",
          "C CATCO 4.00 COFINS", "C CATPI 5.00 PIS", "C CATIN 6.00 INSS", "C CATIS 7.00 ISS"}},
        {"RPA with the provision",
         [&] {
             TEntradaDaProvisao e = Documento(5, false, 1200);
             e.ColetorINSS = 40;
             e.Retidos[size_t(TImpostoRetido::INSS)] = {200, QStringLiteral("IN")};
             // Two INSS amounts are treated differently. The 200 is debited to its own category
             // and credited to collector P40, leaving 1200 - 200 = 1000 on category A; the 110
             // comes out of the person's share, 1000 - 110 = 890.
             e.INSSAutonomo = {110, QStringLiteral("AU")};
             return e;
         },
         {"D CATIN 200.00 ", "D CATA 1000.00 Categoria", "C P40 200.00 Cadastro", "C FOR 890.00 Cadastro", "C CATAU 110.00 "}},
        {"RPA without the provision names its withholdings",
         [&] {
             // The value is now only 200 + 110 = 310. The person's credit disappears and category
             // A is debited for the 110 alone, while the INSS lines, untyped in the case before,
             // carry a type.
             TEntradaDaProvisao e = Documento(5, false, 310);
             e.ProvisaoDoCadastro = false;
             e.ColetorINSS = 40;
             e.Retidos[size_t(TImpostoRetido::INSS)] = {200, QStringLiteral("IN")};
             e.INSSAutonomo = {110, QStringLiteral("AU")};
             return e;
         },
         {"D CATIN 200.00 INSS", "D CATA 110.00 Categoria", "C P40 200.00 Cadastro", "C CATAU 110.00 INSS do Autônomo"}},
        {"grant with IRRF",
         [&] {
             TEntradaDaProvisao e = Documento(38, false, 1000);
             // The withheld 75 reduces the person's credit to 925; the category still bears the
             // full 1000.
             e.Retidos[size_t(TImpostoRetido::IRRF)] = {75, QStringLiteral("IR")};
             return e;
         },
         {"D CATA 1000.00 Categoria", "C FOR 925.00 Cadastro", "C CATIR 75.00 IRRF"}},
        {"goods and services sold",
         [&] {
             TEntradaDaProvisao e = servico(42, true, 1180);
             e.ICM = 180;
             // The category holds 1000 without the ICMS of 180. The customer is debited 1180 - 180
             // - 50 = 950, and with ICMS and ISS on both sides each side closes at 1180.
             e.Categorias = {{QStringLiteral("A"), 1000}};
             return e;
         },
         {"D CLI 950.00 Cadastro", "D ICMS 180.00 ICMS na venda", "D CATISS 50.00 ISS", "C CATA 950.00 Categoria",
          "C ICMSaRECOLHER 180.00 ICMS a recolher na venda", "C ISSREC 50.00 ISS a recolher"}},
        {"goods and services bought",
         [&] {
             TEntradaDaProvisao e = servico(47, false, 1100);
             // The ISS lowers the supplier's credit, 1100 - 50 = 1050, while the recoverable ICMS
             // lowers the category's debit, 1100 - 100 = 1000.
             e.RetemISSEmpresa = true;
             e.ICM = 100;
             return e;
         },
         {"D CATA 1000.00 Categoria", "D ICMSaRECUPERAR 100.00 ICMS a recuperar na entrada", "C FOR 1050.00 Cadastro",
          "C CATISS 50.00 ISS"}},
        {"goods and services bought at a branch without ICMS credit",
         [&] {
             TEntradaDaProvisao e = servico(47, false, 1100);
             e.RetemISSEmpresa = true;
             e.ICM = 100;
             // With "N" the ICMS is not recovered, so its line goes and the 100 returns to the
             // category, 1100 in all. Left unset, as in the case before, the column lets the
             // credit be posted.
             e.Filial.Colunas[QStringLiteral("ContabilizarICMSEntrada")] = QStringLiteral("N");
             return e;
         },
         {"D CATA 1100.00 Categoria", "C FOR 1050.00 Cadastro", "C CATISS 50.00 ISS"}},
    });

    // An RPA or a grant on a receivable is refused before any line.
    for (int tipo : {5, 38}) {
        TEntradaDaProvisao e = Documento(tipo, true, 100);
        // The sink is passed in by the test because a rebuild that raises returns no result to
        // look at. Being empty afterwards shows that the refusal came before the first line was
        // added.
        TSumidouroDeLinhas s;
        EXPECT_THROW(Reconstruir(e, s), std::exception) << tipo;
        EXPECT_TRUE(s.Linhas().empty()) << tipo;
    }
}

TEST(Provisao, MercadoriasTransferenciasERemessas)
{
    // A purchase of 1100 with IPI of 50 included. Both taxes leave the category for accounts to
    // recover, so with ICMS of 100 the category keeps 1100 - 100 - 50 = 950 and the supplier is
    // credited the full 1100.
    const auto compra = [](double icmsEntrada) {
        TEntradaDaProvisao e = Documento(7, false, 1100);
        e.ICM = icmsEntrada;
        e.IPI = 50;
        return e;
    };
    Conferir({
        {"purchase", [&] { return compra(100); },
         {"D CATA 950.00 Categoria", "D ICMSaRECUPERAR 100.00 ICMS a recuperar na entrada", "D IPIaRECUPERAR 50.00 IPI a recuperar na entrada",
          "C FOR 1100.00 Cadastro"}},
        {"purchase at a branch without ICMS credit",
         [&] {
             TEntradaDaProvisao e = compra(100);
             // Only the ICMS credit depends on this column. The IPI of 50 is still recovered, so
             // the category takes 1100 - 50 = 1050.
             e.Filial.Colunas[QStringLiteral("ContabilizarICMSEntrada")] = QStringLiteral("N");
             return e;
         },
         {"D CATA 1050.00 Categoria", "D IPIaRECUPERAR 50.00 IPI a recuperar na entrada", "C FOR 1100.00 Cadastro"}},
        {"purchase into stock",
         [&] {
             TEntradaDaProvisao e = compra(100);
             // For a purchase this "S" moves the net 950 from the category to the stock account;
             // the tax and supplier lines stay as they were.
             e.DespesaSaidaConsumo = QStringLiteral("S");
             return e;
         },
         {"D EST 950.00 Consumo: Filial", "D ICMSaRECUPERAR 100.00 ICMS a recuperar na entrada",
          "D IPIaRECUPERAR 50.00 IPI a recuperar na entrada", "C FOR 1100.00 Cadastro"}},
        {"sale with cost and discount outside the invoice",
         [&] {
             TEntradaDaProvisao e = Documento(14, true, 1300);
             e.ICM = 100;
             e.Custo = 150;
             // ICMS, cost and discount are posted as pairs of their own, so customer and category
             // each get 1300 - 100 - 150 - 50 = 1000 and the entry still adds up to 1300.
             e.DescontoNaoIncluso = 50;
             return e;
         },
         {"D CLI 1000.00 Cadastro", "D ICMS 100.00 ICMS na venda", "D CMV 150.00 CMV na saída",
          "D SimplesRemessaPassivo 50.00 Simples Remessa Passivo", "C CATA 1000.00 Categoria", "C ICMSaRECOLHER 100.00 ICMS a recolher na venda",
          "C EST 150.00 Estoque", "C SimplesRemessaAtivo 50.00 Simples Remessa Ativo"}},
        {"sale return with PIS and COFINS",
         [&] {
             TEntradaDaProvisao e = Documento(19, true, 1000);
             e.ICM = 100;
             e.PIS = 10;
             e.COFINS = 20;
             // The taxes run opposite to a sale: the accounts to collect are debited and those on
             // the sale credited. Category and customer each take 1000 - 100 - 10 - 20 = 870.
             e.ContabilizarPISCOFINS = true;
             return e;
         },
         {"D CATA 870.00 Categoria", "D ICMSaRECOLHER 100.00 ICMS a recolher no retorno", "D PISaRECOLHER 10.00 PIS a recolher na venda",
          "D COFINSaRECOLHER 20.00 COFINS a recolher na venda", "C CLI 870.00 Cadastro", "C ICMS 100.00 ICMS no retorno",
          "C PISnaVENDA 10.00 PIS na venda", "C COFINSnaVENDA 20.00 COFINS na venda"}},
        {"return to the supplier that left a credit",
         [&] {
             TEntradaDaProvisao e = Documento(20, true, 500);
             // The debit of 500 goes to the person's advance account, ADT. The category is
             // credited 500 - 50 = 450 and the ICMS the other 50.
             e.CreditoGerado = true;
             e.ICM = 50;
             return e;
         },
         {"D ADT 500.00 Adiantamento", "C CATA 450.00 Categoria", "C ICMSaRECOLHER 50.00 ICMS a recolher na devolução"}},
        {"transfer of 1,000.00 with ICMS 120.00",
         [&] {
             TEntradaDaProvisao e = Documento(15, false, 1000);
             e.ICM = 120;
             e.Origem = Filial(QStringLiteral("F1"), QStringLiteral("o."));
             e.Destino = Filial(QStringLiteral("F2"), QStringLiteral("d."));
             // Each location posts to its own accounts, so the prefixes show which branch a line
             // came from. Both stock lines are net of ICMS, 1000 - 120 = 880.
             e.Destino.CentroDeTransferencia = QStringLiteral("02");
             return e;
         },
         {"D d.EST 880.00 Transferência: Destino", "D d.ICMSaRECUPERAR 120.00 Transferência: ICMS destino",
          "C o.EST 880.00 Transferência: Origem", "C o.ICMSaRECOLHER 120.00 Transferência: ICMS origem"}},
        {"transfer from a branch without ICMS credit",
         [&] {
             TEntradaDaProvisao e = Documento(11, false, 1000);
             e.ICM = 120;
             e.Origem = Filial(QStringLiteral("F1"), QStringLiteral("o."));
             // Only the origin changes: its ICMS line goes and its stock is credited the full
             // 1000. The destination, where the column is unset, still splits into 880 and 120.
             e.Origem.Colunas[QStringLiteral("ContabilizarICMSEntrada")] = QStringLiteral("N");
             e.Destino = Filial(QStringLiteral("F2"), QStringLiteral("d."));
             return e;
         },
         {"D d.EST 880.00 Transferência: Destino", "D d.ICMSaRECUPERAR 120.00 Transferência: ICMS destino",
          "C o.EST 1000.00 Transferência: Origem"}},
        {"simple remittance received",
         [&] {
             TEntradaDaProvisao e = Documento(28, false, 400);
             // A remittance posts between the branch's two remittance accounts and needs no
             // category, so this flag does not stop it.
             e.SemClassificacao = true;
             return e;
         },
         {"D SimplesRemessaAtivo 400.00 Simples Remessa Ativo", "C SimplesRemessaPassivo 400.00 Simples Remessa Passivo"}},
        {"simple remittance sent with ICMS",
         [&] {
             TEntradaDaProvisao e = Documento(28, true, 400);
             e.ICM = 40;
             return e;
         },
         {"D SimplesRemessaPassivo 360.00 Simples Remessa Passivo", "D ICMS 40.00 ICMS na venda",
          "C SimplesRemessaAtivo 360.00 Simples Remessa Ativo", "C ICMSaRECOLHER 40.00 ICMS a recolher na venda"}},
        {"freight bought with ICMS ST",
         [&] {
             TEntradaDaProvisao e = Documento(7, false, 1000);
             e.AquisicaoDeTransporte = true;
             e.ICM = 120;
             // The ST of 30 is kept back from the carrier, 1000 - 30 = 970, and credited to its
             // own category. The ordinary ICMS of 120 lowers the category's debit to 880.
             e.ICMSSTFrete = {30, QStringLiteral("ST")};
             return e;
         },
         {"D CATA 880.00 Categoria", "D ICMSaRECUPERAR 120.00 ICMS a recuperar na entrada", "C FOR 970.00 Cadastro",
          "C CATST 30.00 "}},
    });

    // The transfer's cost centres are the locations' own.
    TEntradaDaProvisao e = Documento(15, false, 1000);
    e.Destino = Filial(QStringLiteral("F2"));
    e.Destino.CentroDeTransferencia = QStringLiteral("02");
    e.Origem = Filial(QStringLiteral("F1"));
    const auto linhas = Reconstruir(e).Linhas;
    // Without ICMS a transfer has just the two stock lines. The check must be fatal, since the
    // next lines index into the list.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].CentroDeCusto, QStringLiteral("02"));
    // The origin has no transfer centre, and its line stays empty; the document's own centre "01"
    // is not used in its place.
    EXPECT_TRUE(linhas[1].CentroDeCusto.isEmpty());
}

TEST(Provisao, DesfechosDaReconstrucao)
{
    struct CasoDeDesfecho {
        const char *nome;
        // Changes the plain payable in place, so each case states only what differs from an
        // ordinary document of 100.
        std::function<void(TEntradaDaProvisao &)> ajuste;
        TDesfecho desfecho;
    };
    const std::vector<CasoDeDesfecho> casos = {
        {"an ordinary payable", [](TEntradaDaProvisao &) {}, TDesfecho::Linhas},
        {"cancelled keeps its lines", [](TEntradaDaProvisao &e) { e.Situacao = QStringLiteral("C"); }, TDesfecho::Manter},
        {"cancelled without value keeps them too", [](TEntradaDaProvisao &e) { e.Situacao = QStringLiteral("C"); e.Valor = 0; }, TDesfecho::Manter},
        {"value 0 clears them", [](TEntradaDaProvisao &e) { e.Valor = 0; }, TDesfecho::Limpar},
        {"no categories, no entry", [](TEntradaDaProvisao &e) { e.SemClassificacao = true; }, TDesfecho::Manter},
        {"no categories, a remittance posts",
         [](TEntradaDaProvisao &e) {
             // The same flag gives Manter on the ordinary payable above; kind 29 alone turns the
             // outcome into Linhas.
             e.SemClassificacao = true;
             e.Tipo = 29;
         },
         TDesfecho::Linhas},
        {"no categories, a posted remittance does not",
         [](TEntradaDaProvisao &e) {
             e.SemClassificacao = true;
             e.Tipo = 29;
             // The value "N" is what keeps this remittance from posting; with the field untouched,
             // the case before posts its lines.
             e.NaoContabilizarSimplesRemessa = QStringLiteral("N");
         },
         TDesfecho::Manter},
        {"provision off: a header without lines", [](TEntradaDaProvisao &e) { e.ProvisaoDoCadastro = false; }, TDesfecho::SemLinhas},
        {"accounting off: nothing", [](TEntradaDaProvisao &e) { e.Contabiliza = false; }, TDesfecho::Nada},
        {"an invoice's destination: nothing", [](TEntradaDaProvisao &e) { e.DestinoDeFatura = true; }, TDesfecho::Nada},
        {"a kind without builder lines", [](TEntradaDaProvisao &e) { e.Tipo = 40; }, TDesfecho::SemLinhas},
    };
    for (const CasoDeDesfecho &c : casos) {
        TEntradaDaProvisao e = Documento(7, false, 100);
        c.ajuste(e);
        // The outcomes are compared as int, which lets a failure print them as numbers.
        EXPECT_EQ(int(Reconstruir(e).Desfecho), int(c.desfecho)) << c.nome;
    }

    // Refusals: the invoice's destination asked by the operator, a kind nobody knows (named).
    TEntradaDaProvisao e = Documento(7, false, 100);
    e.DestinoDeFatura = true;
    // The same invoice destination gave Nada, silently, in the table above. Asked for by the
    // operator, it has to raise instead.
    e.PeloRotulo = true;
    EXPECT_THROW(Reconstruir(e), std::exception);
    e = Documento(49, false, 100);
    // The message is checked as well as the exception: it must contain the kind's number. A
    // rebuild that returns normally reaches ADD_FAILURE and fails.
    try {
        Reconstruir(e);
        ADD_FAILURE() << "kind 49 posted";
    } catch (const std::exception &x) {
        EXPECT_NE(QString::fromUtf8(x.what()).indexOf(QStringLiteral("49")), -1) << x.what();
    }

    // The advance write-off: the person's account against his advance account, not split.
    e = Documento(7, false, 100);
    e.UsarAdiantamento = true;
    // The write-off adds a pair of 40 beside the provision and does not reduce it: the supplier is
    // still credited 100, and each side totals 140.
    e.Adiantamentos = 40;
    EXPECT_EQ(Texto(Reconstruir(e).Linhas), (QStringList{"D CATA 100.00 Categoria", "D CLI 40.00 Baixa adiantamento: Cadastro",
                                                          "C FOR 100.00 Cadastro", "C ADT 40.00 Baixa adiantamento"}));
    // A purchase's PIS and COFINS come out of its categories into their accounts to recover.
    e = Documento(7, false, 100);
    e.ContabilizarPISCOFINS = true;
    e.PIS = 1.65;
    // The category keeps 100 - 1.65 - 7.60 = 90.75, and the supplier's credit does not change.
    e.COFINS = 7.6;
    EXPECT_EQ(Texto(Reconstruir(e).Linhas),
              (QStringList{"D CATA 90.75 Categoria", "D PISaRECUPERAR 1.65 PIS a recuperar na entrada",
                           "D COFINSaRECUPERAR 7.60 COFINS a recuperar na entrada", "C FOR 100.00 Cadastro"}));
}

TEST(Provisao, CentrosDeCustoEArredondamento)
{
    // Split over three cost centres, the rest on the last; a category tied to one row takes it whole.
    TEntradaDaProvisao e = Documento(0, false, 100);
    e.Centros = {{QStringLiteral("01"), 1, {}, 0}, {QStringLiteral("02"), 1, {}, 0}, {QStringLiteral("03"), 1, {}, 0}};
    // Centre values are shares of Base, so 1 of 3 gives 33.33 of the 100. The last centre takes
    // what remains, 33.34. Both accounts leave the odd cent on centre 03, so each centre balances
    // by itself.
    e.Base = 3;
    auto linhas = Reconstruir(e).Linhas;
    QStringList r;
    for (const auto &l : linhas)
        r << QStringLiteral("%1 %2 %3 %4").arg(l.Lado).arg(l.Conta).arg(l.CentroDeCusto).arg(l.Valor, 0, 'f', 2);
    EXPECT_EQ(r, (QStringList{"D CATA 01 33.33", "D CATA 02 33.33", "D CATA 03 33.34", "C FOR 01 33.33", "C FOR 02 33.33", "C FOR 03 33.34"}));

    e = Documento(0, false, 100);
    e.Categorias = {{QStringLiteral("A"), 70}, {QStringLiteral("B"), 30}};
    // The third field ties the row of centre 01 to category B, which goes there whole with its 30.
    // Category A then has only the untied row, so all 70 fall on 02; a plain proportional split
    // would have put 21 of it on 01.
    e.Centros = {{QStringLiteral("01"), 30, QStringLiteral("B"), 0}, {QStringLiteral("02"), 70, {}, 0}};
    r.clear();
    for (const auto &l : Reconstruir(e).Linhas)
        if (l.Tipo == u"Categoria")
            r << QStringLiteral("%1 %2 %3").arg(l.Conta).arg(l.CentroDeCusto).arg(l.Valor, 0, 'f', 2);
    EXPECT_EQ(r, (QStringList{"CATA 02 70.00", "CATB 01 30.00"}));
}

TEST(Provisao, CadaLinhaDoDespachoFecha)
{
    // A document for each of the 22 rows: the row chosen and a balanced entry with lines (row 16 has none).
    struct Fixa {
        // The expected row number, counted from 1, so the table entry is at linha - 1.
        int linha;
        int tipo;
        bool receber;
        std::function<void(TEntradaDaProvisao &)> ajuste;
    };
    // The kind alone does not decide the row. Kind 28 goes to row 7 as a payable, to 13 as a
    // receivable and to 14 as a receivable with Terceiro set, so a changed condition can move a
    // document to another row.
    const std::vector<Fixa> fixas = {
        {1, 0, true, [](TEntradaDaProvisao &e) {
             e.TransferenciasAbertas = true;
             e.Transferencias = {{QStringLiteral("A"), QStringLiteral("01"), {{QStringLiteral("05"), 40, QStringLiteral("T"), 0}}}};
         }},
        {2, 1, true, [](TEntradaDaProvisao &e) { e.Retidos[6] = {5, QStringLiteral("IS")}; }},
        {3, 5, false, [](TEntradaDaProvisao &e) { e.Retidos[0] = {5, QStringLiteral("IR")}; }},
        {4, 39, false, [](TEntradaDaProvisao &e) { e.Retidos[0] = {5, QStringLiteral("IR")}; }},
        {5, 8, false, [](TEntradaDaProvisao &e) { e.ICM = 12; }},
        {6, 47, false, [](TEntradaDaProvisao &e) { e.Retidos[0] = {5, QStringLiteral("IR")}; }},
        {7, 28, false, [](TEntradaDaProvisao &) {}},
        {8, 9, false, [](TEntradaDaProvisao &) {}},
        {9, 29, true, [](TEntradaDaProvisao &) {}},
        {10, 10, false, [](TEntradaDaProvisao &e) { e.TotalItens = 100; e.Itens = {{100, 1}}; }},
        {11, 30, true, [](TEntradaDaProvisao &e) { e.ICM = 18; e.Custo = 40; }},
        {12, 42, true, [](TEntradaDaProvisao &e) { e.Retidos[6] = {5, QStringLiteral("IS")}; }},
        {13, 28, true, [](TEntradaDaProvisao &e) { e.ICM = 10; }},
        {14, 28, true, [](TEntradaDaProvisao &e) { e.Terceiro = true; e.ICM = 10; }},
        {15, 15, false, [](TEntradaDaProvisao &e) { e.Origem = Filial(QStringLiteral("F1"), QStringLiteral("o.")); e.Destino = Filial(QStringLiteral("F2"), QStringLiteral("d.")); }},
        {16, 12, false, [](TEntradaDaProvisao &) {}},
        {17, 20, true, [](TEntradaDaProvisao &e) { e.IPI = 5; }},
        {18, 18, false, [](TEntradaDaProvisao &e) { e.TotalItens = 100; e.DespesaSaidaConsumo = QStringLiteral("S"); }},
        {19, 19, true, [](TEntradaDaProvisao &e) { e.PIS = 1; e.COFINS = 2; e.ContabilizarPISCOFINS = true; }},
        {20, 24, false, [](TEntradaDaProvisao &e) { e.IPI = 5; }},
        {21, 21, true, [](TEntradaDaProvisao &e) { e.ICM = 12; }},
        {22, 27, false, [](TEntradaDaProvisao &) {}},
    };
    // Together with the count of distinct rows after the loop, this shows that no row is left
    // without a document. A row added to the table stops the test here until it gets one.
    ASSERT_EQ(fixas.size(), kDespacho.size());
    std::set<int> vistas;
    for (const Fixa &f : fixas) {
        TEntradaDaProvisao e = Documento(f.tipo, f.receber, 100);
        f.ajuste(e);
        SCOPED_TRACE(testing::Message() << "row " << f.linha);
        const TResultadoDaProvisao r = Reconstruir(e);
        EXPECT_EQ(r.LinhaDoDespacho, f.linha) << "kind " << f.tipo;
        vistas.insert(r.LinhaDoDespacho);
        Equilibrado(r.Linhas, kDespacho[size_t(f.linha - 1)].condicao);
        // The balance check accepts an empty list, so a row that lost its lines would pass it;
        // this makes row 16 the only one allowed to have none.
        EXPECT_EQ(r.Linhas.empty(), f.linha == 16) << "row " << f.linha;
    }
    EXPECT_EQ(vistas.size(), kDespacho.size());

    // Every kind of the table dispatches to a row and balances on a plain document.
    for (const TTipoDaProvisao &t : kTiposDaProvisao)
        for (bool receber : {false, true}) {
            TEntradaDaProvisao e = Documento(t.tipo, receber, 100);
            // Kinds that post by item need a total and an item to share the value over; here one
            // item on asset 1 carries it all.
            e.TotalItens = 100;
            e.Itens = {{100, 1}};
            // Kinds 5 and 38 are refused as receivables, as the services test shows; 39 is left
            // out with them, so these three run only as payables.
            if ((t.tipo == 5 || t.tipo == 38 || t.tipo == 39) && receber)
                continue;
            SCOPED_TRACE(testing::Message() << "kind " << t.tipo << (receber ? " receivable" : " payable"));
            // An exception is reported as a failure of this kind and the loop goes on, so one run
            // covers the whole table.
            try {
                Equilibrado(Reconstruir(e).Linhas, t.nome);
            } catch (const std::exception &x) {
                ADD_FAILURE() << x.what();
            }
        }
}

TEST(Provisao, UmaFalhaNaoDeixaLancamento)
{
    // The sink refuses its fourth line: the rebuild raises and gives no entry.
    class Falha : public TSumidouroDeLinhas {
    public:
        // Raises before handing the fourth line to the base class, so the sink keeps exactly the
        // three it had accepted.
        void Acrescentar(const TLinhaDaProvisao &l) override
        {
            if (Linhas().size() == 3)
                throw std::runtime_error("quarta linha");
            TSumidouroDeLinhas::Acrescentar(l);
        }
    };
    TEntradaDaProvisao e = Documento(7, false, 1100);
    // With ICMS and IPI the purchase has four lines: category, two taxes and supplier. The refused
    // one is the supplier's credit, so the failure falls where the entry is not yet balanced.
    e.ICM = 100;
    e.IPI = 50;
    Falha s;
    EXPECT_THROW(Reconstruir(e, s), std::runtime_error);
    // The lines already accepted stay in the sink; the rebuild does not remove them. What the
    // caller lacks is a result, so a sink that saw an exception must not be taken for an entry.
    EXPECT_EQ(s.Linhas().size(), 3u);
}

TEST(Provisao, TabelasDaProvisao)
{
    // 48 kinds, each once, 0 to 48 but 3.
    std::set<int> tipos;
    for (const TTipoDaProvisao &t : kTiposDaProvisao)
        tipos.insert(t.tipo);
    // Repeated kinds collapse in the set, so this counts distinct ones.
    EXPECT_EQ(tipos.size(), 48u);
    EXPECT_FALSE(TipoConhecido(3));
    EXPECT_TRUE(TipoConhecido(48));
    // The dispatch rows numbered in order, the last taking every kind.
    for (size_t i = 0; i < kDespacho.size(); ++i)
        EXPECT_EQ(kDespacho[i].numero, int(i + 1));
    EXPECT_TRUE(kDespacho.back().vale(TEntradaDaProvisao{}));
    // The withholdings' order.
    QStringList ordem;
    for (const auto &r : kOrdemDasRetencoes)
        ordem << QString::fromUtf8(r.tipo);
    // The same order gives the slots of Retidos, so the tests that write slot 0 for IRRF and slot
    // 6 for ISS depend on it.
    EXPECT_EQ(ordem, (QStringList{"IRRF", "TF", "CSLL", "COFINS", "PIS", "INSS", "ISS"}));
    // Every branch member a builder names is in the engine's table or is one of its own.
    int membros = int(ctb::kMembrosDaFilial.size() + kMembrosProprios.size());
    // Counts both lists together: adding or dropping a branch member in either one changes the sum
    // and has to be matched here.
    EXPECT_EQ(membros, 21);
    EXPECT_EQ(kLinhasDoEstoque.size(), 4u);
}
