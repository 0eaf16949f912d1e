#pragma once
// "Itens Alterados": the items of a quote whose price a readjustment of one day raised, with
// their old and new prices, and their printout grouped by room.
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QDialog>

class QPushButton;
class QTableWidget;

class TMostraItensAlteradosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    // Prints `itens` as it stands.
    TMostraItensAlteradosVisualizacao(db::Dataset &itens, const QString &firma, QWidget *dono = nullptr);
};

class TMostraItensAlterados : public QDialog {
public:
    TMostraItensAlterados();
    db::Dataset ItensAlterados{QStringLiteral("ItensAlterados")};
    QTableWidget *grdItens = nullptr;
    QPushButton *btnFechar = nullptr, *btnImprimir = nullptr;
    // The firm's name in the printout's header.
    QString Firma;

    // The quote's items readjusted on `data`, their new price above the old one.
    void Abrir(int numorc, const QDate &data);
    // Prepares the printout and, prepared, shows its preview (the window returned).
    TMostraItensAlteradosVisualizacao *btnImprimirClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// The quote editor's call: the items of `numorc` readjusted today, shown modally.
void MostrarItensAlterados(int numorc);
