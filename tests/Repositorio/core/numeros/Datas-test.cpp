/*
 * Checks date arithmetic by whole months, the repair of impossible dates, the reading of dates
 * from text and the rules of a period with two ends. The calendar functions take and return plain
 * QDate values, and a null date is their answer when there is no valid one. The period functions
 * work through the TSeletorData interface, implemented here by Seletor, which keeps in memory what
 * they write. Tables of cases drive most tests, with month ends and leap years as the main edges.
 */
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

QDate D(int a, int m, int d) { return QDate(a, m, d); }

// The day is kept when the target month has it and otherwise falls to that month's last day: 31
// January 2024 plus 1 gives 29 February, but plus 12 gives 31 January again. Negative counts cross
// years, so January 2024 minus 13 is December 2022. In century years, 2000 has a 29 February and
// 2100 has not. A null date stays null.
TEST(SomarMeses, CortaODiaNoFimDoMesDestino)
{
    const struct {
        QDate data;
        int meses;
        QDate esperado;
    } casos[] = {
        {D(2024, 1, 31), 1, D(2024, 2, 29)},  {D(2023, 3, 31), -1, D(2023, 2, 28)}, {D(2024, 1, 15), -13, D(2022, 12, 15)},
        {D(2023, 12, 31), 2, D(2024, 2, 29)}, {D(2100, 1, 31), 1, D(2100, 2, 28)},  {D(2000, 1, 31), 1, D(2000, 2, 29)},
        {D(2024, 5, 31), 0, D(2024, 5, 31)},  {D(2024, 1, 31), 12, D(2025, 1, 31)}, {D(2024, 2, 29), 12, D(2025, 2, 28)},
        {D(2024, 12, 15), 1, D(2025, 1, 15)}, {D(2025, 1, 15), -1, D(2024, 12, 15)}, {D(2024, 3, 31), -24, D(2022, 3, 31)},
        {D(2024, 8, 31), 1, D(2024, 9, 30)},  {D(2024, 1, 1), -1200, D(1924, 1, 1)}, {QDate(), 1, QDate()},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(SomarMeses(c.data, c.meses), c.esperado) << c.data.toString(Qt::ISODate).toStdString() << " " << c.meses;
    }
}

// Year and month alone count, with a sign: from 31 January to 1 February is 1, though a single day
// passes. From December 2022 to January 2024 is 2 * 12 + (1 - 12) = 13.
TEST(DiferencaEmMeses, ContaMesesDoCalendarioSemOlharOsDias)
{
    const struct {
        QDate de, ate;
        int esperado;
    } casos[] = {
        {D(2024, 1, 31), D(2024, 2, 1), 1}, {D(2024, 2, 1), D(2024, 1, 31), -1}, {D(2022, 12, 15), D(2024, 1, 15), 13},
        {D(2024, 3, 1), D(2024, 3, 31), 0}, {D(2023, 12, 31), D(2024, 1, 1), 1},  {D(2024, 1, 1), D(2023, 1, 31), -12},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(DiferencaEmMeses(c.de, c.ate), c.esperado) << c.de.toString(Qt::ISODate).toStdString();
    }
}

// Month and day are brought to the nearest valid value, the day within the corrected month: month
// 13, day 40 gives 31 December. Zero becomes 1. The year is not corrected, and since QDate has no
// year 0 the result is then null.
TEST(CriarDataValida, CorrigeMesEDiaForaDoCalendario)
{
    const struct {
        quint16 ano, mes, dia;
        QDate esperado;
    } casos[] = {
        {2023, 2, 30, D(2023, 2, 28)},  {2024, 0, 0, D(2024, 1, 1)},    {2024, 13, 40, D(2024, 12, 31)},
        {2024, 2, 29, D(2024, 2, 29)},  {1900, 2, 29, D(1900, 2, 28)},  {2000, 2, 30, D(2000, 2, 29)},
        {2024, 4, 31, D(2024, 4, 30)},  {2024, 7, 65535, D(2024, 7, 31)}, {0, 1, 1, QDate()},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(CriarDataValida(c.ano, c.mes, c.dia), c.esperado) << c.ano << "-" << c.mes << "-" << c.dia;
    }
}

TEST(Calendario, PartesEPrimeiroEUltimoDiaDoMes)
{
    const struct {
        QDate data, primeiro, ultimo;
    } casos[] = {
        {D(2024, 2, 10), D(2024, 2, 1), D(2024, 2, 29)},  {D(2023, 2, 10), D(2023, 2, 1), D(2023, 2, 28)},
        {D(1900, 2, 1), D(1900, 2, 1), D(1900, 2, 28)},   {D(2024, 12, 5), D(2024, 12, 1), D(2024, 12, 31)},
        {D(2024, 4, 30), D(2024, 4, 1), D(2024, 4, 30)},  {QDate(), QDate(), QDate()},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(PrimeiroDiaDoMes(c.data), c.primeiro) << c.data.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(UltimoDiaDoMes(c.data), c.ultimo) << c.data.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(DiaDaData(D(2024, 2, 29)), 29);
    EXPECT_EQ(MesDaData(D(2024, 2, 29)), 2);
    EXPECT_EQ(AnoDaData(D(2024, 2, 29)), 2024);
}

// There is no repair here, unlike CriarDataValida: 29 February 2023 gives a null date. Eight
// characters are not enough either, as " 2024010" and "2024010a" show; all must be digits.
TEST(TextoAAAAMMDDParaData, OitoDigitosDeUmaDataValida)
{
    const struct {
        const char *texto;
        QDate esperado;
    } casos[] = {
        {"20240229", D(2024, 2, 29)}, {"19991231", D(1999, 12, 31)}, {"20230229", QDate()}, {"2024013", QDate()},
        {"202401011", QDate()},       {"2024-1-01", QDate()},       {"20241301", QDate()}, {"20240100", QDate()},
        {"00000101", QDate()},        {"", QDate()},                {"2024010a", QDate()}, {" 2024010", QDate()},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TextoAAAAMMDDParaData(QString::fromLatin1(c.texto)), c.esperado) << c.texto;
    }
}

