/*
 * Registers a scalar function once per process; its lambda trims the address first, since a
 * leading blank would otherwise be found at index 0 and yield an empty type.
 */
#include "database/procedures/TipoDeRua.h"

#include "platform/db/Procedures.h"

#include <mutex>

namespace database {

void RegistrarFuncaoTipoRua()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("TipoRua"), 1, [](db::FunctionCall &f) -> QVariant {
            const QString endereco = f.arguments.value(0).toString().trimmed();
            const qsizetype branco = endereco.indexOf(u' ');
            return branco < 0 ? QString() : endereco.left(branco);
        });
    });
}

}
