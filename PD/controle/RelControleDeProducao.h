#pragma once
// The control book's windows, by fiscal documents and by every movement: the first sheet, the
// period, the branch, the auxiliary unit and the filter over the movement rows; a data form that
// computes the whole book before its layout prints it, under the book's own head.
#include "PD/controle/ControleDeProducao.h"

#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/settings/FormStorage.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

namespace pd {

class TRegistroDeControleDeProducaoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TRegistroDeControleDeProducaoVisualizacao(QWidget *dono, TVarianteDoControle variante);
    db::Dataset Movimento{QStringLiteral("Movimento")};
    db::Dataset Empresa{QStringLiteral("Empresa")};
    TOpcoesDoControle Opcoes;
    QString Filtro;
    QVariantMap ValoresDoFiltro;
    // The book as computed for this run (once).
    const QStringList &Linhas();

protected:
    bool PrepararPaginas(report::PageSink &destino) override;

private:
    TVarianteDoControle variante_;
    QStringList linhas_;
    bool calculado_ = false;
};

class TRegistroDeControleDeProducao : public TRelatorioFrp {
    Q_OBJECT
public:
    TRegistroDeControleDeProducao(QWidget *dono, TVarianteDoControle variante, std::unique_ptr<TSolicitante> solicitante = {});

    settings::FormStorage MemoriaLocal;
    QSpinBox *edtPagIni = nullptr;
    QDateEdit *edtDataIni = nullptr, *edtDataFim = nullptr;
    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    QCheckBox *cbxUnidadeAuxiliar = nullptr;

    TOpcoesDoControle Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void AplicarOrdem() override {}
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void RestaurarMemorias() override;
    void GravarMemorias() override;

private:
    TVarianteDoControle variante_;
};

void AbrirRegistroDeControleDeProducao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRegistroDeControleDeProducaoGeral(std::unique_ptr<TSolicitante> solicitante = {});
// Gives the book's two menu rows their actions.
void RegistrarControleDeProducao();

}
