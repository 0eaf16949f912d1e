/*
 * Answers whether payment authorisation is on and what the operator's limit is, and runs the
 * stored procedure that changes a document's mark. All three functions lean on ModuloDados: the
 * first two answer false or 0 without it, while AutorizarPgto needs it when no connection is
 * given.
 */
#include "Sf/consultas/AutorizacaoPgto.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

bool UsarAutorizacaoPgto()
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return false;
    const db::Field *campo = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("UsarAutorizacaoPgto"));
    // A parameters table without this column counts as switched off.
    return campo && campo->asString().trimmed().toUpper() == u"S";
}

double ObterLimitePagamentoOperador()
{
    if (!ModuloDados)
        return 0;
    db::Dataset q(QStringLiteral("qryLimitePagamento"));
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select LIMPGTO from OPERADOR where NOME = :NOME"));
    q.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
    q.open();
    const double limite = q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("LIMPGTO")).asFloat();
    q.close();
    return limite;
}

void AutorizarPgto(int numint, const QString &sitaut, db::Connection *conexao)
{
    db::Dataset p(QStringLiteral("stpAutorizarPgto"));
    // A caller with a transaction open passes its own connection, so that the mark is kept or
    // undone together with its other changes.
    p.setConnection(conexao ? conexao : &ModuloDados->Empresa);
    p.setProcedureName(QStringLiteral("AutorizarPgto"));
    p.params().add(db::Param(QStringLiteral("NUMINT"), db::FieldType::Integer));
    p.params().add(db::Param(QStringLiteral("SITAUT"), db::FieldType::String));
    p.paramByName(QStringLiteral("NUMINT")).setValue(numint);
    p.paramByName(QStringLiteral("SITAUT")).setValue(sitaut);
    p.execProc();
}
