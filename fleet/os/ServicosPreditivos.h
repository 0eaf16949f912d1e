#pragma once
// "Serviços preditivos": the requests (SvPend) of one equipment, services of the catalogue to be
// done at a meter reading outside its plan; the preventive generation takes them into the next
// order. Each row is written when it is posted; the window never writes NUMOS.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TVeiculo;

class TEdicaoServicoPreditivo : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoServicoPreditivo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // "Mostrar": 0 only the pending, 1 those put into an order, 2 all.
    enum TMostrar { Pendentes = 0, LancadosEmOS = 1, Todos = 2 };
    static QString CondicaoDoMostrar(int mostrar);

    void AtualizarServicos();
    void SincronizarDescricao();
    // Leaving the description combo: the code takes the chosen row's.
    void SincronizarCodigo();

    db::Dataset qrySvPend{QStringLiteral("qrySvPend")};
    db::DataSource dtsSvPend{&qrySvPend};
    db::Dataset qryEquipamentos{QStringLiteral("qryEquipamentos")};
    db::Dataset qryDescricoes{QStringLiteral("qryDescricoes")};
    db::Dataset qryServicos{QStringLiteral("qryServicos")};
    db::Dataset qryIntMan{QStringLiteral("qryIntMan")};
    db::Dataset qrySubconjuntosPorDescricao{QStringLiteral("qrySubconjuntosPorDescricao")};
    db::Dataset qrySubconjuntosPorCodigo{QStringLiteral("qrySubconjuntosPorCodigo")};

    QLineEdit *edtEquipamento = nullptr;
    QComboBox *cbxDescricao = nullptr;
    QRadioButton *rbtPendentes = nullptr, *rbtLancados = nullptr, *rbtTodos = nullptr;
    QButtonGroup *rgpMostrar = nullptr;
    TGradeEdicao *grdServicos = nullptr;
    TDBEdicaoPesquisa *cbxServico = nullptr, *cbxTipo = nullptr, *cbxCodigoSub = nullptr, *cbxDescricaoSub = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ServicoAlterado();
    TVeiculo *veiculo_ = nullptr;
    bool lendoMarcacao_ = false;
};

void AbrirEdicaoServicoPreditivo(std::unique_ptr<TSolicitante> solicitante = {});
