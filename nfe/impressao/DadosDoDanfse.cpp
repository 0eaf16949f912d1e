#include "nfe/impressao/DadosDoDanfse.h"

#include <QRegularExpression>

namespace nfe {

namespace {

const TributacaoDoIss kTributacoesDoIss[] = {
    {"1", "Operação tributável"},
    {"2", "Operação tributável"},
    {"3", "Isenção"},
    {"4", "Imune"},
    {"5", "Exigibilidade suspensa por decisão judicial"},
    {"6", "Exigibilidade suspensa por procedimento administrativo"},
};

Decimal ZeroDoDanfse() { return Decimal::DeTexto(u"0"); }

} // namespace

std::span<const TributacaoDoIss> TributacoesDoIss()
{
    return kTributacoesDoIss;
}

QString TextoDaTributacaoDoIss(const QString &natureza)
{
    for (const TributacaoDoIss &t : kTributacoesDoIss)
        if (natureza.trimmed() == QLatin1String(t.Natureza))
            return QString::fromUtf8(t.Texto);
    return {};
}

Decimal RetencaoAcimaDoMinimo(const Decimal &retido, const Decimal &totalDosItens, const Decimal &minimo)
{
    return totalDosItens.Comparar(minimo) > 0 ? retido : ZeroDoDanfse();
}

Decimal IrrfAcimaDoMinimo(const Decimal &irrf, const Decimal &minimo)
{
    return irrf.Comparar(minimo) >= 0 ? irrf : ZeroDoDanfse();
}

Decimal IrrfMinimoDoDanfseContagem()
{
    return Decimal::DeTexto(u"10");
}

namespace {

Decimal IrrfDeduzido(const ValoresDoDanfseContagem &v)
{
    return IrrfAcimaDoMinimo(v.Irrf, IrrfMinimoDoDanfseContagem());
}

} // namespace

Decimal ValorLiquidoContagem(const ValoresDoDanfseContagem &v)
{
    Decimal r = v.Valor - IrrfDeduzido(v) - v.Pis - v.Cofins - v.Inss - v.Csll;
    if (v.IssRetido)
        r = r - v.Iss;
    return r;
}

QStringList LinhasDaDiscriminacaoContagem(const ValoresDoDanfseContagem &v)
{
    QStringList r;
    const Decimal ir = IrrfDeduzido(v);
    if (!ir.Zero())
        r << QStringLiteral("IR: R$ ") + ValorImpresso(ir);
    const Decimal federais = v.Pis + v.Cofins + v.Csll;
    if (federais.Positivo())
        r << QStringLiteral("PIS/COFINS/CSLL: R$ ") + ValorImpresso(federais);
    r << QString::fromUtf8("Valor líquido a pagar: R$ ") + ValorImpresso(ValorLiquidoContagem(v));
    return r;
}

Decimal ValorLiquidoNacional(const Decimal &valorLancamento, const Decimal &csllRetida, const Decimal &pisRetido,
                             const Decimal &cofinsRetida)
{
    return valorLancamento - csllRetida - pisRetido - cofinsRetida;
}

QVariant CodigoDoMunicipioDoTomador(const QString &uf, const QVariant &codigo)
{
    if (uf.trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
        return QVariant();
    return codigo;
}

QString ComCondicaoDoNumeroInterno(const QString &sql)
{
    static const QRegularExpression marca(QRegularExpression::escape(QString::fromLatin1(kMarcaDoFiltroDoDanfse)),
                                          QRegularExpression::CaseInsensitiveOption);
    QString r = sql;
    r.replace(marca, QStringLiteral("and docrec.numint = :") + QString::fromLatin1(kParametroDoNumeroInterno));
    return r;
}

QString ValorImpresso(const Decimal &valor)
{
    QString t = valor.Arredondado(2).Texto(2);
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    const qsizetype ponto = t.indexOf(u'.');
    QString inteira = t.left(ponto);
    const QString casas = t.mid(ponto + 1);
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + inteira + u',' + casas;
}

}
