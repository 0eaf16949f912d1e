#include "Repositorio/core/ObjetosSQL.h"

#include "Repositorio/core/Colchetes_p.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Lexer.h"
#include "platform/db/tsql/TranslationError.h"
#include "platform/db/tsql/Translator.h"

#include <QRegularExpression>

namespace {

bool EhProcedimento(const QString &tipo)
{
    return tipo == u"Procedimento" || tipo == u"Cálculo" || tipo == u"Validação" || tipo == u"Propagação";
}

// The SQL word of a kind; empty for kinds that are no database object.
QString PalavraSQL(const QString &tipo)
{
    QString palavra = tipo.toLower();
    if (EhProcedimento(tipo))
        palavra = QStringLiteral("procedure");
    else if (tipo == u"Gatilho")
        palavra = QStringLiteral("trigger");
    else if (tipo == u"Função")
        palavra = QStringLiteral("function");
    else if (tipo == u"Vista")
        palavra = QStringLiteral("view");
    if (palavra == u"procedure" || palavra == u"trigger" || palavra == u"function" || palavra == u"view")
        return palavra;
    return {};
}

QStringList LerColuna(const QString &sql, db::Connection &conexao)
{
    db::Dataset q(QStringLiteral("qryObjetosSQL"));
    q.setConnection(&conexao);
    q.setSql(sql);
    q.open();
    QStringList valores;
    for (q.first(); !q.eof(); q.next())
        valores << q.field(0).asString();
    return valores;
}

// All or nothing inside the caller's transaction, or as a transaction of its own.
class PontoDeSalvamento {
public:
    PontoDeSalvamento(db::Connection &conexao, const QString &nome) : nome_(nome)
    {
        if (!conexao.isConnected())
            conexao.open();
        sessao_ = &conexao.session();
        sessao_->savepoint(nome_);
    }
    ~PontoDeSalvamento()
    {
        if (!sessao_)
            return;
        try {
            sessao_->rollbackTo(nome_);
            sessao_->release(nome_);
        } catch (...) {
            // a destructor must not throw; the error that brought us here is reported
        }
    }
    void Confirmar()
    {
        db::Session *s = sessao_;
        sessao_ = nullptr;
        s->release(nome_);
    }
    PontoDeSalvamento(const PontoDeSalvamento &) = delete;
    PontoDeSalvamento &operator=(const PontoDeSalvamento &) = delete;

private:
    QString nome_;
    db::Session *sessao_ = nullptr;
};

// "a, [b] desc" -> "[a], [b] desc": only names and a direction reach the statement.
QString ColunasDoIndice(const QString &lista)
{
    static const QRegularExpression sentido(QStringLiteral("\\s+(ASC|DESC)$"), QRegularExpression::CaseInsensitiveOption);
    QStringList colunas;
    for (const QString &item : lista.split(u',')) {
        QString nome = item.trimmed();
        QString direcao;
        if (const auto m = sentido.match(nome); m.hasMatch()) {
            direcao = u' ' + m.captured(1).toUpper();
            nome = nome.left(m.capturedStart()).trimmed();
        }
        if (nome.size() >= 2
            && ((nome.startsWith(u'[') && nome.endsWith(u']')) || (nome.startsWith(u'"') && nome.endsWith(u'"'))))
            nome = nome.mid(1, nome.size() - 2);
        colunas << QuotarIdentificador(nome) + direcao;
    }
    return colunas.join(QStringLiteral(", "));
}

// Whether the query the text ends in already has a WHERE of its own: a sub-query's WHERE
// in parentheses, or that of a query before a UNION, does not count.
bool TemWhereExterno(const QString &sql)
{
    std::vector<db::tsql::Token> tokens;
    try {
        tokens = db::tsql::tokenize(sql);
    } catch (const db::tsql::TranslationError &) {
        return false;
    }
    std::vector<bool> where{false};  // one per open parenthesis
    for (const db::tsql::Token &t : tokens) {
        if (t.symbol("("))
            where.push_back(false);
        else if (t.symbol(")") && where.size() > 1)
            where.pop_back();
        else if (t.word("SELECT") || t.word("UNION") || t.word("EXCEPT") || t.word("INTERSECT"))
            where.back() = false;
        else if (t.word("WHERE"))
            where.back() = true;
    }
    return where.back();
}

}

QString MarcadorDoWhereAutomatico()
{
    return QStringLiteral("/*where adicionado automaticamnete nesta linha*/");
}

QString MarcadorDoOrderByAutomatico()
{
    return QStringLiteral("/*order by adicionado automaticamnete nesta linha*/");
}

