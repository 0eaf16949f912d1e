#include "masterdata/moedas/EdicaoMoeda.h"

#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>

TEdicaoMoeda::TEdicaoMoeda(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoMoedaBase(dono, std::move(solicitante), QStringLiteral("EdicaoMoeda"), QStringLiteral("Moeda: Edição"),
                       {QStringLiteral("LCBA4"), QStringLiteral("A04_CODMOE"), QStringLiteral("A04_DESMOE"), QStringLiteral("A04_DATFEC"),
                        QStringLiteral("A04_TIPMOE")})
{
}

db::Dataset *TEdicaoMoeda::ConsultaCompartilhada() const
{
    return MDConsultas ? &MDConsultas->qryMoeda : nullptr;
}

void AbrirEdicaoMoeda(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoMoeda(ui::mainWindow(), std::move(solicitante)));
}