// The two date pickers of a period window.
class Seletor : public TSeletorData {
public:
    explicit Seletor(QDate d = QDate()) : data(d) {}
    QDate Data() const override { return data; }
    // Stores the date without holding it to the limits, so a change of date seen in a test was
    // made by the function under test.
    void DefinirData(const QDate &d) override { data = d; }
    void DefinirDataMinima(const QDate &d) override { minima = d; }
    void DefinirDataMaxima(const QDate &d) override { maxima = d; }
    // The limits start at a real date, not at null, so a test can tell a limit that was removed by
    // writing a null date from one that was never touched.
    QDate data, minima = D(1, 1, 1), maxima = D(1, 1, 1);
};

TEST(ValidarPeriodo, ExigeAsDuasDatasEmOrdem)
{
    const QString mensagem = QStringLiteral("Período deve ser informado e data inicial deve ser menor ou igual a data final");
    const struct {
        QDate inicial, final;
        bool valido;
    } casos[] = {
        {D(2024, 1, 1), D(2024, 1, 1), true},   {D(2024, 1, 1), D(2024, 1, 31), true},
        {D(2024, 2, 1), D(2024, 1, 31), false}, {QDate(), D(2024, 1, 31), false},
        {D(2024, 1, 1), QDate(), false},        {QDate(), QDate(), false},
        {D(1899, 12, 30), D(2024, 1, 1), false}, // the stored empty date
    };
    // Equal dates make a valid period of one day. The stored empty date, 30 December 1899, is
    // before any final date used here and would pass a mere comparison, so it must count as not
    // informed.
    for (const auto &c : casos) {
        const Seletor de(c.inicial), ate(c.final);
        if (c.valido) {
            EXPECT_NO_THROW(ValidarPeriodo(de, ate));
            continue;
        }
        try {
            ValidarPeriodo(de, ate);
            // Without this line a period accepted by mistake would go unnoticed, since the message
            // is compared only in the catch.
            ADD_FAILURE() << "passou " << c.inicial.toString(Qt::ISODate).toStdString();
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), mensagem);
        }
    }
}

TEST(TextoPeriodo, LegendaPelasDatasPreenchidas)
{
    const QLocale antes;
    // The expected captions have day, month and year in the Brazilian order, so the default
    // locale, which is shared by the whole process, is fixed during the test.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const struct {
        QDate inicial, final;
        const char16_t *esperado;
    } casos[] = {
        {D(2024, 1, 1), D(2024, 1, 31), u"Período: De 01/01/2024 a 31/01/2024"},
        {D(2024, 1, 1), QDate(), u"Período: A partir de 01/01/2024"},
        {QDate(), D(2024, 1, 31), u"Período: Até 31/01/2024"},
        {D(1899, 12, 30), QDate(), u""},
        {QDate(), QDate(), u""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TextoPeriodo(Seletor(c.inicial), Seletor(c.final)), QString::fromUtf16(c.esperado));
    }
    // Reached even after a failed case, because EXPECT does not leave the function as ASSERT does.
    QLocale::setDefault(antes);
}

TEST(LimitarDatas, UmaDataLimitaAOutraELimpaAQueFicouForaDoPeriodo)
{
    {
        // The initial date becomes the minimum of the final one, and a final date already before
        // it is cleared rather than moved. The picker that sets the limit keeps its date.
        Seletor de(D(2024, 2, 10)), ate(D(2024, 2, 1));
        LimitarDataInicial(de, ate);
        EXPECT_EQ(ate.minima, D(2024, 2, 10));
        EXPECT_TRUE(ate.data.isNull());
        EXPECT_EQ(de.data, D(2024, 2, 10));
    }
    {
        // The limit itself is inside the period, so an equal date stays.
        Seletor de(D(2024, 2, 10)), ate(D(2024, 2, 10));
        LimitarDataInicial(de, ate);
        EXPECT_EQ(ate.data, D(2024, 2, 10));
    }
    {
        // With no initial date the minimum is written as null, which lifts the limit, and the
        // final date is left alone.
        Seletor de, ate(D(2024, 2, 1));
        LimitarDataInicial(de, ate);
        EXPECT_TRUE(ate.minima.isNull());
        EXPECT_EQ(ate.data, D(2024, 2, 1));
    }
    {
        // The mirror case: the final date sets the maximum of the initial one and clears it when
        // it is later.
        Seletor de(D(2024, 2, 10)), ate(D(2024, 2, 1));
        LimitarDataFinal(de, ate);
        EXPECT_EQ(de.maxima, D(2024, 2, 1));
        EXPECT_TRUE(de.data.isNull());
        EXPECT_EQ(ate.data, D(2024, 2, 1));
    }
    {
        Seletor de(D(2024, 1, 10)), ate;
        LimitarDataFinal(de, ate);
        EXPECT_TRUE(de.maxima.isNull());
        EXPECT_EQ(de.data, D(2024, 1, 10));
    }
}

}
