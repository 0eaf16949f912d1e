#pragma once
// "Mapa de Cotação": one common quotation map with its items and, for the selected item, the
// suppliers' bids ranked by present value (else nominal value). In consultation everything is
// read-only; in definition the winners are marked by hand, the best bid of every item at once,
// or one supplier across the map, each mark checked by the map service against the item's
// quantity. "Pedidos..." hands the map to its orders window.
#include <QVariant>
#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class TGradeEdicao;

namespace db {
class DataSource;
class Dataset;
}
namespace cm {
class TMapaCotacao;
// The bids of an item (":NUMMAPIT") with their nominal unit value (the unit value with its share
// of the extra costs), best first.
QString SqlDasPropostasDoVencedor();
// The purchases of a product, orders and entries, newest first, in a lookup window.
void MostrarHistoricoDoProduto(QWidget *dono, const QVariant &produto, const QString &nome);
}

class TCotacaoVencedor : public QWidget {
    Q_OBJECT
public:
    TCotacaoVencedor(QWidget *dono, bool consulta);
    ~TCotacaoVencedor() override;

    bool Consulta() const { return consulta_; }
    QLineEdit *edtNummap = nullptr, *edtData = nullptr, *edtLocal = nullptr, *edtDescricaoLocal = nullptr, *edtPrevisao = nullptr,
              *edtTaxa = nullptr, *edtObservacao = nullptr;
    QPushButton *btnLocalizar = nullptr, *btnLimpar = nullptr, *btnHistorico = nullptr, *btnPedidos = nullptr, *btnFechar = nullptr,
                *lblMarcarAutomaticamente = nullptr, *lblLiberar = nullptr;
    QAction *ppiMarcarFornecedor = nullptr;
    TGradeEdicao *grdItens = nullptr, *grdPropostas = nullptr;

    db::Dataset &Mapa() const { return *mapa_; }
    db::Dataset &Itens() const { return *itens_; }
    db::Dataset &Propostas() const { return *propostas_; }

    // The map typed in the number field, looked up.
    void CarregarMapa(int numero);
    void btnLimparClick();
    void btnLocalizarClick();
    void btnPedidosClick();
    void MarcarAutomaticamente();
    void MarcarFornecedor();
    // The current bid marked or unmarked as the grid's box does.
    void MarcarVencedor(bool vencedor);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void AbrirPropostas();
    int NumeroDoMapa() const;

    bool consulta_ = false;
    bool abrindo_ = false;
    std::unique_ptr<cm::TMapaCotacao> servico_;
    std::unique_ptr<db::Dataset> mapa_, itens_, propostas_;
    std::unique_ptr<db::DataSource> fonteItens_, fontePropostas_;
};

void AbrirCotacaoVencedor(bool consulta);
