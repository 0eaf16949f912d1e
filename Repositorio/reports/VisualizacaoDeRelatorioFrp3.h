#pragma once
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/settings/FormStorage.h"

#include <QStringList>

class QByteArray;

// The data form of the FastReport report windows: the report with its main query Campos
// (published as "frpCampos"), the program's function library and free lines (Info) the
// report keeps between runs with the form's placement. A previewed report frees its data form
// when the preview closes, unless a designer is open on it.
class TVisualizacaoDeRelatorioFrp3 : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TVisualizacaoDeRelatorioFrp3(QWidget *dono = nullptr);
    ~TVisualizacaoDeRelatorioFrp3() override;

    QStringList Info;
    settings::FormStorage Memoria;
    bool DesignerAberto = false;

    // Readies the form for a build: a new function library on its report.
    void PrepararRelatorio();

    // The master dataset published under the new name ("frpCampos" still reaching it).
    void RenomearDataSetMaster(const QString &nome) override;

protected:
    QString NomeDoDataSetFilho(const QString &nome) const override { return nome; }
    // `raiz`: the registry key the placement is kept under; empty for the product's own.
    TVisualizacaoDeRelatorioFrp3(QWidget *dono, const QString &nome, const QString &raiz);
    void closeEvent(QCloseEvent *evento) override;

private:
    void iniciarMemoria(const QString &raiz);
};

// The data form of the FastReport 4 windows: its main query SQLQuery is published to the
// report as "SQL", which the generated expressions' "frpCampos" also reach; its placement is
// kept under "Software\QVR\Geral".
class TVisualizacaoDeRelatorioFrp4 : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TVisualizacaoDeRelatorioFrp4(QWidget *dono = nullptr);

    db::Dataset &SQLQuery;
    QList<db::Dataset *> DataSetsDoScript() override;

    // Readies the form for a build and, given a model, loads it into the report.
    void PrepararRelatorio(const QByteArray *modelo);
};
