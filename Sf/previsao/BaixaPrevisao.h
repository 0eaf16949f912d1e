#pragma once
// "Previsão: Baixa": the payable or receivable forecasts with a balance due in a range, written
// off in bulk: their balance, and that of their category and cost-centre rows, becomes 0 while
// the forecast amount stays, so that they leave the cash flow.
#include "Repositorio/forms/janela/Janela.h"

#include <QList>
#include <QString>

#include <memory>

class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

namespace sf {
// The list of one side's forecasts with a balance, due from :DE to :ATE, with the filter's
// condition (none: every row) and the order.
QString SqlDaBaixaDePrevisoes(bool receber, const QString &condicao, const QString &ordem);
}

class TBaixaPrevisao : public TJanela {
    Q_OBJECT
public:
    explicit TBaixaPrevisao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TBaixaPrevisao() override;

    QRadioButton *rdbPagar = nullptr;
    QRadioButton *rdbReceber = nullptr;
    QDateEdit *edtDe = nullptr;
    QDateEdit *edtAte = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QPushButton *btnMaisFiltros = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnBaixar = nullptr;
    QPushButton *btnFechar = nullptr;
    ui::DatasetGrid *grdDocrec = nullptr;
    db::Dataset &qryDocrec() const { return *lista_; }

    // The list with the stored order (a column of the list, else none).
    void Pesquisar(const QString &ordem);
    void Pesquisar() { Pesquisar(ordem_); }
    void btnMaisFiltrosClick();
    // Asks, then writes off the selected rows.
    void btnBaixarClick();
    QString Ordem() const { return ordem_; }

private:
    bool Receber() const;
    QString ordem_;
    std::unique_ptr<db::Dataset> lista_;
    std::unique_ptr<db::DataSource> fonte_;
};

void AbrirBaixaPrevisao(const QString &texto = {}, std::unique_ptr<TSolicitante> solicitante = {});
