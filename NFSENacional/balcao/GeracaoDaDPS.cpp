/*
 * Builds a document's DPS with functions of the company database, stores it in the lot row and in
 * a file, and also holds the reading of the national system's answers that sending, querying and
 * cancelling share. Generation reads the status and link first, builds the text outside the
 * transaction, then writes under conditions that fail if another station acted meanwhile. The row
 * is committed before the file takes its final name.
 */
#include "NFSENacional/balcao/GeracaoDaDPS.h"

#include "NFSENacional/servico/FuncoesDoBanco.h"
#include "NFSENacional/xml/LeituraDPS.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"

#include <QDir>

namespace nfsenacional {

const char *const kGeracaoDaDPSNaoPermitida = "O status atual desta NFSe não permite que o DPS seja gerado";

namespace {

// The first row of a statement over the document `numint`.
QVariantList PrimeiraLinha(db::Connection &c, const QString &sql, qint64 numint)
{
    return db::firstRow(c, sql, {{"Numint", numint}}, QStringLiteral("qryGeracaoDPS"));
}

// Used both as a text searched in memory and as the list of an SQL "in", so the early check and
// the conditional update accept the same statuses.
const QString kStatusQueGeram = QStringLiteral("('0', '1', '2', '3', '9')");

// The one value of a function of the database over the document; the builder's refusal fails the
// statement, and its reason is the operator's message.
QString DoBanco(db::Connection &c, const QString &sql, qint64 numint)
{
    try {
        const QVariantList linha = db::firstRow(c, sql, {{"NUMINT", numint}}, QStringLiteral("qryGeracaoDPS"));
        // No row and a null value both come back as an empty text, which the caller treats as a
        // document that could not be built.
        return linha.isEmpty() || linha.at(0).isNull() ? QString() : linha.at(0).toString();
    } catch (const db::Error &e) {
        throw EErro(e.message());
    }
}

} // namespace

ResultadoDaGeracaoDPS GerarDPS(db::Connection &empresa, const PedidoDeGeracaoDPS &pedido)
{
    // the document's own link, never a row of another statement that may have none
    const QVariantList estado = PrimeiraLinha(empresa,
                                         QStringLiteral("select coalesce(l.StatusInterno, '0') as Status, d.TIPO, coalesce(d.ID_DadosNFE, 0) as Id "
                                                        "from DOCREC d left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DadosNFE where d.NUMINT = :Numint"),
                                         pedido.Numint);
    // An empty list means that no document has this number. A document of another kind gets the
    // same message.
    if (estado.size() < 3 || !EhNotaDeServico(estado.at(1).toString()))
        throw EErro(QStringLiteral("A nota de serviço %1 não foi encontrada.").arg(pedido.Numint));
    const QString status = estado.at(0).toString().trimmed();
    // The quotes make the search match whole entries: status "1" is looked up as '1' and found,
    // "6" as '6' and refused, and "12" does not pass for "1". A blank status counts as "0".
    if (!kStatusQueGeram.contains(u'\'' + (status.isEmpty() ? QStringLiteral("0") : status) + u'\''))
        throw EErro(QString::fromUtf8(kGeracaoDaDPSNaoPermitida));

    ResultadoDaGeracaoDPS r;
    // the body and the identifier come from the company database; the desk frames them
    const QString corpo = DoBanco(empresa, QStringLiteral("SELECT [dbo].[FGerarXmlDPSPorNumint](:NUMINT) as xmlDPS"), pedido.Numint);
    const QString tag = DoBanco(empresa, QStringLiteral("SELECT [dbo].[FGerarIdDPS](:NUMINT) as tagInfDPS"), pedido.Numint);
    // The identifier is cut from positions 12 to 56 of the tag, and 12 + 45 = 57 is the shortest
    // length that holds it whole. A shorter tag would give a truncated identifier, so it is
    // refused before anything is written.
    if (corpo.isEmpty() || tag.size() < 57)
        throw EErro(QStringLiteral("A nota de serviço %1 não foi encontrada.").arg(pedido.Numint));
    ResultadoDPS dps;
    dps.Id = tag.mid(12, 45);
    dps.Texto = EnquadrarDPS(corpo, tag);
    r.IdDps = dps.Id;
    r.Xml = dps.Texto;
    // The link as read above: a station that linked the document since is caught by the
    // conditional update below, whichever engine and isolation.
    qint64 id = estado.at(2).toLongLong();
    if (pedido.AntesDeGravar)
        pedido.AntesDeGravar();
    db::TransactionGuard t(empresa);
    // A linked document reuses its lot row, so generating again replaces the text and identifier
    // and does not create a second lot.
    if (id != 0) {
        // the status is tested where it is written: another desk may have sent it meanwhile
        if (empresa.execute(QStringLiteral("update LoteEnvioNFE set XML_Envio = :Xml, StatusInterno = '1', Chave = :Chave "
                                           "where ID_DadosNFE = :Id and coalesce(StatusInterno, '0') in ") +
                                kStatusQueGeram,
                            db::namedParams({{"Xml", QString::fromUtf8(dps.Texto)}, {"Chave", dps.Id}, {"Id", id}})) != 1)
            throw EErro(QString::fromUtf8(kGeracaoDaDPSNaoPermitida));
    } else {
        // The number of a new lot comes from the procedure's output parameter, so the parameter is
        // declared with its type and direction before the call and read after it.
        db::Dataset proximo(QStringLiteral("qryNumeroDoLoteDPS"));
        proximo.setConnection(&empresa);
        proximo.setProcedureName(QStringLiteral("PrxNumLoteEnvioNFE"));
        proximo.params().add(db::Param(QStringLiteral("NUMERO"), db::FieldType::Integer, db::ParamDirection::Output));
        proximo.execProc();
        id = proximo.paramByName(QStringLiteral("NUMERO")).value().toLongLong();
        empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, XML_Envio, StatusInterno, Chave) values (:Id, :Xml, '1', :Chave)"),
                        db::namedParams({{"Id", id}, {"Xml", QString::fromUtf8(dps.Texto)}, {"Chave", dps.Id}}));
        // The link is set only while the document has none. If another station linked it first,
        // the count is 0 and the throw leaves the lot row just inserted uncommitted, so it does
        // not remain without a document.
        if (empresa.execute(QStringLiteral("update DOCREC set ID_DadosNFE = :Id where NUMINT = :Numint and coalesce(ID_DadosNFE, 0) = 0"),
                            db::namedParams({{"Id", id}, {"Numint", pedido.Numint}})) != 1)
            throw EErro(QStringLiteral("Outra estação gerou este DPS ao mesmo tempo. Pesquise novamente."));
    }
    // The file waits beside its name until the row is committed.
    r.Arquivo = QDir(pedido.Pasta).filePath(QString::number(pedido.Numint) + QStringLiteral("-env-dpsNaoAssinado.xml"));
    os::AtomicFile f(r.Arquivo);
    // The order of the tests matters: an empty folder would make QDir mean the current directory,
    // and opening is tried only once the folder exists. A short write counts as a failure. All
    // this comes before the commit, so a file that cannot be written also stops the row.
    if (pedido.Pasta.trimmed().isEmpty() || !QDir(pedido.Pasta).exists() || !f.open() || f.write(dps.Texto) != dps.Texto.size() ||
        !f.failure().isEmpty())
        throw EErro(QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(r.Arquivo, f.failure()));
    t.commit();
    // At this point the row is already committed, so the message differs from the one above.
    // Generating again is possible because the row is at '1', one of the accepted statuses.
    if (!f.commit())
        throw EErro(QStringLiteral("O DPS foi gravado, mas o arquivo %1 não pôde ser gravado: %2. Gere o DPS novamente.").arg(r.Arquivo, f.failure()));
    r.IdDadosNfe = id;
    r.Painel = QStringList{QStringLiteral("XML do DPS gerado com sucesso"), QString(), QString::fromUtf8(dps.Texto)};
    return r;
}

