#include "database/procedures/RegistroDeMovimentos.h"

#include "platform/db/Procedures.h"

#include <QStringList>
#include <mutex>

namespace database {

namespace {

// One line's items, split at the commas outside double quotes.
QStringList itensDaLinha(const QString &linha)
{
    QStringList itens;
    QString atual;
    bool entreAspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (c == u'"') {
            if (entreAspas && i + 1 < linha.size() && linha.at(i + 1) == u'"') {
                atual += u'"';
                ++i;
            } else {
                entreAspas = !entreAspas;
            }
        } else if (c == u',' && !entreAspas) {
            itens << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    itens << atual;
    return itens;
}

}

std::optional<QString> ExtrairValor(const QString &nome, const QString &texto)
{
    const QString procurado = nome.trimmed();
    QString normalizado = texto;
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString &linha : normalizado.split(u'\n', Qt::SkipEmptyParts))
        for (const QString &item : itensDaLinha(linha)) {
            const qsizetype igual = item.indexOf(u'=');
            if (igual < 0)
                continue;
            if (item.left(igual).trimmed().compare(procurado, Qt::CaseInsensitive) == 0)
                return item.mid(igual + 1).trimmed();
        }
    return std::nullopt;
}

void RegistrarFuncoesDoRegistroDeMovimentos()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("ExtrairValor"), 2, [](db::FunctionCall &c) -> QVariant {
            const QVariant nome = c.arguments.value(0), texto = c.arguments.value(1);
            if (nome.isNull() || texto.isNull())
                return {};
            const std::optional<QString> valor = ExtrairValor(nome.toString(), texto.toString());
            return valor ? QVariant(*valor) : QVariant();
        });
        // The works keep no budgets yet: nothing to compare a release with.
        for (const QString &funcao : {QStringLiteral("ObterQtdeInsumoObra"), QStringLiteral("ObterValorOrçadoInsumoObra"),
                                      QStringLiteral("ObterSaldoInsumoObra"), QStringLiteral("ObterSaldoPedidoInsumoObra")})
            db::registerScalarFunction(funcao, 2, [](db::FunctionCall &) { return QVariant(); });
    });
}

}
