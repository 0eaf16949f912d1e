#pragma once
// "Pedido de compra": the orders in a lookup grid, and below the current one its header, its
// instalments, categories and cost centres, items, deliveries and the entries that served it;
// each page's details open only while it is shown. Nothing is written here.
#include "Repositorio/forms/consulta/ConsultaTabela.h"

#include <vector>

class QLabel;
class QTabWidget;

class TPedidoConsulta : public TConsultaTabela {
    Q_OBJECT
public:
    explicit TPedidoConsulta(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TPedidoConsulta() override;

    // 0 browses every order; a number shows that order alone, without the search panel.
    void Inicializar(int pedido);
    void Inicializar() override;
    void pgcDocumentosChange();

    db::Dataset qryVencimentos{QStringLiteral("qryVencimentos")};
    db::Dataset qryCentroDeCustos{QStringLiteral("qryCentroDeCustos")};
    db::Dataset qryCategorias{QStringLiteral("qryCategorias")};
    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::Dataset qryPedidoAtd{QStringLiteral("qryPedidoAtd")};
    db::Dataset qryNotaEntrada{QStringLiteral("qryNotaEntrada")};

    QTabWidget *pgcDocumentos = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsVencimentos = nullptr, *tbsClassificacao = nullptr, *tbsItens = nullptr,
            *tbsAtendimento = nullptr, *tbsNotasDeEntrada = nullptr;
    ui::DatasetGrid *grdVencimentos = nullptr, *grdCentroDeCustos = nullptr, *grdCategorias = nullptr, *grdItens = nullptr,
                    *grdPedidoAtd = nullptr, *grdNotaEntrada = nullptr;

private:
    struct Detalhe {
        db::Dataset *dataset;
        QWidget *pagina;
        ui::DatasetGrid *grade;
        QLabel *vazio;   // shown in place of the grid while it has no row; null: always the grid
    };
    ui::DatasetGrid *Grade(QWidget *pagina, QLayout *layout, const char *nome, db::Dataset &d, const QStringList &colunas,
                           const char *vazio);
    int pedido_ = 0;
    std::vector<std::unique_ptr<db::DataSource>> fontes_;
    std::vector<Detalhe> detalhes_;
};

void AbrirPedidoConsulta(std::unique_ptr<TSolicitante> solicitante = {});
