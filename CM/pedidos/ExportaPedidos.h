#pragma once
// "Exportação de pedidos de compra": the orders of an emission period, a place or a supplier
// listed, cancelled ones left out, and the list written to a workbook.
#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QLineEdit;
class QPushButton;
class TGradeEdicao;
namespace db {
class Dataset;
class DataSource;
}

namespace cm {
// The grid's columns in the sheet's order: the dataset's column and the sheet's title.
struct TColunaExportacaoPedidos {
    const char *campo;
    const char *titulo;
    int largura;
};
const QList<TColunaExportacaoPedidos> &ColunasDaExportacaoDePedidos();
// The rows of `dataset` under the columns' titles, one sheet; raises EErro when it cannot write.
void GravarPlanilha(db::Dataset &dataset, const QList<TColunaExportacaoPedidos> &colunas, const QString &arquivo);
} // namespace cm

class TExportaPedidos : public TJanela {
    Q_OBJECT
public:
    explicit TExportaPedidos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TExportaPedidos() override;

    QLineEdit *edtLocal = nullptr, *edtFornecedor = nullptr, *edtDataIni = nullptr, *edtDataFim = nullptr, *edtFileName = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnExportar = nullptr, *btnCancelar = nullptr;
    TGradeEdicao *dbgMovimento = nullptr;
    db::Dataset &Movimento() const { return *movimento_; }

    void btnPesquisarClick();
    void btnExportarClick();

private:
    std::unique_ptr<db::Dataset> movimento_;
    std::unique_ptr<db::DataSource> fonte_;
};

void AbrirExportaPedidos(std::unique_ptr<TSolicitante> solicitante = {});
