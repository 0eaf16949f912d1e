#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

// The schedule of a works row: which percentage of its quantity each month of the works takes,
// and between which days. Month m is the month of the date m months after the works' start.
struct TMesDoCronograma {
    int mes = 0;
    int porcentual = 0;
    int inicio = 0, final = 0;  // 0: not given
};

// The date m months after the start (the month's last day when it is shorter).
QDate DataDoMesDaObra(const QDate &inicio, int mes);
// The works' last day: t whole months after the start, plus the fraction at 30 days a month,
// less a day ("ArredondarCasas" to whole days).
QDate DataFinalDaObra(const QDate &inicio, double duracao);
// The months the schedule offers: from month 0 while its first day is not after the end.
int MesesDaObra(const QDate &inicio, double duracao);
// 100 % over n months: the quotient each, the remainder on the last. Raises for none or over 100.
std::vector<int> DistribuirPorcentuais(int meses);
// Raises the first fault of the rows: days reversed, a total other than 100, a day the month
// lacks or outside the works.
void ConferirCronograma(const std::vector<TMesDoCronograma> &meses, const QDate &inicio, double duracao);
// The schedule number's rows replaced by those above 0 %, in one transaction: a failure leaves
// the stored schedule as it was.
void GravarCronograma(db::Connection &conexao, int servico, int programacao, const std::vector<TMesDoCronograma> &meses);
// For tests: runs after each row written inside the transaction.
extern std::function<void(int mes)> GanchoDaGravacaoDoCronograma;
