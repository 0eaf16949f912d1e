#include "mainwindow/servicos/ExecutarPrograma.h"

#include "Repositorio/core/Log.h"
#include "mainwindow/servicos/MenuAgr.h"

void ExecutarPrograma(QObject *, int idPrgAgr, const QString &)
{
    LevantarErro(QStringLiteral("Programa nº %1 não foi encontrado").arg(idPrgAgr));
}

void ExecutarEntidade(const QString &, const QString &) {}

QString ObterExecutorDoRelger(int) { return {}; }

QAction *ObterItemDeMenuPorNome(const QString &) { return nullptr; }

void TMenuAgr::ImprimirRelger(int) {}
