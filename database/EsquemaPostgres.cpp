/*
 * Converts schema text written for SQLite into PostgreSQL statements, and supplies the preamble
 * those statements rely on. ParaPostgres cuts the text at its semicolons, comando breaks each
 * piece into tokens and picks a builder by the leading words, and the builders walk the token
 * vector by index, handing the position on to one another by reference. The vector closes with a
 * Fim token, and that sentinel is what lets the builders look ahead without checking the size each
 * time. Whatever no branch recognises ends in a db::Error, so a text is converted whole or not at
 * all. The preamble has to be installed first, because converted columns name public.tessela_ci
 * and public.suser_sname().
 */
#include "database/EsquemaPostgres.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QSet>
#include <vector>

namespace database {

namespace {

// One token of a statement. For "NUMERIC (15" the tokens are the word NUMERIC, the symbol "(" with
// one blank in espaco, and the number 15. Concatenating espaco and texto gives the source back,
// except for names, which have lost their quotes, and for "{s}", whose texto stays empty.
struct Pedaco {
    enum class Tipo { Palavra, Nome, Texto, Numero, Simbolo, Esquema, Fim };
    // A token that is never filled in is the end marker: pedacos pushes such a token when the text
    // runs out.
    Tipo tipo = Tipo::Fim;
    QString texto;    // a name without its quotes; a string with them
    QString espaco;   // the blanks and comments before it, kept as written

