// The instalment schedule: the cases the operations and the dialog give.
#include "Sf/parcelas/CalculaVencimentos.h"

#include "Repositorio/core/Excecoes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QSet>
#include <QSpinBox>

namespace vencimentos_teste {

// Checks how a total becomes a list of dated instalments, from the dialog's entries and from an
// operation's terms, and how a new value is spread over instalments that already exist. The
// schedule tests pass a base date, a total and a discount, and Conferir compares the result with a
// hand-written table row by row. The dialog is then run twice on one object to see what survives a
// failure. The last test works on a local dataset instead of a list. Dates are written day first
// through this helper.
QDate D(int d, int m, int y) { return QDate(y, m, d); }

// The defaults describe an ordinary open instalment, so most rows give only date and value; "R"
// marks the part that carries the discount.
struct Esperada {
    QDate vencimento;
    double valor;
    bool quitada = false;
    const char *situacao = "";
};

void Conferir(const std::vector<itmVcto> &lista, const std::vector<Esperada> &esperadas, const char *caso)
{
    // Stops here when the sizes differ, since the loop indexes both lists with the same i.
    ASSERT_EQ(lista.size(), esperadas.size()) << caso;
    double soma = 0;
    for (size_t i = 0; i < lista.size(); ++i) {
        EXPECT_EQ(lista[i].Vencimento, esperadas[i].vencimento) << caso << " parcela " << i;
        EXPECT_NEAR(lista[i].Valor, esperadas[i].valor, 1e-9) << caso << " parcela " << i;
        EXPECT_EQ(lista[i].Quitada, esperadas[i].quitada) << caso << " parcela " << i;
        EXPECT_EQ(lista[i].Situacao, QString::fromUtf8(esperadas[i].situacao)) << caso << " parcela " << i;
        soma += lista[i].Valor;
        // Every instalment is a sum of money: cents, never a fraction of one.
        EXPECT_NEAR(lista[i].Valor * 100, std::round(lista[i].Valor * 100), 1e-6) << caso << " parcela " << i;
    }
}

const AjusteDoDiaUtil semAjuste = [](const QDate &d) { return d; };

TEST(CalculaVencimentos, ParcelasPelaTela)
{
    struct Caso {
        const char *nome;
        EntradasDosVencimentos e;
        double total, desconto;
        std::vector<Esperada> esperadas;
        // Comes last with a default so that cases can leave it out; only the leap-day case sets
        // its own base.
        QDate base = D(31, 1, 2025);
    };
    const QDate base = D(31, 1, 2025);
    // The other entries are copied from this one, directly or through aVista, so a change here
    // reaches every case in the table.
    EntradasDosVencimentos mensalFixo;
    mensalFixo.Parcelas = 3;
    mensalFixo.ComEntrada = false;
    mensalFixo.Dia = DiaDoVencimento::Fixo;
    EntradasDosVencimentos aVista = mensalFixo;
    // With no down payment value given, the first instalment falls on the base date and takes an
    // equal share, 33.33 of 100.
    aVista.ComEntrada = true;
    EntradasDosVencimentos entradaMaior = aVista;
    entradaMaior.Entrada = 150.0;
    EntradasDosVencimentos renegociada = mensalFixo;
    // The discount takes one of the four places. 43.2096 rounds to 43.21, leaving 1191.35 for
    // three parts: 397.12, 397.12 and 397.11, the last absorbing the cent.
    renegociada.Parcelas = 4;
    EntradasDosVencimentos unica = mensalFixo;
    unica.Parcelas = 1;
    EntradasDosVencimentos entradaEDesconto = aVista;
    entradaEDesconto.Parcelas = 2;
    // The discount of 5 takes one of the two places, so the single remaining instalment holds 95
    // and this 10 does not appear as a value.
    entradaEDesconto.Entrada = 10.0;
    EntradasDosVencimentos anual = mensalFixo;
    anual.Periodo = PeriodoEntreParcelas::Anual;
    anual.Parcelas = 2;
    // A due date cut to 28 February stays on the 28th in the following months, it does not go back
    // to the 31st. A third of 0.01 rounds to zero, so that total stays in one instalment.
    const std::vector<Caso> casos = {
        {"mensal, dia fixo, o último leva a diferença", mensalFixo, 100.0, 0,
         {{D(28, 2, 2025), 33.33}, {D(28, 3, 2025), 33.33}, {D(28, 4, 2025), 33.34}}},
        {"à vista com entrada 0", aVista, 100.0, 0,
         {{base, 33.33}, {D(28, 2, 2025), 33.33}, {D(28, 3, 2025), 33.34}}},
        {"entrada maior que o total", entradaMaior, 100.0, 0, {{base, 100.0}}},
        {"desconto contratual arredondado", renegociada, 1234.56, 43.2096,
         {{D(28, 2, 2025), 397.12}, {D(28, 2, 2025), 43.21, false, "R"}, {D(28, 3, 2025), 397.12}, {D(28, 4, 2025), 397.11}}},
        {"uma parcela, fora da vista", unica, 80.0, 0, {{D(28, 2, 2025), 80.0}}},
        {"duas parcelas com entrada e desconto", entradaEDesconto, 100.0, 5.0, {{base, 95.0}, {base, 5.0, false, "R"}}},
        {"valor pequeno demais para dividir", mensalFixo, 0.01, 0, {{D(28, 2, 2025), 0.01}}},
        {"anual em 29 de fevereiro", anual, 50.0, 0, {{D(28, 2, 2025), 25.0}, {D(28, 2, 2026), 25.0}}, D(29, 2, 2024)},
    };
    for (const Caso &c : casos)
        Conferir(CalcularParcelasDaTela(c.e, c.total, c.desconto, c.base, semAjuste, semAjuste), c.esperadas, c.nome);
    // A total that rounds to zero cents gives no instalments at all.
    EXPECT_TRUE(CalcularParcelasDaTela(mensalFixo, 0.0000001, 0, base, semAjuste, semAjuste).empty());
}

// Each due date is the adjusted form of a date 15 days after the previous unadjusted one.
TEST(CalculaVencimentos, QuinzenalNoUltimoDiaUtilAnteriorSobreFeriados)
{
    const QSet<QDate> feriados = {D(15, 1, 2025), D(30, 1, 2025), D(14, 2, 2025)};
    const AjusteDoDiaUtil anterior = [&](QDate d) {
        // Qt numbers Saturday 6 and Sunday 7. The loop repeats because the day before a holiday
        // may itself be a weekend or another holiday.
        while (d.dayOfWeek() >= 6 || feriados.contains(d))
            d = d.addDays(-1);
        return d;
    };
    EntradasDosVencimentos e;
    e.Parcelas = 4;
    e.ComEntrada = false;
    e.Periodo = PeriodoEntreParcelas::Quinzenal;
    e.Dia = DiaDoVencimento::UltimoUtilAnterior;
    // 15/01 holiday -> 14/01; 30/01 holiday -> 29/01; 14/02 holiday -> 13/02; 01/03 Saturday -> 28/02.
    Conferir(CalcularParcelasDaTela(e, 100.0, 0, D(31, 12, 2024), anterior, semAjuste),
             {{D(14, 1, 2025), 25.0}, {D(29, 1, 2025), 25.0}, {D(13, 2, 2025), 25.0}, {D(28, 2, 2025), 25.0}}, "quinzenal");
}

TEST(CalculaVencimentos, ParcelasPeloAcertoDaOperacao)
{
    const QDate base = D(10, 3, 2025);
    // Days and percentages are paired by position, with a decimal comma: 33.33% of 300 is 99.99
    // and 33.34% is 100.02. The part due on day 0 comes out already settled.
    Conferir(CalcularParcelasDoAcerto({"0/30/60", "33,33/33,33/33,34", ""}, 300.0, 0, base),
             {{base, 99.99, true}, {base.addDays(30), 99.99}, {base.addDays(60), 100.02}}, "0/30/60");
    // The second 60% is cut to the 40 still left, so the parts never exceed the total.
    Conferir(CalcularParcelasDoAcerto({"30/60", "60/60", ""}, 100.0, 0, base),
             {{base.addDays(30), 60.0}, {base.addDays(60), 40.0}}, "60/60 passa do total");
    // 10.004 rounds to 10.00 and comes off before the percentage: 100% of the remaining 90. Here
    // the discount part goes last, dated on the base and settled, unlike the dialog's, which is
    // left open.
    const auto comDesconto = CalcularParcelasDoAcerto({"30", "100", "DUP"}, 100.0, 10.004, base);
    Conferir(comDesconto, {{base.addDays(30), 90.0}, {base, 10.0, true, "R"}}, "desconto no fim");
    EXPECT_EQ(comDesconto[0].CodDoc, QStringLiteral("DUP"));
    EXPECT_EQ(comDesconto[1].Historico, QStringLiteral("Parcela renegociada. Desconto contratual do cliente."));
    // A day that is not a number, a percentage that is not a number, and two days with a single
    // percentage.
    for (const AcertoDaOperacao &ruim : {AcertoDaOperacao{"30/x", "50/50", ""}, AcertoDaOperacao{"30/60", "50/y", ""},
                                          AcertoDaOperacao{"30/60", "50", ""}})
        EXPECT_THROW(CalcularParcelasDoAcerto(ruim, 100.0, 0, base), EErro) << ruim.Dias.toStdString();
}

// A failing computation leaves the instalments computed before it; interactive mode ignores
// the operation's terms.
TEST(CalculaVencimentos, UmErroMantemAListaAnterior)
{
    TCalculaVencimentos c(nullptr);
    c.ValorTotal = 100.0;
    c.DataBase = D(31, 1, 2025);
    c.edtNoParcelas->setValue(2);
    c.chkComEntrada->setChecked(false);
    c.grpDiaVencimento->button(2)->setChecked(true);
    // These days cannot be parsed, so the interactive run can only succeed if it does not read
    // them.
    c.DiasAcerto = QStringLiteral("30/abc");
    c.PercAcerto = QStringLiteral("50/50");
    c.Interativo = true;
    c.CalcularParcelas();
    ASSERT_EQ(c.Parcelas.size(), 2u);
    EXPECT_EQ(c.Parcelas[0].Vencimento, D(28, 2, 2025));
    // The same object and terms now fail, and the two instalments of 50 from the first run must
    // still be there.
    c.Interativo = false;
    EXPECT_THROW(c.CalcularParcelas(), EErro);
    ASSERT_EQ(c.Parcelas.size(), 2u);
    EXPECT_NEAR(c.Parcelas[1].Valor, 50.0, 1e-9);
}

} // namespace vencimentos_teste

