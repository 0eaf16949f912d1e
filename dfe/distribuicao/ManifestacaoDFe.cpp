/*
 * Sends the recipient's manifestation for a received note, checks whether its full XML has been
 * released, fetches that XML into the `DFe` row and writes it to a file. The usual path is
 * ManifestarDocumento, ChecarCiencia, BuscarNFe and SalvarXmlNFe, but each is a separate call that
 * shares nothing in memory with the others: what passes between them is the row of the branch and
 * NSU. Service calls are made before a transaction is opened, so no row is held while the network
 * answers. Refusals come back as lines in `Mensagens`, with `Gravou` telling whether the row was
 * written.
 */
#include "dfe/distribuicao/ManifestacaoDFe.h"

#include "dfe/leitura/LeituraNFe.h"
#include "nfe/servico/EventosDaNota.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/os/AtomicFile.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>

namespace dfe {

namespace {

// One column of the branch's row with that NSU, in its own transaction; false when there is none.
bool gravar(db::Connection &empresa, const FilialDFe &filial, qint64 nsu, const char *coluna, const QString &valor)
{
    // The column name goes into the statement's text because a parameter can stand for a value but
    // not for a column. The callers in this unit pass fixed names, and the value itself travels as
    // a parameter.
    db::Params p;
    p.add(db::Param(QStringLiteral("Valor"))).setValue(valor);
    p.add(db::Param(QStringLiteral("Filial"))).setValue(filial.Filial);
    p.add(db::Param(QStringLiteral("NSU"))).setValue(nsu);
    db::TransactionGuard t(empresa);
    const int n = empresa.execute(QStringLiteral("update DFe set %1 = :Valor where Filial = :Filial and NSU = :NSU").arg(QString::fromLatin1(coluna)), p);
    t.commit();
    return n > 0;
}

// The last member, the proxy, is left empty, so the calls made through this context carry no proxy
// settings.
ContextoDFe contexto(const FilialDFe &f) { return {f.Ambiente, f.CNPJ, f.cUF, {}}; }

} // namespace

ResultadoDaManifestacao ManifestarDocumento(db::Connection &empresa, const ServicoDFe &servico, const FilialDFe &filial, qint64 nsu,
                                            const QString &chave, int tpEvento, const QDateTime &agora)
{
    ResultadoDaManifestacao r;
    // The note's present status is asked first, because the event is sent only for one that is
    // still authorised.
    const int situacao = servico.ConsChNFe(contexto(filial), chave).Codigo;
    const QString status = StatusDoCodigo(situacao);
    // Any status other than "A" ends here. The row takes that status and no event goes out, so
    // `Gravou` true does not by itself mean that a manifestation was registered.
    if (status != u"A") {
        r.Mensagens << (status == u"C" ? QStringLiteral("Nota fiscal cancelada pelo emitente.") : QStringLiteral("Nota fiscal denegada pelo fisco."));
        r.Gravou = gravar(empresa, filial, nsu, "Status", status);
        return r;
    }
    const auto evento = servico.EnviaManDest(contexto(filial), chave, tpEvento, nfe::DataHoraDoEvento(agora, QTimeZone::systemTimeZone()));
    // Only an answer that counts as registered reaches the row. With any other the service's
    // message is returned and the row keeps its previous marks, so the event can be sent again.
    if (SentidoDe(evento.Codigo) != SentidoDoCodigo::EventoRegistrado) {
        r.Mensagens << evento.Mensagem;
        return r;
    }
    r.Gravou = tpEvento == 2 ? gravar(empresa, filial, nsu, "CienciaConfirmada", QStringLiteral("D"))
                             : gravar(empresa, filial, nsu, "Ciencia", QStringLiteral("S"));
    return r;
}

ResultadoDaManifestacao ChecarCiencia(db::Connection &empresa, const ServicoDFe &servico, const FilialDFe &filial, qint64 nsu,
                                      const QString &chave)
{
    ResultadoDaManifestacao r;
    // The NSU is asked first, and the key only when the NSU still gives a summary. `resposta`,
    // `cStat` and `tipo` are then replaced together, so the tests below judge the second answer.
    auto resposta = servico.ConsNSU(contexto(filial), QString::number(nsu));
    // The kind of the first document alone, or empty text when the answer brought none, which then
    // does not count as a summary.
    auto esquema = [](const RespostaDFe &x) { return x.Documentos.empty() ? QString() : x.Documentos.front().Tipo; };
    int cStat = resposta.Codigo;
    QString tipo = esquema(resposta);
    if (SentidoDe(cStat) == SentidoDoCodigo::DocumentoEntregue) {
        if (tipo.startsWith(u"resNFe")) {
            resposta = servico.ConsChNFe(contexto(filial), chave);
            cStat = resposta.Codigo;
            tipo = esquema(resposta);
        }
        // Reached with the later of the two answers. A summary by NSU and `procNFe` by key marks
        // the row "S"; a summary both times, or no document by key, falls through to the not-found
        // message.
        if (cStat != codigo::NenhumDocumento && !tipo.startsWith(u"resNFe")) {
            if (cStat == codigo::ForaDoPrazo) {
                r.Mensagens << QString::fromUtf8(kMaisDe3Meses);
                return r;
            }
            r.Gravou = gravar(empresa, filial, nsu, "CienciaConfirmada", QStringLiteral("S"));
            return r;
        }
        r.Mensagens << QString::fromUtf8(kXmlNaoEncontrado) + QString::fromUtf8(kMaisDe60Dias);
        return r;
    }
    // The query by NSU delivered nothing, so the key is not tried: the service's own line comes
    // first and an explanation follows for the two codes that have one.
    r.Mensagens << resposta.Mensagem;
    if (cStat == codigo::NenhumDocumento)
        r.Mensagens << QString::fromUtf8(kXmlNaoEncontrado);
    else if (cStat == codigo::ForaDoPrazo)
        r.Mensagens << QString::fromUtf8(kMaisDe3Meses);
    return r;
}

ResultadoDaManifestacao BuscarNFe(db::Connection &empresa, const ServicoDFe &servico, const FilialDFe &filial, qint64 nsu, const QString &chave)
{
    ResultadoDaManifestacao r;
    const auto resposta = servico.ConsChNFe(contexto(filial), chave);
    // Points into `resposta`, which lives unchanged to the end of the method, so the document is
    // used without a copy. It stays null when the answer holds summaries or nothing.
    const LinhaDistribuida *documento = nullptr;
    for (const auto &d : resposta.Documentos)
        if (d.Tipo.startsWith(u"procNFe") || d.Tipo.startsWith(u"NFe")) {
            // a document out of its schema is not kept: the row stays as it was
            if (!d.Recusa.isEmpty()) {
                r.Mensagens << d.Recusa;
                return r;
            }
            documento = &d;
        }
    // Two conditions are needed, since a delivered answer may hold a summary alone. That case has
    // a successful code but no `documento`, and is told as not found.
    if (SentidoDe(resposta.Codigo) != SentidoDoCodigo::DocumentoEntregue || !documento) {
        r.Mensagens << resposta.Mensagem;
        if (resposta.Codigo == codigo::ForaDoPrazo)
            r.Mensagens << QString::fromUtf8(kMaisDe3Meses);
        else if (resposta.Codigo == codigo::NenhumDocumento || SentidoDe(resposta.Codigo) == SentidoDoCodigo::DocumentoEntregue)
            r.Mensagens << QString::fromUtf8(kXmlNaoEncontrado);
        return r;
    }
    // The purpose is worked out before the transaction opens, so reading the XML does not lengthen
    // the time the row is held.
    const QString finalidade = DescricaoDaFinalidade(LerNFe(documento->Xml, false).Nota.Finalidade);
    db::Params p;
    p.add(db::Param(QStringLiteral("XML"))).setValue(QString::fromUtf8(documento->Xml));
    p.add(db::Param(QStringLiteral("Finalidade"))).setValue(finalidade);
    p.add(db::Param(QStringLiteral("Filial"))).setValue(filial.Filial);
    p.add(db::Param(QStringLiteral("NSU"))).setValue(nsu);
    db::TransactionGuard t(empresa);
    r.Gravou = empresa.execute(QStringLiteral("update DFe set XML = :XML, Finalidade = :Finalidade where Filial = :Filial and NSU = :NSU"), p) > 0;
    t.commit();
    r.Mensagens << QStringLiteral("XML buscado com sucesso.");
    return r;
}

ResultadoDaManifestacao SalvarXmlNFe(db::Connection &empresa, const FilialDFe &filial, qint64 nsu)
{
    ResultadoDaManifestacao r;
    db::Dataset d(QStringLiteral("qrySalvarXml"));
    d.setConnection(&empresa);
    d.setLockType(db::LockType::ReadOnly);
    // The folder comes from the branch's own row in the same query, so it is the current setting
    // and not one carried in `filial`.
    d.setSql(QString::fromUtf8("select d.Chave, d.XML, f.[DiretórioDFe] from DFe d inner join FILIAL f on f.FILIAL = d.Filial "
                               "where d.Filial = :Filial and d.NSU = :NSU"));
    d.paramByName(QStringLiteral("Filial")).setValue(filial.Filial);
    d.paramByName(QStringLiteral("NSU")).setValue(nsu);
    d.open();
    if (d.eof()) {
        r.Mensagens << QStringLiteral("O documento de NSU %1 não foi encontrado na filial %2.").arg(nsu).arg(filial.Filial);
        return r;
    }
    const QString chave = d.field(0).value().toString().trimmed();
    const QByteArray xml = d.field(1).value().toString().toUtf8();
    const QString pasta = d.field(2).value().toString().trimmed();
    // the name is the key alone: nothing of the row can lead the file out of the folder
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    // The tests run in order and the first that fails gives the only message. The key comes first
    // because it becomes the file's name: 43 digits, or a slash among them, stop here before any
    // path is built.
    if (!digitos.match(chave).hasMatch())
        r.Mensagens << QStringLiteral("A chave do documento não tem 44 dígitos: %1").arg(chave);
    else if (xml.isEmpty())
        r.Mensagens << QStringLiteral("O XML da NF-e ainda não foi buscado.");
    else if (pasta.isEmpty())
        r.Mensagens << QString::fromUtf8("A pasta dos documentos recebidos (DiretórioDFe) da filial %1 não está definida.").arg(filial.Filial);
    else if (!QDir(pasta).exists())
        r.Mensagens << QStringLiteral("A pasta %1 não existe.").arg(pasta);
    if (!r.Mensagens.isEmpty())
        return r;
    const QString arquivo = QDir(pasta).filePath(chave + QStringLiteral("-procNFe.xml"));
    os::AtomicFile f(arquivo);
    // The three steps stop at the first failure. A write shorter than the XML counts as one, so
    // `commit` is not reached with part of a document.
    if (!f.open() || f.write(xml) != xml.size() || !f.commit()) {
        r.Mensagens << QStringLiteral("O arquivo %1 não foi gravado: %2").arg(arquivo, f.failure());
        return r;
    }
    r.Gravou = true;
    r.Mensagens << QStringLiteral("Arquivo %1 gerado com sucesso").arg(QDir::toNativeSeparators(arquivo));
    return r;
}

} // namespace dfe
