#include "Repositorio/forms/consulta/ReescritaConsulta.h"
#include "Repositorio/forms/consulta/ReescritaConsulta_p.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QRegularExpression>

namespace reescrita {

namespace {

bool inicioDeNome(QChar c) { return c.isLetter() || c == u'_' || c == u'@' || c == u'#'; }
bool parteDeNome(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'@'; }

}

// Never raises: an unterminated literal or comment runs to the end of the text, so a
// statement that the database will refuse is still rewritten where it can be.
std::vector<Token> Tokenizar(const QString &sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0, nivel = 0;
    auto em = [&](int k) { return k < n ? sql[k] : QChar(); };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int inicio = i;
        Token t;
        if (c == u'-' && em(i + 1) == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            t.tipo = Token::Comentario;
        } else if (c == u'/' && em(i + 1) == u'*') {
            int prof = 0;
            do {
                if (sql[i] == u'/' && em(i + 1) == u'*') { ++prof; i += 2; }
                else if (sql[i] == u'*' && em(i + 1) == u'/') { --prof; i += 2; }
                else ++i;
            } while (prof > 0 && i < n);
            t.tipo = Token::Comentario;
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && em(i + 1) == u'\'')) {
            i += c == u'\'' ? 1 : 2;
            while (i < n) {
                if (sql[i] == u'\'') {
                    if (em(i + 1) == u'\'') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            t.tipo = Token::Texto;
        } else if (c == u'[' || c == u'"') {
            const QChar fim = c == u'[' ? QChar(u']') : QChar(u'"');
            ++i;
            while (i < n) {
                if (sql[i] == fim) {
                    if (em(i + 1) == fim) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            t.tipo = Token::Nome;
        } else if (inicioDeNome(c)) {
            while (i < n && parteDeNome(sql[i]))
                ++i;
            t.tipo = Token::Palavra;
        } else if (c.isDigit() || (c == u'.' && em(i + 1).isDigit())) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'.'))
                ++i;
            t.tipo = Token::Numero;
        } else {
            ++i;
            t.tipo = Token::Simbolo;
        }
        t.inicio = inicio;
        t.fim = i;
        t.texto = sql.mid(inicio, i - inicio);
        if (t.tipo == Token::Simbolo && c == u')')
            nivel = std::max(0, nivel - 1);
        t.nivel = nivel;
        if (t.tipo == Token::Simbolo && c == u'(')
            ++nivel;
        out.push_back(std::move(t));
    }
    return out;
}

bool Token::palavra(const char *p) const
{
    return tipo == Palavra && texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
}

namespace {

bool ehOperadorDeConjunto(const Token &t)
{
    return t.palavra("UNION") || t.palavra("EXCEPT") || t.palavra("INTERSECT");
}

// The words that end a clause of the main query.
bool fimDeClausula(const std::vector<Token> &ts, size_t i)
{
    const Token &t = ts[i];
    if (t.nivel != 0 || t.tipo != Token::Palavra)
        return t.nivel == 0 && t.tipo == Token::Simbolo && t.texto == u";";
    auto seguidoDeBy = [&] {
        for (size_t k = i + 1; k < ts.size(); ++k)
            if (ts[k].tipo != Token::Comentario)
                return ts[k].palavra("BY");
        return false;
    };
    if ((t.palavra("GROUP") || t.palavra("ORDER")) && seguidoDeBy())
        return true;
    return t.palavra("WHERE") || t.palavra("HAVING") || ehOperadorDeConjunto(t) || t.palavra("OPTION")
           || t.palavra("FOR") || t.palavra("COMPUTE");
}

}

