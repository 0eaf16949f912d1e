/*
 * Examines and rewrites SQL text for the rest of the program. The lookups of table and source
 * field are text searches: they run on an upper-case copy whose positions match the original, and
 * rest on the shared helpers for whole-name search and for the last identifier.
 * VerificarSelectUnico instead uses the T-SQL tokenizer and translator, since it must decide on
 * the real shape of a statement. The remaining functions adapt script lines, display masks and
 * dataset parameters.
 */
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/tsql/Lexer.h"
#include "platform/db/tsql/TranslationError.h"
#include "platform/db/tsql/Translator.h"

#include <optional>

namespace {
// The point is not a delimiter, so a qualified name such as "T.COD" stays in one piece.
bool ehDelimitadorDeNome(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'=': case u'(': case u')': case u'[': case u']':
    case u'\t': case u'\r': case u'\n': case u',':
        return true;
    default:
        return false;
    }
}

// Upper case letter by letter, so positions in the result are positions in the text.
QString maiusculas(const QString &texto)
{
    // QString::toUpper can lengthen a text ("ß" becomes "SS"), which would shift the positions;
    // converting single characters cannot.
    QString r = texto;
    for (QChar &c : r)
        c = c.toUpper();
    return r;
}

bool ehLetraDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// The first occurrence of `alvo` that is not part of a longer name: "COD" is not found in
// "CODIGO", nor "AS C" in "AS CODIGO".
qsizetype acharNome(const QString &s, const QString &alvo)
{
    if (alvo.isEmpty())
        return -1;
    // An edge of `alvo` is checked only if it is itself a name character: "FROM " ends in a blank,
    // so what follows it does not matter, but "XFROM " is still rejected.
    const bool testarAntes = ehLetraDeNome(alvo.front());
    const bool testarDepois = ehLetraDeNome(alvo.back());
    for (qsizetype pos = s.indexOf(alvo); pos >= 0; pos = s.indexOf(alvo, pos + 1)) {
        const qsizetype fim = pos + alvo.size();
        if (testarAntes && pos > 0 && ehLetraDeNome(s[pos - 1]))
            continue;
        if (testarDepois && fim < s.size() && ehLetraDeNome(s[fim]))
            continue;
        return pos;
    }
    return -1;
}

// The last identifier of a text: a quoted or bracketed name, or the trailing run after the
// last delimiter or "..", so "db..T.C" gives "T.C".
QString ultimoIdentificador(const QString &s)
{
    if (s.isEmpty())
        return {};
    if (s.endsWith(u'"') || s.endsWith(u']')) {
        const QChar abre = s.endsWith(u'"') ? u'"' : u'[';
        const qsizetype inicio = s.lastIndexOf(abre, s.size() - 2);
        // The surrounding marks are dropped, so a text ending in "[Nome Completo]" gives "Nome
        // Completo". Without an opening mark only the closing one is cut.
        return inicio < 0 ? s.left(s.size() - 1) : s.mid(inicio + 1, s.size() - inicio - 2);
    }
    qsizetype i = s.size() - 1;
    for (; i >= 0; --i) {
        const QChar c = s[i];
        if (ehDelimitadorDeNome(c) || c == u'"')
            break;
        if (c == u'.' && i > 0 && s[i - 1] == u'.')
            break;
    }
    return s.mid(i + 1);
}
}

// Matching lines are emptied, not removed, so the number of lines and the positions of the others
// stay the same. The search is case-sensitive.
void RemoverLinhasCNS(QStringList &linhas)
{
    for (QString &linha : linhas)
        if (linha.contains(QLatin1String("CNS_")))
            linha.clear();
}

QString ExtrairTabelaDoSQL(const QString &sql)
{
    const QString s = maiusculas(sql);
    // The first FROM, whether a blank or a line break follows it.
    qsizetype pos = -1;
    for (const QString &from : {QStringLiteral("FROM "), QStringLiteral("FROM\r"), QStringLiteral("FROM\n"),
                                QStringLiteral("FROM\t")}) {
        const qsizetype p = acharNome(s, from);
        // Each spelling is searched separately, so the lowest position decides which FROM comes
        // first in the text.
        if (p >= 0 && (pos < 0 || p < pos))
            pos = p;
    }
    if (pos < 0)
        return {};
    // Only the four letters of FROM are skipped; the blank or line break after them is a delimiter
    // that the loop below passes over.
    qsizetype i = pos + 4;
    const qsizetype n = sql.size();
    bool colchete = false;
    while (i < n && ehDelimitadorDeNome(sql[i])) {
        if (sql[i] == u'[')
            colchete = true;
        ++i;
        // Stops right after "[" so that blanks inside the brackets belong to the name: "FROM
        // [Itens Nota] I" gives "Itens Nota".
        if (colchete)
            break;
    }
    // Inside brackets only "]" ends the name, which may hold blanks.
    const qsizetype inicio = i;
    while (i < n && (colchete ? sql[i] != u']' : !ehDelimitadorDeNome(sql[i])))
        ++i;
    QString nome = sql.mid(inicio, i - inicio);
    if (nome.startsWith(QLatin1String("dbo.")))
        nome = nome.mid(4);
    return NomeTabelaDoDicionario(nome);
}

