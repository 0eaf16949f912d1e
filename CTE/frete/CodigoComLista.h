#pragma once
// A code typed, or picked from its list beside it: the edit and the list combo linked, the list
// read once from a statement (description first, then the code) and owned by the combo.
#include <QString>
#include <QStringList>

class QWidget;
class TEdicao;
class TDBEdicaoPesquisa;
namespace db {
class Dataset;
}

namespace frete {

struct CodigoComLista {
    TEdicao *Edicao = nullptr;
    TDBEdicaoPesquisa *Lista = nullptr;
};

// `nome` names the edit ("edtX"); the combo is "cbxX". `colunas`: "FIELD\twidth\ttitle" lines.
CodigoComLista CriarCodigoComLista(QWidget *dono, const char *nome, const QString &sql, const QString &chave, const QStringList &colunas);
// The same over a list someone else keeps open (one of the shared lookups); none, an empty list.
CodigoComLista CriarCodigoComLista(QWidget *dono, const char *nome, db::Dataset *tabela, const QString &chave, const QStringList &colunas);

}