Estrutura Analisar(const QString &sql)
{
    Estrutura e;
    e.tokens = Tokenizar(sql);
    const auto &ts = e.tokens;
    const int n = int(ts.size());
    e.fimDoComando = 0;
    for (int i = 0; i < n; ++i) {
        if (ts[size_t(i)].nivel == 0 && ts[size_t(i)].tipo == Token::Simbolo && ts[size_t(i)].texto == u";")
            break;
        if (ts[size_t(i)].tipo != Token::Comentario)
            e.fimDoComando = ts[size_t(i)].fim;
    }
    for (int i = 0; i < n; ++i)
        if (ts[size_t(i)].nivel == 0 && ts[size_t(i)].palavra("SELECT")) {
            e.select = i;
            break;
        }
    if (e.select < 0)
        return e;
    auto proximo = [&](int i) {
        for (int k = i + 1; k < n; ++k)
            if (ts[size_t(k)].tipo != Token::Comentario)
                return k;
        return -1;
    };
    e.depoisDoSelect = e.select;
    int k = proximo(e.select);
    if (k >= 0 && (ts[size_t(k)].palavra("DISTINCT") || ts[size_t(k)].palavra("ALL"))) {
        e.distinct = ts[size_t(k)].palavra("DISTINCT") ? k : -1;
        e.depoisDoSelect = k;
        k = proximo(k);
    }
    if (k >= 0 && ts[size_t(k)].palavra("TOP"))
        e.top = k;

    // Clauses of the first SELECT, up to a set operator.
    int ultimo = e.select;   // last token that is no comment, of the clause being read
    Clausula *aberta = nullptr;
    auto fechar = [&](int fim) {
        if (aberta)
            aberta->fim = ts[size_t(fim)].fim;
    };
    for (int i = e.select + 1; i < n; ++i) {
        const Token &t = ts[size_t(i)];
        if (t.tipo == Token::Comentario)
            continue;
        if (t.nivel == 0 && t.palavra("FROM") && e.from < 0 && !aberta) {
            e.from = i;
            e.fimDaLista = ts[size_t(ultimo)].fim;
            ultimo = i;
            continue;
        }
        if (fimDeClausula(ts, size_t(i))) {
            fechar(ultimo);
            aberta = nullptr;
            if (t.palavra("WHERE") && e.where.inicio < 0) {
                e.where.palavra = i;
                aberta = &e.where;
            } else if (t.palavra("GROUP") && e.group.inicio < 0) {
                e.group.palavra = i;
                aberta = &e.group;
            } else if (t.palavra("HAVING") && e.having.inicio < 0) {
                e.having.palavra = i;
                aberta = &e.having;
            } else {
                if (ehOperadorDeConjunto(t))
                    e.conjunto = i;
                else if (t.palavra("ORDER"))
                    e.order = i;
                else if (t.texto != u";")
                    e.outra = i;
                e.fimDoPrimeiro = ts[size_t(ultimo)].fim;
                break;
            }
            if (aberta) {
                if (t.palavra("GROUP"))
                    while (!ts[size_t(i)].palavra("BY"))
                        ++i;
                aberta->inicio = ts[size_t(i)].fim;
                ultimo = i;
            }
            continue;
        }
        ultimo = i;
    }
    if (e.fimDoPrimeiro < 0) {
        fechar(ultimo);
        e.fimDoPrimeiro = ts[size_t(ultimo)].fim;
    }
    if (e.from < 0)
        e.fimDaLista = e.fimDoPrimeiro;
    // A set operator: the ORDER BY of the whole comes after the last branch.
    if (e.conjunto >= 0) {
        for (int i = e.conjunto; i < n; ++i)
            if (ts[size_t(i)].nivel == 0 && ts[size_t(i)].palavra("ORDER") && fimDeClausula(ts, size_t(i))) {
                e.order = i;
                break;
            }
    }
    return e;
}

QString TextoDoLimite(int limite)
{
    return QStringLiteral(" TOP 0%1 ").arg(limite, 6, 10, QChar(u'0'));
}

}

using namespace reescrita;

namespace {

// What a UNION becomes before a condition or a limit is placed on it: one SELECT over the
// whole result, so neither lands in the first branch only.
const QString AliasDaUniao = QStringLiteral("Consulta");

QString EmbrulharUniao(const QString &comando, const Estrutura &e)
{
    const int corte = e.order >= 0 ? e.tokens[size_t(e.order)].inicio : e.fimDoComando;
    QString corpo = comando.left(corte);
    while (!corpo.isEmpty() && corpo.back().isSpace())
        corpo.chop(1);
    QString resto = comando.mid(corte);
    return QStringLiteral("SELECT * FROM (") + corpo + QStringLiteral("\n) AS ") + AliasDaUniao
           + (resto.isEmpty() || resto.front().isSpace() ? QString() : QStringLiteral(" ")) + resto;
}

bool ehMarcadorWhere(const Token &t)
{
    return t.tipo == Token::Comentario && t.texto.compare(QLatin1String("/*WHERE*/"), Qt::CaseInsensitive) == 0;
}

}

