#pragma once
// "Romaneio: Edição": one romaneio (client, vehicle, shipping date, freight, apportionment and
// payer) with its suppliers' invoices, whose value, weight and volume the grid's footer adds
// up; F3 or "Buscar preço frete <F3>" fills the freight from the client's prices. Items
// already billed are neither changed nor deleted, nor is a romaneio that has them.
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLabel;
class QTabWidget;
class TDBChave;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;

namespace frete {
inline constexpr const char *RomaneioSemValor = "Valor do romaneio deve ser maior que zero";
// The client's freight prices the lookup offers (parameter :CLIENTE).
QString SqlDosPrecosDoCliente();
}

class TEdicaoRomaneio : public TEdicaoBase {
    Q_OBJECT
public:
    // modo 1: entry (no "Manutenção", no "Excluir"); 2: maintenance.
    explicit TEdicaoRomaneio(int modo, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoRomaneio() override;

    const int Modo;
    db::Dataset qryRomaneioit{QStringLiteral("qryRomaneioit")};
    db::DataSource dtsRomaneioit{&qryRomaneioit};
    db::Dataset qryFrete{QStringLiteral("qryFrete")};
    QTabWidget *pgcPrincipal = nullptr;
    TDBChave *edtNumrom = nullptr;
    TDBDataHora *edtEmbarque = nullptr;
    TDBEdicao *edtCliente = nullptr, *edtMotorista = nullptr, *edtTipoVeiculo = nullptr, *edtUFPlaca = nullptr, *edtPlaca = nullptr,
              *edtVestrol = nullptr, *edtValorFrete = nullptr, *edtAdValoren = nullptr, *edtCategoria = nullptr,
              *edtObservacoes = nullptr;
    // the client, the category, and each item's document type and supplier picked by name
    TDBEdicaoPesquisa *cbxCliente = nullptr, *cbxCategoria = nullptr, *cbxDescdoc = nullptr, *cbxFornecedor = nullptr;
    TwwDBComboBox *cbxRateioFrete = nullptr, *cbxRespFrete = nullptr, *cbxTipoFrete = nullptr, *cbxSitimp = nullptr;
    QLabel *lblFrete = nullptr;
    TGradeEdicao *dbgItens = nullptr;
    double TotalValor = 0, TotalPeso = 0, TotalVolume = 0;

    // The freight price lookup; `escolher` picks the row as the lookup window would (null: the
    // window is shown modally and the operator picks).
    void lblFreteClick(const std::function<bool(db::Dataset &)> &escolher = {});
    void AtualizarRodapes();

protected:
    void AntesDeGravarRegistro() override;
    void AntesDeExcluirRegistro() override;

private:
    void Totalizar();
    void RecusarItemFaturado();
    double antes_[3] = {0, 0, 0};
};

namespace frete {
void AbrirEdicaoRomaneio(int modo, std::unique_ptr<TSolicitante> solicitante = {});
}
