// The server's side of the statements on PostgreSQL: the functions the translated statements
// call where PostgreSQL has no form of its own, and the database's own scalar functions. Each
// one answers as the helper of the same name answers on SQLite, so a statement gives the
// same result on both engines.
#include "database/EsquemaPostgres.h"
#include "database/procedures/Contabilidade.h"
#include "database/procedures/IntercambioContabil.h"
#include "database/procedures/SaldosContabeis.h"
#include "database/procedures/SaldosDoDemonstrativo.h"
#include "database/procedures/CustosDoProduto.h"
#include "database/procedures/Frota.h"
#include "database/procedures/FluxoDeCaixa.h"
#include "database/procedures/UltimoValorCampo.h"

namespace database {

namespace {

// Values as the server reads them, and CONVERT.
const char kValores[] = R"sql(
-- values as the server reads them
CREATE OR REPLACE FUNCTION public.tsql_number(t text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    s text := btrim(t, E' \t\n\r\f\v');
    x numeric;
BEGIN
    IF s !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]{1,3})?$' THEN
        RETURN NULL;
    END IF;
    x := s::numeric;
    -- beyond a float's range the server reads no number
    RETURN CASE WHEN abs(x) < 1.79e308 THEN x END;
END $$;
-- the default of a procedure's input that has none: a call that leaves it out is refused
CREATE OR REPLACE FUNCTION public.tsql_missing_parameter(routine text, parameter text, typed anyelement) RETURNS anyelement
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = pg_catalog.format('Procedure or function ''%s'' expects parameter ''%s'', which was not supplied.',
                                                      routine, parameter);
END $$;
CREATE OR REPLACE FUNCTION public.tsql_looks_like_date(t text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT t ~ '^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$'
$$;
-- two-digit years fall in the hundred years that begin fifty years before the current one
CREATE OR REPLACE FUNCTION public.tsql_year_of(y text) RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN length(y) <> 2 THEN y::integer ELSE (
        SELECT CASE WHEN r < f THEN r + 100 ELSE r END
        FROM (SELECT f, f - f % 100 + y::integer AS r
              FROM (SELECT extract(year FROM LOCALTIMESTAMP)::integer - 50 AS f) AS janela) AS ano) END
$$;
CREATE OR REPLACE FUNCTION public.tsql_make_date(y integer, mo integer, d integer, h text, mi text, s text, f text)
RETURNS timestamp LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    hh integer := coalesce(h::integer, 0);
    mm integer := coalesce(mi::integer, 0);
    ss integer := coalesce(s::integer, 0);
    ms integer := coalesce(left(f || '00', 3)::integer, 0);
BEGIN
    IF y < 1 OR mo < 1 OR mo > 12 OR d < 1 OR hh > 23 OR mm > 59 OR ss > 59
       OR d > extract(day FROM make_date(y, mo, 1) + INTERVAL '1 month' - INTERVAL '1 day') THEN
        RETURN NULL;
    END IF;
    RETURN make_timestamp(y, mo, d, hh, mm, ss + ms / 1000.0);
END $$;
-- 'YYYY-MM-DD[ HH:MM[:SS[.mmm]]]' (also with "T"), 'YYYYMMDD', 'DD/MM/YYYY[ HH:MM[:SS]]' and the
-- default style's 'Mai 10 2026  2:30PM'; a style forces its layout. None for anything else.
CREATE OR REPLACE FUNCTION public.tsql_parse_date(t text, style integer DEFAULT 0) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
DECLARE
    s text := btrim(t, E' \t\n\r\f\v');
    m text[];
    mes integer;
    h integer;
BEGIN
    IF s IS NULL THEN
        RETURN NULL;
    END IF;
    style := coalesce(style, 0);
    IF style IN (0, 120, 121, 23, 126) THEN
        m := regexp_match(s, '^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,7}))?)?)?$');
        IF m IS NOT NULL THEN
            RETURN public.tsql_make_date(m[1]::integer, m[2]::integer, m[3]::integer, m[4], m[5], m[6], m[7]);
        END IF;
    END IF;
    IF style IN (0, 100) THEN
        m := regexp_match(s, '^([A-Za-z]{3})\s+(\d{1,2})\s+(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2})(?:[.:](\d{1,3}))?)?\s*([AaPp][Mm])?)?$');
        IF m IS NOT NULL THEN
            mes := coalesce(array_position(ARRAY['jan','fev','mar','abr','mai','jun','jul','ago','set','out','nov','dez'], lower(m[1])),
                            array_position(ARRAY['jan','feb','mar','apr','may','jun','jul','aug','sep','oct','nov','dec'], lower(m[1])));
            IF mes IS NULL THEN
                RETURN NULL;
            END IF;
            h := coalesce(m[4]::integer, 0);
            IF m[8] IS NOT NULL THEN
                IF h < 1 OR h > 12 THEN
                    RETURN NULL;
                END IF;
                IF upper(m[8]) = 'PM' AND h < 12 THEN
                    h := h + 12;
                ELSIF upper(m[8]) = 'AM' AND h = 12 THEN
                    h := 0;
                END IF;
            END IF;
            RETURN public.tsql_make_date(m[3]::integer, mes, m[2]::integer, h::text, m[5], m[6], m[7]);
        END IF;
    END IF;
    IF style IN (0, 112) THEN
        m := regexp_match(s, '^(\d{4})(\d{2})(\d{2})(?: (\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,7}))?)?)?$');
        IF m IS NOT NULL THEN
            RETURN public.tsql_make_date(m[1]::integer, m[2]::integer, m[3]::integer, m[4], m[5], m[6], m[7]);
        END IF;
    END IF;
    IF style IN (0, 103, 104, 105, 3) THEN
        m := regexp_match(s, '^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2,4})(?: (\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,7}))?)?)?$');
        IF m IS NOT NULL THEN
            RETURN public.tsql_make_date(public.tsql_year_of(m[3]), m[2]::integer, m[1]::integer, m[4], m[5], m[6], m[7]);
        END IF;
    END IF;
    RETURN NULL;
END $$;
-- a date written in one of CONVERT's styles; empty for a style that has no such form
CREATE OR REPLACE FUNCTION public.tsql_date_style(d timestamp, style integer) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE style
        WHEN 0 THEN public.tsql_date_style(d, 100)
        WHEN 100 THEN (ARRAY['Jan','Fev','Mar','Abr','Mai','Jun','Jul','Ago','Set','Out','Nov','Dez'])[extract(month FROM d)::integer]
                      || ' ' || lpad(extract(day FROM d)::integer::text, 2) || ' ' || to_char(d, 'YYYY') || ' '
                      || lpad(((extract(hour FROM d)::integer + 11) % 12 + 1)::text, 2) || to_char(d, ':MI')
                      || CASE WHEN extract(hour FROM d) < 12 THEN 'AM' ELSE 'PM' END
        WHEN 1 THEN to_char(d, 'MM/DD/YY')
        WHEN 3 THEN to_char(d, 'DD/MM/YY')
        WHEN 101 THEN to_char(d, 'MM/DD/YYYY')
        WHEN 102 THEN to_char(d, 'YYYY.MM.DD')
        WHEN 103 THEN to_char(d, 'DD/MM/YYYY')
        WHEN 104 THEN to_char(d, 'DD.MM.YYYY')
        WHEN 105 THEN to_char(d, 'DD-MM-YYYY')
        WHEN 108 THEN to_char(d, 'HH24:MI:SS')
        WHEN 112 THEN to_char(d, 'YYYYMMDD')
        WHEN 114 THEN to_char(d, 'HH24:MI:SS:MS')
        WHEN 20 THEN to_char(d, 'YYYY-MM-DD HH24:MI:SS')
        WHEN 120 THEN to_char(d, 'YYYY-MM-DD HH24:MI:SS')
        WHEN 21 THEN to_char(d, 'YYYY-MM-DD HH24:MI:SS.MS')
        WHEN 121 THEN to_char(d, 'YYYY-MM-DD HH24:MI:SS.MS')
        WHEN 23 THEN to_char(d, 'YYYY-MM-DD')
        WHEN 126 THEN to_char(d, 'YYYY-MM-DD"T"HH24:MI:SS.MS')
        ELSE '' END
$$;
-- "NUMERIC(15,2)" as name, length (-1 for MAX, null when none) and scale
CREATE OR REPLACE FUNCTION public.tsql_type_spec(decl text, OUT name text, OUT len integer, OUT scale integer)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    m text[] := regexp_match(decl, '^\s*"?([A-Za-z_](?:[A-Za-z_ ]*[A-Za-z_])?)\s*(?:\(\s*(\d+|MAX)\s*(?:,\s*(\d+)\s*)?\))?"?\s*$', 'i');
BEGIN
    IF m IS NULL THEN
        name := lower(btrim(left(decl, 64)));
        RETURN;
    END IF;
    name := lower(m[1]);
    len := CASE WHEN m[2] IS NULL THEN NULL WHEN upper(m[2]) = 'MAX' THEN -1 ELSE m[2]::integer END;
    scale := m[3]::integer;
END $$;
-- A number with a fixed count of decimals, rounded half away from zero.
CREATE OR REPLACE FUNCTION public.tsql_fixed(x numeric, decimals integer) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT round(x, greatest(0, least(decimals, 38)))::text
$$;
-- CONVERT where PostgreSQL's own casts and to_char do not do it: the value read as text, as
-- the SQLite helper reads it; `source` is the value's declared type where the text follows it
CREATE OR REPLACE FUNCTION public.tsql_convert(type text, value text, style integer DEFAULT 0, source text DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    t record;
    src record;
    n text;
    s text;
    d timestamp;
    x numeric;
    comprimento integer;
    casas integer;
    precisao integer;
    moeda boolean;
    lo numeric;
    hi numeric;
    mostrado text;
BEGIN
    IF value IS NULL THEN
        RETURN NULL;
    END IF;
    style := coalesce(style, 0);
    t := public.tsql_type_spec(type);
    n := t.name;
    IF n LIKE '%char%' OR n IN ('text', 'ntext', 'sysname', 'uniqueidentifier', 'xml') THEN
        src := public.tsql_type_spec(coalesce(source, ''));
        moeda := src.name LIKE '%money%';
        IF moeda OR src.name = 'numeric' THEN
            -- a money has two decimals (four with style 2, grouped with style 1), a decimal its scale
            x := coalesce(public.tsql_number(value), 0);
            s := public.tsql_fixed(x, CASE WHEN moeda THEN CASE WHEN style = 2 THEN 4 ELSE 2 END ELSE greatest(0, coalesce(src.scale, 0)) END);
            IF moeda AND style = 1 THEN
                s := (regexp_match(s, '^-?'))[1] || rtrim(reverse(regexp_replace(reverse(split_part(ltrim(s, '-'), '.', 1)), '(\d{3})', '\1,', 'g')), ',')
                     || '.' || split_part(s, '.', 2);
            END IF;
            comprimento := coalesce(t.len, 30);
            IF comprimento > 0 AND length(s) > comprimento THEN
                RAISE EXCEPTION 'Arithmetic overflow error converting % to data type %.', CASE WHEN moeda THEN 'expression' ELSE 'numeric' END, n;
            END IF;
            IF comprimento > 0 AND n IN ('char', 'nchar') THEN
                s := rpad(s, comprimento);
            END IF;
            RETURN s;
        END IF;
        s := value;
        IF style <> 0 THEN
            d := public.tsql_parse_date(value);
            IF d IS NOT NULL THEN
                s := public.tsql_date_style(d, style);
                IF s = '' THEN
                    s := value;
                END IF;
            END IF;
        END IF;
        comprimento := coalesce(t.len, 30);
        IF comprimento > 8000 THEN
            RAISE EXCEPTION 'The size (%) given to the type ''%'' exceeds the maximum allowed for any data type (8000).', comprimento, n;
        END IF;
        IF comprimento > 0 THEN
            s := left(s, comprimento);
            IF n IN ('char', 'nchar') THEN
                s := rpad(s, comprimento);
            END IF;
        END IF;
        RETURN s;
    END IF;
    IF n IN ('datetime', 'smalldatetime', 'date', 'datetime2', 'time') THEN
        d := public.tsql_parse_date(value, style);
        IF d IS NULL THEN
            RAISE EXCEPTION 'Falha ao converter o texto ''%'' para data', value;
        END IF;
        IF d < TIMESTAMP '1753-01-01' OR d >= TIMESTAMP '10000-01-01' THEN
            RAISE EXCEPTION 'Falha ao converter o texto ''%'' para data', value;
        END IF;
        IF n = 'date' THEN
            RETURN to_char(d, 'YYYY-MM-DD');
        ELSIF n = 'time' THEN
            RETURN to_char(d, 'HH24:MI:SS.MS');
        ELSIF n = 'smalldatetime' THEN
            -- to the nearest minute, half a minute going up
            d := date_trunc('minute', d) + CASE WHEN extract(second FROM d) >= 30 THEN INTERVAL '1 minute' ELSE INTERVAL '0' END;
            RETURN to_char(d, 'YYYY-MM-DD HH24:MI:SS');
        END IF;
        RETURN to_char(d, 'YYYY-MM-DD HH24:MI:SS.MS');
    END IF;
    -- numbers
    x := public.tsql_number(value);
    IF x IS NULL THEN
        d := CASE WHEN public.tsql_looks_like_date(value) THEN public.tsql_parse_date(value) END;
        IF d IS NULL THEN
            RAISE EXCEPTION 'Falha ao converter o valor ''%'' para o tipo %', value, n;
        END IF;
        -- days since 1900-01-01, the fraction being the time
        x := (d::date - DATE '1900-01-01') + extract(epoch FROM d - date_trunc('day', d)) / 86400;
    END IF;
    IF n = 'bit' THEN
        RETURN CASE WHEN x <> 0 THEN '1' ELSE '0' END;
    END IF;
    IF n IN ('int', 'integer', 'bigint', 'smallint', 'tinyint') THEN
        mostrado := CASE WHEN n = 'integer' THEN 'int' ELSE n END;
        lo := CASE n WHEN 'tinyint' THEN 0 WHEN 'smallint' THEN -32768 WHEN 'bigint' THEN -9223372036854775808 ELSE -2147483648 END;
        hi := CASE n WHEN 'tinyint' THEN 255 WHEN 'smallint' THEN 32767 WHEN 'bigint' THEN 9223372036854775807 ELSE 2147483647 END;
        x := trunc(x);
        IF x < lo OR x > hi THEN
            RAISE EXCEPTION 'Arithmetic overflow error converting expression to data type %.', mostrado;
        END IF;
        RETURN x::text;
    END IF;
    IF n IN ('float', 'real') THEN
        RETURN x::double precision::text;
    END IF;
    moeda := n LIKE '%money%';
    IF moeda THEN
        casas := 4;
        precisao := 19;
    ELSE
        casas := coalesce(t.scale, 0);   -- NUMERIC(p) keeps no decimals
        precisao := CASE WHEN t.len > 0 THEN least(t.len, 38) ELSE 18 END;
    END IF;
    IF casas > 38 OR casas > precisao THEN
        RAISE EXCEPTION 'The scale (%) for column ''%'' must be within the range 0 to %.', casas, n, precisao;
    END IF;
    x := round(x, casas);
    -- the digits before the point are the precision less the scale
    IF abs(x) >= power(10::numeric, precisao - casas) THEN
        RAISE EXCEPTION 'Arithmetic overflow error converting expression to data type %.', CASE WHEN moeda THEN 'money' ELSE 'numeric' END;
    END IF;
    RETURN x::text;
END $$;
)sql";

// "+" and "-" of unknown operands, STR, CHARINDEX, ROUND, ISNUMERIC, ISDATE, DATENAME.
const char kExpressoes[] = R"sql(
-- "+" and "-" where the statement does not tell the operands' types: numbers add (an int
-- and an int stay an int), texts join, a date moves by days; two dates are days apart
CREATE OR REPLACE FUNCTION public.tsql_add(a integer, b integer) RETURNS integer LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION public.tsql_add(a smallint, b smallint) RETURNS integer LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a::integer + b $$;
CREATE OR REPLACE FUNCTION public.tsql_add(a bigint, b bigint) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION public.tsql_add(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION public.tsql_add(a double precision, b double precision) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION public.tsql_add(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a || b $$;
-- a date moved beyond the server's dates (1753-01-01 to 9999-12-31) is an error, as there
CREATE OR REPLACE FUNCTION public.tsql_date_checked(d timestamp) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
    IF d < TIMESTAMP '1753-01-01' OR d >= TIMESTAMP '10000-01-01' THEN
        RAISE EXCEPTION 'Adding a value to a ''datetime'' column caused an overflow.';
    END IF;
    RETURN d;
END $$;
CREATE OR REPLACE FUNCTION public.tsql_add(a timestamp, b numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT public.tsql_date_checked(a + b * INTERVAL '1 day')
$$;
CREATE OR REPLACE FUNCTION public.tsql_add(a numeric, b timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT public.tsql_date_checked(b + a * INTERVAL '1 day')
$$;
CREATE OR REPLACE FUNCTION public.tsql_text_number(t text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    x numeric := public.tsql_number(t);
BEGIN
    IF x IS NULL THEN
        RAISE EXCEPTION 'Falha ao converter o valor ''%'' para número', t;
    END IF;
    RETURN x;
END $$;
-- a text and a number: the text is read as a number
CREATE OR REPLACE FUNCTION public.tsql_add(a text, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.tsql_text_number(a) + b $$;
CREATE OR REPLACE FUNCTION public.tsql_add(a numeric, b text) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a + public.tsql_text_number(b) $$;
CREATE OR REPLACE FUNCTION public.tsql_sub(a integer, b integer) RETURNS integer LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION public.tsql_sub(a smallint, b smallint) RETURNS integer LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a::integer - b $$;
CREATE OR REPLACE FUNCTION public.tsql_sub(a bigint, b bigint) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION public.tsql_sub(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION public.tsql_sub(a double precision, b double precision) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION public.tsql_sub(a timestamp, b numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT public.tsql_date_checked(a - b * INTERVAL '1 day')
$$;
CREATE OR REPLACE FUNCTION public.tsql_sub(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT extract(epoch FROM a - b) / 86400
$$;
CREATE OR REPLACE FUNCTION public.tsql_sub(a text, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.tsql_text_number(a) - b $$;
CREATE OR REPLACE FUNCTION public.tsql_sub(a numeric, b text) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a - public.tsql_text_number(b) $$;
-- two texts: days between two dates, otherwise the difference of two numbers
CREATE OR REPLACE FUNCTION public.tsql_sub(a text, b text) RETURNS numeric LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    x timestamp;
    y timestamp;
BEGIN
    IF public.tsql_looks_like_date(a) AND public.tsql_looks_like_date(b) THEN
        x := public.tsql_parse_date(a);
        y := public.tsql_parse_date(b);
        IF x IS NOT NULL AND y IS NOT NULL THEN
            RETURN public.tsql_sub(x, y);
        END IF;
    END IF;
    RETURN public.tsql_text_number(a) - public.tsql_text_number(b);
END $$;

-- a negative number keeps its sign when it rounds to zero, as STR writes it
CREATE OR REPLACE FUNCTION public.tsql_str_digits(v numeric, decimals integer) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT CASE WHEN v < 0 AND round(v, decimals) = 0 THEN '-' ELSE '' END || public.tsql_fixed(v, decimals)
$$;
-- STR: right-aligned in `len` characters; the decimals give way first, then the number
-- does not fit and is written as asterisks
CREATE OR REPLACE FUNCTION public.tsql_str(x double precision, len integer DEFAULT 10, decimals integer DEFAULT 0) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    v numeric;
    s text;
    inteiro integer;
BEGIN
    IF len <= 0 OR len > 8000 OR decimals < 0 OR x = 'NaN'::double precision THEN
        RETURN NULL;
    END IF;
    IF x IN ('Infinity'::double precision, '-Infinity'::double precision) THEN
        RETURN repeat('*', len);
    END IF;
    v := x::numeric;
    s := public.tsql_str_digits(v, least(decimals, 16));
    IF length(s) > len THEN
        inteiro := coalesce(nullif(strpos(s, '.'), 0) - 1, length(s));
        IF inteiro > len THEN
            RETURN repeat('*', len);
        END IF;
        s := public.tsql_str_digits(v, greatest(0, least(len - inteiro - 1, 16)));
        IF length(s) > len THEN
            s := public.tsql_str_digits(v, 0);
        END IF;
    END IF;
    RETURN lpad(s, len);
END $$;
CREATE OR REPLACE FUNCTION public.tsql_str(x text, len integer DEFAULT 10, decimals integer DEFAULT 0) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.tsql_str(public.tsql_text_number(x)::double precision, len, decimals) $$;

-- a LIKE pattern of the server (%, _, [abc], [a-c], [^a], an escape character) as an anchored
-- regular expression, for a pattern the statement knows only when it runs
CREATE OR REPLACE FUNCTION public.tsql_like_regex(p text, esc text DEFAULT '') RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    special constant text := '.^$*+?()[]{}|\-';
    e constant text := CASE WHEN length(esc) = 1 THEN esc END;
    n constant integer := length(p);
    saida text := '^';
    i integer := 1;
    c text;
    fim integer;
    conjunto text;
BEGIN
    IF p IS NULL THEN
        RETURN NULL;
    END IF;
    WHILE i <= n LOOP
        c := substr(p, i, 1);
        IF c = e AND i < n THEN
            i := i + 1;
            c := substr(p, i, 1);
            saida := saida || CASE WHEN strpos(special, c) > 0 THEN '\' || c ELSE c END;
        ELSIF c = '%' THEN
            saida := saida || '.*';
        ELSIF c = '_' THEN
            saida := saida || '.';
        ELSIF c = '[' AND strpos(substr(p, i + 2), ']') > 0 THEN
            fim := i + 1 + strpos(substr(p, i + 2), ']');
            conjunto := substr(p, i + 1, fim - i - 1);
            saida := saida || '[';
            IF left(conjunto, 1) = '^' THEN
                saida := saida || '^';
                conjunto := substr(conjunto, 2);
            END IF;
            saida := saida || regexp_replace(conjunto, '([\\\[\]])', '\\\1', 'g') || ']';
            i := fim;
        ELSE
            saida := saida || CASE WHEN strpos(special, c) > 0 THEN '\' || c ELSE c END;
        END IF;
        i := i + 1;
    END LOOP;
    RETURN saida || '$';
END $$;

-- CHARINDEX from a position, without case or accents; folding keeps every character where it was
CREATE OR REPLACE FUNCTION public.charindex(what text, texto text, inicio integer) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    p integer;
    de integer := greatest(1, inicio);
BEGIN
    IF what = '' THEN
        RETURN 0;
    END IF;
    p := strpos(substr(public.tessela_fold(texto COLLATE "C") COLLATE "C", de), public.tessela_fold(what COLLATE "C") COLLATE "C");
    RETURN CASE WHEN p = 0 THEN 0 ELSE p + de - 1 END;
END $$;

-- ROUND with a third argument not written as a number: other than 0, it truncates
CREATE OR REPLACE FUNCTION public.tsql_round(x numeric, digits integer, f numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN x IS NULL OR digits IS NULL THEN NULL
                WHEN coalesce(f, 0) <> 0 THEN trunc(x, digits) ELSE round(x, digits) END
$$;
-- a third argument of unknown type, (SELECT NULL) or a text, is read as a number
CREATE OR REPLACE FUNCTION public.tsql_round(x numeric, digits integer, f text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT public.tsql_round(x, digits, public.tsql_number(f))
$$;

CREATE OR REPLACE FUNCTION public.tsql_isnumeric(t text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN public.tsql_number(t) IS NULL THEN 0 ELSE 1 END
$$;
CREATE OR REPLACE FUNCTION public.tsql_isdate(t text) RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN public.tsql_parse_date(t) IS NULL THEN 0 ELSE 1 END
$$;

-- DATENAME in the session's language (brazilian); the other parts as their numbers
CREATE OR REPLACE FUNCTION public.tsql_datename(parte text, d timestamp) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT CASE lower(parte)
        WHEN 'month' THEN (ARRAY['Janeiro','Fevereiro','Março','Abril','Maio','Junho','Julho','Agosto','Setembro','Outubro',
                                 'Novembro','Dezembro'])[extract(month FROM d)::integer]
        WHEN 'weekday' THEN (ARRAY['Domingo','Segunda-Feira','Terça-Feira','Quarta-Feira','Quinta-Feira','Sexta-Feira',
                                   'Sábado'])[extract(dow FROM d)::integer + 1]
        WHEN 'year' THEN extract(year FROM d)::integer::text
        WHEN 'quarter' THEN extract(quarter FROM d)::integer::text
        WHEN 'dayofyear' THEN extract(doy FROM d)::integer::text
        WHEN 'day' THEN extract(day FROM d)::integer::text
        -- weeks begin on Sunday; 1899-12-31 was one
        WHEN 'week' THEN (floor((d::date - DATE '1899-12-31') / 7.0) - floor((date_trunc('year', d)::date - DATE '1899-12-31') / 7.0) + 1)::integer::text
        WHEN 'hour' THEN extract(hour FROM d)::integer::text
        WHEN 'minute' THEN extract(minute FROM d)::integer::text
        WHEN 'second' THEN floor(extract(second FROM d))::integer::text
        WHEN 'millisecond' THEN (floor(extract(milliseconds FROM d))::integer % 1000)::text
        ELSE '' END
$$;
)sql";

// FORMAT, the catalogue and the session.
const char kFormatoECatalogo[] = R"sql(
-- FORMAT for the patterns and cultures the program writes (pt-BR, the session's language, and
-- en-US): the standard numbers N, C, D and F, custom patterns of "#", "0", "," and ".", the
-- standard dates "d" and "D" and custom date patterns. Anything else is refused.
CREATE OR REPLACE FUNCTION public.tsql_format_culture(culture text, OUT decimal_sep text, OUT group_sep text, OUT en boolean)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    IF culture IS NULL OR lower(culture) = 'pt-br' THEN
        decimal_sep := ',';
        group_sep := '.';
        en := false;
    ELSIF lower(culture) = 'en-us' THEN
        decimal_sep := '.';
        group_sep := ',';
        en := true;
    ELSE
        RAISE EXCEPTION 'FORMAT: a cultura ''%'' não é suportada', culture;
    END IF;
END $$;
CREATE OR REPLACE FUNCTION public.tsql_group(whole text, sep text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT reverse(regexp_replace(reverse(whole), '(\d{3})(?=\d)', '\1' || reverse(sep), 'g'))
$$;
CREATE OR REPLACE FUNCTION public.tsql_pad(v integer, width integer) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT lpad(v::text, greatest(width, length(v::text)), '0')
$$;
CREATE OR REPLACE FUNCTION public.tsql_format(value numeric, pattern text, culture text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    c record;
    m text[];
    kind text;
    casas integer;
    digitos text;
    inteiro text;
    fracao text;
    numero text;
    negativo boolean;
    parte_inteira text;
    parte_decimal text;
    min_inteiro integer;
    min_casas integer;
BEGIN
    IF value IS NULL OR pattern IS NULL THEN
        RETURN NULL;
    END IF;
    c := public.tsql_format_culture(culture);
    m := regexp_match(pattern, '^([NnCcDdFf])(\d{1,2})?$');
    IF m IS NOT NULL THEN
        kind := upper(m[1]);
        IF kind = 'D' THEN
            -- for whole numbers only: NULL for any other
            IF value <> trunc(value) THEN
                RETURN NULL;
            END IF;
            RETURN CASE WHEN value < 0 THEN '-' ELSE '' END || lpad(abs(value)::text, greatest(coalesce(m[2]::integer, 0), length(abs(value)::text)), '0');
        END IF;
        casas := coalesce(m[2]::integer, 2);
        digitos := round(abs(value), casas)::text;
        inteiro := split_part(digitos, '.', 1);
        fracao := split_part(digitos, '.', 2);
        IF kind <> 'F' THEN
            inteiro := public.tsql_group(inteiro, c.group_sep);
        END IF;
        numero := inteiro || CASE WHEN fracao = '' THEN '' ELSE c.decimal_sep || fracao END;
        negativo := value < 0 AND round(abs(value), casas) <> 0;
        IF kind = 'C' THEN
            numero := CASE WHEN c.en THEN '$' ELSE 'R$ ' END || numero;
            IF negativo THEN
                RETURN CASE WHEN c.en THEN '(' || numero || ')' ELSE '-' || numero END;
            END IF;
            RETURN numero;
        END IF;
        RETURN CASE WHEN negativo THEN '-' ELSE '' END || numero;
    END IF;
    IF pattern !~ '^[#0,]*(\.[#0]*)?$' OR pattern !~ '[#0]' THEN
        RAISE EXCEPTION 'FORMAT: o padrão ''%'' não se aplica a números', pattern;
    END IF;
    parte_inteira := split_part(pattern, '.', 1);
    parte_decimal := CASE WHEN strpos(pattern, '.') > 0 THEN split_part(pattern, '.', 2) ELSE '' END;
    -- a comma that stands beside no placeholder scales by thousands: not done
    IF parte_inteira LIKE ',%' OR parte_inteira LIKE '%,' THEN
        RAISE EXCEPTION 'FORMAT: o padrão ''%'' não é suportado', pattern;
    END IF;
    min_inteiro := length(parte_inteira) - length(replace(parte_inteira, '0', ''));
    min_casas := length(parte_decimal) - strpos(reverse(parte_decimal), '0') + 1;
    IF strpos(parte_decimal, '0') = 0 THEN
        min_casas := 0;
    END IF;
    digitos := round(abs(value), length(parte_decimal))::text;
    inteiro := split_part(digitos, '.', 1);
    fracao := split_part(digitos, '.', 2);
    WHILE length(fracao) > min_casas AND right(fracao, 1) = '0' LOOP
        fracao := left(fracao, -1);
    END LOOP;
    IF inteiro = '0' AND min_inteiro = 0 THEN
        inteiro := '';
    END IF;
    inteiro := lpad(inteiro, greatest(min_inteiro, length(inteiro)), '0');
    IF strpos(parte_inteira, ',') > 0 THEN
        inteiro := public.tsql_group(inteiro, c.group_sep);
    END IF;
    numero := inteiro || CASE WHEN fracao = '' THEN '' ELSE c.decimal_sep || fracao END;
    RETURN CASE WHEN value < 0 AND round(abs(value), length(parte_decimal)) <> 0 THEN '-' ELSE '' END || numero;
END $$;
CREATE OR REPLACE FUNCTION public.tsql_format(value double precision, pattern text, culture text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT public.tsql_format(value::numeric, pattern, culture) $$;
CREATE OR REPLACE FUNCTION public.tsql_format(value timestamp, pattern text, culture text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    c record;
    p text;
    out text := '';
    i integer := 1;
    j integer;
    ch text;
    n integer;
    campos integer := 0;
    meses text[];
    meses_curtos text[];
    dias text[];
    dias_curtos text[];
BEGIN
    IF value IS NULL OR pattern IS NULL THEN
        RETURN NULL;
    END IF;
    c := public.tsql_format_culture(culture);
    IF c.en THEN
        meses := ARRAY['January','February','March','April','May','June','July','August','September','October','November','December'];
        meses_curtos := ARRAY['Jan','Feb','Mar','Apr','May','Jun','Jul','Aug','Sep','Oct','Nov','Dec'];
        dias := ARRAY['Sunday','Monday','Tuesday','Wednesday','Thursday','Friday','Saturday'];
        dias_curtos := ARRAY['Sun','Mon','Tue','Wed','Thu','Fri','Sat'];
    ELSE
        meses := ARRAY['janeiro','fevereiro','março','abril','maio','junho','julho','agosto','setembro','outubro','novembro','dezembro'];
        meses_curtos := ARRAY['jan','fev','mar','abr','mai','jun','jul','ago','set','out','nov','dez'];
        dias := ARRAY['domingo','segunda-feira','terça-feira','quarta-feira','quinta-feira','sexta-feira','sábado'];
        dias_curtos := ARRAY['dom','seg','ter','qua','qui','sex','sáb'];
    END IF;
    p := CASE pattern WHEN 'd' THEN CASE WHEN c.en THEN 'M/d/yyyy' ELSE 'dd/MM/yyyy' END
                      WHEN 'D' THEN CASE WHEN c.en THEN 'dddd, MMMM d, yyyy' ELSE 'dddd, d'' de ''MMMM'' de ''yyyy' END
                      ELSE pattern END;
    WHILE i <= length(p) LOOP
        ch := substr(p, i, 1);
        IF ch IN ('''', '"') THEN
            j := strpos(substr(p, i + 1), ch);
            IF j = 0 THEN
                RAISE EXCEPTION 'FORMAT: o padrão ''%'' não é suportado', pattern;
            END IF;
            out := out || substr(p, i + 1, j - 1);
            i := i + j + 1;
            CONTINUE;
        END IF;
        IF ch = '\' AND i < length(p) THEN
            out := out || substr(p, i + 1, 1);
            i := i + 2;
            CONTINUE;
        END IF;
        IF ch ~ '^[[:alpha:]]$' THEN
            n := 1;
            WHILE substr(p, i + n, 1) = ch LOOP
                n := n + 1;
            END LOOP;
            IF NOT ((ch = 'd' AND n <= 4) OR (ch = 'M' AND n <= 4) OR (ch = 'y' AND n IN (2, 4))
                    OR (ch IN ('H', 'h', 'm', 's') AND n <= 2) OR (ch = 'f' AND n <= 3)) THEN
                RAISE EXCEPTION 'FORMAT: o padrão ''%'' não se aplica a datas', pattern;
            END IF;
            out := out || CASE
                WHEN ch = 'd' AND n <= 2 THEN public.tsql_pad(extract(day FROM value)::integer, n)
                WHEN ch = 'd' AND n = 3 THEN dias_curtos[extract(dow FROM value)::integer + 1]
                WHEN ch = 'd' THEN dias[extract(dow FROM value)::integer + 1]
                WHEN ch = 'M' AND n <= 2 THEN public.tsql_pad(extract(month FROM value)::integer, n)
                WHEN ch = 'M' AND n = 3 THEN meses_curtos[extract(month FROM value)::integer]
                WHEN ch = 'M' THEN meses[extract(month FROM value)::integer]
                WHEN ch = 'y' AND n = 2 THEN lpad((extract(year FROM value)::integer % 100)::text, 2, '0')
                WHEN ch = 'y' THEN public.tsql_pad(extract(year FROM value)::integer, 4)
                WHEN ch = 'H' THEN public.tsql_pad(extract(hour FROM value)::integer, n)
                WHEN ch = 'h' THEN public.tsql_pad((extract(hour FROM value)::integer + 11) % 12 + 1, n)
                WHEN ch = 'm' THEN public.tsql_pad(extract(minute FROM value)::integer, n)
                WHEN ch = 's' THEN public.tsql_pad(floor(extract(second FROM value))::integer, n)
                ELSE left(to_char(value, 'MS'), n) END;
            campos := campos + 1;
            i := i + n;
            CONTINUE;
        END IF;
        IF strpos(' /-:.,', ch) = 0 THEN
            RAISE EXCEPTION 'FORMAT: o padrão ''%'' não se aplica a datas', pattern;
        END IF;
        out := out || ch;
        i := i + 1;
    END LOOP;
    IF campos = 0 THEN
        RAISE EXCEPTION 'FORMAT: o padrão ''%'' não se aplica a datas', pattern;
    END IF;
    RETURN out;
END $$;
-- a text: a date when it looks like one, otherwise a number
CREATE OR REPLACE FUNCTION public.tsql_format(value text, pattern text, culture text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    x numeric;
BEGIN
    IF value IS NULL OR pattern IS NULL THEN
        RETURN NULL;
    END IF;
    IF public.tsql_looks_like_date(btrim(value)) THEN
        RETURN public.tsql_format(public.tsql_parse_date(value), pattern, culture);
    END IF;
    x := public.tsql_number(value);
    IF x IS NULL THEN
        RAISE EXCEPTION 'Argument data type varchar is invalid for argument 1 of format function.';
    END IF;
    RETURN public.tsql_format(x, pattern, culture);
END $$;

-- The id of an object: FNV-1a over the UTF-8 of its folded name, as the catalogue views
-- and the SQLite engine compute it, so it is the same in every run and on every engine.
CREATE OR REPLACE FUNCTION public.tsql_object_id(name text) RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    bytes bytea := convert_to(public.tessela_fold(name), 'UTF8');
    h bigint := 2166136261;
BEGIN
    FOR i IN 0 .. length(bytes) - 1 LOOP
        h := ((h # get_byte(bytes, i)) * 16777619) & 4294967295;
    END LOOP;
    RETURN ((h & 2147483647) | 1)::integer;
END $$;
-- OBJECT_ID: tables, views, triggers and routines of the session's databases (the temporary ones
-- for a name with "#"), then the named keys of their tables; an id only for what exists
CREATE OR REPLACE FUNCTION public.object_id(full_name text, wanted_type text DEFAULT NULL) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    partes text[] := ARRAY[]::text[];
    atual text := '';
    fecha text := '';
    ch text;
    nome text;
    banco text := '';
    tipo text := upper(btrim(coalesce(wanted_type, '')));
    temporario boolean;
    achado text;
BEGIN
    IF full_name IS NULL THEN
        RETURN NULL;
    END IF;
    FOR i IN 1 .. length(full_name) LOOP
        ch := substr(full_name, i, 1);
        IF fecha <> '' THEN
            IF ch = fecha THEN fecha := ''; ELSE atual := atual || ch; END IF;
        ELSIF ch = '[' THEN fecha := ']';
        ELSIF ch = '"' THEN fecha := '"';
        ELSIF ch = '.' THEN partes := partes || atual; atual := '';
        ELSE atual := atual || ch;
        END IF;
    END LOOP;
    partes := partes || btrim(atual);
    nome := partes[array_length(partes, 1)];
    IF array_length(partes, 1) >= 3 THEN
        banco := partes[1];
    END IF;
    temporario := nome LIKE '#%' OR lower(banco) = 'tempdb';
    SELECT o.name INTO achado FROM (
        SELECT c.relname::text AS name, CASE c.relkind WHEN 'v' THEN 'V' ELSE 'U' END AS xtype, n.oid AS ns, n.nspname::text AS nsp
        FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p', 'v')
        UNION ALL
        SELECT t.tgname::text, 'TR', n.oid, n.nspname::text FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid
        JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE NOT t.tgisinternal
        UNION ALL
        -- what an operator's routines made, a trigger under its own name (its function per event);
        -- apart, so that the name is folded only for the session's own schemas
        SELECT * FROM (SELECT CASE WHEN p.prorettype = 'pg_catalog.trigger'::pg_catalog.regtype
                    THEN regexp_replace(p.proname::text, '\$(insert|update|delete)$', '') ELSE p.proname::text END,
               CASE WHEN p.prokind = 'p' THEN 'P' WHEN p.prorettype = 'pg_catalog.trigger'::pg_catalog.regtype THEN 'TR' ELSE 'FN' END,
               n.oid, n.nspname::text
        FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
        WHERE p.prokind IN ('p', 'f') AND n.nspname <> 'public' AND n.nspname = ANY (current_schemas(false)) OFFSET 0) AS r) AS o
    WHERE public.tessela_fold(o.name COLLATE "C") COLLATE "C" = public.tessela_fold(nome COLLATE "C") COLLATE "C"
      AND (tipo = '' OR tipo = o.xtype)
      AND CASE WHEN temporario THEN o.ns = pg_catalog.pg_my_temp_schema() ELSE o.nsp = ANY (current_schemas(false)) END
    -- a named database picks its own schema when there is one
    ORDER BY CASE WHEN banco <> '' AND public.tessela_fold(o.nsp COLLATE "C") COLLATE "C" = public.tessela_fold(banco COLLATE "C") COLLATE "C"
                  THEN 0 ELSE 1 END,
             array_position(current_schemas(false), o.nsp)
    LIMIT 1;
    IF achado IS NULL AND NOT temporario AND tipo IN ('', 'F', 'PK') THEN
        SELECT k.conname::text INTO achado FROM pg_catalog.pg_constraint k
        JOIN pg_catalog.pg_class c ON c.oid = k.conrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
        WHERE k.contype IN ('f', 'p') AND n.nspname = ANY (current_schemas(false))
          AND (tipo = '' OR tipo = CASE k.contype WHEN 'f' THEN 'F' ELSE 'PK' END)
          AND public.tessela_fold(k.conname::text COLLATE "C") COLLATE "C" = public.tessela_fold(nome COLLATE "C") COLLATE "C"
        ORDER BY array_position(current_schemas(false), n.nspname::text)
        LIMIT 1;
    END IF;
    RETURN public.tsql_object_id(achado);
END $$;
-- A column's type as the server's catalogue reports it, from PostgreSQL's format_type():
-- its id, its length (-1 for the unbounded texts), precision, scale and name
CREATE OR REPLACE FUNCTION public.tsql_typeinfo(pg_type text, what text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    m text[] := regexp_match(pg_type, '^([a-z ]+?)(?:\((\d+)(?:,(\d+))?\))?( without time zone)?$');
    base text := coalesce(m[1], pg_type);
    a integer := m[2]::integer;
    b integer := m[3]::integer;
BEGIN
    IF lower(what) = 'id' THEN
        RETURN CASE base WHEN 'integer' THEN 56 WHEN 'character varying' THEN 167 WHEN 'character' THEN 175 WHEN 'text' THEN 167
            WHEN 'timestamp' THEN CASE WHEN a = 3 THEN 61 ELSE 42 END WHEN 'date' THEN 40 WHEN 'numeric' THEN 108
            WHEN 'double precision' THEN 62 WHEN 'real' THEN 59 WHEN 'smallint' THEN 52 WHEN 'bigint' THEN 127
            WHEN 'bytea' THEN 165 WHEN 'uuid' THEN 36 WHEN 'time' THEN 41 END;
    ELSIF lower(what) = 'length' THEN
        RETURN CASE WHEN base IN ('character varying', 'character') THEN coalesce(a, CASE WHEN base = 'character' THEN 1 ELSE -1 END)
                    WHEN base IN ('text', 'bytea') THEN -1 END;
    ELSIF lower(what) = 'precision' THEN
        RETURN CASE base WHEN 'numeric' THEN coalesce(a, 18) WHEN 'integer' THEN 10 WHEN 'double precision' THEN 53 END;
    ELSIF lower(what) = 'scale' THEN
        RETURN CASE base WHEN 'numeric' THEN coalesce(b, 0) WHEN 'integer' THEN 0 END;
    END IF;
    RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION public.tsql_typeinfo_name(pg_type text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT CASE (regexp_match(pg_type, '^([a-z ]+?)(?:\(.*\))?( without time zone)?$'))[1]
        WHEN 'integer' THEN 'int' WHEN 'character varying' THEN 'varchar' WHEN 'character' THEN 'char' WHEN 'text' THEN 'varchar'
        WHEN 'timestamp' THEN CASE WHEN pg_type LIKE 'timestamp(3)%' THEN 'datetime' ELSE 'datetime2' END WHEN 'date' THEN 'date'
        WHEN 'numeric' THEN 'numeric' WHEN 'double precision' THEN 'float' WHEN 'real' THEN 'real' WHEN 'smallint' THEN 'smallint'
        WHEN 'bigint' THEN 'bigint' WHEN 'bytea' THEN 'varbinary' WHEN 'uuid' THEN 'uniqueidentifier' WHEN 'time' THEN 'time'
        ELSE pg_type END
$$;
-- the session's login and database (its first schema); of an id, none
CREATE OR REPLACE FUNCTION public.suser_sname() RETURNS text LANGUAGE sql STABLE AS $$ SELECT session_user::text $$;
CREATE OR REPLACE FUNCTION public.suser_sname(sid text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT NULL::text $$;
CREATE OR REPLACE FUNCTION public.suser_sname(sid anyelement) RETURNS text LANGUAGE sql STABLE AS $$ SELECT NULL::text $$;
CREATE OR REPLACE FUNCTION public.db_name() RETURNS text LANGUAGE sql STABLE AS $$ SELECT (current_schemas(false))[1]::text $$;
CREATE OR REPLACE FUNCTION public.db_name(id text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT NULL::text $$;
CREATE OR REPLACE FUNCTION public.db_name(id anyelement) RETURNS text LANGUAGE sql STABLE AS $$ SELECT NULL::text $$;
)sql";

// The functions here that read tables are written in plpgsql, which resolves table names when a
// call runs, so they can be created before the tables exist; a LANGUAGE sql body is checked at
// creation by default, so it must follow the functions it calls. Text overloads turn their date
// into a timestamp and hand over to the main form. DigitoNossoNumero('123') sums 3*9 + 2*8 + 1*7 =
// 50, and 50 modulo 11 gives '6'. FAdicionaDiasUteis steps before it tests: one day after a Friday
// is Monday, unless FERIADOS holds that Monday, and zero days returns the date itself, even on a
// Sunday.
const char kDoBanco[] = R"sql(
-- The database's own functions. They read the tables of the session's databases, found by
-- the search path, as the same functions read the connection's database on SQLite.
-- A date as these functions take it: a date, a text date, or days since 1900-01-01.
CREATE OR REPLACE FUNCTION public.tsql_date_arg(v text) RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
DECLARE
    x numeric;
BEGIN
    IF v IS NULL THEN
        RETURN NULL;
    END IF;
    x := public.tsql_number(v);
    IF x IS NOT NULL THEN
        IF x < -53690 OR x >= 2958464 THEN
            RETURN NULL;
        END IF;
        RETURN TIMESTAMP '1900-01-01' + x * INTERVAL '1 day';
    END IF;
    RETURN public.tsql_parse_date(v);
END $$;
-- the plan of accounts valid at a date: the last one that starts on or before it; on the same
-- first day the higher number
CREATE OR REPLACE FUNCTION public."ObterNUMPLC"(data timestamp) RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE
    plano integer;
BEGIN
    IF data IS NULL OR to_regclass('"LCBA1Hdr"') IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT "NUMPLC" FROM "LCBA1Hdr" WHERE "NUMPLC" IS NOT NULL AND "Data" IS NOT NULL AND "Data" <= $1 '
            'ORDER BY "Data" DESC, "NUMPLC" DESC LIMIT 1' INTO plano USING data;
    RETURN plano;
END $$;
CREATE OR REPLACE FUNCTION public."ObterNUMPLC"(data text) RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE
    d timestamp := public.tsql_date_arg(data);
BEGIN
    IF data IS NULL THEN
        RETURN NULL;
    END IF;
    IF d IS NULL THEN
        RAISE EXCEPTION 'ObterNUMPLC: data inválida';
    END IF;
    RETURN public."ObterNUMPLC"(d);
END $$;
CREATE OR REPLACE FUNCTION public."ObterNUMPLC"(data double precision) RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT public."ObterNUMPLC"(data::text)
$$;
-- the check digit of an NF-e key: modulo 11 over its 43 digits, weights 2 to 9 from the right
CREATE OR REPLACE FUNCTION public."DacMod11NFe"(chave text) RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    c text := btrim(chave, E' \t\n\r\f\v');
    soma integer := 0;
    peso integer := 2;
    resto integer;
BEGIN
    IF c !~ '^[0-9]{43}$' THEN
        RETURN NULL;
    END IF;
    FOR i IN REVERSE 43 .. 1 LOOP
        soma := soma + substr(c, i, 1)::integer * peso;
        peso := CASE WHEN peso = 9 THEN 2 ELSE peso + 1 END;
    END LOOP;
    resto := soma % 11;
    RETURN CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END::text;
END $$;
-- the next birthday from a date (without one the nearest to today), a 29 February kept on the
-- month's last day
CREATE OR REPLACE FUNCTION public."BuscaAniversario"(nascimento text, referencia text DEFAULT NULL) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
DECLARE
    n date := public.tsql_date_arg(nascimento)::date;
    r date;
    a date;
    perto date;
    y integer;
BEGIN
    IF n IS NULL THEN
        RETURN NULL;
    END IF;
    IF referencia IS NULL THEN
        FOR y IN extract(year FROM CURRENT_DATE)::integer - 1 .. extract(year FROM CURRENT_DATE)::integer + 1 LOOP
            a := make_date(y, extract(month FROM n)::integer, 1);
            a := a + (least(extract(day FROM n)::integer, extract(day FROM a + INTERVAL '1 month' - INTERVAL '1 day')::integer) - 1);
            IF perto IS NULL OR abs(a - CURRENT_DATE) < abs(perto - CURRENT_DATE) THEN
                perto := a;
            END IF;
        END LOOP;
        RETURN perto::timestamp;
    ELSE
        r := public.tsql_date_arg(referencia)::date;
        IF r IS NULL THEN
            RETURN NULL;
        END IF;
    END IF;
    a := make_date(extract(year FROM coalesce(r, CURRENT_DATE))::integer, extract(month FROM n)::integer, 1);
    a := a + (least(extract(day FROM n)::integer, extract(day FROM a + INTERVAL '1 month' - INTERVAL '1 day')::integer) - 1);
    IF r IS NOT NULL AND a < r THEN
        a := make_date(extract(year FROM r)::integer + 1, extract(month FROM n)::integer, 1);
        a := a + (least(extract(day FROM n)::integer, extract(day FROM a + INTERVAL '1 month' - INTERVAL '1 day')::integer) - 1);
    END IF;
    RETURN a::timestamp;
END $$;
CREATE OR REPLACE FUNCTION public."BuscaAniversario"(nascimento timestamp, referencia timestamp DEFAULT NULL) RETURNS timestamp
LANGUAGE sql STABLE AS $$ SELECT public."BuscaAniversario"(nascimento::text, referencia::text) $$;
-- the value of a "name=value" pair of a log text, the pairs on lines or between commas (a comma
-- or a doubled quote inside double quotes belongs to the value); NULL when no pair has the name
CREATE OR REPLACE FUNCTION public."ExtrairValor"(nome text, texto text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    branco constant text := E' \t\n\r\f\v';
    linha text;
    atual text;
    aspas boolean;
    c text;
    i integer;
    item text;
    itens text[];
    igual integer;
BEGIN
    IF nome IS NULL OR texto IS NULL THEN
        RETURN NULL;
    END IF;
    FOREACH linha IN ARRAY string_to_array(replace(replace(texto, E'\r\n', E'\n'), E'\r', E'\n'), E'\n') LOOP
        CONTINUE WHEN linha = '';
        itens := ARRAY[]::text[];
        atual := '';
        aspas := false;
        i := 1;
        WHILE i <= length(linha) LOOP
            c := substr(linha, i, 1);
            IF c = '"' THEN
                IF aspas AND substr(linha, i + 1, 1) = '"' THEN
                    atual := atual || '"';
                    i := i + 1;
                ELSE
                    aspas := NOT aspas;
                END IF;
            ELSIF c = ',' AND NOT aspas THEN
                itens := itens || atual;
                atual := '';
            ELSE
                atual := atual || c;
            END IF;
            i := i + 1;
        END LOOP;
        itens := itens || atual;
        FOREACH item IN ARRAY itens LOOP
            igual := strpos(item, '=');
            IF igual > 0 AND lower(btrim(left(item, igual - 1), branco)) = lower(btrim(nome, branco)) THEN
                RETURN btrim(substr(item, igual + 1), branco);
            END IF;
        END LOOP;
    END LOOP;
    RETURN NULL;
END $$;
-- the balance of a bank account at the close of a day: its base balance (SALDO_T for the
-- reconciled one, "S") plus its entries before the next day, money in being 'E' or 'C'
CREATE OR REPLACE FUNCTION public."ObterSaldoConta"(data timestamp, conta numeric, ticado text) RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
DECLARE
    t text := CASE WHEN upper(btrim(coalesce(ticado, ''))) = 'S' THEN 'S' ELSE 'N' END;
    base double precision;
    movimento double precision;
BEGIN
    IF data IS NULL OR conta IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT CASE WHEN $2 = ''S'' THEN "SALDO_T" ELSE "SALDO_N" END FROM "CONTA" WHERE "CODCONTA" = $1'
        INTO base USING conta, t;
    EXECUTE 'SELECT sum(CASE WHEN "D_C" IN (''E'', ''C'') THEN "VALOR" ELSE -"VALOR" END) FROM "DIARIO" '
            'WHERE "CODCONTA" = $1 AND "DATALAN" < $3 AND ($2 <> ''S'' OR "TICADO" IN (''S'', ''T'', ''V''))'
        INTO movimento USING conta, t, date_trunc('day', data) + INTERVAL '1 day';
    RETURN coalesce(base, 0) + coalesce(movimento, 0);
END $$;
CREATE OR REPLACE FUNCTION public."ObterSaldoConta"(data text, conta numeric, ticado text) RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
DECLARE
    d timestamp := public.tsql_date_arg(data);
BEGIN
    IF data IS NULL THEN
        RETURN NULL;
    END IF;
    IF d IS NULL THEN
        RAISE EXCEPTION 'ObterSaldoConta: data inválida';
    END IF;
    RETURN public."ObterSaldoConta"(d, conta, ticado);
END $$;
-- the check character of a bank's number for the collection booklets: weights 9 down to 2 from
-- the right, again and again; the sum modulo 11, 'X' for 10; '' for anything but digits
CREATE OR REPLACE FUNCTION public."DigitoNossoNumero"(numero text) RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    soma integer := 0;
    peso integer := 9;
    i integer;
    c text;
BEGIN
    FOR i IN REVERSE length(numero)..1 LOOP
        c := substr(numero, i, 1);
        IF c !~ '^[0-9]$' THEN
            RETURN '';
        END IF;
        soma := soma + c::integer * peso;
        peso := CASE WHEN peso = 2 THEN 9 ELSE peso - 1 END;
    END LOOP;
    RETURN CASE WHEN soma % 11 = 10 THEN 'X' ELSE (soma % 11)::text END;
END $$;
CREATE OR REPLACE FUNCTION public."DigitoNossoNumero"(numero numeric) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT public."DigitoNossoNumero"(numero::text)
$$;
-- '1' when a text (a series) holds anything but digits, else '0'
CREATE OR REPLACE FUNCTION public."CaracterNaoNumerico"(texto text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN coalesce(texto, '') ~ '[^0-9]' THEN '1' ELSE '0' END
$$;
-- the street type an address starts with: the text before its first blank; searched under "C",
-- as a column's case- and accent-insensitive collation refuses a search
CREATE OR REPLACE FUNCTION public."TipoRua"(endereco text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN position(' ' IN (btrim(coalesce(endereco, '')) COLLATE "C")) = 0 THEN ''
                ELSE left(btrim(endereco), position(' ' IN (btrim(endereco) COLLATE "C")) - 1) END
$$;
-- the budget a purchase for a works is checked against: the input's quantity over the works'
-- spreadsheet and its largest unit value in the works' items, 0 when the works did not budget it;
-- the balances: that quantity less what the works' payables (orders) bought of it
CREATE OR REPLACE FUNCTION public."ObterQtdeInsumoObra"(insumo numeric, obra numeric) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    q double precision;
BEGIN
    IF insumo IS NULL OR obra IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT coalesce(sum("Qtde"), 0) FROM "ListaDeInsumos" WHERE "Obra" = $1 AND "Material" = $2' INTO q USING obra, insumo;
    RETURN q::numeric;
END $$;
CREATE OR REPLACE FUNCTION public."ObterValorOrçadoInsumoObra"(insumo numeric, obra numeric) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    v double precision;
BEGIN
    IF insumo IS NULL OR obra IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT coalesce(max(i."Valor"), 0) FROM "ItensServiçoObra" i JOIN "ServiçosObra" s ON s."Identificador" = i."Id_ServiçosObra" '
            'WHERE s."Obra" = $1 AND i."Material" = $2' INTO v USING obra, insumo;
    RETURN v::numeric;
END $$;
CREATE OR REPLACE FUNCTION public."ObterSaldoInsumoObra"(insumo numeric, obra numeric) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    c double precision;
BEGIN
    IF insumo IS NULL OR obra IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT coalesce(sum(t."QTDE"), 0) FROM "DOCPAGIT" t JOIN "DOCPAG" d ON d."NUMINT" = t."NUMINT" '
            'WHERE coalesce(t."Obra", d."Obra") = $1 AND t."NUMREF" = $2' INTO c USING obra, insumo;
    RETURN public."ObterQtdeInsumoObra"(insumo, obra) - c::numeric;
END $$;
CREATE OR REPLACE FUNCTION public."ObterSaldoPedidoInsumoObra"(insumo numeric, obra numeric) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    c double precision;
BEGIN
    IF insumo IS NULL OR obra IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT coalesce(sum(t."QTDE"), 0) FROM "Pedidoit" t JOIN "PEDIDO" p ON p."NUMPED" = t."NUMPED" '
            'WHERE coalesce(t."Obra", p."Obra") = $1 AND t."NUMREF" = $2' INTO c USING obra, insumo;
    RETURN public."ObterQtdeInsumoObra"(insumo, obra) - c::numeric;
END $$;
-- the first (last) day of a schedule row's period: its month of the works, the day typed or the
-- month's first (last), within the month
CREATE OR REPLACE FUNCTION public."ObterDataCronogramaObra"(id numeric, final boolean) RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
DECLARE
    inicio timestamp;
    mes integer;
    dia integer;
    primeiro date;
    ultimo integer;
BEGIN
    IF id IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT o."DataInicio", g."Mês", CASE WHEN $2 THEN g."Final" ELSE g."Inicio" END FROM "CronogramaServiçoObra" g '
            'JOIN "ServiçosObra" s ON s."Identificador" = g."Id_ServiçosObra" JOIN "Obra" o ON o."Número" = s."Obra" '
            'WHERE g."Identificador" = $1' INTO inicio, mes, dia USING id, final;
    IF inicio IS NULL THEN
        RETURN NULL;
    END IF;
    primeiro := date_trunc('month', inicio::date + make_interval(months => coalesce(mes, 0)))::date;
    ultimo := extract(day FROM (primeiro + interval '1 month' - interval '1 day'))::integer;
    IF coalesce(dia, 0) <= 0 THEN
        dia := CASE WHEN final THEN ultimo ELSE 1 END;
    END IF;
    RETURN (primeiro + (least(dia, ultimo) - 1))::timestamp;
END $$;
CREATE OR REPLACE FUNCTION public."ObterDataInicialCronogramaObra"(id numeric) RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT public."ObterDataCronogramaObra"(id, false)
$$;
CREATE OR REPLACE FUNCTION public."ObterDataFinalCronogramaObra"(id numeric) RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT public."ObterDataCronogramaObra"(id, true)
$$;
-- the schedule report's bar of a period: a character a day of the first date's month, '#' from
-- the first date to the last
CREATE OR REPLACE FUNCTION public."ObterBarra"(inicio timestamp, final timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN inicio IS NULL OR final IS NULL THEN NULL ELSE
        string_agg(CASE WHEN d <= extract(day FROM (date_trunc('month', inicio) + interval '1 month' - interval '1 day'))
                         AND (date_trunc('month', inicio)::date + (d - 1)) BETWEEN inicio::date AND final::date THEN '#' ELSE ' ' END, '' ORDER BY d)
    END FROM generate_series(1, 31) AS d
$$;
-- a seller's commission on a sale: its value times his rate and his share, to the cent
CREATE OR REPLACE FUNCTION public."CalcularComissaoVendedor"(vendedor numeric, venda numeric) RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
DECLARE
    total double precision;
BEGIN
    IF vendedor IS NULL OR venda IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT sum(d."VALORLCTO"::double precision * coalesce(v."COMISSAO", 0)::double precision / 100
               * coalesce(p."Participação", 100)::double precision / 100)
      INTO total
      FROM "DOCRECVND" p JOIN "DOCREC" d ON d."NUMINT" = p."NUMINT" LEFT JOIN "VENDEDOR" v ON v."numcad" = p."Vendedor"
     WHERE p."NUMINT" = venda AND p."Vendedor" = vendedor;
    RETURN round(total::numeric, 2)::double precision;
END $$;
-- the settled proportion of a document: paid over value of its rows, never above 1
CREATE OR REPLACE FUNCTION public."CalcularPorcentualQuitado"(numint numeric, tabela text) RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
DECLARE
    t text := upper(btrim(tabela));
    pago double precision;
    valor double precision;
BEGIN
    IF numint IS NULL OR t IS NULL OR t NOT IN ('DOCREC', 'DOCPAG') THEN
        RETURN NULL;
    END IF;
    EXECUTE format('SELECT coalesce(sum("VALORPAGO"), 0), coalesce(sum("VALOR"), 0) FROM (SELECT "VALORPAGO", "VALOR" FROM %I '
                   'WHERE "NUMINT" = $1 UNION ALL SELECT "VALORPAGO", "VALOR" FROM %I WHERE "NUMINT" = $1) AS linhas', t, t || 'VC')
        INTO pago, valor USING numint;
    IF valor <= 0.0000004 THEN
        RETURN 0;
    END IF;
    RETURN least(greatest(pago / valor, 0), 1);
END $$;
-- 'S' when a payment wrote the seller's commission on the sale off
CREATE OR REPLACE FUNCTION public."VerificarComissaoVendedorBaixada"(venda numeric, vendedor numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF venda IS NULL OR vendedor IS NULL THEN
        RETURN 'N';
    END IF;
    RETURN CASE WHEN EXISTS (SELECT 1 FROM "DOCRECVNDPAG" WHERE "Venda" = venda AND "Vendedor" = vendedor AND "Paga" = 'S')
                THEN 'S' ELSE 'N' END;
END $$;
-- the date a number of business days after (before, when negative) a date: each day counted is
-- a weekday that FERIADOS does not hold, a fixed holiday on its month and day in any year
CREATE OR REPLACE FUNCTION public."FAdicionaDiasUteis"(data timestamp, dias numeric) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
DECLARE
    d date;
    faltam integer;
    passo integer;
    procurados integer := 0;
    feriados boolean := to_regclass('"FERIADOS"') IS NOT NULL;
    feriado boolean;
BEGIN
    IF data IS NULL OR dias IS NULL THEN
        RETURN NULL;
    END IF;
    IF abs(dias) > 732 THEN
        RAISE EXCEPTION 'Dias úteis: % dias estão fora do calendário', dias;
    END IF;
    d := data::date;
    faltam := abs(trunc(dias))::integer;
    passo := CASE WHEN dias < 0 THEN -1 ELSE 1 END;
    WHILE faltam > 0 LOOP
        procurados := procurados + 1;
        IF procurados > 1464 THEN
            RAISE EXCEPTION 'Não há dia útil perto de %', to_char(d, 'DD/MM/YYYY');
        END IF;
        d := d + passo;
        IF extract(isodow FROM d) < 6 THEN
            feriado := false;
            IF feriados THEN
                EXECUTE 'SELECT EXISTS (SELECT 1 FROM "FERIADOS" WHERE "DATA"::date = $1 '
                        'OR (upper("Fixo") = ''S'' AND to_char("DATA", ''MM-DD'') = to_char($1, ''MM-DD'')))'
                    INTO feriado USING d;
            END IF;
            IF NOT feriado THEN
                faltam := faltam - 1;
            END IF;
        END IF;
    END LOOP;
    RETURN d::timestamp;
END $$;
CREATE OR REPLACE FUNCTION public."FAdicionaDiasUteis"(data text, dias numeric) RETURNS timestamp
LANGUAGE sql STABLE AS $$ SELECT public."FAdicionaDiasUteis"(public.tsql_date_arg(data), dias) $$;
-- what a person may still buy on credit: the customer's limit less its open receivables; null
-- without a limit
CREATE OR REPLACE FUNCTION public."CalcularSaldoLimiteCredito"(pessoa bigint) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    limite numeric;
    aberto numeric;
BEGIN
    IF pessoa IS NULL OR to_regclass('"CLIENTE"') IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT "LIMCREDIT" FROM "CLIENTE" WHERE "CLIENTE" = $1' INTO limite USING pessoa;
    IF limite IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT coalesce((SELECT sum("VALOR") FROM "DOCREC" WHERE "CLIENTE" = $1 AND "SITPGTO" = ''P''), 0) + '
            'coalesce((SELECT sum(v."VALOR") FROM "DOCRECVC" v JOIN "DOCREC" d ON d."NUMINT" = v."NUMINT" '
            'WHERE d."CLIENTE" = $1 AND v."SITPGTO" = ''P''), 0)' INTO aberto USING pessoa;
    RETURN limite - aberto;
END $$;
)sql";

const char kAdiantamentos[] = R"sql(
-- an advance's value less what the instalments of its side drew on it (NUMADT), and whether it
-- was written off; nothing when the number names no document of that side
CREATE OR REPLACE FUNCTION public.tessela_adiantamento(funcao text, tabela text, numint numeric, OUT valor numeric, OUT usado numeric, OUT baixado boolean)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    t text := upper(btrim(tabela));
    sit text;
BEGIN
    IF t IS NULL OR numint IS NULL THEN
        RETURN;
    END IF;
    IF t NOT IN ('DOCPAG', 'DOCREC') THEN
        RAISE EXCEPTION '%: tabela inválida ''%''', funcao, tabela;
    END IF;
    EXECUTE format('SELECT coalesce(%I, 0), upper(btrim(coalesce(%I, ''N''))) FROM %I WHERE %I = $1', 'VALOR', 'SITADT', t, 'NUMINT')
        INTO valor, sit USING numint;
    IF sit IS NULL THEN
        valor := NULL;
        RETURN;
    END IF;
    EXECUTE format('SELECT coalesce(sum(%I), 0) FROM %I WHERE %I = $1', 'VALOR', t || 'VC', 'NUMADT') INTO usado USING numint;
    baixado := sit = 'B';
END $$;
CREATE OR REPLACE FUNCTION public."ObterSaldoAdiantamento"(tabela text, numint numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN a.valor IS NULL THEN NULL WHEN a.baixado THEN 0 ELSE round(a.valor - a.usado, 2) END
    FROM public.tessela_adiantamento('ObterSaldoAdiantamento', tabela, numint) a
$$;
CREATE OR REPLACE FUNCTION public."ObterSaldoBaixaAdiantamento"(tabela text, numint numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN a.valor IS NULL THEN NULL WHEN a.baixado THEN round(a.valor - a.usado, 2) ELSE 0 END
    FROM public.tessela_adiantamento('ObterSaldoBaixaAdiantamento', tabela, numint) a
$$;
-- what is still open of a service order: its value to pay less what entry documents that are
-- not cancelled received of it, rounded as the documents round
CREATE OR REPLACE FUNCTION public."CalculaSaldoDePedidosOS"(numero numeric) RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    saldo double precision;
BEGIN
    IF numero IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT coalesce(p."PAGAR", 0) - coalesce((SELECT sum(e."QTDE" * (coalesce(e."VALOR", 0) + coalesce(e."IPI", 0))) '
            'FROM "DOCPAGIT" e JOIN "DOCPAG" d ON d."NUMINT" = e."NUMINT" '
            'WHERE e."PEDIDO" = p."NUMPED" AND coalesce(d."SITPGTO", ''P'') <> ''C''), 0) '
            'FROM "PEDIDO" p WHERE p."NUMPED" = $1' INTO saldo USING numero;
    IF saldo IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN sign(saldo) * floor(abs(saldo) * 100 + 0.5001) / 100;
END $$;
-- 'S' for a service order that exists and has not been finished
CREATE OR REPLACE FUNCTION public."VerificaSeOSEstaAberta"(numero numeric) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    abertas integer;
BEGIN
    IF numero IS NULL THEN
        RETURN 'N';
    END IF;
    EXECUTE 'SELECT count(*) FROM "OSINTERNASM" WHERE "NUMOS" = $1 AND "DATAFIM" IS NULL AND "Saída" IS NULL' INTO abertas USING numero;
    RETURN CASE WHEN abertas > 0 THEN 'S' ELSE 'N' END;
END $$;
)sql";

// The date limits differ: for 10 May at 14:30 the credit balance takes everything before 11 May
// 00:00, while the opening stock and cost stop before 10 May 00:00. A text date that cannot be
// read becomes NULL and yields 0. The average cost weighs positive balances only: 10 at 2.00, 30
// at 4.00 and a place at -5 give 140 / 40 = 3.5, and 0 when no balance is positive.
// CalcularValorDoCustoMedio with value 100, ICMS 18 and IPI 5 gives 87 for base 'R', 82 for 'I'
// and 105 for any other.
const char kCreditosDeClientes[] = R"sql(
-- a customer's credit balance at the close of a day: its credits less what its sales orders
-- used of them, both only for a customer with a registry entry, as the statement lists them
CREATE OR REPLACE FUNCTION public."CalcularSaldoCreditoCliente"(data timestamp, cliente numeric) RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
DECLARE
    creditos double precision;
    usos double precision;
BEGIN
    IF data IS NULL OR cliente IS NULL THEN
        RETURN 0;
    END IF;
    EXECUTE 'SELECT sum(c."VALOR") FROM "CREDCLI" c JOIN "CADASTRO" k ON k."NUMCAD" = c."CLIENTE" '
            'WHERE c."CLIENTE" = $1 AND c."DATA" < $2'
        INTO creditos USING cliente, date_trunc('day', data) + INTERVAL '1 day';
    EXECUTE 'SELECT sum(d."VALOR") FROM "DEBCLIPV" d JOIN "PEDVENDA" p ON p."NUMPED" = d."PedVenda" '
            'JOIN "CADASTRO" k ON k."NUMCAD" = p."CLIENTE" WHERE p."CLIENTE" = $1 AND p."DATAEMI" < $2'
        INTO usos USING cliente, date_trunc('day', data) + INTERVAL '1 day';
    RETURN coalesce(creditos, 0) - coalesce(usos, 0);
END $$;
CREATE OR REPLACE FUNCTION public."CalcularSaldoCreditoCliente"(data text, cliente numeric) RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN public."CalcularSaldoCreditoCliente"(public.tsql_date_arg(data), cliente);
END $$;
-- the moment of a stock movement; on SQLite it writes a date kept as its day alone as midnight
CREATE OR REPLACE FUNCTION public.momentodomovimento(momento timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
    SELECT momento
$$;
-- the stock before the day of a date, summed from the stock movements: of one place, or of the
-- company's own places of a branch (neither held by others nor answered for by another branch),
-- as the SQLite forms in procedures/Estoque.cpp count it
CREATE OR REPLACE FUNCTION public."FBuscarEstoqueInicialNoLocal"(lugar text, produto numeric, data timestamp)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF $1 IS NULL OR $2 IS NULL OR $3 IS NULL THEN
        RETURN 0;
    END IF;
    RETURN coalesce((SELECT sum(m."Qtde") FROM "MovEstoque" m
                     WHERE m."Produto" = $2 AND m."Local" = $1 AND m."Data" < date_trunc('day', $3)), 0);
END $$;
CREATE OR REPLACE FUNCTION public."FBuscarEstoqueInicialNoLocal"(lugar text, produto numeric, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."FBuscarEstoqueInicialNoLocal"(lugar, produto, public.tsql_date_arg(data COLLATE "C"))
$$;
CREATE OR REPLACE FUNCTION public."FBuscarEstoqueInicialNaFilial"(filial text, produto numeric, data timestamp, a text, b text, c text)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF $1 IS NULL OR $2 IS NULL OR $3 IS NULL THEN
        RETURN 0;
    END IF;
    RETURN coalesce((SELECT sum(m."Qtde") FROM "MovEstoque" m
                     WHERE m."Produto" = $2 AND m."Data" < date_trunc('day', $3)
                       AND m."Local" IN (SELECT l."LOCAL" FROM "LOCAL" l WHERE l."FILIAL" = $1
                                         AND coalesce(l."Terceiro", 'N') = 'N' AND l."FilialResponsavel" IS NULL)), 0);
END $$;
CREATE OR REPLACE FUNCTION public."FBuscarEstoqueInicialNaFilial"(filial text, produto numeric, data text, a text, b text, c text)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."FBuscarEstoqueInicialNaFilial"(filial, produto, public.tsql_date_arg(data COLLATE "C"), a, b, c)
$$;
-- the average cost before the day: each own place's last position, weighed by the positive balances
CREATE OR REPLACE FUNCTION public."FBuscarCustoMedioInicialNaFilial"(filial text, produto numeric, data timestamp, a text, b text, c text)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF $1 IS NULL OR $2 IS NULL OR $3 IS NULL THEN
        RETURN 0;
    END IF;
    -- six decimals, as the statement of the procedure gives it on both engines
    RETURN (SELECT CASE WHEN sum(CASE WHEN c."Saldo" > 0 THEN c."Saldo" ELSE 0 END) > 0
                   THEN round(sum(CASE WHEN c."Saldo" > 0 THEN c."Saldo" * c."CustoMedio" ELSE 0 END)
                              / sum(CASE WHEN c."Saldo" > 0 THEN c."Saldo" ELSE 0 END), 6)
                   ELSE 0 END
            FROM "CustoMedioLocal" c
            WHERE c."NUMREF" = $2
              AND c."LOCAL" IN (SELECT l."LOCAL" FROM "LOCAL" l WHERE l."FILIAL" = $1
                                AND coalesce(l."Terceiro", 'N') = 'N' AND l."FilialResponsavel" IS NULL)
              AND c."DATA" = (SELECT max(x."DATA") FROM "CustoMedioLocal" x
                              WHERE x."LOCAL" = c."LOCAL" AND x."NUMREF" = c."NUMREF" AND x."DATA" < date_trunc('day', $3)));
END $$;
CREATE OR REPLACE FUNCTION public."FBuscarCustoMedioInicialNaFilial"(filial text, produto numeric, data text, a text, b text, c text)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."FBuscarCustoMedioInicialNaFilial"(filial, produto, public.tsql_date_arg(data COLLATE "C"), a, b, c)
$$;
-- the unit value of an entry item for the average cost by the tax base: resale takes ICMS, PIS and
-- COFINS as credits, industrialisation IPI too; consumption or none keeps every tax as cost
CREATE OR REPLACE FUNCTION public."CalcularValorDoCustoMedio"(base text, codicms text, valor double precision, icms double precision,
    ipi double precision, despesas double precision, icmsstinc double precision, icmsdesp double precision, ipidesp double precision,
    pis double precision, cofins double precision)
RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
    SELECT (coalesce(valor, 0) + coalesce(ipi, 0) + coalesce(despesas, 0) + coalesce(icmsstinc, 0) + coalesce(ipidesp, 0)
            - CASE WHEN upper(trim(coalesce(base, ''))) IN ('R', 'I')
                   THEN coalesce(icms, 0) + coalesce(icmsdesp, 0) + coalesce(pis, 0) + coalesce(cofins, 0) ELSE 0 END
            - CASE WHEN upper(trim(coalesce(base, ''))) = 'I' THEN coalesce(ipi, 0) + coalesce(ipidesp, 0) ELSE 0 END)::double precision
$$;
)sql";



// the statement's texts of a bank entry, as the SQLite helpers of the same name give them: the
// forms of payment of what the entry settled, and a document's categories and cost centres
const char kTextosDoExtrato[] = R"sql(
CREATE OR REPLACE FUNCTION public."ObterFormaDeQuitação"(numlan numeric) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    formas text;
BEGIN
    IF numlan IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT string_agg(f, '', '' ORDER BY f COLLATE "C") FROM (SELECT DISTINCT f FROM ('
            'SELECT rtrim("FormaDePagamento") AS f FROM "DOCREC" WHERE "NUMLANBCO" = $1 '
            'UNION ALL SELECT rtrim(d."FormaDePagamento") FROM "DOCRECVC" v JOIN "DOCREC" d ON d."NUMINT" = v."NUMINT" WHERE v."NUMLANBCO" = $1 '
            'UNION ALL SELECT rtrim("FormaDePagamento") FROM "DOCPAG" WHERE "NUMLANBCO" = $1 '
            'UNION ALL SELECT rtrim(d."FormaDePagamento") FROM "DOCPAGVC" v JOIN "DOCPAG" d ON d."NUMINT" = v."NUMINT" WHERE v."NUMLANBCO" = $1'
            ') t WHERE f IS NOT NULL AND f <> '''') u'
        INTO formas USING numlan;
    RETURN left(formas, 1000);
END $$;
CREATE OR REPLACE FUNCTION public."MontarHistoricoCatCC"(tabela text, numint numeric) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    t text := upper(btrim(coalesce(tabela, '')));
    categorias text;
    centros text;
BEGIN
    IF right(t, 2) = 'VC' THEN
        t := left(t, length(t) - 2);
    END IF;
    IF t NOT IN ('DOCREC', 'DOCPAG') OR numint IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE format('SELECT string_agg(c || '' = '' || replace(to_char(v, ''FM999999999999990.00''), ''.'', '',''), ''; '' ORDER BY c COLLATE "C") '
                   'FROM (SELECT rtrim("CONTAEV") AS c, sum("VALOR") AS v FROM %I WHERE "NUMDOC" = $1 AND "CONTAEV" IS NOT NULL '
                   'GROUP BY rtrim("CONTAEV")) x', t || 'EV')
        INTO categorias USING numint;
    EXECUTE format('SELECT string_agg(c || '' = '' || replace(to_char(v, ''FM999999999999990.00''), ''.'', '',''), ''; '' ORDER BY c COLLATE "C") '
                   'FROM (SELECT rtrim("CONTACC") AS c, sum("VALOR") AS v FROM %I WHERE "NUMDOC" = $1 AND "CONTACC" IS NOT NULL '
                   'GROUP BY rtrim("CONTACC")) x', t || 'CC')
        INTO centros USING numint;
    IF categorias IS NULL AND centros IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN concat_ws('. ', 'Categorias: ' || categorias, 'Centros de custo: ' || centros);
END $$;
)sql";

}

// The text functions of the NF-e's prints: every occurrence of a character replaced (compared
// byte for byte, so a column of the accent-blind collation can be passed); a text filled with a
// character to a width on the left or the right, a longer one kept whole.
const char *const kTextosDaNFe = R"sql(
CREATE OR REPLACE FUNCTION public."TrocaCaracter"(texto text, caractere text, troca text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN caractere IS NULL OR caractere = '' THEN texto ELSE replace(texto COLLATE "C", caractere COLLATE "C", coalesce(troca, '')) END
$$;
CREATE OR REPLACE FUNCTION public."padleft"(texto text, tamanho integer, preenchimento text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(texto) >= tamanho THEN texto
                ELSE repeat(coalesce(nullif(left(preenchimento, 1), ''), ' '), tamanho - length(texto)) || texto END
$$;
CREATE OR REPLACE FUNCTION public."padright"(texto text, tamanho integer, preenchimento text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(texto) >= tamanho THEN texto
                ELSE texto || repeat(coalesce(nullif(left(preenchimento, 1), ''), ' '), tamanho - length(texto)) END
$$;
-- the service description of the Contagem DANFSE: one line per item, its complement or else its
-- product's name, in the items' order
CREATE OR REPLACE FUNCTION public."MontaDescricaoServicoNFSeContagem"(numint numeric) RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT string_agg(coalesce(nullif(btrim(i."COMPLEMENT"), ''), r."Ident"), E'\r\n' ORDER BY i."ID_ITEM")
              FROM "DOCRECIT" i LEFT JOIN "REF" r ON r."Numref" = i."NUMREF"
             WHERE i."NUMINT" = numint AND coalesce(nullif(btrim(i."COMPLEMENT"), ''), r."Ident") IS NOT NULL);
END $$;
)sql";

// Joins the pieces into one script, to be run after the collation and tessela_fold exist, as
// PreambuloPostgres arranges. The order matters: PostgreSQL by default checks a LANGUAGE sql body
// when it creates the function, so the readers of numbers and dates in kValores come before pieces
// such as kExpressoes, whose tsql_isnumeric calls tsql_number. A piece that calls another piece's
// functions from an SQL body has to be added after it.
QString FuncoesPostgres()
{
    // The constants are decoded as UTF-8 because function, table and month names in them carry
    // accents, for instance "ObterFormaDeQuitação"; read as Latin-1 they would create functions
    // under other names. Nothing is put between the pieces, so each has to close its last
    // statement with a semicolon.
    return QString::fromUtf8(kValores) + QString::fromUtf8(kExpressoes) + QString::fromUtf8(kFormatoECatalogo)
           + QString::fromUtf8(kDoBanco) + QString::fromUtf8(kAdiantamentos) + QString::fromUtf8(kCreditosDeClientes)
           + QString::fromUtf8(kTextosDoExtrato) + QString::fromUtf8(kTextosDaNFe) + CustosDoProdutoPostgres()
           + FuncoesDaFrotaPostgres() + FuncoesDoFluxoDeCaixaPostgres() + FuncoesDaContabilidadePostgres() + FuncoesDoIntercambioContabilPostgres() + SaldosContabeisPostgres() + SaldosDoDemonstrativoPostgres()
           + FuncoesDasListagensPostgres();
}

}
