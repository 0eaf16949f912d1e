#pragma once
// Fixed-layout bank files: a record is a table of fields, each {first position, width, type,
// content}, and one writer and one reader serve every table. The content is a quoted constant
// ("'237'") or the name of a value the builder supplies.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>
#include <span>

struct TCampoFixo {
    int Inicio;   // from 1
    int Largura;
    char Tipo;    // 'N' digits right-aligned and zero-filled, 'A' text left-aligned and cut,
                  // 'R' text right-aligned and zero-filled (a longer one gives its first characters),
                  // 'V' amount of Largura - 2 integer digits and 2 implied decimals, 'D' date yyyymmdd
    const char *Conteudo;
};

using TValoresDoRegistro = QHash<QString, QVariant>;

// Fills the fields into `registro` (already the record's size, blanks where no field writes).
// Nothing is cut silently: a number or amount too long fails with "Valor <valor> não cabe no
// campo <campo> do arquivo", a negative one with "Valor negativo não pode ser enviado". A null
// value leaves a text blank and a number, amount or date zeros. A missing name is a program error.
void EscreverCampos(QByteArray &registro, std::span<const TCampoFixo> campos, const TValoresDoRegistro &valores);

// A record of `tamanho` blanks followed by CR LF, filled by the tables in order.
QByteArray MontarRegistroFixo(int tamanho, std::initializer_list<std::span<const TCampoFixo>> tabelas,
                              const TValoresDoRegistro &valores);

// Reads the named fields back: 'A' and 'R' as text (untrimmed), 'N' as a number (blank as null),
// 'V' as the amount, 'D' as a date (blank or zeros as null). A field beyond the record, a number
// that isn't digits or a date that doesn't exist fails with the reason, in Portuguese.
TValoresDoRegistro LerCampos(QByteArrayView registro, std::span<const TCampoFixo> campos);

// Modulo 11 with weights 2 to 9 from the right: remainder 0 gives "0", 1 gives "P", else 11 - r.
QChar CalcularDigitoModulo11(QStringView digitos);
