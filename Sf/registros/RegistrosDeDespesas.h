#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class TChaveDeTexto;
class TDBEdicao;
class TGradeEdicao;
class TwwDBComboBox;

// The natures of a person's professional bond, edited row by row in one grid.
class TEdicaoVinculo : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoVinculo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TGradeEdicao *grdVinculos = nullptr;
};

// The classes of the works' expenses.
class TEdicaoDepesaCls : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoDepesaCls(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    TwwDBComboBox *edtTipo = nullptr;
    TDBEdicao *edtConta = nullptr;
};

// For each kind of service contracting, the categories its tax payables and withholdings go to.
// Refuses to open unless the company uses that categorisation.
class TEdicaoCategorizacaoDespesasCS : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoCategorizacaoDespesasCS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TGradeEdicao *grdCategorias = nullptr;
};

void AbrirEdicaoVinculo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoDepesaCls(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoCategorizacaoDespesasCS(std::unique_ptr<TSolicitante> solicitante = {});
