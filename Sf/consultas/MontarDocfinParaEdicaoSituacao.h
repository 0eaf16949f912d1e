#pragma once
// The financial documents of one kind issued on a day, for the operator to open the situation
// editor of one by a double click ("...: Cancelamento").
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <QString>

#include <memory>

class QCalendarWidget;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

namespace sf {
// The window's caption by side and kind, without the suffix.
QString LegendaDaSelecao(bool receber, const QString &tipo);
// The list's statement: the side's table, the kind (with the tax payables beside the common
// ones, and the public-body sales beside the sales), ordered by one of the listed columns
// (another name leaves the issue date).
QString SqlDasNotas(bool receber, const QString &tipo, const QString &ordem);
}

class TMontarDocfinParaEdicaoSituacao : public TJanela {
    Q_OBJECT
public:
    TMontarDocfinParaEdicaoSituacao(QWidget *owner, const QString &tipo, bool receber, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarDocfinParaEdicaoSituacao() override;

    void edtDataChange();
    void grdNotasDblClick();
    void grdNotasTitleButtonClick(const QString &campo);

    db::Dataset &qryNotas() const { return *notas_; }
    QCalendarWidget *edtData = nullptr;
    ui::DatasetGrid *grdNotas = nullptr;

private:
    void Abrir(int numint);
    bool receber_;
    QString tipo_, ordem_;
    std::unique_ptr<db::Dataset> notas_;
    std::unique_ptr<db::DataSource> fonte_;
};

void AbrirMontarDocfinParaEdicaoSituacaoNaJanela(bool receber, const QString &tipo, std::unique_ptr<TSolicitante> solicitante);
