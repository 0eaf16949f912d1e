#pragma once
// The reorder point's windows, by place and by branch: the options and a data form that
// computes the whole report before the layout prints it, one text line a printed line.
#include "PD/ressuprimento/Ressuprimento.h"

#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/settings/FormStorage.h"

#include <memory>

class QCheckBox;
class QDateEdit;

namespace pd {

class TPontoDeRessuprimentoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TPontoDeRessuprimentoVisualizacao(QWidget *dono, TVarianteDoRessuprimento variante, const TOpcoesDoRessuprimento &opcoes);
    db::Dataset Ressuprimento{QStringLiteral("Ressuprimento")};
    // the operator's filter and its values, set by the options window
    QString Filtro;
    QVariantMap ValoresDoFiltro;
    const std::vector<TLinhaDoRessuprimento> &Linhas();

protected:
    bool PrepararPaginas(report::PageSink &destino) override;

private:
    TVarianteDoRessuprimento variante_;
    TOpcoesDoRessuprimento opcoes_;
    std::vector<TLinhaDoRessuprimento> linhas_;
    bool calculado_ = false;
};

class TPontoDeRessuprimento : public TRelatorioFrp {
    Q_OBJECT
public:
    TPontoDeRessuprimento(QWidget *dono, TVarianteDoRessuprimento variante, std::unique_ptr<TSolicitante> solicitante = {});

    settings::FormStorage MemoriaLocal;
    QCheckBox *cbxSoAtingidos = nullptr, *cbxOrdemAlfabetica = nullptr, *cbxSemLimites = nullptr;
    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;

    TOpcoesDoRessuprimento Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void AplicarOrdem() override {}
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void RestaurarMemorias() override;
    void GravarMemorias() override;

private:
    TVarianteDoRessuprimento variante_;
};

void AbrirPontoDeRessuprimento(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirPontoDeRessuprimentoPorFilial(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarRessuprimento();

}
