/*
 * Gives the seven document datasets of a fiscal print their shared SQL and publishes them to the
 * report, then offers the helpers for datasets filled in memory. Nothing is opened here: the
 * caller sets the document number and opens the queries. A local dataset needs DeclararColunas
 * once before PreencherConjunto can refill it as often as needed.
 */
#include "nfe/impressao/ConsultasDoDocumento.h"

#include "platform/db/Dataset.h"
#include "platform/report/Report.h"

namespace nfe {

void PrepararConjuntosDoDocumento(const ConjuntosDoDocumento &c, db::Connection *conexao, report::Report &relatorio)
{
    // Each dataset is paired with its statement, so the settings in the loop apply alike to all
    // seven.
    const std::pair<db::Dataset *, const char *> conjuntos[] = {
        {&c.Vencimentos, kSqlDosVencimentos},   {&c.Categorias, kSqlDasCategorias},       {&c.CentrosDeCusto, kSqlDosCentrosDeCusto},
        {&c.CodigoIPI, kSqlDosCodigosIPI},      {&c.CodigosFiscais, kSqlDosCodigosFiscais}, {&c.Vendedores, kSqlDosVendedores},
        {&c.Contabil, kSqlDoContabil},
    };
    for (const auto &[d, sql] : conjuntos) {
        d->setConnection(conexao);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
        d->setSql(QString::fromUtf8(sql));
    }
    // Models find the data by these strings, so a renamed one breaks them; note "CentrosDecusto",
    // spelled unlike the member.
    relatorio.addDataset(QStringLiteral("Vencimentos"), c.Vencimentos);
    relatorio.addDataset(QStringLiteral("Categorias"), c.Categorias);
    relatorio.addDataset(QStringLiteral("CentrosDecusto"), c.CentrosDeCusto);
    relatorio.addDataset(QStringLiteral("CodigoIPI"), c.CodigoIPI);
    relatorio.addDataset(QStringLiteral("CodigosFiscais"), c.CodigosFiscais);
    relatorio.addDataset(QStringLiteral("Vendedores"), c.Vendedores);
    relatorio.addDataset(QStringLiteral("Contabil"), c.Contabil);
}

void DeclararColunas(db::Dataset &d, const std::vector<ColunaDoDanfe> &colunas)
{
    d.setLocal(true);
    for (const auto &c : colunas)
        d.addField(QString::fromUtf8(c.Nome), c.Tipo);
}

void PreencherConjunto(db::Dataset &d, const std::vector<ColunaDoDanfe> &colunas, const std::vector<QVariantMap> &linhas)
{
    // Closing and reopening comes before the appends, so each call starts a new fill.
    d.close();
    d.open();
    for (const QVariantMap &linha : linhas) {
        d.append();
        for (const auto &c : colunas) {
            const QString nome = QString::fromUtf8(c.Nome);
            const auto v = linha.constFind(nome);
            // A null or absent value is skipped, leaving that field of the row unset.
            if (v != linha.cend() && !v->isNull())
                d.fieldByName(nome).setValue(*v);
        }
        d.post();
    }
    d.first();
}

}