QString AplicarLimite(const QString &comando, int limite)
{
    static const QRegularExpression inserido(QStringLiteral("^ TOP 0\\d{6} "),
                                             QRegularExpression::CaseInsensitiveOption);
    QString sql = comando;
    Estrutura e = Analisar(sql);
    if (e.select < 0)
        return comando;
    // Only the exact text inserted here is taken for a limit; a TOP of the statement's own stays.
    const int depois = e.tokens[size_t(e.depoisDoSelect)].fim;
    if (inserido.match(QStringView(sql).mid(depois)).hasMatch()) {
        sql.remove(depois, 13);
        e = Analisar(sql);
    }
    if (limite <= 0)
        return sql;
    if (e.conjunto >= 0) {
        sql = EmbrulharUniao(sql, e);
        e = Analisar(sql);
    }
    if (e.top >= 0)
        return sql;
    sql.insert(e.tokens[size_t(e.depoisDoSelect)].fim, TextoDoLimite(std::min(limite, 999999)));
    return sql;
}

QString InserirCondicao(const QString &comando, const QString &condicao)
{
    if (condicao.trimmed().isEmpty())
        return comando;
    Estrutura e = Analisar(comando);
    for (const Token &t : e.tokens)
        if (ehMarcadorWhere(t))
            return comando.left(t.inicio) + QStringLiteral(" WHERE (") + condicao + QStringLiteral(") ")
                   + comando.mid(t.fim);
    if (e.select < 0)
        return comando + QStringLiteral(" WHERE (") + condicao + u')';
    QString sql = comando;
    if (e.conjunto >= 0) {
        sql = EmbrulharUniao(comando, e);
        e = Analisar(sql);
    }
    // The statement's own condition is parenthesised too: an OR in it must not escape the filter.
    auto juntar = [&](const Clausula &c) {
        const QString existente = sql.mid(c.inicio, c.fim - c.inicio);
        return sql.left(c.inicio) + QStringLiteral(" (") + condicao + QStringLiteral(") AND (") + existente.trimmed()
               + u')' + sql.mid(c.fim);
    };
    auto acrescentar = [&](int posicao, const QString &palavra) {
        return sql.left(posicao) + u' ' + palavra + QStringLiteral(" (") + condicao + u')' + sql.mid(posicao);
    };
    if (e.group.palavra < 0) {
        if (e.where.palavra >= 0 && e.where.fim > e.where.inicio)
            return juntar(e.where);
        if (e.where.palavra >= 0)
            return sql.left(e.where.inicio) + QStringLiteral(" (") + condicao + u')' + sql.mid(e.where.inicio);
        return acrescentar(e.fimDoPrimeiro, QStringLiteral("WHERE"));
    }
    if (e.having.palavra >= 0 && e.having.fim > e.having.inicio)
        return juntar(e.having);
    return acrescentar(e.group.fim, QStringLiteral("HAVING"));
}

