// The same T-SQL gives the same value on both engines: each expression below runs through the
// translator and the session on an SQLite server folder and on the PostgreSQL schema, where
// the server's functions answer for the SQLite helpers.
#include "database/BancoDeTeste.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Esquema.h"
#include "database/Procedimentos.h"
#include "database/schema/Revisoes.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using database::TipoBanco;

// One row of the table: a statement, the text it must give and, where the statement uses ":D", the
// moment to bind. Rows without a third value leave `data` null, and ":D" would then be bound as
// NULL. Just the first column of the first row is compared, so a case that checks several things
// has to fold them into one value, as `prec * 100 + scale` does: precision 15 and scale 2 give
// "1502".
struct Caso {
    // UTF-8, as the accents in names and literals need; the test decodes it as such before running
    // it and prints it unchanged when a case fails.
    const char *tsql;
    // The comparison is exact, blanks included: `str(0.5, 5, 1)` has to give "  0.5" with its two
    // leading spaces. A statement that must fail is written as "(erro) " followed by the
    // engine-independent message, which is the form `valor` gives a caught error.
    const char *esperado;  // the value as text; "NULL" for none
    // the date-time bound to ":D", as the program binds a date
    const char *data = nullptr;
};

// "{login}" stands for the connection's own login, which differs by engine.
const Caso kCasos[] = {
    // + and - where the operands' types are not known
    {"select null + 1", "NULL"},
    {"select 2147483000 + 600", "2147483600"},
    {"select '5' + 1", "6"},
    {"select '5' + 1.5", "6.5"},
    {"select 'abc' + 'def'", "abcdef"},
    {"select convert(varchar(23), convert(datetime, '2024-01-31 10:00:00', 121) + 1.5, 121)", "2024-02-01 22:00:00.000"},
    {"select convert(varchar(23), 1 + convert(datetime, '2024-02-28', 121), 121)", "2024-02-29 00:00:00.000"},
    {"select convert(varchar(23), convert(datetime, '2024-03-01', 121) - 1, 121)", "2024-02-29 00:00:00.000"},
    {"select convert(datetime, '2026-05-10 12:00:00', 121) - convert(datetime, '2026-05-01', 121)", "9.5"},
    {"select '2026-05-10' - '2026-05-01'", "9"},
    {"select '10' - '2.5'", "7.5"},
    {"select -5 - -3", "-2"},
    {"select isnull(null, 2147483000) + isnull(null, 600)", "2147483600"},
    {"select isnull(null, '5') + 1", "6"},
    {"select convert(varchar(23), isnull(null, convert(datetime, '2024-02-28', 121)) + 1, 121)", "2024-02-29 00:00:00.000"},
    {"select convert(varchar(23), isnull(null, convert(datetime, '2024-03-01 06:00', 121)) - 0.25, 121)", "2024-03-01 00:00:00.000"},
    {"select (select convert(datetime, '2026-05-10', 121)) - (select convert(datetime, '2026-05-01 18:00', 121))", "8.25"},
    {"select convert(varchar(23), :D + 1, 121)", "2024-02-29 10:30:00.000", "2024-02-28T10:30:00"},
    {"select convert(varchar(23), :D - 0.5, 121)", "2024-02-27 22:30:00.000", "2024-02-28T10:30:00"},
    {"select :D - convert(datetime, '2024-02-01', 121)", "27.4375", "2024-02-28T10:30:00"},
    {"select isnull(null, convert(datetime, '9999-12-31', 121)) + 1", "(erro) Adding a value to a 'datetime' column caused an overflow."},
    {"select isnull(null, convert(datetime, '1753-01-01', 121)) - 1", "(erro) Adding a value to a 'datetime' column caused an overflow."},

    // CONVERT: dates to text in the styles, text to dates, money and decimals to text, numbers
    {"select convert(varchar(10), convert(datetime, '2026-05-10 14:30:00', 121), 103)", "10/05/2026"},
    {"select convert(varchar(20), convert(datetime, '2026-05-10 14:30:00', 121), 100)", "Mai 10 2026  2:30PM"},
    {"select convert(varchar(20), convert(datetime, '2026-01-05 00:05:00', 121))", "Jan  5 2026 12:05AM"},
    {"select convert(varchar(8), convert(datetime, '2026-05-10 14:30:00', 121), 3)", "10/05/26"},
    {"select convert(varchar(8), convert(datetime, '2026-12-31 23:59:59', 121), 1)", "12/31/26"},
    {"select convert(varchar(12), convert(datetime, '2026-05-10 14:30:05.250', 121), 114)", "14:30:05:250"},
    {"select convert(varchar(23), convert(datetime, '2026-05-10 14:30:05.250', 121), 126)", "2026-05-10T14:30:05.250"},
    {"select convert(varchar(23), convert(datetime, '29/02/2024', 103), 121)", "2024-02-29 00:00:00.000"},
    {"select convert(varchar(23), convert(datetime, '10/05/26', 3), 121)", "2026-05-10 00:00:00.000"},
    {"select convert(varchar(23), convert(datetime, '31.12.2025', 104), 121)", "2025-12-31 00:00:00.000"},
    {"select convert(varchar(10), convert(datetime, '20260510', 112), 103)", "10/05/2026"},
    {"select convert(varchar(30), convert(money, -1234567.5), 1)", "-1,234,567.50"},
    {"select convert(varchar(30), convert(money, 1234.5))", "1234.50"},
    {"select convert(varchar(30), convert(money, 1234.5), 2)", "1234.5000"},
    {"select convert(varchar(10), convert(numeric(15,2), -0.004))", "0.00"},
    {"select convert(varchar(10), convert(numeric(15,3), 2.5))", "2.500"},
    {"select convert(varchar(3), 'abcdef')", "abc"},
    {"select convert(varchar(10), null, 103)", "NULL"},
    {"select convert(int, '  42 ')", "42"},
    {"select convert(int, 12.9)", "12"},
    {"select convert(int, -12.9)", "-12"},
    {"select convert(numeric(5,2), '123.456')", "123.46"},
    {"select convert(numeric(5,2), '-123.455')", "-123.46"},
    // a style the statement computes: the server's function decides when run
    {"select convert(varchar(10), convert(datetime, '2026-05-10', 121), (select 103))", "10/05/2026"},
    {"select convert(varchar(10), 'abc', (select 103))", "abc"},
    {"select convert(int, '12.9', (select 0))", "12"},
    {"select convert(int, '-12.9', (select 0))", "-12"},
    {"select convert(int, '2026-01-02', (select 0))", "46022"},
    {"select convert(bit, '-5', (select 0))", "1"},
    {"select convert(numeric(6,2), '1234.565', (select 0))", "1234.57"},
    {"select convert(tinyint, '300', (select 0))", "(erro) Arithmetic overflow error converting expression to data type tinyint."},
    {"select convert(numeric(4,2), '123.4', (select 0))", "(erro) Arithmetic overflow error converting expression to data type numeric."},
    {"select convert(varchar(19), convert(smalldatetime, '2026-05-10 14:30:30', (select 120)), 120)", "2026-05-10 14:31:00"},
    {"select convert(varchar(19), convert(smalldatetime, '2026-05-10 14:30:29.998', (select 121)), 120)", "2026-05-10 14:30:00"},
    {"select convert(varchar(10), convert(date, '10/05/26 14:30', (select 3)), 103)", "10/05/2026"},
    {"select convert(varchar(30), convert(money, -1234), 1)", "-1,234.00"},
    {"select convert(varchar(30), convert(money, 999.999), 1)", "1,000.00"},

    // STR
    {"select str(123.456)", "       123"},
    {"select str(-1234.567, 8, 2)", "-1234.57"},
    {"select str(1234.567, 6, 2)", "1234.6"},
    {"select str(123456, 3)", "***"},
    {"select str(0.5, 5, 1)", "  0.5"},
    {"select str(null, 5)", "NULL"},
    {"select str(12.5, 0)", "NULL"},
    {"select str('12.25', 6, 1)", "  12.3"},
    {"select str(-0.4)", "        -0"},

    // CHARINDEX, without case or accents, from a position
    {"select charindex('ção', 'Construção e AÇÃO', 12)", "15"},
    {"select charindex('CAO', 'Construção e ação', 1)", "8"},
    {"select charindex('x', 'abc', 1)", "0"},
    {"select charindex('a', 'banana', 3)", "4"},
    {"select charindex('a', 'banana', -5)", "2"},
    {"select charindex('', 'banana', 1)", "0"},
    {"select charindex('a', null, 1)", "NULL"},
    {"select charindex('a', 'banana', null)", "NULL"},

    // ROUND whose third argument is not a number as written
    {"select round(123.456, 2, (select 1))", "123.45"},
    {"select round(-123.456, 2, (select 1))", "-123.45"},
    {"select round(123.456, -1, (select 0))", "120"},
    {"select round(-2.5, 0, (select 0))", "-3"},
    {"select round(123.456, 1, (select null))", "123.5"},
    {"select round(null, 1, (select 1))", "NULL"},

    // ISNUMERIC and ISDATE
    {"select isnumeric(' 12.5 ')", "1"},
    {"select isnumeric('-7')", "1"},
    {"select isnumeric('1e3')", "1"},
    {"select isnumeric('1,5')", "0"},
    {"select isnumeric('abc')", "0"},
    {"select isnumeric('')", "0"},
    {"select isnumeric(null)", "0"},
    {"select isnumeric(12)", "1"},
    {"select isdate('2024-02-29')", "1"},
    {"select isdate('2023-02-29')", "0"},
    {"select isdate('31/12/2025 23:59')", "1"},
    {"select isdate('31/04/2025')", "0"},
    {"select isdate('20260510')", "1"},
    {"select isdate('2026-05-10 24:00')", "0"},
    {"select isdate('abc')", "0"},
    {"select isdate(null)", "0"},

    // DATENAME in the session's language
    {"select datename(month, convert(datetime, '2026-03-31', 121))", "Março"},
    {"select datename(weekday, convert(datetime, '2026-05-10', 121))", "Domingo"},
    {"select datename(weekday, convert(datetime, '2026-05-16', 121))", "Sábado"},
    {"select datename(year, convert(datetime, '2026-05-10', 121))", "2026"},
    {"select datename(week, convert(datetime, '2026-05-10', 121))", "20"},
    {"select datename(dayofyear, convert(datetime, '2024-12-31', 121))", "366"},
    {"select datename(month, null)", "NULL"},

    // FORMAT of numbers and dates, in pt-BR and en-US
    {"select format(1234567.891, 'N2')", "1.234.567,89"},
    {"select format(1234567.891, 'N2', 'en-US')", "1,234,567.89"},
    {"select format(-1234.5, 'C')", "-R$ 1.234,50"},
    {"select format(-1234.5, 'C', 'en-US')", "($1,234.50)"},
    {"select format(-0.001, 'N2')", "0,00"},
    {"select format(42, 'D5')", "00042"},
    {"select format(-42, 'D')", "-42"},
    {"select format(2.5, 'F0')", "3"},
    {"select format(0.5, '#,##0.00')", "0,50"},
    {"select format(1234.5, '#,##0.##')", "1.234,5"},
    {"select format(0.5, '#.##')", ",5"},
    {"select format(convert(datetime, '2026-05-10 14:30:05.250', 121), 'dd/MM/yyyy HH:mm:ss.fff')", "10/05/2026 14:30:05.250"},
    {"select format(convert(datetime, '2026-05-09 08:05:00', 121), 'd/M/yy h:m')", "9/5/26 8:5"},
    {"select format(convert(datetime, '2026-05-10', 121), 'd')", "10/05/2026"},
    {"select format(convert(datetime, '2026-05-10', 121), 'D')", "domingo, 10 de maio de 2026"},
    {"select format(convert(datetime, '2026-05-10', 121), 'D', 'en-US')", "Sunday, May 10, 2026"},
    {"select format(convert(datetime, '2026-02-28', 121), 'ddd, dd MMM yyyy')", "sáb, 28 fev 2026"},
    {"select format(null, 'N2')", "NULL"},

    // the catalogue: ids of tables, views, keys and types of columns
    {"select object_id('PEMPRESA')", "941135055"},
    {"select object_id('[dbo].[pempresa]')", "941135055"},
    {"select object_id('[Aviação]')", "1232477953"},
    {"select object_id('AVIACAO', 'U')", "1232477953"},
    {"select object_id('FK_TstFilho_Pai')", "1772104101"},
    {"select object_id('fk_tstfilho_pai', 'F')", "1772104101"},
    {"select object_id('FK_TstFilho_Pai', 'U')", "NULL"},
    {"select count(*) from sysobjects where xtype = 'F' and name = 'FK_TstFilho_Pai' and parent_obj = object_id('TstFilho')", "1"},
    {"select case when object_id('POSICAOFINANCEIRACliente', 'V') is null then 0 else 1 end", "1"},
    {"select object_id('POSICAOFINANCEIRACliente', 'U')", "NULL"},
    {"select case when object_id('tempdb..#Tmp') = object_id('#TMP') then 1 else 0 end", "1"},
    {"select object_id('Tmp')", "NULL"},
    {"select object_id('PEMPRESA') % 2", "1"},
    {"select case when object_id('Empresa.dbo.PEMPRESA', 'U') is null then 0 else 1 end", "1"},
    {"select object_id('PEMPRESA', 'V')", "NULL"},
    {"select object_id('NaoHaTabelaAssim')", "NULL"},
    {"select object_id(null)", "NULL"},
    {"select count(*) from sysobjects where id = object_id('LCBA1Hdr')", "1"},
    {"select length from syscolumns where id = object_id('LCBA1Hdr') and name = 'MASCPCONTA'", "30"},
    {"select prec from syscolumns where id = object_id('LCBA1Hdr') and name = 'NUMPLC'", "10"},
    {"select xtype from syscolumns where id = object_id('LCBA1Hdr') and name = 'Data'", "61"},
    {"select xtype from syscolumns where id = object_id('PEMPRESA') and name = 'RAZAO_SOC'", "167"},
    {"select length from syscolumns where id = object_id('PEMPRESA') and name = 'ArmazenarImagensEmDisco'", "1"},
    {"select prec * 100 + scale from syscolumns where id = object_id('PARFN') and name = 'IRRFMin'", "1502"},
    {"select max_length from sys.columns where object_id = object_id('PEMPRESA') and name = 'RAZAO_SOC'", "60"},
    {"select CHARACTER_MAXIMUM_LENGTH from INFORMATION_SCHEMA.COLUMNS where TABLE_NAME = 'PEMPRESA' and COLUMN_NAME = 'Geral'", "250"},
    {"select upper(db_name())", "EMPRESA"},
    {"select db_name(1)", "NULL"},
    {"select suser_sname(null)", "NULL"},
    {"select suser_sname()", "{login}"},

    // LIKE of a pattern known only when run: classes, the escape, the other characters as such
    {"select case when 'banana' like (select '[a-c]%') then 1 else 0 end", "1"},
    {"select case when 'dado' like (select '[a-c]%') then 1 else 0 end", "0"},
    {"select case when 'Ábaco' like (select '[^b-z]%') then 1 else 0 end", "1"},
    {"select case when 'a.c' like (select 'a_c') then 1 else 0 end", "1"},
    {"select case when 'abc' like (select 'a.c') then 1 else 0 end", "0"},
    {"select case when '10%' like (select '10!%') escape '!' then 1 else 0 end", "1"},
    {"select case when '105' like (select '10!%') escape '!' then 1 else 0 end", "0"},
    {"select case when 'x]' like (select '%]') then 1 else 0 end", "1"},
    {"select case when 'a(b' like (select 'a(%') then 1 else 0 end", "1"},
    {"select case when 'ab' not like (select '[xy]%') then 1 else 0 end", "1"},

    // the database's own functions
    // a sale of 1,000.00 settled 250.00 of its 400.00 and 600.00, two sellers at 5 % with 60 % and
    // 40 % of it, the second one's commission written off; a payable paid above its value
    {"select convert(int, dbo.CalcularPorcentualQuitado(801, 'DOCREC') * 1000)", "250"},
    {"select convert(int, dbo.CalcularPorcentualQuitado(801, 'docrec') * 1000)", "250"},
    {"select convert(int, dbo.CalcularPorcentualQuitado(802, 'DOCPAG') * 1000)", "1000"},
    {"select dbo.CalcularPorcentualQuitado(803, 'DOCREC')", "0"},
    {"select dbo.CalcularPorcentualQuitado(801, 'CADASTRO')", "NULL"},
    {"select convert(int, dbo.CalcularComissaoVendedor(901, 801) * 100)", "3000"},
    {"select convert(int, dbo.CalcularComissaoVendedor(902, 801) * 100)", "2000"},
    {"select dbo.CalcularComissaoVendedor(903, 801)", "NULL"},
    {"select convert(int, dbo.CalcularComissaoVendedor(901, 801) * dbo.CalcularPorcentualQuitado(801, 'DOCREC') * 100)", "750"},
    {"select dbo.VerificarComissaoVendedorBaixada(801, 901)", "N"},
    {"select dbo.VerificarComissaoVendedorBaixada(801, 902)", "S"},
    {"select dbo.VerificarComissaoVendedorBaixada(null, 902)", "N"},
    {"select dbo.DacMod11NFe('3508059999909091027055001000000001518005127')", "3"},
    {"select dbo.DacMod11NFe('123')", "NULL"},
    {"select dbo.DacMod11NFe('35260300000000000000550010000000011000000A0')", "NULL"},
    // the text functions of the NF-e's prints: the contingency line's amount without its point,
    // filled to 14; a longer text is kept whole
    {"select dbo.padleft(dbo.TrocaCaracter('1234.50', '.', ''), 14, '0')", "00000000123450"},
    {"select dbo.TrocaCaracter('1.234.567,89', '.', '')", "1234567,89"},
    {"select dbo.padleft('123456789012345', 14, '0')", "123456789012345"},
    {"select dbo.padright('AB', 5, '*')", "AB***"},
    {"select dbo.padleft(null, 3, '0')", "NULL"},
    {"select dbo.ObterNUMPLC('2020-06-15')", "5"},
    {"select dbo.ObterNUMPLC('15/06/2020')", "5"},
    {"select dbo.ObterNUMPLC('2020-12-31 23:59:59')", "5"},
    {"select dbo.ObterNUMPLC('2019-01-01 12:00')", "1"},
    {"select dbo.ObterNUMPLC(convert(datetime, '2021-01-01', 121))", "3"},
    {"select dbo.ObterNUMPLC('2000-01-01')", "NULL"},
    {"select dbo.ObterNUMPLC(null)", "NULL"},
    {"select dbo.ObterNUMPLC('31/02/2020')", "(erro) ObterNUMPLC: data inválida"},
    {"select convert(varchar(10), dbo.BuscaAniversario('2000-02-29', '2026-03-01'), 103)", "28/02/2027"},
    {"select convert(varchar(10), dbo.BuscaAniversario('1990-05-10', '2026-05-10'), 103)", "10/05/2026"},
    {"select dbo.ExtrairValor('insumo', 'Obra=12,Autorizador=Maria,Insumo=7')", "7"},
    {"select dbo.ExtrairValor('Nome', 'Obra=3,Nome=\"Ponte, trecho 2\",Início=01/02/2026')", "Ponte, trecho 2"},
    {"select dbo.ExtrairValor('Nome', 'Nome=\"Dito \"\"Zé\"\"\"')", "Dito \"Zé\""},
    {"select dbo.ExtrairValor('Autorizador', 'Obra=12' + char(13) + char(10) + 'Autorizador= Maria Souza ')", "Maria Souza"},
    {"select dbo.ExtrairValor('Obra', 'ObraNova=5,Obra=6')", "6"},
    {"select dbo.ExtrairValor('Número', 'Obra=3,Pedido=10')", "NULL"},
    {"select dbo.ExtrairValor('Obra', null)", "NULL"},
    {"select dbo.ObterQtdeInsumoObra(7, 12)", "0"},
    {"select dbo.ObterValorOrçadoInsumoObra(7, 12)", "0"},
    {"select dbo.ObterQtdeInsumoObra(null, 12)", "NULL"},
};

