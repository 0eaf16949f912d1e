#pragma once
#include "Repositorio/forms/consulta/ConsultaTabela.h"

class QLabel;

// "Fatura de Abastecimento Externo": the payables that bill outside-station fuellings and, for
// the current one, the fuellings it covers ("Documentos faturados").
class TFaturaAbastecimentoConsulta : public TConsultaTabela {
    Q_OBJECT
public:
    explicit TFaturaAbastecimentoConsulta(QWidget *dono = nullptr);
    ~TFaturaAbastecimentoConsulta() override;

    void Inicializar() override;

    db::Dataset qryFaturados{QStringLiteral("qryFaturados")};
    db::DataSource dtsFaturados;
    ui::DatasetGrid *grdFaturados = nullptr;
    QLabel *lblSemFaturados = nullptr;

private:
    void MostrarGrade();
};

void AbrirFaturaAbastecimentoConsulta();
