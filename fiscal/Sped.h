#pragma once
// The one writer of the SPED files: a line is "|" + record + "|" + every field followed by "|";
// every text is escaped here, so no record can break the layout; the counters of each record
// and of each block are kept as the lines are written, and the closing records (x990, 9900,
// 9990, 9999) are made from them. The file is code page 1252, CR LF after every line, no
// byte-order mark, written whole under a temporary name and renamed at the end.
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

namespace fiscal {

namespace sped {

// "|" becomes "/", CR, LF and TAB become blanks.
QString Texto(const QString &texto);
// ddmmyyyy; an invalid date is an empty field.
QString Data(const QDate &data);
// An amount held in integer cents: a comma, and the cents' trailing zeros dropped
// (123450 gives "1234,5", 100 gives "1", -5 gives "-0,05"). Exact at any size.
QString Centavos(qint64 centavos);
// A number rounded to `casas` decimals (the application's rounding), comma, trailing zeros
// and a trailing comma dropped; 0 is "0".
QString Numero(double valor, int casas = 2);
// The cents of an amount (rounded to two decimals first).
qint64 EmCentavos(double valor);
// A column's value as a field: empty for NULL, a date as ddmmyyyy, a number by Numero with
// `casas`, anything else as its text.
QString Valor(const QVariant &valor, int casas = 2);

}

// A line's check: the number of fields (the record's name included) it must have, by its record
// and the period's start; 0 when the record is not known to the checker.
using TContagemDeCampos = std::function<int(const QString &registro)>;

class TEscritorSped {
public:
    // The blocks in file order ("0", "B", "C", ..., "9") and the record types of block 9's
    // 9900 lines in their fixed order.
    TEscritorSped(QStringList blocos, QStringList registrosDo9900);

    // Checks every line's field count when given; a line that differs raises (a layout fault
    // never reaches a file).
    void DefinirContagemDeCampos(TContagemDeCampos contagem) { contagem_ = std::move(contagem); }
    // Lines as "0000|field|field": no bar before the record nor after the last field (an empty
    // last field gives a line that ends with one).
    void SemBarrasNasPontas() { barrasNasPontas_ = false; }
    // Told of every field whose "|" the writer turned into "/" (record, field as given).
    void AoTrocarBarra(std::function<void(const QString &registro, const QString &campo)> aviso) { aoTrocarBarra_ = std::move(aviso); }

    // One line of `registro` (its block is its first character, "9" for block 9); every field
    // passes through sped::Texto.
    void Registro(const QString &registro, const QStringList &campos);
    // x001 with its indicator: "0" with data, "1" without.
    void AbrirBloco(const QString &bloco, bool comDados);
    // x990 with the block's line count, this line included.
    void FecharBloco(const QString &bloco);
    // 9001, one 9900 per record type written (the fixed order; `considerar` may leave a type
    // out), the 9900 of 9900, 9990 and 9999, 9990 and 9999 themselves; 9999 is the file's count.
    void Bloco9(const std::function<bool(const QString &registro)> &considerar = {});

    // Puts `valor` (escaped as any field) in field `campo` (1 the first after the record's name)
    // of every line of `registro` written so far: a count known only at the end of the file.
    void CorrigirCampo(const QString &registro, int campo, const QString &valor);

    int Contador(const QString &registro) const { return contadores_.value(registro); }
    int LinhasDoBloco(const QString &bloco) const;
    int TotalDeLinhas() const;

    // The lines in file order: each block's lines where its place is, whatever the order the
    // blocks were written in.
    QStringList Linhas() const;
    // The file's bytes: code page 1252 (a character outside it becomes "?"), CR LF after each
    // line, no byte-order mark.
    QByteArray Conteudo() const;
    // Writes the file whole or not at all; raises with the reason, leaving an older file as it was.
    void Gravar(const QString &caminho) const;

private:
    QStringList blocos_;
    QStringList registrosDo9900_;
    std::map<QString, QStringList> linhas_; // by block
    QHash<QString, int> contadores_;
    TContagemDeCampos contagem_;
    bool barrasNasPontas_ = true;
    std::function<void(const QString &, const QString &)> aoTrocarBarra_;
};

}