// Brings a value to one text whatever type the engine's driver delivered it in, so that a single
// expected string serves both. NULL becomes a word of its own and stays distinct from the empty
// string, which falls to the default branch and comes out as "".
QString texto(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    // Integers and doubles share one branch since the engines may type the same result
    // differently. 2147483000 + 600 reads "2147483600" whether it arrives as an int, a long long
    // or a double.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // Fifteen significant digits drop the noise of binary fractions, so a sum held as
        // 0.30000000000000004 reads "0.3", while whole numbers of up to fifteen digits keep all
        // their digits and take no exponent. Trailing zeros vanish too, which is why 6.50 is
        // expected as "6.5".
        return QString::number(v.toDouble(), 'g', 15);
    // A fixed pattern down to the millisecond, so that a date compares the same on both engines
    // and does not depend on a locale.
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Text passes untrimmed because the padding is part of what is tested, as in `str(123.456)`
    // with its seven leading spaces. A boolean would also land here and read "true" or "false", so
    // the `bit` case that expects "1" needs the driver to deliver a number or that digit.
    default:
        return v.toString();
    }
}

// Runs one statement through the session and reduces whatever happens to a text: the first value,
// "(sem linhas)" when there is none, or "(erro) " and the message. The table test, `saldos` and
// the checks of the revision all read the database through it, so a change in these forms reaches
// their expected strings as well.
QString valor(db::Connection &c, const QString &tsql, const char *data)
{
    // `data` is an ISO text such as "2024-02-28T10:30:00", bound as a date-time and not as a
    // string, so that `:D + 1` meets a date operand and gives the 29th at 10:30. A null pointer
    // leaves an empty variant, which binds as NULL.
    const QVariant d = data ? QVariant(QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate)) : QVariant();
    // The lookup gets the parameter's name without its colon and ignores case, so ":d" would find
    // the same value; other names answer NULL instead of failing. It captures `d` by reference,
    // which holds because it is used just while this call runs.
    const db::ParamLookup parametros = [&](const QString &nome) { return nome.compare(u"D", Qt::CaseInsensitive) == 0 ? d : QVariant(); };
    try {
        const db::Result r = c.session().execute(c, tsql, parametros, 30);
        // An empty result gets its own text so that it can't pass for a NULL value. The check also
        // guards the two `front()` calls below, which have no defined result on an empty
        // container.
        if (r.rows.empty() || r.rows.front().isEmpty())
            return QStringLiteral("(sem linhas)");
        return texto(r.rows.front().front());
    } catch (const db::Error &e) {
        // A database error becomes a result like the others, which lets the table state expected
        // failures: one day added to 9999-12-31 has to give the overflow message on both engines.
        // Exceptions of other types are not caught and end the test.
        return QStringLiteral("(erro) ") + e.message();
    }
}

