#pragma once
// "Classificação": one category line of a document or order and its cost-centre lines, typed in
// buffers of the dialog and written into the owner's datasets on OK, which the owner saves with
// its record. The spreads by apportionment table and by works are sf::RatearCentrosDeCusto's.
#include "Sf/parcelas/RateioDeClassificacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TEdicaoDocFinanceiroPrevisao;
class TGradeEdicao;

class TEdicaoDocFinanceiroCls : public QDialog {
    Q_OBJECT
public:
    // `dono`: the owner window, whose master record is put into edit through the registration
    // of its cost-centre dataset.
    TEdicaoDocFinanceiroCls(QWidget *dono, bool receber, bool previsoes);
    // The names of the dialog and of the controls it makes, so an owner that makes it late
    // knows a name asked for is one of them.
    static const QStringList &NomesDosControles();

    bool Receber() const { return receber_; }
    bool Previsoes() const { return previsoes_; }
    TEdicaoDocFinanceiroPrevisao *Previsao = nullptr;

    // Prepare a new line, or the change of the owner's current category line; the owner then
    // shows the dialog modally. The first category of a document takes `valor`.
    void NovaClassificacao(db::Dataset &categorias, db::Dataset &centros, double valor);
    void AlterarClassificacao(db::Dataset &categorias, db::Dataset &centros, double valor);
    // Deletes the current category line with its cost-centre lines, without the dialog.
    void Excluir(db::Dataset &categorias, db::Dataset &centros);
    // Shows the dialog modally; true when OK wrote the line.
    bool Executar();

    void btnOkClick();
    void btnRatearClick();
    // The cost-centre lines of the category by its table, while the buffer has none.
    void RatearCategoriaAtual();
    double SomaCentrosDeCusto() const;
    // The "Previsão" cell dropped down (Alt+Down, F4 or a double click): the owner's forecast
    // selector for the line's category and cost centre.
    void SelecionarPrevisaoDaLinha();

    bool NovaLinha = true;
    db::Dataset qryEV{QStringLiteral("qryEV")};
    db::Dataset qryCC{QStringLiteral("qryCC")};
    db::DataSource dtsEV{&qryEV};
    db::DataSource dtsCC{&qryCC};
    TDBEdicao *edtConta = nullptr;
    TDBEdicaoPesquisa *edtDescricao = nullptr;
    TDBEdicao *edtValor = nullptr;
    QLineEdit *edtRateioVinc = nullptr;
    QComboBox *cbxRateioVinc = nullptr;
    // The works of the payable side, for the cost-centre lines' "Nome".
    db::Dataset viewObra{QStringLiteral("viewObra")};
    // Every cost centre with its description, read again each time the dialog is prepared,
    // so a centre registered after the login shows its name as soon as its code is typed.
    db::Dataset qryCentrosDeCusto{QStringLiteral("qryCentrosDeCusto")};
    TGradeEdicao *grdCC = nullptr;
    QPushButton *btnRatear = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void Preparar(db::Dataset &categorias, db::Dataset &centros);
    void ColocarMestreEmEdicao(db::Dataset &centros, const char *rotina);
    void AposIncluirCentro();
    bool receber_;
    bool previsoes_;
    bool comReembolsavel_ = false;
    bool ratendo_ = false;
    double somaAntesDaInclusao_ = 0;
    db::Dataset *categorias_ = nullptr;
    db::Dataset *centros_ = nullptr;
};
