#pragma once
// "Reter": an operator typing a series of documents keeps the issue date, the due date or the
// value of the last one as the default of the next. The switches and kept values live as long
// as the editor window, across the documents typed in it.
#include <QDate>

#include <optional>

class QWidget;
class TEdicaoDocFinanceiro;

namespace sf {

struct ValoresRetidos {
    bool ReterDataemi = false;
    bool ReterDatavenc = false;
    bool ReterValor = false;
    QDate DataemiRetida;
    QDate DatavencRetida;
    double ValorRetido = 0;
};

// What a field entered empty takes: nothing with the switch off, with nothing kept, or when
// the field already holds a value. A kept value within the tolerance of zero is nothing.
std::optional<QDate> DataRetidaAoEntrar(bool reter, const QDate &retida, bool campoVazio);
std::optional<double> ValorRetidoAoEntrar(bool reter, double retido, bool campoVazio);

// The editor's switches and kept values.
ValoresRetidos &Retidos(TEdicaoDocFinanceiro &e);

// Builds "Reter" (`ppmReter`) on the issue and due dates of every kind, and on the value when
// the kind keeps it, with the due date's and the value's enter and exit handlers.
void LigarReter(TEdicaoDocFinanceiro &e, bool noValor);

// Toggles the switch of the control that has the focus; switched on, it keeps the field's
// value at that moment.
void ipmReterClick(TEdicaoDocFinanceiro &e, QWidget *foco);

// The first instalment's due date a copy of the instalments gives: the kept one when the
// switch is on and a date is kept.
QDate VencimentoDaPrimeiraParcela(TEdicaoDocFinanceiro &e, const QDate &calculado);

} // namespace sf
