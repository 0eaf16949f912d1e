#pragma once
// The summarised stock value's windows, by place and by branch: the options (date or current
// stock, valuation, auxiliary unit) and a data form that computes the three pages before the
// layout prints them, one text line a printed line.
#include "PD/valor/ValorResumido.h"

#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/settings/FormStorage.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace pd {

class TValorResumidoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TValorResumidoVisualizacao(QWidget *dono, TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes);
    db::Dataset Estoque{QStringLiteral("Estoque")};
    const std::vector<TLinhaDoResumido> &Resumido();

protected:
    bool PrepararPaginas(report::PageSink &destino) override;

private:
    TVarianteDoResumido variante_;
    TOpcoesDoResumido opcoes_;
    std::vector<TLinhaDoResumido> resumido_;
    bool calculado_ = false;
};

class TValorResumido : public TRelatorioFrp {
    Q_OBJECT
public:
    TValorResumido(QWidget *dono, TVarianteDoResumido variante, std::unique_ptr<TSolicitante> solicitante = {});

    settings::FormStorage MemoriaLocal;
    QCheckBox *cbxEstoqueAtual = nullptr, *ckbUnidadeauxiliar = nullptr;
    QDateEdit *edtData = nullptr;
    QComboBox *cbxTotalizar = nullptr;

    TOpcoesDoResumido Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void AplicarOrdem() override {}
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void RestaurarMemorias() override;
    void GravarMemorias() override;

private:
    TVarianteDoResumido variante_;
};

void AbrirValorDoEstoqueResumidoPorLocal(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirValorDeEstoqueResumidoPorFilial(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarValorResumido();

}
