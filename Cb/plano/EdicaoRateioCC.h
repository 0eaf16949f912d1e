#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class TChaveDeTexto;
class TDBEdicao;
class TGradeEdicao;

// An apportionment template: its code and description and the percentages of its cost centres,
// saved together; the shared template lookup is read again after every change.
class TEdicaoRateioCC : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoRateioCC(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoRateioCC() override;

    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    TGradeEdicao *grdPorcentuais = nullptr;
    db::Dataset qryPorcentuais{QStringLiteral("qryPorcentuais")};
    db::DataSource dtsPorcentuais{&qryPorcentuais};
    db::Dataset qryCCusto{QStringLiteral("qryCCusto")};
    db::Dataset qryCategoria{QStringLiteral("qryCategoria")};

protected:
    void AposIncluir() override { ReabrirTabelasDeRateio(); }
    void AposAlterar() override { ReabrirTabelasDeRateio(); }
    void AposExcluir() override { ReabrirTabelasDeRateio(); }

private:
    static void ReabrirTabelasDeRateio();
};

void AbrirEdicaoRateioCC(std::unique_ptr<TSolicitante> solicitante = {});
