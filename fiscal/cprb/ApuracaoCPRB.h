#pragma once
// The CPRB apuração of a branch and period apart from its window: its number, the revenue by
// activity code and rate, an item's base and contribution, and the computation and deletion,
// each whole or not at all.
#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Connection;
}

namespace fiscal::cprb {

// The number typed for a new apuração: a whole number above 0, else 0 (the sequence gives it).
qint64 NumeroDigitado(const QString &texto);
// The typed number, or the next of the sequence `PrxNumApuracaoCPRB`.
qint64 NumeroDaApuracao(db::Connection &conexao, const QString &texto);

// One item: the revenue of an activity code at a rate.
struct TItemCPRB {
    QString CodigoAtividade;  // `COD_ATIV_ECON`, empty for products without one
    double Receita = 0;       // `VL_REC_ATIV_ESTAB`
    double Excluido = 0;      // `VL_EXC`
    double Base = 0;          // `VL_BC_CONT`
    QVariant Aliquota;        // `ALIQ_CONT`, null for products without a rate
    QVariant Contribuicao;    // `VL_CONT_APU`
};
// The item after its revenue or excluded value changed: base = revenue − excluded, contribution
// = base × rate / 100; the rate itself recomputes nothing.
TItemCPRB RecalcularItem(TItemCPRB item);

// The period's revenue of the branch by activity code and rate: the items of its sales, simple
// billings, sales with services and service notes, cancelled documents left out.
std::vector<TItemCPRB> ReceitaDoPeriodo(db::Connection &conexao, const QString &filial, const QDate &inicio, const QDate &fim);

// Replaces the apuração's items by the period's revenue, brings the revenue total up to date and
// removes its adjustments and processes (the suspended total becomes 0), in one transaction.
// Raises "Não foi encontrada receita no período selecionado." and changes nothing without revenue.
void CalcularApuracao(db::Connection &conexao, qint64 id, const QString &filial, const QDate &inicio, const QDate &fim);

// Removes the apuração with its items, adjustments and processes, in one transaction.
void ExcluirApuracao(db::Connection &conexao, qint64 id);

// The question asked before "Excluir" and before "Recalcular apuração".
QString PerguntaDaExclusao();
QString PerguntaDoRecalculo();

}
