#pragma once
// "Chegada de produtos em trânsito": the transfers between the company's places still without
// an arrival date, each with the entry documents its items came from; the selected ones
// received in one transaction.
#include "Repositorio/forms/janela/Janela.h"

#include <QList>
#include <QString>

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

namespace cm {
// The list's statement with the filter's condition (empty: nothing listed) and the column of
// the list to order by (empty: the server's order).
QString SqlDosProdutosEmTransito(const QString &condicao, const QString &ordem);
// What a run of arrivals did: the documents written now, and those another desk had already
// received, which keep their date.
struct TChegadaDosDocumentos {
    int Recebidos = 0;
    int JaRecebidos = 0;
};
// The arrival of these transfers at `quando`, all in one transaction or none.
TChegadaDosDocumentos ReceberTransferencias(db::Connection &empresa, const QList<int> &documentos, const QDateTime &quando);
}

class TChegadaDeProdutosEmTransito : public TJanela {
    Q_OBJECT
public:
    explicit TChegadaDeProdutosEmTransito(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TChegadaDeProdutosEmTransito() override;

    static QString SemFiltro() { return QStringLiteral("Não há nenhum filtro definido"); }

    QPlainTextEdit *memFiltro = nullptr;
    QPushButton *btnFiltrar = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnBaixar = nullptr;
    ui::DatasetGrid *grdDocfin = nullptr;
    ui::DatasetGrid *grdOrigem = nullptr;
    db::Dataset &qryDocumentos() const { return *documentos_; }
    QString CampoOrdem() const { return campoOrdem_; }

    void btnFiltrarClick();
    void btnPesquisarClick();
    void btnBaixarClick();
    void grdDocfinTitleButtonClick(const QString &coluna);

private:
    bool TemFiltro() const;
    void Pesquisar();
    std::unique_ptr<db::Dataset> documentos_, origem_;
    std::unique_ptr<db::DataSource> fonteDocumentos_, fonteOrigem_;
    QString campoOrdem_;
    bool pesquisado_ = false;
};

void AbrirChegadaDeProdutosEmTransito(std::unique_ptr<TSolicitante> solicitante = {});
