#include "fleet/Veiculo.h"

#include <QCoreApplication>

TVeiculo *Veiculo = nullptr;

TVeiculo::TVeiculo(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("Veiculo"));
}

void CriarModuloVeiculo()
{
    if (!Veiculo)
        Veiculo = new TVeiculo(QCoreApplication::instance());
}

void LiberarModuloVeiculo()
{
    delete Veiculo;
    Veiculo = nullptr;
}
