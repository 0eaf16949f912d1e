#pragma once
#include <QDate>
#include <QString>

// Calendar routines on dates at midnight. A null date stands for the empty date and gives
// the null date back.
QDate CriarDataValida(quint16 ano, quint16 mes, quint16 dia);
int DiaDaData(const QDate &data);
int MesDaData(const QDate &data);
int AnoDaData(const QDate &data);
QDate PrimeiroDiaDoMes(const QDate &data);
QDate UltimoDiaDoMes(const QDate &data);
// The day is cut to the length of the target month.
QDate SomarMeses(const QDate &data, int meses);
// Calendar months from the month of `data1` to that of `data2`; days are ignored.
int DiferencaEmMeses(const QDate &data1, const QDate &data2);
// "AAAAMMDD"; the null date when the text is not a valid date.
QDate TextoAAAAMMDDParaData(const QString &texto);

// Empty: null, or on or before the day 0 of the stored dates (30/12/1899).
bool DataVazia(const QDate &data);

// The from-to periods of report and query windows.
void ValidarPeriodo(const QDate &inicial, const QDate &final);
QString TextoPeriodo(const QDate &inicial, const QDate &final);

// What the period routines need of a date picker of a window.
class TSeletorData {
public:
    virtual ~TSeletorData() = default;
    virtual QDate Data() const = 0;                      // null when empty
    virtual void DefinirData(const QDate &data) = 0;       // null clears
    virtual void DefinirDataMinima(const QDate &data) = 0; // null: no limit
    virtual void DefinirDataMaxima(const QDate &data) = 0; // null: no limit
};

void ValidarPeriodo(const TSeletorData &inicial, const TSeletorData &final);
QString TextoPeriodo(const TSeletorData &inicial, const TSeletorData &final);
// On a change of the initial date: it becomes the final picker's minimum.
void LimitarDataInicial(TSeletorData &inicial, TSeletorData &final);
// On a change of the final date: it becomes the initial picker's maximum.
void LimitarDataFinal(TSeletorData &inicial, TSeletorData &final);
