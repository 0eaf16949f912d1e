#pragma once
#include "Repositorio/custom/ModeloDeParametros.h"

#include <QString>
#include <QStringList>

// The texts of parameter lists, without windows: what the list editors, the repository and
// the runtime agree on. A list is the comma text of name=value entries; a nested value holds
// rows separated by "|" and the columns of a row by "~", in the order of its kind's template.

// What the text of a template entry asks of its value.
struct TMarcadores {
    bool SomenteLeitura = false; // "<ReadOnly>" anywhere
    bool Entidade = false;       // "<Entidade>" anywhere: one of the main tables
    bool Obrigatorio = false;    // "<Obrigatorio>" or "<Nome>" anywhere
    bool Nome = false;           // "<Nome>" anywhere: turned into an identifier
    QString Lista;               // X of "<Lista de X>" at the start: a nested list of kind X
};
TMarcadores LerMarcadores(const QString &marcador);

// The message refusing `texto` as the value of the entry `nome`, empty when it is accepted.
// A plain value may hold no "|", "~" nor double quote: a nested list could not keep them.
QString RecusaDoValorDeParametro(const QString &nome, const QString &marcador, const QString &texto);

// The text an entry starts with: the list's value of that name, else the first choice.
QString ValorInicialDoParametro(const TLinhaDoModelo &entrada, const QString &lista);

// The list of the template's entries with `textos` (one per entry, in order), trimmed. With
// `omitirPadroes` an entry at its first choice, or blank, is left out. Names the template
// lacks cannot come back.
QString MontarListaDoModelo(const TModeloDeParametros &modelo, const QStringList &textos, bool omitirPadroes);

// A row of a nested list (the comma text of its columns) from an edited list of its entries,
// and back: the list of the template's entries, each with the row's column of its place.
QString LinhaDaLista(const QString &lista);
QString ListaDaLinha(const TModeloDeParametros &modelo, const QString &linha);

// The nested value of rows, each the comma text of its columns, as SepararLinhasDeParametros
// gives them; double quotes are dropped and the ends trimmed.
QString JuntarLinhasDeParametros(const QStringList &linhas);

// The stored list with the edited values that say something: an edited value that is blank
// leaves the stored one; edited names missing are added; stored names not edited stay.
QString MesclarParametros(const QString &armazenados, const QString &editados);

// The list without its entry `nome` (case ignored); `valor` gets that entry's value.
QString RetirarParametro(const QString &lista, const QString &nome, QString *valor = nullptr);
