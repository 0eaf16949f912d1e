/*
 * Builds and checks the 44-digit access key. MontarChaveCTe passes each field through campo in the
 * order it has in the key, adds the numeric code, given or drawn, and closes with the digit
 * DigitoDaChave works out over those 43. ChaveValida runs the same digit over a finished key. The
 * first field that does not fit ends the work with its reason in Recusa.
 */
#include "CTE/xml/ChaveCTe.h"

#include <openssl/rand.h>
#include <stdexcept>

namespace cte {

namespace {

// Only ASCII 0 to 9 count: QChar::isDigit would accept other scripts' digits, and DigitoDaChave
// subtracts u'0' from each character.
bool soDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The field trimmed and left-padded to its size, or empty when it is no number of that size.
QString campo(const QString &valor, int tamanho, bool completar)
{
    QString t = valor.trimmed();
    if (completar && t.size() < tamanho)
        t = QString(tamanho - t.size(), u'0') + t;
    // A value too long is refused, not cut: a series of "1234" fails, while "1" becomes "001".
    return t.size() == tamanho && soDigitos(t) ? t : QString();
}

}

int DigitoDaChave(const QString &digitos43)
{
    // For "123" the sum is 3*2 + 2*3 + 1*4 = 16, the remainder 5 and the digit 6.
    int soma = 0, peso = 2;
    for (qsizetype i = digitos43.size() - 1; i >= 0; --i) {
        soma += (digitos43.at(i).unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

QString CodigoNumericoAleatorio()
{
    unsigned char b[4];
    // Rejection keeps the eight digits uniform.
    for (;;) {
        if (RAND_bytes(b, sizeof b) != 1)
            throw std::runtime_error("a fonte aleatória do sistema não respondeu");
        const quint32 v = (quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3]);
        // 4200000000 is 42 times 100000000, so each code has 42 draws behind it; keeping the rest
        // would give 00000000 to 94967295 a 43rd.
        if (v < 4200000000u)
            return QStringLiteral("%1").arg(v % 100000000u, 8, 10, QLatin1Char('0'));
    }
}

ChaveCTe MontarChaveCTe(const CamposDaChave &c, const QString &cCTDado)
{
    ChaveCTe r;
    const struct {
        const char *nome;
        const QString &valor;
        int tamanho;
        bool completar;
    } campos[] = {{"cUF", c.cUF, 2, false},     {"Ano", c.Ano, 2, false},     {"Mes", c.Mes, 2, true},
                  {"CNPJ", c.CNPJ, 14, false},  {"modelo", c.Modelo, 2, false}, {"serie", c.Serie, 3, true},
                  {"numero", c.Numero, 9, true}, {"tpEmis", c.TipoEmissao, 1, false}};
    // The eight fields make 35 digits, the code brings them to 43 and the check digit to 44.
    QString chave;
    for (const auto &f : campos) {
        const QString v = campo(f.valor, f.tamanho, f.completar);
        if (v.isEmpty()) {
            r.Recusa = QStringLiteral("A chave de acesso do CT-e não pôde ser formada: o campo %1 (\"%2\") não tem %3 dígitos.")
                           .arg(QString::fromLatin1(f.nome), f.valor)
                           .arg(f.tamanho);
            return r;
        }
        chave += v;
    }
    const QString cCT = cCTDado.isEmpty() ? CodigoNumericoAleatorio() : campo(cCTDado, 8, false);
    if (cCT.isEmpty()) {
        r.Recusa = QStringLiteral("A chave de acesso do CT-e não pôde ser formada: o código numérico não tem 8 dígitos.");
        return r;
    }
    chave += cCT;
    r.cCT = cCT;
    r.cDV = DigitoDaChave(chave);
    r.Chave = chave + QString::number(r.cDV);
    return r;
}

bool ChaveValida(const QString &chave)
{
    // The size is tested first because at(43) needs it, and the digits before the sum that relies
    // on them.
    return chave.size() == 44 && soDigitos(chave) && DigitoDaChave(chave.left(43)) == chave.at(43).unicode() - u'0';
}

} // namespace cte
