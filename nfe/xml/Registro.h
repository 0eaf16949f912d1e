#pragma once
// One row of a query read for the invoice: columns by name without regard to case or accents,
// so "CNPJDest" and "CNPJdest", "Município" and "MUNICIPIO" are one column.
#include "nfe/xml/Decimal.h"

#include <QString>
#include <QVariant>
#include <unordered_map>

namespace nfe {

class Registro {
public:
    void Definir(const QString &coluna, const QVariant &valor);
    bool Tem(const QString &coluna) const;
    // Raises std::out_of_range naming the column when the row has none of that name.
    QVariant Valor(const QString &coluna) const;
    // The column's text as stored; null is empty.
    QString Bruto(const QString &coluna) const;
    // Without leading and trailing blanks and control characters.
    QString Texto(const QString &coluna) const;
    bool Presente(const QString &coluna) const { return !Bruto(coluna).isEmpty(); }
    bool PresenteAposAparar(const QString &coluna) const { return !Texto(coluna).isEmpty(); }
    Decimal Numero(const QString &coluna) const { return Decimal::DeVariant(Valor(coluna)); }
    bool Nulo(const QString &coluna) const;

    // The one spelling of a column's name: folded case, accents removed.
    static QString Normalizar(const QString &coluna);

private:
    std::unordered_map<QString, QVariant> colunas_;
};

// Blanks and control characters off both ends.
QString Aparar(const QString &texto);

} // namespace nfe
