#pragma once
// The customer's open credits offered to a sales quote: their balances, the proposal by date,
// and the quote's credit uses replaced by the ones chosen.
#include <QDate>
#include <QDialog>
#include <QString>

#include <vector>

class QTableWidget;
namespace db {
class Dataset;
}

namespace caixas {

struct TCreditoDisponivel {
    int IdBa = 0;       // its schedule row; 0 for the unscheduled remainder
    int Interno = 0;    // the credit's NUMINT
    double Valor = 0;   // this part of it
    QDate Data;
    double Saldo = 0;   // the whole credit's balance
    int Cadastro = 0;
    QString Nome, Historico;
    bool Vincular = false;
};

// What the quote asks of its customer before credits: items, freight, insurance, expenses and
// the taxes included, less discounts.
double ValorDoOrcamento(const db::Dataset &orcamento);

// The open credits of `cliente` (schedule parts and the unscheduled remainder of paid ones),
// with a balance above zero, in date order. The balance leaves out the instalments that use the
// credit, the quotes that name it directly, and the credit uses of other quotes not rejected.
std::vector<TCreditoDisponivel> CreditosDoCliente(int cliente, int orcamento);

// Marks, in date order, the parts dated up to the last day of the issue month while the value
// is not covered.
void ProporCreditos(std::vector<TCreditoDisponivel> &lista, double valor, const QDate &emissao);

// The quote's credit uses replaced by the marked rows, each credit spending its balance once,
// until the quote's value is covered; `ValorCredito` is their total.
void AplicarCreditos(db::Dataset &orcamento, db::Dataset &creditos, const std::vector<TCreditoDisponivel> &lista);

// "Créditos de Clientes": the list with its marks; read-only it is "Consulta de Créditos".
class TSelecionarCreditos : public QDialog {
public:
    TSelecionarCreditos(std::vector<TCreditoDisponivel> lista, bool somenteLeitura, QWidget *pai = nullptr);
    QTableWidget *grdCreditos = nullptr;
    std::vector<TCreditoDisponivel> Lista;
    void LerMarcas();

private:
    bool somenteLeitura_;
};

// Opened from the quote's financial page. Nothing changes unless the operator confirms: the
// quote's stored uses stay as they were on Cancel. With `soDisponivel` nothing is shown when
// there is no credit to offer.
void SelecionarCreditosCliente(db::Dataset &orcamento, db::Dataset &creditos, bool soDisponivel, bool somenteLeitura);

} // namespace caixas
