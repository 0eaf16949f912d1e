#pragma once
#include "Repositorio/forms/janela/Janela.h"

#include <QTreeWidget>
#include <QVBoxLayout>

// The menu windows are one tree filling a 635 x 300 window whose placement is kept under the
// window's own name.
inline QTreeWidget *MontarJanelaDeArvore(TJanela &janela, const QString &nome, const QString &titulo)
{
    janela.setObjectName(nome);
    janela.Memoria.setFormName(nome);
    janela.setWindowTitle(titulo);
    janela.resize(635, 300);
    auto *layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *arvore = new QTreeWidget(&janela);
    arvore->setObjectName(QStringLiteral("tvMenu"));
    arvore->setHeaderHidden(true);
    layout->addWidget(arvore);
    return arvore;
}
