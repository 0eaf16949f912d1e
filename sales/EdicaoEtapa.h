#pragma once
// "Etapa: Edição": the production stages the formulas' components go through, each with the
// report models of the production sheet and label printed for it.
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLabel;
class TDBEdicao;
class TDBMemo;

class TEdicaoEtapa : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoEtapa(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBEdicao *edtNome = nullptr;
    TDBMemo *memDescricao = nullptr;
    QLabel *lblEditarModeloFicha = nullptr;
    QLabel *lblEditarModeloEtiqueta = nullptr;

    // The designer on the stage's model; a save there leaves the row in edit, "Aplicar" keeps it.
    void lblEditarModeloFichaClick();
    void lblEditarModeloEtiquetaClick();
};

namespace sales {
void AbrirEdicaoEtapa(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarEdicaoEtapa();
}