namespace {

struct ItemDaLista {
    int inicio = 0, fim = 0;       // in the statement
    std::vector<size_t> tokens;    // no comments
};

std::vector<ItemDaLista> ItensDaLista(const Estrutura &e)
{
    std::vector<ItemDaLista> itens;
    if (e.select < 0)
        return itens;
    const auto &ts = e.tokens;
    size_t i = size_t(e.depoisDoSelect) + 1;
    // The limit text and a TOP of the statement's own are no part of the first column.
    if (e.top >= 0) {
        i = size_t(e.top) + 1;
        auto pular = [&] {
            while (i < ts.size() && ts[i].tipo == Token::Comentario)
                ++i;
        };
        pular();
        if (i < ts.size() && ts[i].texto == u"(") {
            const int nivel = ts[i].nivel;
            ++i;
            while (i < ts.size() && !(ts[i].texto == u")" && ts[i].nivel == nivel))
                ++i;
        }
        ++i;
        pular();
        if (i < ts.size() && ts[i].palavra("PERCENT"))
            ++i;
        pular();
        if (i + 1 < ts.size() && ts[i].palavra("WITH") && ts[i + 1].palavra("TIES"))
            i += 2;
    }
    ItemDaLista atual;
    bool vazio = true;
    for (; i < ts.size(); ++i) {
        const Token &t = ts[i];
        if (t.tipo == Token::Comentario)
            continue;
        if (t.nivel == 0 && (t.palavra("FROM") || fimDeClausula(ts, i)))
            break;
        if (t.nivel == 0 && t.texto == u",") {
            itens.push_back(atual);
            atual = {};
            vazio = true;
            continue;
        }
        if (vazio)
            atual.inicio = t.inicio;
        vazio = false;
        atual.fim = t.fim;
        atual.tokens.push_back(i);
    }
    if (!vazio || !itens.empty())
        itens.push_back(atual);
    return itens;
}

bool ehNome(const Token &t) { return t.tipo == Token::Palavra || t.tipo == Token::Nome; }

QString SemColchetes(const QString &nome)
{
    if (nome.size() >= 2 && ((nome.front() == u'[' && nome.back() == u']') || (nome.front() == u'"' && nome.back() == u'"')))
        return nome.mid(1, nome.size() - 2);
    return nome;
}

bool ehPalavraReservadaDeFim(const Token &t)
{
    return t.palavra("END") || t.palavra("NULL") || t.palavra("AND") || t.palavra("OR") || t.palavra("NOT")
           || t.palavra("THEN") || t.palavra("ELSE") || t.palavra("IS") || t.palavra("IN");
}

// The expression of an item and the name of the column it produces.
struct ExpressaoDoItem {
    QString expressao, nome;
    bool estrela = false;
};

ExpressaoDoItem Decompor(const QString &sql, const Estrutura &e, const ItemDaLista &item)
{
    ExpressaoDoItem r;
    const auto &ts = e.tokens;
    const auto &ix = item.tokens;
    if (ix.empty())
        return r;
    auto texto = [&](size_t de, size_t ate) {   // tokens ix[de..ate]
        return sql.mid(ts[ix[de]].inicio, ts[ix[ate]].fim - ts[ix[de]].inicio);
    };
    for (size_t k : ix)
        if (ts[k].texto == u"*" && ts[k].nivel == ts[ix.front()].nivel) {
            // "*" and "T.*", not a multiplication
            const bool sozinho = ix.size() == 1 || (k > 0 && ts[k - 1].texto == u".");
            if (sozinho) {
                r.estrela = true;
                return r;
            }
        }
    const int nivel = ts[ix.front()].nivel;
    // Alias = expression
    if (ix.size() >= 3 && ehNome(ts[ix[0]]) && ts[ix[1]].texto == u"=" && ts[ix[1]].nivel == nivel) {
        r.nome = SemColchetes(ts[ix[0]].texto);
        r.expressao = texto(2, ix.size() - 1);
        return r;
    }
    // expression AS alias
    for (size_t j = 1; j + 1 < ix.size() + 1; ++j) {
        if (j < ix.size() && ts[ix[j]].palavra("AS") && ts[ix[j]].nivel == nivel && j + 1 == ix.size() - 1) {
            r.nome = SemColchetes(ts[ix[j + 1]].texto);
            r.expressao = texto(0, j - 1);
            return r;
        }
    }
    // expression alias
    if (ix.size() >= 2) {
        const Token &ultimoT = ts[ix.back()];
        const Token &anterior = ts[ix[ix.size() - 2]];
        const bool anteriorFechaExpressao = (ehNome(anterior) && !ehPalavraReservadaDeFim(anterior) && !anterior.palavra("CASE"))
                                            || anterior.tipo == Token::Numero || anterior.tipo == Token::Texto
                                            || anterior.texto == u")" || anterior.palavra("END");
        if (ultimoT.nivel == nivel && (ehNome(ultimoT) || ultimoT.tipo == Token::Texto) && !ehPalavraReservadaDeFim(ultimoT)
            && anteriorFechaExpressao) {
            r.nome = ultimoT.tipo == Token::Texto ? ultimoT.texto.mid(1, ultimoT.texto.size() - 2) : SemColchetes(ultimoT.texto);
            r.expressao = texto(0, ix.size() - 2);
            return r;
        }
    }
    r.expressao = texto(0, ix.size() - 1);
    // A column keeps the last part of its dotted name.
    r.nome = ehNome(ts[ix.back()]) ? SemColchetes(ts[ix.back()].texto) : QString();
    return r;
}

}

