#include "nfe/xml/Registro.h"

#include <stdexcept>

namespace nfe {

QString Registro::Normalizar(const QString &coluna)
{
    const QString decomposta = coluna.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposta.size());
    for (QChar c : decomposta)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    return r.toCaseFolded();
}

void Registro::Definir(const QString &coluna, const QVariant &valor) { colunas_[Normalizar(coluna)] = valor; }

bool Registro::Tem(const QString &coluna) const { return colunas_.count(Normalizar(coluna)) > 0; }

QVariant Registro::Valor(const QString &coluna) const
{
    const auto it = colunas_.find(Normalizar(coluna));
    if (it == colunas_.end())
        throw std::out_of_range(("Campo '" + coluna + "' não encontrado").toStdString());
    return it->second;
}

bool Registro::Nulo(const QString &coluna) const
{
    const QVariant v = Valor(coluna);
    return !v.isValid() || v.isNull();
}

QString Registro::Bruto(const QString &coluna) const
{
    const QVariant v = Valor(coluna);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Decimal::DeDouble(v.toDouble()).TextoNatural();
    return v.toString();
}

QString Registro::Texto(const QString &coluna) const { return Aparar(Bruto(coluna)); }

QString Aparar(const QString &texto)
{
    qsizetype i = 0, f = texto.size();
    const auto fora = [](QChar c) { return c.unicode() <= 0x20 || c.category() == QChar::Other_Control; };
    while (i < f && fora(texto[i]))
        ++i;
    while (f > i && fora(texto[f - 1]))
        --f;
    return texto.mid(i, f - i);
}

} // namespace nfe
