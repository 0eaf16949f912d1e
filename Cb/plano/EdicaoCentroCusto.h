/*
 * Declares the cost-centre editor, which adds its own bound fields to the tree window and supplies
 * the three checks and texts that the base leaves abstract.
 */
#pragma once
#include "Cb/plano/EdicaoEmArvore.h"

class TDBCaixaMarcacao;
class TDBEdicaoPesquisa;

// The cost centres as a tree under the company's cost-centre mask.
class TEdicaoCentroCusto : public TEdicaoEmArvore {
    Q_OBJECT
public:
    explicit TEdicaoCentroCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBEdicao *edtCodigoContabil = nullptr;
    TDBCaixaMarcacao *chkInativo = nullptr;
    TDBEdicao *edtResponsavel = nullptr;
    TDBEdicaoPesquisa *cbxResponsavel = nullptr;
    TDBCaixaMarcacao *chkDoCaixa = nullptr;
    TDBEdicao *edtBem = nullptr;
    TDBEdicaoPesquisa *cbxBem = nullptr;
    TDBEdicao *edtLocal = nullptr;
    TDBEdicaoPesquisa *cbxLocal = nullptr;

protected:
    void ValidarCodigo(const QString &codigo) override;
    void VerificarExclusao(const QString &codigo) override;
    // `nivel` must be on the row of the node to delete, since the description is read from it.
    QString PerguntaDeExclusao(const QString &codigoFormatado, db::Dataset &nivel) override;
};

void AbrirEdicaoCentroCusto(std::unique_ptr<TSolicitante> solicitante = {});
