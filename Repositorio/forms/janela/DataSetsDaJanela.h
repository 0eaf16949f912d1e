#pragma once
#include <QList>
#include <QString>

class QObject;
namespace db {
class Dataset;
}

// The datasets a window holds, as far as it tells them: a record window's own, those it offers
// its routines, and those the log's hook knows. Datasets are no QObjects: the window's kind says
// where they are.
QList<db::Dataset *> ObterDataSetsDaJanela(const QObject *janela);
// The first of them with that name, case ignored; null when none.
db::Dataset *ObterDataSetDaJanelaPorNome(const QObject *janela, const QString &nome);
