/*
 * Answers three lookups in two forms: callbacks that run native SQL on the calling connection, and
 * a script of PostgreSQL functions returned as text. The date and operator lookups share one
 * helper and differ only in the column read, so both describe the same log row. Nothing ties the
 * two forms together, so a change to one has to be repeated in the other.
 */
#include "database/procedures/UltimoValorCampo.h"

#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <mutex>

namespace database {

namespace {

// The latest log row of the column of a row: its `coluna` (Data or Operador).
QVariant ultimoRegistro(db::FunctionCall &c, const char *coluna)
{
    const QVariant tabela = c.arguments.value(0), chave = c.arguments.value(1), campo = c.arguments.value(2);
    if (tabela.isNull() || chave.isNull() || campo.isNull() || !c.connection)
        return {};
    // The column name cannot be a bound parameter, so it is spliced in; callers pass only the
    // literals Data and Operador. Latest means highest ID, not greatest Data: of rows 7 and 9, row
    // 9 wins even if its date is earlier.
    const db::Rowset r = c.session.queryNative(
        *c.connection,
        QStringLiteral("SELECT %1 FROM RegTab WHERE Tabela = ?1 AND idTabela = ?2 AND Campo = ?3 ORDER BY ID DESC LIMIT 1").arg(QLatin1String(coluna)),
        {tabela.toString().trimmed(), chave, campo.toString().trimmed()});
    return r.rows.empty() ? QVariant() : r.rows.front().value(0);
}

}

void RegistrarFuncoesDasListagens()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("DataUltimoValorCampo"), 3, [](db::FunctionCall &c) { return ultimoRegistro(c, "Data"); });
        db::registerScalarFunction(QStringLiteral("ResponsavelUltimoValorCampo"), 3,
                                   [](db::FunctionCall &c) { return ultimoRegistro(c, "Operador"); });
        db::registerScalarFunction(QStringLiteral("ObterBaixaEstorno"), 2, [](db::FunctionCall &c) -> QVariant {
            const QVariant numint = c.arguments.value(0);
            const QString tipo = c.arguments.value(1).toString().trimmed().toUpper();
            // Checked before the kind, so a null receivable gives null even with a bad kind, as in
            // the PostgreSQL body.
            if (numint.isNull() || !c.connection)
                return {};
            if (tipo != u"D" && tipo != u"B")
                throw db::Error(QStringLiteral("ObterBaixaEstorno: tipo inválido '%1'").arg(c.arguments.value(1).toString()));
            // The outer row decides whether there is an answer, the inner max which one. With
            // discounts 61 and 74 naming receivable 50, 'D' gives 74; 'B' gives 74 only if row 50
            // has SITPGTO 'B', else no row comes back and the result is null.
            const db::Rowset r = c.session.queryNative(
                *c.connection,
                QStringLiteral("SELECT (SELECT max(x.NUMINT) FROM DOCREC x WHERE x.Tipo = 'Desconto' AND x.NUMDESC = d.NUMINT) "
                               "FROM DOCREC d WHERE d.NUMINT = ?1 AND (?2 = 'D' OR d.SITPGTO = 'B')"),
                {numint, tipo});
            return r.rows.empty() ? QVariant() : r.rows.front().value(0);
        });
    });
}

QString FuncoesDasListagensPostgres()
{
    // The helper comes first because PostgreSQL by default checks the bodies of LANGUAGE sql
    // functions when they are created. Mixed-case names need their quotes, or they would fold to
    // lower case. CREATE OR REPLACE allows the script to run again, but it cannot change a return
    // type; that needs a DROP first.
    return QStringLiteral(R"sql(
-- the change log's latest row of a column of a row: when it changed, and who changed it
CREATE OR REPLACE FUNCTION public.tessela_ultimo_valor_campo(tabela text, chave numeric, campo text, OUT data timestamp, OUT operador text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF tabela IS NULL OR chave IS NULL OR campo IS NULL THEN
        RETURN;
    END IF;
    EXECUTE 'SELECT "Data", "Operador" FROM "RegTab" WHERE "Tabela" = $1 AND "idTabela" = $2 AND "Campo" = $3 ORDER BY "ID" DESC LIMIT 1'
        INTO data, operador USING btrim(tabela), chave, btrim(campo);
END $$;
CREATE OR REPLACE FUNCTION public."DataUltimoValorCampo"(tabela text, chave numeric, campo text) RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT u.data FROM public.tessela_ultimo_valor_campo(tabela, chave, campo) u
$$;
CREATE OR REPLACE FUNCTION public."ResponsavelUltimoValorCampo"(tabela text, chave numeric, campo text) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT u.operador FROM public.tessela_ultimo_valor_campo(tabela, chave, campo) u
$$;
-- a receivable's discount record ('D'), and the same when the receivable was written off ('B')
CREATE OR REPLACE FUNCTION public."ObterBaixaEstorno"(numint numeric, tipo text) RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE
    t text := upper(btrim(tipo));
    r integer;
BEGIN
    IF numint IS NULL THEN
        RETURN NULL;
    END IF;
    IF t IS NULL OR t NOT IN ('D', 'B') THEN
        RAISE EXCEPTION 'ObterBaixaEstorno: tipo inválido ''%''', tipo;
    END IF;
    EXECUTE 'SELECT (SELECT max(x."NUMINT") FROM "DOCREC" x WHERE x."Tipo" = ''Desconto'' AND x."NUMDESC" = d."NUMINT") '
            'FROM "DOCREC" d WHERE d."NUMINT" = $1 AND ($2 = ''D'' OR d."SITPGTO" = ''B'')'
        INTO r USING numint, t;
    RETURN r;
END $$;
)sql");
}

}
