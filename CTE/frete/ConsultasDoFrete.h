#pragma once
// The main window's shared lookups (`TMDConsultas`) in the freight's editors: the name list
// beside a bound code, and the remarks' standard histories.
#include <QString>
#include <QStringList>

class QWidget;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TMDConsultas;
namespace db {
class Dataset;
class DataSource;
}

namespace frete {

// One of the shared lookups, read again so that what was registered since the login is there
// (the module made when the main window has not yet); null without a connected company, or
// where the company lacks the lookup's tables.
db::Dataset *ConsultaCompartilhada(db::Dataset TMDConsultas::*consulta);

// The name list beside a bound code edit, over `tabela`, named "cbx" + the edit's name after
// "edt"; a name picked writes its `chave` into the edit's field, a code typed shows its name,
// and a code outside the list is refused. `colunas`: "FIELD\twidth\ttitle" lines.
TDBEdicaoPesquisa *ListaDoCodigo(TDBEdicao *codigo, db::Dataset *tabela, const QString &chave, const QStringList &colunas);

// The same list bound to `campo` of `fonte` without an edit beside it (a grid cell's).
TDBEdicaoPesquisa *ListaLigada(QWidget *dono, const QString &nome, db::DataSource *fonte, const QString &campo, db::Dataset *tabela,
                               const QString &chave, const QStringList &colunas);

// The columns the lists show.
QStringList ColunasDoCliente();
QStringList ColunasDaCategoria();
// The regions' list: description, code, population, route and destination, the freight price
// before the destination where the price is wanted.
QStringList ColunasDaRegiao(bool comPrecoDoFrete);

// The dictionary's value list of a column as a list combo takes it ("shown\tstored"); empty
// when the dictionary gives none, and the combo then keeps what is typed.
QStringList ItensDoDicionario(const char *tabela, const char *coluna);

// F2 on the remarks (and "Pesquisar" in their menu): the standard histories (`LCBA3`) listed,
// the one picked written at the caret, within the column's size.
void LigarHistoricoPadrao(TDBEdicao *observacoes);
// The standard history put into the remarks as the lookup's choice does.
void InserirHistorico(TDBEdicao *observacoes, const QString &historico);

}
