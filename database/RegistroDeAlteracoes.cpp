/*
 * Builds the triggers that copy row changes of a table, a log row per column value, into RegTab or
 * RegVer on PostgreSQL and SQLite. lerTabela reads a table's name, key and loggable columns from
 * the catalogue into a Tabela; the text builders turn that into SQL, and instalarSqlite or
 * instalarPostgres runs it on the AlvoDoEsquema. AtualizarTriggersRegistro walks a schema and
 * picks tables by mode, while InstalarRegistroDeAlteracoes takes names from its caller. A Tabela's
 * registro must be set before the builders see it, because it decides the log written, the trigger
 * names and which side of a change is kept.
 */
#include "database/RegistroDeAlteracoes.h"
#include "database/Esquema.h"

#include "platform/db/Error.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <vector>
#include "database/Citacao_p.h"

namespace database {

namespace {

using citacao::citado;
using citacao::literal;

// The schema's own name, without the quotes the revisions write it with.
QString semAspas(const QString &schema)
{
    // A schema given as "a""b" with its quotes comes back as a"b. The size test leaves a lone
    // quote mark alone, since that one character both starts and ends the text.
    if (schema.size() >= 2 && schema.startsWith(u'"') && schema.endsWith(u'"'))
        return schema.mid(1, schema.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return schema;
}

// The values double as indexes 0, 1 and 2 into the arrays of gravacoesSe and registrarBase, whose
// slots follow this order, so a new or moved kind means changing those arrays and loops too.
enum class Especie { String, Texto, Binario };

struct ColunaRegistrada {
    QString nome;
    Especie especie = Especie::String;
};

// What the builders need to know of one table. registro starts as RegTab, so a caller that wants
// RegVer has to set it after lerTabela returns.
struct Tabela {
    QString nome;  // as the catalogue spells it
    QString chave; // empty for a parameter table without one: its rows are counted instead
    QString registro = QStringLiteral("RegTab"); // RegTab or RegVer
    std::vector<ColunaRegistrada> colunas;
};

// The names are decoded as UTF-8 and compared by Qt without regard to case, so accented letters
// match as well: ORÇAMENTO finds Orçamento.
bool naLista(const QString &nome, std::initializer_list<const char *> lista)
{
    for (const char *t : lista)
        if (nome.compare(QString::fromUtf8(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The fixed part of the business log. A table named here belongs to RegTab even when the
// administrator's table does not list it.
bool naListaDoRegTab(const QString &nome)
{
    return naLista(nome, {"DOCPAG", "DOCPAGVC", "DOCPAGCC", "DOCPAGIT", "DOCREC", "DOCRECVC", "DOCRECCC", "DOCRECIT", "DIARIO",
                          "LCBA2Hdr", "LCBA2", "Pedido", "PedidoIt", "PedidoVC", "PedidoCC", "PedVenda", "PedVendaIt", "PedVendaVC",
                          "PedVendaCC", "Mapcot", "MapcotIt", "MapcotSI", "MapcotSIVC", "Orçamento", "OrçamentoIt", "OrçamentoVC",
                          "Filial", "REF", "BENS", "OCORBEM", "BSEBEM", "ORCAM", "ORÇAMENTOVND", "PEDVENDAVND", "DOCRECVND",
                          "CADASTRO", "FORNEC", "CLIENTE", "AGENDA", "DISPAGE", "ORDEMSERVIÇO", "ORDEMSERVIÇOIT", "LOTEENVIONFE",
                          "REFDECOR", "REFEXCEÇÃOICMS", "TIPREF", "PERMISS", "OPERADOR", "CORPROD", "TIPREFEXCEÇÃOICMS"});
}

// One of the administrator's own tables of the log.
bool listadaPeloAdministrador(AlvoDoEsquema &alvo, const QString &schema, const QString &nome)
{
    // The name goes in as a literal and is folded by the database's own lower(), not by Qt as in
    // naLista; SQLite's built-in lower() folds ASCII letters only.
    const QString tabela = alvo.postgres() ? schema + QStringLiteral(".\"TabelasRegistro\"") : schema + QStringLiteral(".TabelasRegistro");
    const QString coluna = alvo.postgres() ? QStringLiteral("\"Tabela\"") : QStringLiteral("Tabela");
    return !alvo.linhas(QStringLiteral("SELECT 1 FROM %1 WHERE lower(%2) = lower(%3)").arg(tabela, coluna, literal(nome))).empty();
}

bool doRegTab(AlvoDoEsquema &alvo, const QString &schema, const QString &nome)
{
    // The fixed list is tried first, so the query runs only for names it lacks.
    return naListaDoRegTab(nome) || listadaPeloAdministrador(alvo, schema, nome);
}

// Gives the log column that holds a value of this kind. The builders put the result straight into
// SQL, so it has to match the column names of both logs.
const char *nomeDaEspecie(Especie e)
{
    switch (e) {
    case Especie::Texto: return "ValorEmTexto";
    case Especie::Binario: return "ValorEmBinario";
    case Especie::String: break;
    }
    return "ValorEmString";
}

// A declared length above 50 does not fit the short value column.
bool longo(const QString &tipo)
{
    // Reads the first number after an opening parenthesis: VARCHAR(50) gives 50 and is not long,
    // character varying(51) is. A type without a length finds no match and counts as short.
    static const QRegularExpression comprimento(QStringLiteral("\\((\\d+)"));
    const QRegularExpressionMatch m = comprimento.match(tipo);
    return m.hasMatch() && m.captured(1).toInt() > 50;
}

// SQLite keeps the type as the table's author typed it, hence the upper-casing and the search for
// fragments. Binary names are tested first; then NVARCHAR(80) becomes Texto by its length, while
// VARCHAR(20), INTEGER and DATE fall through to String.
Especie especieSqlite(const QString &declarado)
{
    const QString t = declarado.toUpper();
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("IMAGE")) || t.contains(QLatin1String("BINARY")))
        return Especie::Binario;
    if (t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("MEMO")))
        return Especie::Texto;
    if (t.contains(QLatin1String("CHAR")) && longo(t))
        return Especie::Texto;
    return Especie::String;
}

// format_type spells built-in types in one fixed lower-case way, so exact comparison is enough
// here: character varying(80) is Texto, character(10), numeric and dates are String.
Especie especiePostgres(const QString &tipo)
{
    if (tipo == u"bytea")
        return Especie::Binario;
    if (tipo == u"text" || (tipo.startsWith(QLatin1String("character")) && longo(tipo)))
        return Especie::Texto;
    return Especie::String;
}

// Looks for INT inside the type name, which takes in integer, bigint and SMALLINT but not numeric;
// lerTabela uses it to decide whether a key can go in the log's idTabela.
bool inteiro(const QString &tipo)
{
    const QString t = tipo.toUpper();
    return t.contains(QLatin1String("INT"));
}

// Looks the table up without regard to case and keeps the catalogue's spelling, which the quoted
// names built later depend on. Throws db::Error when the table is missing, or when it has no
// single integer key and semChave is false; with semChave true such a table comes back with an
// empty chave.
Tabela lerTabela(AlvoDoEsquema &alvo, const QString &schema, const QString &nome, bool semChave)
{
    // The catalogue stores the bare name, so comparisons with it use this form; schema itself,
    // quotes included, is kept for places where SQL expects an identifier.
    const QString esquema = semAspas(schema);
    Tabela t;
    std::vector<QStringList> colunas, chave;
    if (alvo.postgres()) {
        const auto achada = alvo.linhas(QStringLiteral("SELECT c.relname, c.oid::text FROM pg_catalog.pg_class c "
                                                       "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                                       "WHERE n.nspname = %1 AND lower(c.relname) = lower(%2) AND c.relkind IN ('r', 'p')")
                                            .arg(literal(esquema), literal(nome)));
        if (achada.empty())
            throw db::Error(QString::fromUtf8("O objeto não existe neste banco de dados"));
        t.nome = achada.front().value(0);
        const QString oid = achada.front().value(1);
        // System columns (attnum below 1) and dropped ones are left out. The order matters,
        // because the first logged column is the one that stands for the whole row in single-row
        // log entries.
        colunas = alvo.linhas(QStringLiteral("SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_attribute a "
                                             "WHERE a.attrelid = %1::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum")
                                  .arg(oid));
        // Returns a row per column of the primary key, so a composite key is seen below as a size
        // above 1.
        chave = alvo.linhas(QStringLiteral("SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_index i "
                                           "JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey) "
                                           "WHERE i.indrelid = %1::oid AND i.indisprimary")
                                .arg(oid));
    } else {
        const auto achada = alvo.linhas(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = %2 COLLATE NOCASE")
                                            .arg(schema, literal(nome)));
        if (achada.empty())
            throw db::Error(QString::fromUtf8("O objeto não existe neste banco de dados"));
        t.nome = achada.front().value(0);
        colunas = alvo.linhas(QStringLiteral("SELECT name, type FROM pragma_table_info(%1, %2) ORDER BY cid").arg(literal(t.nome), literal(esquema)));
        chave = alvo.linhas(QStringLiteral("SELECT name, type FROM pragma_table_info(%1, %2) WHERE pk > 0").arg(literal(t.nome), literal(esquema)));
    }
    // One integer column is required: a key (id integer) is taken, while (a, b), a text key or no
    // key at all leaves chave empty or throws, as semChave says.
    if (chave.size() == 1 && inteiro(chave.front().value(1)))
        t.chave = chave.front().value(0);
    else if (!semChave)
        throw db::Error(QString::fromUtf8("O objeto não tem campo chave inteiro"));
    // Columns refused by CampoRegistrado are dropped here, so no later step has to test them
    // again. The list may end up empty, and the installers handle that case.
    for (const QStringList &c : colunas)
        if (CampoRegistrado(t.nome, c.value(0)))
            t.colunas.push_back({c.value(0), alvo.postgres() ? especiePostgres(c.value(1)) : especieSqlite(c.value(1))});
    return t;
}

// The value of a column of OLD or NEW as the log column of its kind takes it.
QString valor(bool postgres, const QString &linha, const ColunaRegistrada &c)
{
    // For a short column Nome of NEW this gives, quoting aside, left(NEW.Nome::text, 50) on
    // PostgreSQL and substr(CAST(NEW.Nome AS TEXT), 1, 50) on SQLite. Binary values pass uncast.
    // linha may also be a query's alias, as registrarBase passes n.
    const QString campo = linha + QLatin1Char('.') + citado(c.nome);
    switch (c.especie) {
    case Especie::Binario: return campo;
    case Especie::Texto: return postgres ? campo + QStringLiteral("::text") : QStringLiteral("CAST(%1 AS TEXT)").arg(campo);
    case Especie::String: break;
    }
    return postgres ? QStringLiteral("left(%1::text, 50)").arg(campo) : QStringLiteral("substr(CAST(%1 AS TEXT), 1, 50)").arg(campo);
}

// The key of the row, or the table's row count for a parameter table without a key.
QString chaveDaLinha(bool postgres, const QString &schema, const Tabela &t, const QString &linha)
{
    // Without a key the count is taken after the change, as the triggers are AFTER ones: a one-row
    // table logs 1 on an update and 0 when that row is deleted. The schema is left out on SQLite,
    // where a trigger's unqualified names resolve in its own database; the PostgreSQL function
    // needs it because its search_path does not include the schema.
    if (!t.chave.isEmpty())
        return linha + QLatin1Char('.') + citado(t.chave);
    return QStringLiteral("(SELECT count(*) FROM %1)").arg(postgres ? schema + QLatin1Char('.') + citado(t.nome) : citado(t.nome));
}

// SQLite's log rows are stamped by the trigger with the statement's moment in the same text as
// the column's default, converted once per second (the default's strftime, once per row, was a
// tenth of a logged update's time); PostgreSQL's default is the statement's time already.
QString destinoDoRegistro(bool postgres, const QString &schema, const Tabela &t, Especie especie)
{
    // The column order here must agree with the VALUES list in gravacao, where SQLite's extra
    // leading Data is matched by the extra leading expression.
    return postgres ? schema + QStringLiteral(".\"%1\" (\"Operacao\", \"Tabela\", \"idTabela\", \"Campo\", \"%2\")")
                                   .arg(t.registro, QLatin1String(nomeDaEspecie(especie)))
                    : QStringLiteral("%1 (Data, Operacao, Tabela, idTabela, Campo, %2)").arg(t.registro, QLatin1String(nomeDaEspecie(especie)));
}

// One log row: (its moment,) operation, table, key, column, value.
QString gravacao(bool postgres, const QString &schema, const Tabela &t, const char *operacao, const QString &linha, const ColunaRegistrada &c)
{
    // The unconditional form, for one column. It ends without a semicolon, which the callers add,
    // unlike gravacoesSe. The strings go into a single arg call, so a percent sign in a table or
    // column name is not taken for another placeholder.
    return QStringLiteral("INSERT INTO %1 VALUES (%2'%3', %4, %5, %6, %7)")
        .arg(destinoDoRegistro(postgres, schema, t, c.especie), postgres ? QString() : QStringLiteral("tessela_hora_local(julianday('now')), "),
             QLatin1String(operacao), literal(t.nome), chaveDaLinha(postgres, schema, t, linha), literal(c.nome), valor(postgres, linha, c));
}

// A change compares the stored values themselves, letter case included.
QString mudou(bool postgres, const ColunaRegistrada &c)
{
    // IS DISTINCT FROM and SQLite's IS NOT treat null as a value: null to 'a' is a change and null
    // to null is not. With a plain <> the result would be null in both cases and the first would
    // go unlogged. The explicit collation overrides the column's own, so 'Ana' to 'ANA' counts
    // even in a NOCASE column.
    const QString antes = QStringLiteral("OLD.") + citado(c.nome);
    const QString depois = QStringLiteral("NEW.") + citado(c.nome);
    if (postgres)
        return QStringLiteral("%1::text COLLATE \"C\" IS DISTINCT FROM %2::text COLLATE \"C\"").arg(antes, depois);
    return QStringLiteral("%1 COLLATE BINARY IS NOT %2 COLLATE BINARY").arg(antes, depois);
}

// Gives RegTab_DOCPAG with an empty suffix, or RegTab_DOCPAG_Ins with _Ins, quoted as one
// identifier. EscritaDoGatilhoConhecido and TabelasComRegistroDeAlteracoes recognise the triggers
// by this pattern, so all three must change together.
QString nomeDoGatilho(const QString &registro, const QString &tabela, const char *sufixo)
{
    return citado(registro + QLatin1Char('_') + tabela + QLatin1String(sufixo));
}

// Drops one register's triggers for a table; IF EXISTS lets it run on a table that never had them.
// tabela is quoted as given, so it should be in the catalogue's spelling.
void removerGatilhos(AlvoDoEsquema &alvo, const QString &schema, const QString &registro, const QString &tabela)
{
    if (alvo.postgres()) {
        // The trigger goes before its function, since PostgreSQL refuses to drop a function a
        // trigger still depends on.
        alvo.executar(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2.%3").arg(nomeDoGatilho(registro, tabela, ""), schema, citado(tabela)));
        alvo.executar(QStringLiteral("DROP FUNCTION IF EXISTS %1.%2()").arg(schema, nomeDoGatilho(registro, tabela, "")));
        return;
    }
    for (const char *sufixo : {"_Ins", "_Upd", "_Del"})
        alvo.executar(QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(schema, nomeDoGatilho(registro, tabela, sufixo)));
}

// The conditional log rows of one trigger row as one statement: an INSERT ... SELECT of one arm
// per column, each with its condition, the arms in column order. On SQLite (whose bodies have no
// IF) one statement a row opens the log's table and indexes once, where one a column opened them
// for every column, changed or not (a fifth of a logged update's time); PostgreSQL takes it for
// the rows that log most columns (a delete's, RegVer's insert's), where one insert a column
// cost a fifth more than the one statement.
QString gravacoesSe(bool postgres, const QString &schema, const Tabela &t, const char *operacao, const QString &linha,
                    const std::function<QString(const ColunaRegistrada &)> &condicao)
{
    // A first pass finds which kinds occur, so the insert names only the value columns it needs; a
    // table with short columns alone writes just ValorEmString.
    bool especies[3] = {};
    for (const ColunaRegistrada &c : t.colunas)
        especies[int(c.especie)] = true;
    QString destino = postgres ? schema + QStringLiteral(".\"%1\" (\"Operacao\", \"Tabela\", \"idTabela\", \"Campo\"").arg(t.registro)
                               : QStringLiteral("%1 (Data, Operacao, Tabela, idTabela, Campo").arg(t.registro);
    for (int e = 0; e < 3; ++e)
        if (especies[e])
            destino += postgres ? QStringLiteral(", \"%1\"").arg(QLatin1String(nomeDaEspecie(Especie(e))))
                                : QStringLiteral(", ") + QLatin1String(nomeDaEspecie(Especie(e)));
    destino += u')';
    // SQLite takes no more than 500 arms in one compound select
    constexpr size_t kArmas = 200;
    QString r;
    // Each block of 200 columns becomes its own INSERT: 450 columns give three, with 200, 200 and
    // 50 arms. With no columns the loop does not run and the result is empty.
    for (size_t inicio = 0; inicio < t.colunas.size(); inicio += kArmas) {
        QStringList armas;
        for (size_t i = inicio; i < std::min(t.colunas.size(), inicio + kArmas); ++i) {
            const ColunaRegistrada &c = t.colunas[i];
            QString arma = QStringLiteral("SELECT %1'%2', %3, %4, %5")
                               .arg(postgres ? QString() : QStringLiteral("tessela_hora_local(julianday('now')), "), QLatin1String(operacao),
                                    literal(t.nome), chaveDaLinha(postgres, schema, t, linha), literal(c.nome));
            // All arms of a union need the same columns in the same order, so the value goes under
            // its own kind and the other kinds in use get a null.
            for (int e = 0; e < 3; ++e) {
                if (!especies[e])
                    continue;
                // typed nulls: PostgreSQL takes a union's column types from its first arm
                const QString nulo = !postgres ? QStringLiteral("NULL") : Especie(e) == Especie::Binario ? QStringLiteral("NULL::bytea")
                                                                                                         : QStringLiteral("NULL::text");
                arma += QStringLiteral(", ") + (Especie(e) == c.especie ? valor(postgres, linha, c) : nulo);
            }
            // A SELECT without FROM yields one row, and its WHERE keeps or drops it; this is how a
            // column's condition decides whether its log row is written.
            armas << arma + QStringLiteral(" WHERE ") + condicao(c);
        }
        r += QStringLiteral("INSERT INTO %1 %2;\n").arg(destino, armas.join(QStringLiteral(" UNION ALL ")));
    }
    return r;
}

// Condition for the rows that log every value. A null leaves no row, so a column missing from a
// logged insert or delete was null, apart from those that CampoRegistrado leaves out.
QString naoNulo(const QString &linha, const ColunaRegistrada &c)
{
    return QStringLiteral("%1.%2 IS NOT NULL").arg(linha, citado(c.nome));
}

// RegTab keeps what a row was (its first column at an insert, the value before a change, every
// value at a delete); RegVer keeps what it became (every value at an insert, the value after a
// change, the first column at a delete).
void instalarSqlite(AlvoDoEsquema &alvo, const QString &schema, const Tabela &t)
{
    // True when the log keeps the earlier state; it picks OLD or NEW for the update and which of
    // insert and delete is logged in full.
    const bool antes = t.registro == u"RegTab";
    // Both registers are cleared, so the table ends up in one log only. SQLite has no CREATE OR
    // REPLACE TRIGGER either, so the old ones must go before the new are created.
    removerGatilhos(alvo, schema, QStringLiteral("RegTab"), t.nome);
    removerGatilhos(alvo, schema, QStringLiteral("RegVer"), t.nome);
    // Tested after the removal, so a table left with no column to log also loses the triggers it
    // had.
    if (t.colunas.empty())
        return;
    const QString alvoDoGatilho = QStringLiteral("ON %1 FOR EACH ROW BEGIN\n").arg(citado(t.nome));
    QString ins = QStringLiteral("CREATE TRIGGER %1.%2 AFTER INSERT ").arg(schema, nomeDoGatilho(t.registro, t.nome, "_Ins")) + alvoDoGatilho;
    QString upd = QStringLiteral("CREATE TRIGGER %1.%2 AFTER UPDATE ").arg(schema, nomeDoGatilho(t.registro, t.nome, "_Upd")) + alvoDoGatilho;
    QString del = QStringLiteral("CREATE TRIGGER %1.%2 AFTER DELETE ").arg(schema, nomeDoGatilho(t.registro, t.nome, "_Del")) + alvoDoGatilho;
    // The operation that needs no full copy still leaves one row, written whether or not its first
    // column is null, so the log shows that the row came or went.
    if (antes)
        ins += gravacao(false, schema, t, "I", QStringLiteral("NEW"), t.colunas.front()) + QStringLiteral(";\n");
    else
        del += gravacao(false, schema, t, "D", QStringLiteral("OLD"), t.colunas.front()) + QStringLiteral(";\n");
    // Changing Nome from 'Ana' to 'Bia' writes 'Ana' to RegTab or 'Bia' to RegVer, and nothing for
    // untouched columns. The key comes from the same side, so a changed key is logged under its
    // old value in RegTab and its new one in RegVer.
    upd += gravacoesSe(false, schema, t, "U", antes ? QStringLiteral("OLD") : QStringLiteral("NEW"), [](const ColunaRegistrada &c) { return mudou(false, c); });
    if (antes)
        del += gravacoesSe(false, schema, t, "D", QStringLiteral("OLD"), [](const ColunaRegistrada &c) { return naoNulo(QStringLiteral("OLD"), c); });
    else
        ins += gravacoesSe(false, schema, t, "I", QStringLiteral("NEW"), [](const ColunaRegistrada &c) { return naoNulo(QStringLiteral("NEW"), c); });
    alvo.executar(ins + QStringLiteral("END"));
    alvo.executar(upd + QStringLiteral("END"));
    alvo.executar(del + QStringLiteral("END"));
}

void instalarPostgres(AlvoDoEsquema &alvo, const QString &schema, const Tabela &t)
{
    // One function serves all three operations here and branches on TG_OP, in place of SQLite's
    // three triggers. What is kept for each operation is the same on both databases.
    const bool antes = t.registro == u"RegTab";
    const QString outro = antes ? QStringLiteral("RegVer") : QStringLiteral("RegTab");
    // Only the other register is cleared at this point; this one's function is replaced in place
    // and its trigger recreated at the end.
    removerGatilhos(alvo, schema, outro, t.nome);
    if (t.colunas.empty()) {
        removerGatilhos(alvo, schema, t.registro, t.nome);
        return;
    }
    const QString funcao = schema + QLatin1Char('.') + nomeDoGatilho(t.registro, t.nome, "");
    // Wraps a single-column insert in a plpgsql IF, used for updates, where few columns usually
    // change and the rest then cost a comparison each.
    const auto se = [&](const QString &condicao, const char *operacao, const QString &linha, const ColunaRegistrada &c) {
        return QStringLiteral("    IF %1 THEN %2; END IF;\n").arg(condicao, gravacao(true, schema, t, operacao, linha, c));
    };
    // With the search_path fixed to pg_catalog and pg_temp, the body has to qualify each table it
    // touches with the schema. The $regtab$ quoting lets the body hold quoted literals without
    // doubling them.
    QString corpo = QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql "
                                   // the operators may not write the log: the trigger writes it as its owner
                                   "SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $regtab$\nBEGIN\n").arg(funcao);
    corpo += QStringLiteral("IF TG_OP = 'INSERT' THEN\n");
    if (antes)
        corpo += QStringLiteral("    ") + gravacao(true, schema, t, "I", QStringLiteral("NEW"), t.colunas.front()) + QStringLiteral(";\n");
    else
        corpo += QStringLiteral("    ") + gravacoesSe(true, schema, t, "I", QStringLiteral("NEW"), [](const ColunaRegistrada &c) {
                     return QStringLiteral("NEW.%1 IS NOT NULL").arg(citado(c.nome));
                 });
    // The return value of an AFTER row trigger is ignored, so RETURN NULL merely ends the
    // function. Because the insert and update branches both return, what follows them runs for a
    // delete alone.
    corpo += QStringLiteral("    RETURN NULL;\nEND IF;\nIF TG_OP = 'UPDATE' THEN\n");
    for (const ColunaRegistrada &c : t.colunas)
        corpo += se(mudou(true, c), "U", antes ? QStringLiteral("OLD") : QStringLiteral("NEW"), c);
    corpo += QStringLiteral("    RETURN NULL;\nEND IF;\n");
    if (antes)
        corpo += gravacoesSe(true, schema, t, "D", QStringLiteral("OLD"), [](const ColunaRegistrada &c) {
            return QStringLiteral("OLD.%1 IS NOT NULL").arg(citado(c.nome));
        });
    else
        corpo += gravacao(true, schema, t, "D", QStringLiteral("OLD"), t.colunas.front()) + QStringLiteral(";\n");
    corpo += QStringLiteral("RETURN NULL;\nEND $regtab$");
    // The function must exist before CREATE TRIGGER can name it. Dropping the trigger first lets
    // the installation be repeated on a table that already has it.
    alvo.executar(corpo);
    alvo.executar(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2.%3").arg(nomeDoGatilho(t.registro, t.nome, ""), schema, citado(t.nome)));
    alvo.executar(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2.%3 FOR EACH ROW EXECUTE FUNCTION %4()")
                      .arg(nomeDoGatilho(t.registro, t.nome, ""), schema, citado(t.nome), funcao));
}

// The content a table of RegVer had when its logging began: one "B" row per value of every row,
// rows in key order; written only while the log holds no row of the table.
void registrarBase(AlvoDoEsquema &alvo, const QString &schema, const Tabela &t)
{
    // Called for the RegVer modes, after the triggers are in place. Later changes log new values,
    // so this base is what they are read against.
    if (t.colunas.empty())
        return;
    const bool pg = alvo.postgres();
    const QString tabela = schema + QLatin1Char('.') + citado(t.nome);
    const QString registro = pg ? schema + QLatin1Char('.') + citado(t.registro) : schema + QLatin1Char('.') + t.registro;
    // The lambda is called on the spot to spell Tabela for the database in use: PostgreSQL would
    // fold the unquoted name to lower case and miss the column.
    const QString coluna = [&](const char *c) { return pg ? citado(QString::fromLatin1(c)) : QString::fromLatin1(c); }("Tabela");
    QStringList partes;
    int ordem = 0;
    for (const ColunaRegistrada &c : t.colunas) {
        // typed nulls: PostgreSQL takes a union's column types from its first part
        QString valores[3] = {pg ? QStringLiteral("NULL::text") : QStringLiteral("NULL"), pg ? QStringLiteral("NULL::text") : QStringLiteral("NULL"),
                              pg ? QStringLiteral("NULL::bytea") : QStringLiteral("NULL")};
        // The slots stand in the order vs, vt, vb, matching Especie, and one is filled per column.
        // With null values filtered out by the WHERE, a row whose logged columns are all null adds
        // nothing.
        valores[int(c.especie)] = valor(pg, QStringLiteral("n"), c);
        const QString chave = t.chave.isEmpty() ? QStringLiteral("(SELECT count(*) FROM %1)").arg(tabela) : QStringLiteral("n.") + citado(t.chave);
        // k is the row's key and o the column's position, which the outer query sorts by: columns
        // Nome and Valor of rows 1 and 2 come out as 1 Nome, 1 Valor, 2 Nome, 2 Valor.
        partes << QStringLiteral("SELECT %1 AS k, %2 AS o, %3 AS campo, %4 AS vs, %5 AS vt, %6 AS vb FROM %7 n WHERE n.%8 IS NOT NULL")
                      .arg(chave).arg(ordem++).arg(literal(c.nome), valores[0], valores[1], valores[2], tabela, citado(c.nome));
    }
    const QString destino = pg ? QStringLiteral("%1 (\"Operacao\", \"Tabela\", \"idTabela\", \"Campo\", \"ValorEmString\", \"ValorEmTexto\", \"ValorEmBinario\")")
                                     .arg(registro)
                               : QStringLiteral("%1 (Operacao, Tabela, idTabela, Campo, ValorEmString, ValorEmTexto, ValorEmBinario)").arg(registro);
    // NOT EXISTS makes a repeated run write nothing. Any log row for the table stops it, one
    // written by a trigger as much as an earlier base row.
    alvo.executar(QStringLiteral("INSERT INTO %1 SELECT 'B', %2, k, campo, vs, vt, vb FROM (%3) b "
                                 "WHERE NOT EXISTS (SELECT 1 FROM %4 WHERE lower(%5) = lower(%2)) ORDER BY k, o")
                      .arg(destino, literal(t.nome), partes.join(QStringLiteral(" UNION ALL ")), registro, coluna));
}

void instalar(AlvoDoEsquema &alvo, const QString &schema, const Tabela &t)
{
    if (alvo.postgres())
        instalarPostgres(alvo, schema, t);
    else
        instalarSqlite(alvo, schema, t);
}

}

// Logs to RegTab, the default of Tabela, and clears any RegVer triggers of the same table. A
// missing table or one without a single integer key throws and ends the loop; this function sets
// no mark, so undoing the tables already done is up to the caller.
void InstalarRegistroDeAlteracoes(AlvoDoEsquema &alvo, const QString &schema, const QStringList &tabelas)
{
    for (const QString &nome : tabelas)
        instalar(alvo, schema, lerTabela(alvo, schema, nome.trimmed(), false));
}

// The tables that mode P of AtualizarTriggersRegistro takes for RegVer, unless the business log
// claims them.
bool TabelaDeParametros(const QString &tabela)
{
    return naLista(tabela, {"PEMPRESA", "PARFN", "PARAMPI", "PARFROTA", "PARHIS", "PARIMG", "PARTS", "StatusBD", "LCBA1Hdr"});
}

// The same for mode C.
bool TabelaDeCustomizacao(const QString &tabela)
{
    return naLista(tabela, {"PrgAgr", "PrgAgrPar", "FormAgr", "RELGER", "RELGERParams", "MenuAgr", "LibAgr", "CampoAgr", "TabAgr",
                            "Características", "Opções", "Relatório"});
}

// Decides whether a column is logged. The comparison is exact, with the table and column spelled
// as the catalogue has them: DATAALT is left out of DOCREC and DOCPAG but logged in other tables.
// An update that touches nothing but refused columns leaves no log row.
bool CampoRegistrado(const QString &tabela, const QString &campo)
{
    if (campo == u"LctoContabilEmEdicao")
        return false;
    if (tabela == u"DOCREC" || tabela == u"DOCPAG")
        return campo != u"DATAALT" && campo != u"DATAINC" && campo != u"QrCodeNFCe";
    if (tabela == u"LCBA2Hdr")
        return campo != u"DataDeInclusao" && campo != u"DataUltimaAlteracao";
    return true;
}

// Resolves a name to the catalogue's spelling and its key column. It asks lerTabela for a key, so
// it throws where there is none and chave is never empty in the result.
TChaveDoRegistro ChaveDoRegistro(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela)
{
    const Tabela t = lerTabela(alvo, schema, tabela.trimmed(), false);
    return {t.nome, t.chave};
}

// Matches the name alone, as given and untrimmed; it does not check that the table exists or has a
// usable key.
bool TabelaDoRegTab(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela)
{
    return doRegTab(alvo, schema, tabela);
}

// Reinstalls triggers across a schema: F for the business tables into RegTab, P for parameter and
// C for customization tables into RegVer. The result has an entry per table attempted, with an
// empty message on success and the error's text on failure. An unknown mode throws before anything
// is touched.
std::vector<TResultadoDoRegistro> AtualizarTriggersRegistro(AlvoDoEsquema &alvo, const QString &schema, QChar modo,
                                                            const std::function<void(const QString &)> &aoInstalar)
{
    if (modo != u'F' && modo != u'P' && modo != u'C')
        throw db::Error(QString::fromUtf8("Modo de atualização do registro desconhecido: %1").arg(modo));
    // In LIKE an underscore matches any character, so it is escaped to exclude just names that
    // begin with sqlite_, such as sqlite_sequence.
    const auto candidatas = alvo.postgres()
        ? alvo.linhas(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                     "WHERE n.nspname = %1 AND c.relkind IN ('r', 'p') ORDER BY c.relname")
                          .arg(literal(semAspas(schema))))
        : alvo.linhas(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                     "ORDER BY name").arg(schema));
    std::vector<TResultadoDoRegistro> resultados;
    // The outer mark covers the whole run, and the inner one, set again for each table, covers a
    // single installation.
    alvo.marcar(QStringLiteral("tessela_triggers"));
    try {
        for (const QStringList &linha : candidatas) {
            const QString nome = linha.value(0);
            // Asked in every mode, because P and C must also know it to leave business tables out.
            const bool negocio = doRegTab(alvo, schema, nome);
            // a table of the business log is logged there alone, whatever its other class
            const bool tomada = modo == u'F' ? negocio : !negocio && (modo == u'P' ? TabelaDeParametros(nome) : TabelaDeCustomizacao(nome));
            if (!tomada)
                continue;
            Tabela t;
            try {
                // Modes P and C accept a table without a key and log its row count instead; F does
                // not, and such a table is passed over with no entry in the result.
                t = lerTabela(alvo, schema, nome, modo != u'F');
            } catch (const db::Error &) {
                continue; // no integer key: not a table the log can follow
            }
            t.registro = modo == u'F' ? QStringLiteral("RegTab") : QStringLiteral("RegVer");
            // each table on its own: one refused keeps its former triggers and the rest go on
            alvo.marcar(QStringLiteral("tessela_trigger"));
            try {
                instalar(alvo, schema, t);
                if (modo != u'F')
                    registrarBase(alvo, schema, t);
                // Called inside the inner try, so an exception from the callback undoes this
                // table's triggers and base rows and is reported as its failure.
                if (aoInstalar)
                    aoInstalar(t.nome);
                alvo.liberar(QStringLiteral("tessela_trigger"));
                resultados.push_back({t.nome, {}});
            } catch (const std::exception &e) {
                alvo.voltar(QStringLiteral("tessela_trigger"));
                // A db::Error carries its text as a QString; for other exceptions what() is read
                // as UTF-8.
                const auto *erro = dynamic_cast<const db::Error *>(&e);
                resultados.push_back({t.nome, erro ? erro->message() : QString::fromUtf8(e.what())});
            }
        }
        alvo.liberar(QStringLiteral("tessela_triggers"));
    } catch (...) {
        // Reached by errors outside a single installation, such as a failed query of the
        // administrator's list, and by exceptions not derived from std::exception. The whole run
        // is undone, including tables already reported as done.
        alvo.voltar(QStringLiteral("tessela_triggers"));
        throw;
    }
    return resultados;
}

// Finds tables by trigger name, so it lists those logged in RegTab and not those in RegVer. On
// SQLite the _Ins trigger stands for the three, which keeps each table to one row.
QStringList TabelasComRegistroDeAlteracoes(AlvoDoEsquema &alvo, const QString &schema)
{
    std::vector<QStringList> r;
    if (alvo.postgres())
        r = alvo.linhas(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid "
                                       "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                       "WHERE n.nspname = %1 AND t.tgname = 'RegTab_' || c.relname ORDER BY c.relname")
                            .arg(literal(semAspas(schema))));
    else
        r = alvo.linhas(QStringLiteral("SELECT tbl_name FROM %1.sqlite_master WHERE type = 'trigger' "
                                       "AND name = 'RegTab_' || tbl_name || '_Ins' ORDER BY tbl_name")
                            .arg(schema));
    QStringList tabelas;
    for (const QStringList &l : r)
        tabelas << l.value(0);
    return tabelas;
}

// Removes the triggers of both registers and leaves the rows already logged. The name is not
// looked up first, so on PostgreSQL, where quoted names keep their case, it must be spelled as in
// the catalogue.
void RemoverRegistroDeAlteracoes(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela)
{
    removerGatilhos(alvo, schema, QStringLiteral("RegTab"), tabela);
    removerGatilhos(alvo, schema, QStringLiteral("RegVer"), tabela);
}

}
