#include "mainwindow/servicos/MenuAgr.h"

#include <QMenuBar>

TMenuAgr::TMenuAgr(QWidget *dono) : QWidget(dono, Qt::Window) {}
TMenuAgr::~TMenuAgr() = default;
void TMenuAgr::CarregarArvore(QMenuBar *, const QString &, const QString &) {}
void ExecutarMenuAgr(int) {}
void FecharMenuAgr() {}
TMenuAgr *JanelaMenuAgr() { return nullptr; }
