#pragma once
// The pieces the apuração editors build their pages from: a detail's grid, a cell's drop-down
// list, a column's items from the data dictionary and a titled box around a grid.
#include <QString>
#include <QStringList>

class QWidget;
class TGradeEdicao;
class TwwDBComboBox;
namespace db {
class DataSource;
}

namespace fiscal {

TGradeEdicao *GradeDaApuracao(QWidget *pai, const char *nome, db::DataSource &fonte, const QStringList &colunas);
// A cell's drop-down list over a detail's column: each item "shown\tstored".
TwwDBComboBox *ListaDaApuracao(QWidget *pai, const char *nome, db::DataSource &fonte, const char *campo, const QStringList &itens);
// The items of a column's list in the data dictionary ("description=code").
QStringList ItensDoDicionarioDaApuracao(const char *campo, const char *tabela);
QWidget *SecaoDaApuracao(QWidget *pai, const QString &titulo, QWidget *grade);

}