QString ObterCampoOrigemSQL(const QString &sql, const QString &campo)
{
    const QString s = maiusculas(sql);
    const QString c = maiusculas(campo);

    const QString dica = QStringLiteral("/*DD=");
    qsizetype pos = acharNome(s, c + dica);
    qsizetype inicio = pos < 0 ? -1 : pos + c.size() + dica.size();
    if (pos < 0) {
        pos = acharNome(s, c + u']' + dica);
        inicio = pos < 0 ? -1 : pos + c.size() + 1 + dica.size();
    }
    if (inicio >= 0) {
        const qsizetype fim = s.indexOf(u'*', inicio);
        QString r = s.mid(inicio, fim < 0 ? -1 : fim - inicio);
        return r.remove(u'[').remove(u']');
    }

    // With a plain star there is no column list to search, so the field is its own source.
    if (s.startsWith(QLatin1String("SELECT * FROM ")))
        return campo;

    // For "SELECT T.COD AS CODIGO" and the field "Codigo", the text before the alias is "SELECT
    // T.COD" and its last identifier is "T.COD". The position less 1 leaves out the blank before
    // AS.
    for (const QString &alias : {QStringLiteral("AS \"") + c + u'"', QStringLiteral("AS [") + c + u']',
                                 QStringLiteral("AS ") + c}) {
        pos = acharNome(s, alias);
        if (pos >= 0)
            return ultimoIdentificador(s.left(std::max<qsizetype>(pos - 1, 0)));
    }

    // The closing mark is kept in the cut so that ultimoIdentificador recognises a quoted name;
    // "T.[COD]" therefore gives "COD" without its table.
    for (const QString &nome : {u'"' + c + u'"', u'[' + c + u']'}) {
        pos = s.indexOf(nome);
        if (pos >= 0)
            return ultimoIdentificador(s.left(pos + nome.size()));
    }

    // Cutting just after the field name keeps its qualifier: "SELECT T.COD, T.NOME" with "Cod"
    // gives "T.COD".
    pos = acharNome(s, c);
    if (pos >= 0)
        return ultimoIdentificador(s.left(pos + c.size()));
    return campo;
}

// Takes what lies between "Initial Catalog=" and the next ";" or the end of the text. The key is
// matched with exact case, and the result is empty when it is missing.
QString ObterNomeBanco(const QString &conexao)
{
    const QString chave = QStringLiteral("Initial Catalog=");
    const qsizetype pos = conexao.indexOf(chave);
    if (pos < 0)
        return {};
    const qsizetype inicio = pos + chave.size();
    const qsizetype fim = conexao.indexOf(u';', inicio);
    return conexao.mid(inicio, fim < 0 ? -1 : fim - inicio);
}

void SubstituirTabelasQVR(QStringList &linhas, const QString &nomeBancoGeral)
{
    // The lines already name the right database in this case.
    if (nomeBancoGeral.toUpper() == QLatin1String("TABELASQVR"))
        return;
    const QString prefixo = QStringLiteral("TABELASQVR..");
    // With "Geral", "TABELASQVR..PAISES" becomes "[Geral]..PAISES"; with an empty name the prefix
    // just disappears and "PAISES" remains.
    const QString substituto = nomeBancoGeral.isEmpty() ? QString() : u'[' + nomeBancoGeral + QStringLiteral("]..");
    // The prefix holds no line break, so each line can be rewritten on its own. The search goes
    // on after each replacement, so a name that holds the prefix cannot loop forever.
    for (QString &linha : linhas) {
        qsizetype pos = 0;
        while ((pos = linha.indexOf(prefixo, pos, Qt::CaseInsensitive)) >= 0) {
            linha.replace(pos, prefixo.size(), substituto);
            pos += substituto.size();
        }
    }
}

