#pragma once
// The packaging reports' windows: the period, a customer and the filter over the products, and
// a data form that computes the whole report before the layout prints it.
#include "PD/RelatorioDoEstoque.h"
#include "PD/embalagem/Embalagens.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace pd {

class TEmbalagensVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TEmbalagensVisualizacao(QWidget *dono, TVarianteDaEmbalagem variante, const TOpcoesDaEmbalagem &opcoes);
    db::Dataset Movimento{QStringLiteral("Movimento")};
    const QStringList &Linhas();

protected:
    QStringList TextoDasLinhas() override;

private:
    TVarianteDaEmbalagem variante_;
    TOpcoesDaEmbalagem opcoes_;
    QStringList linhas_;
    bool calculado_ = false;
};

class TEmbalagens : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    TEmbalagens(QWidget *dono, TVarianteDaEmbalagem variante, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;
    QLineEdit *edtCliente = nullptr;
    QComboBox *cbxCliente = nullptr;

    // raises when the customer's code is not a number
    TOpcoesDaEmbalagem Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }

private:
    TVarianteDaEmbalagem variante_;
};

void AbrirConsumoEmbalagemPorProduto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioDeEmbalagensResumido(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarEmbalagens();

}
