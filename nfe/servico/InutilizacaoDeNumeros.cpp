/*
 * Declares a range of unused note numbers void at the authority and then creates one cancelled
 * document per number. InutilizarNumeros drives it all: it checks the range, looks for an accepted
 * but unfinished row in InutilizacaoNFE, and only without one asks NumeroJaUsado and calls the
 * service. The accepted protocol is stored as a row in situation 'P' before any document is
 * written. The documents and the change to 'G' then share one transaction, so a failure leaves the
 * 'P' row and the same range can be finished later without a second call.
 */
#include "nfe/servico/InutilizacaoDeNumeros.h"
#include "platform/db/NamedValues.h"

#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/EventosDoCabecalho.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/EventosDaNota.h"
#include "nfe/servico/WebServicesNFe.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace nfe {

namespace {

// The ampersand goes first, otherwise the entities made by the other replacements would be escaped
// a second time.
QByteArray inEscapar(const QString &t)
{
    QByteArray b = t.toUtf8();
    b.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
    return b;
}

QString inModelo(bool nfce) { return nfce ? QStringLiteral("65") : QStringLiteral("55"); }

// Id 0 stands for no pending row, and InutilizarNumeros branches on it.
struct Pendente {
    qint64 Id = 0;
    QString Protocolo;
};

// Finds a range only by its exact ends: with 10 to 20 pending, a request for 10 to 15 finds
// nothing here. Branch, model, document type and series must match as well, which is why the
// insert in InutilizarNumeros writes the same trimmed values that are searched for.
Pendente inPendente(db::Connection &e, const PedidoDaInutilizacao &p)
{
    db::Dataset d(QStringLiteral("qryPendente"));
    d.setConnection(&e);
    d.setLockType(db::LockType::ReadOnly);
    // A null series is compared as an empty string, so a request without a series finds rows
    // stored either way.
    d.setSql(QString::fromUtf8("select ID_Inutilizacao, Protocolo from InutilizacaoNFE where FILIAL = :Filial and Modelo = :Modelo and "
                               "CODDOC = :Coddoc and coalesce([Série], '') = :Serie and NumeroInicial = :De and NumeroFinal = :Ate and "
                               "[Situação] = 'P'"));
    d.paramByName(QStringLiteral("Filial")).setValue(p.Filial);
    d.paramByName(QStringLiteral("Modelo")).setValue(inModelo(p.NFCe));
    d.paramByName(QStringLiteral("Coddoc")).setValue(p.Documento.trimmed());
    d.paramByName(QStringLiteral("Serie")).setValue(p.Serie.trimmed());
    d.paramByName(QStringLiteral("De")).setValue(p.NumeroInicial.trimmed().toLongLong());
    d.paramByName(QStringLiteral("Ate")).setValue(p.NumeroFinal.trimmed().toLongLong());
    d.open();
    if (d.eof())
        return {};
    return {d.field(0).value().toLongLong(), d.field(1).asString().trimmed()};
}

}

namespace {

// A disabled number's document: where each column's value comes from.
struct ColunaDoInutilizado {
    const char *Coluna;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever they need has
    // to come from the two arguments.
    QVariant (*Valor)(const TDocumentosInutilizados &d, qint64 numero);
};
// The values are assigned in this order and each assignment may run the editor's field handlers,
// so reordering the rows can change the result. SITPGTO "C" is the situation that the cancellation
// of a note also demands of its document, and 'P' is the issue mark by which NumeroJaUsado filters
// docpag.
const ColunaDoInutilizado kColunasDoInutilizado[] = {
    {"DATAEMI", [](const TDocumentosInutilizados &d, qint64) { return QVariant(QDateTime(d.Data, QTime(0, 0))); }},
    {"LOCAL", [](const TDocumentosInutilizados &d, qint64) { return QVariant(d.Local); }},
    {"FILIAL", [](const TDocumentosInutilizados &d, qint64) { return QVariant(d.Filial); }},
    {"CODDOC", [](const TDocumentosInutilizados &d, qint64) { return QVariant(d.Documento.trimmed()); }},
    {"SERDOC", [](const TDocumentosInutilizados &d, qint64) { return QVariant(d.Serie.trimmed()); }},
    {"NUMDOC", [](const TDocumentosInutilizados &, qint64 n) { return QVariant(n); }},
    {"HISTORICO", [](const TDocumentosInutilizados &d, qint64) { return QVariant(d.Historico); }},
    {"SITPGTO", [](const TDocumentosInutilizados &, qint64) { return QVariant(QStringLiteral("C")); }},
    {"EmissãoNotaFiscal", [](const TDocumentosInutilizados &, qint64) { return QVariant(QStringLiteral("P")); }},
};

} // namespace

