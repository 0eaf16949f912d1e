/*
 * Works out an account's billing settings, with a portfolio overriding them one by one, and builds
 * the caption that identifies a portfolio. ColunasDaCarteira drives both selects and the merge in
 * ConfiguracaoDeCobranca, so each name in it must be a column of CONTA and of CartCob alike. The
 * result is a copy of names and values, read back through TConfiguracaoDeCobranca::Valor without
 * further queries.
 */
#include "banking/cobranca/CarteiraDeCobranca.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

const std::vector<QString> &ColunasDaCarteira()
{
    static const std::vector<QString> colunas{
        QStringLiteral("EspecieTitulo"), QStringLiteral("Identificacao"), QStringLiteral("Instrucao1"), QStringLiteral("Instrucao2"),
        QStringLiteral("AgenciaCobradora"), QStringLiteral("CodigoMoeda"), QStringLiteral("TaxaJuros"),
        QStringLiteral("ModeloCobrancaInt"), QString::fromUtf8("ExpressaoArqCobrança"), QStringLiteral("PastaIntercambioCobranca"),
        QString::fromUtf8("MascaraRetCobrança"), QString::fromUtf8("FormatoRetCobrançaInt"), QString::fromUtf8("ErrosRetCobrançaInt")};
    return colunas;
}

// Ignores case in the name. An unknown name returns an invalid QVariant, which is also null, so
// isNull alone doesn't tell it from a setting left empty in the database.
QVariant TConfiguracaoDeCobranca::Valor(const QString &coluna) const
{
    for (const auto &[nome, valor] : Valores)
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return valor;
    return {};
}

namespace {

// The names are quoted because some of them contain accented letters.
QString Colunas()
{
    QStringList l;
    for (const QString &c : ColunasDaCarteira())
        l << u'"' + c + u'"';
    return l.join(QStringLiteral(", "));
}

}

TConfiguracaoDeCobranca ConfiguracaoDeCobranca(db::Connection &conexao, int conta, int carteira)
{
    TConfiguracaoDeCobranca c;
    c.Conta = conta;
    c.Carteira = carteira;
    db::Dataset daConta;
    daConta.setConnection(&conexao);
    daConta.setSql(QStringLiteral("select %1 from CONTA where CODCONTA = :C").arg(Colunas()));
    daConta.paramByName(QStringLiteral("C")).setValue(conta);
    daConta.open();
    if (daConta.isEmpty())
        throw EErro(QStringLiteral("Conta corrente %1 não está cadastrada").arg(conta));
    db::Dataset daCarteira;
    if (carteira > 0) {
        daCarteira.setConnection(&conexao);
        // Both keys are tested, so a portfolio of another account finds no row and is refused
        // instead of lending its settings.
        daCarteira.setSql(QStringLiteral("select %1 from CartCob where idCartCob = :K and idCONTA = :C").arg(Colunas()));
        daCarteira.paramByName(QStringLiteral("K")).setValue(carteira);
        daCarteira.paramByName(QStringLiteral("C")).setValue(conta);
        daCarteira.open();
        if (daCarteira.isEmpty())
            throw EErro(QString::fromUtf8("Carteira de cobrança %1 não pertence à conta %2").arg(carteira).arg(conta));
    }
    for (const QString &coluna : ColunasDaCarteira()) {
        QVariant v = daConta.fieldByName(coluna).value();
        // Only null falls back to the account. A zero counts as set: TaxaJuros 0 in the portfolio
        // replaces 2 in the account.
        if (carteira > 0)
            if (const QVariant propria = daCarteira.fieldByName(coluna).value(); !propria.isNull())
                v = propria;
        c.Valores.emplace_back(coluna, v);
    }
    return c;
}

// Null parts are skipped along with their separators: "Simples", "1", "17", null and "123456" give
// "Simples: 1 17 123456". Without an identification the blank after the last code stays.
QString LegendaDaCarteira(const QVariant &descricao, const QVariant &codigo, const QVariant &numero, const QVariant &remessa,
                          const QVariant &identificacao)
{
    // Cuts blanks only at the end; those at the start are kept.
    auto aparado = [](const QVariant &v) {
        QString t = v.toString();
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        return t;
    };
    QString legenda;
    if (!descricao.isNull())
        legenda += aparado(descricao) + QStringLiteral(": ");
    for (const QVariant *v : {&codigo, &numero, &remessa})
        if (!v->isNull())
            legenda += aparado(*v) + u' ';
    if (!identificacao.isNull())
        legenda += aparado(identificacao);
    return legenda;
}
