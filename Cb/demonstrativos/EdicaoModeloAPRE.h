#pragma once
// "Modelo de APRE": a model of the economic result, its lines (order, description, the
// categories they add, the part of the cost-centre code that must equal the subgroup) saved with it.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class TDBChave;
class TDBEdicao;
class TGradeEdicao;

namespace demonstrativo {
// The check of a model line's subgroup positions: empty when they may be written.
QString VerificarPosicoesDoSubgrupo(const QVariant &posIni, const QVariant &posFim);
}

class TEdicaoModeloAPRE : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoModeloAPRE(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBChave *edtId = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    TGradeEdicao *grdItens = nullptr;
    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::DataSource dtsItens{&qryItens};

    void AntesDeGravarRegistro() override;
};

void AbrirEdicaoModeloAPRE(std::unique_ptr<TSolicitante> solicitante = {});
