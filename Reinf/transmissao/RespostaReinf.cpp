/*
 * Takes values out of a reply's JSON without failing on a missing piece. LerResposta turns the
 * bytes into a value and throws when they are not JSON; the readers then follow a dotted path
 * through Seguir and convert what they find to text, number or list. RespostaVazia tells a reply
 * with nothing in it from one that merely lacks a field.
 */
#include "Reinf/transmissao/RespostaReinf.h"

#include "Repositorio/core/Excecoes.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace reinf {

namespace {

const CaminhoDaResposta kCaminhos[] = {
    {caminho::Erro, false, true, true, false},
    {caminho::MensagemDoErro, false, true, true, false},
    {caminho::IdDoLote, false, true, false, false},
    {caminho::CodigoDoEnvio, true, true, true, false},
    {caminho::MensagemDoEnvio, false, true, true, false},
    {caminho::CodigoDaConsulta, true, false, true, false},
    {caminho::MensagemDaConsulta, false, false, true, false},
    {caminho::Eventos, false, false, true, false},
    {caminho::Id, false, false, false, true},
    {caminho::CodigoDoEvento, true, false, false, true},
    {caminho::MensagemDoEvento, false, false, false, true},
    {caminho::TipoDoEvento, false, false, false, true},
    {caminho::Recibo, false, false, false, true},
    {caminho::ReciboDoFechamento, false, false, false, true},
    {caminho::Ocorrencias, false, false, false, true},
    {caminho::Mensagem, false, false, true, false},
};

// A step into something that is not an object ends in Undefined, so "error.message" gives an empty
// text when error is itself plain text. Array elements cannot be reached by a path.
QJsonValue Seguir(const QJsonValue &raiz, const char *caminho)
{
    QJsonValue v = raiz;
    for (const QString &parte : QString::fromLatin1(caminho).split(u'.')) {
        if (!v.isObject())
            return QJsonValue(QJsonValue::Undefined);
        v = v.toObject().value(parte);
    }
    return v;
}

}

std::span<const CaminhoDaResposta> CaminhosDaResposta() { return kCaminhos; }

QString TextoDoCaminho(const QJsonValue &raiz, const char *caminho)
{
    const QJsonValue v = Seguir(raiz, caminho);
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers are written without decimals: 50.0 gives "50", while 1.5 gives "1.5".
        return d == qint64(d) ? QString::number(qint64(d)) : QString::number(d);
    }
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default: return {};
    }
}

qint64 NumeroDoCaminho(const QJsonValue &raiz, const char *caminho)
{
    const QJsonValue v = Seguir(raiz, caminho);
    if (v.isDouble())
        return qint64(v.toDouble());
    // A code sent as text counts too: " 50 " gives 50, but "50a" gives 0, the same as a missing
    // one.
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

// Anything but an array gives an empty list, so callers can loop without a check.
QJsonArray ListaDoCaminho(const QJsonValue &raiz, const char *caminho) { return Seguir(raiz, caminho).toArray(); }

QJsonValue LerResposta(const QByteArray &json)
{
    if (json.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Null);
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw EErro(QString::fromUtf8("A resposta do serviço de transmissão não é um JSON válido: %1").arg(erro.errorString()));
    if (d.isObject())
        return d.object();
    if (d.isArray())
        return d.array();
    return QJsonValue(QJsonValue::Null);
}

bool RespostaVazia(const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined())
        return true;
    if (v.isObject())
        return v.toObject().isEmpty();
    if (v.isArray())
        return v.toArray().isEmpty();
    // Of what is left, only a text can be non-empty; a bare number or boolean counts as empty.
    return v.toString().isEmpty();
}

}
