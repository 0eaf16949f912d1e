#include "mainwindow/MenuPrincipalSF.h"

TMenuPrincipalSF::TMenuPrincipalSF(QWidget *dono) : TMenuPrincipalBase(dono)
{
    setObjectName(QStringLiteral("MenuPrincipalSF"));
}
