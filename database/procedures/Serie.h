#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

namespace database {

// A series: a list of values kept in one text column, elements joined by the separator. An
// element with a blank, a control character, a double quote or the separator goes in double
// quotes (those inside doubled); one empty element alone is written as two double quotes.
// Reading skips blanks around the elements, so two words without quotes are two elements, and
// a separator at the very end gives a last, empty element.
QString EscreverSerie(const QStringList &elementos, QChar separador = u',');
QStringList LerSerie(const QString &texto, QChar separador = u',');

// `EstaContidoNaSerie`(value, series): the position of the value among the comma series'
// elements, from 1, compared as the database compares texts (without regard to case, accents
// or trailing blanks); 0 when it is not there, null for a null value or series. A PL/pgSQL body
// on PostgreSQL reads the series by the same rules.
void RegistrarFuncaoEstaContidoNaSerie();
QString EstaContidoNaSeriePostgres();

}
