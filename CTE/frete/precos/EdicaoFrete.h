#pragma once
// "Frete: Edição": the freight charged to each client by origin, destination, vehicle type and
// category. "Inclusão" enters one price at a time (a run of prices keeps the last client);
// "Alteração" corrects every price of the record's client in a grid, each row written as it is
// posted.
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QTabWidget;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;

class TEdicaoFrete : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoFrete(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoFrete() override;

    int UltimoCliente = 0;
    db::Dataset qryAltera{QStringLiteral("qryAltera")};
    db::DataSource dtsAltera{&qryAltera};
    db::Dataset qryDescricoes{QStringLiteral("qryDescricoes")};
    QTabWidget *pgcFrete = nullptr;
    TDBEdicao *edtCliente = nullptr, *edtCategoria = nullptr, *edtValorFrete = nullptr, *edtAdValoren = nullptr;
    // origin, destination and vehicle type: the values already in the table, or a new one typed
    TwwDBComboBox *cbxOrigem = nullptr, *cbxDestino = nullptr, *cbxVeiculo = nullptr;
    // the client and the category picked by name from the shared lookups
    TDBEdicaoPesquisa *cbxCliente = nullptr, *cbxCategoria = nullptr;
    TGradeEdicao *dbgAltera = nullptr;
    // the cells' controls of "Alteração"
    TwwDBComboBox *cbxOrigemAltera = nullptr, *cbxDestinoAltera = nullptr, *cbxVeiculoAltera = nullptr;
    TDBEdicaoPesquisa *cbxCategoriaAltera = nullptr;

    void AbrirNovoregistro() override;
    void AtualizarControles() override;
    // The origins, destinations and vehicle types already typed, offered as the lists.
    QStringList Valores(const QString &coluna) const;

protected:
    void AntesDeGravarRegistro() override;
    void AposIncluir() override;

private:
    void AtualizarListas();
};

namespace frete {
void AbrirEdicaoFrete(std::unique_ptr<TSolicitante> solicitante = {});
}
