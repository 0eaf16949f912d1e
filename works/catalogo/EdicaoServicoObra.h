#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLabel;
class TDBChave;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;

// "Composição de preço unitário: Edição": a catalogue service with the inputs one unit of it
// consumes, saved with the service; numbered at its first save. Mode 2 ("imc..." items) deletes.
class TEdicaoServicoObra : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoServicoObra(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    void DefinirModo(int modo);
    // "Criar um novo serviço cópia deste": a new record with the shown service's description,
    // unit and items, saved only when the user saves it.
    void CriarCopia();
    void AtualizarControles() override;

    int Modo = 1;
    db::Dataset qryItensServico{QStringLiteral("qryItensServico")};
    db::DataSource dtsItensServico{&qryItensServico};
    // The products an input is chosen from, by code and by description.
    db::Dataset qryInsumosPorCodigo{QStringLiteral("qryInsumosPorCodigo")}, qryInsumosPorDescricao{QStringLiteral("qryInsumosPorDescricao")};
    TDBEdicaoPesquisa *cbxCodref = nullptr, *cbxDescricao = nullptr;
    // the unit by its code beside the units' list
    TDBEdicaoPesquisa *cbxUnidade = nullptr;
    db::Dataset qryUnidades{QStringLiteral("qryUnidades")};
    TDBChave *edtNumero = nullptr;
    TDBEdicao *edtDescricao = nullptr, *edtUnidade = nullptr;
    TGradeEdicao *grdInsumos = nullptr;
    QLabel *lblCriar = nullptr;
};

void AbrirEdicaoServicoObra(std::unique_ptr<TSolicitante> solicitante, const QString &item);