// Kept apart from the saving, so the values of a number's document can be obtained without opening
// an editor. Column names are UTF-8 literals, hence fromUtf8 for the accented one.
QList<QPair<QString, QVariant>> ColunasDoDocumentoInutilizado(const TDocumentosInutilizados &d, qint64 numero)
{
    QList<QPair<QString, QVariant>> l;
    for (const ColunaDoInutilizado &c : kColunasDoInutilizado)
        l << qMakePair(QString::fromUtf8(c.Coluna), c.Valor(d, numero));
    return l;
}

// Saves one document for each number from `de` to `ate`, both included, and stops at the first
// failure by raising EErro. It undoes nothing itself: it counts on the transaction that
// InutilizarNumeros holds open around the call.
void GravarDocumentosInutilizados(const TDocumentosInutilizados &d, qint64 de, qint64 ate)
{
    TEdicaoDocFinanceiro editor(nullptr, 48, 1, QStringLiteral("DOCREC"));
    if (editor.NaoInicializado())
        throw EErro(d.Falha);
    // The range must stand or fall as a whole, so the editor is told not to use its own
    // transaction for each record.
    editor.UsarTransacaoDoScript(false);
    for (qint64 n = de; n <= ate; ++n) {
        // An optional hook that runs before the number's record is opened; an exception from it
        // ends the whole range.
        if (d.AntesDeGravar)
            d.AntesDeGravar(n);
        {
            // the new record's defaults run no field handler; the values set below do
            sf::EventosCamposSuspensos semEventos(editor);
            editor.AbrirNovoregistro();
        }
        db::Dataset &t = editor.TabelaEdicao;
        if (!t.isEditing())
            t.edit();
        for (const auto &[coluna, valor] : ColunasDoDocumentoInutilizado(d, n))
            t.fieldByName(coluna).setValue(valor);
        QString mensagem;
        // A refusal to save is reported through `mensagem` and not by an exception, so it is
        // turned into one here; otherwise the loop would go on and leave a gap in the range.
        editor.GravarRegistro(false, mensagem, nullptr, true);
        if (!mensagem.isEmpty())
            throw EErro(mensagem);
    }
}

// The Id is put together from fixed-width pieces while the elements carry plain numbers: series 1
// with 25 to 30 ends the Id in "001000000025000000030", but gives serie 1, nNFIni 25 and nNFFin
// 30. Leading zeros typed by the operator vanish in the conversion, and an empty series counts as
// 0.
QByteArray MontarInutNFe(const PedidoDeInutilizacao &p, int ambiente, const QString &versao)
{
    const QByteArray serie = p.Serie.trimmed().isEmpty() ? QByteArray("0") : p.Serie.trimmed().toLatin1();
    const QByteArray ini = QByteArray::number(p.NumeroInicial.trimmed().toLongLong());
    const QByteArray fim = QByteArray::number(p.NumeroFinal.trimmed().toLongLong());
    const QByteArray id = "ID" + p.CodigoUF.toLatin1() + p.Ano.toLatin1() + p.CNPJ.toLatin1() + p.Modelo.toLatin1() + serie.rightJustified(3, '0') +
                          ini.rightJustified(9, '0') + fim.rightJustified(9, '0');
    return "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao.toLatin1() + "\"><infInut Id=\"" + id + "\"><tpAmb>" + QByteArray::number(ambiente) +
           "</tpAmb><xServ>INUTILIZAR</xServ><cUF>" + p.CodigoUF.toLatin1() + "</cUF><ano>" + p.Ano.toLatin1() + "</ano><CNPJ>" + p.CNPJ.toLatin1() +
           "</CNPJ><mod>" + p.Modelo.toLatin1() + "</mod><serie>" + QByteArray::number(serie.toInt()) + "</serie><nNFIni>" + ini + "</nNFIni><nNFFin>" +
           fim + "</nNFFin><xJust>" + inEscapar(p.Justificativa.trimmed()) + "</xJust></infInut></inutNFe>";
}

