/*
 * Maintains the stored statement definitions and turns an account line's expression into a SQL
 * condition. The database functions take the caller's connection and bind titles and names as
 * parameters, reads going through one small helper and writes through another. Nothing is cached
 * between calls: the shared data are two constant lists, the line types and the indicator items.
 * Checking a line is separate from writing it, so a caller runs VerificarLinha first and writes
 * only when its message is empty.
 */
#include "Cb/demonstrativos/Definicoes.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace demonstrativo {

namespace {

// Flags run in the order somaContas, formula, impressa, so "O" sums accounts as "S" does but is
// not printed. "T" must stay last, because TipoDaLinha falls back to the final entry.
const std::vector<TTipoDeLinha> kTipos = {
    {"S", "S - Linha de contas", true, false, true},
    {"O", "O - Linha de contas oculta", true, false, false},
    {"F", "F - Fórmula", false, true, true},
    {"T", "T - Título", false, false, true},
};

// Returns the dataset already open on its first row, if there is one; the caller owns it. Each
// name in valores must match a :Name in the SQL.
std::unique_ptr<db::Dataset> Ler(db::Connection &c, const QString &sql, const std::vector<std::pair<QString, QVariant>> &valores)
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&c);
    d->setLockType(db::LockType::ReadOnly);
    d->setSql(sql);
    for (const auto &[nome, valor] : valores)
        d->paramByName(nome).setValue(valor);
    d->open();
    return d;
}

db::Params Parametros(const std::vector<std::pair<QString, QVariant>> &valores)
{
    db::Params p;
    for (const auto &[nome, valor] : valores)
        p.add(db::Param(nome)).setValue(valor);
    return p;
}

}

const std::vector<TTipoDeLinha> &TiposDeLinha()
{
    return kTipos;
}

// Tolerates case and outer spaces: " f " finds "F", while "" or "X" gives the "T" entry. The
// reference points into the constant table, so it may be kept.
const TTipoDeLinha &TipoDaLinha(const QString &codigo)
{
    const QString c = codigo.trimmed().toUpper();
    for (const TTipoDeLinha &t : kTipos)
        if (c == QLatin1String(t.codigo))
            return t;
    return kTipos.back();
}

// The first letters are the codes VerificarLinha accepts; a new item needs its letter added there
// too.
const QStringList &ItensDoIndicador()
{
    static const QStringList itens = {QStringLiteral("D - Despesa ou parcela redutora do lucro"),
                                      QStringLiteral("R - Receita ou incremento do lucro"), QStringLiteral("S - Subtotal")};
    return itens;
}

TCondicaoParametrizada CondicaoDaSelecao(const QString &expressao, const QString &coluna, const QString &prefixo)
{
    TInfoCampoFiltro campo;
    campo.Nome = QStringLiteral("Conta");
    campo.NomeCompleto = coluna;
    campo.TipoDado = db::FieldType::String;
    campo.Tamanho = 31;  // LCBA1.A01_CODCTA and one
    const QString condicao = MontarFiltroSQL(QStringLiteral("Conta: ") + expressao.trimmed(), std::vector<TInfoCampoFiltro>{campo});
    // Emptiness is judged on the condition built, since the text passed in always holds at least
    // the "Conta: " label.
    if (condicao.trimmed().isEmpty())
        return {};
    return ParametrizarCondicao(condicao, prefixo);
}

QStringList TitulosDosDemonstrativos(db::Connection &conexao)
{
    QStringList titulos;
    for (auto d = Ler(conexao, QStringLiteral("select Titulo from DEMONSTRATIVO where Titulo is not null group by Titulo order by Titulo"), {});
         !d->eof(); d->next())
        titulos << d->field(0).asString();
    return titulos;
}