QString ConverterMascara(const QString &mascara, bool campoTexto)
{
    if (mascara.isEmpty())
        return {};
    QString r;
    const qsizetype ponto = mascara.indexOf(u';');
    if (ponto >= 0) {
        r = mascara.left(ponto);
        const QString literais = mascara.mid(ponto + 1);
        // Mask and literals are matched by position: "NNLNN;  /  " gives "99/99", the L taking the
        // "/" at the same index. Mask characters beyond the length of the literals stay unchanged.
        for (qsizetype i = 0; i < literais.size() && i < r.size(); ++i) {
            if (r[i] == u'N')
                r[i] = u'9';
            else if (r[i] == u'L')
                r[i] = literais[i];
            else if (r[i] == u'X')
                r[i] = u'a';
        }
    } else {
        r = QString(mascara).replace(u'X', u'a');
    }
    // A mask starting with ";" has nothing to show and gives an empty text, without the suffix for
    // text fields.
    if (r.isEmpty())
        return {};
    return campoTexto ? r + QStringLiteral(";0;_") : r;
}

// A table name settles the matter; otherwise the statement must select a star directly before
// FROM, which "SELECT T.* FROM T" also does. "SELECT * FROM(" reads from a subquery and is refused
// first.
bool EhDataSetTipoTabela(const QString &nomeTabela, const QString &sql)
{
    if (!nomeTabela.trimmed().isEmpty())
        return true;
    const QString s = maiusculas(sql);
    if (s.startsWith(QLatin1String("SELECT * FROM(")))
        return false;
    return s.contains(QLatin1String("* FROM ")) || s.contains(QLatin1String("* FROM\r"))
        || s.contains(QLatin1String("* FROM\n"));
}

void FixarParametros(db::Dataset &dataset, const QVariantMap &parametros)
{
    if (parametros.isEmpty())
        return;
    // The map is captured by value because the handler runs when the dataset opens, possibly long
    // after the caller's map is gone. Names the dataset does not have are skipped.
    dataset.beforeOpen.chain([parametros](db::Dataset &d) {
        for (auto i = parametros.begin(); i != parametros.end(); ++i)
            if (db::Param *p = d.findParam(i.key()))
                p->setValue(i.value());
    });
}

namespace {

// The check only needs the statement's shape: every name is taken as written.
class NomesComoEscritos final : public db::tsql::NameResolver {
public:
    std::optional<QString> table(const QString &, const QString &) const override { return std::nullopt; }
    std::optional<QString> column(const QString &, const QString &, const QString &) const override
    {
        return std::nullopt;
    }
    std::optional<QString> function(const QString &) const override { return std::nullopt; }
    std::optional<QString> schemaOf(const QString &database) const override { return database; }
};

}

// Returns quietly only for a single unconditional SELECT and raises EErro, with `recusa` as the
// start of the message, for anything else. Cheap token checks come first and the translator has
// the last word.
void VerificarSelectUnico(const QString &comando, const QString &recusa, int limiteDeParenteses)
{
    using db::tsql::Token;
    if (comando.trimmed().isEmpty())
        throw EErro(recusa);
    // Declared outside the try because the final check on the translated statements runs after it.
    std::vector<db::tsql::Statement> comandos;
    try {
        const std::vector<Token> tokens = db::tsql::tokenize(comando);
        if (tokens.empty() || !tokens.front().word("SELECT"))
            throw EErro(recusa);
        // Parentheses nested beyond any real statement are refused before anything walks them.
        int nivel = 0;
        for (const Token &t : tokens) {
            // The level rises only on "(", and exactly `limiteDeParenteses` levels are still
            // accepted: with a limit of 2, the third open one raises.
            if (t.symbol("(") && ++nivel > limiteDeParenteses)
                throw EErro(recusa + QStringLiteral(": há mais de %1 parênteses aninhados").arg(limiteDeParenteses));
            if (t.symbol(")"))
                --nivel;
        }
        // A batch that goes on after a ";" is more than one statement.
        bool depoisDoFim = false;
        for (const Token &t : tokens) {
            // The end marker must stop the loop, or it would count as text after the ";". Thus
            // "SELECT 1;" passes and "SELECT 1; SELECT 2" is refused.
            if (t.is(Token::Kind::End))
                break;
            if (t.symbol(";"))
                depoisDoFim = true;
            else if (depoisDoFim)
                throw EErro(recusa);
        }
        comandos = db::tsql::translate(comando, NomesComoEscritos());
    } catch (const db::tsql::TranslationError &e) {
        // Errors of the translator become the EErro that callers expect, with the detail appended;
        // the refusals thrown above pass by this handler unchanged.
        throw EErro(recusa + QStringLiteral(": ") + e.message());
    }
    // T-SQL needs no ";" between statements, and "select ... into" creates a table: what
    // counts is what the translator would run.
    if (comandos.size() != 1 || comandos.front().kind != db::tsql::Statement::Kind::Sql
        || !comandos.front().condition.isEmpty()
        || !comandos.front().sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        throw EErro(recusa);
}
