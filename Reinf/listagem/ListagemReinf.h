#pragma once
// "REINF - Listagem" without its window: the month's service documents with social-security
// withholding of a head office, one line per document and service type, grouped by origin and
// participant, as R-2010 and R-2020 see them.
#include "platform/db/FieldType.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <span>
#include <vector>

namespace db {
class Connection;
}

namespace reinf {

struct LinhaDaListagem {
    QString Origem;     // "Serviços Tomados - Evento R2010" or "Serviços Prestados - Evento R2020"
    QString CNPJ, Nome;
    QString Documento, Numero, Serie;  // the series "0" when the document has none
    QDate Emissao;
    double ValorBruto = 0;  // the document's items total, on its first line only: what the sums take
    double TotalDoDocumento = 0;  // the same on every line of the document: what the line shows
    QString Servico, Descricao;
    double Base = 0, Retencao = 0;
    qint64 Numint = 0;  // the document's internal number in its origin's table
};

std::vector<LinhaDaListagem> ListagemReinf(db::Connection &conexao, const QString &matriz, const QDate &mes);

// The listing's twelve columns, by the names a stored model and the filter know them by.
struct ColunaDaListagem {
    const char *Nome;
    db::FieldType Tipo;
};
std::span<const ColunaDaListagem> ColunasDaListagem();

// The lines a filter keeps, in their order: `condicao` is a condition over the twelve columns
// (in brackets, by their names), its typed values the parameters `valores`; a column shows what
// its line shows ("Valor Bruto" the document's total). A document's total is summed on the first
// of its lines kept. No condition keeps every line.
std::vector<LinhaDaListagem> FiltrarListagem(db::Connection &conexao, const std::vector<LinhaDaListagem> &linhas, const QString &condicao,
                                             const QList<QPair<QString, QVariant>> &valores);

struct TotaisDaListagem {
    double ValorBruto = 0, Base = 0, Retencao = 0;
};
// The sums of the lines of an origin (and of one participant when `cnpj` is given).
TotaisDaListagem TotaisDaOrigem(const std::vector<LinhaDaListagem> &linhas, const QString &origem, const QString &cnpj = {});

}
