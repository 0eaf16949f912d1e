#pragma once
// "Frete contratado: Edição": what each carrier charges by destination region. The carrier heads
// the window; "Inclusão" enters one region at a time (a run of regions keeps the last carrier),
// "Alteração" corrects every region of the carrier in a grid, each row written as it is posted.
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QTabWidget;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;

class TEdicaoFreteContratado : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoFreteContratado(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoFreteContratado() override;

    int UltimaTransportadora = 0;
    db::Dataset qryAltera{QStringLiteral("qryAltera")};
    db::DataSource dtsAltera{&qryAltera};
    QTabWidget *pgcFrete = nullptr;
    TDBEdicao *edtTransportadora = nullptr, *edtRegiao = nullptr;
    // the carrier and the region picked by name from the shared lookups
    TDBEdicaoPesquisa *cbxTransportadora = nullptr, *cbxRegiao = nullptr;
    TGradeEdicao *dbgAltera = nullptr;

    void AbrirNovoregistro() override;
    void AtualizarControles() override;

protected:
    void AposIncluir() override;
};

namespace frete {
void AbrirEdicaoFreteContratado(std::unique_ptr<TSolicitante> solicitante = {});
}
