#pragma once
// The pieces the apuração editors build their pages from: a detail's grid, a cell's drop-down
// list, a column's items from the data dictionary and a titled box around a grid.
#include <QString>
#include <QStringList>

class QWidget;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;
namespace db {
class DataSource;
class Dataset;
}

namespace fiscal {

TGradeEdicao *GradeDaApuracao(QWidget *pai, const char *nome, db::DataSource &fonte, const QStringList &colunas);
// A cell's drop-down list over a detail's column: each item "shown\tstored".
TwwDBComboBox *ListaDaApuracao(QWidget *pai, const char *nome, db::DataSource &fonte, const char *campo, const QStringList &itens);
// The items of a column's list in the data dictionary ("description=code").
QStringList ItensDoDicionarioDaApuracao(const char *campo, const char *tabela);
QWidget *SecaoDaApuracao(QWidget *pai, const QString &titulo, QWidget *grade);
// A read-only column `nome` of a detail: what the row's code `chave` names in `lista`.
void NomeDoCodigoDaApuracao(db::Dataset &d, const char *nome, int tamanho, const char *chave, db::Dataset &lista, const char *chaveDaLista,
                            const char *resultado);
// A code cell's choice by name from `lista` (the registrations, the products, the states), kept as its
// code; a code the list holds may be typed instead of the name.
TDBEdicaoPesquisa *PesquisaDaApuracao(QWidget *pai, const char *nome, db::DataSource &fonte, const char *campo, db::Dataset &lista,
                                      const char *chave, const QStringList &colunas);
// The columns the registrations' and the products' choices list.
const QStringList &ColunasDosCadastrosDaApuracao();
const QStringList &ColunasDosProdutosDaApuracao();

}