QString ObterExpressaoDaColuna(const QString &comando, int posicao, const QString &nomeDoCampo)
{
    const Estrutura e = Analisar(comando);
    if (e.select < 0 || e.conjunto >= 0)
        return nomeDoCampo;
    const auto itens = ItensDaLista(e);
    if (posicao < 1 || posicao > int(itens.size()))
        return nomeDoCampo;
    const ExpressaoDoItem x = Decompor(comando, e, itens[size_t(posicao - 1)]);
    if (x.estrela || x.expressao.trimmed().isEmpty())
        return nomeDoCampo;
    return x.expressao.trimmed();
}

int PosicaoNoResultado(const QString &comando, const QString &nomeDoCampo)
{
    const Estrutura e = Analisar(comando);
    const auto itens = ItensDaLista(e);
    int posicao = 0;
    for (const ItemDaLista &item : itens) {
        ++posicao;
        const ExpressaoDoItem x = Decompor(comando, e, item);
        if (x.estrela)
            return 0;   // the columns behind "*" are not in the text
        if (x.nome.compare(nomeDoCampo, Qt::CaseInsensitive) == 0)
            return posicao;
    }
    return 0;
}

QString ObterExpressaoDaColuna(const QString &comando, const db::Field &campo)
{
    return ObterExpressaoDaColuna(comando, PosicaoNoResultado(comando, campo.fieldName()), campo.fieldName());
}

QString RemoverOrdem(const QString &comando)
{
    const Estrutura e = Analisar(comando);
    if (e.order < 0)
        return comando;
    return comando.left(e.tokens[size_t(e.order)].inicio);
}

QString CampoDaOrdem(const QString &comando)
{
    const Estrutura e = Analisar(comando);
    if (e.order < 0)
        return {};
    for (size_t i = size_t(e.order) + 1; i < e.tokens.size(); ++i) {
        const Token &t = e.tokens[i];
        if (t.tipo == Token::Comentario || t.palavra("BY"))
            continue;
        return SemColchetes(t.texto);
    }
    return {};
}

void MoverColunaParaInicio(ui::DatasetGrid &grade, db::Field &campo)
{
    ui::DatasetModel *modelo = grade.datasetModel();
    if (grade.useDatasetFields()) {
        // The grid's own column order, not the dataset's field order: field positions stay
        // what the dataset's other users count on.
        std::vector<ui::DatasetModel::Column> colunas;
        if (modelo->hasExplicitColumns()) {
            colunas = modelo->columns();
        } else if (db::Dataset *ds = grade.dataset()) {
            for (int i = 0; i < ds->fieldCount(); ++i)
                if (ds->field(i).visible())
                    colunas.push_back({ds->field(i).fieldName(), 0, {}});
        }
        auto it = std::find_if(colunas.begin(), colunas.end(), [&](const auto &c) {
            return c.field.compare(campo.fieldName(), Qt::CaseInsensitive) == 0;
        });
        if (it != colunas.end()) {
            ui::DatasetModel::Column c = *it;
            colunas.erase(it);
            colunas.insert(colunas.begin(), c);
            modelo->setColumns(colunas);
        }
        return;
    }
    // The entry of this very field: "Nome" does not take the entry of "NomeFantasia".
    QStringList lista = grade.selected();
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].section(u'\t', 0, 0).trimmed().compare(campo.fieldName(), Qt::CaseInsensitive) == 0) {
            if (i > 0)
                lista.swapItemsAt(0, i);
            break;
        }
    grade.setSelected(lista);
}
