#include "masterdata/moedas/EdicaoIndice.h"

#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>

TEdicaoIndice::TEdicaoIndice(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoMoedaBase(dono, std::move(solicitante), QStringLiteral("EdicaoIndice"), QStringLiteral("Índice: Edição"),
                       {QStringLiteral("Índice"), QStringLiteral("Índice"), QStringLiteral("Descrição"), QStringLiteral("Fechamento"),
                        QStringLiteral("Periodicidade")})
{
}

db::Dataset *TEdicaoIndice::ConsultaCompartilhada() const
{
    return MDConsultas ? &MDConsultas->qryIndice : nullptr;
}

void AbrirEdicaoIndice(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoIndice(ui::mainWindow(), std::move(solicitante)));
}
