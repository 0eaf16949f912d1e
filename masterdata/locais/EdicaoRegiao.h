#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class TChaveDeTexto;
class TDBEdicao;

// The delivery regions, over the whole table; codes follow the company's region mask.
class TEdicaoRegiao : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoRegiao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    TDBEdicao *edtRota = nullptr;
    TDBEdicao *edtDestino = nullptr;
    TDBEdicao *edtPrecoFrete = nullptr;
    TDBEdicao *edtPopulacao = nullptr;
    TDBEdicao *edtValor = nullptr;
};

void AbrirEdicaoRegiao(std::unique_ptr<TSolicitante> solicitante = {});
