#pragma once
// "Relatório: Pneus do veículo": one vehicle's record, the drawing of its axle layout with the
// code of the tyre on each position, and its tyres by position.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace pneus_do_veiculo {

// The vehicle's type in words; "Outro" for a code not in the table.
struct TTipoDeVeiculo {
    const char *codigo, *texto;
};
const std::array<TTipoDeVeiculo, 8> &TiposDeVeiculo();
QString TipoPorExtenso(const QString &codigo);

// The position codes the vehicle's row has a column for, each holding the code of the tyre
// mounted there (empty when none): L1DE..L8EI, the spares, the steering, traction and truck ones.
const QStringList &CodigosDasPosicoes();

// The drawing of layout `configuracao` with each position's tyre code written over its wheel
// (positions without a tyre keep their own code); PNG, empty for a number without layout.
QByteArray DesenhoComOsPneus(int configuracao, const QMap<QString, QString> &pneuPorPosicao);

}

class TRelatorioPneusDoVeiculoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioPneusDoVeiculoVisualizacao(QWidget *dono = nullptr);
    db::Dataset qryVeiculo{QStringLiteral("qryVeiculo")};
    db::Dataset qryPneu{QStringLiteral("qryPneu")};
    db::DataSource dtsVeiculo{&qryVeiculo};
    // A box over each position of the drawing of layout `configuracao`: the tyre's code, or the
    // position's own when it is empty. The boxes of an earlier layout go.
    void MontarCaixasDasPosicoes(int configuracao);
};

class TRelatorioPneusDoVeiculo : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioPneusDoVeiculo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *edtVeiculo = nullptr;
    QComboBox *cbxEquipamento = nullptr;
    QComboBox *cbxVeiculo = nullptr; // by description, hidden

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override {}
    void PassarParametros() override;
};

void AbrirRelatorioPneusDoVeiculo(std::unique_ptr<TSolicitante> solicitante = {});
