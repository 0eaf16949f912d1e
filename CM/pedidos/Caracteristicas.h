#pragma once
// The extra SQL a printout needs to show the descriptions of the product characteristics of a
// document's items: one column per characteristic with a lookup query and one outer join per
// lookup table. Built for one statement that names the item table by its own name.
#include <QList>
#include <QString>

namespace cm {

// The kinds of document and the tables their items live in; `coluna` is the column of
// "Características" that says whether a characteristic takes part in that document.
struct TTipoDeDocumentoCaracteristica {
    const char *tipo;
    const char *tabelaItens;
    const char *coluna;
};
const QList<TTipoDeDocumentoCaracteristica> &TiposDeDocumentoCaracteristica();

class TMDCaracteristicas {
public:
    // "a.[X] as [Título], Cor.[Descrição] as [Descrição Cor]" (no leading comma); empty when
    // no characteristic of the kind has a lookup query.
    QString MontarCamposCaracteristicas(const QString &tipo, bool somenteDescricoes);
    // "\n left outer join [TABELA] Nome on Item.[Nome]=Nome.[valor]" per lookup; empty when none.
    QString MontarJuncoesCaracteristicas(const QString &tipo);

    struct Coluna {
        QString nome, titulo, tabela, descricao, valor;
    };
    // The characteristics of the kind in order, their lookups read; names that cannot stand in
    // a statement (not a column of the item table, no table after FROM) leave the lookup empty
    // or the characteristic out.
    QList<Coluna> Colunas(const QString &tipo);
};

// An alias between brackets, a closing bracket in it doubled.
QString AliasEntreColchetes(const QString &texto);

} // namespace cm
