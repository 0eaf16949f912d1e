/*
 * Answers two table functions by loading candidate rule rows and choosing one of them in C++. Each
 * handler finds the product's group, reads in ID order the rules that name this product or no
 * product, and passes them to a shared scorer. The scorer returns an index into those rows, and
 * the handler copies the tail of the winning row out as the result. The column order of each
 * select therefore ties together the scorer's fixed positions, the handler's cut and the result
 * columns declared at registration.
 */
#include "database/procedures/RegrasFiscais.h"

#include "database/procedures/ConsultaComValores_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"

#include <mutex>

namespace database {

namespace {

db::Result consultarRegras(db::TableFunctionCall &chamada, const QString &sql, const QVariantMap &valores)
{
    return ConsultarComValores(chamada.session, chamada.connection, sql, valores, QStringLiteral("Regras fiscais"), 30);
}

// Trimmed and without regard to case, so "sp " fits "SP". A null rule value reads as empty text:
// it fits only an empty argument and does not act as a wildcard.
bool exato(const QVariant &regra, const QString &valor)
{
    return regra.toString().trimmed().compare(valor.trimmed(), Qt::CaseInsensitive) == 0 && regra.toString().trimmed() != u"*";
}

// The group of the product, empty when it has none or does not exist.
QString grupoDoProduto(db::TableFunctionCall &chamada, const QVariant &numref)
{
    const db::Result r = consultarRegras(chamada, QStringLiteral("select TipRef from REF where Numref = :Numref"),
                                   {{QStringLiteral("Numref"), numref}});
    return r.rows.empty() ? QString() : r.rows.front().value(0).toString().trimmed();
}

// The rule that fits best among rows whose first three columns are ID, Numref and TipRef and
// whose next `chaves` columns are matched against `valores`; -1 when none fits.
int melhorRegra(const std::vector<QVariantList> &linhas, const QVariant &numref, const QString &grupo,
                const QStringList &valores)
{
    // Starting below zero lets a rule that scores 0, with no product, no group and only wildcards,
    // still be chosen when nothing better fits.
    int melhor = -1, pontos = -1;
    for (int i = 0; i < int(linhas.size()); ++i) {
        const QVariantList &l = linhas[size_t(i)];
        // The target gives the leading part of the score: 2 for the product, 1 for its group, 0
        // for neither, -1 for a rule about something else. A product without a group never fits a
        // group rule.
        int p;
        if (!l.value(1).isNull())
            p = l.value(1).toLongLong() == numref.toLongLong() ? 2 : -1;
        else if (!l.value(2).toString().trimmed().isEmpty())
            p = l.value(2).toString().trimmed().compare(grupo, Qt::CaseInsensitive) == 0 && !grupo.isEmpty() ? 1 : -1;
        else
            p = 0;
        if (p < 0)
            continue;
        bool cabe = true;
        for (int k = 0; k < valores.size(); ++k) {
            // Keys are read from column 3 onwards, so `valores` must follow the order of the
            // selected key columns.
            const QVariant regra = l.value(3 + k);
            const bool qualquer = regra.toString().trimmed() == u"*";
            if (!qualquer && !exato(regra, valores[k]))
                cabe = false;
            // Each key adds a binary digit, so an earlier one outweighs all the later ones
            // together. With three keys, a product rule of wildcards scores 2, 4, 8, 16 and beats
            // a group rule with every key exact, at 1, 3, 7, 15.
            p = p * 2 + (qualquer ? 0 : 1);
        }
        // The strict comparison keeps the first of equal scores, which is the lowest ID only
        // because the callers order their rows by ID.
        if (cabe && p > pontos) {
            melhor = i;
            pontos = p;
        }
    }
    return melhor;
}

// When no rule fits, the function yields no row at all, not a row of nulls.
void buscarDadosIcmsProduto(db::TableFunctionCall &chamada)
{
    const QVariant numref = chamada.argument(QStringLiteral("Numref"));
    const QString origem = chamada.argument(QStringLiteral("UFOrigem")).toString();
    const QString destino = chamada.argument(QStringLiteral("UFDestino")).toString();
    const QString aplicacao = chamada.argument(QStringLiteral("Aplicação")).toString();
    const QString grupo = grupoDoProduto(chamada, numref);
    const db::Result r = consultarRegras(
        chamada,
        QStringLiteral("select ID, Numref, TipRef, UFOrigem, UFDestino, \"Aplicação\", CST, \"AlíquotaICMS\", "
                       "\"ReduçãoBase\", MVA, FEM, CSOSN, AliquotaCargaTributaria, PMPF, cBenef, \"AlíquotaICMSST\" "
                       "from \"RegraICMSProduto\" where (Numref = :Numref or Numref is null) order by ID"),
        {{QStringLiteral("Numref"), numref}});
    // The order of the keys is also their precedence: an exact origin alone (4) beats an exact
    // destination and application together (3).
    const int i = melhorRegra(r.rows, numref, grupo, {origem, destino, aplicacao});
    if (i < 0)
        return;
    const QVariantList &l = r.rows[size_t(i)];
    // Drops ID, Numref, TipRef and the three keys; the ten columns left must match the declared
    // ones in number and order.
    chamada.rows.push_back(l.mid(6));
}

void buscarCSTExcecoes(db::TableFunctionCall &chamada)
{
    const QVariant produto = chamada.argument(QStringLiteral("Produto"));
    const QString cfop = chamada.argument(QStringLiteral("CFOP")).toString();
    const QString remessa = chamada.argument(QStringLiteral("eRemessa")).toString();
    const QString grupo = grupoDoProduto(chamada, produto);
    const db::Result r = consultarRegras(chamada,
                                   QStringLiteral("select ID, Numref, TipRef, CFOP, eRemessa, CSTIPI, CSTPIS, CSTCOFINS "
                                                  "from \"RegraCSTExcecao\" where (Numref = :Numref or Numref is null) "
                                                  "order by ID"),
                                   {{QStringLiteral("Numref"), produto}});
    const int i = melhorRegra(r.rows, produto, grupo, {cfop, remessa});
    if (i >= 0) {
        // Only two keys here, so the cut comes after five columns. The rule is taken whole: a null
        // CST in it is not filled in from the product.
        chamada.rows.push_back(r.rows[size_t(i)].mid(5));
        return;
    }
    const db::Result proprio = consultarRegras(
        chamada, QStringLiteral("select CST_IPI, CST_PIS, CST_COFINS from REF where Numref = :Numref"),
        {{QStringLiteral("Numref"), produto}});
    // A product that is not in REF leaves the result empty.
    if (!proprio.rows.empty())
        chamada.rows.push_back(proprio.rows.front());
}

}

void RegistrarFuncoesDasRegrasFiscais()
{
    static std::once_flag feito;
    // Repeated or concurrent calls register the functions once; if a registration throws, the flag
    // stays unset and the next call tries again.
    std::call_once(feito, [] {
        db::registerTableFunction(
            {QStringLiteral("FBuscarDadosIcmsProduto"),
             {QStringLiteral("Numref"), QStringLiteral("UFOrigem"), QStringLiteral("UFDestino"), QStringLiteral("Aplicação")},
             {QStringLiteral("CST"), QStringLiteral("AlíquotaICMS"), QStringLiteral("ReduçãoBase"), QStringLiteral("MVA"),
              QStringLiteral("FEM"), QStringLiteral("CSOSN"), QStringLiteral("AliquotaCargaTributaria"),
              QStringLiteral("PMPF"), QStringLiteral("cBenef"), QStringLiteral("AlíquotaICMSST")},
             {QStringLiteral("VARCHAR(2)"), QStringLiteral("NUMERIC(15,4)"), QStringLiteral("NUMERIC(15,4)"),
              QStringLiteral("NUMERIC(15,4)"), QStringLiteral("NUMERIC(15,4)"), QStringLiteral("VARCHAR(3)"),
              QStringLiteral("NUMERIC(15,4)"), QStringLiteral("NUMERIC(15,4)"), QStringLiteral("VARCHAR(10)"),
              QStringLiteral("NUMERIC(15,4)")},
             buscarDadosIcmsProduto});
        db::registerTableFunction({QStringLiteral("FBuscarCSTExcecoes"),
                                   {QStringLiteral("Produto"), QStringLiteral("CFOP"), QStringLiteral("eRemessa")},
                                   {QStringLiteral("CSTIPI"), QStringLiteral("CSTPIS"), QStringLiteral("CSTCOFINS")},
                                   {QStringLiteral("VARCHAR(2)"), QStringLiteral("VARCHAR(2)"), QStringLiteral("VARCHAR(2)")},
                                   buscarCSTExcecoes});
    });
}

}
