#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class TChaveDeTexto;
class TDBCaixaMarcacao;
class TDBEdicao;
class TDBEdicaoPesquisa;

// Cost centres with free alphanumeric codes, beside the editor of masked codes.
class TEdicaoCentroDeCustos : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoCentroDeCustos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    void AntesDeGravarRegistro() override;
    void AposIncluir() override;

    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    TDBEdicao *edtCodigoContabil = nullptr;
    TDBCaixaMarcacao *chkInativo = nullptr;
    TDBEdicao *edtResponsavel = nullptr;
    TDBEdicaoPesquisa *cbxResponsavel = nullptr;
    TDBEdicao *edtBem = nullptr;
    TDBEdicaoPesquisa *cbxBem = nullptr;
    TDBEdicao *edtLocal = nullptr;
    TDBEdicaoPesquisa *cbxLocal = nullptr;
};

void AbrirEdicaoCentroDeCustos(std::unique_ptr<TSolicitante> solicitante = {});
