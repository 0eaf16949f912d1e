#pragma once
// "REINF - Listagem": the options (the head office and the month) and the data form, a table of
// the listing's lines with each participant's and each origin's totals.
#include "Reinf/listagem/ListagemReinf.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <memory>

class QComboBox;
class QDateEdit;

class TReinfListagemVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TReinfListagemVisualizacao(QWidget *dono = nullptr);
    db::Dataset Linhas{QStringLiteral("Linhas")};
    void MontarRelatorio(const std::vector<reinf::LinhaDaListagem> &linhas);
};

class TReinfListagem : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TReinfListagem(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QComboBox *cbxMatriz = nullptr;
    QDateEdit *edtData = nullptr;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

namespace reinf {
// The menu's "Listagem...".
void AbrirReinfListagem(std::unique_ptr<TSolicitante> solicitante = {});
}
