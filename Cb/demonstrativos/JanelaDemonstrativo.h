#pragma once
// "Demonstrativo de resultados": for now the statement's title and its lines.
#include "Repositorio/forms/janela/Janela.h"

class QPushButton;
class TTituloDoDemonstrativo;

class TDemonstrativo : public TJanela {
    Q_OBJECT
public:
    explicit TDemonstrativo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TDemonstrativo() override;

    TTituloDoDemonstrativo *Titulo = nullptr;
    QPushButton *btnFechar = nullptr;
};

void AbrirDemonstrativo(std::unique_ptr<TSolicitante> solicitante = {});

// The menu's statement items and the engine of the accounting book's J150.
void RegistrarDemonstrativos();
