#include "database/procedures/ChaveNFe.h"

#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QStringList>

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

namespace {

// `texto` filled with the first character of `preenchimento` up to `tamanho`, on the left or on
// the right; a longer text is kept whole, so no digit of an amount is cut.
QVariant Preencher(db::FunctionCall &c, bool esquerda)
{
    if (c.arguments.value(0).isNull())
        return QVariant();
    const QString texto = c.arguments.value(0).toString();
    const QString p = c.arguments.value(2).toString();
    const QChar com = p.isEmpty() ? QChar(u' ') : p.front();
    const int tamanho = c.arguments.value(1).toInt();
    return esquerda ? texto.rightJustified(tamanho, com) : texto.leftJustified(tamanho, com);
}

}

void RegistrarFuncaoDacMod11NFe()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // the text functions the statements of the NF-e's prints call
        db::registerScalarFunction(QStringLiteral("TrocaCaracter"), 3, [](db::FunctionCall &c) -> QVariant {
            if (c.arguments.value(0).isNull())
                return QVariant();
            const QString caractere = c.arguments.value(1).toString();
            QString texto = c.arguments.value(0).toString();
            return caractere.isEmpty() ? texto : texto.replace(caractere, c.arguments.value(2).toString());
        });
        db::registerScalarFunction(QStringLiteral("padleft"), 3, [](db::FunctionCall &c) { return Preencher(c, true); });
        db::registerScalarFunction(QStringLiteral("padright"), 3, [](db::FunctionCall &c) { return Preencher(c, false); });
        // the service description of the Contagem DANFSE: one line per item, its complement or
        // else its product's name, in the items' order
        db::registerScalarFunction(QStringLiteral("MontaDescricaoServicoNFSeContagem"), 1, [](db::FunctionCall &c) -> QVariant {
            if (c.arguments.value(0).isNull() || !c.connection)
                return QVariant();
            const db::Rowset r = c.session.queryNative(
                *c.connection,
                QStringLiteral("SELECT coalesce(nullif(trim(i.COMPLEMENT), ''), r.Ident) FROM DOCRECIT i LEFT JOIN REF r ON r.Numref = i.NUMREF "
                               "WHERE i.NUMINT = ? ORDER BY i.ID_ITEM"),
                {c.arguments.value(0).toLongLong()});
            QStringList linhas;
            for (const QVariantList &l : r.rows)
                if (!l.value(0).isNull())
                    linhas << l.value(0).toString();
            return linhas.isEmpty() ? QVariant() : QVariant(linhas.join(QStringLiteral("\r\n")));
        });
        db::registerScalarFunction(QStringLiteral("DacMod11NFe"), 1, [](db::FunctionCall &c) -> QVariant {
            const QString d = DigitoDaChaveNFe(c.arguments.value(0).toString());
            return d.isEmpty() ? QVariant() : QVariant(d);
        });
    });
}

}
