/*
 * Answers fiscal questions about a document from the arguments alone, using the code lists and
 * positions declared in the header. The functions keep no state and touch no database, so they can
 * be called in any order. Larger rules build on smaller ones: the final-consumer ST test starts
 * from the DIFAL tests, and the bar-code value is converted from the digits that
 * DigitosDoValorDoCodigo cuts.
 */
#include "Sf/impostos/ConstantesFiscais.h"

namespace sf {

bool CFOPSemDIFAL(QStringView cfop, bool personalizacaoCliente38)
{
    return !personalizacaoCliente38 && CFOPsSemDIFAL.Contem(cfop);
}

bool CSTComBaseCalculo(QStringView cst)
{
    return CSTsComBaseCalculo.Contem(cst);
}

bool TipoDeVendaComDIFAL(int tipo, Lado lado)
{
    return TiposDeVendaComDIFAL.Contem(tipo) || (lado == Lado::Receber && TiposDeVendaComDIFALNoReceber.Contem(tipo));
}

// Every condition must hold. A receivable of kind 28 with CFOP 6108, contributor S, indFinal 1,
// from SP to MG, by a branch outside the simplified regime gives true; the same sale within SP
// gives false.
bool TemSTConsumidorFinal(const DadosSTConsumidorFinal &d)
{
    const QString cfop = d.CODFIS.trimmed();
    if (!TipoDeVendaComDIFAL(d.Tipo, d.LadoDoTipo) || CFOPSemDIFAL(cfop, d.PersonalizacaoCliente38))
        return false;
    // Only an exact N stops here; a blank contributor goes on to the next tests.
    if (d.ContribuinteICMS.trimmed() == u"N")
        return false;
    if (d.indFinal.trimmed() != u"1")
        return false;
    // Two blank states compare equal, so unloaded UFs give false.
    if (d.UFOrigem.trimmed().toUpper() == d.UFDestino.trimmed().toUpper())
        return false;
    if (!cfop.startsWith(u'6'))
        return false;
    // A branch in the simplified regime qualifies only once its limit is marked as exceeded.
    return !RegimesDoSimplesNacional.Contem(d.OptanteSimplesNacional) || d.LimiteSimplesEstourado.trimmed() == u"S";
}

bool ICMSSTCTConfigurado(int tipo, Lado lado, const QVariant &forICMSSTCT, const QString &docICMSSTCT,
                         const QString &catICMSSTCT)
{
    // The supplier is tested for null only, so a stored zero counts as set, while a blank document
    // type or category does not.
    return lado == Lado::Pagar && TiposComICMSSTCT.Contem(tipo) && !forICMSSTCT.isNull()
        && !docICMSSTCT.trimmed().isEmpty() && !catICMSSTCT.trimmed().isEmpty();
}

bool EhAquisicaoServicoTransporte(bool icmsSTCTConfigurado, const QString &codfis)
{
    const QString cfop = codfis.trimmed();
    // Text order matches numeric order for four-digit codes: 1353 falls inside, and a blank sorts
    // before 1351 and falls outside.
    return icmsSTCTConfigurado && QString::compare(cfop, QLatin1StringView(PrimeiroCFOPServicoTransporte)) >= 0
        && QString::compare(cfop, QLatin1StringView(UltimoCFOPServicoTransporte)) <= 0;
}

QDate DefinirDataReferencia(const QString &sitpgto, const QDate &datapgto, const QDate &datasit,
                            const QDate &dataPadrao)
{
    const QString s = sitpgto.trimmed();
    if (s == u"Q")
        return datapgto;
    if (s == u"B")
        return datasit;
    return dataPadrao;
}

QStringList ItensDeExigibilidadeDES(bool fornecedorNoMunicipio)
{
    QStringList itens;
    const auto juntar = [&itens](const auto &lista) {
        // The code is not trimmed, because the undefined entry's code is two spaces.
        for (const ItemDeCombo &i : lista)
            itens << QString::fromUtf8(i.Texto) + u'\t' + QString::fromUtf8(i.Codigo);
    };
    if (fornecedorNoMunicipio)
        juntar(ExigibilidadesNoMunicipio);
    else
        juntar(ExigibilidadesForaDoMunicipio);
    return itens;
}

QString DigitosDoValorDoCodigo(const QString &codbarras, const QString &tipoCodigoDeBarras,
                               const QString &codBarraDigitado)
{
    // The positions count characters of the trimmed text: a line typed with its printed
    // separators has them where the value would be, and reads no value.
    const QString codigo = codbarras.trimmed();
    // Positions start at 1 and mid counts from 0. Past the end of a short code, mid returns fewer
    // characters or none.
    const auto cortar = [&codigo](TrechoDoCodigo t) { return codigo.mid(t.Posicao - 1, t.Digitos); };
    const bool digitado = codBarraDigitado == u"S";
    if (tipoCodigoDeBarras == QLatin1StringView(CodigoDeBarrasBancario))
        return cortar(digitado ? ValorBoletoDigitado : ValorBoletoLido);
    // Characters 5 to 11 and 13 to 16 are joined, leaving out the 12th: 7 + 4 gives the same 11
    // digits as a scanned code.
    if (digitado)
        return cortar(ValorConvenioDigitado[0]) + cortar(ValorConvenioDigitado[1]);
    return cortar(ValorConvenioLido);
}

double ValorDoCodigoDeBarras(const QString &codbarras, const QString &tipoCodigoDeBarras,
                             const QString &codBarraDigitado)
{
    const QString digitos = DigitosDoValorDoCodigo(codbarras, tipoCodigoDeBarras, codBarraDigitado);
    // Digits only: a separator read as a thousands mark would shift the value.
    if (digitos.isEmpty())
        return 0.0;
    qint64 centavos = 0;
    for (QChar c : digitos) {
        // isDigit also accepts digits of other scripts, which the subtraction below would misread;
        // the second test leaves only 0 to 9.
        if (!c.isDigit() || c.unicode() > u'9')
            return 0.0;
        centavos = centavos * 10 + (c.unicode() - u'0');
    }
    // Cents stay whole until this division: 0000012345 accumulates to 12345 and returns 123.45.
    return double(centavos) / 100.0;
}

} // namespace sf
