/*
 * Sets or withdraws a payable's authorisation on behalf of the session's login. The checks run in
 * order: the mark, the operator's right, the document's existence and, when authorising, the
 * amount. Each refusal is thrown before the one update, so a refused call leaves DOCPAG as it was.
 * The reads and the update go through the same helper, on the session's current connection.
 */
#include "database/procedures/AutorizacaoPgto.h"

#include "database/procedures/ConsultaComValores_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <mutex>

namespace database {

namespace {

// Slack for comparing amounts held as doubles: with a limit of 1000, a total of 1000.0000001 still
// passes and 1000.01 is refused.
constexpr double kToleranciaDaAutorizacao = 4e-7;

db::Result consultarAutorizacao(db::ProcedureCall &chamada, const QString &sql, const QVariantMap &valores)
{
    return ConsultarComValores(chamada.session, chamada.session.current(), sql, valores, QStringLiteral("AutorizarPgto"));
}

// A null becomes an empty text and so counts as no; case and surrounding blanks are ignored.
bool Sim(const QVariant &v)
{
    return v.toString().trimmed().toUpper() == u"S";
}

void autorizarPgto(db::ProcedureCall &c)
{
    const QVariant numint = c.input(QStringLiteral("NUMINT"));
    const QString marca = c.input(QStringLiteral("SITAUT")).toString().trimmed().toUpper();
    // The mark is already trimmed and in capitals here, so " s " is accepted and stored as "S"; an
    // empty or null one is refused.
    if (marca != u"S" && marca != u"N")
        throw db::Error(QStringLiteral("Situação de autorização inválida: '%1'").arg(marca));
    const bool autorizar = marca == u"S";
    const db::Result operador = consultarAutorizacao(c, QStringLiteral("select Numero, Autorizador, Desautorizador, LIMPGTO from OPERADOR where NOME = :Nome"),
                                          {{QStringLiteral("Nome"), c.login}});
    // A login without an OPERADOR row gives an empty list, whose values are all null, and is
    // therefore refused by the next check. The positions used below follow the select: 0 Numero, 1
    // Autorizador, 2 Desautorizador, 3 LIMPGTO.
    const QVariantList op = operador.rows.empty() ? QVariantList() : operador.rows.front();
    if (!Sim(op.value(autorizar ? 1 : 2)))
        throw db::Error(autorizar ? QStringLiteral("Operador sem permissão para autorizar pagamentos")
                                  : QStringLiteral("Operador sem permissão para desautorizar pagamentos"));
    const db::Result documento = consultarAutorizacao(c, QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = :NUMINT"),
                                           {{QStringLiteral("NUMINT"), numint}});
    if (documento.rows.empty())
        throw db::Error(QStringLiteral("Documento %1 não encontrado, deve ter sido excluído por outro usuário").arg(numint.toString()));
    // a negative limit lets nothing through, as the list of the window shows nothing then
    const double limite = op.value(3).toDouble();
    // Withdrawing ignores the limit, so an operator may undo the authorisation of a document too
    // large for them to authorise.
    if (autorizar && limite != 0 && documento.rows.front().value(0).toDouble() > limite + kToleranciaDaAutorizacao)
        throw db::Error(QStringLiteral("Valor do documento acima do limite de pagamento do operador"));
    // Withdrawing writes null to AUTORIZADOR, so no operator stays recorded on a document whose
    // mark is "N".
    consultarAutorizacao(c, QStringLiteral("update DOCPAG set SITAUTQUI = :SITAUT, AUTORIZADOR = :Autorizador where NUMINT = :NUMINT"),
              {{QStringLiteral("NUMINT"), numint},
               {QStringLiteral("SITAUT"), marca},
               {QStringLiteral("Autorizador"), autorizar ? op.value(0) : QVariant()}});
}

} // namespace

void RegistrarProcedimentosDaAutorizacaoPgto()
{
    static std::once_flag feito;
    std::call_once(feito, [] { db::registerProcedure(QStringLiteral("AutorizarPgto"), autorizarPgto); });
}

}
