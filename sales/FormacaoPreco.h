#pragma once
// "Formação do preço": the price rows (`Preço`) of the products a filter lists, edited row by
// row, and one numeric column of the listed rows readjusted by a percentage in one transaction.
#include "Repositorio/forms/janela/Janela.h"

#include <QList>
#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TGradeEdicao;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

namespace sales {
// The product list's statement: the filter's condition (empty: every product) and the column
// to order by (empty: none), the column through the identifier quoting.
QString SqlDosProdutosDoPreco(const QString &condicao, const QString &ordem);
// The readjusted value: (percentage / 100 + 1) times the value, to the cent.
double ValorReajustado(double valor, double porcentual);
// Readjusts `coluna` of the price rows of these products (only the rows passing `condicao`,
// empty for all) in one transaction: all or none. `antesDeCada` runs before each product.
int ReajustarPrecos(const QList<int> &produtos, const QString &coluna, double porcentual, const QString &condicao = {},
                    const std::function<void(int)> &antesDeCada = {});
}

class TFormacaoPreco : public TJanela {
    Q_OBJECT
public:
    explicit TFormacaoPreco(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TFormacaoPreco() override;

    QLineEdit *edtNumref = nullptr;
    QPlainTextEdit *memFiltro = nullptr, *memReajuste = nullptr;
    QPushButton *btnFiltros = nullptr, *btnPesquisar = nullptr, *btnFiltrosReajuste = nullptr, *btnPesquisarReajuste = nullptr,
                *btnReajustar = nullptr, *btnFechar = nullptr;
    QComboBox *edtColuna = nullptr;
    QDoubleSpinBox *edtPorcentual = nullptr;
    ui::DatasetGrid *grdRef = nullptr;
    TGradeEdicao *grdPreco = nullptr;
    db::Dataset &qryRef() const { return *produtos_; }
    db::Dataset &qryPreco() const { return *precos_; }
    QString OrdemREF;

    void PesquisarProdutos(const QString &ordem);
    void PesquisarReajuste();
    // True when the rows were readjusted.
    bool btnReajustarClick();

private:
    void AbrirPrecos();
    QString CondicaoDoReajuste() const;
    bool pesquisado_ = false;
    std::unique_ptr<db::Dataset> produtos_, precos_;
    std::unique_ptr<db::DataSource> fonteProdutos_, fontePrecos_;
};

namespace sales {
void RegistrarFormacaoPreco();
}
