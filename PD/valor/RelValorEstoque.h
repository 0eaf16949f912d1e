#pragma once
// The stock value's windows, by place and by branch: the options (valuation, date, final stock,
// currency, quantity filter, order, auxiliary unit) and a data form that computes the whole report
// from its statement before the layout prints it, one text line a printed line.
#include "PD/valor/ValorDoEstoque.h"

#include "PD/RelatorioDoEstoque.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace pd {

class TRelValorEstoqueVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TRelValorEstoqueVisualizacao(QWidget *dono, TVarianteDoValor variante, const TOpcoesDoValor &opcoes);
    db::Dataset ValorEstoque{QStringLiteral("ValorEstoque")};
    // The report as computed for this run (once).
    const std::vector<TLinhaDoValor> &Valor();
    const TOpcoesDoValor &Opcoes() const { return opcoes_; }
    // The moment the run values at (see DataDoValor), set when the form is made.
    QDateTime Data;

protected:
    QStringList TextoDasLinhas() override;

private:
    TVarianteDoValor variante_;
    TOpcoesDoValor opcoes_;
    QDateTime agora_;
    std::vector<TLinhaDoValor> valor_;
    bool calculado_ = false;
};

class TRelValorEstoque : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    TRelValorEstoque(QWidget *dono, TVarianteDoValor variante, std::unique_ptr<TSolicitante> solicitante = {});

    QComboBox *cbxTotalizar = nullptr, *cbxMoeda = nullptr;
    QDateTimeEdit *edtData = nullptr;
    QCheckBox *cbxConsHora = nullptr, *cbxEstoqueAtual = nullptr, *cbxQtdeMinima = nullptr, *cbxEstoqueNegativo = nullptr,
              *ckbUnidadeauxiliar = nullptr;
    QLineEdit *edtMoeda = nullptr;
    QDoubleSpinBox *edtQtdeMinima = nullptr;
    QLabel *lblMoeda = nullptr, *lblQtdeMinima = nullptr;
    QButtonGroup *rgpOrdem = nullptr;

    // The options as the controls hold them.
    TOpcoesDoValor Opcoes() const;
    void AtualizarOpcoes();
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;

private:
    void FormatoDaData();
    TVarianteDoValor variante_;
};

void AbrirRelValorEstoque(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelValorEstoquePorFilial(std::unique_ptr<TSolicitante> solicitante = {});
// Gives the two menu rows of the report their actions.
void RegistrarValorDoEstoque();

}
