#pragma once
// "Autorização de Requisições": the requisitions of a place with items still to buy, each item
// ticked authorised (written at once), and "Gerar mapas" putting the ticked items into
// quotation maps, one per requisition or one for all, in one transaction.
#include "Repositorio/forms/janela/Janela.h"

#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TGradeEdicao;

namespace db {
class Connection;
class Dataset;
class DataSource;
}

namespace cm {
// The open requisitions of a place: those with an item of a registered product still pending
// and in no map.
QString SqlDasRequisicoesEmAberto();
// Their open items, each with what is still to be served.
QString SqlDosItensEmAberto();
// The maps of the ticked items of the listed requisitions, in list order: one per requisition,
// or one for all headed by the first with a ticked item; all or none. Returns the maps made.
std::vector<int> GerarMapasDasRequisicoes(db::Connection &empresa, const std::vector<int> &requisicoes, bool umUnicoMapa);
}

class TMontarAutorizacaoRequisicao : public TJanela {
    Q_OBJECT
public:
    explicit TMontarAutorizacaoRequisicao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarAutorizacaoRequisicao() override;

    QLineEdit *edtLocal = nullptr;
    QPushButton *btnPesquisar = nullptr;
    TGradeEdicao *grdRequisicoes = nullptr;
    TGradeEdicao *grdItens = nullptr;
    QCheckBox *chkUnicoMapa = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnFechar = nullptr;
    db::Dataset &Requisicoes() const { return *requisicoes_; }
    db::Dataset &Itens() const { return *itens_; }

    void btnPesquisarClick();
    void btnGerarClick();

private:
    void LerItens();
    void GravarMarca();
    std::unique_ptr<db::Dataset> requisicoes_, itens_;
    std::unique_ptr<db::DataSource> fonteRequisicoes_, fonteItens_;
    bool lendo_ = false;
};

void AbrirMontarAutorizacaoRequisicao(std::unique_ptr<TSolicitante> solicitante = {});
