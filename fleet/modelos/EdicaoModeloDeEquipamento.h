#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLineEdit;
class QTabWidget;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TMenuOpcoesDoCampo;
class TModeloEstrutura;
class TPlanoIntervencao;
class TwwDBComboBox;

// "Modelo de equipamento": the models in a grid and, for the current one, its compartment
// structure ("Catálogo"), its intervention plan,, the tyre dimensions it allows ("Pneus") and the
// measurement bands of its plan's measurements ("Faixas de medição"). Maintenance mode edits every model;
// movement mode ("Edição") only the active ones, without "Ativo". A model is deleted with what
// hangs from it, in one transaction, and not while a vehicle names it.
class TEdicaoModeloDeEquipamento : public TJanela {
    Q_OBJECT
public:
    TEdicaoModeloDeEquipamento(QWidget *dono, bool manutencao, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoModeloDeEquipamento() override;

    void AtualizarModelos();
    void AtualizarPaginaAtiva(int plano);
    bool Manutencao() const { return manutencao_; }

    db::Dataset qryModelo{QStringLiteral("qryModelo")};
    db::DataSource dtsModelo{&qryModelo};
    db::Dataset qryGrupos{QStringLiteral("qryGrupos")};
    db::Dataset qrySequencias{QStringLiteral("qrySequencias")};
    db::Dataset qryMarcas{QStringLiteral("qryMarcas")};
    db::Dataset qryDimPneuModEq{QStringLiteral("qryDimPneuModEq")};
    db::DataSource dtsDimPneuModEq{&qryDimPneuModEq};
    db::Dataset qryDimensoes{QStringLiteral("qryDimensoes")};
    // the bands of the model's measurements, held here and written one row at a time
    db::Dataset qryFaixaMedSv{QStringLiteral("qryFaixaMedSv")};
    db::DataSource dtsFaixaMedSv{&qryFaixaMedSv};

    QLineEdit *edtBuscarModelo = nullptr;
    TGradeEdicao *grdModelo = nullptr;
    TwwDBComboBox *cbxSequencia = nullptr, *cbxDimensao = nullptr;
    // the brand takes a new value until its list is closed ("Não permitir mais opções")
    TDBEdicaoPesquisa *cbxFantasia = nullptr;
    TDBEdicaoPesquisa *edtGrupo = nullptr;
    TMenuOpcoesDoCampo *menuOpcoes = nullptr;
    QTabWidget *pgcModelo = nullptr;
    QWidget *tbsCatalogo = nullptr, *tbsPlano = nullptr, *tbsPneus = nullptr, *tbsFaixas = nullptr;
    TModeloEstrutura *Estrutura = nullptr;
    TPlanoIntervencao *Plano = nullptr;
    TGradeEdicao *grdDimPneuModEq = nullptr, *grdFaixaMedSv = nullptr;

    // A double click on the group's description: the groups' table editor, whose chosen group
    // becomes the model's.
    void edtDescGrupoDblClick();

private:
    QString Codigo() const;
    void AtualizarMarcas();
    bool novaMarca_ = false;
    void ExcluirModelo(db::Dataset &d);
    void AbrirFaixas();
    void GravarFaixa(db::Dataset &d);
    bool abrindoFaixas_ = false;
    void CarregarListas();
    bool manutencao_;
    QString modeloAnterior_;
    QString buscaAnterior_;
};

void AbrirEdicaoModeloDeEquipamento(bool manutencao, std::unique_ptr<TSolicitante> solicitante = {});
