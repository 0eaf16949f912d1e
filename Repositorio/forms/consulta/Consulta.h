#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DatasetGrid;
}

// The base of the read-only query windows: one query in a grid, narrowed by a filter line
// edited in the filter dialog. A plain window: no number, requester, customisation or stored
// placement; it returns nothing and frees itself when it closes.
class TConsulta : public QWidget {
    Q_OBJECT
public:
    explicit TConsulta(QWidget *dono = nullptr);
    ~TConsulta() override;

    // Descendants give qryBase its statement and fields, then call Iniciar: it keeps the
    // statement as ComandoBase and runs the first query before the window is shown.
    void Iniciar();

    virtual void ExecutarConsulta(bool primeiraVez);
    // Called after the statement is set and before the query opens.
    virtual void PassarParametros() {}

    void AcrescentarFiltros();
    QString TextoDoFiltro() const;

    // The statement with the filter's condition in front of the main query's own WHERE.
    static QString AplicarCondicao(const QString &comando, const QString &condicao);

    QString ComandoBase;

    QWidget *pnlSuperior = nullptr;
    QLabel *lblFiltro = nullptr;
    QPlainTextEdit *edtFiltro = nullptr;
    ui::DatasetGrid *grdBase = nullptr;
    db::Dataset qryBase{QStringLiteral("qryBase")};
    db::DataSource dtsBase{&qryBase};
    QWidget *pnlInferior = nullptr;
    QPushButton *btnConsultar = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // After a failed run the dataset is closed and knows no field; a run that returns no row
    // brings them back for the filter.
    void AbrirSemLinhasSeFechada();
    void DefinirTextoDoFiltro(const QString &texto);
};
