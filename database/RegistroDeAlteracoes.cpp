#include "database/RegistroDeAlteracoes.h"
#include "database/Esquema.h"

#include "platform/db/Error.h"

#include <QRegularExpression>
#include <vector>
#include "database/Citacao_p.h"

namespace database {

namespace {

using citacao::citado;
using citacao::literal;

// The schema's own name, without the quotes the revisions write it with.
QString semAspas(const QString &schema)
{
    if (schema.size() >= 2 && schema.startsWith(u'"') && schema.endsWith(u'"'))
        return schema.mid(1, schema.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return schema;
}

enum class Especie { String, Texto, Binario };

struct ColunaRegistrada {
    QString nome;
    Especie especie = Especie::String;
};

struct Tabela {
    QString nome;  // as the catalogue spells it
    QString chave;
    std::vector<ColunaRegistrada> colunas;
};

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
    static const QRegularExpression comprimento(QStringLiteral("\\((\\d+)"));
    const QRegularExpressionMatch m = comprimento.match(tipo);
    return m.hasMatch() && m.captured(1).toInt() > 50;
}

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

Especie especiePostgres(const QString &tipo)
{
    if (tipo == u"bytea")
        return Especie::Binario;
    if (tipo == u"text" || (tipo.startsWith(QLatin1String("character")) && longo(tipo)))
        return Especie::Texto;
    return Especie::String;
}

bool inteiro(const QString &tipo)
{
    const QString t = tipo.toUpper();
    return t.contains(QLatin1String("INT"));
}

Tabela lerTabela(AlvoDoEsquema &alvo, const QString &schema, const QString &nome)
{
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
        colunas = alvo.linhas(QStringLiteral("SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_attribute a "
                                             "WHERE a.attrelid = %1::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum")
                                  .arg(oid));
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
    if (chave.size() != 1 || !inteiro(chave.front().value(1)))
        throw db::Error(QString::fromUtf8("O objeto não tem campo chave inteiro"));
    t.chave = chave.front().value(0);
    for (const QStringList &c : colunas)
        t.colunas.push_back({c.value(0), alvo.postgres() ? especiePostgres(c.value(1)) : especieSqlite(c.value(1))});
    return t;
}

// The value of a column of OLD or NEW as the log column of its kind takes it.
QString valor(bool postgres, const QString &linha, const ColunaRegistrada &c)
{
    const QString campo = linha + QLatin1Char('.') + citado(c.nome);
    switch (c.especie) {
    case Especie::Binario: return campo;
    case Especie::Texto: return postgres ? campo + QStringLiteral("::text") : QStringLiteral("CAST(%1 AS TEXT)").arg(campo);
    case Especie::String: break;
    }
    return postgres ? QStringLiteral("left(%1::text, 50)").arg(campo) : QStringLiteral("substr(CAST(%1 AS TEXT), 1, 50)").arg(campo);
}

// One log row: operation, table, key, column, value.
QString gravacao(bool postgres, const QString &schema, const Tabela &t, const char *operacao, const QString &linha, const ColunaRegistrada &c)
{
    const QString destino = postgres ? schema + QStringLiteral(".\"RegTab\" (\"Operacao\", \"Tabela\", \"idTabela\", \"Campo\", \"%1\")")
                                                    .arg(QLatin1String(nomeDaEspecie(c.especie)))
                                     : QStringLiteral("RegTab (Operacao, Tabela, idTabela, Campo, %1)").arg(QLatin1String(nomeDaEspecie(c.especie)));
    return QStringLiteral("INSERT INTO %1 VALUES ('%2', %3, %4.%5, %6, %7)")
        .arg(destino, QLatin1String(operacao), literal(t.nome), linha, citado(t.chave), literal(c.nome), valor(postgres, linha, c));
}

// A change compares the stored values themselves, letter case included.
QString mudou(bool postgres, const ColunaRegistrada &c)
{
    const QString antes = QStringLiteral("OLD.") + citado(c.nome);
    const QString depois = QStringLiteral("NEW.") + citado(c.nome);
    if (postgres)
        return QStringLiteral("%1::text COLLATE \"C\" IS DISTINCT FROM %2::text COLLATE \"C\"").arg(antes, depois);
    return QStringLiteral("%1 COLLATE BINARY IS NOT %2 COLLATE BINARY").arg(antes, depois);
}

QString nomeDoGatilho(const QString &tabela, const char *sufixo)
{
    return citado(QStringLiteral("RegTab_") + tabela + QLatin1String(sufixo));
}

void instalarSqlite(AlvoDoEsquema &alvo, const QString &schema, const Tabela &t)
{
    RemoverRegistroDeAlteracoes(alvo, schema, t.nome);
    if (t.colunas.empty())
        return;
    const QString alvoDoGatilho = QStringLiteral("ON %1 FOR EACH ROW BEGIN\n").arg(citado(t.nome));
    QString ins = QStringLiteral("CREATE TRIGGER %1.%2 AFTER INSERT ").arg(schema, nomeDoGatilho(t.nome, "_Ins")) + alvoDoGatilho;
    ins += gravacao(false, schema, t, "I", QStringLiteral("NEW"), t.colunas.front()) + QStringLiteral(";\nEND");
    QString upd = QStringLiteral("CREATE TRIGGER %1.%2 AFTER UPDATE ").arg(schema, nomeDoGatilho(t.nome, "_Upd")) + alvoDoGatilho;
    QString del = QStringLiteral("CREATE TRIGGER %1.%2 AFTER DELETE ").arg(schema, nomeDoGatilho(t.nome, "_Del")) + alvoDoGatilho;
    for (const ColunaRegistrada &c : t.colunas) {
        // INSERT ... SELECT with a WHERE: a trigger body has no IF
        QString u = gravacao(false, schema, t, "U", QStringLiteral("OLD"), c);
        u.replace(QStringLiteral(" VALUES ("), QStringLiteral(" SELECT "));
        u.chop(1);
        upd += u + QStringLiteral(" WHERE ") + mudou(false, c) + QStringLiteral(";\n");
        QString d = gravacao(false, schema, t, "D", QStringLiteral("OLD"), c);
        d.replace(QStringLiteral(" VALUES ("), QStringLiteral(" SELECT "));
        d.chop(1);
        del += d + QStringLiteral(" WHERE OLD.%1 IS NOT NULL;\n").arg(citado(c.nome));
    }
    alvo.executar(ins);
    alvo.executar(upd + QStringLiteral("END"));
    alvo.executar(del + QStringLiteral("END"));
}

void instalarPostgres(AlvoDoEsquema &alvo, const QString &schema, const Tabela &t)
{
    if (t.colunas.empty())
        return;
    const QString funcao = schema + QLatin1Char('.') + nomeDoGatilho(t.nome, "");
    QString corpo = QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql "
                                   // the operators may not write the log: the trigger writes it as its owner
                                   "SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $regtab$\nBEGIN\n").arg(funcao);
    corpo += QStringLiteral("IF TG_OP = 'INSERT' THEN\n    ") + gravacao(true, schema, t, "I", QStringLiteral("NEW"), t.colunas.front()) +
             QStringLiteral(";\n    RETURN NULL;\nEND IF;\nIF TG_OP = 'UPDATE' THEN\n");
    for (const ColunaRegistrada &c : t.colunas)
        corpo += QStringLiteral("    IF %1 THEN %2; END IF;\n").arg(mudou(true, c), gravacao(true, schema, t, "U", QStringLiteral("OLD"), c));
    corpo += QStringLiteral("    RETURN NULL;\nEND IF;\n");
    for (const ColunaRegistrada &c : t.colunas)
        corpo += QStringLiteral("IF OLD.%1 IS NOT NULL THEN %2; END IF;\n").arg(citado(c.nome), gravacao(true, schema, t, "D", QStringLiteral("OLD"), c));
    corpo += QStringLiteral("RETURN NULL;\nEND $regtab$");
    alvo.executar(corpo);
    alvo.executar(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2.%3").arg(nomeDoGatilho(t.nome, ""), schema, citado(t.nome)));
    alvo.executar(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2.%3 FOR EACH ROW EXECUTE FUNCTION %4()")
                      .arg(nomeDoGatilho(t.nome, ""), schema, citado(t.nome), funcao));
}

}

void InstalarRegistroDeAlteracoes(AlvoDoEsquema &alvo, const QString &schema, const QStringList &tabelas)
{
    for (const QString &nome : tabelas) {
        const Tabela t = lerTabela(alvo, schema, nome.trimmed());
        if (alvo.postgres())
            instalarPostgres(alvo, schema, t);
        else
            instalarSqlite(alvo, schema, t);
    }
}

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

void RemoverRegistroDeAlteracoes(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela)
{
    if (alvo.postgres()) {
        alvo.executar(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2.%3").arg(nomeDoGatilho(tabela, ""), schema, citado(tabela)));
        alvo.executar(QStringLiteral("DROP FUNCTION IF EXISTS %1.%2()").arg(schema, nomeDoGatilho(tabela, "")));
        return;
    }
    for (const char *sufixo : {"_Ins", "_Upd", "_Del"})
        alvo.executar(QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(schema, nomeDoGatilho(tabela, sufixo)));
}

}
