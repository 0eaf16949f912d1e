#include "database/procedures/ChaveNFe.h"

#include "platform/db/Procedures.h"

#include <mutex>

namespace database {

QString DigitoDaChaveNFe(const QString &chave)
{
    const QString c = chave.trimmed();
    if (c.size() != 43)
        return {};
    int soma = 0, peso = 2;
    for (qsizetype i = c.size() - 1; i >= 0; --i) {
        if (!c.at(i).isDigit())
            return {};
        soma += c.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

void RegistrarFuncaoDacMod11NFe()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("DacMod11NFe"), 1, [](db::FunctionCall &c) -> QVariant {
            const QString d = DigitoDaChaveNFe(c.arguments.value(0).toString());
            return d.isEmpty() ? QVariant() : QVariant(d);
        });
    });
}

}