    // Matches bare words only. A quoted [Order] or "Order" is a Nome, so it can never be taken for
    // the keyword, and this is how a column may carry a keyword's name.
    bool palavra(const char *p) const { return tipo == Tipo::Palavra && texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0; }
    // Compares single characters, so a joined operator such as "<=" matches neither '<' nor '='.
    bool simbolo(char c) const { return tipo == Tipo::Simbolo && texto.size() == 1 && texto[0] == QLatin1Char(c); }
    // Accepts a bare keyword as a name too; a caller that must tell them apart has to test
    // palavra() for that keyword first.
    bool nome() const { return tipo == Tipo::Palavra || tipo == Tipo::Nome; }
};

// The one exit for constructs without a translation. Being noreturn, it lets functions that return
// a value call it as their last statement or in a final else without a dummy return.
[[noreturn]] void recusar(const QString &o_que, const QString &sql)
{
    // Both values go through a single arg() call, which substitutes them in one pass, so a "%1"
    // inside the statement is not taken for a placeholder. The statement is put on one line and
    // cut to 120 characters, which shows its beginning and not necessarily the spot that was
    // refused.
    throw db::Error(QStringLiteral("O esquema usa %1, que não tem forma no PostgreSQL: %2").arg(o_que, sql.simplified().left(120)));
}

// Accented letters count, because isLetterOrNumber follows Unicode, so a name such as Saída stays
// one word. Digits count too, but pedacos tests for a digit first, so a word can contain digits
// and not begin with one.
bool letra(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'@' || c == u'#'; }

// Cuts a statement into tokens in one pass. Each turn of the loop takes the blanks in front, then
// one token, and moves i by at least one character; it ends with the Fim token or by refusing. The
// result is therefore never empty: blank text gives one Fim, and "{s}.Nome" gives Esquema, the
// symbol ".", the word Nome and Fim.
std::vector<Pedaco> pedacos(const QString &sql)
{
    std::vector<Pedaco> out;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (true) {
        Pedaco p;
        // Where the blanks begin; the token itself begins wherever the next loop leaves i.
        const qsizetype inicio = i;
        while (i < n) {
            if (sql[i].isSpace()) {
                ++i;
            } else if (sql[i] == u'-' && i + 1 < n && sql[i + 1] == u'-') {
                // Stops on the line break without taking it, and the next turn takes it as a
                // blank. The break thus stays in espaco, and a comment written back out still ends
                // before the code that follows it.
                while (i < n && sql[i] != u'\n')
                    ++i;
            } else {
                break;
            }
        }
        p.espaco = sql.mid(inicio, i - inicio);
        // Blanks or a comment after the last token travel in the espaco of Fim, which the builders
        // leave out of their output.
        if (i >= n) {
            out.push_back(p);
            return out;
        }
        const QChar c = sql[i];
        // Has to come before the symbol case, which would otherwise give "{", the word s and "}"
        // as three tokens.
        if (sql.mid(i, 3) == QLatin1String("{s}")) {
            p.tipo = Pedaco::Tipo::Esquema;
            i += 3;
        } else if (c == u'\'') {
            qsizetype j = i + 1;
            // A quote closes the string only when no second quote follows; a doubled one is
            // stepped over as a pair. In 'a''b' the scan jumps from the third character to the b
            // and stops on the last quote.
            while (j < n && !(sql[j] == u'\'' && (j + 1 >= n || sql[j + 1] != u'\'')))
                j += sql[j] == u'\'' ? 2 : 1;
            if (j >= n)
                recusar(QStringLiteral("um texto sem fim"), sql);
            p.tipo = Pedaco::Tipo::Texto;
            // The outer quotes and the doubled ones inside stay, so the token can be written out
            // unchanged as a PostgreSQL literal.
            p.texto = sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'"' || c == u'[') {
            const QChar fim = c == u'"' ? u'"' : u']';
            qsizetype j = i + 1;
            QString nome;
            while (j < n) {
                if (sql[j] == fim) {
                    // A doubled double quote stands for one quote in the name: "a""b" is read as
                    // a"b. The bracket form has no such case here and ends at its first "]".
                    if (fim == u'"' && j + 1 < n && sql[j + 1] == u'"') {
                        nome += u'"';
                        j += 2;
                        continue;
                    }
                    break;
                }
                nome += sql[j++];
            }
            if (j >= n)
                recusar(QStringLiteral("um nome sem fim"), sql);
            p.tipo = Pedaco::Tipo::Nome;
            // Held bare, so the same name written as [Data], "Data" or Data compares equal and
            // nomeCitado can quote it in one way.
            p.texto = nome;
            i = j + 1;
        } else if (c.isDigit()) {
            qsizetype j = i;
            // A sign is not part of the number: -1 arrives as the symbol "-" followed by 1, which
            // the DEFAULT clause has to put together again.
            while (j < n && (sql[j].isDigit() || sql[j] == u'.'))
                ++j;
            p.tipo = Pedaco::Tipo::Numero;
            p.texto = sql.mid(i, j - i);
            i = j;
        } else if (letra(c)) {
            qsizetype j = i;
            while (j < n && letra(sql[j]))
                ++j;
            p.tipo = Pedaco::Tipo::Palavra;
            p.texto = sql.mid(i, j - i);
            i = j;
        } else {
            p.tipo = Pedaco::Tipo::Simbolo;
            p.texto = QString(c);
            ++i;
            // two-character operators stay together
            if (i < n && ((c == u'<' && (sql[i] == u'=' || sql[i] == u'>')) || (c == u'>' && sql[i] == u'=') ||
                          (c == u'!' && sql[i] == u'=') || (c == u'|' && sql[i] == u'|'))) {
                p.texto += sql[i];
                ++i;
            }
        }
        out.push_back(p);
    }
}

// Quotes a name for PostgreSQL, which folds an unquoted one to lower case: without the quotes
// NUMPLC would be looked up as numplc. Quotes inside are doubled, so a"b becomes "a""b". It
// expects the bare name; one already quoted would get its quotes doubled as part of the name.
QString nomeCitado(const QString &nome)
{
    // The copy is needed because replace() changes the string it is called on and the parameter is
    // const.
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Makes a literal out of plain text, unlike the texto of a Texto token, which already carries its
// quotes.
QString textoCitado(const QString &texto)
{
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Words that are the language's, not names: everything else that is not a call is a name.
bool reservada(const QString &w)
{
    // Built once, on the first call. nomesCitados quotes any bare word that is neither here nor
    // directly followed by "(", so a keyword missing from this set reaches the server as a column
    // name. A new keyword used in a view or a data statement has to be added here, in capitals
    // because the lookup capitalises the word.
    static const QSet<QString> palavras = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("AND"),
        QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("NULL"), QStringLiteral("IS"),
        QStringLiteral("IN"), QStringLiteral("SET"), QStringLiteral("VALUES"), QStringLiteral("INSERT"),
        QStringLiteral("INTO"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("CASE"),
        QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("END"),
        QStringLiteral("AS"), QStringLiteral("ON"), QStringLiteral("JOIN"), QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("INNER"), QStringLiteral("OUTER"), QStringLiteral("CROSS"),
        QStringLiteral("FULL"), QStringLiteral("UNION"), QStringLiteral("ALL"), QStringLiteral("DISTINCT"),
        QStringLiteral("ORDER"), QStringLiteral("GROUP"), QStringLiteral("BY"), QStringLiteral("HAVING"),
        QStringLiteral("LIMIT"), QStringLiteral("OFFSET"), QStringLiteral("ASC"), QStringLiteral("DESC"),
        QStringLiteral("EXISTS"), QStringLiteral("BETWEEN"), QStringLiteral("LIKE"), QStringLiteral("WITH"),
        QStringLiteral("CREATE"), QStringLiteral("VIEW"), QStringLiteral("IF"), QStringLiteral("TABLE"),
        QStringLiteral("DEFAULT"), QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("USING"),
        QStringLiteral("CAST"), QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT")};
    return palavras.contains(w.toUpper());
}

// The functions PreambuloPostgres makes, called by the schema's own statements.
bool doPreambulo(const QString &funcao)
{
    // Kept in lower case for the lookup. The function is written out unquoted after "public.", and
    // PostgreSQL folds it to this same lower-case form, so any capitalisation in the schema finds
    // the function.
    static const QSet<QString> nomes = {QStringLiteral("tsql_datediff"), QStringLiteral("getdate"),
                                        QStringLiteral("tessela_fold"), QStringLiteral("momentodomovimento")};
    return nomes.contains(funcao.toLower());
}

// A statement other than a table's or an index's: names quoted as written, calls and the
// language's words left alone, "{s}." kept for the schema.
QString nomesCitados(const std::vector<Pedaco> &p, size_t de, size_t ate)
{
    // Rewrites the tokens from `de` up to but not including `ate`. As an example, SELECT t.Data,
    // getdate() FROM {s}.Mov t becomes SELECT "t"."Data", public.getdate() FROM {s}."Mov" "t".
    // Callers pass the index of Fim as `ate`, so the look-ahead stops at the statement's last real
    // token.
    QString out;
    for (size_t k = de; k < ate; ++k) {
        const Pedaco &t = p[k];
        // Written before the token in every case, which keeps line breaks and comments of a view's
        // body where they were.
        out += t.espaco;
        switch (t.tipo) {
        case Pedaco::Tipo::Nome:
            out += nomeCitado(t.texto);
            break;
        case Pedaco::Tipo::Palavra: {
            // A call is a word with the parenthesis touching it: getdate() is one, while IN (1, 2)
            // is not. An unqualified table name therefore needs a blank before its column list in
            // order to be quoted.
            const bool chamada = k + 1 < ate && p[k + 1].simbolo('(') && p[k + 1].espaco.isEmpty();
            const bool depoisDoEsquema = k > 1 && p[k - 1].simbolo('.') && p[k - 2].tipo == Pedaco::Tipo::Esquema;
            // Next to a dot a word can only be a name or its qualifier, so it is quoted even when
            // it is reserved, as in t.Order, or when a parenthesis touches it, as in {s}.Mov(.
            const bool qualificado = (k > 0 && p[k - 1].simbolo('.')) || (k + 1 < ate && p[k + 1].simbolo('.'));
            if (depoisDoEsquema || qualificado || (!chamada && !reservada(t.texto)))
                out += nomeCitado(t.texto);
            else if (chamada && doPreambulo(t.texto))
                out += QStringLiteral("public.") + t.texto;   // the schemas' search path leaves public out
            else
                out += t.texto;
            break;
        }
        case Pedaco::Tipo::Esquema:
            // The token has no texto, so the default branch would drop it. The marker is written
            // back, and the caller replaces it with the schema once the whole text is built.
            out += QStringLiteral("{s}");
            break;
        default:
            out += t.texto;
        }
    }
    return out;
}

// The items between a pair of parentheses that starts at `abre`, split at their top-level
// commas; `fecha` is left on the closing one.
std::vector<std::pair<size_t, size_t>> itens(const std::vector<Pedaco> &p, size_t abre, size_t &fecha)
{
    // `abre` must be on the opening parenthesis. The ranges are half-open token indexes: for "(a,
    // b)" at tokens 0 to 4 they are 1 to 2 and 3 to 4, with `fecha` at 4. An empty pair or a
    // trailing comma yields a range whose two ends are equal, which the callers have to test for.
    std::vector<std::pair<size_t, size_t>> out;
    // The opening parenthesis raises this to 1, so commas of the list are those seen at level 1.
    // In (a NUMERIC(15,2), b) the comma between 15 and 2 is at level 2 and splits nothing.
    int nivel = 0;
    size_t inicio = abre + 1;
    for (size_t k = abre; k < p.size(); ++k) {
        if (p[k].tipo == Pedaco::Tipo::Fim)
            break;
        // The count goes down only when the token is a closing parenthesis, because the decrement
        // sits behind the && of the next test. Parentheses inside a string do not count, as the
        // string is a single token.
        if (p[k].simbolo('('))
            ++nivel;
        else if (p[k].simbolo(')') && --nivel == 0) {
            out.emplace_back(inicio, k);
            fecha = k;
            return out;
        } else if (p[k].simbolo(',') && nivel == 1) {
            out.emplace_back(inicio, k);
            inicio = k + 1;
        }
    }
    // Thrown directly and not through recusar, since the statement's text is not passed in here.
    // `fecha` keeps the caller's value in this case.
    throw db::Error(QStringLiteral("O esquema tem um parêntese sem fim"));
}

// Turns a parenthesised column list into quoted names, for keys, references and indexes alike.
// (Nome COLLATE PTBR_CI_AI DESC, Data) becomes ("Nome" DESC, "Data"). `abre` is on the opening
// parenthesis and `fecha` ends on the closing one, from which the caller goes on.
QString listaDeNomes(const std::vector<Pedaco> &p, size_t abre, size_t &fecha, const QString &sql)
{
    QStringList nomes;
    for (const auto &[a, b] : itens(p, abre, fecha)) {
        // The empty range is tested first: without that, p[a] would be the closing parenthesis or
        // the comma of the next item.
        if (a >= b || !p[a].nome())
            recusar(QStringLiteral("uma lista de colunas que não é de nomes"), sql);
        QString nome = nomeCitado(p[a].texto);
        for (size_t k = a + 1; k < b; ++k) {
            // What follows the name may be a direction or a collation; an expression such as
            // lower(Nome) is refused because its parenthesis is neither.
            if (p[k].palavra("ASC") || p[k].palavra("DESC"))
                nome += u' ' + p[k].texto.toUpper();
            else if (p[k].palavra("COLLATE") && k + 1 < b) {
                // Lands on the collation's name, and the loop's own step then passes it. A COLLATE
                // with nothing after it fails the bound in the condition and is refused.
                ++k;   // the column's own collation already applies
            } else
                recusar(QStringLiteral("uma expressão numa lista de colunas"), sql);
        }
        nomes << nome;
    }
    return u'(' + nomes.join(QStringLiteral(", ")) + u')';
}

// "{s}.Nome", "{s}.[Nome]", "Nome": the name and where it ends.
QString nomeDeTabela(const std::vector<Pedaco> &p, size_t &k, const QString &sql)
{
    // The schema marker is dropped, as the builders put the target schema in front themselves. A
    // name written without "{s}." therefore ends up in that same schema.
    if (p[k].tipo == Pedaco::Tipo::Esquema) {
        // Reading one token ahead is within bounds, because Fim follows any Esquema token; after
        // the dot there is again at least Fim to look at.
        if (!p[k + 1].simbolo('.'))
            recusar(QStringLiteral("\"{s}\" sem um nome depois"), sql);
        k += 2;
    }
    if (!p[k].nome())
        recusar(QStringLiteral("uma tabela sem nome"), sql);
    // Returns the bare name and leaves k on the token after it, where the caller continues.
    return p[k++].texto;
}

// "REFERENCES T [(colunas)] [ações]" from `k` (on REFERENCES), the table in the same schema.
QString referencia(const std::vector<Pedaco> &p, size_t &k, size_t fim, const QString &schema, const QString &sql)
{
    // Passes REFERENCES itself. On return k is on the first token that does not belong to the
    // reference, and the caller decides whether that is allowed: a column goes on with its next
    // clause, a table key must be at its end.
    ++k;
    QString ref = QStringLiteral("REFERENCES ") + schema + u'.' + nomeCitado(nomeDeTabela(p, k, sql));
    // Without a column list PostgreSQL points the reference at the other table's primary key, so
    // nothing needs to be filled in.
    if (k < fim && p[k].simbolo('(')) {
        size_t fecha = k;
        ref += u' ' + listaDeNomes(p, k, fecha, sql);
        k = fecha + 1;
    }
    // ON DELETE / ON UPDATE actions and DEFERRABLE INITIALLY DEFERRED read alike
    while (k < fim && (p[k].palavra("ON") || p[k].palavra("DELETE") || p[k].palavra("UPDATE") || p[k].palavra("CASCADE") ||
                       p[k].palavra("SET") || p[k].palavra("NULL") || p[k].palavra("DEFERRABLE") ||
                       p[k].palavra("INITIALLY") || p[k].palavra("DEFERRED") || p[k].palavra("RESTRICT") ||
                       p[k].palavra("NO") || p[k].palavra("ACTION"))) {
        // NOT is missing from the accepted words on purpose of the grammar: in REFERENCES {s}.T
        // (Id) ON DELETE CASCADE NOT NULL the loop stops at NOT, and definicaoDaColuna reads NOT
        // NULL as a clause of the column.
        ref += u' ' + p[k].texto.toUpper();
        ++k;
    }
    return ref;
}

// The two sides of one column, without its name, which the caller quotes and puts in front. MONEY
// NOT NULL gives the definition NUMERIC(19,4) NOT NULL and the declared type MONEY.
struct Coluna {
    QString definicao;   // as PostgreSQL writes it
    QString tipo;        // as declared, for the comment
};

// A column's type and clauses, from `k` to `fim`.
Coluna definicaoDaColuna(const std::vector<Pedaco> &p, size_t k, size_t fim, const QString &schema, const QString &sql)
{
    // The type is one bare word with optional numbers behind it. It is read first, the clauses are
    // collected next, and the PostgreSQL type is chosen last, since an identity clause changes how
    // the type is written.
    if (k >= fim || p[k].tipo != Pedaco::Tipo::Palavra)
        recusar(QStringLiteral("uma coluna sem tipo"), sql);
    QString tipo = p[k].texto.toUpper();
    ++k;
    QString argumentos;
    if (k < fim && p[k].simbolo('(')) {
        size_t fecha = k;
        QStringList partes;
        for (const auto &[a, b] : itens(p, k, fecha)) {
            // Each argument must be exactly one number token, so VARCHAR(MAX) is refused and
            // NUMERIC(15,2) passes with two parts.
            if (b != a + 1 || p[a].tipo != Pedaco::Tipo::Numero)
                recusar(QStringLiteral("um tamanho de tipo que não é um número"), sql);
            partes << p[a].texto;
        }
        // Joined without blanks, so NUMERIC( 15 , 2 ) is recorded as NUMERIC(15,2) whatever its
        // spacing was.
        argumentos = u'(' + partes.join(u',') + u')';
        k = fecha + 1;
    }
    Coluna c;
    // Taken before any mapping, so the comment on the column keeps what the PostgreSQL type loses:
    // VARBINARY(50) becomes BYTEA, but the declared type still reads VARBINARY(50).
    c.tipo = tipo + argumentos;
    // Only noted while the clauses are read. It becomes part of the type further down, after the
    // type has been mapped.
    bool identidade = false;
    QStringList clausulas;
    // Clauses may come in any order and are written in the order found. Each branch must move k
    // past what it consumed or the loop would not end; a word that no branch knows is refused, so
    // none is silently lost.
    while (k < fim) {
        const Pedaco &t = p[k];
        if (t.palavra("COLLATE")) {
            // This is the one collation that has a counterpart, so a column with another name is
            // refused and not given different comparison rules.
            if (k + 1 >= fim || !p[k + 1].palavra("PTBR_CI_AI"))
                recusar(QStringLiteral("uma collation que não é a PTBR_CI_AI"), sql);
            // The collation is created by PreambuloPostgres and named with its schema, so the
            // search path does not matter. On a server without the preamble the CREATE TABLE would
            // fail here.
            clausulas << QStringLiteral("COLLATE public.tessela_ci");
            k += 2;
        } else if (t.palavra("NOT") && k + 1 < fim && p[k + 1].palavra("NULL")) {
            clausulas << QStringLiteral("NOT NULL");
            k += 2;
        } else if (t.palavra("NULL")) {
            clausulas << QStringLiteral("NULL");
            ++k;
        } else if (t.palavra("PRIMARY") && k + 1 < fim && p[k + 1].palavra("KEY")) {
            k += 2;
            // INTEGER PRIMARY KEY is the row's own number in SQLite, given when none is: an identity
            identidade = tipo == QLatin1String("INTEGER") && argumentos.isEmpty();
            // AUTOINCREMENT asks for an identity whatever the declared word: INT PRIMARY KEY alone
            // gets none, INT PRIMARY KEY AUTOINCREMENT does. Types that do not map to INTEGER are
            // refused after the mapping.
            if (k < fim && p[k].palavra("AUTOINCREMENT")) {
                identidade = true;
                ++k;
            }
            clausulas << QStringLiteral("PRIMARY KEY");
        } else if (t.palavra("UNIQUE")) {
            clausulas << QStringLiteral("UNIQUE");
            ++k;
        } else if (t.palavra("DEFAULT")) {
            ++k;
            if (k >= fim)
                recusar(QStringLiteral("DEFAULT sem valor"), sql);
            // A parenthesised default is compared as text, and only known forms pass; the others
            // would need an expression translated, which is not attempted here.
            if (p[k].simbolo('(')) {
                size_t fecha = k;
                // Called for `fecha` alone; the ranges it returns are not used.
                itens(p, k, fecha);
                QString dentro;
                // Puts the inner tokens together with their own spacing, so the comparisons below
                // see the expression nearly as it was written. Strings keep their quotes, which is
                // why 'now' is searched for with them.
                for (size_t j = k + 1; j < fecha; ++j)
                    dentro += p[j].espaco + p[j].texto;
                dentro = dentro.trimmed();
                // A strftime of 'now', whatever its format, becomes the start of the current
                // statement in milliseconds, the same expression the preamble's getdate() uses.
                // PostgreSQL's now() would give the start of the transaction instead, the same
                // moment for each statement in it. The last accepted form is a single number or
                // string in parentheses: with `fecha` two tokens after k there is exactly one
                // between them, so (0) becomes DEFAULT 0.
                if (dentro.startsWith(QLatin1String("strftime("), Qt::CaseInsensitive) && dentro.contains(QLatin1String("'now'")))
                    clausulas << QStringLiteral("DEFAULT CAST(statement_timestamp() AS timestamp(3))");
                else if (dentro.compare(QLatin1String("suser_sname()"), Qt::CaseInsensitive) == 0)
                    // the connected login, which the program's own function gives on both engines
                    clausulas << QStringLiteral("DEFAULT public.suser_sname()");
                else if (fecha == k + 2 && (p[k + 1].tipo == Pedaco::Tipo::Numero || p[k + 1].tipo == Pedaco::Tipo::Texto))
                    clausulas << QStringLiteral("DEFAULT ") + p[k + 1].texto;
                else
                    recusar(QStringLiteral("um valor padrão calculado"), sql);
                // Common to the accepted forms: goes on after the closing parenthesis.
                k = fecha + 1;
            } else if (p[k].simbolo('-') && k + 1 < fim && p[k + 1].tipo == Pedaco::Tipo::Numero) {
                // Joins the sign and the number, which are two tokens, so DEFAULT -1 takes two
                // steps.
                clausulas << QStringLiteral("DEFAULT -") + p[k + 1].texto;
                k += 2;
            } else if (p[k].tipo == Pedaco::Tipo::Numero || p[k].tipo == Pedaco::Tipo::Texto || p[k].palavra("NULL")) {
                // A string still has its quotes here and goes out as it came, so DEFAULT 'N' needs
                // no further quoting.
                clausulas << QStringLiteral("DEFAULT ") + p[k].texto;
                ++k;
            } else {
                // Also reached by bare words other than NULL, such as CURRENT_TIMESTAMP.
                recusar(QStringLiteral("um valor padrão calculado"), sql);
            }
        } else if (t.palavra("REFERENCES")) {
            // referencia moves k itself, so this branch has no step of its own.
            clausulas << referencia(p, k, fim, schema, sql);
        } else {
            recusar(QStringLiteral("a cláusula \"%1\" de uma coluna").arg(t.texto), sql);
        }
    }

    // The arguments go along only for the character and decimal types: NVARCHAR(60) becomes
    // VARCHAR(60), while the other branches leave them out. REAL widens to DOUBLE PRECISION
    // because SQLite's REAL has eight bytes and PostgreSQL's has four. BIT becomes SMALLINT so
    // that 0 and 1 stay numbers: PostgreSQL's bit is a string of bits, and its boolean would not
    // take DEFAULT 0.
    QString pg;
    if (tipo == QLatin1String("INT") || tipo == QLatin1String("INTEGER"))
        pg = QStringLiteral("INTEGER");
    else if (tipo == QLatin1String("SMALLINT") || tipo == QLatin1String("BIGINT") || tipo == QLatin1String("TEXT") ||
             tipo == QLatin1String("DATE"))
        pg = tipo;
    else if (tipo == QLatin1String("VARCHAR") || tipo == QLatin1String("NVARCHAR"))
        pg = QStringLiteral("VARCHAR") + argumentos;
    else if (tipo == QLatin1String("CHAR") || tipo == QLatin1String("NCHAR"))
        pg = QStringLiteral("CHAR") + argumentos;
    else if (tipo == QLatin1String("NUMERIC") || tipo == QLatin1String("DECIMAL"))
        pg = QStringLiteral("NUMERIC") + argumentos;
    else if (tipo == QLatin1String("MONEY"))
        pg = QStringLiteral("NUMERIC(19,4)");   // PostgreSQL's money follows the server's locale
    else if (tipo == QLatin1String("FLOAT") || tipo == QLatin1String("REAL"))
        pg = QStringLiteral("DOUBLE PRECISION");
    else if (tipo == QLatin1String("DATETIME"))
        pg = QStringLiteral("TIMESTAMP(3)");
    else if (tipo == QLatin1String("IMAGE") || tipo == QLatin1String("BLOB") || tipo == QLatin1String("VARBINARY"))
        pg = QStringLiteral("BYTEA");
    else if (tipo == QLatin1String("BIT"))
        pg = QStringLiteral("SMALLINT");
    else
        recusar(QStringLiteral("o tipo %1").arg(tipo), sql);
    if (identidade) {
        // Compared before the identity words are added, while pg is still the plain type name. A
        // BIGINT with AUTOINCREMENT stops here.
        if (pg != QLatin1String("INTEGER"))
            recusar(QStringLiteral("AUTOINCREMENT num tipo que não é inteiro"), sql);
        // BY DEFAULT and not ALWAYS, so an INSERT may still give the number itself, as SQLite
        // allows; PostgreSQL would reject that under ALWAYS unless the statement overrides it.
        pg += QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");
    }
    // The identity belongs to the type part and comes before the clauses: INTEGER PRIMARY KEY
    // AUTOINCREMENT NOT NULL ends as INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY NOT
    // NULL. A column without clauses gets no trailing blank.
    c.definicao = pg + (clausulas.isEmpty() ? QString() : u' ' + clausulas.join(u' '));
    return c;
}

// `schema` arrives already quoted and is written as it is, while the table and column arrive bare
// and are quoted here; passing either the other way round would break the name.
QString comentario(const QString &schema, const QString &tabela, const QString &coluna, const QString &tipo)
{
    return QStringLiteral("COMMENT ON COLUMN %1.%2.%3 IS %4").arg(schema, nomeCitado(tabela), nomeCitado(coluna), textoCitado(tipo));
}

// Builds the CREATE TABLE followed by one COMMENT statement per column, joined by semicolons, so
// one source statement yields several. `k` is on CREATE. Items inside the parentheses are told
// apart by their first word: a table key, a foreign key, or else a column.
QString criarTabela(const std::vector<Pedaco> &p, size_t k, const QString &schema, const QString &sql)
{
    // CREATE TABLE IF NOT EXISTS {s}.Nome ( ... )
    k += 2;
    bool seNaoExiste = false;
    // Each further token is read only after the one before matched a word, and Fim matches none,
    // so the look-ahead cannot run past the end of a truncated statement.
    if (p[k].palavra("IF") && p[k + 1].palavra("NOT") && p[k + 2].palavra("EXISTS")) {
        seNaoExiste = true;
        k += 3;
    }
    const QString tabela = nomeDeTabela(p, k, sql);
    if (!p[k].simbolo('('))
        recusar(QStringLiteral("uma tabela sem colunas"), sql);
    size_t fecha = k;
    // Keys add to the first list only; columns add to both, in the same order.
    QStringList partes, comentarios;
    for (const auto &[a, b] : itens(p, k, fecha)) {
        // Catches "()" and a comma with nothing after it, for which itens returns an empty range.
        if (a >= b)
            recusar(QStringLiteral("uma coluna vazia"), sql);
        // Only the bare keyword starts a key. A column called [UNIQUE] is a Nome and falls through
        // to the column case.
        if (p[a].palavra("PRIMARY") || p[a].palavra("UNIQUE")) {
            // PRIMARY KEY is two words and UNIQUE is one. The index stays within the vector: the
            // item ends at a comma or parenthesis, and Fim comes later still, so two tokens past
            // PRIMARY always exist.
            size_t j = p[a].palavra("PRIMARY") ? a + 2 : a + 1;
            if (!p[j].simbolo('('))
                recusar(QStringLiteral("uma chave sem colunas"), sql);
            size_t f = j;
            partes << (p[a].palavra("PRIMARY") ? QStringLiteral("PRIMARY KEY ") : QStringLiteral("UNIQUE ")) +
                          listaDeNomes(p, j, f, sql);
            // The closing parenthesis must be the item's last token; something after it, for
            // instance ON CONFLICT, is refused and not dropped.
            if (f + 1 != b)
                recusar(QStringLiteral("uma chave com cláusulas"), sql);
            continue;
        }
        // A FOREIGN that is not followed by KEY and a parenthesis does not match here and is
        // refused by the test on constraints below.
        if (p[a].palavra("FOREIGN") && p[a + 1].palavra("KEY") && p[a + 2].simbolo('(')) {
            size_t f = a + 2;
            QString chave = QStringLiteral("FOREIGN KEY ") + listaDeNomes(p, a + 2, f, sql);
            // A new k, local to this item, which hides the function's own; the outer one still
            // marks the table's opening parenthesis.
            size_t k = f + 1;
            if (k >= b || !p[k].palavra("REFERENCES"))
                recusar(QStringLiteral("uma chave estrangeira sem REFERENCES"), sql);
            chave += u' ' + referencia(p, k, b, schema, sql);
            // referencia stops at the first token it does not know, so reaching b proves that the
            // whole item was understood.
            if (k != b)
                recusar(QStringLiteral("uma chave estrangeira com cláusulas"), sql);
            partes << chave;
            continue;
        }
        // Has to come before the column case, which would otherwise take the bare word CONSTRAINT
        // or CHECK for a column's name.
        if (p[a].palavra("FOREIGN") || p[a].palavra("CONSTRAINT") || p[a].palavra("CHECK"))
            recusar(QStringLiteral("a restrição %1 de tabela").arg(p[a].texto), sql);
        if (!p[a].nome())
            recusar(QStringLiteral("uma coluna sem nome"), sql);
        // The name is at a and the type begins right after it; b bounds the clauses, so they
        // cannot run into the next column.
        const Coluna c = definicaoDaColuna(p, a + 1, b, schema, sql);
        partes << nomeCitado(p[a].texto) + u' ' + c.definicao;
        comentarios << comentario(schema, tabela, p[a].texto, c.tipo);
    }
    // SQLite's WITHOUT ROWID and STRICT would stand here; only the end of the statement is
    // accepted.
    if (p[fecha + 1].tipo != Pedaco::Tipo::Fim)
        recusar(QStringLiteral("opções de tabela"), sql);
    QString out = QStringLiteral("CREATE TABLE %1%2.%3 (\n    %4\n)")
                      .arg(seNaoExiste ? QStringLiteral("IF NOT EXISTS ") : QString(), schema, nomeCitado(tabela),
                           partes.join(QStringLiteral(",\n    ")));
    // Placed after the table because COMMENT ON COLUMN fails on a table that does not exist yet.
    // Separating with a semicolon in front leaves the text without one at its end, as ParaPostgres
    // expects when it joins statements.
    for (const QString &c : comentarios)
        out += QStringLiteral(";\n") + c;
    return out;
}

// `k` is on CREATE and the caller has already checked the words up to INDEX. CREATE UNIQUE INDEX
// {s}.IX ON Mov (Data DESC) gives CREATE UNIQUE INDEX "IX" ON schema."Mov" ("Data" DESC).
QString criarIndice(const std::vector<Pedaco> &p, size_t k, const QString &schema, const QString &sql)
{
    // CREATE [UNIQUE] INDEX IF NOT EXISTS {s}.Nome ON Tabela (colunas)
    const bool unico = p[k + 1].palavra("UNIQUE");
    // Steps over CREATE UNIQUE INDEX or CREATE INDEX, three words or two.
    k += unico ? 3 : 2;
    bool seNaoExiste = false;
    if (p[k].palavra("IF") && p[k + 1].palavra("NOT") && p[k + 2].palavra("EXISTS")) {
        seNaoExiste = true;
        k += 3;
    }
    // An index name has the same shape as a table's, so the same reader serves. Its "{s}."
    // disappears, which PostgreSQL needs: it accepts no schema before the name in CREATE INDEX.
    const QString indice = nomeDeTabela(p, k, sql);
    if (!p[k].palavra("ON"))
        recusar(QStringLiteral("um índice sem tabela"), sql);
    ++k;
    const QString tabela = nomeDeTabela(p, k, sql);
    if (!p[k].simbolo('('))
        recusar(QStringLiteral("um índice sem colunas"), sql);
    size_t fecha = k;
    const QString colunas = listaDeNomes(p, k, fecha, sql);
    // A WHERE after the columns would make the index partial. Dropping it would change which rows
    // a UNIQUE index covers, so the statement is refused.
    if (p[fecha + 1].tipo != Pedaco::Tipo::Fim)
        recusar(QStringLiteral("um índice parcial"), sql);
    // an index lives in its table's schema on PostgreSQL
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4.%5 %6")
        .arg(unico ? QStringLiteral("UNIQUE ") : QString(), seNaoExiste ? QStringLiteral("IF NOT EXISTS ") : QString(),
             nomeCitado(indice), schema, nomeCitado(tabela), colunas);
}

// Translates one statement. The first words choose the branch, and a branch either returns a
// complete text or throws; an empty result means that there was nothing but blanks and comments.
// `schema` is written as received, so it must come quoted.
QString comando(const QString &sql, const QString &schema)
{
    const std::vector<Pedaco> p = pedacos(sql);
    // front() is valid because pedacos returns at least Fim. This case covers the empty piece left
    // after a final semicolon and a piece holding only a comment.
    if (p.front().tipo == Pedaco::Tipo::Fim)
        return {};
    if (p[0].palavra("CREATE") && p[1].palavra("TABLE"))
        return criarTabela(p, 0, schema, sql);
    // The third token is read only when the second is UNIQUE, so a short statement is not read
    // past its end.
    if (p[0].palavra("CREATE") && (p[1].palavra("INDEX") || (p[1].palavra("UNIQUE") && p[2].palavra("INDEX"))))
        return criarIndice(p, 0, schema, sql);
    if (p[0].palavra("ALTER") && p[1].palavra("TABLE")) {
        // Just after ALTER TABLE; nomeDeTabela moves it on to the action.
        size_t k = 2;
        const QString tabela = nomeDeTabela(p, k, sql);
        // Fim is required right after the name, so a form with more to it, such as DROP COLUMN A
        // CASCADE, is not converted in part.
        if (p[k].palavra("DROP") && p[k + 1].palavra("COLUMN") && p[k + 2].nome() && p[k + 3].tipo == Pedaco::Tipo::Fim)
            return QStringLiteral("ALTER TABLE %1.%2 DROP COLUMN %3").arg(schema, nomeCitado(tabela), nomeCitado(p[k + 2].texto));
        // Neither the renamed nor the dropped column needs a comment of its own: PostgreSQL ties
        // the comment to the column and not to its name.
        if (p[k].palavra("RENAME") && p[k + 1].palavra("COLUMN") && p[k + 2].nome() && p[k + 3].palavra("TO") &&
            p[k + 4].nome() && p[k + 5].tipo == Pedaco::Tipo::Fim)
            return QStringLiteral("ALTER TABLE %1.%2 RENAME COLUMN %3 TO %4")
                .arg(schema, nomeCitado(tabela), nomeCitado(p[k + 2].texto), nomeCitado(p[k + 4].texto));
        if (!p[k].palavra("ADD"))
            recusar(QStringLiteral("um ALTER TABLE que não acrescenta, tira nem renomeia coluna"), sql);
        ++k;
        // COLUMN is optional: ADD Nome INT and ADD COLUMN Nome INT read the same. A column whose
        // own name is COLUMN has to be quoted.
        if (p[k].palavra("COLUMN"))
            ++k;
        if (!p[k].nome())
            recusar(QStringLiteral("uma coluna sem nome"), sql);
        const QString coluna = p[k].texto;
        size_t fim = k + 1;
        // There are no parentheses to bound the definition here, so it runs to the end of the
        // statement.
        while (p[fim].tipo != Pedaco::Tipo::Fim)
            ++fim;
        const Coluna c = definicaoDaColuna(p, k + 1, fim, schema, sql);
        // Two statements in one text, the second recording the declared type, as criarTabela does
        // for the columns of a new table.
        return QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4;\n%5")
            .arg(schema, nomeCitado(tabela), nomeCitado(coluna), c.definicao, comentario(schema, tabela, coluna, c.tipo));
    }
    if (p[0].palavra("CREATE") && p[1].palavra("VIEW")) {
        // A view of SQLite's: IF NOT EXISTS is PostgreSQL's OR REPLACE; the body's names quoted.
        size_t k = 2;
        // Accepted and skipped. The view is written with OR REPLACE whether or not the source says
        // IF NOT EXISTS, so an existing view takes the new body.
        if (p[k].palavra("IF") && p[k + 1].palavra("NOT") && p[k + 2].palavra("EXISTS"))
            k += 3;
        const QString vista = nomeDeTabela(p, k, sql);
        if (!p[k].palavra("AS"))
            recusar(QStringLiteral("uma vista sem AS"), sql);
        // The body starts after AS, and its first token still carries the blank before it, so no
        // space is needed between AS and %3. The three values are filled in by one arg() call,
        // which leaves a "%" of a LIKE pattern in the body alone. The schema marker is replaced
        // after the names are quoted, so the schema's own quotes are not touched.
        return QStringLiteral("CREATE OR REPLACE VIEW %1.%2 AS%3")
            .arg(schema, nomeCitado(vista), nomesCitados(p, k + 1, p.size() - 1).replace(QStringLiteral("{s}"), schema));
    }
    // Data statements need no rebuilding: quoting the names and putting in the schema is enough.
    // Constructs inside them that differ between the engines pass through unchanged, unlike those
    // of a CREATE TABLE.
    if (p[0].palavra("INSERT") || p[0].palavra("UPDATE") || p[0].palavra("DELETE"))
        return nomesCitados(p, 0, p.size() - 1).trimmed().replace(QStringLiteral("{s}"), schema);
    recusar(QStringLiteral("o comando \"%1\"").arg(p[0].texto), sql);
}

// The statements of a text, split at the semicolons outside strings and names.
QStringList comandos(const QString &sql)
{
    // Walks the text one character at a time and remembers only whether it is inside quotes. For
    // "A; B" it returns "A" and " B"; blank pieces are kept and are dropped later by ParaPostgres.
    QStringList out;
    QString atual;
    // The character that will close the open string or name; null while outside one.
    QChar aspas;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // A doubled quote needs no case of its own: in 'a''b' the second quote closes and the
        // third opens again at once, with no character between them that could split the text.
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == u'\'' || c == u'"') {
            aspas = c;
        } else if (c == u'[') {
            // Opened by one character and closed by another, hence the closing one is what is
            // stored.
            aspas = u']';
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            // Copies the comment whole, so a semicolon or an apostrophe in it neither splits the
            // statement nor opens a string. The loop ends on the line break, which is added below
            // like any other character.
            while (i < sql.size() && sql[i] != u'\n')
                atual += sql[i++];
        } else if (c == u';') {
            // The semicolon itself is left out, and the jump keeps it from being added below;
            // ParaPostgres writes new ones when it joins the statements.
            out << atual;
            atual.clear();
            continue;
        }
        // A comment that ends the text has already moved i to the size, and reading there would be
        // out of bounds.
        if (i < sql.size())
            atual += sql[i];
    }
    // The last statement may have no semicolon; after a final one this adds an empty piece.
    out << atual;
    return out;
}

}

// Decides by the name the session's dialect reports, compared exactly and with its case, so that
// name and this literal have to stay the same.
bool NoPostgres(const db::Connection &conexao)
{
    return conexao.session().dialect().name() == QLatin1String("PostgreSQL");
}

// Converts the statements one by one and keeps their order, which matters because later ones may
// use tables made by earlier ones. The result has no semicolon at its end. A refusal in any
// statement leaves through the exception, and the caller receives none of the text.
QString ParaPostgres(const QString &sql, const QString &schema)
{
    QStringList out;
    for (const QString &c : comandos(sql))
        if (const QString pg = comando(c, schema); !pg.trimmed().isEmpty())
            out << pg;
    return out.join(QStringLiteral(";\n"));
}

// Writes the ALTER TABLE in the schema's own form and sends it through ParaPostgres, so an added
// column follows the same rules as one in a CREATE TABLE. Quoting the two names first makes them
// Nome tokens, so names with blanks or equal to keywords pass. `definicao` is source text and must
// not be converted already: "MONEY DEFAULT 0" ends as NUMERIC(19,4) DEFAULT 0 with the comment
// MONEY.
QString ColunaParaPostgres(const QString &schema, const QString &tabela, const QString &coluna, const QString &definicao)
{
    return ParaPostgres(QStringLiteral("ALTER TABLE {s}.%1 ADD COLUMN %2 %3").arg(nomeCitado(tabela), nomeCitado(coluna), definicao),
                        schema);
}

// Can be run again: functions are replaced, and the collation, which has no OR REPLACE, is tested
// for first. tessela_fold must precede the functions appended at the end, whose SQL bodies call
// it. It turns 'São' into 'sao', character for character, so positions stay the same.
// tsql_datediff counts boundaries crossed and not time elapsed: from 10:59 to 11:01 is 1 hour, and
// 31 December to 1 January is 1 year; an unknown part gives NULL. The text is PostgreSQL already
// and must not go through ParaPostgres, which would split the bodies at their semicolons.
QString PreambuloPostgres()
{
    // Case and accents ignored, as the SQLite collation does; LIKE cannot run under a
    // nondeterministic collation, so it compares tessela_fold of both sides instead.
    return QStringLiteral(R"sql(
DO $$ BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'tessela_ci' AND collnamespace = 'public'::regnamespace) THEN
        CREATE COLLATION public.tessela_ci (provider = icu, locale = 'und-u-ks-level1', deterministic = false);
    END IF;
END $$;
CREATE OR REPLACE FUNCTION public.tessela_fold(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT translate(lower(t COLLATE "und-x-icu"), 'áàâãäéèêëíìîïóòôõöúùûüçñ', 'aaaaaeeeeiiiiooooouuuucn')
$$;
CREATE OR REPLACE FUNCTION public.getdate() RETURNS timestamp(3) LANGUAGE sql STABLE AS $$ SELECT CAST(statement_timestamp() AS timestamp(3)) $$;
CREATE OR REPLACE FUNCTION public.tsql_datediff(parte text, de timestamp, ate timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE lower(parte)
        WHEN 'year' THEN (extract(year FROM ate) - extract(year FROM de))::integer
        WHEN 'month' THEN ((extract(year FROM ate) - extract(year FROM de)) * 12 + extract(month FROM ate) - extract(month FROM de))::integer
        WHEN 'day' THEN (ate::date - de::date)
        WHEN 'hour' THEN (floor(extract(epoch FROM date_trunc('hour', ate)) / 3600) - floor(extract(epoch FROM date_trunc('hour', de)) / 3600))::integer
        WHEN 'minute' THEN (floor(extract(epoch FROM date_trunc('minute', ate)) / 60) - floor(extract(epoch FROM date_trunc('minute', de)) / 60))::integer
        WHEN 'second' THEN (extract(epoch FROM date_trunc('second', ate)) - extract(epoch FROM date_trunc('second', de)))::integer
    END
$$;
)sql") + FuncoesPostgres();
}

}
