/*
 * Turns the search text typed by an operator into one SQL condition, and can then lift the typed
 * values out of it into statement parameters. The MontarFiltroSQL overloads gather field
 * descriptors and a dialect, then end in the one that splits the text into lines. Each line finds
 * its descriptor by label, its words become parenthesised comparisons joined by OR and AND, and
 * the lines are joined by AND. With parameters the order is fixed: ParametrizarCondicao on the
 * finished condition, its text into the dataset's statement, then PassarValoresDoFiltro.
 */
#include "Repositorio/core/FiltroSQL.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/TextoDigitado.h"
#include "Repositorio/core/TextoSQL.h"

#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Param.h"

#include <QRegularExpression>

namespace {

using db::FieldType;

// Values of these types are written without quotes, after the check in LiteralNumerico. A type
// left out of the list is written as a quoted literal, or as a date literal when it is DateTime.
bool CampoNumerico(FieldType t)
{
    switch (t) {
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::Float: case FieldType::Currency:
    case FieldType::BCD: case FieldType::AutoInc: case FieldType::LargeInt:
        return true;
    default:
        return false;
    }
}

bool CampoDataHora(FieldType t) { return t == FieldType::DateTime; }

// In other types "%" is no wildcard but part of the value, so a numeric field rejects it.
bool CampoAceitaPadrao(FieldType t) { return t == FieldType::String || t == FieldType::Memo; }

// The sign is already gone when this is asked, so "-0" means "not empty". The match is exact: "00"
// is an ordinary value.
bool ValorIndicaVazio(const QString &valor)
{
    return valor == QLatin1String("\"\"") || valor == QLatin1String("''") || valor == QLatin1String("0");
}

// Holds a reference, so it must not outlive the dialect given to MontarFiltroSQL, which builds one
// for each call.
struct Contexto {
    const db::Dialect &dialeto;
};

// A value of a numeric field is written unquoted, so nothing but a plain number may pass.
QString LiteralNumerico(const QString &valor, const TInfoCampoFiltro &campo)
{
    // "12", "12." and ".5" pass, with blanks around them too; "1,5", "1e3" and an empty text
    // raise. A minus at the start of the word was already taken as negation.
    static const QRegularExpression numero(QStringLiteral("^\\s*(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!numero.match(valor).hasMatch())
        throw EErro(QStringLiteral("O valor \"%1\" não é um número válido para o campo \"%2\"").arg(valor, campo.Nome));
    return valor;
}

QDateTime LerDataHora(const QString &valor)
{
    const QDateTime d = db::parseDateTimeText(valor);
    if (!d.isValid())
        throw EErro(QStringLiteral("'%1' não é uma data e hora válida").arg(valor.trimmed()));
    return d;
}

// The typed dd/mm/yyyy text would compare as text where dates are stored as ISO text, so a
// date is written as the database's own date literal.
QString Literal(const QString &valor, const TInfoCampoFiltro &campo, const Contexto &ctx)
{
    if (CampoNumerico(campo.TipoDado))
        return LiteralNumerico(valor, campo);
    // LerDataHora raises on a blank value, so a blank one goes on to the quoted literal.
    if (CampoDataHora(campo.TipoDado) && !valor.trimmed().isEmpty())
        return ctx.dialeto.dateTimeLiteral(LerDataHora(valor));
    return TextoParaLiteralSQL(valor);
}

// Tamanho is the text length plus one, so a field with Tamanho 11 has its value cut to ten
// characters. A blank value passes unchanged.
QString AjustarValorFiltro(const QString &valor, const TInfoCampoFiltro &campo)
{
    if (valor.trimmed().isEmpty())
        return valor;
    // A size of 0 is a descriptor whose size nobody knows: nothing to cut to.
    if (campo.TipoDado == FieldType::String && campo.Tamanho > 0 && valor.size() > campo.Tamanho - 1)
        return valor.left(std::max(campo.Tamanho - 1, 0));
    // The parsed date is dropped: the call is here to raise on a bad one, and Literal parses it
    // again when writing.
    if (CampoDataHora(campo.TipoDado))
        LerDataHora(valor);
    return valor;
}

QString ErroPalavraVazia(const QString &linha)
{
    return QStringLiteral("O filtro \"%1\" tem uma palavra vazia").arg(linha.trimmed());
}

// Tries the forms of a word in a fixed order: sign, bound, range, empty marker, pattern, plain
// value. Each result carries its own parentheses, so the line can join it with OR or AND. On a
// numeric field "10:20" gives (F>=10 AND F<=20) and "-10:20" gives (F<10 OR F>20).
QString MontarCondicaoPalavra(const QString &palavraDigitada, const TInfoCampoFiltro &campo, const QString &linha,
                              const Contexto &ctx)
{
    QString palavra = palavraDigitada.trimmed();
    if (palavra.isEmpty())
        throw EErro(ErroPalavraVazia(linha));
    bool negada = false;
    // One sign is removed at most, so "+-x" looks for the text "-x" without negating it.
    if (palavra.startsWith(u'-')) {
        negada = true;
        palavra.remove(0, 1);
    } else if (palavra.startsWith(u'+')) {
        palavra.remove(0, 1);
    }
    // A lone "-" or "+" becomes empty only after its sign is removed, hence the second test.
    if (palavra.isEmpty())
        throw EErro(ErroPalavraVazia(linha));

    const QString &F = campo.NomeCompleto;
    auto valor = [&](const QString &v) { return Literal(AjustarValorFiltro(v, campo), campo, ctx); };
    // ":20" gives (F<=20) and "-:20" gives (F>20). A row with NULL in the column satisfies
    // neither.
    auto limiteSuperior = [&](const QString &b) {
        return u'(' + F + QLatin1String(negada ? ">" : "<=") + valor(b) + u')';
    };
    auto limiteInferior = [&](const QString &a) {
        return u'(' + F + QLatin1String(negada ? "<" : ">=") + valor(a) + u')';
    };

    // Must come before the range test, which would find the same colon and take an empty text as
    // the lower bound.
    if (palavra.startsWith(u':'))
        return limiteSuperior(palavra.mid(1));

    if (const qsizetype doisPontos = palavra.indexOf(u':'); doisPontos >= 0) {
        const QString a = palavra.left(doisPontos), b = palavra.mid(doisPontos + 1);
        if (b.isEmpty())
            return limiteInferior(a);
        const QString va = valor(a), vb = valor(b);
        if (negada)
            return u'(' + F + u'<' + va + QStringLiteral(" OR ") + F + u'>' + vb + u')';
        return u'(' + F + QStringLiteral(">=") + va + QStringLiteral(" AND ") + F + QStringLiteral("<=") + vb + u')';
    }

    // Empty means 0 or NULL for a number, NULL alone for a date, and blanks or NULL for text.
    // Negating swaps both the comparisons and the OR, which becomes AND.
    if (ValorIndicaVazio(palavra)) {
        if (CampoNumerico(campo.TipoDado))
            return negada ? u'(' + F + QStringLiteral("<>0 AND ") + F + QStringLiteral(" IS NOT NULL)")
                          : u'(' + F + QStringLiteral("=0 OR ") + F + QStringLiteral(" IS NULL)");
        if (CampoDataHora(campo.TipoDado))
            return u'(' + F + (negada ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        // The comparison text is a run of Tamanho blanks; a negative size counts as 0.
        const QString brancos = TextoParaLiteralSQL(QString(std::max(campo.Tamanho, 0), u' '));
        return negada ? u'(' + F + QStringLiteral("<>") + brancos + QStringLiteral(" AND ") + F + QStringLiteral(" IS NOT NULL)")
                      : u'(' + F + u'=' + brancos + QStringLiteral(" OR ") + F + QStringLiteral(" IS NULL)");
    }

    // The pattern does not go through AjustarValorFiltro, so it is never cut to the column's
    // length. A word such as "a%:b" was already handled as a range.
    if (CampoAceitaPadrao(campo.TipoDado) && palavra.contains(u'%'))
        return u'(' + F + (negada ? QStringLiteral(" NOT  LIKE ") : QStringLiteral(" LIKE ")) + TextoParaLiteralSQL(palavra) + u')';

    return u'(' + F + QLatin1String(negada ? "<>" : "=") + valor(palavra) + u')';
}

// Returns an empty text, which the caller skips, for a line without a colon, with an unknown label
// or with no words.
QString MontarCondicaoLinha(const QString &linhaDigitada, const std::vector<TInfoCampoFiltro> &campos, const Contexto &ctx)
{
    QString linha = linhaDigitada;
    // The blanks on both sides are required, so "a-b" and a negated "-a" stay whole, while "Nome:
    // ana - cliente" is read as "Nome: ana".
    if (const qsizetype comentario = linha.indexOf(QLatin1String(" - ")); comentario >= 0)
        linha.truncate(comentario);
    const qsizetype doisPontos = linha.indexOf(u':');
    if (doisPontos < 0)
        return {};
    const QString rotulo = linha.left(doisPontos);
    const TInfoCampoFiltro *campo = nullptr;
    for (const TInfoCampoFiltro &c : campos) {
        // The label must match exactly, case included; if two fields share a label, the first in
        // the list is used.
        if (c.Nome == rotulo) {
            campo = &c;
            break;
        }
    }
    if (!campo)
        return {};
    // The character after the colon is the separator the filter dialog writes, whatever it is.
    QString palavras = linha.mid(doisPontos + 2);
    if (palavras.isEmpty())
        return {};

    // A value is never searched with a control character in it; a NUL would cut it further down.
    if (const qsizetype i = PosicaoDoCaractereDeControle(palavras); i >= 0)
        throw EErro(QStringLiteral("O filtro \"%1\" contém um caractere de controle (%2) que não pode ser pesquisado.")
                        .arg(rotulo, CodigoDoCaractere(palavras[i])));

    // The words a;b;-c;-d;e grow as A, A OR B, (A OR B) AND C, (A OR B) AND C AND D, and last (A
    // OR B) AND C AND D OR E. AND binds tighter than OR in SQL, so the final OR needs no
    // parentheses around what precedes it.
    QString texto;
    bool primeira = true;
    // A negated word closes what came before in parentheses; a run of negated words adds to
    // one flat AND, so a long pasted list "a;-b;-c..." does not nest.
    bool depoisDeNegada = false;
    int palavrasLidas = 0, niveis = 0;
    while (!palavras.isEmpty()) {
        // A trailing ";" leaves nothing to read and ends the loop, but "a;;b" yields an empty
        // word, which raises.
        const qsizetype fim = palavras.indexOf(u';');
        const QString palavra = fim < 0 ? palavras : palavras.left(fim);
        palavras = fim < 0 ? QString() : palavras.mid(fim + 1);
        if (++palavrasLidas > LimiteDePalavrasDoFiltro)
            throw EErro(QStringLiteral("O filtro do campo \"%1\" tem mais de %2 palavras; divida-o em partes menores")
                            .arg(rotulo)
                            .arg(LimiteDePalavrasDoFiltro));
        const QString condicao = MontarCondicaoPalavra(palavra, *campo, linhaDigitada, ctx);
        if (primeira) {
            texto = condicao;
        } else if (palavra.trimmed().startsWith(u'-')) {
            if (!depoisDeNegada) {
                // Counted only when a new pair of parentheses is added, so a run of negated words
                // costs one level.
                if (++niveis > LimiteDeNiveisDoFiltro)
                    throw EErro(QStringLiteral("O filtro do campo \"%1\" tem mais de %2 níveis de condições alternadas")
                                    .arg(rotulo)
                                    .arg(LimiteDeNiveisDoFiltro));
                // Without the parentheses A OR B AND C would apply the exclusion to B alone.
                texto = u'(' + texto + QStringLiteral(") AND ") + condicao;
            } else {
                texto += QStringLiteral(" AND ") + condicao;
            }
            depoisDeNegada = true;
        } else {
            texto += QStringLiteral(" OR ") + condicao;
            // An OR now stands at the outer level, so the next negated word has to close the text
            // in parentheses again.
            depoisDeNegada = false;
        }
        primeira = false;
    }
    // Keeps the ORs of this line together when the caller joins the lines with AND.
    return u'(' + texto + u')';
}

// Decided at each call, so the same text may give different date literals before and after the
// company database connects.
const db::Dialect &DialetoPadrao()
{
    if (ModuloDados && ModuloDados->Empresa.isConnected())
        return ModuloDados->Empresa.dialect();
    return db::sqliteDialect();
}

}

TInfoCampoFiltro::TInfoCampoFiltro(const db::Field *campo)
{
    if (!campo)
        return;
    Nome = campo->displayLabel();
    const db::Dataset &dataset = campo->dataset();
    NomeCompleto = campo->fieldName();
    // A field of a written query may be an alias, which standard SQL does not accept in WHERE, so
    // the source column is looked up in the statement. For "SELECT * FROM" the field names are
    // already the column names.
    if (dataset.commandKind() == db::CommandKind::Text) {
        const QString sql = dataset.sqlText();
        const QString maiusculo = sql.toUpper();
        // The TOP form is recognised by position: seven characters after "SELECT TOP ", then
        // exactly two blanks and "* FROM". Any other spacing goes through the lookup.
        const bool todasAsColunas = maiusculo.left(13) == QLatin1String("SELECT * FROM")
                                    || (maiusculo.left(11) == QLatin1String("SELECT TOP ")
                                        && maiusculo.mid(18, 8) == QLatin1String("  * FROM"));
        if (!todasAsColunas)
            NomeCompleto = ObterCampoOrigemSQL(sql, campo->fieldName());
    }
    NomeCompleto = CitarIdentificadorSQL(NomeCompleto);
    TipoDado = campo->dataType();
    // AjustarValorFiltro takes the extra one off again: a column of 10 is kept as 11 and cuts at
    // 10.
    Tamanho = campo->dataType() == FieldType::String ? campo->size() + 1 : campo->size();
}

QString MontarFiltroSQL(const QString &filtro, const std::vector<TInfoCampoFiltro> &ListaCampos, const db::Dialect &dialeto)
{
    // "\r\n" stands first so that a Windows line end counts as one break, not two.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    const Contexto ctx{dialeto};
    QStringList condicoes;
    for (const QString &linha : filtro.split(quebra)) {
        const QString condicao = MontarCondicaoLinha(linha, ListaCampos, ctx);
        if (!condicao.isEmpty())
            condicoes << condicao;
    }
    // An empty text lets the caller leave out the WHERE; "()" would not be valid SQL.
    if (condicoes.isEmpty())
        return {};
    return u'(' + condicoes.join(QStringLiteral(" AND ")) + u')';
}

QString MontarFiltroSQL(const QString &filtro, const std::vector<TInfoCampoFiltro> &ListaCampos)
{
    return MontarFiltroSQL(filtro, ListaCampos, DialetoPadrao());
}

QString MontarFiltroSQL(const QString &filtro, const db::Dataset &dataset)
{
    std::vector<TInfoCampoFiltro> campos;
    campos.reserve(size_t(dataset.fieldCount()));
    for (int i = 0; i < dataset.fieldCount(); ++i)
        campos.emplace_back(&dataset.field(i));
    // The dataset's own connection comes before the company's, since its database is the one that
    // will read the date literals.
    const db::Connection *conexao = dataset.connection();
    if (conexao && conexao->isConnected())
        return MontarFiltroSQL(filtro, campos, conexao->dialect());
    return MontarFiltroSQL(filtro, campos);
}

QString MontarFiltroSQL(const QString &filtro, const QString &NomeCompletoCampo, bool somenteValores)
{
    const qsizetype ponto = NomeCompletoCampo.indexOf(u'.');
    if (ponto < 0)
        throw EErro(QStringLiteral("Parâmentro NomeCompletoCampo na chamada a MontarFiltroSQL deve estar no format Tabela.Campo"));
    QString titulo, relacionada, chave, descricao;
    FieldType tipo = FieldType::Unknown;
    int tamanho = 0;
    // The column is passed first and the table second, the reverse of their order in
    // "Tabela.Campo".
    ObterPropriedadesCampo(NomeCompletoCampo.mid(ponto + 1), NomeCompletoCampo.left(ponto), titulo, tipo, tamanho,
                           relacionada, chave, descricao);
    TInfoCampoFiltro campo;
    campo.Nome = titulo;
    campo.NomeCompleto = NomeCompletoCampo;
    campo.TipoDado = tipo;
    // The dictionary gives a text column's length; descriptors of text fields carry it plus
    // one, so that a value as long as the column is not cut.
    campo.Tamanho = tipo == FieldType::String ? tamanho + 1 : tamanho;
    // The blank after the colon is required: MontarCondicaoLinha skips one character there and
    // would otherwise lose the first letter of the first word.
    const QString texto = somenteValores ? titulo + QStringLiteral(": ") + filtro.trimmed() : filtro;
    return MontarFiltroSQL(texto, std::vector<TInfoCampoFiltro>{campo});
}

// Copies the condition character by character, replacing each quoted literal: ([Nome]='d''agua')
// becomes ([Nome]=:FiltroDoOperador1) with the value d'agua.
TCondicaoParametrizada ParametrizarCondicao(const QString &condicao, const QString &prefixo)
{
    // Names come bracketed or double-quoted from the field descriptors; only the single
    // quoted literals are values the operator typed.
    TCondicaoParametrizada r;
    const qsizetype n = condicao.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = condicao[i];
        // Names are copied whole, so an apostrophe inside one, as in [Caixa d'agua], does not
        // start a value.
        if (c == u'[' || c == u'"') {
            const QChar fim = c == u'[' ? u']' : u'"';
            qsizetype j = i + 1;
            // A doubled closing character is part of the name.
            while (j < n && !(condicao[j] == fim && !(j + 1 < n && condicao[j + 1] == fim)))
                j += condicao[j] == fim ? 2 : 1;
            j = j < n ? j + 1 : n;
            r.texto += condicao.mid(i, j - i);
            i = j;
        } else if (c == u'\'') {
            QString valor;
            qsizetype j = i + 1;
            while (j < n) {
                if (condicao[j] == u'\'') {
                    if (j + 1 < n && condicao[j + 1] == u'\'') {
                        valor += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                valor += condicao[j++];
            }
            // Numbered from 1 in order of appearance; equal values still get a parameter each.
            const QString nome = prefixo + QString::number(r.valores.size() + 1);
            r.valores.append({nome, valor});
            r.texto += u':' + nome;
            // Steps over the closing apostrophe. If the literal never closes, this goes past the
            // end and the loop stops.
            i = j + 1;
        } else {
            r.texto += c;
            ++i;
        }
    }
    return r;
}

void PassarValoresDoFiltro(db::Dataset &dataset, const TCondicaoParametrizada &condicao)
{
    for (const auto &[nome, valor] : condicao.valores) {
        db::Param &p = dataset.paramByName(nome);
        p.setDirection(db::ParamDirection::Input);
        // The values are the texts of literals, so they are all passed as String, whatever the
        // column's type.
        p.setType(db::FieldType::String);
        p.setValue(valor);
    }
}
