/*
 * Takes a CT-e through sending, fetching its result, correcting its receipt and writing its
 * authorised file again, with the LoteEnvioNFE row as the state shared by these steps. Sending and
 * fetching read the row, call the service, look the answer's code up in a constant table and let
 * one routine turn the table row into columns and a result. The columns are committed before a
 * file is written, so a disk failure becomes a line in the pane and the answer stays recorded.
 * Updates of the status name the status they expect, which is how two desks working on one row are
 * told apart.
 */
#include "CTE/balcao/EnvioDoCTe.h"
#include "platform/db/NamedValues.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"

#include <QDir>
#include <QList>
#include <QPair>
#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>

namespace cte {

namespace {

// The row as read at the start of a step. Its Status serves later as the value the row must still
// have, or be put back to.
struct LinhaDoLote {
    QString Status, Chave, Marca, Recibo;
    QByteArray Xml;
};

LinhaDoLote lerLote(db::Connection &c, qint64 id)
{
    db::Dataset d(QStringLiteral("qryLoteCTe"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    // A null status reads as '0' here and in the condition of gravarLinha, so such a row can still
    // be matched when it is written. The columns are taken by position below and must keep this
    // order.
    d.setSql(QString::fromUtf8("select coalesce(StatusInterno, '0') as Status, Chave, [Contigência] as Marca, Recibo, XML_Envio from LoteEnvioNFE "
                               "where ID_DadosNFE = :Id"));
    d.paramByName(QStringLiteral("Id")).setValue(id);
    d.open();
    if (d.eof())
        throw EErro(QStringLiteral("O registro %1 do CT-e não foi encontrado.").arg(id));
    return {d.field(0).value().toString().trimmed(), d.field(1).value().toString().trimmed(), d.field(2).value().toString().trimmed(),
            d.field(3).value().toString().trimmed(), d.field(4).value().toString().toUtf8()};
}

using Colunas = QList<QPair<QString, QVariant>>;

// Writes the row's columns when it is still in the status read; false when another desk moved
// it first.
bool gravarLinha(db::Connection &c, qint64 id, const QString &de, const Colunas &colunas)
{
    // The list needs at least one column, or the SQL has an empty set clause. Names go into the
    // text itself and so must be constants of the code, while values are bound: StatusInterno and
    // Motivo give "StatusInterno = :v0, Motivo = :v1".
    db::Params p;
    QStringList sets;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        sets << QStringLiteral("%1 = :v%2").arg(colunas[i].first).arg(i);
        p.add(db::Param(QStringLiteral("v%1").arg(i))).setValue(colunas[i].second);
    }
    p.add(db::Param(QStringLiteral("Id"))).setValue(id);
    p.add(db::Param(QStringLiteral("De"))).setValue(de);
    // The old status in the condition makes the test and the write one statement; no row updated
    // means the status is no longer the one read.
    return c.execute(QStringLiteral("update LoteEnvioNFE set %1 where ID_DadosNFE = :Id and coalesce(StatusInterno, '0') = :De").arg(sets.join(u", ")), p) == 1;
}

// Stores an empty text as NULL, so that a missing receipt or protocol is not kept as an empty
// string.
QVariant ouNulo(const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// The component's three texts as the pane shows them.
QStringList textosDaChamada(const RespostaCTe &r)
{
    return {r.Mensagem, QString::fromUtf8(r.Retorno), QString::fromUtf8(r.Requisicao)};
}

// The authorisation's protocol of a query's answer: its own infProt, else the 15 characters
// after the first "<nProt>".
QString protocoloDaConsulta(const RespostaCTe &consulta)
{
    if (!consulta.Protocolo.isEmpty())
        return consulta.Protocolo;
    // The tag is 7 characters long, so the value starts at i + 7. Without the tag the protocol is
    // empty, which is stored as NULL.
    const qsizetype i = consulta.Retorno.indexOf("<nProt>");
    return i < 0 ? QString() : QString::fromUtf8(consulta.Retorno.mid(i + 7, 15));
}

// The file, whole or not at all; why not, empty when written.
QString gravar(const QString &pasta, const QString &nome, const QByteArray &bytes, QString &arquivo)
{
    // Set before the checks, so the caller can name the path in its message even when nothing was
    // written.
    arquivo = QDir(pasta).filePath(nome);
    if (pasta.trimmed().isEmpty() || !QDir(pasta).exists())
        return QStringLiteral("a pasta \"%1\" não existe").arg(pasta);
    os::AtomicFile f(arquivo);
    // A short write counts as a failure and stops before the commit, so an incomplete text does
    // not take the file's name.
    if (!f.open() || f.write(bytes) != bytes.size() || !f.commit())
        return f.failure().isEmpty() ? QStringLiteral("falha na gravação") : f.failure();
    return {};
}

ContextoCTe contextoDaLinha(const PedidoDoPassoCTe &pedido, const LinhaDoLote &l)
{
    // Works on a copy, so the request keeps the branch's own set of services. The row's mark is
    // applied for the send, the query and the fetch alike, which keeps them on the same service
    // for one document.
    ContextoCTe c = pedido.Contexto;
    c.SiglaWS = SiglaDoDocumento(l.Marca, c.SiglaWS);
    return c;
}

bool chaveValidaParaArquivo(const QString &chave) { return ChaveValida(chave); }

}

const char *const kAutorizadoComProcCTe = "O CTe já está Autorizado, e o ProcCTe foi gerado com sucesso. Não haverá necessidade de Buscar Resultado";
const char *const kAutorizadoSemRecibo = "O CTe já está Autorizado, porém o ProcCTe não será gerado porque o Recibo do Lote não foi informado corretamente "
                                         "por problemas de conexão.";

namespace {

using namespace escreve;

// The last row takes every code the first two do not, so its place at the end matters. It writes
// nothing itself: it sends the caller to the query and to the next table.
const EfeitoDoCodigo kEnvio[] = {
    {codigo::LoteRecebido, codigo::LoteRecebido, -1, "4", nullptr, Recibo, nullptr, nullptr},
    {codigo::Paralisado, codigo::ParalisadoSemPrevisao, -1, "3", nullptr, SemRecibo, nullptr, nullptr},
    // the authority may hold this CT-e already
    {INT_MIN, INT_MAX, -1, nullptr, nullptr, Consulta, nullptr, nullptr},
};

// A refused batch has no receipt, whatever the answer carries.
const EfeitoDoCodigo kConsultaDoEnvio[] = {
    {codigo::Autorizado, codigo::Autorizado, 1, "5", "100", SemRecibo | Protocolo | ProcCTe, kAutorizadoComProcCTe, nullptr},
    {codigo::Autorizado, codigo::Autorizado, 0, "5", "100", SemRecibo | Protocolo, kAutorizadoSemRecibo, nullptr},
    {codigo::Denegado, codigo::Denegado, -1, "7", nullptr, SemRecibo, nullptr, nullptr},
    {INT_MIN, INT_MAX, -1, "9", nullptr, SemRecibo, nullptr, nullptr},
};

// Order decides here: duplicity (204) lies inside 200 to 999 and must stand before that row, or it
// would be recorded as "9" without a query. A code such as 539 passes it by and gives "9"; one
// that no range names, such as 150, reaches the last row and gives "4".
const EfeitoDoCodigo kBusca[] = {
    {codigo::Autorizado, codigo::Autorizado, -1, "5", "100", Protocolo | ProcCTe, nullptr, "Busca realizada com sucesso"},
    {codigo::LoteEmProcessamento, codigo::LoteEmProcessamento, -1, "4", nullptr, 0, nullptr, nullptr},
    {codigo::Paralisado, codigo::ParalisadoSemPrevisao, -1, "4", nullptr, 0, nullptr, nullptr},
    {106, 106, -1, "9", nullptr, 0, nullptr, nullptr},
    // denied is final: the list shows it as the send's denial does
    {codigo::Denegado, codigo::Denegado, -1, "7", nullptr, 0, nullptr, nullptr},
    // the authority holds it already: its query brings the protocol
    {codigo::Duplicidade, codigo::Duplicidade, -1, nullptr, nullptr, Consulta, nullptr, nullptr},
    {200, 999, -1, "9", nullptr, 0, nullptr, nullptr},
    // still in the authority's hands
    {INT_MIN, INT_MAX, -1, "4", nullptr, 0, nullptr, nullptr},
};

// Rows without a status leave the record's status and code alone. A query answering 217 thus
// changes just the summary line, while 100 records "5", with or without the protCTe.
const EfeitoDoCodigo kConsultaDaDuplicidade[] = {
    {codigo::Autorizado, codigo::Autorizado, 1, "5", "100", Protocolo | ProcCTe, nullptr,
     "CTe em duplicidade. Protocolo e ProcCTe obtido através de CriaProcCTe"},
    {codigo::Autorizado, codigo::Autorizado, 0, "5", "100", Protocolo | SemRecibo, kAutorizadoSemRecibo,
     "CTe em duplicidade. Protocolo obtido através de ConsultaCTe"},
    {201, INT_MAX, -1, nullptr, nullptr, 0, nullptr, "CTe em duplicidade. Erro na obtenção do Protocolo através de ConsultaCTe"},
    {INT_MIN, INT_MAX, -1, nullptr, nullptr, 0, nullptr, nullptr},
};

template <std::size_t N>
const EfeitoDoCodigo &efeito(const EfeitoDoCodigo (&tabela)[N], int codigo, bool comProtCTe = false)
{
    // The flag counts only in rows that ask for it: -1 accepts both cases, while 1 and 0 split
    // code 100 by whether the query brought the protCTe.
    for (const EfeitoDoCodigo &e : tabela)
        if (codigo >= e.De && codigo <= e.Ate && (e.ComProtCTe < 0 || (e.ComProtCTe == 1) == comProtCTe))
            return e;
    // Not reached while each table ends with a row from INT_MIN to INT_MAX that ignores the flag.
    // A new table needs such a last row, otherwise its last row would apply to codes outside its
    // range.
    return tabela[N - 1];
}

// One row of a table on the record's columns and the step's result.
void aplicar(const EfeitoDoCodigo &e, const RespostaCTe &resposta, int codigoGravado, const std::function<QByteArray()> &autorizado,
             ResultadoDoPassoCTe &r, Colunas &colunas, QByteArray &procCTe, QString &resumo)
{
    // Status and StatusSEFAZ go together, so a row without a status touches neither. Where the
    // table gives no code of its own, the one passed by the caller is recorded.
    if (e.Status) {
        r.StatusInterno = QString::fromLatin1(e.Status);
        colunas << qMakePair(QStringLiteral("StatusInterno"), QVariant(r.StatusInterno))
                << qMakePair(QStringLiteral("StatusSEFAZ"), QVariant(e.Sefaz ? QString::fromLatin1(e.Sefaz) : QString::number(codigoGravado)));
    }
    // The bits are independent, so one table row can ask for several writes: SemRecibo | Protocolo
    // | ProcCTe is 2 + 4 + 8 = 14.
    if (e.Escreve & Recibo) {
        r.Recibo = resposta.Recibo;
        colunas << qMakePair(QStringLiteral("Recibo"), ouNulo(r.Recibo));
    }
    if (e.Escreve & SemRecibo) {
        r.Recibo.clear();
        colunas << qMakePair(QStringLiteral("Recibo"), QVariant());
    }
    if (e.Escreve & Protocolo) {
        // the authorised CT-e's own protocol; a query without it gives the one of its answer
        r.Protocolo = (e.Escreve & ProcCTe) ? resposta.Protocolo : protocoloDaConsulta(resposta);
        colunas << qMakePair(QStringLiteral("Protocolo"), ouNulo(r.Protocolo));
    }
    // The document is built through the callback just when the row asks for it. The query tables
    // ask for it solely in rows that require a protCTe, so CriaProcCTe is not called with an empty
    // one.
    if (e.Escreve & ProcCTe)
        procCTe = autorizado();
    if (e.Advertencia)
        r.Advertencias << QString::fromUtf8(e.Advertencia);
    if (e.Resumo)
        resumo = QString::fromUtf8(e.Resumo);
}

} // namespace

const EfeitoDoCodigo &EfeitoDoEnvio(int codigo) { return efeito(kEnvio, codigo); }
const EfeitoDoCodigo &EfeitoDaConsultaDoEnvio(int codigo, bool comProtCTe) { return efeito(kConsultaDoEnvio, codigo, comProtCTe); }
const EfeitoDoCodigo &EfeitoDaBusca(int codigo) { return efeito(kBusca, codigo); }
const EfeitoDoCodigo &EfeitoDaConsultaDaDuplicidade(int codigo, bool comProtCTe) { return efeito(kConsultaDaDuplicidade, codigo, comProtCTe); }

ResultadoDoPassoCTe EnviarCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDoPassoCTe &pedido)
{
    const LinhaDoLote l = lerLote(empresa, pedido.IdDadosNfe);
    // "3" is what a send leaves when the service was stopped (108 or 109), so the same CT-e can be
    // tried again.
    if (l.Status != u"1" && l.Status != u"3")
        throw EErro(QStringLiteral("O status atual deste CTe não permite que o envio seja executado"));
    // The key names the files written at the end and is what the query asks for, so a bad one
    // stops the step before the row is claimed.
    if (!chaveValidaParaArquivo(l.Chave))
        throw EErro(QStringLiteral("A chave \"%1\" do CT-e não é de 44 dígitos.").arg(l.Chave));
    // a CT-e sent before is kept in its batch: the CT-e itself goes out again
    const QByteArray documento = ServicoCTe::CTeDoTexto(l.Xml);
    // Signing comes before the claim below: if it throws, the row still has its old status. A
    // document that already holds a signature goes out unchanged.
    const QByteArray assinado = documento.contains("<Signature") ? documento : servico.AssinarCTe(documento);
    // taken before the call, so a second desk is told and sends nothing
    if (!gravarLinha(empresa, pedido.IdDadosNfe, l.Status, {{QStringLiteral("StatusInterno"), QStringLiteral("4")}}))
        throw EErro(QStringLiteral("Outra estação está enviando este CT-e. Pesquise novamente."));
    RespostaCTe resposta;
    try {
        resposta = servico.EnviaCTe(contextoDaLinha(pedido, l), assinado, pedido.IdDadosNfe);
    } catch (...) {
        // Undoes the claim before passing the exception on. Otherwise the row would stay in "4", a
        // status the check above refuses, and could not be sent again.
        gravarLinha(empresa, pedido.IdDadosNfe, QStringLiteral("4"), {{QStringLiteral("StatusInterno"), l.Status}});
        throw;
    }
    ResultadoDoPassoCTe r;
    r.Codigo = resposta.Codigo;
    r.Painel << QStringLiteral("msgResultado:") << resposta.Mensagem << QStringLiteral("msgRetWS:") << QString::fromUtf8(resposta.Retorno)
             << QStringLiteral("msgDados:") << QString::fromUtf8(resposta.Requisicao);
    // The record keeps the first 250 characters of the message; the pane has it whole.
    const QString motivo = resposta.Mensagem.left(250);
    const QByteArray lote = resposta.CTeAssinado;
    QByteArray procCTe;
    QString resumo;
    Colunas colunas;
    // Three ways of having no usable answer: nothing was sent, nothing came back, or what came
    // back could not be read. No table is consulted then, and Motivo is not written.
    if (!resposta.Enviado || resposta.Codigo == codigo::SemResposta || resposta.Codigo == codigo::RespostaIlegivel) {
        // nothing is known of the batch: the row goes back to where it was
        r.StatusInterno = l.Status;
        colunas = {{QStringLiteral("StatusInterno"), l.Status}};
    } else {
        const EfeitoDoCodigo &e = EfeitoDoEnvio(resposta.Codigo);
        if (e.Escreve & Consulta) {
            // its texts are not shown
            const RespostaCTe consulta = servico.ConsultaCT(contextoDaLinha(pedido, l), l.Chave);
            // The query's code picks the table row, but the send's code is the one recorded when
            // that row gives none. A send answered 204 and a query answered 217 give status "9"
            // with StatusSEFAZ "204"; a query answered 100 gives "5" and "100".
            aplicar(EfeitoDaConsultaDoEnvio(consulta.Codigo, !consulta.ProtCTe.isEmpty()), consulta, resposta.Codigo,
                    [&] { return ServicoCTe::CriaProcCTe(assinado, consulta.ProtCTe); }, r, colunas, procCTe, resumo);
        } else {
            // Only 103, 108 and 109 come here, and their rows do not ask for a procCTe, so the
            // empty callback is never run.
            aplicar(e, resposta, resposta.Codigo, [] { return QByteArray(); }, r, colunas, procCTe, resumo);
        }
        // Motivo is the send's message even when the query decided the status.
        colunas << qMakePair(QStringLiteral("Motivo"), QVariant(motivo));
    }
    // the batch that went out takes the generated text's place, and the authorised CT-e the batch's
    if (!procCTe.isEmpty())
        colunas << qMakePair(QStringLiteral("XML_Envio"), QVariant(QString::fromUtf8(procCTe)));
    else if (!lote.isEmpty())
        colunas << qMakePair(QStringLiteral("XML_Envio"), QVariant(QString::fromUtf8(lote)));
    {
        db::TransactionGuard t(empresa);
        // The status expected now is the "4" claimed before the call, not the one first read.
        gravarLinha(empresa, pedido.IdDadosNfe, QStringLiteral("4"), colunas);
        t.commit();
    }
    // From here on the database is already committed, so a file that fails adds a line to the pane
    // instead of throwing.
    if (!lote.isEmpty()) {
        const QString falha = gravar(pedido.PastaDasAssinadas, l.Chave + QStringLiteral("-env-lot.xml"), lote, r.Arquivo);
        if (!falha.isEmpty())
            r.Painel << QStringLiteral("A resposta da SEFAZ foi registrada, mas o arquivo %1 não pôde ser gravado: %2").arg(r.Arquivo, falha);
    }
    if (!procCTe.isEmpty()) {
        // Arquivo is overwritten: when both files are handled, the result names the procCTe and
        // not the batch.
        const QString falha = gravar(pedido.PastaDasAutorizadas, l.Chave + QStringLiteral("-procCTe.xml"), procCTe, r.Arquivo);
        if (!falha.isEmpty())
            r.Painel << QStringLiteral("O protocolo %1 foi registrado, mas o arquivo %2 não pôde ser gravado: %3").arg(r.Protocolo, r.Arquivo, falha);
    }
    return r;
}

ResultadoDoPassoCTe BuscarResultadoCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDoPassoCTe &pedido)
{
    const QString recusa = QStringLiteral("O status atual deste CTe não permite que a busca de resultado seja executada");
    if (pedido.IdDadosNfe <= 0)
        throw EErro(recusa);
    const LinhaDoLote l = lerLote(empresa, pedido.IdDadosNfe);
    // admitted up to "5", but only with what a fetch needs: the batch's receipt and the signed
    // CT-e that went in it (a CT-e generated again since holds neither)
    if (l.Status.size() != 1 || l.Status.at(0) > u'5' || l.Recibo.isEmpty() || !l.Xml.contains("<Signature"))
        throw EErro(recusa);
    // Nothing is claimed before this call, unlike in the send. A change made by another desk in
    // the meantime is noticed when the columns are written.
    const RespostaCTe resposta = servico.BuscaCTe(contextoDaLinha(pedido, l), l.Xml, l.Recibo);
    ResultadoDoPassoCTe r;
    r.Codigo = resposta.Codigo;
    r.Recibo = l.Recibo;
    // Preset with what the record holds, since an answer that changes nothing must still return
    // the current receipt and status.
    r.StatusInterno = l.Status;
    const int c = resposta.Codigo;
    if (!resposta.Enviado || c == codigo::SemResposta || c == codigo::RespostaIlegivel) {
        // no answer changes nothing
        r.Painel << textosDaChamada(resposta);
        return r;
    }
    QString resumo;
    // Three empty texts stand in for a query that was not made, so the pane built below has the
    // same nine lines in both cases.
    QStringList textosDaConsulta{QString(), QString(), QString()};
    QByteArray procCTe;
    Colunas colunas;
    const EfeitoDoCodigo &e = EfeitoDaBusca(c);
    if (e.Escreve & Consulta) {
        const RespostaCTe consulta = servico.ConsultaCT(contextoDaLinha(pedido, l), l.Chave);
        textosDaConsulta = textosDaChamada(consulta);
        // For a fetch answered 204 whose query gives 100 without a protCTe, the record gets "5"
        // and "100", the protocol cut from the answer and no receipt; there is a warning and no
        // file.
        aplicar(EfeitoDaConsultaDaDuplicidade(consulta.Codigo, !consulta.ProtCTe.isEmpty()), consulta, c,
                [&] { return ServicoCTe::CriaProcCTe(l.Xml, consulta.ProtCTe); }, r, colunas, procCTe, resumo);
    } else {
        aplicar(e, resposta, c, [&] { return resposta.ProcCTe; }, r, colunas, procCTe, resumo);
    }
    // Added whatever the table row says, so the update below has at least this column.
    colunas << qMakePair(QStringLiteral("Motivo"), QVariant(resposta.Mensagem.left(250)));
    // the authorised document takes the signed batch's place in the record
    if (!procCTe.isEmpty())
        colunas << qMakePair(QStringLiteral("XML_Envio"), QVariant(QString::fromUtf8(procCTe)));
    {
        db::TransactionGuard t(empresa);
        // Throwing here leaves the block before the commit and ahead of the file, so an outdated
        // answer neither replaces the other desk's status nor writes a procCTe.
        if (!gravarLinha(empresa, pedido.IdDadosNfe, l.Status, colunas))
            throw EErro(QStringLiteral("Outra estação mudou este CT-e. Pesquise novamente."));
        t.commit();
    }
    // The order is three texts of the fetch, a blank, the summary, a blank and three texts of the
    // query.
    r.Painel << textosDaChamada(resposta) << QString() << resumo << QString() << textosDaConsulta;
    if (!procCTe.isEmpty()) {
        const QString falha = gravar(pedido.PastaDasAutorizadas, l.Chave + QStringLiteral("-procCTe.xml"), procCTe, r.Arquivo);
        if (!falha.isEmpty())
            r.Painel << QStringLiteral("O protocolo %1 foi registrado, mas o arquivo %2 não pôde ser gravado: %3").arg(r.Protocolo, r.Arquivo, falha);
    }
    return r;
}

ResultadoDoPassoCTe AjustarReciboCTe(db::Connection &empresa, qint64 idDadosNfe, const QString &recibo)
{
    // the receipt goes out again in the next fetch's request: only the authority's own form
    const QString r = recibo.trimmed();
    // The length is tested as well because all_of is true for an empty text. The range '0' to '9'
    // is narrower than QChar::isDigit, which also takes digits of other scripts.
    if (r.size() != 15 || !std::all_of(r.begin(), r.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw EErro(QStringLiteral("Recibo deve ter 15 caracteres"));
    db::Params p;
    p.add(db::Param(QStringLiteral("Recibo"))).setValue(r);
    p.add(db::Param(QStringLiteral("ID"))).setValue(idDadosNfe);
    // The update has no condition on the status, so the receipt can be changed at any stage; a
    // later fetch still applies its own status check.
    if (empresa.execute(QStringLiteral("update LoteEnvioNFE set Recibo = :Recibo where ID_DadosNFE = :ID"), p) != 1)
        throw EErro(QStringLiteral("O registro %1 do CT-e não existe mais.").arg(idDadosNfe));
    // Only the receipt and the pane are filled: StatusInterno stays empty and Codigo 0, and
    // neither tells the state of the record.
    ResultadoDoPassoCTe resultado;
    resultado.Recibo = r;
    resultado.Painel << QStringLiteral("Ajuste efetuado com sucesso. Busque o resultado novamente para gerar o ProcCTe");
    return resultado;
}

ResultadoDoPassoCTe GerarProcCTe(db::Connection &empresa, const PedidoDoPassoCTe &pedido)
{
    db::Dataset d(QStringLiteral("qryProcCTe"));
    d.setConnection(&empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select StatusSEFAZ, Chave, XML_Envio from LoteEnvioNFE where ID_DadosNFE = :Id"));
    d.paramByName(QStringLiteral("Id")).setValue(pedido.IdDadosNfe);
    d.open();
    ResultadoDoPassoCTe r;
    bool ok = false;
    // A missing row, a null status or a text that is not a number leaves ok false, and the caller
    // gets an empty result without a message.
    const int status = d.eof() ? -1 : d.field(0).asString().trimmed().toInt(&ok);
    if (!ok || status != codigo::Autorizado)
        return r;
    const QString chave = d.field(1).asString().trimmed();
    const QByteArray xml = d.field(2).asString().toUtf8();
    // The closing tag tells the authorised document from the signed batch that the same column
    // holds before authorisation.
    if (!xml.contains("</cteProc>"))
        throw EErro(QStringLiteral("O XML da tabela LoteEnvio está desatualizado. Clique em 'Buscar Resultado' para que o ProcCTe seja criado corretamente."));
    // A key unfit for a file name is reported in the pane and does not throw, unlike in the send.
    if (!chaveValidaParaArquivo(chave)) {
        r.Painel << QStringLiteral("O arquivo XML com procCTe não foi gerado");
        return r;
    }
    // A folder of blanks counts as not configured. One that is configured but does not exist is
    // not replaced by the signed folder; gravar reports the failure.
    const QString pasta = pedido.PastaDasAutorizadas.trimmed().isEmpty() ? pedido.PastaDasAssinadas : pedido.PastaDasAutorizadas;
    const QString falha = gravar(pasta, chave + QStringLiteral("-procCTe.xml"), xml, r.Arquivo);
    r.Painel << (falha.isEmpty() ? QStringLiteral("Arquivo XML com procCTe foi gerado com sucesso") : QStringLiteral("O arquivo XML com procCTe não foi gerado"));
    return r;
}

} // namespace cte
