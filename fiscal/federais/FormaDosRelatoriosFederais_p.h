#pragma once
// What the federal reports' windows and layouts share: the period box and the small memos.
#include <QString>

class QDate;
class QDateEdit;
class QGroupBox;
class QWidget;
namespace report {
class Band;
class Memo;
}

namespace fiscal::federais {

// "De:" and "Até:" in a box titled `titulo`, from the first of the server's month to its day.
QGroupBox *PeriodoDoRelatorio(QWidget *pai, const QString &titulo, QDateEdit *&de, QDateEdit *&ate);
// "Período de dd/MM/yyyy até dd/MM/yyyy".
QString DescricaoDoPeriodo(const QDate &de, const QDate &ate);
// A memo of 7 points, a line high, to the left or the right, bold when asked.
report::Memo &MemoDoRelatorio(report::Band &b, const QString &nome, double x, double largura, const QString &texto, bool direita = false,
                              bool negrito = false, double y = 0);
// A field of the main dataset and an amount in the reports' format.
QString CampoDoRelatorio(const char *coluna);
QString DinheiroDoRelatorio(const QString &expressao);

}
