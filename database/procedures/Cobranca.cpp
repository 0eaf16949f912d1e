/*
 * Computes the check character of a bank number and offers the same calculation to SQL statements,
 * where a null number gives null.
 */
#include "database/procedures/Cobranca.h"

#include "platform/db/Procedures.h"

#include <mutex>

namespace database {

QString DigitoNossoNumero(const QString &numero)
{
    // For "123" the sum is 3*9 + 2*8 + 1*7 = 50, and 50 modulo 11 gives "6". An empty number sums
    // to 0 and gives "0".
    int soma = 0;
    int peso = 9;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const QChar c = numero[i];
        if (c < u'0' || c > u'9')
            return {};
        soma += (c.unicode() - u'0') * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int resto = soma % 11;
    return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

void RegistrarFuncoesDaCobranca()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("DigitoNossoNumero"), 1, [](db::FunctionCall &c) -> QVariant {
            const QVariant numero = c.arguments.value(0);
            if (numero.isNull())
                return {};
            return DigitoNossoNumero(numero.toString());
        });
    });
}

}
