#pragma once
// "Documentos: Exclusão": pending and settled documents of both sides found by a filter and
// deleted, one or many, by the database's ExcluirDocpag and ExcluirDocrec, whose refusals are
// the editor's. A click is one transaction: one refused document keeps every one of the batch.
#include "Repositorio/forms/Janela.h"

#include <QList>
#include <QString>

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

namespace sf {
// The list's statement with the filter's condition (empty: no row) and the order.
QString SqlDaExclusaoDeDocumentos(const QString &condicao, const QString &ordem);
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
    void Pesquisar();
    // The documents of these rows (0-based, in this order), in one transaction.
    void ExcluirLinhas(const QList<int> &linhas);

private:
    QString Filtro() const;
    std::unique_ptr<db::Dataset> docfin_;
    std::unique_ptr<db::DataSource> fonte_;
};

void AbrirExclusaoDeDocumentos(std::unique_ptr<TSolicitante> solicitante = {});
