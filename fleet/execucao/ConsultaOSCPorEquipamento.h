#pragma once
// "Consulta Corretivas por Equipamento": the services of the corrective orders requested in a
// period at one branch, equipment by equipment, newest request first, narrowed by group,
// equipment, status and the kind of order; the order of a row is edited or printed from it.
#include "Repositorio/forms/janela/Janela.h"
#include "fleet/relatorios/TiposCorretivos.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;
class TCampoDeData;
class TCodigoComLista;
namespace ui {
class DatasetGrid;
}

class TConsultaOSCPorEquipamento : public TJanela {
    Q_OBJECT
public:
    explicit TConsultaOSCPorEquipamento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TConsultaOSCPorEquipamento() override;

    static QStringList LinhasDaConsulta();

    // The equipment list follows the branch and the group; a typed equipment it lacks is cleared.
    void AtualizarControles() override;
    void btnPesquisarClick();
    void cbxNormalClick();
    void cbxPreusoClick();
    void cbxCompartimentoClick();
    void ipmEditarOSClick();
    void ipmImprimirOSClick();
    // The kinds ticked, read as every corrective report reads them.
    TTiposCorretivos Tipos() const;

    TCodigoComLista *Filial = nullptr, *Grupo = nullptr, *Equipamento = nullptr;
    QComboBox *edtImprimir = nullptr;
    TCampoDeData *edtDataini = nullptr, *edtDatafim = nullptr;
    QCheckBox *cbxNormal = nullptr, *cbxCompartimento = nullptr, *cbxSubconjunto = nullptr;
    QGroupBox *gbxNormal = nullptr;
    QCheckBox *cbxPreuso = nullptr, *cbxImpeditivas = nullptr, *cbxPreditivas = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFechar = nullptr;
    ui::DatasetGrid *dbgOSC = nullptr;
    QMenu *ppmOS = nullptr;
    QAction *ipmEditarOS = nullptr, *ipmImprimirOS = nullptr;

    db::Dataset qryFilial{QStringLiteral("qryFilial")};
    db::Dataset qryGrupo{QStringLiteral("qryGrupo")};
    db::Dataset Equipamentos{QStringLiteral("Equipamentos")};
    db::Dataset qryOS{QStringLiteral("qryOS")};
    db::DataSource dtsOS{&qryOS};

private:
    QString restricaoDoVeiculo_, restricaoDoEquipamento_;
    QList<QPair<QString, QVariant>> parametrosDaRestricao_;
    bool atualizando_ = false;
};

void AbrirConsultaOSCPorEquipamento(std::unique_ptr<TSolicitante> solicitante = {});
