#pragma once
#include "masterdata/treinamento/SelecaoDeTurma.h"

class QLineEdit;

// "Abertura de turma": a new class started as a copy of the current one, with its students
// and their other scholarships.
class TTurmaAbertura : public TSelecaoDeTurma {
    Q_OBJECT
public:
    explicit TTurmaAbertura(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    void btnAbrirClick() override;

    QLabel *lblNovaTurma = nullptr;
    QLineEdit *edtNovaTurma = nullptr;
    QLabel *lblDescricao = nullptr;
    QLineEdit *edtDescricao = nullptr;
};

void AbrirTurmaAbertura(std::unique_ptr<TSolicitante> solicitante = {});
