#pragma once
// The movement card's windows, by branch and by place: the options (period, order, by place the
// value shown) and a data form that computes the whole card from its statement before the layout
// prints it, one text line a printed line, so preview, print and export give the same lines.
#include "PD/RelatorioDoEstoque.h"
#include "PD/ficha/FichaDeEstoque.h"

#include <memory>

class QComboBox;
class QDateEdit;

namespace pd {

class TFichaDeEstoqueVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TFichaDeEstoqueVisualizacao(QWidget *dono, TVarianteDaFicha variante);
    db::Dataset Movimentos{QStringLiteral("Movimentos")};
    QDate DataInicial;
    // by place, the value column: 0 "Custo médio", 1 "Valor do documento"
    int Totalizar = 0;
    // The card as computed for this run (once).
    const std::vector<TLinhaDaFicha> &Ficha();

protected:
    QStringList TextoDasLinhas() override;

private:
    TVarianteDaFicha variante_;
    std::vector<TLinhaDaFicha> ficha_;
    bool calculada_ = false;
};

class TFichaDeEstoque : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    TFichaDeEstoque(QWidget *dono, TVarianteDaFicha variante, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataini = nullptr, *edtDatafin = nullptr;
    QComboBox *cbxOrdem = nullptr, *cbxTotalizar = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;

private:
    TVarianteDaFicha variante_;
};

void AbrirRelFichaMovFilial(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelFichaMovLocal(std::unique_ptr<TSolicitante> solicitante = {});
// Gives the two menu rows of the card their actions.
void RegistrarFichaDeEstoque();

}
