#pragma once
// "Formação do preço": the price rows (`Preço`) of the products a filter lists, edited row by
// row, and one numeric column of the listed rows readjusted by a percentage in one transaction.
// With price characteristics the rows' columns are the characteristics of the product's group;
// without any, the table's own columns, which the window adds and drops.
#include "Repositorio/forms/janela/Janela.h"

#include <QList>
#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QPushButton;
class TGradeEdicao;

namespace db {
class Dataset;
class DataSource;
class Field;
}
namespace ui {
class DatasetGrid;
}

namespace sales {
// The product list's statement: the filter's condition (empty: every product) and the column
// to order by (empty: none), the column through the identifier quoting.
QString SqlDosProdutosDoPreco(const QString &condicao, const QString &ordem);
// The rows of the product's price characteristics: those whose group is the start of the
// product's group, in their order, each once.
QString SqlDasCaracteristicasDoProduto();
// The order of the price rows: none for no column or a memo column.
QString OrdemDosPrecos(const db::Field *campo);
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
                *btnReajustar = nullptr, *btnFechar = nullptr, *btnNovaColuna = nullptr, *btnRemoverColuna = nullptr;
    QSplitter *splitter = nullptr;
    QWidget *pnlPreco = nullptr, *pnlReajuste = nullptr;
    QLabel *lblPreco = nullptr;
    QComboBox *edtColuna = nullptr;
    QDoubleSpinBox *edtPorcentual = nullptr;
    ui::DatasetGrid *grdRef = nullptr;
    TGradeEdicao *grdPreco = nullptr;
    db::Dataset &qryRef() const { return *produtos_; }
    db::Dataset &qryPreco() const { return *precos_; }
    db::Dataset &qryCaracGrupo() const { return *caracGrupo_; }
    QString OrdemREF, OrdemPreco;
    // Chosen when the window opens: some characteristic takes part in price tables.
    bool ModoCaracteristica() const { return modoCaracteristica_; }

    void PesquisarProdutos(const QString &ordem);
    void PesquisarReajuste();
    void OrdenarPrecos(const db::Field *campo);
    // A characteristic's value checked by its expression against the price row and the product.
    void ValidarVariavel(db::Field &campo);
    // The table's own columns (only without price characteristics); true when one changed.
    bool NovaColuna();
    bool RemoverColuna();
    // True when the rows were readjusted.
    bool btnReajustarClick();

private:
    void AbrirPrecos();
    void GravarPrecoPendente();
    // The fields and columns of the product's characteristics; false when it has none.
    bool MontarColunasDoPreco(int produto);
    void MostrarOrdens();
    QString CondicaoDoReajuste() const;
    bool pesquisado_ = false, produtosCarregados_ = false, modoCaracteristica_ = false, percorrendo_ = false;
    int alturaPreco_ = 0;
    std::unique_ptr<db::Dataset> produtos_, precos_, caracteristicas_, caracGrupo_;
    std::unique_ptr<db::DataSource> fonteProdutos_, fontePrecos_;
};

namespace sales {
void RegistrarFormacaoPreco();
}
