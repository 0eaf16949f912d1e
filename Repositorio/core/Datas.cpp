/*
 * Calendar arithmetic and the rules of from-to periods. Invalid dates come back as null dates, and
 * the period routines also treat 30/12/1899 and earlier as empty. The picker versions read their
 * dates and hand them to the plain ones, while the two limiting routines keep a pair of pickers
 * from holding a reversed period.
 */
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"

#include <QLocale>

QDate CriarDataValida(quint16 ano, quint16 mes, quint16 dia)
{
    // Month and day are pulled into range instead of refused: 2023, 13, 40 gives 31/12/2023 and
    // 2023, 2, 0 gives 01/02/2023. Year 0 does not exist in QDate and gives the null date.
    const int m = mes == 0 ? 1 : (mes > 12 ? 12 : mes);
    const QDate primeiro(ano, m, 1);
    if (!primeiro.isValid())
        return QDate();
    const int d = dia == 0 ? 1 : std::min<int>(dia, primeiro.daysInMonth());
    return QDate(ano, m, d);
}

int DiaDaData(const QDate &data) { return data.day(); }
int MesDaData(const QDate &data) { return data.month(); }
int AnoDaData(const QDate &data) { return data.year(); }

QDate PrimeiroDiaDoMes(const QDate &data)
{
    return data.isValid() ? QDate(data.year(), data.month(), 1) : QDate();
}

QDate UltimoDiaDoMes(const QDate &data)
{
    return data.isValid() ? QDate(data.year(), data.month(), data.daysInMonth()) : QDate();
}

QDate SomarMeses(const QDate &data, int meses)
{
    if (!data.isValid())
        return QDate();
    // Months are counted from year 0 in 64 bits. For 31/01/2024 plus 1: 24289, so year 2024,
    // remainder 1 (February), and day 31 is cut to 29.
    const qint64 indice = qint64(data.year()) * 12 + (data.month() - 1) + meses;
    qint64 ano = indice / 12;
    qint64 mes = indice % 12;
    // Division truncates towards zero, so a negative index leaves a negative remainder: -1 becomes
    // month 11 of the year before.
    if (mes < 0) {
        mes += 12;
        --ano;
    }
    const QDate primeiro(int(ano), int(mes) + 1, 1);
    if (!primeiro.isValid())
        return QDate();
    return QDate(primeiro.year(), primeiro.month(), std::min(data.day(), primeiro.daysInMonth()));
}

int DiferencaEmMeses(const QDate &data1, const QDate &data2)
{
    return (data2.year() * 12 + data2.month()) - (data1.year() * 12 + data1.month());
}

QDate TextoAAAAMMDDParaData(const QString &texto)
{
    if (texto.size() != 8)
        return QDate();
    // toInt alone would accept a sign, reading "+202" as the year 202.
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return QDate();
    const QDate data(texto.left(4).toInt(), texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt());
    return data.isValid() ? data : QDate();
}

bool DataVazia(const QDate &data)
{
    return !data.isValid() || data <= QDate(1899, 12, 30);
}

void ValidarPeriodo(const QDate &inicial, const QDate &final)
{
    // A period of one single day is accepted.
    if (DataVazia(inicial) || DataVazia(final) || inicial > final)
        throw EErro(QStringLiteral("Período deve ser informado e data inicial deve ser menor ou igual a data final"));
}

QString TextoPeriodo(const QDate &inicial, const QDate &final)
{
    const QLocale local;
    const auto texto = [&](const QDate &d) { return local.toString(d, QLocale::ShortFormat); };
    const bool temInicial = !DataVazia(inicial);
    const bool temFinal = !DataVazia(final);
    if (temInicial && temFinal)
        return QStringLiteral("Período: De ") + texto(inicial) + QStringLiteral(" a ") + texto(final);
    if (temInicial)
        return QStringLiteral("Período: A partir de ") + texto(inicial);
    if (temFinal)
        return QStringLiteral("Período: Até ") + texto(final);
    return QString();
}

void ValidarPeriodo(const TSeletorData &inicial, const TSeletorData &final)
{
    ValidarPeriodo(inicial.Data(), final.Data());
}

QString TextoPeriodo(const TSeletorData &inicial, const TSeletorData &final)
{
    return TextoPeriodo(inicial.Data(), final.Data());
}

void LimitarDataInicial(TSeletorData &inicial, TSeletorData &final)
{
    const QDate de = inicial.Data();
    const QDate ate = final.Data();
    // Both dates were read before the limit changes, so the test below uses what the operator had
    // chosen. An empty initial date lifts the limit.
    final.DefinirDataMinima(DataVazia(de) ? QDate() : de);
    if (!DataVazia(de) && !DataVazia(ate) && ate < de)
        final.DefinirData(QDate());
}

void LimitarDataFinal(TSeletorData &inicial, TSeletorData &final)
{
    const QDate de = inicial.Data();
    const QDate ate = final.Data();
    inicial.DefinirDataMaxima(DataVazia(ate) ? QDate() : ate);
    if (!DataVazia(de) && !DataVazia(ate) && de > ate)
        inicial.DefinirData(QDate());
}
