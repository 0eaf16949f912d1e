#pragma once
// The account lookups of the fixed assets' windows: the analytic accounts of the plan in force,
// all of them or those of one nature, listed by description beside the box the code is typed in.
#include <QString>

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
// its code into the box. `MostrarConta` shows the description of a code the window set.
TDBEdicaoPesquisa *PesquisaDeConta(TEdicao *edicao, db::Dataset &contas, QWidget *pai, const QString &nome);
void MostrarConta(TDBEdicaoPesquisa *pesquisa, const QString &codigo);

}
