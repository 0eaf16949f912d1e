#pragma once
// "REINF - Listagem": the options (the head office and the month) and the data form, a table of
// the listing's lines with each participant's and each origin's totals.
#include "Reinf/listagem/ListagemReinf.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <memory>

class QComboBox;
class TDBDataHora;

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
    ~TReinfListagem() override;

    // The month listed, in a row of its own that the month box edits.
    db::Dataset Periodo{QStringLiteral("Periodo")};
    db::DataSource dtsPeriodo{&Periodo};
    QComboBox *cbxMatriz = nullptr;
    TDBDataHora *edtData = nullptr;
    // The month chosen (its first day); invalid when none.
    QDate Mes();
    void DefinirMes(const QDate &dia);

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