// Signs the request and turns the answer into a Resposta. Only a missing certificate raises EErro;
// a call without an answer, or with an unreadable one, returns a code and a message with
// Requisicao already filled.
Resposta EnviarInutilizacao(const ContextoDoServico &contexto, const CertificadoDigital *certificado, const PedidoDeInutilizacao &pedido)
{
    if (!certificado)
        throw EErro(QStringLiteral("Nenhum certificado digital foi aberto para a filial: a inutilização não foi enviada."));
    // The layout version inside the message and the one used for the call both come from
    // `contexto`, so they cannot disagree.
    const QByteArray mensagem = AssinarXml(MontarInutNFe(pedido, contexto.Ambiente, contexto.Versao), QStringLiteral("infInut"), *certificado);
    const RespostaSoap soap = ChamarServicoWeb(ServicoWeb::Inutilizacao, contexto, certificado, mensagem);
    Resposta r;
    r.Requisicao = QString::fromUtf8(mensagem);
    if (!soap.Respondeu) {
        r.Codigo = soap.Ilegivel ? codigo::RespostaIlegivel : codigo::SemResposta;
        r.Mensagem = QStringLiteral("%1 - %2").arg(r.Codigo).arg(soap.Ilegivel ? QStringLiteral("A resposta da SEFAZ não pôde ser lida: ") + soap.Erro
                                                                               : QStringLiteral("Sem resposta da SEFAZ: ") + soap.Erro);
        return r;
    }
    r.Retorno = QString::fromUtf8(soap.Retorno);
    bool ok = false;
    const int cStat = PrimeiroValorDoXml(soap.Retorno, "cStat").toInt(&ok);
    // An answer that arrived but has no numeric cStat is treated as unreadable, so a stray 0 is
    // never taken for a code of the authority.
    r.Codigo = ok ? cStat : codigo::RespostaIlegivel;
    r.Mensagem = QStringLiteral("%1 - %2").arg(r.Codigo).arg(PrimeiroValorDoXml(soap.Retorno, "xMotivo"));
    r.Protocolo = PrimeiroValorDoXml(soap.Retorno, "nProt");
    r.DataHora = PrimeiroValorDoXml(soap.Retorno, "dhRecbto");
    r.Xml = r.Retorno;
    return r;
}

// A series that is empty or not a number converts to 0 and so keeps the branch's own service. The
// NFC-e's services are named in lower case.
QString SiglaDaInutilizacao(const QString &serie, const QString &siglaDaFilial, bool nfce)
{
    const QString s = serie.trimmed().toInt() >= 970 ? QStringLiteral("SCAN") : siglaDaFilial.trimmed();
    return nfce ? s.toLower() : s;
}

// The request takes the year in two digits: 2026 gives "26" and 2005 gives "05".
QString AnoDaInutilizacao(const QDate &data) { return QStringLiteral("%1").arg(data.year() % 100, 2, 10, QChar(u'0')); }

