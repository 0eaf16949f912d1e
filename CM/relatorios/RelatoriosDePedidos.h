#pragma once
// The purchase orders issued in a period totalled by supplier, by product and line by line by
// supplier and product, whatever their status; and the goods in transit between places at a
// date beside the stock already at the destination.
#include "CM/relatorios/RelatorioComMemoria.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/settings/FormStorage.h"

class QComboBox;
class QDateEdit;

// A data form of one query published as "frpCampos", with the program's built-in layout.
class TVisualizacaoDeUmaConsulta : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TVisualizacaoDeUmaConsulta(QWidget *dono, const QString &nome, const QString &titulo, const QString &consulta, const QStringList &sql,
                               const QString &modelo);
    db::Dataset Consulta;
};

class TRelatorioPedidosPorFornecedorVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelatorioPedidosPorFornecedorVisualizacao(QWidget *dono = nullptr);
    // the operator's filter, on the order rows before the grouping
    static constexpr int LinhaDoFiltro = 8;
};
class TRelatorioPedidosPorProdutoVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelatorioPedidosPorProdutoVisualizacao(QWidget *dono = nullptr);
};
class TPedidosPorFornecedorEProdutoVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TPedidosPorFornecedorEProdutoVisualizacao(QWidget *dono = nullptr);
};
class TRelatorioProdutosEmTransitoVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelatorioProdutosEmTransitoVisualizacao(QWidget *dono = nullptr);
};

// The options of the three order reports: "De:" and "Até:", both days whole, kept with the window.
class TRelatorioDePedidosDoPeriodo : public TRelatorioFrpComMemoria {
    Q_OBJECT
public:
    TRelatorioDePedidosDoPeriodo(QWidget *dono, const QString &nome, const QString &titulo, const QString &campos,
                                 std::unique_ptr<TSolicitante> solicitante);
    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;

    void PassarParametros() override;
    QString NomeDaMemoria() const override { return RemoverSufixoNumerico(objectName()); }
};

class TRelatorioPedidosPorFornecedor : public TRelatorioDePedidosDoPeriodo {
    Q_OBJECT
public:
    explicit TRelatorioPedidosPorFornecedor(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    // The filter's condition over the order rows: the supplier is the order's, the short name
    // and the orders' value the columns they stand for.
    static QString CondicaoSobreOsPedidos(const QString &condicao);
};

class TRelatorioPedidosPorProduto : public TRelatorioDePedidosDoPeriodo {
    Q_OBJECT
public:
    explicit TRelatorioPedidosPorProduto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TPedidosPorFornecedorEProduto : public TRelatorioDePedidosDoPeriodo {
    Q_OBJECT
public:
    explicit TPedidosPorFornecedorEProduto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TRelatorioProdutosEmTransito : public TRelatorioFrpComMemoria {
    Q_OBJECT
public:
    explicit TRelatorioProdutosEmTransito(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtData = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    QString NomeDaMemoria() const override { return RemoverSufixoNumerico(objectName()); }
};

void AbrirRelatorioPedidosPorFornecedor(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioPedidosPorProduto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirPedidosPorFornecedorEProduto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioProdutosEmTransito(std::unique_ptr<TSolicitante> solicitante = {});
