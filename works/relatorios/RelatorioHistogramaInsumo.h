#pragma once
// "Histograma de insumos": what each input of the kinds ticked takes in each month of the
// works, by the schedule of the spreadsheet rows that use it.
#include "works/relatorios/RelatorioDeObra.h"

#include <QDate>
#include <QVariant>

class QCheckBox;
class QGroupBox;

// The months of a works: its duration up to the next whole month, one more when it does not
// begin on the first day of a month.
int MesesDoHistograma(const QDate &inicio, double duracao);

struct TMesDoInsumo {
    int numero = 0;
    QString codigo, descricao, unidade, tipo;
    QDate mes;
    double quantidade = 0, preco = 0, custo = 0;
};
// Per input (by kind and description) its months in order, each month of the works present.
std::vector<TMesDoInsumo> HistogramaDaObra(int obra, const QStringList &tipos);

class TRelatorioHistogramaInsumo : public TRelatorioDeObra {
    Q_OBJECT
public:
    explicit TRelatorioHistogramaInsumo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    // The kinds ticked, as `REF.TipoInsumo` spells them; raises when none is.
    QStringList Tipos() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirRelatorioHistogramaInsumo();
