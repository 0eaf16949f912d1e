/*
 * Cancels a CT-e, sends its correction letters and disables number ranges, recording each result
 * in the company database. The cancellation and the letter read the document's LoteEnvioNFE row,
 * call the service with no transaction open here, post an accepted answer through an update that
 * repeats the expected state in its where clause, and write the XML file last. The disabling
 * instead leaves a row marked 'P' once the service accepts, records the documents, and then turns
 * that row to 'G', so a repeated run resumes from the 'P' row. Local preconditions raise EErro
 * before the service is called, while its refusals come back in the result.
 */
#include "CTE/balcao/CancelamentoDoCTe.h"
#include "platform/db/NamedValues.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/InutilizacaoDeNumeros.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/EventosDoCabecalho.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"

#include <QDir>

namespace cte {

namespace {

db::Params cnParametros(db::NamedValues valores)
{
    db::Params p = db::namedParams(valores);
    return p;
}

// Gives the first row's values in select order, or an empty list when no row matches. Callers pick
// values by position, so changing a select list means changing the indexes that read it.
QVariantList cnPrimeira(db::Connection &c, const QString &sql, const db::Params &p)
{
    db::Dataset d(QStringLiteral("qryCancelamentoCTe"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (int i = 0; i < p.count(); ++i)
        d.paramByName(p[i].name()).setValue(p[i].value());
    d.open();
    QVariantList l;
    if (!d.eof())
        for (int i = 0; i < d.fieldCount(); ++i)
            l << d.field(i).value();
    return l;
}

// Id 0 stands for no pending row, which is how InutilizarCTe decides between a new request and a
// resumed one.
struct PendenteCTe {
    qint64 Id = 0;
    QString Protocolo;
};

// Both ends of the range must match exactly: a pending 10 to 20 is not found by asking for 10 to
// 15. A null series and an empty one count as the same, and rows already marked 'G' are ignored.
PendenteCTe cnPendente(db::Connection &e, const PedidoDaInutilizacaoCTe &p, qint64 de, qint64 ate)
{
    const QVariantList l = cnPrimeira(e,
                                    QString::fromUtf8("select ID_Inutilizacao, Protocolo from InutilizacaoNFE where FILIAL = :Filial and Modelo = '57' and "
                                                      "CODDOC = :Coddoc and coalesce([Série], '') = :Serie and NumeroInicial = :De and NumeroFinal = :Ate "
                                                      "and [Situação] = 'P'"),
                                    cnParametros({{"Filial", p.Filial}, {"Coddoc", p.Documento.trimmed()}, {"Serie", p.Serie.trimmed()}, {"De", de}, {"Ate", ate}}));
    if (l.isEmpty())
        return {};
    return {l.at(0).toLongLong(), l.at(1).toString().trimmed()};
}

// The file, whole or not at all; why not, empty when written.
QString cnGravarArquivo(const QString &pasta, const QString &nome, const QByteArray &bytes, QString &arquivo)
{
    // The path is set before any check, so a caller can name the file in its message even when
    // nothing was written.
    arquivo = QDir(pasta).filePath(nome);
    // The empty folder needs its own test because QDir takes an empty path as the current
    // directory, which exists.
    if (pasta.trimmed().isEmpty() || !QDir(pasta).exists())
        return QStringLiteral("a pasta \"%1\" não existe").arg(pasta);
    // The conditions stop at the first failure, so commit is reached only after the open worked
    // and every byte was accepted. A generic text covers a failure that brings no description,
    // since an empty return means success to the callers.
    os::AtomicFile f(arquivo);
    if (!f.open() || f.write(bytes) != bytes.size() || !f.commit())
        return f.failure().isEmpty() ? QStringLiteral("falha na gravação") : f.failure();
    return {};
}

}

void VerificarCancelamentoCTe(db::Connection &empresa, qint64 idDadosNfe, qint64 numint)
{
    const QVariantList l = cnPrimeira(empresa, QStringLiteral("select coalesce(StatusInterno, '0') as Status from LoteEnvioNFE where ID_DadosNFE = :Id"),
                                    cnParametros({{"Id", idDadosNfe}}));
    // A missing row is refused just like a wrong status, and a null status reads as '0', so
    // neither gets past this point.
    if (l.isEmpty() || l.at(0).toString().trimmed() != u"5")
        throw EErro(QStringLiteral("O status atual deste CTe não permite que o cancelamento seja executado"));
    const QVariantList d = cnPrimeira(empresa, QStringLiteral("select coalesce(SITPGTO, '') as Pagamento from DOCREC where NUMINT = :Numint"), cnParametros({{"Numint", numint}}));
    if (d.isEmpty() || d.at(0).toString().trimmed().toUpper() != u"C")
        throw EErro(QString::fromUtf8("Para cancelar o Conhecimento de Transporte Eletrônico o documento deverá estar previamente cancelado no Tessela"));
}

// The checks run first and raise before the service is called. From then on a refusal by the
// authority is returned with status "5" and its texts in the panel, while a row changed by another
// station raises.
ResultadoDoPassoCTe CancelarCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDoCancelamentoCTe &pedido)
{
    VerificarCancelamentoCTe(empresa, pedido.Passo.IdDadosNfe, pedido.Numint);
    const QVariantList l = cnPrimeira(empresa,
                                    QString::fromUtf8("select Chave, Protocolo, [Contigência] from LoteEnvioNFE where ID_DadosNFE = :Id"),
                                    cnParametros({{"Id", pedido.Passo.IdDadosNfe}}));
    const QString chave = l.value(0).toString().trimmed();
    // The context is copied so that the service choice made from this document's own mark does not
    // alter the caller's request.
    ContextoCTe contexto = pedido.Passo.Contexto;
    contexto.SiglaWS = SiglaDoDocumento(l.value(2).toString(), contexto.SiglaWS);
    const RespostaCTe canc = servico.CancelaCT(contexto, chave, l.value(1).toString(), pedido.Justificativa);
    ResultadoDoPassoCTe r;
    r.Codigo = canc.Codigo;
    // The result starts at the status the row already has and moves to "6" only after the commit,
    // so the early return below reports the state truly stored.
    r.StatusInterno = QStringLiteral("5");
    QString consulta;
    QByteArray texto = canc.ProcCTe, resposta = canc.Retorno;
    QString protocolo = canc.Protocolo, motivo = canc.Mensagem;
    bool cancelado = canc.Codigo == codigo::Cancelado;
    // The first answer to a repeated cancellation is not what gets stored: protocol, reason and
    // XML are all replaced by the query's. If the query does not answer with the cancelled code,
    // cancelado stays false and the row is left alone.
    if (canc.Codigo == codigo::JaCancelado) {
        // the authority holds it cancelled already: its query says with which protocol
        const RespostaCTe c = servico.ConsultaCT(contexto, chave);
        consulta = c.Mensagem;
        resposta = c.Retorno;
        if (c.Codigo == codigo::Cancelado) {
            cancelado = true;
            texto = c.Retorno;
            protocolo = c.Protocolo;
            motivo = c.Mensagem;
        }
    }
    // The panel gets three entries in a fixed order: the service message, the query message (empty
    // when no query was made) and the raw answer, which is the query's when there was one.
    r.Painel << canc.Mensagem << consulta << QString::fromUtf8(resposta);
    if (!cancelado)
        return r;
    {
        // Opened only after the service has replied, so no transaction of this function waits on
        // the network.
        db::TransactionGuard t(empresa);
        // The status condition closes the gap between the check and this point: if another station
        // moved the row away from '5' during the call, no row is updated, the count is not 1 and
        // the step raises before the commit. The texts are cut to 256, 15 and 250 characters, and
        // the date is kept at midnight.
        if (empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '6', JustificativaCancelamento = :Just, ProtocoloCancelamento = :Prot, "
                                           "DataCancelamento = :Data, StatusSEFAZ = '101', Motivo = :Motivo, XML_Cancelamento = :Xml "
                                           "where ID_DadosNFE = :Id and StatusInterno = '5'"),
                            cnParametros({{"Just", pedido.Justificativa.trimmed().left(256)},
                                        {"Prot", protocolo.left(15)},
                                        {"Data", QDateTime(pedido.Agora.date(), QTime(0, 0))},
                                        {"Motivo", motivo.left(250)},
                                        {"Xml", QString::fromUtf8(texto)},
                                        {"Id", pedido.Passo.IdDadosNfe}})) != 1)
            throw EErro(QStringLiteral("Outra estação mudou este CT-e. Pesquise novamente."));
        t.commit();
    }
    r.StatusInterno = QStringLiteral("6");
    r.Protocolo = protocolo;
    // The key becomes part of the file name, so a malformed one stops here. The cancellation is
    // already committed and stands, and the panel tells the operator that the file is absent.
    if (!ChaveValida(chave)) {
        r.Painel << QStringLiteral("O cancelamento foi registrado, mas a chave \"%1\" não é de 44 dígitos: o arquivo não foi gravado.").arg(chave);
        return r;
    }
    // A write failure does not undo the cancellation; it only adds a panel line with the protocol,
    // the path and the cause.
    const QString falha = cnGravarArquivo(pedido.Passo.PastaDasAutorizadas, chave + QStringLiteral("-procCancCTe.xml"), texto, r.Arquivo);
    if (!falha.isEmpty())
        r.Painel << QStringLiteral("O cancelamento %1 foi registrado, mas o arquivo %2 não pôde ser gravado: %3").arg(protocolo, r.Arquivo, falha);
    return r;
}

ProximaCartaCTe ProximaCartaDeCorrecaoCTe(db::Connection &empresa, qint64 id)
{
    const QVariantList l = cnPrimeira(empresa, QString::fromUtf8("select [CCeNumeroCorreção], [CCeTextoCorreção] from LoteEnvioNFE where ID_DadosNFE = :Id"),
                                      cnParametros({{"Id", id}}));
    ProximaCartaCTe p;
    if (!l.isEmpty()) {
        // A null number gives 1 and a stored 2 gives 3. Without a row the defaults remain:
        // sequence 1 and no text.
        p.Sequencia = l.at(0).isNull() ? 1 : l.at(0).toInt() + 1;
        p.Texto = l.at(1).toString();
    }
    return p;
}

ResultadoDoPassoCTe EnviarCartaDeCorrecaoCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDaCartaCTe &pedido)
{
    const QVariantList l = cnPrimeira(empresa,
                                      QString::fromUtf8("select coalesce(StatusInterno, '0') as Status, Chave, [Contigência] as Marca, coalesce([CCeNumeroCorreção], 0) as Cartas from LoteEnvioNFE "
                                                        "where ID_DadosNFE = :Id"),
                                      cnParametros({{"Id", pedido.Passo.IdDadosNfe}}));
    // The size test guards the indexed reads below: the query returns four columns or, when the
    // document has no row, an empty list.
    if (l.size() < 4 || l.at(0).toString().trimmed() != u"5")
        throw EErro(QString::fromUtf8("O status atual deste CTe não permite que a carta de correção seja enviada"));
    // Compares the proposal with the row before anything is sent. With 2 stored, a proposed 3
    // passes; if another desk has stored 3 meanwhile, 3 + 1 is 4 and the proposal is refused.
    if (l.at(3).toInt() + 1 != pedido.Sequencia)
        throw EErro(QStringLiteral("Outra estação registrou uma carta de correção deste CT-e. Pesquise novamente."));
    const QString chave = l.at(1).toString().trimmed();
    ContextoCTe contexto = pedido.Passo.Contexto;
    contexto.SiglaWS = SiglaDoDocumento(l.at(2).toString(), contexto.SiglaWS);
    const RespostaCTe e = servico.EnviaCCe(contexto, pedido.CNPJ, chave, pedido.Sequencia, pedido.Texto, pedido.Agora);
    ResultadoDoPassoCTe r;
    r.Codigo = e.Codigo;
    r.StatusInterno = QStringLiteral("5");
    r.Painel << e.Mensagem << QString::fromUtf8(e.Retorno);
    if (e.Codigo != codigo::EventoRegistrado)
        return r;
    {
        db::TransactionGuard t(empresa);
        // The previous number is tested again in the where clause because the row may have changed
        // during the service call. For letter 3 the row must still hold 2, and for letter 1 a null
        // counts as 0. Only the latest letter is kept, since each one overwrites the same columns.
        if (empresa.execute(QString::fromUtf8("update LoteEnvioNFE set [CCeTextoCorreção] = :Texto, [CCeNumeroCorreção] = :Seq, CCeProtocolo = :Prot, "
                                              "[CCeDataCorreção] = :Data, XML_CCe = :Xml where ID_DadosNFE = :Id and coalesce([CCeNumeroCorreção], 0) = :Antes"),
                            cnParametros({{"Texto", pedido.Texto.trimmed().left(1000)},
                                          {"Seq", pedido.Sequencia},
                                          {"Prot", e.Protocolo.left(20)},
                                          {"Data", pedido.Agora},
                                          {"Xml", QString::fromUtf8(e.ProcCTe)},
                                          {"Id", pedido.Passo.IdDadosNfe},
                                          {"Antes", pedido.Sequencia - 1}})) != 1)
            throw EErro(QStringLiteral("Outra estação registrou uma carta de correção deste CT-e. Pesquise novamente."));
        t.commit();
    }
    r.Protocolo = e.Protocolo;
    const QString falha = cnGravarArquivo(pedido.Passo.PastaDasAutorizadas,
                                          QStringLiteral("CCe#%1_%2-procEventoCTe.xml").arg(pedido.Sequencia).arg(chave), e.ProcCTe, r.Arquivo);
    if (!falha.isEmpty())
        r.Painel << QStringLiteral("A carta de correção %1 foi registrada, mas o arquivo %2 não pôde ser gravado: %3").arg(e.Protocolo, r.Arquivo, falha);
    return r;
}

