#pragma once
// The CT-e's access key: state, year and month, the issuer's CNPJ, model, series, number,
// emission type, the numeric code and the modulo-11 check digit, 44 digits in all.
#include <QString>

namespace cte {

struct CamposDaChave {
    QString cUF, Ano, Mes, CNPJ, Modelo = QStringLiteral("57"), Serie, Numero, TipoEmissao;
};

struct ChaveCTe {
    QString Chave;  // 44 digits; empty when refused
    QString cCT;    // 8 digits
    int cDV = -1;
    QString Recusa; // why no key: the field that does not fit
};

// The check digit of the key's first 43 digits (weights 2 to 9 from the right; a remainder of
// 0 or 1 gives 0).
int DigitoDaChave(const QString &digitos43);
// A numeric code of 8 digits drawn from the system's cryptographic random source.
QString CodigoNumericoAleatorio();
// The key of the fields with the code given (8 digits), or drawn when it is empty. Every field
// must be digits of its size (series and number are padded with zeros); otherwise refused.
ChaveCTe MontarChaveCTe(const CamposDaChave &campos, const QString &cCT = {});
// A text of exactly 44 digits whose last one is its check digit.
bool ChaveValida(const QString &chave);

} // namespace cte
