// The accounting files' import and export: what the database answers of each line or invoice.
#include "database/procedures/IntercambioContabil.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "platform/db/Procedures.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <mutex>

namespace database {

namespace {

// A null numint answers null, while an invoice that isn't found and one whose CODFIS is null both
// answer an empty string, so the caller can tell "nothing asked" from "no code". The PL/pgSQL twin
// below keeps the same distinction with its final coalesce.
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

// Gives the first column of the first row, or a null variant when no row comes back. The count(*)
// checks read it through toInt, where null counts as 0; the chart of accounts lookup tests it for
// null.
QVariant primeiroValor(db::FunctionCall &c, const QString &sql, const QVariantMap &valores)
{
    const db::Result r = ConsultarComValores(c.session, c.connection, sql, valores, QStringLiteral("VerificaDadosimportacaoCO"));
    return r.rows.empty() ? QVariant() : r.rows.front().value(0);
}

// "1.234,56", "1234,56" and "1234.56" alike; nothing else.
bool valorDoTexto(const QString &texto, double &valor)
{
    // Thousands points must be complete or absent: "1.234,56" and "1234,56" match, "12.34,5" does
    // not.
    static const QRegularExpression comVirgula(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    static const QRegularExpression comPonto(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    QString n = texto.trimmed();
    // The comma decides the reading. Points are dropped before the comma becomes one, otherwise
    // the decimal point would go too: "1.234,56" becomes "1234.56". Without a comma the point is
    // decimal, so "1.234" is read as 1.234, which the caller then refuses for its third decimal,
    // and "1.234.567" matches neither form.
    if (n.contains(u',') && comVirgula.match(n).hasMatch())
        n = n.remove(u'.').replace(u',', u'.');
    else if (!comPonto.match(n).hasMatch())
        return false;
    bool ok = false;
    valor = n.toDouble(&ok);
    return ok;
}

// The checks run in a fixed order and the first failure returns. The order matters: the plan is
// looked up by the date, and the accounts are looked up in that plan. The PL/pgSQL version repeats
// the order and the messages, so a change here belongs there too.
QVariant verificaDadosImportacao(db::FunctionCall &c)
{
    const auto texto = [&](int i) { return c.arguments.value(i).isNull() ? QString() : c.arguments.value(i).toString().trimmed(); };
    const QString linha = texto(6);
    // Both values go into one arg call, so a "%1" inside the imported text is not taken for a
    // placeholder.
    const auto falha = [&](const QString &m) { return QVariant(QStringLiteral("Linha %1: %2").arg(linha, m)); };
    // Day and month need two digits and the day must exist: "1/2/2024" and "31/02/2024" are both
    // refused.
    const QDate data = QDate::fromString(texto(0), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return falha(QStringLiteral("data '%1' inválida").arg(texto(0)));
    const QString dia = data.toString(QStringLiteral("dd/MM/yyyy"));
    const QString filial = texto(1);
    if (filial.isEmpty()
        || primeiroValor(c, QStringLiteral("select count(*) from FILIAL where FILIAL = :F"), {{QStringLiteral("F"), filial}}).toInt() == 0)
        return falha(QStringLiteral("filial '%1' não cadastrada").arg(filial));
    // Null here means that no plan covers the day; it is tested before the accounts, whose query
    // needs the number.
    const QVariant plano =
        primeiroValor(c, QStringLiteral("select dbo.ObterNUMPLC(:Dia)"), {{QStringLiteral("Dia"), QDateTime(data, QTime(0, 0))}});
    if (plano.isNull())
        return falha(QStringLiteral("não há plano de contas em vigor em %1").arg(dia));
    // Each pair is an argument's position and the label its message uses. Debit comes first, so a
    // line with both accounts wrong reports the debit one.
    const std::pair<int, const char *> contas[] = {{2, "débito"}, {3, "crédito"}};
    for (const auto &[indice, lado] : contas) {
        const QString conta = texto(indice);
        // An account stays usable until its Inativa moment: with Inativa at midnight of 10/05, a
        // line of 09/05 passes and one of 10/05 is refused.
        const QVariant achada = primeiroValor(
            c, QStringLiteral("select count(*) from LCBA1 where NUMPLC = :P and A01_CODCTA = :C and A01_TIPCTA = 'A' "
                              "and (Inativa is null or Inativa > :Dia)"),
            {{QStringLiteral("P"), plano}, {QStringLiteral("C"), conta}, {QStringLiteral("Dia"), QDateTime(data, QTime(0, 0))}});
        if (conta.isEmpty() || achada.toInt() == 0)
            return falha(QStringLiteral("conta de %1 '%2' não é uma conta analítica ativa do plano de contas em vigor em %3")
                             .arg(QString::fromUtf8(lado), conta, dia));
    }
    double valor = 0;
    // The amount is a binary double, so 10.12 * 100 need not be exactly 1012; the small tolerance
    // absorbs that. A real third decimal is far outside it: 10.005 * 100 is 1000.5, half a unit
    // from a whole number. The same margin makes zero and negatives fail.
    if (!valorDoTexto(texto(4), valor) || valor <= 0.0000004 || std::abs(valor * 100 - std::round(valor * 100)) > 0.0000004)
        return falha(QStringLiteral("valor '%1' inválido").arg(texto(4)));
    // The cost centre is the one optional field: blank passes without a query.
    const QString centro = texto(5);
    if (!centro.isEmpty()
        && primeiroValor(c, QStringLiteral("select count(*) from LCBA9 where CONTACC = :C"), {{QStringLiteral("C"), centro}}).toInt() == 0)
        return falha(QStringLiteral("centro de custo '%1' não cadastrado").arg(centro));
    return QStringLiteral("OK");
}

// The numeric type is exact, so the amount is compared with its own rounding and needs no
// tolerance; text matching neither pattern leaves numero null and fails in the same test. The date
// is converted back with to_char and compared, so a day that to_date might roll over is still
// refused. Tables are read through EXECUTE, which resolves their unqualified names by the
// search_path in force at each call.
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
-- a line of the generic accounting import: "OK", or its first fault
CREATE OR REPLACE FUNCTION public."VerificaDadosimportacaoCO"(data text, filial text, contadb text, contacr text, valor text,
                                                              centro text, linha numeric) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    prefixo text := 'Linha ' || coalesce(linha::text, '') || ': ';
    t text := btrim(coalesce(data, ''));
    f text := btrim(coalesce(filial, ''));
    cc text := btrim(coalesce(centro, ''));
    v text := btrim(coalesce(valor, ''));
    dia date;
    plano integer;
    n integer;
    conta text;
    lado text;
    numero numeric;
BEGIN
    IF t !~ '^\d{2}/\d{2}/\d{4}$' THEN
        RETURN prefixo || 'data ''' || t || ''' inválida';
    END IF;
    BEGIN
        dia := to_date(t, 'DD/MM/YYYY');
    EXCEPTION WHEN others THEN
        RETURN prefixo || 'data ''' || t || ''' inválida';
    END;
    IF to_char(dia, 'DD/MM/YYYY') <> t THEN
        RETURN prefixo || 'data ''' || t || ''' inválida';
    END IF;
    EXECUTE 'SELECT count(*) FROM "FILIAL" WHERE "FILIAL" = $1' INTO n USING f;
    IF f = '' OR n = 0 THEN
        RETURN prefixo || 'filial ''' || f || ''' não cadastrada';
    END IF;
    plano := public."ObterNUMPLC"(dia::timestamp);
    IF plano IS NULL THEN
        RETURN prefixo || 'não há plano de contas em vigor em ' || t;
    END IF;
    FOR i IN 1 .. 2 LOOP
        conta := btrim(coalesce(CASE WHEN i = 1 THEN contadb ELSE contacr END, ''));
        lado := CASE WHEN i = 1 THEN 'débito' ELSE 'crédito' END;
        EXECUTE 'SELECT count(*) FROM "LCBA1" WHERE "NUMPLC" = $1 AND "A01_CODCTA" = $2 AND "A01_TIPCTA" = ''A'' '
                'AND ("Inativa" IS NULL OR "Inativa" > $3)' INTO n USING plano, conta, dia::timestamp;
        IF conta = '' OR n = 0 THEN
            RETURN prefixo || 'conta de ' || lado || ' ''' || conta
                   || ''' não é uma conta analítica ativa do plano de contas em vigor em ' || t;
        END IF;
    END LOOP;
    IF position(',' in v) > 0 AND v ~ '^-?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?$' THEN
        numero := replace(replace(v, '.', ''), ',', '.')::numeric;
    ELSIF v ~ '^-?\d+(\.\d+)?$' THEN
        numero := v::numeric;
    END IF;
    IF numero IS NULL OR numero <= 0 OR numero <> round(numero, 2) THEN
        RETURN prefixo || 'valor ''' || v || ''' inválido';
    END IF;
    IF cc <> '' THEN
        EXECUTE 'SELECT count(*) FROM "LCBA9" WHERE "CONTACC" = $1' INTO n USING cc;
        IF n = 0 THEN
            RETURN prefixo || 'centro de custo ''' || cc || ''' não cadastrado';
        END IF;
    END IF;
    RETURN 'OK';
END $$;
)sql";

}

void RegistrarFuncoesDoIntercambioContabil()
{
    // The flag is shared by all calls: the first one registers, and later ones return without
    // registering again.
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("ObterCodigoAcumuladorDominio"), 1, codigoAcumuladorDominio);
        // The 7 is the argument count, matching positions 0 to 6 read by the check.
        db::registerScalarFunction(QStringLiteral("VerificaDadosimportacaoCO"), 7, verificaDadosImportacao);
    });
}

// The text is decoded as UTF-8 because its messages carry accents.
QString FuncoesDoIntercambioContabilPostgres()
{
    return QString::fromUtf8(kIntercambioPostgres);
}

}
