/*
 * Registers three table functions with the database layer and holds the text conversions around
 * them. The two that take a NUMINT read the document on the calling connection and hand it to the
 * DPS builder; they give one row, no row when there is no Movimento, or a db::Error with the
 * refusal. The third splits an answer text into status and body and lets LerRetornoNFSe fill its
 * columns. CorpoDaDPS and EnquadrarDPS are a pair that must agree with the builder on the
 * declaration, the start tags and the last line end.
 */
#include "NFSENacional/servico/FuncoesDoBanco.h"

#include "NFSENacional/xml/LeituraDPS.h"
#include "nfe/xml/ConstrutorNfe.h"
#include "platform/db/Error.h"
#include "platform/db/TableFunctions.h"

#include <mutex>

namespace nfsenacional {

namespace {

// Has to equal what MontarXmlDPS writes ahead of "<DPS", CR LF included: CorpoDaDPS removes it
// only on an exact match.
const char kDeclaracao[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Used both to find the start tag and to put it back. If the attributes or their order differ from
// the builder's, CorpoDaDPS no longer finds the tag and leaves it whole.
QString inicioDaDPS(const QString &namespaceDps)
{
    return QStringLiteral("<DPS xmlns=\"") + nfe::LinhasXml::Escapar(namespaceDps) + QStringLiteral("\" versao=\"") +
           QString::fromLatin1(kVersaoDPS) + QStringLiteral("\">");
}

// An empty text becomes an invalid QVariant, so the column has no value instead of an empty
// string.
QVariant textoOuNulo(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The document of the call's first argument, read on the connection whose statement calls.
DocumentoDPS documento(db::TableFunctionCall &t)
{
    // value(0) gives an invalid QVariant when the call has no argument, so a missing and a null
    // NUMINT both end as a document without Movimento.
    const QVariant numint = t.arguments.value(0);
    if (numint.isNull() || !t.connection)
        return {};
    return LerDocumentoDPS(*t.connection, numint.toLongLong());
}

} // namespace

QByteArray TextoDaResposta(int statusHttp, const QByteArray &corpo) { return QByteArray::number(statusHttp) + '\n' + corpo; }

RetornoNFSe LerTextoDaResposta(const QByteArray &texto)
{
    // "201\n{...}" gives status 201 and the JSON after the line end. Without a line end the whole
    // text is taken as the status and the body is empty; a first line that is no number gives
    // status 0.
    const qsizetype fim = texto.indexOf('\n');
    bool ok = false;
    const int status = texto.left(fim < 0 ? texto.size() : fim).trimmed().toInt(&ok);
    return LerRetornoNFSe(ok ? status : 0, fim < 0 ? QByteArray() : texto.mid(fim + 1));
}

QString CorpoDaDPS(const ResultadoDPS &dps, const QString &namespaceDps)
{
    QString s = QString::fromUtf8(dps.Texto);
    // sizeof counts the closing NUL of the array, hence one less.
    if (s.startsWith(QLatin1String(kDeclaracao)))
        s.remove(0, qsizetype(sizeof kDeclaracao) - 1);
    if (s.endsWith(QLatin1String("\r\n")))
        s.chop(2);
    // The tag is rebuilt from dps.Id, so it matches only the text that was built with that same
    // Id.
    const QString inicio = inicioDaDPS(namespaceDps), tag = TagInfDPS(dps.Id);
    if (s.startsWith(inicio))
        s.replace(0, inicio.size(), QStringLiteral("<DPS>"));
    if (const qsizetype i = s.indexOf(tag); i >= 0)
        s.replace(i, tag.size(), QStringLiteral("<infDPS>"));
    return s;
}

QByteArray EnquadrarDPS(const QString &corpo, const QString &tagInfDps, const QString &namespaceDps)
{
    QString s = corpo;
    // 5 and, below, 8 are the lengths of the bare "<DPS>" and "<infDPS>". A body that does not
    // start with the bare tag keeps its own.
    if (s.startsWith(QLatin1String("<DPS>")))
        s.replace(0, 5, inicioDaDPS(namespaceDps));
    if (const qsizetype i = s.indexOf(QLatin1String("<infDPS>")); i >= 0)
        s.replace(i, 8, tagInfDps);
    return QByteArray(kDeclaracao) + s.toUtf8() + "\r\n";
}

void RegistrarFuncoesDoBancoDaNFSe()
{
    // Further calls, also from other threads, do nothing, so each name is registered a single
    // time.
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerTableFunction({QStringLiteral("FGerarXmlDPSPorNumint"),
                                   {QStringLiteral("NUMINT")},
                                   {QStringLiteral("xmlDPS")},
                                   {QStringLiteral("VARCHAR(MAX)")},
                                   [](db::TableFunctionCall &t) {
                                       const DocumentoDPS d = documento(t);
                                       if (!d.Movimento)
                                           return;
                                       const ResultadoDPS dps = MontarXmlDPS(d);
                                       if (!dps.Ok())
                                           throw db::Error(dps.Recusa);
                                       t.rows.push_back({CorpoDaDPS(dps)});
                                   }});
        db::registerTableFunction({QStringLiteral("FGerarIdDPS"),
                                   {QStringLiteral("NUMINT")},
                                   {QStringLiteral("tagInfDPS")},
                                   {QStringLiteral("VARCHAR(100)")},
                                   [](db::TableFunctionCall &t) {
                                       const DocumentoDPS d = documento(t);
                                       if (!d.Movimento)
                                           return;
                                       QString recusa;
                                       const QString id = GerarIdDPS(*d.Movimento, &recusa);
                                       if (id.isEmpty())
                                           throw db::Error(recusa);
                                       t.rows.push_back({TagInfDPS(id)});
                                   }});
        db::registerTableFunction(
            {QStringLiteral("RetornoNFSe"),
             {QStringLiteral("XMLResposta")},
             {QStringLiteral("status"), QStringLiteral("nNFSe"), QStringLiteral("ChaveAcesso"), QStringLiteral("xml"), QStringLiteral("cStat"),
              QStringLiteral("dataHoraProcessamento"), QStringLiteral("mensagem"), QStringLiteral("codigo"), QStringLiteral("descricao"),
              QStringLiteral("complemento")},
             {QStringLiteral("VARCHAR(3)"), QStringLiteral("BIGINT"), QStringLiteral("VARCHAR(50)"), QStringLiteral("VARCHAR(MAX)"),
              QStringLiteral("VARCHAR(3)"), QStringLiteral("DATETIME"), QStringLiteral("VARCHAR(MAX)"), QStringLiteral("VARCHAR(20)"),
              QStringLiteral("VARCHAR(MAX)"), QStringLiteral("VARCHAR(MAX)")},
             [](db::TableFunctionCall &t) {
                 const QVariant texto = t.arguments.value(0);
                 if (texto.isNull())
                     return;
                 const RetornoNFSe r = LerTextoDaResposta(texto.toString().toUtf8());
                 // The values follow the order of the column names above; a change in one list
                 // must be made in the other. A zero nNFSe means no number was read and goes out
                 // as null. The time is turned into local time because its text carries no offset:
                 // 12:00 UTC on a machine at -03:00 is written as 09:00.
                 t.rows.push_back({r.status, r.nNFSe ? QVariant(r.nNFSe) : QVariant(), textoOuNulo(r.ChaveAcesso),
                                   textoOuNulo(QString::fromUtf8(r.xml)), textoOuNulo(r.cStat),
                                   r.dataHoraProcessamento.isValid()
                                       ? QVariant(r.dataHoraProcessamento.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
                                       : QVariant(),
                                   textoOuNulo(r.mensagem), textoOuNulo(r.codigo), textoOuNulo(r.descricao), textoOuNulo(r.complemento)});
             }});
    });
}

} // namespace nfsenacional