void DuplicarDemonstrativo(db::Connection &conexao, const QString &titulo, const QString &novoTitulo)
{
    const QString novo = novoTitulo.trimmed();
    if (novo.isEmpty())
        throw EErro(QStringLiteral("Informe o nome do novo demonstrativo"));
    if (novo.size() > 30)
        throw EErro(QStringLiteral("O nome do novo demonstrativo deve ter até 30 caracteres"));
    db::TransactionGuard transacao(conexao);
    // a copy onto a statement that exists would mix two statements' lines
    if (!Ler(conexao, QStringLiteral("select 1 from DEMONSTRATIVO where Titulo = :Titulo"), {{QStringLiteral("Titulo"), novo}})->isEmpty())
        throw EErro(QStringLiteral("Já existe um demonstrativo com o título '%1'").arg(novo));
    // ID is left out of the columns, so a copied line does not carry its source's ID. A column
    // added to the table must go into both lists at the same position, or copies lose it.
    const int n = conexao.execute(
        QString::fromUtf8("insert into DEMONSTRATIVO (Titulo, Nome, [Descrição], Tipo, IND_VL, [Expressão], NIVEL, PAI, Saldo, [Mês], OrdMes, "
                          "Filial, DescFil, Contacc, a09_descst) "
                          "select :TituloNovo, Nome, [Descrição], Tipo, IND_VL, [Expressão], NIVEL, PAI, Saldo, [Mês], OrdMes, "
                          "Filial, DescFil, Contacc, a09_descst from DEMONSTRATIVO where Titulo = :Titulo order by Nome"),
        Parametros({{QStringLiteral("TituloNovo"), novo}, {QStringLiteral("Titulo"), titulo.trimmed()}}));
    // Throwing here skips the commit; an unknown source title ends this way, with zero rows
    // inserted.
    if (n <= 0)
        throw EErro(QStringLiteral("O demonstrativo '%1' não tem linhas").arg(titulo.trimmed()));
    transacao.commit();
}

// A title that matches nothing is no error: the result is then 0.
int ExcluirDemonstrativo(db::Connection &conexao, const QString &titulo)
{
    return conexao.execute(QStringLiteral("delete from DEMONSTRATIVO where Titulo = :Titulo"),
                           Parametros({{QStringLiteral("Titulo"), titulo.trimmed()}}));
}

QString VerificarLinha(db::Connection &conexao, const QString &titulo, const QString &nome, const QString &tipo,
                       const QString &indicador, const QVariant &id)
{
    if (nome.trimmed().isEmpty())
        return QStringLiteral("Informe o nome da linha");
    // Stricter than TipoDaLinha: an empty or unknown type is refused here instead of being read as
    // "T".
    const QString t = tipo.trimmed().toUpper();
    bool conhecido = false;
    for (const TTipoDeLinha &k : kTipos)
        conhecido = conhecido || t == QLatin1String(k.codigo);
    if (!conhecido)
        return QStringLiteral("O tipo da linha '%1' deve ser S, O, F ou T").arg(nome.trimmed());
    // The indicator is optional, so an empty one passes.
    const QString i = indicador.trimmed().toUpper();
    if (!i.isEmpty() && i != u"D" && i != u"R" && i != u"S")
        return QStringLiteral("O indicador da linha '%1' deve ser D, R ou S").arg(nome.trimmed());
    // a formula names a line by its name: two lines of one name would be one variable
    const auto outra = Ler(conexao, QStringLiteral("select ID from DEMONSTRATIVO where Titulo = :Titulo and Nome = :Nome and ID <> :ID"),
                           {{QStringLiteral("Titulo"), titulo.trimmed()}, {QStringLiteral("Nome"), nome.trimmed()},
                            {QStringLiteral("ID"), id.isNull() ? QVariant(-1) : id}});
    // A new line has a null id, replaced by -1 in the query: compared with null, ID <> :ID would
    // match no row and a repeated name would pass.
    if (!outra->isEmpty())
        return QStringLiteral("Já existe a linha '%1' no demonstrativo '%2'").arg(nome.trimmed(), titulo.trimmed());
    return {};
}

}
