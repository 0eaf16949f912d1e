#pragma once
// "Geração de Contratação de Frete": the sale items a carrier transported in a period and not
// yet contracted, priced by the carrier's contracted prices for the document's region; the
// operator marks items and may type the value charged, and "Gerar" opens a payable for the
// carrier worth the contracted freight, whose save marks each item as contracted by it.
#include "CTE/frete/TotaisDasMarcas.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCampoDeData;
class TEdicaoDocFinanceiro;
class TGradeEdicao;

namespace frete {

// The list's statement: line 30 (0-based) the filter, line 31 the order.
QStringList SqlDasVendasAContratar();
// The order clause of one of the list's columns, else by "Emissão".
QString OrdemDasVendas(const QString &coluna, const QStringList &colunasDaLista);

struct ItemDaContratacao {
    qint64 Interno = 0, Numref = 0, IdItem = 0;
    double FreteCalculado = 0, FreteInformado = 0;
    QString Motivo;
};

// Marks each item as contracted by the payable `numint`, in the caller's transaction; an item
// another workstation contracted meanwhile fails with "O item <n> já foi contratado no documento
// <numint>".
void VincularContratacao(db::Connection &empresa, const std::vector<ItemDaContratacao> &itens, qint64 numint);

// The payable of the carrier with one item of `produto` worth `valor`, filled and handed to
// `gravar` (which shows or saves it and says whether it saved); the items are marked inside its
// save. The new NUMINT, 0 when nothing was saved.
qint64 ContratarItens(qint64 transportadora, qint64 produto, double valor, const std::vector<ItemDaContratacao> &itens,
                      const std::function<bool(TEdicaoDocFinanceiro &)> &gravar);
}

class TMontarGeracaoContratacaoFrete : public TJanela {
    Q_OBJECT
public:
    explicit TMontarGeracaoContratacaoFrete(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarGeracaoContratacaoFrete() override;

    db::Dataset qryVendas{QStringLiteral("qryVendas")};
    db::DataSource dtsVendas{&qryVendas};
    TCampoDeData *edtDe = nullptr, *edtAte = nullptr;
    QLineEdit *edtTransportadora = nullptr, *edtProduto = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    TGradeEdicao *grdVendas = nullptr;
    frete::TotaisDasMarcas Totais;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr, *btnListar = nullptr, *btnAplicar = nullptr;
    double Marcado = 0, NaoMarcado = 0;

    void Pesquisar(const QString &coluna);
    // The marked items priced, their calculated freight written into the list; the document's value.
    double CalcularMarcados(std::vector<frete::ItemDaContratacao> &itens);
    // `gravar` stands for the editor shown modally (tests save it themselves).
    void btnAplicarClick(const std::function<bool(TEdicaoDocFinanceiro &)> &gravar = {});
    QString Ordem() const { return ordem_; }

private:
    void MostrarTotais();
    void AbrirVazia();
    QString ordem_;
    bool lendo_ = false;
};

namespace frete {
void AbrirMontarGeracaoContratacaoFrete(std::unique_ptr<TSolicitante> solicitante = {});
}
