#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLabel;
class TDBChave;
class TDBEdicao;

// The countries of the general database, one by its code.
class TEdicaoPais : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoPais(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLabel *lblCodigo = nullptr;
    TDBChave *edtCodigo = nullptr;
    QLabel *lblNome = nullptr;
    TDBEdicao *edtNome = nullptr;
};

void AbrirEdicaoPais(std::unique_ptr<TSolicitante> solicitante = {});
