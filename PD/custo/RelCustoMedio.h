#pragma once
// The average cost reports' windows, by branch, by place and by group: the options (date,
// filters, order, auxiliary unit) and a data form that computes the whole report before the
// layout prints it, one text line a printed line.
#include "PD/custo/CustoMedio.h"
#include "PD/RelatorioDoEstoque.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;

namespace pd {

class TRelCustoMedioVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TRelCustoMedioVisualizacao(QWidget *dono, TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes);
    db::Dataset CustoMedio{QStringLiteral("CustoMedio")};
    const std::vector<TLinhaDoCusto> &Custo();

protected:
    QStringList TextoDasLinhas() override;

private:
    TVarianteDoCusto variante_;
    TOpcoesDoCusto opcoes_;
    std::vector<TLinhaDoCusto> custo_;
    bool calculado_ = false;
};

class TRelCustoMedio : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    TRelCustoMedio(QWidget *dono, TVarianteDoCusto variante, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtData = nullptr;
    QCheckBox *cbxQtdeMinima = nullptr, *cbxCustoMedioMinimo = nullptr, *ckbEstoquePositivo = nullptr, *ckbUnidadeauxiliar = nullptr;
    QDoubleSpinBox *edtQtdeMinima = nullptr, *edtCustoMedioMinimo = nullptr;
    QLabel *lblQtdeMinima = nullptr, *lblCustoMedioMinimo = nullptr;
    QButtonGroup *rgpOrdem = nullptr;

    TOpcoesDoCusto Opcoes() const;
    void AtualizarOpcoes();
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;

private:
    TVarianteDoCusto variante_;
};

void AbrirRelCustoMedio(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelCustoMedioPorLocal(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelCustoMedioPorGrupo(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarCustoMedio();

}
