#pragma once
// "Impressão de pedidos" and "Impressão de OS": the purchase orders (or service orders) waiting
// to be printed, or as a reprint those printed, one document each; after a print that went
// through, the offer to record them as printed; by e-mail, to the supplier when every order of
// the run is his.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QList>

class QCheckBox;

namespace cm {

// What the twin windows differ in.
struct TTipoImpressaoPedidos {
    const char *nome;    // the window's object name
    const char *titulo;  // its caption
    const char *tipo;    // the orders' Tipo, empty counting as "Estoque"
    bool itensAgrupados; // whether "Itens agrupados" is offered
    const char *titulo_documento;
};
const TTipoImpressaoPedidos &ImpressaoDePedidos();
const TTipoImpressaoPedidos &ImpressaoDePedidosOS();

// The orders of the kind in the printing state :SITIMP; only authorised ones when the company
// authorises orders.
QString InstrucaoDosPedidos(const TTipoImpressaoPedidos &tipo, bool somenteAutorizados);
// The items of :NUMPED one per row, or summed by product, price and colour.
QString InstrucaoDosItens(const TTipoImpressaoPedidos &tipo, bool agrupados);

// Orders still "I" marked printed, in one transaction; returns how many were.
int RegistrarImpressaoDosPedidos(const QList<int> &pedidos);

// A telephone of ten digits as "(dd) dddd-dddd"; anything else as stored.
QString FormatarTelefoneDoPedido(const QString &telefone);
// "CNPJ: " + the company's first eight digits + "/" + the branch's establishment.
QString CnpjDaFilialDoPedido(const QString &cgc, const QString &estab);

} // namespace cm

class TImpressaoPedidosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TImpressaoPedidosVisualizacao(QWidget *dono, const cm::TTipoImpressaoPedidos &tipo, bool reimpressao);
    db::Dataset Pedidos{QStringLiteral("Pedidos")};
    db::Dataset *Itens = nullptr, *Vencimentos = nullptr, *Categorias = nullptr, *CentrosDeCustos = nullptr;
    db::Dataset *CaracteristicasOrcamentoIt = nullptr;
    db::Dataset *Filiais = nullptr, *Empresa = nullptr;  // the order's branch, the company
    // The orders the run printed; none kept for a reprint.
    std::unique_ptr<QList<int>> Impressos;

private:
    // One block per order, its band "detPedido", the items below it.
    void ModeloPadrao(const cm::TTipoImpressaoPedidos &tipo);
};

class TImpressaoPedidos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TImpressaoPedidos(const cm::TTipoImpressaoPedidos &tipo, QWidget *dono = nullptr,
                               std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxReimpressao = nullptr;
    QCheckBox *cbxItensAgrupados = nullptr;
    const cm::TTipoImpressaoPedidos &Tipo;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
    // Only after a print that went through: "Foram impressos <n> pedidos. ..." and, on Yes,
    // the orders still waiting become "J" in one transaction.
    void AposImprimir(bool ok) override;
    // The supplier's e-mail and his purchasing contact's when the run holds one supplier only.
    void EnviarPorEmail(const QString &para, const QString &copia, const QString &assunto, const QString &texto,
                        const QString &anexo, int opcao) override;
    // What the recipients become for the rows of the run (exposed for the tests).
    static std::pair<QString, QString> DestinatariosDoFornecedor(db::Dataset &pedidos, const QString &para, const QString &copia);
};

void AbrirImpressaoPedidos(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirImpressaoPedidosOS(std::unique_ptr<TSolicitante> solicitante = {});
