#pragma once
// One row of a query read for the invoice: columns by name without regard to case or accents,
// so "CNPJDest" and "CNPJdest", "Município" and "MUNICIPIO" are one column.
#include "nfe/xml/Decimal.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <vector>

namespace db {
class Connection;
}

namespace nfe {

class Registro {
public:
    // The folded names of a statement's columns, shared by all its rows.
    class Colunas;
    static std::shared_ptr<Colunas> ColunasDe(const std::vector<QString> &nomes);

    Registro() = default;
    // A row of a statement: its values in the order of the statement's columns.
    Registro(std::shared_ptr<Colunas> colunas, QVariantList valores);

    // A new row with the model's columns, every value null: for rows that define the same
    // columns each time, which then find their places instead of making them.
    static Registro NoMolde(const Registro &modelo);

    void Definir(const QString &coluna, const QVariant &valor);
    // The place of a column, -1 when the row has none; a value set at a place the row has.
    int Posicao(const char *coluna) const;
    void DefinirEm(int posicao, const QVariant &valor) { valores_[posicao] = valor; }
    bool Tem(const QString &coluna) const { return Achar(coluna) != nullptr; }
    // The column's value; null when the row has none of that name.
    const QVariant *Achar(const QString &coluna) const;
    // Raises std::out_of_range naming the column when the row has none of that name.
    QVariant Valor(const QString &coluna) const;
    // The column's text as stored; null is empty.
    QString Bruto(const QString &coluna) const;
    // The same by a name written in the program (UTF-8), found without making a text of it
    // when it is plain ASCII.
    const QVariant *Achar(const char *coluna) const;
    QString Bruto(const char *coluna) const;
    // A name written in the program, folded and hashed once, for a column looked up in many
    // rows or many times.
    class Nome {
    public:
        explicit Nome(const char *coluna);
        const char *Texto() const { return texto_; }

    private:
        friend class Registro;
        const char *texto_;
        QString dobrado_;
        size_t hash_;
    };
    const QVariant *Achar(const Nome &coluna) const;
    // A value as the rows' text: null is empty, a number its shortest decimal.
    static QString TextoDoValor(const QVariant &valor);
    // Without leading and trailing blanks and control characters.
    QString Texto(const QString &coluna) const;
    bool Presente(const QString &coluna) const { return !Bruto(coluna).isEmpty(); }
    bool PresenteAposAparar(const QString &coluna) const { return !Texto(coluna).isEmpty(); }
    Decimal Numero(const QString &coluna) const { return Decimal::DeVariant(Valor(coluna)); }
    bool Nulo(const QString &coluna) const;

    // The one spelling of a column's name: folded case, accents removed.
    static QString Normalizar(const QString &coluna);

private:
    int indice(const QString &coluna) const;

    // Copied before a row adds a column of its own; the values are shared until one changes.
    std::shared_ptr<Colunas> colunas_;
    QVariantList valores_;
};

// Blanks and control characters off both ends.
QString Aparar(const QString &texto);
QStringView Aparado(QStringView texto);

// Every row of a statement on the connection, its parameters given by name (without regard
// to case), the rows sharing their folded column names.
std::vector<Registro> LerRegistros(db::Connection &c, const QString &sql, const QVariantMap &valores = {});

} // namespace nfe
