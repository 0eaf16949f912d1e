#pragma once
// "Exporta movimentação financeira do bem": the payables classified to the cost centres of an
// asset, one row per document and category, listed and written to a workbook.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/settings/FormStorage.h"

#include <QList>
#include <memory>

class QLineEdit;
class QPushButton;
class TDBEdicaoPesquisa;
class TEdicao;
class TGradeEdicao;
namespace db {
class Dataset;
class DataSource;
}

namespace assets {
// The grid's and the sheet's columns, in order: the dataset's column is its title.
struct TColunaDoMovimentoDoBem {
    const char *Campo;
    int Largura;
};
const QList<TColunaDoMovimentoDoBem> &ColunasDoMovimentoDoBem();
}

class TExportaMovimentoBem : public TJanela {
    Q_OBJECT
public:
    explicit TExportaMovimentoBem(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TExportaMovimentoBem() override;

    TEdicao *edtBem = nullptr;
    // the assets by description beside their number
    TDBEdicaoPesquisa *cbxNumbem = nullptr;
    QLineEdit *edtDataIni = nullptr, *edtDataFim = nullptr, *edtFileName = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnExportar = nullptr, *btnCancelar = nullptr;
    TGradeEdicao *dbgMovimento = nullptr;
    settings::FormStorage MemoriaLocal;
    db::Dataset &Movimento() const { return *movimento_; }

    void btnPesquisarClick();
    void btnExportarClick();
    // The box's button: a workbook to write, chosen in the save dialog.
    void edtFileNameButtonClick();

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    std::unique_ptr<db::Dataset> movimento_;
    std::unique_ptr<db::DataSource> fonte_;
};

void AbrirExportaMovimentoBem(std::unique_ptr<TSolicitante> solicitante = {});
