#pragma once
// "Cronograma de Serviços": what the schedule puts in each of n months from a first one, per
// spreadsheet row, with every month present even without scheduled quantity.
#include "works/relatorios/RelatorioDeObra.h"

#include <QDate>
#include <QVariant>

class QDateEdit;
class QSpinBox;

// One month of a row's schedule; a row of zeros (no `identificador`) stands for each month.
struct TLinhaDoCronogramaMensal {
    QVariant identificador;
    QString codigo, descricao;
    QDate mes;
    double quantidade = 0, preco = 0, custo = 0;
    // the quantity at the row's unit price, before either is rounded
    double valor = 0;
    QString barra;
};
// The months from `inicio`'s for `meses` months, a row of zeros first in each, in month order.
std::vector<TLinhaDoCronogramaMensal> CronogramaDaObra(int obra, const QDate &inicio, int meses);

class TRelatorioCronogramaDeServicos : public TRelatorioDeObra {
    Q_OBJECT
public:
    explicit TRelatorioCronogramaDeServicos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtMesInicial = nullptr;
    QSpinBox *edtNumMeses = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirRelatorioCronogramaDeServicos();
