#pragma once
// What the DIRF files compute apart from any run: the payable kinds they read, the rows of the
// gathering, the rates a withholding is grossed up by, the layout's version by reference year and
// the fields that change from year to year.
#include <QString>

#include <cstdint>
#include <vector>

namespace fiscal::dirf {

// The three generations of the file.
enum class TGeracaoDirf { Ate2010, De2011, De2013 };

// A payable kind the declaration reads and what it is there.
struct TTipoDaDirf {
    const char *Tipo;
    const char *Papel;
};
const std::vector<TTipoDaDirf> &TiposDaDirf();

// Where a gathering row takes its beneficiary, amount and dates from.
enum class TOrigemDaLinha {
    Documento,            // the document itself: its supplier, `TOTITENS`, its own date
    Retencao,             // a withholding row: the origin's supplier, its amount, its own date
    RetencaoDoDocumento,  // a document's withholding row: the document's supplier and period, the row's month
};

// One row of the gathering: a beneficiary's value record of one kind of document.
struct TLinhaDaColeta {
    char Pessoa;                // 'J' company part, 'F' receipts of autonomous workers
    int Ordem;                  // 1 income, 2 to 6 withholdings
    const char *TipoRegistro2;  // "RTRT", "RTPO", "RTIRF"
    const char *Tipos;          // the document kinds, quoted and separated by commas
    const char *TiposRetidos;   // the withholding kinds of a RetencaoDoDocumento row
    const char *Codigo;         // the `FORNEC` column of the withholding code
    TOrigemDaLinha Origem;
    int TaxaEmCentesimos = 0;  // income grossed up from the withholding: rate in hundredths of a percent
};
// The company part (10 rows) and the receipts' part (3 rows) of the files from 2011.
const std::vector<TLinhaDaColeta> &LinhasDaColeta();

// The rate the income of a withholding kind is grossed up by, in hundredths of a percent
// (4.65 % is 465); 0 for a kind that is not grossed up.
int TaxaDaRetencao(const QString &tipo);

// The layout's version identifier of a reference year; empty for a year without one.
QString CodVersaoDaDirf(int anoReferencia);
struct TCodVersao {
    int Ano;
    const char *Codigo;
};
const std::vector<TCodVersao> &CodVersoesDaDirf();

// The fields that move with the reference year.
QString RamalDoResponsavel(TGeracaoDirf geracao, int anoReferencia);  // "000000", or empty from 2018
int FlagsNDoDECPJ(TGeracaoDirf geracao, int anoReferencia);           // the "N" fields after the ostensive flag
QString CamposFinaisDoBPFDEC(TGeracaoDirf geracao, int anoReferencia); // what follows the name

// The receipt of the rectified declaration: its first 12 characters, filled with "0" to 12.
QString ReciboDaDirf(const QString &recibo);

// Amounts in exact fractions of a cent: every grossed-up or reduced income adds up without
// rounding, and only the month's total is cut to whole cents.
class TValorDaDirf {
public:
    // An amount stored to the cent (a NUMERIC(15,2) column read back as a double).
    static TValorDaDirf DeReais(double valor);
    // The income of a withholding: the amount divided by the rate (hundredths of a percent).
    TValorDaDirf Bruto(int taxaEmCentesimos) const;
    // The base after a reduction in percent (four decimals).
    TValorDaDirf Reduzido(double percentual) const;
    TValorDaDirf &operator+=(const TValorDaDirf &v)
    {
        unidades_ += v.unidades_;
        return *this;
    }
    // Whole cents, the fraction of a cent dropped.
    std::int64_t Centavos() const;
    bool operator==(const TValorDaDirf &) const = default;

private:
    __int128 unidades_ = 0;
};

}