#include "Sf/parcelas/GeracaoDeVencimentos.h"
#include "platform/db/Dataset.h"

namespace vencimentos_teste {

// A new value goes to the pending instalments in their proportions; the settled keep theirs.
TEST(GeracaoDeVencimentos, NovoValorRedistribuidoNasParcelasPendentes)
{
    db::Dataset d(QStringLiteral("parcelas"));
    d.setLocal(true);
    d.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    d.addField(QStringLiteral("SITPGTO"), db::FieldType::String, 1);
    d.open();
    // An empty status counts as pending, just as "P" does; only the "Q" row keeps its value.
    for (const auto &[valor, sit] : {std::pair{50.0, "Q"}, std::pair{25.0, "P"}, std::pair{25.0, ""}}) {
        d.append();
        d.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        d.fieldByName(QStringLiteral("SITPGTO")).setValue(QString::fromLatin1(sit));
        d.post();
    }
    // The settled 50 comes off first, and the remaining 100.02 is split 25 to 25, giving 50.01
    // each.
    RatearValor(150.02, d);
    QList<double> valores;
    for (d.first(); !d.eof(); d.next())
        valores << d.fieldByName(QStringLiteral("VALOR")).asFloat();
    // The list comparison is exact, with no tolerance, so the shares must be stored rounded to
    // cents.
    EXPECT_EQ(valores, (QList<double>{50.0, 50.01, 50.01}));
    for (d.first(); !d.eof(); d.next()) {
        d.edit();
        d.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("Q"));
        d.post();
    }
    // With every row settled, none is left to take the new value, so the call throws.
    EXPECT_THROW(RatearValor(10.0, d), EErro);
}

} // namespace vencimentos_teste
