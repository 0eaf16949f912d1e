#pragma once
// What was bought in a period, from the entry documents rather than the orders: by commercial
// operation with the average term, by supplier with each one's share, by product for a branch
// or place, and item by item by supplier and product; and the entry documents of the fiscal
// books, supplier by supplier, with their ICMS and IPI.
#include "CM/relatorios/RelatoriosDePedidos.h"
#include "platform/db/Dataset.h"

#include <QByteArray>
#include <QSize>

#include <vector>

class QLineEdit;
class TDBEdicaoPesquisa;
class TEdicao;

namespace cm {
// A filter's condition over fields of the listed rows turned into the columns they stand for:
// each "[name]" of `mapa` (without regard to case) becomes its expression.
QString CondicaoSobreAsColunas(QString condicao, const QList<QPair<QString, QString>> &mapa);

// One bar of the purchases-by-operation chart: the operation and what was bought under it.
struct BarraDoGrafico {
    QString Rotulo;
    double Valor = 0;
};
// The chart "Compras por operação" as a PNG image of the given size: one bar per operation,
// scaled to the largest, each labelled below and valued above.
QByteArray GraficoDeComprasPorOperacao(const std::vector<BarraDoGrafico> &barras, const QSize &tamanho);
}

class TRelatorioComprasPorOperacaoVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelatorioComprasPorOperacaoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Prazo{QStringLiteral("Prazo")};
    // Draws the rows of the purchases into the layout's chart ("picGrafico"), when it has one.
    void MontarGrafico();
};
class TRelatorioComprasPorFornecedorVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelatorioComprasPorFornecedorVisualizacao(QWidget *dono = nullptr);
};
class TRelatorioComprasPorProdutoVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelatorioComprasPorProdutoVisualizacao(QWidget *dono = nullptr);
};
class TComprasPorFornecedorEProdutoVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TComprasPorFornecedorEProdutoVisualizacao(QWidget *dono = nullptr);
};

// "Período de <início> até <fim>" over the period's window.
class TRelatorioDeComprasDoPeriodo : public TRelatorioDePedidosDoPeriodo {
    Q_OBJECT
public:
    using TRelatorioDePedidosDoPeriodo::TRelatorioDePedidosDoPeriodo;
    QString DescricaoDasOpcoes() override;
};

class TRelatorioComprasPorOperacao : public TRelatorioDeComprasDoPeriodo {
    Q_OBJECT
public:
    explicit TRelatorioComprasPorOperacao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QComboBox *cbxOrdem = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
};

class TRelatorioComprasPorFornecedor : public TRelatorioDeComprasDoPeriodo {
    Q_OBJECT
public:
    explicit TRelatorioComprasPorFornecedor(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
};

class TRelatorioComprasPorProduto : public TRelatorioDeComprasDoPeriodo {
    Q_OBJECT
public:
    explicit TRelatorioComprasPorProduto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TRelatorioComprasPorProduto() override;
    // The branch and the place, each typed or chosen in its lookup by name.
    TEdicao *edtFilial = nullptr;
    TDBEdicaoPesquisa *cbxFilial = nullptr;
    TEdicao *edtLocal = nullptr;
    TDBEdicaoPesquisa *cbxLocal = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    QString ObterDescricaoDoFiltro() override;
    void edtFilialChange();

private:
    void ListarLocaisDaFilial();
    db::Dataset qryFilial{QStringLiteral("qryFilial")};
    db::Dataset qryLocal{QStringLiteral("qryLocal")};
};

class TComprasPorFornecedorEProduto : public TRelatorioDeComprasDoPeriodo {
    Q_OBJECT
public:
    explicit TComprasPorFornecedorEProduto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TRelatorioDetalhadoPorFornecedorVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelatorioDetalhadoPorFornecedorVisualizacao(QWidget *dono = nullptr);
};
class TRelatorioDetalhadoPorFornecedorAntigoVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelatorioDetalhadoPorFornecedorAntigoVisualizacao(QWidget *dono = nullptr);
};

// The period and the branch, both days whole, for the function and the table of the books alike;
// the layout's own page header heads the report.
class TRelatorioDetalhadoPorFornecedor : public TRelatorioDePedidosDoPeriodo {
    Q_OBJECT
public:
    explicit TRelatorioDetalhadoPorFornecedor(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TRelatorioDetalhadoPorFornecedor() override;
    TEdicao *edtFilial = nullptr;
    TDBEdicaoPesquisa *cbxFlial = nullptr;   // the branch's lookup by name
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;

protected:
    TRelatorioDetalhadoPorFornecedor(QWidget *dono, const QString &nome, const QString &campos, std::unique_ptr<TSolicitante> solicitante);

private:
    db::Dataset qryFilial{QStringLiteral("qryFilial")};
};

class TRelatorioDetalhadoPorFornecedorAntigo : public TRelatorioDetalhadoPorFornecedor {
    Q_OBJECT
public:
    explicit TRelatorioDetalhadoPorFornecedorAntigo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRelatorioComprasPorOperacao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioComprasPorFornecedor(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioComprasPorProduto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirComprasPorFornecedorEProduto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioDetalhadoPorFornecedor(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioDetalhadoPorFornecedorAntigo(std::unique_ptr<TSolicitante> solicitante = {});
