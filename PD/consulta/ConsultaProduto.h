#pragma once
// "Produto": every product in the lookup grid and, below it, the selected product's complements;
// each tab reads its datasets only while it is shown.
#include "Repositorio/forms/consulta/ConsultaTabela.h"

#include <QHash>
#include <optional>

class QLabel;
class QTabWidget;
class TInspetorDeDados;

class TConsultaProduto : public TConsultaTabela {
    Q_OBJECT
public:
    explicit TConsultaProduto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TConsultaProduto() override;

    void Inicializar() override;
    // The tab change: only the datasets of the tab shown are open.
    void pgcComplementoChange();
    // The product change: panels, the asset tab and the characteristics follow the product.
    void tblBaseAfterScroll();
    void FiltrarCaracteristicasPorGrupo(const QString &grupo);

    db::Dataset qryHistorico{QStringLiteral("qryHistorico")};
    db::Dataset qryEstoquePorFilial{QStringLiteral("qryEstoquePorFilial")};
    db::Dataset qryEstoque{QStringLiteral("qryEstoque")};
    db::Dataset qrySomaEstoque{QStringLiteral("qrySomaEstoque")};
    db::Dataset qryFornecedores{QStringLiteral("qryFornecedores")};
    db::Dataset qryEstloc{QStringLiteral("qryEstloc")};
    db::Dataset qryBens{QStringLiteral("qryBens")};
    db::Dataset qryTxDepBem{QStringLiteral("qryTxDepBem")};
    db::Dataset qryComposicao{QStringLiteral("qryComposicao")};
    db::Dataset qryPedidos{QStringLiteral("qryPedidos")};
    db::Dataset qryRefx{QStringLiteral("qryRefx")};
    db::Dataset qryCorprod{QStringLiteral("qryCorprod")};
    db::Dataset qryCaracteristicas{QStringLiteral("qryCaracteristicas")};
    // A complement dataset by its name; null for another.
    db::Dataset *Complemento(const QString &nome);

    QTabWidget *pgcComplemento = nullptr;
    QWidget *Aba(const QString &legenda) const { return abas_.value(legenda); }
    bool AbaVisivel(const QString &legenda) const;
    QWidget *pnlServico = nullptr, *pnlGeral = nullptr;
    TInspetorDeDados *dtiRefx = nullptr;
    QLabel *lblSemCaracteristicas = nullptr, *lblTotalEstoque = nullptr;
    bool TemCaracteristicas() const { return caracteristicas_; }

private:
    void MontarAbas();
    void MostrarAba(const QString &legenda, bool visivel);
    QString GrupoAtual() const;
    QHash<QString, QWidget *> abas_;
    std::vector<std::unique_ptr<db::DataSource>> fontes_;
    bool camposExtras_ = false, caracteristicas_ = false, bemSondado_ = true;
    std::optional<QString> tipoMostrado_, grupoMostrado_;
};

namespace pd {
void AbrirConsultaProduto(std::unique_ptr<TSolicitante> solicitante = {});
}
