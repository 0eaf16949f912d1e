/*
 * Turns a list of texts into one separated text and back, and answers in SQL at which position a
 * value stands in such a list. EscreverSerie quotes what LerSerie would otherwise split or trim,
 * so the two must follow the same idea of a blank, brancoDaSerie. The SQL function exists twice: a
 * C++ body built on LerSerie and a PL/pgSQL body that repeats its scan by hand. A change to the
 * reading rules has to reach both, or the same stored text would give different positions on the
 * two engines.
 */
#include "database/procedures/Serie.h"

#include "platform/db/Procedures.h"
#include "platform/db/tsql/Functions.h"

#include <mutex>

namespace database {

namespace {

// Blanks are the codes 1 to 32, so tabs and line breaks count too. The null character and the
// no-break space (160) do not and stay part of an element.
bool brancoDaSerie(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// Cuts trailing spaces only, not tabs or leading spaces, and then folds the text. Both sides of a
// comparison must pass through here.
QString comparavel(const QString &s)
{
    qsizetype fim = s.size();
    while (fim > 0 && s[fim - 1] == u' ')
        --fim;
    return db::tsql::fold(s.left(fim));
}

// The same reading as LerSerie, on the server, for the comma.
const char kEstaContidoNaSeriePostgres[] = R"sql(
-- is a value an element of a comma series; see procedures/Serie.h
CREATE OR REPLACE FUNCTION public."EstaContidoNaSerie"(valor text, serie text)
RETURNS integer LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    n integer := length(serie);
    i integer := 1;
    c text;
    elemento text;
    posicao integer := 0;
    procurado text;
BEGIN
    IF valor IS NULL OR serie IS NULL THEN
        RETURN NULL;
    END IF;
    procurado := public.tessela_fold(rtrim(valor, ' ') COLLATE "C");
    WHILE i <= n AND ascii(substr(serie, i, 1)) BETWEEN 1 AND 32 LOOP
        i := i + 1;
    END LOOP;
    WHILE i <= n LOOP
        elemento := '';
        IF substr(serie, i, 1) = '"' THEN
            i := i + 1;
            WHILE i <= n LOOP
                c := substr(serie, i, 1);
                IF c = '"' THEN
                    IF i < n AND substr(serie, i + 1, 1) = '"' THEN
                        elemento := elemento || '"';
                        i := i + 2;
                        CONTINUE;
                    END IF;
                    i := i + 1;
                    EXIT;
                END IF;
                elemento := elemento || c;
                i := i + 1;
            END LOOP;
        ELSE
            WHILE i <= n AND NOT (ascii(substr(serie, i, 1)) BETWEEN 1 AND 32) AND substr(serie, i, 1) <> ',' LOOP
                elemento := elemento || substr(serie, i, 1);
                i := i + 1;
            END LOOP;
        END IF;
        posicao := posicao + 1;
        IF public.tessela_fold(rtrim(elemento, ' ') COLLATE "C") COLLATE "C" = procurado COLLATE "C" THEN
            RETURN posicao;
        END IF;
        WHILE i <= n AND ascii(substr(serie, i, 1)) BETWEEN 1 AND 32 LOOP
            i := i + 1;
        END LOOP;
        IF i <= n AND substr(serie, i, 1) = ',' THEN
            i := i + 1;
            WHILE i <= n AND ascii(substr(serie, i, 1)) BETWEEN 1 AND 32 LOOP
                i := i + 1;
            END LOOP;
            IF i > n THEN
                -- a separator at the end: a last, empty element
                posicao := posicao + 1;
                IF procurado COLLATE "C" = '' THEN
                    RETURN posicao;
                END IF;
            END IF;
        END IF;
    END LOOP;
    RETURN 0;
END $$;
)sql";

}

QString EscreverSerie(const QStringList &elementos, QChar separador)
{
    // An empty list and a list with one empty element need different texts. The first is written
    // as nothing, which reads back as no elements; the second as two quotes, which read back as
    // one empty element.
    if (elementos.isEmpty())
        return {};
    if (elementos.size() == 1 && elementos.constFirst().isEmpty())
        return QStringLiteral("\"\"");
    QStringList partes;
    partes.reserve(elementos.size());
    for (const QString &e : elementos) {
        // Quotes are added only where needed: 5kg stays as it is, "5 kg" is quoted because its
        // blank would split it, and a"b becomes "a""b".
        bool citar = false;
        for (QChar c : e)
            citar = citar || brancoDaSerie(c) || c == u'"' || c == separador;
        if (!citar) {
            partes << e;
            continue;
        }
        QString citado = e;
        citado.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        partes << u'"' + citado + u'"';
    }
    return partes.join(separador);
}

// Scans once from left to right, one element per pass. Blanks separate elements just as the
// separator does: "a b" gives two, and "a,,b" gives a, an empty element and b.
QStringList LerSerie(const QString &texto, QChar separador)
{
    QStringList elementos;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    auto pularBrancos = [&] {
        while (i < n && brancoDaSerie(texto[i]))
            ++i;
    };
    pularBrancos();
    while (i < n) {
        QString elemento;
        // Inside quotes, blanks and separators are plain text. A doubled quote adds one quote and
        // goes on, a single one closes the element, and a missing closing quote makes the element
        // run to the end of the text.
        if (texto[i] == u'"') {
            ++i;
            while (i < n) {
                if (texto[i] == u'"') {
                    if (i + 1 < n && texto[i + 1] == u'"') {
                        elemento += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                elemento += texto[i++];
            }
        } else {
            // This loop may take no character when a separator stands first. The pass still moves
            // on, because that separator is consumed below.
            while (i < n && !brancoDaSerie(texto[i]) && texto[i] != separador)
                elemento += texto[i++];
        }
        elementos << elemento;
        pularBrancos();
        // Takes at most one separator, so the next one found starts an empty element of its own.
        if (i < n && texto[i] == separador) {
            ++i;
            pularBrancos();
            if (i >= n)
                elementos << QString(); // a separator at the end: a last, empty element
        }
    }
    return elementos;
}

QString EstaContidoNaSeriePostgres() { return QString::fromUtf8(kEstaContidoNaSeriePostgres); }

void RegistrarFuncaoEstaContidoNaSerie()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("EstaContidoNaSerie"), 2, [](db::FunctionCall &f) -> QVariant {
            const QVariant valor = f.arguments.value(0), serie = f.arguments.value(1);
            if (valor.isNull() || serie.isNull())
                return {};
            // The value is prepared once and each element as it is compared. Looking for B in "a,
            // b" gives 2; when the value is repeated, the first position wins.
            const QString procurado = comparavel(valor.toString());
            const QStringList elementos = LerSerie(serie.toString());
            for (qsizetype i = 0; i < elementos.size(); ++i)
                if (comparavel(elementos[i]) == procurado)
                    return qint64(i + 1);
            return qint64(0);
        });
    });
}

}
