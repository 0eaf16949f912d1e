#pragma once
// "Ordem de serviço: Edição": a customer's service order, who answers for it, where and when it
// is done, and its service items, which may follow the items of one of the customer's quotes.
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QDateTime>
#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDBChave;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TDBMemo;
class TGradeEdicao;
class TwwDBComboBox;

namespace sales {
// The service quantity of an execution: the whole minutes from start to end, in hours.
double HorasDaExecucao(const QDateTime &inicio, const QDateTime &fim);
}

class TEdicaoOrdemServico : public TEdicaoBase {
    Q_OBJECT
public:
    // modo 1 (entry: no "Excluir", no "Manutenção") or 2 (maintenance)
    TEdicaoOrdemServico(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoOrdemServico() override;

    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::DataSource dtsItens{&qryItens};
    // the lookups: customers, the staff who answer for orders, places, operations, the
    // services by name and by code, and the cities of the execution's state
    db::Dataset qryClientes{QStringLiteral("qryClientes")};
    db::Dataset qryResponsaveis{QStringLiteral("qryResponsaveis")};
    db::Dataset qryLocais{QStringLiteral("qryLocais")};
    db::Dataset qryOperacoes{QStringLiteral("qryOperacoes")};
    db::Dataset qryServicos{QStringLiteral("qryServicos")};
    db::Dataset qryServicosPorCodigo{QStringLiteral("qryServicosPorCodigo")};
    // every service, inactive ones too, for the code and name of items already given
    db::Dataset qryNomesDosServicos{QStringLiteral("qryNomesDosServicos")};
    db::Dataset qryCidades{QStringLiteral("qryCidades")};

    QTabWidget *pgcOrdem = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsComplemento = nullptr, *tbsManutencao = nullptr;
    TDBChave *edtNUMOS = nullptr;
    TDBEdicao *edtCliente = nullptr, *edtResponsavel = nullptr, *edtContato = nullptr, *edtVendedor = nullptr, *edtLocal = nullptr,
              *edtOperacao = nullptr, *edtSituacao = nullptr, *edtMotivo = nullptr, *edtEstadoExecucao = nullptr,
              *edtCEPExecucao = nullptr;
    TDBEdicaoPesquisa *cbxCliente = nullptr, *cbxResponsavel = nullptr, *cbxLocal = nullptr, *cbxOperacao = nullptr,
                      *cbxCidadeExecucao = nullptr, *cbxCodref = nullptr, *cbxIdent = nullptr;
    TDBDataHora *edtData = nullptr, *edtDataHoraInicial = nullptr, *edtDataHoraFinal = nullptr;
    TwwDBComboBox *cbxColeta = nullptr;
    QLineEdit *edtOrcamentoOrigem = nullptr; // not stored
    TDBMemo *memObservacoes = nullptr;
    TGradeEdicao *grdItens = nullptr;
    QLabel *lblEncerradaEm = nullptr;
    QCheckBox *chkEmGarantia = nullptr, *chkReposicao = nullptr;

    // The items' running total, kept by difference as the footer of "Valor total" shows it.
    double TotalDosItens = 0;
    bool GarantiaPermitida = false;
    int DiasDeGarantia = 0;

    // "Orçamento de origem": entered, then left with the typed number.
    void edtOrcamentoOrigemEnter();
    void edtOrcamentoOrigemExit();
    // "Encerrada em": every item's quantity from the execution's hours.
    void lblEncerradaEmClick();
    void chkEmGarantiaClick();
    // "Data" entered: an order without a date takes the server's.
    void edtDataEnter();
    // The cities of the execution's state, read again as the city is entered.
    void cbxCidadeExecucaoEnter();
    // A new postal code typed: the street, district, state and city of the postal lookup.
    void CEPExecucaoAlterado();
    QString TextoDoRodape() const;

protected:
    void AtualizarControles() override;
    void AbrirNovoregistro() override;
    void ReabilitarAgregados(bool) override;
    void DesabilitarAgregados() override;

private:
    void ConstruirTela();
    void AntesDeAlterarItem();
    void DepoisDeAlterarItem();
    void IncluirItensDoOrcamento(int numorc);
    void ExcluirItens();
    void ClienteAlterado();
    void ItemGravado();
    void MostrarTotal();
    void PrepararListas();
    void PrepararCamposDosItens();
    QString ProdutoDoOrcamento(const QVariant &idOrcamentoIt);
    int modo_;
    double valorAntes_ = 0, valorExcluido_ = 0;
    bool agregadosLigados_ = false, restaurandoCliente_ = false;
    // an address copied from the customer or the quote does not ask the postal lookup
    bool copiandoEndereco_ = false;
    // "Produto" of each quote item shown, read once
    QHash<qint64, QString> produtosDosOrcamentos_;
    int orcamentoAoEntrar_ = 0;
    // the customer as loaded, saved or last accepted: a change answered No goes back to it
    QVariant clienteCarregado_;
};

namespace sales {
void AbrirEdicaoOrdemServico(int modo, std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarEdicaoOrdemServico();
}
