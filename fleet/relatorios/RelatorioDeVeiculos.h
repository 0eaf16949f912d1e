#pragma once
// "Relatório: Veículos": the vehicles by type with their last reading, accumulated meter and
// cost centre ("Relação de Veículos").
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <span>

namespace relatorio_de_veiculos {

// The word a vehicle's type code prints as; any other code prints "Outro".
struct TTipoDeVeiculo {
    const char *codigo, *texto;
};
std::span<const TTipoDeVeiculo> TiposDeVeiculo();
QString TextoDoTipo(const QString &codigo);

}

class TRelatorioDeVeiculosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioDeVeiculosVisualizacao(QWidget *dono = nullptr);
    db::Dataset Veiculo{QStringLiteral("Veiculo")};
    static QString Sql();

private:
    // the type printed on the row before, and on which page, so a run of one type prints it once
    QString tipoAnterior_;
    int paginaDoTipo_ = 0;
};

class TRelatorioDeVeiculos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioDeVeiculos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRelatorioDeVeiculos(std::unique_ptr<TSolicitante> solicitante = {});
