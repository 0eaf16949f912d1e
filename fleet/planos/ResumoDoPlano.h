#pragma once
#include "platform/db/Dataset.h"
#include "platform/report/Report.h"

#include <QWidget>

namespace report {
class PreviewView;
}

// "Resumo": the plan as a cross table, a row per intervention type and compartment, a column per
// interval of the model's sequence, "X" where the plan has an item; the basic plan shows the
// sequence's intervals no item uses too, a variant only those it uses.
class TResumoDoPlano : public QWidget {
    Q_OBJECT
public:
    explicit TResumoDoPlano(QWidget *dono = nullptr);
    ~TResumoDoPlano() override;

    void Carregar(const QString &modelo, int plano);

    // the plan's intervals with their items, and the cross table printed from it
    db::Dataset qryResumo{QStringLiteral("qryResumo")};
    // its columns follow the sequence: made again at each load
    std::unique_ptr<db::Dataset> qryResumoCruzado;
    report::Report Relatorio;
    report::PreviewView *Visualizacao = nullptr;
};
