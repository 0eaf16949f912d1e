#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QWidget>

class QLabel;
class QTabWidget;
class TResumoDoPlano;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;
namespace db {
class Connection;
}
namespace ui {
class DatasetGrid;
}

// The intervention plan of one model, one plan at a time (0 is the basic plan, whose items
// have no PLANO): the intervention types that apply to the model on the left, the model's
// compartments for a type that has them on the right, and the items of the type (and
// compartment) below, each with its service, first interval, interval of the model's sequence
// and material. An item needs an interval above zero.
class TPlanoIntervencao : public QWidget {
    Q_OBJECT
public:
    explicit TPlanoIntervencao(QWidget *dono = nullptr);
    ~TPlanoIntervencao() override;

    void CarregarPlano(const QString &modelo, int plano);
    void AtualizarCompartimentos();
    QString Modelo() const { return modelo_; }
    int Plano() const { return plano_; }
    // The labels of a variant plan, as the plan list gives them.
    void MostrarPlano(int plano, const QString &ano, const QString &ambiente, const QString &complemento);
    // Whether the model has no item in any plan (the copy from another model is offered then).
    bool ModeloSemItens() const;

    db::Dataset qryIntMan{QStringLiteral("qryIntMan")};
    db::DataSource dtsIntMan{&qryIntMan};
    db::Dataset qryCompartMod{QStringLiteral("qryCompartMod")};
    db::DataSource dtsCompartMod{&qryCompartMod};
    db::Dataset qryItPlanoInterv{QStringLiteral("qryItPlanoInterv")};
    db::DataSource dtsItPlanoInterv{&qryItPlanoInterv};
    // every service, for the description of an item's code
    db::Dataset qryServicos{QStringLiteral("qryServicos")};
    // the services the current type (and compartment) may take
    db::Dataset qrySelecaoServico{QStringLiteral("qrySelecaoServico")};
    db::Dataset qryIntervalos{QStringLiteral("qryIntervalos")};

    QTabWidget *pgcPlano = nullptr;
    QWidget *tbsResumo = nullptr, *tbsEdicao = nullptr;
    TResumoDoPlano *Resumo = nullptr;
    QLabel *lblPlanoResumo = nullptr, *lblSelPlanoResumo = nullptr;
    QLabel *lblPlano = nullptr;
    QLabel *lblSelPlano = nullptr;
    QLabel *lblCopiarPlanoDeOutroModelo = nullptr;
    ui::DatasetGrid *grdIntMan = nullptr;
    ui::DatasetGrid *grdCompartMod = nullptr;
    TGradeEdicao *grdItPlanoInterv = nullptr;
    TDBEdicaoPesquisa *edtDescSer = nullptr;
    TwwDBComboBox *cbxHoras = nullptr;

    // The cells "Verificações" and "Agregados": the pending item is posted and the dialog of its
    // checks (of the chosen compartment) or of its joint services opens.
    void edtComponenteDropDown();
    void edtAgregadoDropDown();
    void qryItPlanoIntervCalcFields(db::Dataset &d);

    // The links' actions; the plan selection window sets them.
    std::function<void(TPlanoIntervencao &)> AoSelecionarOutro, AoCopiarDeOutroModelo;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void AbrirCelulaAtual();
    void GravarItemPendente();
    void CarregarCompartimentos();
    void CarregarItens();
    void MostrarLinks();
    bool CompartimentoDoTipo() const;
    QString modelo_;
    int plano_ = 0;
    bool carregando_ = false;
};

// The plan items of a model's plan, with their checks and joint services, copied into
// another plan (0 the basic one) of the same or another model in one transaction; another
// model gets the source model's compartments, components and excluded similars first. False
// when it failed: nothing is left and the error was shown.
bool CopiarItensDoPlano(db::Connection &conexao, int planoOrigem, const QString &modeloOrigem, const QString &modeloDestino,
                        int planoDestino = 0, QWidget *dono = nullptr);

// A variant plan deleted with its items and their checks and joint services, in one transaction.
void ExcluirPlanoDeIntervencao(db::Connection &conexao, int numero);
