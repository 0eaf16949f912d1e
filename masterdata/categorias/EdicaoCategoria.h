#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QStringList>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TArvoreDeNiveis;
class TDBCaixaMarcacao;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TMascara;
namespace ui {
class DatasetGrid;
}

// The financial categories as a tree under the company's category mask, the selected one
// beside it and, when the company links cost centres to categories, its apportionment: a
// list of its own or one of the shared tables. Saving and deleting run in a transaction of
// the window's own on the company connection.
class TEdicaoCategoria : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoCategoria(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoCategoria() override;

    TArvoreDeNiveis *grdContas = nullptr;
    QMenu *ppmContas = nullptr;
    QAction *grdCategoriaExcluir = nullptr;
    QWidget *pnlCategoria = nullptr;
    TDBEdicao *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    TDBEdicao *edtContabilizacao = nullptr;
    QToolButton *btnContabilizacao = nullptr;
    TDBEdicao *edtCodigoContabil = nullptr;
    TDBCaixaMarcacao *chkInativo = nullptr;
    TDBCaixaMarcacao *chkDoCaixa = nullptr;
    QWidget *pnlInferior = nullptr;
    QWidget *pnlRateio = nullptr;
    TDBEdicao *edtRateio = nullptr;
    TDBEdicaoPesquisa *cbxRateio = nullptr;
    TDBEdicaoPesquisa *cbxCCusto = nullptr;  // the cost-centre lookup of grdCCPorCategoria's description
    TGradeEdicao *grdCCPorCategoria = nullptr;
    ui::DatasetGrid *grdRatPorcentuais = nullptr;
    QPushButton *btnNova = nullptr;
    QPushButton *btnAplicar = nullptr;
    QPushButton *btnFechar = nullptr;

    // One per level of the mask: qryNivel_1, qryNivel_n, then qryNivel_3...
    std::vector<std::unique_ptr<db::Dataset>> qryNiveis;
    std::vector<std::unique_ptr<db::DataSource>> dtsNiveis;
    db::Dataset qryCategoria{QStringLiteral("qryCategoria")};
    db::DataSource dtsCategoria{&qryCategoria};
    db::Dataset qryCCPorCategoria{QStringLiteral("qryCCPorCategoria")};
    db::DataSource dtsCCPorCategoria{&qryCCPorCategoria};
    db::Dataset qryRatPorcentuais{QStringLiteral("qryRatPorcentuais")};
    db::DataSource dtsRatPorcentuais{&qryRatPorcentuais};
    db::Dataset qryCCusto{QStringLiteral("qryCCusto")};

    bool RateioLigado() const { return rateio_; }
    // The display masks of the levels ("9", "9.99", ...).
    const QStringList &MascarasDosNiveis() const { return mascarasDosNiveis_; }
    double SomaDosPorcentuais() const { return soma_; }
    // The code with the mask's separators, as the tree and the messages show it.
    QString CodigoFormatado(const QString &codigo) const;

    void AtualizarControles() override;

    void grdContasChange();
    // Without the button (a switch of node, the close question) the tree keeps its place.
    // Raises the silent abort when it fails, after showing why.
    void btnAplicarClick(bool peloBotao = true);
    void btnNovaClick();
    void grdCategoriaExcluirClick();
    void edtContabilizacaoButtonClick();

    // Where a category may be in use; a category named in any of them is not deleted.
    struct TUsoDaCategoria {
        const char *tabela;
        const char *coluna;
        const char *onde;
        bool geral;
    };
    static const std::vector<TUsoDaCategoria> &UsosDaCategoria();

protected:
    void FormCloseQuery(bool &podeFechar) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriarControles();
    void CriarNiveis();
    void CarregarCategoria(const QString &codigo);
    void AbrirRateio();
    void dtsCategoriaStateChange();
    void qryCategoriaAfterOpen(db::Dataset &d);
    void qryCCPorCategoriaAfterOpen(db::Dataset &d);
    void qryCategoriaCONTAEVValidate(db::Field &campo);
    void ColocarCategoriaEmEdicao();
    void VerificarUsoDaCategoria(const QString &codigo);
    bool TeclaEnter(QWidget *foco);

    TMascara *mascara_ = nullptr;
    QStringList niveisDaMascara_;
    QStringList mascarasDosNiveis_;
    bool rateio_ = false;
    double soma_ = 0;
    double valorDaLinha_ = 0;
    double valorAoEditar_ = 0;
    bool mudando_ = false;
    bool aplicando_ = false;
};

void AbrirEdicaoCategoria(std::unique_ptr<TSolicitante> solicitante = {});