// Four plans of accounts, two of them beginning on the same day: the higher number wins.
const char kPlanos[] = "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2018-01-01', 'X.X')\n"
                       "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (5, '2020-01-01', 'X.XX')\n"
                       "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (2, '2020-01-01', 'X.XX')\n"
                       "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (3, '2021-01-01', 'X.XX.XXX')";

// A sale in two instalments, its sellers and the write-off of one commission; a payable paid
// above its value; a document without value.
const char kComissoes[] = "insert into DOCREC (NUMINT, VALORLCTO, VALOR, VALORPAGO, SITPGTO) values (801, 1000, 400, 250, 'Q')\n"
                          "insert into DOCRECVC (NUMINT, VALOR, SITPGTO) values (801, 600, 'P')\n"
                          "insert into DOCREC (NUMINT, VALORLCTO, VALOR, SITPGTO) values (803, 0, 0, 'P')\n"
                          "insert into DOCPAG (NUMINT, VALORLCTO, VALOR, VALORPAGO, SITPGTO) values (802, 100, 100, 110, 'Q')\n"
                          "insert into VENDEDOR (numcad, COMISSAO) values (901, 5)\n"
                          "insert into VENDEDOR (numcad, COMISSAO) values (902, 5)\n"
                          "insert into DOCRECVND (NUMINT, Vendedor, [Participação]) values (801, 901, 60)\n"
                          "insert into DOCRECVND (NUMINT, Vendedor, [Participação]) values (801, 902, 40)\n"
                          "insert into DOCRECVNDPAG (Pagamento, Venda, Vendedor, Valor, Paga) values (802, 801, 902, 20, 'S')";

