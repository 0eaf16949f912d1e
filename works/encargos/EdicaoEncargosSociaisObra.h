#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class TChaveDeTexto;
class TDBEdicao;
class TGradeEdicao;

// "Encargos sociais: Edição": the social-charge tables of the works' labour, each with its items
// by group (A basic, B receiving A's incidences, C not receiving them, D reincidence), saved with
// the table. A labour input's charge percentage is the plain sum of its table's items.
class TEdicaoEncargosSociaisObra : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoEncargosSociaisObra(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::DataSource dtsItens{&qryItens};
    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    TGradeEdicao *grdItens = nullptr;

protected:
    void AntesDeExcluirRegistro() override;
};

void AbrirEdicaoEncargosSociaisObra(std::unique_ptr<TSolicitante> solicitante = {});
