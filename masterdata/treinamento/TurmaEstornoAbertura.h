#pragma once
#include "masterdata/treinamento/SelecaoDeTurma.h"

// "Estorno de abertura de turma": a class removed with its students and their other
// scholarships, once the operator confirms.
class TTurmaEstornoAbertura : public TSelecaoDeTurma {
    Q_OBJECT
public:
    explicit TTurmaEstornoAbertura(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    void btnAbrirClick() override;
};

void AbrirTurmaEstornoAbertura(std::unique_ptr<TSolicitante> solicitante = {});
