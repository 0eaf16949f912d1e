#pragma once
// "Pedidos por vencimento": what the orders will fall due, every due date of every order
// (analytic) or one total a date (synthetic); and "Relação dos últimos pedidos de compra",
// each product's last order lines; and "Relação de pedidos", every selected order's sheet with
// its items, what was delivered of each and by which entry documents.
#include "CM/relatorios/RelatorioComMemoria.h"
#include "CM/relatorios/RelatoriosDePedidos.h"
#include "platform/db/DataSource.h"

class QComboBox;
class QRadioButton;
class QSpinBox;

class TRelPedidosPorVencimentoAnaVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelPedidosPorVencimentoAnaVisualizacao(QWidget *dono = nullptr);
};
class TRelPedidosPorVencimentoSinVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelPedidosPorVencimentoSinVisualizacao(QWidget *dono = nullptr);
};

class TRelPedidosPorVencimento : public TRelatorioFrpComMemoria {
    Q_OBJECT
public:
    TRelPedidosPorVencimento(QWidget *dono, const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});

    QString Modo;
    QComboBox *cbxConsiderarPedidos = nullptr;
    QRadioButton *rbVencimento = nullptr;
    QRadioButton *rbNome = nullptr;
    QWidget *rgpOrdem = nullptr;

    bool Sintetico() const { return Modo == u"Sintético"; }
    // "(sitped='A')" for "Abertos", "(sitped='B')" for "Baixados", nothing for "Todos".
    static QString CondicaoDosPedidos(const QString &escolha);

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void AplicarOrdem() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;
};

class TRelacaoUltimosPedidosDeCompraVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelacaoUltimosPedidosDeCompraVisualizacao(QWidget *dono = nullptr);
    // the products are the main query; each one's last lines follow it
    db::DataSource dtsProdutos{&Consulta};
    db::Dataset Pedidos{QStringLiteral("Pedidos")};
};

class TRelacaoUltimosPedidosDeCompra : public TRelatorioFrpComMemoria {
    Q_OBJECT
public:
    explicit TRelacaoUltimosPedidosDeCompra(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QSpinBox *edtPedidos = nullptr;
    QComboBox *edtSituacao = nullptr;

    static QString SituacoesDosPedidos(const QString &escolha);

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
};

class TRelacaoPedidosVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelacaoPedidosVisualizacao(QWidget *dono = nullptr);
    db::DataSource dtsPedidos{&Consulta};
    db::Dataset Itens{QStringLiteral("Itens")};
    db::DataSource dtsItens{&Itens};
    db::Dataset Atendimento{QStringLiteral("Atendimento")};
    // per order, for stored models
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Eventos{QStringLiteral("Eventos")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset ProdutosNaoPedidos{QStringLiteral("ProdutosNaoPedidos")};
};

class TRelacaoPedidos : public TRelatorioFrpComMemoria {
    Q_OBJECT
public:
    explicit TRelacaoPedidos(QWidget *dono = nullptr, const QString &modo = {}, std::unique_ptr<TSolicitante> solicitante = {});

    QComboBox *cbxImprimirPedidos = nullptr;

    // "(SITPED in ('A','P'))" for "Abertos", "(SITPED='B')", "(SITPED='C')", nothing for "Todos"
    static QString CondicaoDaSituacao(const QString &escolha);
    // the condition after the query's own WHERE, or as its WHERE
    static QString AcrescentarCondicao(const QString &sql, const QString &condicao);

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void AplicarOrdem() override;
    QString DescricaoDasOpcoes() override;
};

void AbrirRelPedidosPorVencimento(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelacaoUltimosPedidosDeCompra(std::unique_ptr<TSolicitante> solicitante = {});
// "Listagem" opens it as "Listagem de pedidos", with its own choices; any other mode as "Relação de pedidos".
void AbrirRelacaoPedidos(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
