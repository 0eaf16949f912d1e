#pragma once
// The TAF file's records as data: per record its field count and the fields that are not empty,
// each {record, field, source, trimmed}. A source is a column of the record's row ("Nome"), a
// column of another row of the run ("Contador.nomecad") or a constant ("=99"). One writer turns
// them into lines on the SPED line rules: "|" + record + "|" + each field + "|", code page 1252,
// CR LF after every line, decimal comma; a "|" inside any text becomes "/" and is listed.
#include "fiscal/Sped.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <span>

namespace reinf::taf {

// Blanks removed from a value before it is written.
enum class Aparo : unsigned char { Nenhum, Esquerda, Direita, Ambos };

struct CampoTaf {
    const char *registro;
    int campo; // 1 the first field after the record's name
    const char *fonte;
    Aparo aparo = Aparo::Nenhum;
};

// The fields of a record that are not empty, in field order; empty for a record not known.
std::span<const CampoTaf> LeiauteTaf(const QString &registro);
// A record's field count (its name not counted); 0 for a record not known.
int CamposTaf(const QString &registro);
// Every record the file can hold, in file order.
const QStringList &RegistrosTaf();

// A value as the file writes it: null empty, a number in its plain form with a comma (as many
// decimals as it has, up to six), any other as its text.
QString TextoTaf(const QVariant &valor);

// A row a record reads its sources from: column names in any letter case (the name as it was
// given is found first, without folding it).
class LinhaTaf {
public:
    LinhaTaf() = default;
    void Definir(const QString &coluna, const QVariant &valor) { valores_.insert(coluna, valor); }
    QVariant Valor(const QString &coluna) const
    {
        if (const auto i = valores_.constFind(coluna); i != valores_.cend())
            return i.value();
        for (auto i = valores_.cbegin(); i != valores_.cend(); ++i)
            if (i.key().compare(coluna, Qt::CaseInsensitive) == 0)
                return i.value();
        return {};
    }
    bool Contem(const QString &coluna) const
    {
        if (valores_.contains(coluna))
            return true;
        for (auto i = valores_.cbegin(); i != valores_.cend(); ++i)
            if (i.key().compare(coluna, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

private:
    QHash<QString, QVariant> valores_;
};

// A "|" found in a value and written "/".
struct TrocaDeSeparador {
    QString registro;
    int campo;
    QString valor;
};

class EscritorTaf {
public:
    EscritorTaf();
    // The other rows a source may name as "Conjunto.coluna" (T001, Contador, Contato, ...).
    void DefinirConjunto(const QString &nome, const LinhaTaf &linha) { conjuntos_.insert(nome, linha); }
    // One line of `registro` from `linha` by its layout; the fields `comoEsta` keep their blanks
    // whatever the layout trims.
    void Registro(const QString &registro, const LinhaTaf &linha = {}, std::initializer_list<int> comoEsta = {});
    // One line from its fields as they are (the record's count checked).
    void Campos(const QString &registro, QStringList campos);

    const QList<TrocaDeSeparador> &Trocas() const { return trocas_; }
    QStringList Linhas() const { return escritor_.Linhas(); }
    QByteArray Conteudo() const { return escritor_.Conteudo(); }
    int Contador(const QString &registro) const { return escritor_.Contador(registro); }
    // Written whole under a temporary name and renamed; raises, leaving an older file whole.
    void Gravar(const QString &caminho) const { escritor_.Gravar(caminho); }

private:

    fiscal::TEscritorSped escritor_;
    QHash<QString, LinhaTaf> conjuntos_;
    QList<TrocaDeSeparador> trocas_;
};

}
