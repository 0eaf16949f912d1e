#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class TChaveDeTexto;
class TDBImage;
class QAction;
class TDBEdicao;
class TwwDBComboBox;
namespace ui {
class DatasetGrid;
}

// "Compartimento: Edição": the compartment catalogue, one compartment by its code (typed in
// capitals), with the services allowed in it, saved with the record. A compartment that models,
// plans, orders, subassemblies, bands or oil analyses name is not deleted.
class TEdicaoCompartimento : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoCompartimento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryServicos{QStringLiteral("qryServicos")};
    db::DataSource dtsServicos{&qryServicos};

    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr, *edtTipo = nullptr;
    TwwDBComboBox *cbxClassificacao = nullptr;
    ui::DatasetGrid *grdServicos = nullptr;
    // the compartment's picture, kept as a bitmap; "Buscar foto..." reads it from a file
    TDBImage *imgImagem = nullptr;
    QAction *ppiBuscarFoto = nullptr;
    void ppiBuscarFotoClick();

protected:
    void AntesDeExcluirRegistro() override;
};

void AbrirEdicaoCompartimento(std::unique_ptr<TSolicitante> solicitante = {});

// Where a compartment is in use, one text per kind of row that names it; empty when unused.
QStringList UsosDoCompartimento(const QString &codigo);
