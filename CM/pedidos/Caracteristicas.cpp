/*
 * Builds the select columns and outer joins that add the descriptions of product characteristics
 * to a statement over a document's items. The kind of document is turned into an item table and a
 * flag column, Colunas reads the matching characteristics and probes their lookup queries, and the
 * two Montar methods turn that list into SQL text. Both must be called with the same kind, because
 * the columns refer to aliases that the joins introduce.
 */
#include "CM/pedidos/Caracteristicas.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QRegularExpression>

namespace cm {

// The list is built on the first call and shared afterwards. Two spellings of the quotation lead
// to the same table and column, so callers may pass "Orcamento" or "Orçamento".
const QList<TTipoDeDocumentoCaracteristica> &TiposDeDocumentoCaracteristica()
{
    static const QList<TTipoDeDocumentoCaracteristica> tipos = {
        {"Orcamento", "Orçamentoit", "Orçamento"}, {"Orçamento", "Orçamentoit", "Orçamento"},
        {"Pedvenda", "PEDVENDAIT", "Pedido de venda"}, {"Pedido", "Pedidoit", "Pedido de compra"},
        {"Docrec", "DOCRECIT", "Venda"},           {"Docpag", "DOCPAGIT", "Compra"},
    };
    return tipos;
}

// Works on a copy because replace changes the string in place. "Cor]x" becomes "[Cor]]x]", which
// SQL Server reads back as the name Cor]x.
QString AliasEntreColchetes(const QString &texto)
{
    QString t = texto;
    return u'[' + t.replace(u']', QStringLiteral("]]")) + u']';
}

namespace {

struct Tipo {
    QString tabela, coluna;
};

// Known kinds are matched without regard to case: "pedvenda" gives PEDVENDAIT and "Pedido de
// venda".
Tipo TipoDoDocumento(const QString &tipo)
{
    for (const auto &t : TiposDeDocumentoCaracteristica())
        if (tipo.compare(QString::fromUtf8(t.tipo), Qt::CaseInsensitive) == 0)
            return {QString::fromUtf8(t.tabelaItens), QString::fromUtf8(t.coluna)};
    // another kind names its own item table and column; QuotarIdentificador refuses odd names
    QuotarIdentificador(tipo);
    // The call above serves for its exception alone. The plain name is returned, since the callers
    // quote it where they use it.
    return {tipo, tipo};
}

// Chosen anew at each call, so datasets made after EmpresaAdm connects use it and the others use
// Empresa.
db::Connection &Conexao() { return ModuloDados->EmpresaAdm.isConnected() ? ModuloDados->EmpresaAdm : ModuloDados->Empresa; }

} // namespace

// Runs one query for the characteristics plus one per usable lookup, and keeps nothing between
// calls. A characteristic whose lookup cannot be used still enters the list with an empty tabela,
// and the Montar methods then leave its join and description out.
QList<TMDCaracteristicas::Coluna> TMDCaracteristicas::Colunas(const QString &tipo)
{
    const Tipo t = TipoDoDocumento(tipo);
    db::Dataset itens(QStringLiteral("CaracteristicasItens"));
    itens.setConnection(&Conexao());
    itens.setLockType(db::LockType::ReadOnly);
    // The false condition returns no rows but still describes the fields, which is what findField
    // needs below.
    itens.setSql(QStringLiteral("select * from %1 where 1=0").arg(QuotarIdentificador(t.tabela)));
    itens.open();

    db::Dataset carac(QStringLiteral("qryCaracteristicas"));
    carac.setConnection(&Conexao());
    carac.setLockType(db::LockType::ReadOnly);
    carac.setSql(QStringLiteral("select Nome, Titulo, LookupQuery, Ordem from [Características] where %1 in ('Editar','Exibir','Ocultar') "
                                "and LookupQuery is not null order by Ordem")
                     .arg(AliasEntreColchetes(t.coluna)));
    carac.open();
    QList<Coluna> colunas;
    // A parameter must begin with a letter or underscore, so a time such as 10:30 in a query is
    // left alone. The accented range is spelt out because \w covers ASCII only by default.
    static const QRegularExpression parametro(QStringLiteral(R"(:[A-Za-z_À-ÿ][\wÀ-ÿ]*)"));
    for (carac.first(); !carac.eof(); carac.next()) {
        Coluna c;
        c.nome = carac.fieldByName(QStringLiteral("Nome")).asString().trimmed();
        c.titulo = carac.fieldByName(QStringLiteral("Titulo")).asString().trimmed();
        // the name is the item table's column and the lookup's alias: a column of it or nothing
        try {
            QuotarIdentificador(c.nome);
        } catch (const EErro &) {
            continue;
        }
        if (!itens.findField(c.nome))
            continue;
        QString consulta = carac.fieldByName(QStringLiteral("LookupQuery")).asString().trimmed();
        if (!consulta.isEmpty()) {
            const QString tabela = ExtrairTabelaDoSQL(consulta);
            try {
                c.tabela = tabela.isEmpty() ? QString() : QuotarIdentificador(tabela);
            } catch (const EErro &) {
                c.tabela.clear();
            }
            if (!c.tabela.isEmpty()) {
                // only the column names are wanted: every parameter reads null
                consulta.replace(parametro, QStringLiteral(" null "));
                db::Dataset aux(QStringLiteral("qryAuxiliar"));
                aux.setConnection(&Conexao());
                aux.setLockType(db::LockType::ReadOnly);
                aux.setSql(consulta);
                aux.open();
                // By convention the first column is the description and the last the value to join
                // on: "select Nome, Codigo from COR" gives descricao Nome and valor Codigo. A
                // query with one column uses it for both.
                if (aux.fieldCount() > 0) {
                    c.descricao = aux.field(0).fieldName();
                    c.valor = aux.field(aux.fieldCount() - 1).fieldName();
                }
            }
        }
        colunas << c;
    }
    return colunas;
}

// For PEDVENDAIT and a characteristic Cor titled Cor, the parts are [PEDVENDAIT].[Cor] as [Cor]
// and Cor.[Nome] as [Descrição Cor]. somenteDescricoes drops the first kind, for a statement that
// already selects the item columns.
QString TMDCaracteristicas::MontarCamposCaracteristicas(const QString &tipo, bool somenteDescricoes)
{
    const QString tabela = TipoDoDocumento(tipo).tabela;
    QStringList partes;
    for (const Coluna &c : Colunas(tipo)) {
        if (!somenteDescricoes)
            partes << AliasEntreColchetes(tabela) + u'.' + AliasEntreColchetes(c.nome) + QStringLiteral(" as ") + AliasEntreColchetes(c.titulo);
        // The same test guards the join in MontarJuncoesCaracteristicas. If the two differed, a
        // column could name an alias that no join defines.
        if (!c.tabela.isEmpty() && !c.valor.isEmpty())
            partes << c.nome + u'.' + AliasEntreColchetes(c.descricao) + QStringLiteral(" as ")
                          + AliasEntreColchetes(QStringLiteral("Descrição ") + c.nome);
    }
    return partes.join(u',');
}

// Each join starts with a line break, so the text can be appended straight after the FROM clause.
// Being outer joins, they keep an item whose value has no match in the lookup table.
QString TMDCaracteristicas::MontarJuncoesCaracteristicas(const QString &tipo)
{
    const QString tabela = TipoDoDocumento(tipo).tabela;
    QString juncoes;
    for (const Coluna &c : Colunas(tipo))
        if (!c.tabela.isEmpty() && !c.valor.isEmpty())
            juncoes += QStringLiteral("\n left outer join %1 %2 on %3.%4=%2.%5")
                           .arg(c.tabela, c.nome, AliasEntreColchetes(tabela), AliasEntreColchetes(c.nome), AliasEntreColchetes(c.valor));
    return juncoes;
}

} // namespace cm
