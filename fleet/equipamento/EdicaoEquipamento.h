#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TDBChave;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TMenuOpcoesDoCampo;

// "Informações adicionais para inclusão de equipamento": every new vehicle or equipment passes
// here on its first save. The meter unit follows the model's maintenance sequence; the dialog
// fills the pending first meter record and its reading "Marcação inicial" and the last
// maintenance done before the machine entered the system.
class TEdicaoEquipamentoNovo : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoEquipamentoNovo(QWidget *dono = nullptr);

    // The vehicle row, the pending reading, the pending meter record and the EQUIPSM row.
    void Preparar(db::Dataset &veiculo, db::Dataset &leitura, db::Dataset &medidor, db::Dataset &equipamento);

    QComboBox *edtUnidadedomedidor = nullptr;
    QGroupBox *gbxMedidor = nullptr;
    QDateEdit *edtData = nullptr;
    QDoubleSpinBox *edtAcumulado = nullptr, *edtMarcacao = nullptr, *edtCapacidadeMedidor = nullptr;
    QWidget *pnlManutencao = nullptr;
    QRadioButton *rbtUltimaManutencao = nullptr, *rbtSemManutencao = nullptr;
    QDoubleSpinBox *edtAcBase = nullptr;
    QSpinBox *edtSeqBase = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

    void btnOkClick();

private:
    void edtUnidadedomedidorChange();
    void edtAcBaseChange();
    db::Dataset *veiculo_ = nullptr, *leitura_ = nullptr, *medidor_ = nullptr, *equipamento_ = nullptr;
};

// "Equipamento: Edição": a vehicle row with its maintenance record EQUIPSM (the equipment code
// PREFIXO, unique). A new machine's first save goes through TEdicaoEquipamentoNovo and writes its
// first meter record and reading in the same transaction; a change of place moves the machine's
// subassemblies and tyres with it.
class TEdicaoEquipamento : public TEdicaoBase {
    Q_OBJECT
public:
    TEdicaoEquipamento(QWidget *dono, bool manutencao, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryEQUIPSM{QStringLiteral("qryEQUIPSM")};
    db::DataSource dtsEQUIPSM{&qryEQUIPSM};
    // the tyre sizes permitted on the machine, saved with it, and the sizes the products have
    db::Dataset qryDimPneuVc{QStringLiteral("qryDimPneuVc")};
    db::DataSource dtsDimPneuVc{&qryDimPneuVc};
    db::Dataset qryDimensoes{QStringLiteral("qryDimensoes")};
    class TGradeEdicao *grdDimPneuVc = nullptr;
    class TwwDBComboBox *cbxDimensao = nullptr;
    db::Dataset qryRegMarcV{QStringLiteral("qryRegMarcV")};
    db::Dataset qryTrocaMarcador{QStringLiteral("qryTrocaMarcador")};

    // the lists of the code-and-combo pairs and of the free values
    db::Dataset qryModelo{QStringLiteral("qryModelo")};
    db::Dataset qryGrupo{QStringLiteral("qryGrupo")};
    db::Dataset qryConjunto{QStringLiteral("qryConjunto")};
    db::Dataset qryAmbiente{QStringLiteral("qryAmbiente")};
    db::Dataset qryLocal{QStringLiteral("qryLocal")};
    db::Dataset qryCentroDeCusto{QStringLiteral("qryCentroDeCusto")};
    db::Dataset qryMarca{QStringLiteral("qryMarca")};
    db::Dataset qryProprietario{QStringLiteral("qryProprietario")};

    TDBChave *edtVeiculo = nullptr;
    TDBEdicao *edtPrefixo = nullptr, *edtDescricao = nullptr, *edtModelo = nullptr, *edtLocal = nullptr;
    TDBEdicao *edtGrupo = nullptr, *edtConjunto = nullptr, *edtCentroDeCusto = nullptr, *edtProprietario = nullptr;
    TDBEdicao *edtComplementoEq = nullptr;
    TDBDataHora *edtDataDeAquisicao = nullptr;
    TDBEdicaoPesquisa *cbxModelo = nullptr, *cbxGrupo = nullptr, *cbxConjunto = nullptr, *cbxLocal = nullptr, *cbxCentroDeCusto = nullptr;
    TDBEdicaoPesquisa *cbxProprietario = nullptr;
    // free values: a new environment is always taken, a new brand until its list is closed
    TDBEdicaoPesquisa *cbxAmbiente = nullptr, *cbxMarca = nullptr;
    TMenuOpcoesDoCampo *menuOpcoes = nullptr;
    QWidget *lblCentroDeCusto = nullptr;
    // the picture of the axle layout, or the panel saying there is none
    QLabel *imgConfiguracao = nullptr, *lblSemConfiguracao = nullptr;
    void edtConfPneuChange();
    TDBEdicao *edtAcBase = nullptr, *edtSeqBase = nullptr, *edtAcRef = nullptr, *edtSeqRef = nullptr;
    // the vehicle window's: the equipment's model on its maintenance tab
    TDBEdicao *edtModeloDoEquipamento = nullptr;
    QWidget *tbsManutencao = nullptr;

    void AbrirNovoregistro() override;
    bool RegistroModificado() override;

protected:
    // The vehicle window: every vehicle, an equipment only when a prefix is typed.
    struct TComoVeiculo {};
    TEdicaoEquipamento(QWidget *dono, TComoVeiculo, std::unique_ptr<TSolicitante> solicitante);

    void AntesDeGravarRegistro() override;
    void AntesDeAtualizarDetalhe(db::Dataset &d) override;
    void AposGravarRegistro() override;
    void AposIncluir() override;
    void AposAlterar() override;
    void AposExcluir() override;

private:
    void Montar();
    void AtualizarListas();
    bool novaMarca_ = false, novoAmbiente_ = false;
    void LembrarLocal();
    void PropagarLocal();
    bool manutencao_;
    bool veiculo_ = false;
    QVariant localCarregado_;
};

// "Veículo: Edição": every vehicle of the company; typing a prefix on its "&Manutenção" tab makes
// it an equipment. A new vehicle passes the same dialog as a new equipment.
class TEdicaoVeiculo : public TEdicaoEquipamento {
    Q_OBJECT
public:
    explicit TEdicaoVeiculo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

void AbrirEdicaoVeiculo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoEquipamento(bool manutencao, std::unique_ptr<TSolicitante> solicitante = {});
