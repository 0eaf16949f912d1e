#pragma once
// The row of two dates the journal queries put above their grid: blank until typed, and kept in
// order whichever of the two is changed.
#include <QString>

class QDateEdit;
class QWidget;

struct TDatasDoPeriodo {
    QDateEdit *Inicio = nullptr, *Fim = nullptr;
};

// Adds the row to `painel`'s vertical layout; the edits are named edtDataini and edtDatafin.
TDatasDoPeriodo LinhaDoPeriodo(QWidget *painel, const QString &rotuloInicio, const QString &rotuloFim);
