#pragma once
#include "mainwindow/MenuPrincipalBase.h"

// The program's main window.
class TMenuPrincipalSF : public TMenuPrincipalBase {
    Q_OBJECT
public:
    explicit TMenuPrincipalSF(QWidget *dono = nullptr);
};