// Objects for OBJECT_ID: a name with accents, the tables of a named foreign key, a temporary table.
const char kObjetos[] = "create table [Aviação] (Id int)\n"
                        "create table TstPai (Id int primary key)\n"
                        "create table TstFilho (Id int)\n"
                        "create table #Tmp (Id int)";

// Adds nothing to the fixture; it gives these tests a suite name of their own and access to
// `connect`.
class Funcoes : public PgFixture {};

// Prepares the same rows and objects on both engines, then runs the whole table on each. The cases
// depend on this preparation: plan numbers, commissions and object ids come from the three seed
// scripts and the foreign key added after them.
TEST_F(Funcoes, AMesmaExpressaoDaOMesmoValorNosDoisMotores)
{
    // Done before either database is opened, an order the other tests here keep too.
    database::RegistrarProcedimentos();
    db::Connection &pg = connect(QStringLiteral("Empresa"));
    // The PostgreSQL connection needs its tables created here. The SQLite database gets no such
    // call, since `BancoDeTeste` already comes with them: the seeds below insert into the same
    // tables on both.
    database::AplicarEsquema(pg, TipoBanco::Empresa);
    // The provider has to be registered before `BancoDeTeste` is built, because building it opens
    // SQLite databases.
    db::sqlite::registerProvider();
    // Declared at the level of the test so that it outlives the reference `lite` taken from it,
    // which is used until the last case.
    testdb::BancoDeTeste sqlite;
    db::Connection &lite = sqlite.empresa();
    // Both engines get identical data over the very connections that run the cases. That matters
    // for #Tmp, since a temporary table is visible just to the connection that created it.
    for (db::Connection *c : {&pg, &lite}) {
        // Read against the `ObterNUMPLC` cases: for 2020-06-15 plans 1, 2 and 5 have begun, 2 and
        // 5 on the latest day, and 5 is the higher number. 2021-01-01 gives 3, so a plan counts
        // from its first day on, and 2000-01-01 comes before them all and gives NULL. The script
        // is plain ASCII, so Latin-1 decodes it without loss.
        c->execute(QString::fromLatin1(kPlanos));
        // Has to be decoded as UTF-8: as Latin-1, "ç" and "ã" would become two characters each,
        // the table would get another name and the cases that look up [Aviação] would find
        // nothing.
        c->execute(QString::fromUtf8(kObjetos));
        // Sale 801 has 250 paid of 1000, so the settled share is 0.25 and the case reads 250 after
        // the factor 1000. Seller 901 earns 1000 x 5 % x 60 % = 30 and seller 902, with 40 %,
        // earns 20; the cases show them times 100. Payable 802, with 110 paid on 100, stops at a
        // share of 1, and 803, with value zero, gives 0 instead of a division error.
        c->execute(QString::fromUtf8(kComissoes));
    }
    // The key is added once both its tables exist, and to an empty TstFilho, so no row can break
    // it. Its name is spelled out because the cases look it up by name, by type 'F' and by its
    // parent table; without it the `object_id` cases for the key would give NULL.
    for (db::Connection *c : {&pg, &lite})
        c->execute(QStringLiteral("alter table TstFilho add constraint FK_TstFilho_Pai foreign key (Id) references TstPai (Id)"));

    // The checks are of the EXPECT kind, so one wrong expression doesn't hide the ones after it,
    // and a single run lists the differences of both engines.
    for (const Caso &caso : kCasos) {
        const QString tsql = QString::fromUtf8(caso.tsql);
        for (db::Connection *c : {&lite, &pg}) {
            // The placeholder is filled inside the inner loop because the login belongs to the
            // connection: the same row expects one name on SQLite and another on PostgreSQL.
            // Expected texts without it pass unchanged.
            const QString esperado = QString::fromUtf8(caso.esperado).replace(QStringLiteral("{login}"), c->login());
            const QString obtido = valor(*c, tsql, caso.data);
            // Compared as UTF-8 strings so that a failure prints readable text. The address of the
            // connection tells which engine to name, as the two run the same statement.
            EXPECT_EQ(obtido.toStdString(), esperado.toStdString()) << (c == &pg ? "PostgreSQL: " : "SQLite: ") << caso.tsql;
        }
    }
}

}

