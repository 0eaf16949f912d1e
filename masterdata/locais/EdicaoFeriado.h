#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class TGradeEdicao;

// The holidays the business-day procedures use, typed, changed and deleted in one grid.
class TEdicaoFeriado : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoFeriado(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // Saves the holiday being typed through the base, then closes.
    void btnOKFeriadoClick();

    TGradeEdicao *grdFeriados = nullptr;
};

void AbrirEdicaoFeriado(std::unique_ptr<TSolicitante> solicitante = {});
