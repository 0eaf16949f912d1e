#pragma once
// The municipal services declaration (DES 3.0): for a branch and period, the services rendered
// (E, each followed by its deductions D) and taken (R) after the declarant (H), one record a
// line, every field followed by "|".
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace fiscal {

// The series codes of the declaration: the document's series and its code.
struct TSerieDoDES {
    const char *Serie;
    const char *Codigo;
};
const std::vector<TSerieDoDES> &SeriesDoDES();
// The code of a series; empty for one the declaration does not know.
QString CodigoDaSerieDES(const QString &serie);

// The number of fields of each record, the type letter included.
struct TCamposDoRegistroDES {
    char Tipo;
    int Campos;
};
const std::vector<TCamposDoRegistroDES> &CamposDosRegistrosDES();

// An electronic service invoice ("05") is the year of issue and the number in eleven digits;
// empty when the number is longer.
QString NumeroDoDocumentoDES(const QString &modelo, const QString &numero, const QDate &emissao);
// A rate written only from 2 % to 5 %, else 0.
double AliquotaDoDES(double aliquota);
// A number as the declaration writes it: no thousands, no trailing zeros, a comma for decimals
// whatever the workstation's; "0" for zero.
QString NumeroDES(double valor);
// A text field: every "|" becomes "/", so no value can open a field of its own.
QString TrocarSeparador(const QString &texto);

// The lines of the declaration; raises "Filial deve ser informada", "Período deve ser
// informado" or "Não há nota a ser exportada".
QStringList LinhasDoDES(db::Connection &conexao, const QString &filial, const QDate &inicio, const QDate &fim);
// Writes them, code page 1252 and CR LF, whole or not at all.
void GravarDES(const QStringList &linhas, const QString &arquivo);

}