void ExecutarScriptSQL(const QString &script, db::Connection &conexao)
{
    QStringList lotes;
    for (const QString &lote : db::tsql::splitBatches(script))
        if (!lote.trimmed().isEmpty())
            lotes << lote;
    if (!conexao.isConnected())
        conexao.open();
    for (int i = 0; i < lotes.size(); ++i) {
        try {
            conexao.execute(lotes.at(i));
        } catch (const std::exception &e) {
            if (lotes.size() == 1)
                throw;
            throw EErro(QStringLiteral("Erro no lote %1 de %2 do script:\n%3").arg(i + 1).arg(lotes.size()).arg(MensagemDaExcecao(e)));
        }
    }
}

void ExcluirObjetoSQL(const QString &nome, const QString &tipo, db::Connection &conexao)
{
    const QString palavra = PalavraSQL(tipo);
    if (palavra.isEmpty())
        return;
    const QString objeto = QStringLiteral("dbo.") + QuotarIdentificador(nome);
    // Asked before the drop: the database cannot run DROP PROCEDURE or DROP FUNCTION at all,
    // and none of those can exist here, so only a table or view of the name gets that far.
    // object_id once, not once for each row of the catalogue
    const QStringList existe = LerColuna(
        QStringLiteral("select case when object_id(%1) is null then 0 else 1 end").arg(TextoParaLiteralSQL(nome)), conexao);
    if (existe.isEmpty() || existe.first().toInt() == 0)
        return;
    ExecutarScriptSQL(QStringLiteral("drop ") + palavra + u' ' + objeto, conexao);
}

void ConcederPermissaoObjetoSQL(const QString &nome, const QString &tipo, db::Connection &conexao)
{
    const bool procedimento = EhProcedimento(tipo);
    const bool vista = tipo == u"Vista" || tipo == u"View";
    const bool funcao = tipo == u"Função";
    if (!procedimento && !vista && !funcao)
        return;
    const QString objeto = QStringLiteral("dbo.") + QuotarIdentificador(nome);
    const QString execute = QStringLiteral("grant execute on ") + objeto + QStringLiteral(" to public");
    const QString select = QStringLiteral("grant select on ") + objeto + QStringLiteral(" to public");
    if (vista) {
        ExecutarScriptSQL(select, conexao);
    } else if (procedimento) {
        ExecutarScriptSQL(execute, conexao);
    } else {
        // a table-valued function takes select, not execute
        try {
            ExecutarScriptSQL(execute, conexao);
        } catch (const std::exception &) {
            ExecutarScriptSQL(select, conexao);
        }
    }
}

void RecriarObjetoSQL(const QString &nome, const QString &script, const QString &tipo, db::Connection &conexao)
{
    // A new definition that fails leaves the old object in place, not none.
    PontoDeSalvamento ponto(conexao, QStringLiteral("RecriarObjetoSQL"));
    ExcluirObjetoSQL(nome, tipo, conexao);
    ExecutarScriptSQL(script, conexao);
    ConcederPermissaoObjetoSQL(nome, tipo, conexao);
    ponto.Confirmar();
}

void ExcluirIndicesDaTabela(const QString &tabela, db::Connection &conexao)
{
    const QString nomeTabela = QuotarIdentificador(tabela);
    PontoDeSalvamento ponto(conexao, QStringLiteral("ExcluirIndicesDaTabela"));
    const QStringList indices = LerColuna(
        QStringLiteral("SELECT i.name FROM sys.indexes i inner join sys.objects t on i.object_id=t.object_id where t.name = %1 "
                       "and i.name is not null")
            .arg(TextoParaLiteralSQL(tabela)),
        conexao);
    for (const QString &indice : indices)
        ExecutarScriptSQL(QStringLiteral("DROP INDEX ") + nomeTabela + u'.' + QuotarIdentificador(indice), conexao);
    ponto.Confirmar();
}

QStringList ComandosDosIndicesDaTabela(const QString &tabela, const QString &definicoes)
{
    const QString nomeTabela = QuotarIdentificador(tabela);
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList comandos;
    int contador = 1;
    for (const QString &linha : definicoes.split(quebra)) {
        if (linha.trimmed().isEmpty())
            continue;
        QString colunas = linha, opcoes;
        if (const qsizetype p = linha.indexOf(u'('); p >= 0) {
            opcoes = linha.mid(p).toLower();
            colunas = linha.left(p);
        }
        QString sql = QStringLiteral("CREATE ");
        if (opcoes.contains(QStringLiteral("unico")) || opcoes.contains(QStringLiteral("único")))
            sql += QStringLiteral("UNIQUE ");
        sql += QStringLiteral("INDEX ") + QuotarIdentificador(tabela + QStringLiteral("Idx") + QString::number(contador)) + QStringLiteral(" ON ")
               + nomeTabela + u'(' + ColunasDoIndice(colunas) + u')';
        comandos << sql;
        ++contador;
    }
    return comandos;
}

