/*
 * Declares the options window and the preview data form shared by the consumption report variants,
 * plus one opening function per variant and the menu registration. TConsumo creates a
 * TConsumoVisualizacao, gives it the Calcular callback and fills its statement's parameters; the
 * data form then keeps the lines the callback returns. Option fields a variant does not use stay
 * null.
 */
#pragma once
// The consumption reports' windows, by product and by product with variation: the options and a
// data form that computes the whole report before the layout prints it, one text line a line.
#include "PD/RelatorioDoEstoque.h"
#include "PD/consumo/Consumo.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace pd {

enum class TVarianteDoConsumo { PorProduto, ComVariacao, Resumido, PorProdutoPorLocal, PorRequisitante, PorRequisitanteVariacao, PorCategoria };

class TConsumoVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TConsumoVisualizacao(QWidget *dono, TVarianteDoConsumo variante);
    db::Dataset Consumo{QStringLiteral("Consumo")};
    // computes the lines once per run
    std::function<QStringList()> Calcular;
    // The reference is to the form's own list, so it is valid only while the form lives.
    const QStringList &Linhas();

protected:
    QStringList TextoDasLinhas() override;

private:
    QStringList linhas_;
    // Nothing in the class sets it back to false: a new run needs a new form.
    bool calculado_ = false;
};

class TConsumo : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    TConsumo(QWidget *dono, TVarianteDoConsumo variante, std::unique_ptr<TSolicitante> solicitante = {});

    // A null edtDatafim marks a variant that takes a start date alone.
    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;
    QCheckBox *cbxFiltrarLocal = nullptr;
    QLineEdit *edtLocal = nullptr;
    QComboBox *cbxLocal = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }

private:
    TVarianteDoConsumo variante_;
    // Condition text and, below, its values by name, as last applied; the two must be replaced
    // together.
    QString filtro_;
    QVariantMap valoresDoFiltro_;
};

void AbrirConsumoPorProduto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirConsumoPorProdutoVariacao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirConsumoResumido(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirConsumoPorProdutoPorLocal(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirConsumoPorRequisitante(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirConsumoPorRequisitanteVariacao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioConsumoPorCategoria(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarConsumo();

}
