#pragma once
// The summarised stock value's windows, by place and by branch: the options (date or current
// stock, valuation, auxiliary unit) and a data form that computes the three pages before the
// layout prints them, one text line a printed line.
#include "PD/RelatorioDoEstoque.h"
#include "PD/valor/ValorResumido.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace pd {

class TValorResumidoVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TValorResumidoVisualizacao(QWidget *dono, TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes);
    db::Dataset Estoque{QStringLiteral("Estoque")};
    const std::vector<TLinhaDoResumido> &Resumido();

protected:
    QStringList TextoDasLinhas() override;
    // The three pages' rows, each page its own dataset.
    bool PrepararPaginas(report::PageSink &destino) override;

private:
    TVarianteDoResumido variante_;
    TOpcoesDoResumido opcoes_;
    std::vector<TLinhaDoResumido> resumido_;
    bool calculado_ = false;
};

class TValorResumido : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    TValorResumido(QWidget *dono, TVarianteDoResumido variante, std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxEstoqueAtual = nullptr, *ckbUnidadeauxiliar = nullptr;
    QDateEdit *edtData = nullptr;
    QComboBox *cbxTotalizar = nullptr;

    TOpcoesDoResumido Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }

private:
    TVarianteDoResumido variante_;
};

void AbrirValorDoEstoqueResumidoPorLocal(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirValorDeEstoqueResumidoPorFilial(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarValorResumido();

}
