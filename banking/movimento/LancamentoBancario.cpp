/*
 * Writes, adjusts and removes bank entries in DIARIO, along with the payment forms linked to them
 * by NUMLAN. The functions keep no state and start no transaction: they work on the connection
 * given, so a caller that needs several of them to succeed together must group them itself.
 * GravarLancamentoBancario yields the number the others take. SomarAoLancamentoBancario refuses a
 * reconciled entry, while ExcluirLancamentoBancario leaves that test to its caller.
 */
#include "banking/movimento/LancamentoBancario.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

namespace {

// Names are given without the colon they carry in the SQL text.
db::Params Parametros(std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    db::Params p;
    for (const auto &[nome, valor] : valores)
        p.add(db::Param(QString::fromLatin1(nome))).setValue(valor);
    return p;
}

// Blank text becomes null, so a column never holds mere spaces; other text is returned untrimmed,
// with its outer spaces.
QVariant TextoOuNulo(const QString &texto)
{
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto);
}

}

int GravarLancamentoBancario(db::Connection &conexao, const TDadosLancamentoBancario &dados)
{
    db::Dataset diario(QStringLiteral("Diario"));
    diario.setConnection(&conexao);
    // No entry has a number below 1, so this opens an empty set that only supplies the columns for
    // the append.
    diario.setSql(QStringLiteral("select * from DIARIO where NUMLAN=-1"));
    diario.open();
    diario.append();
    diario.fieldByName(QStringLiteral("DATALAN")).setValue(dados.Data.startOfDay());
    diario.fieldByName(QStringLiteral("CODCONTA")).setValue(dados.Conta);
    diario.fieldByName(QStringLiteral("CODDOC")).setValue(TextoOuNulo(dados.CodigoDocumento));
    diario.fieldByName(QStringLiteral("D_C")).setValue(dados.DebitoCredito);
    diario.fieldByName(QStringLiteral("VALOR")).setValue(dados.Valor);
    // The text is cut to 60 characters, and HISTORICO to 100, before the blank test.
    diario.fieldByName(QStringLiteral("FAVORECIDO")).setValue(TextoOuNulo(dados.Favorecido.left(60)));
    diario.fieldByName(QStringLiteral("HISTORICO")).setValue(TextoOuNulo(dados.Historico.left(100)));
    diario.fieldByName(QStringLiteral("CHBANCO")).setValue(TextoOuNulo(dados.ChequeBanco));
    diario.fieldByName(QStringLiteral("CHAGENCIA")).setValue(TextoOuNulo(dados.ChequeAgencia));
    diario.fieldByName(QStringLiteral("CHCOMP")).setValue(TextoOuNulo(dados.ChequeCompensacao));
    // NUMDOC is trimmed, and left unassigned when there is no number.
    if (!dados.NumeroDocumento.trimmed().isEmpty())
        diario.fieldByName(QStringLiteral("NUMDOC")).setValue(dados.NumeroDocumento.trimmed());
    diario.post();
    int numlan = diario.lastIdentity().toInt();
    // When the connection reports no identity, the number is taken from the posted row.
    if (numlan < 1)
        numlan = diario.fieldByName(QStringLiteral("NUMLAN")).value().toInt();
    if (numlan < 1)
        throw EErro(QStringLiteral("Numeração automática do lançamento bancário não foi realizada"));
    return numlan;
}

// A missing entry or a null TICADO counts as not reconciled; case and outer spaces are ignored.
bool LancamentoBancarioConciliado(db::Connection &conexao, int numlan)
{
    db::Dataset d;
    d.setConnection(&conexao);
    d.setSql(QStringLiteral("select TICADO from DIARIO where NUMLAN=:NUMLAN"));
    d.paramByName(QStringLiteral("NUMLAN")).setValue(numlan);
    d.open();
    return !d.isEmpty() && d.field(0).value().toString().trimmed().toUpper() == u"S";
}

void RecusarLancamentoConciliado(db::Connection &conexao, int numlan)
{
    if (LancamentoBancarioConciliado(conexao, numlan))
        throw EErro(QStringLiteral("Lançamento bancário nº %1 está conciliado").arg(numlan));
}

void SomarAoLancamentoBancario(db::Connection &conexao, int numlan, double valor)
{
    RecusarLancamentoConciliado(conexao, numlan);
    // The condition repeats the test above in case the entry is reconciled in between. A null
    // VALOR counts as 0, so adding 50 gives 50; a null TICADO counts as 'N', since comparing null
    // with 'S' would exclude the row.
    const int linhas = conexao.execute(QStringLiteral("update DIARIO set VALOR = coalesce(VALOR,0) + :VALOR "
                                                      "where NUMLAN = :NUMLAN and coalesce(TICADO,'N') <> 'S'"),
                                       Parametros({{"VALOR", valor}, {"NUMLAN", numlan}}));
    // A missing entry passes the first test and is caught here, with no row changed.
    if (linhas != 1)
        throw EErro(QStringLiteral("Lançamento bancário nº %1 não foi encontrado").arg(numlan));
}

// Only adds rows: forms already stored for the entry remain, and an empty list writes nothing.
void GravarFormasDeQuitacao(db::Connection &conexao, int numlan, const std::vector<TFormaDeQuitacao> &formas)
{
    for (const TFormaDeQuitacao &f : formas)
        conexao.execute(QStringLiteral("insert into \"FormaDeQuitação\" (NUMLANBCO, Forma, Valor) values (:NUMLAN, :FORMA, :VALOR)"),
                        Parametros({{"NUMLAN", numlan}, {"FORMA", f.Forma}, {"VALOR", f.Valor}}));
}

void ExcluirLancamentoBancario(db::Connection &conexao, int numlan)
{
    const auto p = Parametros({{"NUMLAN", numlan}});
    // The linked rows go first, so none is left naming an entry that no longer exists.
    conexao.execute(QStringLiteral("delete from \"FormaDeQuitação\" where NUMLANBCO = :NUMLAN"), p);
    conexao.execute(QStringLiteral("delete from diaevent where NUMLAN = :NUMLAN"), p);
    conexao.execute(QStringLiteral("delete from DIARIO where NUMLAN = :NUMLAN"), p);
}