void RecriarIndicesDaTabela(const QString &tabela, const QString &definicoes, db::Connection &conexao)
{
    const QStringList comandos = ComandosDosIndicesDaTabela(tabela, definicoes);
    PontoDeSalvamento ponto(conexao, QStringLiteral("RecriarIndicesDaTabela"));
    ExcluirIndicesDaTabela(tabela, conexao);
    for (const QString &sql : comandos)
        ExecutarScriptSQL(sql, conexao);
    ponto.Confirmar();
}

namespace {

// Builds the search condition and the order; with `valores` the text goes as parameters.
QString MontarFiltroEOrdem(const db::Dataset &d, const QString &texto, const QString &ordem,
                           QList<QPair<QString, QVariant>> *valores)
{
    const QString marcadorWhere = MarcadorDoWhereAutomatico();
    const QString marcadorOrder = MarcadorDoOrderByAutomatico();
    QStringList linhas = d.sql();
    int linhaWhere = -1, linhaOrder = -1;
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas.at(i).contains(marcadorWhere))
            linhaWhere = i;
        if (linhas.at(i).contains(marcadorOrder))
            linhaOrder = i;
    }
    // What an earlier call added on a marker line goes.
    if (linhaWhere >= 0)
        linhas[linhaWhere] = marcadorWhere;
    if (linhaOrder >= 0)
        linhas[linhaOrder] = marcadorOrder;
    if (linhaWhere < 0) {
        linhas.append(marcadorWhere);
        linhaWhere = int(linhas.size()) - 1;
    }
    if (linhaOrder < 0) {
        linhas.append(marcadorOrder);
        linhaOrder = int(linhas.size()) - 1;
    }

    QStringList partes;
    if (!texto.isEmpty()) {
        const db::Dialect &dialeto = d.connection() ? d.connection()->dialect() : db::sqliteDialect();
        bool ehInteiro = false;
        const int inteiro = texto.trimmed().toInt(&ehInteiro);
        const QDateTime data = db::parseDateTimeText(texto);
        const bool ehData = data.isValid() && data.date() > QDate(1899, 12, 30);
        // A bound value, or the literal of the older form.
        auto valor = [&](const QVariant &v, const QString &literal) {
            if (!valores)
                return literal;
            const QString nome = QStringLiteral("TextoDaBusca") + QString::number(valores->size() + 1);
            valores->append({nome, v});
            return u':' + nome;
        };
        for (int i = 0; i < d.fieldCount(); ++i) {
            const db::Field &f = d.field(i);
            const QString campo = u' ' + EntreColchetes(f.fieldName());
            switch (f.dataType()) {
            case db::FieldType::String:
            case db::FieldType::WideString:
                partes << campo + QStringLiteral(" like ") + valor(texto + u'%', TextoParaLiteralSQL(texto + u'%'));
                break;
            case db::FieldType::Integer:
            case db::FieldType::Float:
                if (ehInteiro)
                    partes << campo + u'=' + valor(inteiro, QString::number(inteiro));
                break;
            case db::FieldType::DateTime:
                if (ehData)
                    partes << campo + u'=' + valor(data, dialeto.dateTimeLiteral(data));
                break;
            default:
                break;
            }
        }
    }
    QString condicao;
    if (!partes.isEmpty()) {
        // Behind a WHERE of the statement's own, the search narrows it instead of starting a second one.
        if (TemWhereExterno(linhas.mid(0, linhaWhere).join(u'\n')))
            condicao = QStringLiteral("and (") + partes.join(QStringLiteral(" or ")) + u')';
        else
            condicao = QStringLiteral("where ") + partes.join(QStringLiteral(" or "));
    }
    linhas[linhaWhere] = marcadorWhere + condicao;
    if (!ordem.isEmpty())
        linhas[linhaOrder] = marcadorOrder + QStringLiteral("order by ") + EntreColchetes(ordem);
    return linhas.join(u'\n');
}

}

QString AdicionarFiltroEOrdem(const db::Dataset &d, const QString &texto, const QString &ordem)
{
    return MontarFiltroEOrdem(d, texto, ordem, nullptr);
}

QString AdicionarFiltroEOrdem(const db::Dataset &d, const QString &texto, const QString &ordem,
                              QList<QPair<QString, QVariant>> &valores)
{
    // The order comes from a routine or a title click: only a column of the query orders it.
    if (!ordem.isEmpty() && !d.findField(ordem))
        throw EErro(QStringLiteral("Coluna '%1' não existe na consulta '%2'").arg(ordem, d.name()));
    valores.clear();
    return MontarFiltroEOrdem(d, texto, ordem, &valores);
}