// Relies on InutilizarCTe having validated the numbers, because text that is not a number would
// turn into 0 here without notice.
QString NumeroDoCTeJaUsado(db::Connection &e, const PedidoDaInutilizacaoCTe &p)
{
    const QString serie = p.Serie.trimmed();
    db::Params par = cnParametros({{"Coddoc", p.Documento.trimmed()},
                                 {"De", p.NumeroInicial.trimmed().toLongLong()},
                                 {"Ate", p.NumeroFinal.trimmed().toLongLong()},
                                 {"Filial", p.Filial}});
    // The parameter is added under the same condition that puts :Serie into the SQL below, and the
    // two must stay in step. With a blank series, the numbers of every series of that document
    // type are searched.
    if (!serie.isEmpty())
        par.add(db::Param(QStringLiteral("Serie"))).setValue(serie);
    // the branch's documents are those of its places
    const QVariantList l = cnPrimeira(e,
                                    QStringLiteral("select NUMDOC, NUMINT, Tipo from DOCREC where CODDOC = :Coddoc%1 and NUMDOC between :De and :Ate and "
                                                   "(FILIAL = :Filial or LOCAL in (select LOCAL from LOCAL where FILIAL = :Filial)) order by NUMDOC, NUMINT")
                                        .arg(serie.isEmpty() ? QString() : QStringLiteral(" and SERDOC = :Serie")),
                                    par);
    if (l.isEmpty())
        return {};
    // The ordering makes this the lowest number taken in the range. A number that was disabled
    // before gets its own message, and any other document is named by its internal number.
    if (l.at(2).toString().trimmed() == u"NFE inutilizada")
        return QStringLiteral("O número %1 já foi inutilizado anteriormente").arg(l.at(0).toLongLong());
    return QString::fromUtf8("O número %1 pertence ao CTE de número interno %2 e não pode ser inutilizado").arg(l.at(0).toLongLong()).arg(l.at(1).toLongLong());
}

