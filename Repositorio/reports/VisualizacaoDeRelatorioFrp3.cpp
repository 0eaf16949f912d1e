/*
 * Ties a report window's form to the settings storage that keeps its Info lines and placement, and
 * settles the names its main dataset is published under. Construction sets the object name,
 * registers Info with Memoria, picks the storage and restores; destruction saves.
 * PrepararRelatorio is called before a build, to put a fresh function library on the report. The
 * Frp4 form takes the same path under its own registry key and moves Campos to the name "SQL".
 */
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/settings/Storage.h"

#include <QCloseEvent>

TVisualizacaoDeRelatorioFrp3::TVisualizacaoDeRelatorioFrp3(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("VisualizacaoDeRelatorioFrp3"), QString())
{
}

TVisualizacaoDeRelatorioFrp3::TVisualizacaoDeRelatorioFrp3(QWidget *dono, const QString &nome, const QString &raiz)
    : TVisualizacaoDeRelatorio(dono)
{
    // Must come before iniciarMemoria, which uses the object name as the form name when a registry
    // key is given.
    setObjectName(nome);
    setWindowTitle(nome);
    resize(621, 331);
    // Archived copies of the customer's reports.
    PdfA = PersonalizacaoCliente31();
    iniciarMemoria(raiz);
}

TVisualizacaoDeRelatorioFrp3::~TVisualizacaoDeRelatorioFrp3()
{
    try {
        Memoria.save();
    } catch (...) {
        // A placement that can't be written is lost; the data form goes anyway.
    }
}

void TVisualizacaoDeRelatorioFrp3::iniciarMemoria(const QString &raiz)
{
    // Registered before restore(), so that the stored lines reach Info through the second lambda.
    Memoria.addStrings(QStringLiteral("Info.Strings"), [this] { return Info; },
                       [this](const QStringList &v) { Info = v; });
    if (raiz.isEmpty()) {
        ConfigurarMemoriaRegistro(Memoria);
    } else {
        Memoria.setStorage(std::make_shared<settings::RegistryStorage>(raiz));
        Memoria.setFormName(objectName());
    }
    Memoria.restore();
}

void TVisualizacaoDeRelatorioFrp3::PrepararRelatorio()
{
    // Drops the old library first: assignment alone would build the new one on the same function
    // table and destroy the old one after it.
    FuncoesDoRelatorio.reset();
    FuncoesDoRelatorio = std::make_unique<TFuncFR3_QVR>(Relatorio.functions());
}

void TVisualizacaoDeRelatorioFrp3::closeEvent(QCloseEvent *evento)
{
    // The designer still works on the report: the form outlives its preview then.
    setAttribute(Qt::WA_DeleteOnClose, !DesignerAberto);
    TVisualizacaoDeRelatorio::closeEvent(evento);
}

TVisualizacaoDeRelatorioFrp4::TVisualizacaoDeRelatorioFrp4(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("VisualizacaoDeRelatorioFrp4"),
                                   QStringLiteral("Software\\QVR\\Geral")),
      SQLQuery(Campos)
{
    resize(772, 412);
    Campos.setName(QStringLiteral("SQLQuery"));
    Campos.setLockType(db::LockType::ReadOnly);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("SQL"), Campos);
    Relatorio.setDatasetAlias(QStringLiteral("frpCampos"), QStringLiteral("SQL"));
}

void TVisualizacaoDeRelatorioFrp3::RenomearDataSetMaster(const QString &nome)
{
    // Only a master that has a dataset can be published again.
    db::Dataset *d = QueryPrincipal();
    if (!d)
        return;
    for (const QString &atual : Relatorio.datasetNames())
        if (Relatorio.findDataset(atual) == Relatorio.findDataset(QStringLiteral("frpCampos")))
            Relatorio.removeDataset(atual);
    Relatorio.addDataset(nome, *d);
    // A new name "Pedidos" gets "frpCampos" as its alias; "FRPCAMPOS" is that name already and
    // gets none.
    if (nome.compare(QLatin1String("frpCampos"), Qt::CaseInsensitive) != 0)
        Relatorio.setDatasetAlias(QStringLiteral("frpCampos"), nome);
}

QList<db::Dataset *> TVisualizacaoDeRelatorioFrp4::DataSetsDoScript()
{
    return QList<db::Dataset *>{&SQLQuery} + Consultas;
}

void TVisualizacaoDeRelatorioFrp4::PrepararRelatorio(const QByteArray *modelo)
{
    TVisualizacaoDeRelatorioFrp3::PrepararRelatorio();
    if (modelo)
        CarregarModeloNoRelatorio(*modelo, Relatorio);
}