namespace {

// Entries of two accounts with the settlement's old letters beside the new ones, reconciled or
// not, and a blank direction (an outflow, as every reader takes it).
const char kLancamentos[] = "insert into CONTA (CODCONTA, SALDO_N, SALDO_T) values (7, 100, 50)\n"
                            "insert into CONTA (CODCONTA, SALDO_N, SALDO_T) values (8, 0, 0)\n"
                            "insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR, TICADO) values ('2026-03-02', 7, 'C', 40, 'S')\n"
                            "insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR, TICADO) values ('2026-03-02 15:30', 7, 'D', 15, 'N')\n"
                            "insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR, TICADO) values ('2026-03-03', 7, 'E', 7.5, 'T')\n"
                            "insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR, TICADO) values ('2026-03-04', 7, 'S', 2.25, 'S')\n"
                            "insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR, TICADO) values ('2026-03-05', 7, 'c', 1, 'V')\n"
                            "insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR, TICADO) values ('2026-03-05', 7, '', 3, 'N')\n"
                            "insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR, TICADO) values ('2026-03-06', 8, 'D', 9, 'S')\n"
                            "insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR, TICADO) values ('2026-03-06', 8, 'C', 4, 'N')";

// A fingerprint of the balances: six days, two accounts and two values of the last argument make
// 24 results in a fixed order. The revision test takes it before and after the letters change and
// compares the two texts. An error inside `valor` ends up in the text as well and does not stop
// the loop.
QString saldos(db::Connection &c)
{
    QStringList partes;
    // The days run from the one before the first entry to the one of the last, so that a letter
    // read wrongly shows up on the day its entry starts to count. The 2nd also has an entry at
    // 15:30 while the balance is asked with midnight. The day's text is a temporary that lasts
    // through the call, long enough because `valor` parses it at once.
    for (const char *dia : {"2026-03-01", "2026-03-02", "2026-03-03", "2026-03-04", "2026-03-05", "2026-03-06"})
        for (int conta : {7, 8})
            for (const char *ticado : {"N", "S"})
                partes << valor(c, QStringLiteral("select dbo.ObterSaldoConta(:D, %1, '%2')").arg(conta).arg(QLatin1String(ticado)),
                                QStringLiteral("%1T00:00:00").arg(QLatin1String(dia)).toLatin1().constData());
    return partes.join(u' ');
}

// The letters of the entries in the order they were inserted, which the number the database gives
// them preserves. Without the ordering the rows could come back in another sequence and the
// expected text would not hold.
QString direcoes(db::Connection &c)
{
    // No parameters, hence the empty lookup. Unlike in `valor`, a database error is not turned
    // into text here: it leaves the function and fails the test.
    const db::Result r = c.session().execute(c, QStringLiteral("select D_C from DIARIO order by NUMLAN"), {}, 30);
    QStringList letras;
    for (const auto &linha : r.rows)
        letras << linha.value(0).toString().trimmed();  // CHAR(1) pads on PostgreSQL
    // The comma keeps a blank direction visible as an empty place between two others; joined
    // without a separator it would disappear.
    return letras.join(u',');
}

// The revision that rewrites the letters, wherever it stands in the list.
int AntesDaDirecao()
{
    // Gives the position of the revision in the list, which equals the number of revisions before
    // it. Stored as the schema's number, it makes the next `AplicarEsquema` start with that very
    // revision: found at position 4, say, it leaves a database that has had four and lacks the
    // fifth. Searching by its text keeps the test right when revisions are added.
    const auto &revisoes = database::esquema::RevisoesEmpresa();
    // The first step that matches decides. The search respects case, so rewording that statement
    // in the revision also means changing the text sought here. A step may have no SQL, hence the
    // test of the pointer.
    for (size_t i = 0; i < revisoes.size(); ++i)
        for (const database::esquema::Passo &p : revisoes[i])
            if (p.sql && QString::fromUtf8(p.sql).contains(QStringLiteral("DIARIO SET D_C")))
                return int(i);
    // `ADD_FAILURE` marks the test as failed without leaving the function, which `FAIL` could not
    // do in one that returns a value. The 0 after it just lets the caller go on.
    ADD_FAILURE() << "no revision rewrites DIARIO.D_C";
    return 0;
}

// The revision that turns the old "C" and "D" into "E" and "S" leaves every balance and every
// reconciled balance as it was, and the closing trigger in place, on the engine of `c`.
void ConferirARevisaoDaDirecao(db::Connection &c, bool postgres)
{
    // Taken from the program's own list and not written as a number, so that it stays right as
    // revisions are added.
    const int ultima = database::RevisaoMaisRecente(TipoBanco::Empresa);
    // The entries go in before the closing date is set, because the closing guards the days up to
    // that date, and four of the eight entries fall within them.
    c.execute(QString::fromLatin1(kLancamentos));
    // the bank closed up to the 4th: the revision changes those days' letters all the same
    if (valor(c, QStringLiteral("select count(*) from PEMPRESA"), nullptr) == u"0")
        c.execute(QStringLiteral("insert into PEMPRESA (DataFechamentoBanco) values ('2026-03-04')"));
    else
        c.execute(QStringLiteral("update PEMPRESA set DataFechamentoBanco = '2026-03-04'"));
    // Taken with the old letters still in place; this is the reference for the comparison after
    // the revision.
    const QString antes = saldos(c);
    // Needed because equality alone would prove nothing if the balance function failed: the same
    // error text before and after would compare equal.
    EXPECT_FALSE(antes.contains(u"erro")) << antes.toStdString();
    // the file as the program before the revision left it
    if (postgres)
        c.executeNative(QStringLiteral("UPDATE empresa.tessela_esquema SET revisao = %1").arg(AntesDaDirecao()));
    else
        c.executeNative(QStringLiteral("PRAGMA main.user_version = %1").arg(AntesDaDirecao()));
    // With the number set back, the rewriting revision and those after it run again over a schema
    // that already has them, so they have to bear a second run.
    database::AplicarEsquema(c, TipoBanco::Empresa);
    // Shows that the run went through to the last revision and did not stop at the one under test.
    EXPECT_EQ(database::RevisaoDoEsquema(c), ultima);
    // The seed held C, D, E, S, c, blank, D, C. Both cases of "C" become E, "D" becomes S, the new
    // letters stay as they were and the blank stays blank. The first four belong to closed days,
    // so this also shows that the closing did not hold the revision back.
    EXPECT_EQ(direcoes(c).toStdString(), "E,S,E,S,E,,S,E");
    // Covers the 24 balances in one comparison; a letter turned the wrong way would move its
    // amount to the other side and change the text from that day on.
    EXPECT_EQ(saldos(c).toStdString(), antes.toStdString());
    // and the closing guards them again
    EXPECT_THROW(c.execute(QStringLiteral("update DIARIO set VALOR = 1 where DATALAN < '2026-03-03'")), db::Error);
    // The refused update must leave no trace. The two entries before the 3rd hold 40 and 15, so a
    // count above zero could come just from the update; the entry seeded with the value 1 is dated
    // the 5th and falls outside the filter.
    EXPECT_EQ(valor(c, QStringLiteral("select count(*) from DIARIO where VALOR = 1 and DATALAN < '2026-03-03'"), nullptr), u"0");
}

// The SQLite half needs no server: it runs also where the PostgreSQL one is skipped.
TEST(DirecaoDosLancamentosNoSQLite, ARevisaoTrocaAsLetrasSemMudarOsSaldos)
{
    // Procedures and provider come before the database is built, as in the comparison of the
    // expressions.
    database::RegistrarProcedimentos();
    db::sqlite::registerProvider();
    testdb::BancoDeTeste sqlite;
    // False picks the SQLite way of setting the revision back, which is the file's `user_version`;
    // on PostgreSQL the number lives in a table.
    ConferirARevisaoDaDirecao(sqlite.empresa(), false);
}

// The suite needs a name different from the SQLite one, since GoogleTest does not let plain tests
// and fixture tests share a suite.
class DirecaoDosLancamentos : public PgFixture {};

TEST_F(DirecaoDosLancamentos, ARevisaoTrocaAsLetrasSemMudarOsSaldos)
{
    database::RegistrarProcedimentos();
    db::Connection &pg = connect(QStringLiteral("Empresa"));
    // Brings the fresh schema to the latest revision first, so that the check has a complete
    // database to set back and the table that holds its number exists.
    database::AplicarEsquema(pg, TipoBanco::Empresa);
    ConferirARevisaoDaDirecao(pg, true);
}

}
