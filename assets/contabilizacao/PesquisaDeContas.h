#pragma once
// The lookups of the fixed assets' windows beside the box a code is typed in: the analytic
// accounts of the plan in force, all of them or those of one nature, listed by description, and
// any other list of codes (assets, cost centres, places).
#include <QString>
#include <QStringList>

class QWidget;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TEdicao;
namespace db {
class Dataset;
}

namespace assets {

// Opens `contas` on the analytic accounts of the plan in force (A01_DESCTA, A01_CODCTA,
// A01_NATCTA by description); `natureza` 'C' or 'D' keeps those of that nature only, 0 all.
void AbrirContasAnaliticas(db::Dataset &contas, char natureza = 0);

// A lookup combo over `contas` on `edicao`'s field, linked both ways: a code typed shows its
// description and a pick writes its code. It helps, it does not refuse: the windows' saves tell
// which accounts they take, in their own words.
TDBEdicaoPesquisa *PesquisaDeConta(TDBEdicao *edicao, db::Dataset &contas, QWidget *pai, const QString &nome);

// The same lookup beside an unbound box: a code typed shows its description, a pick writes
// its code into the box.
TDBEdicaoPesquisa *PesquisaDeConta(TEdicao *edicao, db::Dataset &contas, QWidget *pai, const QString &nome);

// A lookup over `lista` beside an unbound box: the box holds the list's column `chave`, the
// lookup shows the first of `colunas` (as TDBEdicaoPesquisa::Selected) and lists them all. A
// code outside the list is refused when the box is left.
TDBEdicaoPesquisa *PesquisaDoCodigo(TEdicao *edicao, db::Dataset *lista, const QString &chave, const QStringList &colunas,
                                    QWidget *pai, const QString &nome);

// Shows the description of a code the window set in the box while the box had no focus.
void MostrarDescricao(TDBEdicaoPesquisa *pesquisa, const QString &codigo);

}
