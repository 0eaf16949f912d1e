#pragma once
// "Documentos: Exclusão": pending and settled documents of both sides found by a filter and
// deleted, one or many, by the database's ExcluirDocpag and ExcluirDocrec, whose refusals are
// the editor's. A click is one transaction: one refused document keeps every one of the batch.
#include "Repositorio/forms/janela/Janela.h"

#include <QList>
#include <QString>

#include <memory>

class QBrush;
class QColor;
class QFont;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Dataset;
class DataSource;
class Field;
}
namespace ui {
class DatasetGrid;
}

namespace sf {
// The list's statement with the filter's condition (empty: no row) and the order.
QString SqlDaExclusaoDeDocumentos(const QString &condicao, const QString &ordem);
// The order a click on a column's title gives: the column, then the side descending ("Rcto"
// before "Pgto"); the side alone for its own column. `campo` is a column of the list.
QString OrdemDaExclusaoDeDocumentos(const QString &campo);
}

class TExclusaoDeDocumentos : public TJanela {
    Q_OBJECT
public:
    explicit TExclusaoDeDocumentos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TExclusaoDeDocumentos() override;

    static inline const QString kSemFiltro = QStringLiteral("Não há nenhum filtro definido");

    QPlainTextEdit *memFiltro = nullptr;
    QPushButton *btnFiltrar = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnExcluir = nullptr;
    ui::DatasetGrid *grdDocfin = nullptr;
    db::Dataset &qryDocfin() const { return *docfin_; }

    void btnFiltrarClick();
    void btnPesquisarClick();
    void btnExcluirClick();
    // Orders the list by the column's field, then by the side (receivables first), and reopens it.
    void grdDocfinTitleButtonClick(const QString &campo);
    void Pesquisar();
    QString CampoOrdem() const { return campoOrdem_; }
    // The documents of these rows (0-based, in this order), in one transaction.
    void ExcluirLinhas(const QList<int> &linhas);

private:
    QString Filtro() const;
    // The stored order column, when it still names a column of the list; else "Vencimento".
    QString CampoDaOrdem() const;
    void Colorir(QWidget *grade, db::Field *campo, bool selecionada, QFont &fonte, QColor &texto, QBrush &pincel) const;
    QString campoOrdem_;
    std::unique_ptr<db::Dataset> docfin_;
    std::unique_ptr<db::DataSource> fonte_;
};

void AbrirExclusaoDeDocumentos(std::unique_ptr<TSolicitante> solicitante = {});
