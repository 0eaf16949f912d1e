/*
 * Refuses a note whose rows lack fiscal data, working only on values already read and running no
 * query of its own. ValidarDados tests the document row first, then hands each item to
 * FaltaNoItem, which returns a message instead of throwing so that other checks can reuse it. The
 * first refusal ends the run, so the operator gets one message at a time and later gaps appear
 * only on the next attempt. Nothing is changed in the rows.
 */
#include "nfe/geracao/ValidacaoDaNota.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/SistemaOperacional.h"

namespace nfe {

namespace {

const char *const kCorrigirNaPessoa = ". Favor corrigir em Cadastro / Pessoa / Edição, e retornar para gerar a NFe.";

// A column the row does not have reads as empty, so a query that leaves it out is treated like a
// value not filled in.
QString Campo(const Registro &r, const char *coluna)
{
    return r.Tem(QString::fromLatin1(coluna)) ? r.Texto(QString::fromLatin1(coluna)) : QString();
}

} // namespace

void ValidarDados(const ContextoDaValidacao &contexto, const Registro &movimento, const std::vector<Registro> &itens)
{
    const QString cnpj = Campo(movimento, "CNPJdest");
    const QString cpf = Campo(movimento, "CPFdest");
    const QString uf = Campo(movimento, "UFdest");
    // One of the two numbers is enough. A recipient in UF "EX", or any NFC-e, passes with neither.
    if (cnpj.isEmpty() && cpf.isEmpty() && uf != u"EX" && !contexto.NFCe)
        throw EErro(QString::fromUtf8("O cadastro do destinatário não possui CNPJ ou CPF informado. Favor corrigir em Cadastro / Pessoa / Edição, e "
                                      "retornar para gerar a NFe."));

    // All three conditions must hold. A recipient with only a CPF skips the check, and so does a
    // row without eProdutorRural, because empty is not "N".
    if (Campo(movimento, "indIEDest") == u"1" && !cnpj.isEmpty() && Campo(movimento, "eProdutorRural") == u"N") {
        const QString ie = Campo(movimento, "IEdest");
        // "ISENTO" goes to the check as an empty registration; only this exact upper-case spelling
        // is converted.
        const QString inscricao = ie == u"ISENTO" ? QString() : ie;
        // Calling an empty std::function would throw, so a context that sets none gets
        // ConsistirInscricaoEstadual.
        const auto consistir = contexto.ConsistirInscricao ? contexto.ConsistirInscricao : ConsistirInscricaoEstadual;
        // Only 1 and 2 stop the note; every other code passes, not just 0.
        switch (consistir(inscricao, uf)) {
        case 1:
            throw EErro(QString::fromUtf8("Destinatário está assinalado como contribuinte do ICMS, porém a inscrição Estadual é inválida para ")
                        + movimento.Bruto(QStringLiteral("UFdest")) + QString::fromUtf8(kCorrigirNaPessoa));
        case 2:
            throw EErro(QString::fromUtf8("Destinatário está assinalado como contribuinte do ICMS, porém os parâmetros de verificação da inscrição "
                                          "estadual inválidos. Favor entrar em contato com o suporte."));
        default:
            break;
        }
    }

    // CRT must be exactly "1" for the items to need a CSOSN.
    const bool simples = Campo(movimento, "CRT") == u"1";
    for (const Registro &item : itens)
        if (const QString falta = FaltaNoItem(contexto.Filial, simples, item); !falta.isEmpty())
            throw EErro(falta);
}

QString FaltaNoItem(const QString &filial, bool simples, const Registro &item)
{
    const QString produto = item.Tem(QStringLiteral("cProd")) ? item.Bruto(QStringLiteral("cProd")) : QString();
    // The order of these tests decides the message: an item lacking both NCM and CSTPIS reports
    // the NCM alone.
    if (simples && Campo(item, "CSOSN").isEmpty())
        return QStringLiteral("A filial ") + filial + QString::fromUtf8(" é optante pelo Simples Nacional, porém o produto ") + produto
               + QString::fromUtf8(" está sem o CSOSN informado. \r\n\r\nPreencha o CSOSN para este produto em Tabela / Produto / Edição. "
                                   "\r\n\r\nPreencha também o CSOSN para esse produto na edição da nota, no gride de produtos no campo "
                                   "Dados Tributários. \r\n\r\nDepois volte a gerar a NFe.");
    if (Campo(item, "EnquadramentoIPI").isEmpty())
        return QString::fromUtf8("O campo Código do enquadramento do produto ") + produto
               + QString::fromUtf8(" não está preenchido. Favor ir em Tabela / Produto / Edição na guia Tributos e preencher o campo "
                                   "'Enquadramento legal' deste produto. Depois volte a gerar a NFe. ");
    if (Campo(item, "NCM").isEmpty())
        return QString::fromUtf8("O campo NCM do produto ") + produto
               + QString::fromUtf8(" não está preenchido. Favor ir em Tabela / Produto / Edição na guia Tributos e preencher o campo "
                                   "'Classificação fiscal (NCM)' deste produto. Depois volte a gerar a NFe. ");
    if (Campo(item, "CSTPIS").isEmpty())
        return QString::fromUtf8("O CST do PIS do produto ") + produto
               + QString::fromUtf8(" não foi informado. \r\n\r\nPreencha o CST do PIS para este produto em Tabela / Produto / Edição na "
                                   "guia PIS/COFINS. \r\n\r\nPreencha também o CST do PIS para esse produto na edição da nota, no gride "
                                   "de produtos no campo Dados Tributários. \r\n\r\nDepois volte a gerar a NFe.");
    if (Campo(item, "CSTCOFINS").isEmpty())
        return QString::fromUtf8("O CST da COFINS do produto ") + produto
               + QString::fromUtf8(" não foi informado. \r\n\r\nPreencha o CST da COFINS para este produto em Tabela / Produto / Edição "
                                   "na guia PIS/COFINS. \r\n\r\nPreencha também o CST da COFINS para esse produto na edição da nota, no "
                                   "gride de produtos no campo Dados Tributários. \r\n\r\nDepois volte a gerar a NFe.");
    // Empty is the answer ValidarDados takes as nothing missing.
    return {};
}

} // namespace nfe
