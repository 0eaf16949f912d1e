#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QWidget>

class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;

// The compartments of one model and, for the current one, its components (the products it
// takes, their capacity and the similars not to use). In movement mode only active
// components are shown and "Inativo" is not offered; without integrated maintenance the
// components are described without product. A compartment is deleted with its components
// and their exclusions in one transaction.
class TModeloEstrutura : public QWidget {
    Q_OBJECT
public:
    TModeloEstrutura(QWidget *dono, bool manutencao);
    ~TModeloEstrutura() override;

    void CarregarEstrutura(const QString &modelo);
    QString Modelo() const { return modelo_; }
    // Set after a compartment was posted or deleted; the model editor reads and clears it.
    bool EstruturaAlterada = false;

    db::Dataset qryCompartMod{QStringLiteral("qryCompartMod")};
    db::DataSource dtsCompartMod{&qryCompartMod};
    db::Dataset qryCompartModCp{QStringLiteral("qryCompartModCp")};
    db::DataSource dtsCompartModCp{&qryCompartModCp};
    db::Dataset qryCompartimentos{QStringLiteral("qryCompartimentos")};
    db::Dataset qryProdutos{QStringLiteral("qryProdutos")};

    TGradeEdicao *grdCompartMod = nullptr;
    TGradeEdicao *grdCompartModCp = nullptr;
    TDBEdicaoPesquisa *edtCompartimento = nullptr;
    TwwDBComboBox *edtSimilaresEx = nullptr;

    // The similars not to use, for the component; true when they were saved. The products'
    // dialog by default.
    std::function<bool(int componente)> EditarSimilaresExcluidos;
    void edtSimilaresExDropDown();

private:
    void ExcluirCompartimento(db::Dataset &d);
    QString modelo_;
    bool manutencao_;
};