// Passes the raw text of the answer to a table function and copies the columns of its first row
// into a new structure. Callers use it on each answer before deciding, so the decisions work on
// the fields as the database reads them.
RetornoNFSe LerRespostaPeloBanco(db::Connection &empresa, const RetornoNFSe &resposta)
{
    if (resposta.Texto.isEmpty())
        return resposta;
    db::Dataset q(QStringLiteral("TrataRetornoNFSe"));
    q.setConnection(&empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("SELECT * from [dbo].[RetornoNFSe](:XMLResposta) as TabelaRetorno"));
    q.paramByName(QStringLiteral("XMLResposta")).setValue(QString::fromUtf8(resposta.Texto));
    q.open();
    RetornoNFSe r;
    // These three describe the call and not the content of the text, so they are copied before the
    // empty check: a text that yields no row still tells whether the request went out.
    r.Enviado = resposta.Enviado;
    r.Requisicao = resposta.Requisicao;
    r.Texto = resposta.Texto;
    if (q.isEmpty())
        return r;
    const auto texto = [&q](const char *nome) {
        const db::Field &f = q.fieldByName(QString::fromLatin1(nome));
        return f.isNull() ? QString() : f.asString();
    };
    r.status = texto("status");
    r.nNFSe = q.fieldByName(QStringLiteral("nNFSe")).value().toLongLong();
    r.ChaveAcesso = texto("ChaveAcesso");
    r.xml = texto("xml").toUtf8();
    r.cStat = texto("cStat");
    const db::Field &quando = q.fieldByName(QStringLiteral("dataHoraProcessamento"));
    // A null date stays an invalid QDateTime, which the callers test with isValid before storing
    // it.
    r.dataHoraProcessamento = quando.isNull() ? QDateTime() : quando.value().toDateTime();
    r.mensagem = texto("mensagem");
    r.codigo = texto("codigo");
    r.descricao = texto("descricao");
    r.complemento = texto("complemento");
    return r;
}

} // namespace nfsenacional