ResultadoDaInutilizacaoCTe InutilizarCTe(db::Connection &e, const ServicoCTe &servico, const PedidoDaInutilizacaoCTe &p)
{
    bool okDe = false, okAte = false;
    const qint64 de = p.NumeroInicial.trimmed().toLongLong(&okDe), ate = p.NumeroFinal.trimmed().toLongLong(&okAte);
    // Blank or non-numeric text fails the conversion and is refused with the same message as a
    // reversed range or a start below 1.
    if (!okDe || !okAte || de < 1 || de > ate)
        throw EErro(QString::fromUtf8("Número final deve ser maior ou igual ao número inicial"));
    // Both ends count, so 10 to 12 is three numbers.
    if (ate - de + 1 > kMaximoDaFaixaInutilizada)
        throw EErro(QString::fromUtf8("A inutilização de faixa é limitada a %1 números por pedido").arg(kMaximoDaFaixaInutilizada));
    if (p.Documento.trimmed().isEmpty() || !p.Data.isValid())
        throw EErro(QString::fromUtf8("Verificar preenchimento de campos obrigatórios"));
    ResultadoDaInutilizacaoCTe res;
    // Looked up before the number check and the request, because a pending row means the authority
    // has already accepted this exact range; both are then skipped.
    PendenteCTe pendente = cnPendente(e, p, de, ate);
    RespostaCTe r;
    if (pendente.Id == 0) {
        if (const QString usado = NumeroDoCTeJaUsado(e, p); !usado.isEmpty())
            throw EErro(usado);
        ContextoCTe ctx = p.Contexto;
        if (p.Serie.trimmed().startsWith(u'9'))
            ctx.SiglaWS = QStringLiteral("SCAN");
        PedidoDeInutilizacaoCTe pedido;
        pedido.cUF = ctx.cUF;
        // Two digits padded with zero: 2024 gives "24" and 2007 gives "07".
        pedido.Ano = QStringLiteral("%1").arg(p.Data.year() - 2000, 2, 10, QChar(u'0'));
        pedido.CNPJ = p.CNPJ;
        // The service receives "0" for a blank series, while the table keeps it blank. The pending
        // lookup depends on the blank form, so the two must not be unified.
        pedido.Serie = p.Serie.trimmed().isEmpty() ? QStringLiteral("0") : p.Serie.trimmed();
        pedido.NumeroInicial = QString::number(de);
        pedido.NumeroFinal = QString::number(ate);
        pedido.Justificativa = p.Justificativa.trimmed();
        r = servico.InutilizaNroCT(ctx, pedido);
        res.Chamou = r.Enviado;
        if (r.Codigo != codigo::Inutilizado) {
            // The empty first entry holds the place of the summary, so the panel has the same
            // three positions as at the end of a full run.
            res.Painel << QString() << r.Mensagem << QString::fromUtf8(r.Retorno);
            return res;
        }
        // The authority holds the range now: its protocol is kept before anything else.
        e.execute(QString::fromUtf8("insert into InutilizacaoNFE (FILIAL, Modelo, CODDOC, [Série], NumeroInicial, NumeroFinal, DataInutilizacao, "
                                    "Justificativa, Protocolo, [Situação]) values (:Filial, '57', :Coddoc, :Serie, :De, :Ate, :Data, :Just, :Prot, 'P')"),
                  cnParametros({{"Filial", p.Filial},
                              {"Coddoc", p.Documento.trimmed()},
                              {"Serie", p.Serie.trimmed()},
                              {"De", de},
                              {"Ate", ate},
                              {"Data", QDateTime(p.Data, QTime(0, 0))},
                              {"Just", p.Justificativa.trimmed().left(256)},
                              {"Prot", r.Protocolo.left(15)}}));
        // Read back to obtain the row's Id, needed to close it later, and the protocol as stored.
        // The resumed path works from these same values.
        pendente = cnPendente(e, p, de, ate);
    } else {
        r.Mensagem = QStringLiteral("A inutilização desta faixa já foi aceita pela SEFAZ (protocolo %1): os documentos são gravados agora.").arg(pendente.Protocolo);
    }
    // From here on failures are returned in res.Erro instead of raised, because the authority's
    // acceptance is already recorded. The row stays 'P' unless the commit is reached, which lets
    // the same range be run again.
    try {
        db::TransactionGuard t(e);
        nfe::GravarDocumentosInutilizados({p.Data, p.Local, p.Filial, p.Documento, p.Serie,
                                           pendente.Protocolo + QStringLiteral(" - ") + p.Agora.date().toString(QStringLiteral("dd/MM/yyyy")),
                                           QStringLiteral("Erro ao criar registro de CTE inutilizado"), p.AntesDeGravar},
                                          de, ate);
        // Closes the pending row only after the documents call has returned. If another station
        // closed it first, no row matches, and the error raised is caught just below and becomes
        // res.Erro.
        if (e.execute(QString::fromUtf8("update InutilizacaoNFE set [Situação] = 'G' where ID_Inutilizacao = :ID and [Situação] = 'P'"),
                      cnParametros({{"ID", pendente.Id}})) != 1)
            throw EErro(QStringLiteral("Outra estação gravou esta inutilização. Pesquise novamente."));
        t.commit();
        // Set only after the commit, so a failed recording reports 0 documents; 10 to 12 reports
        // 3.
        res.Documentos = int(ate - de + 1);
        res.Resumo = QStringLiteral("Foram gerados %1 CTE's inutilizados").arg(res.Documentos);
    } catch (const std::exception &erro) {
        res.Resumo = QStringLiteral("Não foi gerado nenhum CTE inutilizado");
        res.Erro = QString::fromUtf8(erro.what());
    }
    // On a resumed run the message is the one built above from the stored protocol, and the raw
    // answer is empty because no request was made.
    res.Painel << res.Resumo << r.Mensagem << QString::fromUtf8(r.Retorno);
    return res;
}

} // namespace cte
