#pragma once
// "Ordem de serviço: Edição": a customer's service order, who answers for it, where and when it
// is done, and its service items, which may follow the items of one of the customer's quotes.
#include "Repositorio/forms/EdicaoBase.h"

#include <QDateTime>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDBChave;
class TDBEdicao;
class TDBMemo;
class TGradeEdicao;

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

    QTabWidget *pgcOrdem = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsComplemento = nullptr, *tbsManutencao = nullptr;
    TDBChave *edtNUMOS = nullptr;
    TDBEdicao *edtCliente = nullptr, *edtData = nullptr, *edtResponsavel = nullptr, *edtContato = nullptr, *edtVendedor = nullptr,
              *edtLocal = nullptr, *edtOperacao = nullptr, *edtDataHoraInicial = nullptr, *edtDataHoraFinal = nullptr,
              *edtColeta = nullptr, *edtSituacao = nullptr, *edtMotivo = nullptr;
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
    int modo_;
    double valorAntes_ = 0, valorExcluido_ = 0;
    bool agregadosLigados_ = false, restaurandoCliente_ = false;
    int orcamentoAoEntrar_ = 0;
    // the customer as loaded, saved or last accepted: a change answered No goes back to it
    QVariant clienteCarregado_;
};

namespace sales {
void AbrirEdicaoOrdemServico(int modo, std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarEdicaoOrdemServico();
}
