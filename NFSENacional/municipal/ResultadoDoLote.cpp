/*
 * Turns the answer about a sent batch into a new status for its row and, on success, into the
 * document's invoice number. RegistrarResultadoDoLote accepts a document only at status "4",
 * chooses the new status from the answer's situation and writes it in one transaction. ValorDaTag
 * and SequenciaDaNFSe extract the number it stores. An answer that settles nothing returns early
 * with status "4" and writes nothing.
 */
#include "NFSENacional/municipal/ResultadoDoLote.h"

#include "NFSENacional/balcao/PassosDoBalcao.h"
#include "NFSENacional/municipal/EstadosDaNFSeMunicipal.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace nfsenacional::municipal {

namespace {

db::Params parametrosDoResultado(std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    db::Params p;
    for (const auto &[nome, valor] : valores)
        p.add(db::Param(QString::fromUtf8(nome))).setValue(valor);
    return p;
}

} // namespace

// Finds the first element with exactly this opening tag, so one with attributes or a prefix does
// not match. The content is returned as it stands, with entities not decoded; a missing or
// unclosed element gives an empty text.
QString ValorDaTag(const QString &xml, const QString &tag)
{
    const QString abre = u'<' + tag + u'>';
    const qsizetype i = xml.indexOf(abre);
    if (i < 0)
        return {};
    const qsizetype inicio = i + abre.size();
    const qsizetype fim = xml.indexOf(QStringLiteral("</") + tag + u'>', inicio);
    return fim < 0 ? QString() : xml.mid(inicio, fim - inicio);
}

// Skips four characters and reads up to eleven: "202400000000123" gives 123. A text too short, not
// numeric or zero gives 0, which the caller takes as no number.
qint64 SequenciaDaNFSe(const QString &numero)
{
    bool ok = false;
    const qint64 n = numero.mid(4, 11).toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

ResultadoDoResultado RegistrarResultadoDoLote(db::Connection &empresa, qint64 numint, const RespostaDoResultado &resposta,
                                              const std::function<void()> &entreAsGravacoes)
{
    db::Dataset d(QStringLiteral("Lote"));
    d.setConnection(&empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select l.ID_DadosNFE, coalesce(l.StatusInterno, '0') as Status from DOCREC d inner join LoteEnvioNFE l "
                            "on l.ID_DadosNFE = d.ID_DADOSNFE where d.NUMINT = :Numint"));
    d.paramByName(QStringLiteral("Numint")).setValue(numint);
    d.open();
    // Testing for the end first keeps the status from being read when the document has no batch.
    if (d.eof() || d.field(1).asString().trimmed() != u"4")
        throw EErro(QStringLiteral("O status atual desta NFSe não permite que o resultado seja buscado"));
    const qint64 id = d.field(0).value().toLongLong();
    d.close();

    ResultadoDoResultado r;
    r.Status = QStringLiteral("4");
    QString novo, motivo, codigo;
    switch (resposta.Situacao) {
    case 1:
        r.Painel = {QStringLiteral("Lote não recebido"), QString()};
        novo = QStringLiteral("3");
        motivo = QStringLiteral("Lote não recebido");
        break;
    // Still being processed: the status stays at "4", so the result can be asked for again.
    case 2: r.Painel = {QStringLiteral("Aguardando resposta"), QString()}; return r;
    case 3:
        r.Painel = {QStringLiteral("Lote com erros"), resposta.Mensagens};
        novo = QStringLiteral("9");
        // The stored reason is cut to kLarguraMotivo, while the panel keeps the whole text.
        motivo = resposta.Mensagens.left(kLarguraMotivo);
        break;
    case 4: {
        const QString numero = ValorDaTag(resposta.XmlDoLote, QStringLiteral("Numero"));
        codigo = ValorDaTag(resposta.XmlDoLote, QStringLiteral("CodigoVerificacao"));
        r.NumeroNFSe = SequenciaDaNFSe(numero);
        // Success needs a usable number and no messages. Otherwise the panel stays empty and
        // nothing is written, though NumeroNFSe may already be filled, so callers should go by
        // Status.
        if (!resposta.Mensagens.trimmed().isEmpty() || r.NumeroNFSe <= 0)
            return r;
        r.Painel = {QString::fromUtf8("Nota Fiscal Eletrônica gerada com sucesso"),
                    QString::fromUtf8("Número: %1 - Código de Verificação: %2").arg(numero, codigo)};
        novo = QStringLiteral("5");
        motivo = QStringLiteral("Nota Fiscal gerada com sucesso");
        break;
    }
    default: return r;
    }
    // the row and the document move together, and only from "4"
    db::TransactionGuard t(empresa);
    const QString sql = novo == u"5" ? QString::fromUtf8("update LoteEnvioNFE set StatusInterno = :Status, Motivo = :Motivo, "
                                                         "[CódigoDeVerificação] = :Codigo where ID_DadosNFE = :Id and StatusInterno = '4'")
                                     : QStringLiteral("update LoteEnvioNFE set StatusInterno = :Status, Motivo = :Motivo where ID_DadosNFE = :Id "
                                                      "and StatusInterno = '4'");
    db::Params p = parametrosDoResultado({{"Status", novo}, {"Motivo", motivo}, {"Id", id}});
    // The parameter is added only here because the other statement has no :Codigo.
    if (novo == u"5")
        p.add(db::Param(QStringLiteral("Codigo"))).setValue(codigo.left(kTamanhoDoCodigoDeVerificacao));
    // The condition on '4' is tested again by the update itself: if another workstation moved the
    // row after the first read, no row changes and the exception leaves before the commit.
    if (empresa.execute(sql, p) != 1)
        throw EErro(QStringLiteral("O lote mudou de status durante a consulta. Pesquise novamente."));
    // Runs between the two updates with the transaction open, so an exception thrown here prevents
    // the commit of either.
    if (entreAsGravacoes)
        entreAsGravacoes();
    // The document receives the short sequence, 123 in the example above, and not the full number
    // shown in the panel.
    if (novo == u"5")
        empresa.execute(QStringLiteral("update DOCREC set NUMDOC = :Numero where NUMINT = :Numint"),
                        parametrosDoResultado({{"Numero", r.NumeroNFSe}, {"Numint", numint}}));
    t.commit();
    r.Status = novo;
    return r;
}

} // namespace nfsenacional::municipal
