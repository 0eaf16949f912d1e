#pragma once
// "Sugestão de compra": the products of a branch whose stock, counting goods in transit, fell
// to the replenishment point, the shortfall up to the maximum less what open orders and recent
// maps already cover, spread over the branch's places by last month's consumption; "Gerar"
// turns the suggestions into the branch's quotation map.
#include "Repositorio/forms/janela/Janela.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TExpansorDeGrade;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

namespace cm {

struct TLocalDaSugestao {
    QString Local, Descricao;
    double Consumo = 0, Pedidos = 0, Cotacoes = 0;
    double Sugestao = 0;
};

// The shortfall `defasagem` less orders and quotes, spread over the places in their order
// (largest consumer first), each a whole number; what the walk leaves goes to the first place,
// or to `primeiroDaFilial` when no place is listed. With `local` given, only that place stays.
void DistribuirSugestao(double defasagem, std::vector<TLocalDaSugestao> &locais,
                        const std::optional<TLocalDaSugestao> &primeiroDaFilial, const QString &local);

// The product list of the branch ":FILIAL" with the extra condition (empty: none) and the
// order (a field of the list; anything else orders by IDENT).
QString SqlDoRessuprimento(const QString &condicao, const QString &ordem);
// The places of one product (":NUMREF", ":FILIAL") with last month's consumption
// (":DATAINI" to ":DATAFIM"), open orders and recent quotes, largest consumer first.
QString SqlDosLocaisDaSugestao();

}

class TMontarSugestaoCompra : public TJanela {
    Q_OBJECT
public:
    explicit TMontarSugestaoCompra(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarSugestaoCompra() override;

    QLineEdit *edtFilial = nullptr;
    QLineEdit *edtGrupo = nullptr;
    QLineEdit *edtLocal = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnFiltrar = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    ui::DatasetGrid *grdRessuprimento = nullptr;
    ui::DatasetGrid *grdLocais = nullptr;
    // the expand button of a product row, opening its places under it
    TExpansorDeGrade *exbLocais = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnListar = nullptr;
    QPushButton *lblEditarModelo = nullptr;
    QPushButton *btnFechar = nullptr;
    QCheckBox *cbxCatalogo = nullptr;

    db::Dataset &Ressuprimento() const { return *ressuprimento_; }
    db::Dataset &Locais() const { return *locais_; }
    QString Ordem;

    void btnPesquisarClick();
    void btnFiltrarClick();
    void btnGerarClick();
    // The list printed at once (or, with the installation's option 12, its options window).
    void btnListarClick();
    void grdRessuprimentoTitleButtonClick(const QString &campo);
    void FormClose(TAcaoFechamento &acao) override;

private:
    void Pesquisar(const QString &ordem);
    void EsvaziarLista();
    void AbrirLocais();
    void LocaisAfterOpen();
    void RemoverProdutosSemSugestao();
    void LerEstado();
    void GravarEstado();

    std::unique_ptr<db::Dataset> ressuprimento_, locais_;
    std::unique_ptr<db::DataSource> fonteRessuprimento_, fonteLocais_;
    bool lendoLocais_ = false;
};

void AbrirMontarSugestaoCompra(std::unique_ptr<TSolicitante> solicitante = {});
