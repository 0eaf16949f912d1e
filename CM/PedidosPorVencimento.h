#pragma once
// "Pedidos por vencimento": what the orders will fall due, every due date of every order
// (analytic) or one total a date (synthetic); and "Relação dos últimos pedidos de compra",
// each product's last order lines.
#include "CM/RelatoriosDePedidos.h"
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

class TRelPedidosPorVencimento : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelPedidosPorVencimento(QWidget *dono, const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});

    QString Modo;
    QComboBox *cbxConsiderarPedidos = nullptr;
    QRadioButton *rbVencimento = nullptr;
    QRadioButton *rbNome = nullptr;
    QWidget *rgpOrdem = nullptr;
    settings::FormStorage MemoriaLocal;

    bool Sintetico() const { return Modo == u"Sintético"; }
    // "(sitped='A')" for "Abertos", "(sitped='B')" for "Baixados", nothing for "Todos".
    static QString CondicaoDosPedidos(const QString &escolha);

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void AplicarOrdem() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

class TRelacaoUltimosPedidosDeCompraVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelacaoUltimosPedidosDeCompraVisualizacao(QWidget *dono = nullptr);
    // the products are the main query; each one's last lines follow it
    db::DataSource dtsProdutos{&Consulta};
    db::Dataset Pedidos{QStringLiteral("Pedidos")};
};

class TRelacaoUltimosPedidosDeCompra : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelacaoUltimosPedidosDeCompra(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QSpinBox *edtPedidos = nullptr;
    QComboBox *edtSituacao = nullptr;
    settings::FormStorage MemoriaLocal;

    static QString SituacoesDosPedidos(const QString &escolha);

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

void AbrirRelPedidosPorVencimento(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelacaoUltimosPedidosDeCompra(std::unique_ptr<TSolicitante> solicitante = {});
