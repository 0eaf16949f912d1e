#pragma once
// The RPS record of the municipal NFS-e: one fixed-width text of 3053 characters per service
// invoice, read by position by the component that makes the ABRASF batch. The 48 fields are
// data ({start, width, source, format}); one writer pads every field in code to its width and
// checks the whole before it leaves.
#include <QString>
#include <array>
#include <initializer_list>
#include <span>
#include <utility>

namespace db {
class Connection;
}

namespace nfsenacional {

inline constexpr int kTamanhoDoRPS = 3053;

enum class FormatoRPS {
    Constante,     // the field's fixed text, filled with blanks
    Zeros,         // digits filled with "0" on the left; longer is refused
    Direita,       // text cut to the width, filled with blanks on the right
    DireitaZeros,  // text cut to the width, filled with "0" on the right
    Dinheiro,      // an amount at 2 places, the point removed, "0" on the left: 1500.75 is "000000000150075"
    Aliquota       // a rate at 4 places (at most 9.9999), the point removed, "0" on the left: 2 is "20000"
};

struct CampoRPS {
    int Inicio; // from 1
    int Largura;
    const char *Fonte; // the value's name in ValoresRPS, or the constant text
    FormatoRPS Formato;
};
std::span<const CampoRPS> CamposDoRPS(); // the 48, in order

inline constexpr size_t kCamposDoRPS = 48;

// The values by source name: texts as they are, amounts and rates as decimal text ("1500.75").
// Each value is kept at its field's place, found by name when it is set, so that the writer
// reads them by place.
class ValoresRPS {
public:
    ValoresRPS() = default;
    ValoresRPS(std::initializer_list<std::pair<QString, QString>> valores);
    // Raises std::invalid_argument for a name that is no field's source.
    QString &operator[](QStringView fonte);
    QString Valor(QStringView fonte) const; // empty when not set, or no field's source
    // By the field's place in CamposDoRPS(); a constant field's is empty.
    const QString &NoCampo(size_t campo) const { return valores_[campo]; }

private:
    std::array<QString, kCamposDoRPS> valores_;
};

struct ResultadoRPS {
    QString Registro; // empty when refused
    QString Recusa;
};
// A missing value is an empty text (blanks, or zero for an amount); a number that does not fit,
// a negative amount or a record of another length is refused with the field's name.
ResultadoRPS EscreverRegistroRPS(const ValoresRPS &valores);

// The values of one service invoice read from the company: the document, its items with their
// products, its branch, the company's parameters and the taker. `recusa` says why there are
// none (no such invoice, or one without items).
ValoresRPS LerValoresRPS(db::Connection &empresa, qint64 numint, QString *recusa = nullptr);
// Both: the invoice's record, or the reason it has none.
ResultadoRPS MontarRegistroRPS(db::Connection &empresa, qint64 numint);

} // namespace nfsenacional