// Returns the message about the lowest number of the range already held by a document, or an empty
// string when the range is free. It looks in docrec for the given document type and in docpag for
// every type of the same fiscal model.
QString NumeroJaUsado(db::Connection &e, db::Connection &geral, const PedidoDaInutilizacao &p)
{
    const qint64 de = p.NumeroInicial.trimmed().toLongLong(), ate = p.NumeroFinal.trimmed().toLongLong();
    const QString serie = p.Serie.trimmed();
    // Without a series the condition is left out altogether, so a document of any series blocks
    // the number. The SERDOC parameter then does not exist in the text, hence the same test before
    // it is bound.
    const QString condicaoDaSerie = serie.isEmpty() ? QString() : QStringLiteral(" and serdoc = :SERDOC");
    // Binds what both queries share and returns number, internal number and type of the first row.
    // Both queries sort by numdoc, so that row is the lowest; a number of 0 means that nothing was
    // found.
    auto primeiro = [&](db::Dataset &d) -> std::pair<qint64, std::pair<qint64, QString>> {
        d.setConnection(&e);
        d.setLockType(db::LockType::ReadOnly);
        d.paramByName(QStringLiteral("De")).setValue(de);
        d.paramByName(QStringLiteral("Ate")).setValue(ate);
        d.paramByName(QStringLiteral("FILIAL")).setValue(p.Filial);
        if (!serie.isEmpty())
            d.paramByName(QStringLiteral("SERDOC")).setValue(serie);
        d.open();
        if (d.eof())
            return {0, {0, {}}};
        return {d.field(0).value().toLongLong(), {d.field(1).value().toLongLong(), d.field(2).asString().trimmed()}};
    };
    db::Dataset rec(QStringLiteral("qryVerificaNFEInutilizada"));
    rec.setSql(QStringLiteral("select numdoc, numint, tipo from docrec where coddoc = :CODDOC%1 and numdoc between :De and :Ate and filial = :FILIAL "
                              "and numint > 0 order by numdoc")
                   .arg(condicaoDaSerie));
    rec.paramByName(QStringLiteral("CODDOC")).setValue(p.Documento.trimmed());
    auto achado = primeiro(rec);
    // An invoice issued for incoming goods holds its number too: the types of the model.
    QStringList tipos;
    {
        db::Dataset d(QStringLiteral("qryTiposDoModelo"));
        d.setConnection(&geral);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select coddoc from document where modfiscal = :Modelo"));
        d.paramByName(QStringLiteral("Modelo")).setValue(inModelo(p.NFCe));
        d.open();
        for (; !d.eof(); d.next())
            tipos << d.field(0).asString().trimmed();
    }
    // With no type for the model the list would read "in ()", which is not valid SQL, so the query
    // is skipped. Each type gets its own parameter, :T0, :T1 and so on, and none is written into
    // the text.
    if (!tipos.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < tipos.size(); ++i)
            marcas << QStringLiteral(":T%1").arg(i);
        db::Dataset pag(QStringLiteral("qryVerificaNFEPropria"));
        pag.setSql(QString::fromUtf8("select numdoc, numint, tipo from docpag where coddoc in (%1)%2 and numdoc between :De and :Ate and "
                                     "filial = :FILIAL and [EmissãoNotaFiscal] = 'P' and numint > 0 order by numdoc")
                       .arg(marcas.join(u','), condicaoDaSerie));
        for (int i = 0; i < tipos.size(); ++i)
            pag.paramByName(QStringLiteral("T%1").arg(i)).setValue(tipos[i]);
        const auto outro = primeiro(pag);
        // The lower of the two findings is reported: 120 in docrec and 115 in docpag gives 115.
        if (outro.first != 0 && (achado.first == 0 || outro.first < achado.first))
            achado = outro;
    }
    if (achado.first == 0)
        return {};
    if (achado.second.second == u"NFE inutilizada")
        return QStringLiteral("O número %1 já foi inutilizado anteriormente").arg(achado.first);
    return QStringLiteral("O número %1 pertence à NFE de número interno %2 e não pode ser inutilizado").arg(achado.first).arg(achado.second.first);
}

