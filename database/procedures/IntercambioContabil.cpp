// The accounting files' import and export: what the database answers of each line or invoice.
#include "database/procedures/IntercambioContabil.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "platform/db/Procedures.h"

#include <mutex>

namespace database {

namespace {

QVariant codigoAcumuladorDominio(db::FunctionCall &c)
{
    const QVariant numint = c.arguments.value(0);
    if (numint.isNull())
        return {};
    const db::Result r = ConsultarComValores(c.session, c.connection, QStringLiteral("select CODFIS from DOCPAG where NUMINT = :Numint"),
                                             {{QStringLiteral("Numint"), numint.toLongLong()}},
                                             QStringLiteral("ObterCodigoAcumuladorDominio"));
    return r.rows.empty() ? QVariant(QString()) : QVariant(r.rows.front().value(0).toString().trimmed());
}

const char kIntercambioPostgres[] = R"sql(
-- the accumulator code of a service invoice in the Domínio system: its fiscal operation code
CREATE OR REPLACE FUNCTION public."ObterCodigoAcumuladorDominio"(numint numeric) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    codigo text;
BEGIN
    IF numint IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT btrim(coalesce("CODFIS", '''')) FROM "DOCPAG" WHERE "NUMINT" = $1' INTO codigo USING numint;
    RETURN coalesce(codigo, '');
END $$;
)sql";

}

void RegistrarFuncoesDoIntercambioContabil()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("ObterCodigoAcumuladorDominio"), 1, codigoAcumuladorDominio);
    });
}

QString FuncoesDoIntercambioContabilPostgres()
{
    return QString::fromUtf8(kIntercambioPostgres);
}

}