// Failures before the authority accepts raise EErro or return its refusal in the pane. Once it has
// accepted, trouble in writing the documents is reported in `res.Erro` instead, because the range
// is already void there and the work can be resumed.
ResultadoDaInutilizacao InutilizarNumeros(db::Connection &e, db::Connection &geral, ServicoNFe &s, const PedidoDaInutilizacao &p)
{
    if (p.VerificarDireito)
        VerificarDireitoDoBalcao(p.NFCe);
    FaixaDeInutilizacao faixa{p.NumeroInicial, p.NumeroFinal, p.Documento, p.Documento, p.Serie,
                              p.Data.isValid() ? p.Data.toString(Qt::ISODate) : QString(), p.Justificativa};
    if (const QString erro = VerificarFaixaDeInutilizacao(faixa); !erro.isEmpty())
        throw EErro(erro);
    const qint64 de = p.NumeroInicial.trimmed().toLongLong(), ate = p.NumeroFinal.trimmed().toLongLong();
    ResultadoDaInutilizacao res;
    // Must come before NumeroJaUsado and the call: a range already accepted is not to be asked for
    // again, only its documents are still owed.
    Pendente pendente = inPendente(e, p);
    Resposta r;
    if (pendente.Id == 0) {
        if (const QString usado = NumeroJaUsado(e, geral, p); !usado.isEmpty())
            throw EErro(usado);
        ContextoDoServico ctx = p.Contexto;
        ctx.Servico = p.Sigla.isEmpty() ? SiglaDaInutilizacao(p.Serie, p.SiglaDaFilial, p.NFCe) : p.Sigla;
        ctx.Versao = p.Versao;
        PedidoDeInutilizacao pedido;
        pedido.CodigoUF = p.CodigoUF;
        pedido.Ano = AnoDaInutilizacao(p.Data);
        pedido.CNPJ = p.CNPJ;
        pedido.Modelo = inModelo(p.NFCe);
        pedido.Serie = p.Serie.trimmed().isEmpty() ? QStringLiteral("0") : p.Serie.trimmed();
        pedido.NumeroInicial = QString::number(de);
        pedido.NumeroFinal = QString::number(ate);
        pedido.Justificativa = p.Justificativa.trimmed();
        r = s.InutilizaNroNF2G(ctx, pedido);
        res.Chamou = true;
        // Refused or unanswered: nothing is written here, and Chamou tells the caller that the
        // service was reached for.
        if (r.Codigo != codigo::InutilizacaoAceita) {
            res.Painel << QString() << r.Mensagem << r.Retorno;
            return res;
        }
        // The authority holds the range now: its protocol is kept before anything else.
        e.execute(QString::fromUtf8("insert into InutilizacaoNFE (FILIAL, Modelo, CODDOC, [Série], NumeroInicial, NumeroFinal, DataInutilizacao, "
                                    "Justificativa, Protocolo, [Situação]) values (:Filial, :Modelo, :Coddoc, :Serie, :De, :Ate, :Data, :Just, :Prot, 'P')"),
                  db::namedParams({{"Filial", p.Filial},
                                {"Modelo", inModelo(p.NFCe)},
                                {"Coddoc", p.Documento.trimmed()},
                                {"Serie", p.Serie.trimmed()},
                                {"De", de},
                                {"Ate", ate},
                                {"Data", QDateTime(p.Data, QTime(0, 0))},
                                {"Just", p.Justificativa.trimmed().left(256)},
                                {"Prot", r.Protocolo.left(15)}}));
        // Read back to learn the row's identifier, which the update to 'G' needs.
        pendente = inPendente(e, p);
    } else {
        r.Mensagem = QStringLiteral("A inutilização desta faixa já foi aceita pela SEFAZ (protocolo %1): os documentos são gravados agora.")
                         .arg(pendente.Protocolo);
    }
    try {
        db::TransactionGuard t(e);
        GravarDocumentosInutilizados({p.Data, p.Local, p.Filial, p.Documento, p.Serie, pendente.Protocolo,
                                      QStringLiteral("Erro ao criar registro de NFE inutilizada"), p.AntesDeGravar},
                                     de, ate);
        // The step to 'G' also settles a race: if another desk finished the same pending row
        // first, no row is changed and the error is raised before the commit of this desk's
        // documents.
        if (e.execute(QString::fromUtf8("update InutilizacaoNFE set [Situação] = 'G' where ID_Inutilizacao = :ID and [Situação] = 'P'"),
                      db::namedParams({{"ID", pendente.Id}})) != 1)
            throw EErro(QString::fromUtf8(kNotaMudouEmOutraEstacao));
        t.commit();
        // Both ends count: 10 to 12 makes 3 documents.
        res.Documentos = int(ate - de + 1);
        res.NotaDeFechamento = QStringLiteral("Foram geradas %1 NFE's inutilizadas").arg(res.Documentos);
    } catch (const std::exception &erro) {
        // The commit was not reached, so the row still says 'P'. Running the same range again
        // finds it through inPendente and goes straight to the documents.
        res.NotaDeFechamento = QStringLiteral("Não foi gerada nenhuma NFE inutilizada");
        res.Erro = QString::fromUtf8(erro.what());
    }
    res.Painel << res.NotaDeFechamento << r.Mensagem << r.Retorno;
    return res;
}

} // namespace nfe
