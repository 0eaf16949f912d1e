/*
 * Builds, copies, prices and deletes the tree of services and items that makes up a works, and
 * turns budgets into works and back. The tree alternates two tables: a ServiçosObra row owns items
 * in ItensServiçoObra, and an item standing for another service owns an auxiliary row that points
 * back at it through Id_ItensServiçoObra, which is null on a spreadsheet row. Copies recurse
 * downwards, saving a parent before its children because they store its key, and price an
 * auxiliary item after its composition exists. Deletes take the children first. All statements
 * share the connection given at construction.
 */
#include "works/composicao/ComposicaoObra.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace {

// A statement with its values bound as :P0, :P1, ... in order.
struct Consulta {
    // Prepares the dataset without running it: the caller picks open for a result or execSQL for a
    // write. The text goes in before the values, which are bound by name to the parameters it
    // contains.
    Consulta(db::Connection &c, const QString &sql, const QVariantList &valores = {}) : d(QStringLiteral("qryComposicaoObra"))
    {
        d.setConnection(&c);
        d.setSql(sql);
        for (int i = 0; i < valores.size(); ++i)
            d.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores.at(i));
    }
    // Reads the row the dataset stands on, so test eof first unless the query is sure to give a
    // row. Names are taken as UTF-8 because of accented columns such as Descrição.
    QVariant campo(const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).value(); }
    db::Dataset d;
};

void executar(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    Consulta q(c, sql, valores);
    q.d.execSQL();
}

// Reads the whole first column into memory before returning, so callers can insert into or delete
// from the same table while they walk the list.
std::vector<int> identificadores(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    Consulta q(c, sql, valores);
    q.d.open();
    std::vector<int> ids;
    for (; !q.d.eof(); q.d.next())
        ids.push_back(q.d.field(0).value().toInt());
    return ids;
}

// Null and blank text count as empty, but a number 0 counts as filled. A stored price of 0
// therefore still counts as a price found in BuscarPrecoInsumoObra.
bool preenchido(const QVariant &v) { return !v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()); }

// A new row of a table through the dataset writer, which reads the key the database gives back.
class NovaLinha {
public:
    // The filter on a null key is there to bring the table's columns without its rows; append then
    // starts a blank row, written when gravar posts it. Table and key are pasted into the text,
    // not bound, so callers pass fixed names.
    NovaLinha(db::Connection &c, const char *tabela, const char *chave)
        : q(c, QString::fromUtf8("select * from [%1] where [%2] is null").arg(QString::fromUtf8(tabela), QString::fromUtf8(chave))),
          chave_(QString::fromUtf8(chave))
    {
        q.d.open();
        q.d.append();
    }
    // Returns the row itself so that fields can be chained. Setting a field twice keeps the last
    // value, which the copies use to replace a CustoImprodutivo already set.
    NovaLinha &operator()(const char *campo, const QVariant &valor)
    {
        q.d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
        return *this;
    }
    // The key is read after the post because the database assigns Identificador on insert. A null
    // key throws: toInt would turn it into 0 and the children would be linked to the wrong parent.
    int gravar()
    {
        q.d.post();
        const QVariant id = q.d.fieldByName(chave_).value();
        if (id.isNull())
            throw EErro(QString::fromUtf8("A nova linha não recebeu o seu identificador"));
        return id.toInt();
    }
    Consulta q;

private:
    QString chave_;
};

}

TComposicaoObra::TComposicaoObra(db::Connection &conexao) : conexao_(conexao) {}

// First column of the first row, or a null QVariant when there is no row, so a missing row and a
// null value look the same to the caller. The count(*) queries give a row in either case.
QVariant TComposicaoObra::valor(const QString &sql, const QVariantList &valores)
{
    Consulta q(conexao_, sql, valores);
    q.d.open();
    return q.d.eof() ? QVariant() : q.d.field(0).value();
}

// Climbs one level per query: the row's item names the row that owns it, until a spreadsheet row,
// having no item, yields a null Acima. With kNiveis at 32 the loop reads at most 34 rows, so it
// ends even on data that forms a ring, which the depth errors may ask it to describe.
QString TComposicaoObra::MontarCaminhoServicoObra(int linha)
{
    QStringList caminho;
    QVariant atual = linha;
    for (int nivel = 0; preenchido(atual) && nivel <= kNiveis + 1; ++nivel) {
        Consulta q(conexao_,
                   QString::fromUtf8("select s.Titulo, c.[Descrição], i.[Id_ServiçosObra] as Acima from [ServiçosObra] s "
                                     "left join [Serviço] c on c.[Número] = s.[Serviço] "
                                     "left join [ItensServiçoObra] i on i.Identificador = s.[Id_ItensServiçoObra] "
                                     "where s.Identificador = :P0"),
                   {atual});
        q.d.open();
        if (q.d.eof())
            break;
        // A row without a catalogue service gets no Descrição from the left join and shows its own
        // Titulo instead.
        const QString descricao = preenchido(q.campo("Descrição")) ? q.campo("Descrição").toString().trimmed() : q.campo("Titulo").toString().trimmed();
        caminho << descricao;
        atual = q.campo("Acima");
    }
    return caminho.join(QStringLiteral("->"));
}

// Tries the sources in order: items already in the works, then by kind the newest DOCPAG entry,
// the last entry or the table value. A value of 0 or an invalid date means nothing was found, and
// the callers test for both before they write a field.
TComposicaoObra::PrecoInsumo TComposicaoObra::BuscarPrecoInsumoObra(int insumo, int obra)
{
    PrecoInsumo p;
    Consulta r(conexao_,
               QString::fromUtf8("select TipoInsumo, [Serviço], VALTABEXT, DATALTEXT, [Produção], EncargoSocialObra from REF where NUMREF = :P0"),
               {insumo});
    r.d.open();
    if (r.d.eof())
        return p;
    const QString tipo = r.campo("TipoInsumo").toString().trimmed();
    const auto eh = [&tipo](const char *t) { return tipo.compare(QString::fromUtf8(t), Qt::CaseInsensitive) == 0; };
    // An input that stands for another service has no price of its own; its cost comes from its
    // auxiliary row once that is filled.
    if (eh("Diversos") && preenchido(r.campo("Serviço")))
        return p;
    // Aggregates without a group by give one row even when nothing matches, so the fields are read
    // without testing eof and are then null. Each maximum is taken on its own: the date is the
    // latest among the items, not necessarily that of the largest value.
    Consulta u(conexao_,
               QString::fromUtf8("select max(i.Valor) as Valor, max(i.CustoImprodutivo) as CustoImprodutivo, max(i.Data) as Data "
                                 "from [ItensServiçoObra] i join [ServiçosObra] s on s.Identificador = i.[Id_ServiçosObra] "
                                 "where s.Obra = :P0 and i.Material = :P1"),
               {obra, insumo});
    u.d.open();
    // Set before the early return and kept whichever source gives the price, so equipment can take
    // its unproductive cost from the works and its value from the table.
    if (eh("Equipamento") && preenchido(u.campo("CustoImprodutivo")))
        p.custoImprodutivo = u.campo("CustoImprodutivo").toDouble();
    // the value already used in the works wins over every other source
    if (preenchido(u.campo("Valor"))) {
        p.valor = u.campo("Valor").toDouble();
        p.data = u.campo("Data").toDate();
        return p;
    }
    const QVariant tabela = r.campo("VALTABEXT"), dataTabela = r.campo("DATALTEXT");
    if (eh("Equipamento")) {
        p.valor = tabela.toDouble();
        p.data = dataTabela.toDate();
    } else if (eh("Mão de obra")) {
        Consulta pg(conexao_,
                    QString::fromUtf8("select c.QTDE, c.VALOR, d.DATAEMI from DOCPAGCP c join DOCPAG d on d.NUMINT = c.NUMINT "
                                      "where c.NUMREF = :P0 order by d.DATAEMI desc, d.NUMINT desc"),
                    {insumo});
        pg.d.open();
        // The unit price is VALOR over quantity times production: 1000 for a QTDE of 2 and a
        // Produção of 50 gives 1000 / 100 = 10. With no entry, or a divisor close to zero, the
        // table value is used instead.
        const double divisor = pg.d.eof() ? 0 : pg.campo("QTDE").toDouble() * r.campo("Produção").toDouble();
        if (!pg.d.eof() && std::abs(divisor) > 0.0000004) {
            p.valor = pg.campo("VALOR").toDouble() / divisor;
            p.data = pg.campo("DATAEMI").toDate();
        } else {
            const double encargos = valor(QString::fromUtf8("select coalesce(sum(Porcentual), 0) from ItensEncargosSociaisObra "
                                                            "where Id_EncargosSociaisObra = :P0"),
                                          {r.campo("EncargoSocialObra")})
                                        .toDouble();
            // The charges are a percentage on top of the table value: 20 with charges adding up to
            // 125 gives 20 * 2.25 = 45. Without charge rows the sum is 0 and the table value
            // stands.
            p.valor = tabela.toDouble() * (1 + encargos / 100.0);
            p.data = dataTabela.toDate();
        }
    } else {
        Consulta e(conexao_, QString::fromUtf8("select valor, datent from UltimaEntrada where NUMREF = :P0"), {insumo});
        e.d.open();
        if (!e.d.eof() && preenchido(e.campo("valor"))) {
            p.valor = e.campo("valor").toDouble();
            p.data = e.campo("datent").toDate();
        } else {
            p.valor = tabela.toDouble();
            p.data = dataTabela.toDate();
        }
    }
    return p;
}

// Id_ItensServiçoObra is the link that marks the row as auxiliary and lets copying and deleting
// find it from its item. An empty production becomes 1, a neutral divisor.
int TComposicaoObra::inserirLinhaAuxiliar(int obra, const QVariant &servico, const QVariant &producao, int item)
{
    NovaLinha l(conexao_, "ServiçosObra", "Identificador");
    l("Obra", obra)("Serviço", servico)("Produção", preenchido(producao) ? producao : QVariant(1))("Id_ItensServiçoObra", item);
    return l.gravar();
}

// Saves a works item for each catalogue item and calls itself on the auxiliary row of those that
// stand for another service. A service that contains itself would never end, so the level check
// turns it into an error that shows the path.
void TComposicaoObra::CopiarComposicaoDoCatalogo(int linha, int servico, int obra, int nivel)
{
    // Counts the row itself: a spreadsheet row called with 0 is level 1, level 32 is still copied
    // and level 33 throws. Rows written before the throw are the caller's transaction to undo.
    ++nivel;
    if (nivel > kNiveis)
        throw EErro(QString::fromUtf8("Serviço auxiliar não poder ter mais de 32 níveis. Verificar seqüencia (") + MontarCaminhoServicoObra(linha)
                    + u')');
    if (valor(QString::fromUtf8("select count(*) from [ItensServiçoObra] where [Id_ServiçosObra] = :P0"), {linha}).toInt() > 0)
        return;
    Consulta c(conexao_,
               QString::fromUtf8("select i.Material, i.Qtde, i.FatorProdutivo, r.TipoInsumo, r.[Serviço] as Auxiliar, r.CustoOpImprodutivo, "
                                 "r.NUMREF from [ItensServiço] i left join REF r on r.NUMREF = i.Material "
                                 "where i.[Serviço] = :P0 order by i.Identificador"),
               {servico});
    c.d.open();
    for (; !c.d.eof(); c.d.next()) {
        const QString tipo = c.campo("TipoInsumo").toString().trimmed();
        NovaLinha item(conexao_, "ItensServiçoObra", "Identificador");
        item("Material", c.campo("Material"))("Qtde", c.campo("Qtde"));
        if (tipo.compare(QStringLiteral("Equipamento"), Qt::CaseInsensitive) == 0) {
            if (preenchido(c.campo("FatorProdutivo")))
                item("FatorProdutivo", c.campo("FatorProdutivo"));
            if (preenchido(c.campo("NUMREF")))
                item("CustoImprodutivo", c.campo("CustoOpImprodutivo"));
        }
        // An auxiliary item is first saved without a value, because its cost is unknown until the
        // composition below it is written.
        const bool auxiliar = tipo.compare(QStringLiteral("Diversos"), Qt::CaseInsensitive) == 0 && preenchido(c.campo("Auxiliar"));
        if (!auxiliar) {
            const PrecoInsumo p = BuscarPrecoInsumoObra(c.campo("Material").toInt(), obra);
            if (p.valor > 0)
                item("Valor", p.valor);
            if (p.data.isValid())
                item("Data", QDateTime(p.data, QTime(0, 0)));
            if (p.custoImprodutivo > 0)
                item("CustoImprodutivo", p.custoImprodutivo);
        }
        item("Id_ServiçosObra", linha);
        // Saved before the auxiliary row is made, since that row stores this key.
        const int novo = item.gravar();
        if (auxiliar) {
            const int abaixo = inserirLinhaAuxiliar(obra, c.campo("Auxiliar"), 1, novo);
            // The recursion comes before the update, which asks for the cost of a row whose items
            // must already be there. Inner levels finish first, so an outer cost builds on values
            // already stored.
            CopiarComposicaoDoCatalogo(abaixo, c.campo("Auxiliar").toInt(), obra, nivel);
            executar(conexao_, QString::fromUtf8("update [ItensServiçoObra] set Valor = dbo.ObterCustoUnitarioServico(:P0) where Identificador = :P1"),
                     {abaixo, novo});
        }
    }
}

// Copies one item without what hangs below it; the returned key goes to CopiarServicoAuxiliar for
// that. When prices are looked up, an item that stands for a service stays without a value until
// that call sets it.
int TComposicaoObra::CopiarItemServico(int destino, int itemOrigem, bool copiarValores, int obra)
{
    Consulta o(conexao_, QString::fromUtf8("select * from [ItensServiçoObra] where Identificador = :P0"), {itemOrigem});
    o.d.open();
    if (o.d.eof())
        throw EErro(QString::fromUtf8("Item de composição não encontrado"));
    NovaLinha item(conexao_, "ItensServiçoObra", "Identificador");
    item("Id_ServiçosObra", destino)("Material", o.campo("Material"))("Qtde", o.campo("Qtde"));
    for (const char *c : {"FatorProdutivo", "CustoImprodutivo", "ValorBase"})
        if (preenchido(o.campo(c)))
            item(c, o.campo(c));
    if (copiarValores) {
        for (const char *c : {"Valor", "Data"})
            if (preenchido(o.campo(c)))
                item(c, o.campo(c));
    } else {
        const PrecoInsumo p = BuscarPrecoInsumoObra(o.campo("Material").toInt(), obra);
        if (p.valor > 0)
            item("Valor", p.valor);
        if (p.data.isValid())
            item("Data", QDateTime(p.data, QTime(0, 0)));
        // Replaces the cost copied from the source only when the target works has one of its own.
        if (p.custoImprodutivo > 0)
            item("CustoImprodutivo", p.custoImprodutivo);
    }
    return item.gravar();
}

// Takes turns with CopiarComposicaoServico down the tree. An item without an auxiliary row returns
// at once, which is where the recursion ends.
void TComposicaoObra::CopiarServicoAuxiliar(int itemOrigem, int itemNovo, bool copiarValores, int obra, int nivel)
{
    Consulta a(conexao_, QString::fromUtf8("select Identificador, [Serviço], [Produção] from [ServiçosObra] where [Id_ItensServiçoObra] = :P0"),
               {itemOrigem});
    a.d.open();
    if (a.d.eof())
        return;
    const int origem = a.campo("Identificador").toInt();
    const int novo = inserirLinhaAuxiliar(obra, a.campo("Serviço"), a.campo("Produção"), itemNovo);
    CopiarComposicaoServico(novo, origem, copiarValores, obra, nivel);
    // A copied value is already on the item; a fresh one can be worked out only now that the rows
    // below are complete and priced.
    if (!copiarValores)
        executar(conexao_, QString::fromUtf8("update [ItensServiçoObra] set Valor = dbo.ObterCustoUnitarioServico(:P0) where Identificador = :P1"),
                 {novo, itemNovo});
}

void TComposicaoObra::CopiarComposicaoServico(int destino, int origem, bool copiarValores, int obra, int nivel)
{
    ++nivel;
    if (nivel > kNiveis)
        throw EErro(QString::fromUtf8("Serviço auxiliar não poder ter mais de 32 níveis. Verificar seqüencia (") + MontarCaminhoServicoObra(origem)
                    + u')');
    // The keys are listed before the first insert, so items added to the target cannot enter the
    // walk. The order by Identificador gives the new items the same sequence as the source's.
    for (int item : identificadores(conexao_, QString::fromUtf8("select Identificador from [ItensServiçoObra] where [Id_ServiçosObra] = :P0 order by Identificador"),
                                    {origem})) {
        const int novo = CopiarItemServico(destino, item, copiarValores, obra);
        CopiarServicoAuxiliar(item, novo, copiarValores, obra, nivel);
    }
}

// All checks run before the first write. The target is looked up for its works, which decides the
// prices. New items are added to those the target row already holds; nothing is removed here.
void TComposicaoObra::CopiarComposicaoDeOutraObra(int destino, int origem)
{
    if (destino == origem)
        throw EErro(QString::fromUtf8("Serviço destino é o mesmo de origem"));
    Consulta o(conexao_, QString::fromUtf8("select [Produção] from [ServiçosObra] where Identificador = :P0 and [Id_ItensServiçoObra] is null"), {origem});
    o.d.open();
    if (o.d.eof())
        throw EErro(QString::fromUtf8("Serviço %1 não encontrado").arg(origem));
    const QVariant obra = valor(QString::fromUtf8("select Obra from [ServiçosObra] where Identificador = :P0"), {destino});
    if (obra.isNull())
        throw EErro(QString::fromUtf8("Serviço %1 não encontrado").arg(destino));
    executar(conexao_, QString::fromUtf8("update [ServiçosObra] set [Produção] = :P0 where Identificador = :P1"), {o.campo("Produção"), destino});
    CopiarComposicaoServico(destino, origem, false, obra.toInt());
}

// Takes turns with ExcluirComposicaoServico, which counts the level once per row. Each auxiliary
// row is emptied before it is deleted, so no item is left pointing at a row that is gone.
void TComposicaoObra::ExcluirServicoAuxiliar(int item, int nivel)
{
    for (int abaixo : identificadores(conexao_, QString::fromUtf8("select Identificador from [ServiçosObra] where [Id_ItensServiçoObra] = :P0"), {item})) {
        ExcluirComposicaoServico(abaixo, nivel);
        executar(conexao_, QString::fromUtf8("delete from [ServiçosObra] where Identificador = :P0"), {abaixo});
    }
}

int TComposicaoObra::CriarServicoAuxiliar(int item, int servico, int obra)
{
    if (valor(QString::fromUtf8("select count(*) from [ServiçosObra] where [Id_ItensServiçoObra] = :P0"), {item}).toInt() > 0)
        return 0;
    const int abaixo = inserirLinhaAuxiliar(obra, servico, 1, item);
    // The new row has no items yet, so the copy is not skipped. The item's price is set
    // afterwards, from the finished composition.
    CopiarComposicaoDoCatalogo(abaixo, servico, obra, 0);
    executar(conexao_, QString::fromUtf8("update [ItensServiçoObra] set Valor = dbo.ObterCustoUnitarioServico(:P0) where Identificador = :P1"),
             {abaixo, item});
    return abaixo;
}

// Leaves the row itself in place, ready to be filled again, but removes its schedules along with
// its items. ExcluirLinha deletes the row as well.
void TComposicaoObra::ExcluirComposicaoServico(int linha, int nivel)
{
    // a tree deeper than any copy makes is a loop in the data: stop rather than recurse forever
    if (++nivel > kNiveis + 1)
        throw EErro(QString::fromUtf8("Serviço auxiliar não poder ter mais de 32 níveis. Verificar seqüencia (") + MontarCaminhoServicoObra(linha)
                    + u')');
    for (int item : identificadores(conexao_, QString::fromUtf8("select Identificador from [ItensServiçoObra] where [Id_ServiçosObra] = :P0"), {linha})) {
        ExcluirServicoAuxiliar(item, nivel);
        executar(conexao_, QString::fromUtf8("delete from [ItensServiçoObra] where Identificador = :P0"), {item});
    }
    executar(conexao_, QString::fromUtf8("delete from [CronogramaServiçoObra] where [Id_ServiçosObra] = :P0"), {linha});
}

void TComposicaoObra::ExcluirLinha(int linha)
{
    ExcluirComposicaoServico(linha);
    executar(conexao_, QString::fromUtf8("delete from [ServiçosObra] where Identificador = :P0"), {linha});
}

void TComposicaoObra::ExcluirObra(int obra)
{
    db::TransactionGuard t(conexao_);
    // the works row locked first: a bulletin saved meanwhile waits for this transaction
    executar(conexao_, QString::fromUtf8("update Obra set Tipo = Tipo where [Número] = :P0"), {obra});
    if (valor(QString::fromUtf8("select count(*) from Boletim where Obra = :P0"), {obra}).toInt() > 0)
        throw EErro(QString::fromUtf8("Obra %1 tem boletins de fechamento e não pode ser excluída").arg(obra));
    // Starts from the spreadsheet rows so that auxiliary rows go together with their items and
    // schedules; the statements below then sweep up what this walk does not reach.
    for (int linha : identificadores(conexao_,
                                     QString::fromUtf8("select Identificador from [ServiçosObra] where Obra = :P0 and [Id_ItensServiçoObra] is null"),
                                     {obra}))
        ExcluirLinha(linha);
    // auxiliary rows left by an older program without their item
    executar(conexao_, QString::fromUtf8("delete from [ItensServiçoObra] where [Id_ServiçosObra] in (select Identificador from [ServiçosObra] where Obra = :P0)"),
             {obra});
    executar(conexao_, QString::fromUtf8("delete from [ServiçosObra] where Obra = :P0"), {obra});
    executar(conexao_, QString::fromUtf8("delete from CustoIndiretoObra where Obra = :P0"), {obra});
    executar(conexao_, QString::fromUtf8("delete from ItensCustoIndireto where Obra = :P0"), {obra});
    executar(conexao_, QString::fromUtf8("delete from Obra where [Número] = :P0"), {obra});
    t.commit();
}

// The number comes back through an output parameter, declared by hand before the call. The ";1" is
// SQL Server's procedure group number.
int TComposicaoObra::proximoNumeroObra()
{
    db::Dataset p(QStringLiteral("stpBuscaNumeracao"));
    p.setConnection(&conexao_);
    p.setProcedureName(QStringLiteral("PrxNumObra;1"));
    p.params().add(db::Param(QStringLiteral("NUMERO"), db::FieldType::Integer, db::ParamDirection::Output));
    p.execProc();
    return p.paramByName(QStringLiteral("NUMERO")).value().toInt();
}

// Each step needs a key made by the one before: the works first, then each spreadsheet row with
// its schedule and composition. The indirect costs need just the new number.
int TComposicaoObra::CopiarOrcamento(int origem)
{
    db::TransactionGuard t(conexao_);
    Consulta o(conexao_, QString::fromUtf8("select * from Obra where [Número] = :P0"), {origem});
    o.d.open();
    if (o.d.eof())
        throw EErro(QString::fromUtf8("Obra não encontrada"));
    const int numero = proximoNumeroObra();
    NovaLinha nova(conexao_, "Obra", "Número");
    // typed values field by field; a copy is a budget that was never closed
    for (int i = 0; i < o.d.fieldCount(); ++i) {
        const db::Field *f = &o.d.field(i);
        const QString nome = f->fieldName();
        // Número and Tipo are set after the loop with the copy's own values, and Fechamento is
        // left unset. Empty fields are not written at all.
        if (nome.compare(QString::fromUtf8("Número"), Qt::CaseInsensitive) == 0 || nome.compare(QStringLiteral("Fechamento"), Qt::CaseInsensitive) == 0
            || nome.compare(QStringLiteral("Tipo"), Qt::CaseInsensitive) == 0 || !preenchido(f->value()))
            continue;
        nova.q.d.fieldByName(nome).setValue(f->value());
    }
    nova("Número", numero)("Tipo", QString::fromUtf8("Orçamento"));
    nova.gravar();
    // The filter on the source's number keeps the rows inserted in this loop out of the result.
    // Auxiliary rows are left out too, because CopiarComposicaoServico makes them below their
    // items.
    Consulta linhas(conexao_,
                    QString::fromUtf8("select * from [ServiçosObra] where Obra = :P0 and [Id_ItensServiçoObra] is null order by Identificador"), {origem});
    linhas.d.open();
    for (; !linhas.d.eof(); linhas.d.next()) {
        NovaLinha l(conexao_, "ServiçosObra", "Identificador");
        l("Obra", numero)("Código", linhas.campo("Código"))("Titulo", linhas.campo("Titulo"))("UnidSol", linhas.campo("UnidSol"));
        // A row without a quantity is copied without its service too, keeping its code, title and
        // unit.
        if (preenchido(linhas.campo("Qtde")))
            l("Qtde", linhas.campo("Qtde"))("Serviço", linhas.campo("Serviço"));
        for (const char *c : {"BDI", "Produção"})
            if (preenchido(linhas.campo(c)))
                l(c, linhas.campo(c));
        // Inside the loop this key hides the outer row of the same name.
        const int nova = l.gravar();
        const int fonte = linhas.campo("Identificador").toInt();
        executar(conexao_,
                 QString::fromUtf8("insert into [CronogramaServiçoObra] ([Id_ServiçosObra], [Programação], [Mês], Porcentual, Inicio, Final) "
                                   "select :P0, 1, [Mês], Porcentual, Inicio, Final from [CronogramaServiçoObra] "
                                   "where [Id_ServiçosObra] = :P1 and [Programação] = 1 order by Identificador"),
                 {nova, fonte});
        // Passes true so that values come over as stored; no price is looked up again for the new
        // budget.
        CopiarComposicaoServico(nova, fonte, true, numero);
    }
    executar(conexao_,
             QString::fromUtf8("insert into CustoIndiretoObra (Obra, [Classificação], Valor) select :P0, [Classificação], Valor "
                               "from CustoIndiretoObra where Obra = :P1 order by Identificador"),
             {numero, origem});
    executar(conexao_,
             QString::fromUtf8("insert into ItensCustoIndireto (Obra, DespesaCls, [Descrição], Qtde, Valor) select :P0, DespesaCls, [Descrição], Qtde, Valor "
                               "from ItensCustoIndireto where Obra = :P1 order by Identificador"),
             {numero, origem});
    t.commit();
    return numero;
}

// Each pair is quoted on its own when it holds a space, comma or quote, with inner quotes doubled,
// so a comma in a value is not taken for a separator: Nome=Casa "A" becomes "Nome=Casa ""A""". A
// duration of 1.5 is written 1,5 in Brazilian format and is quoted for its comma. A null date or
// duration leaves nothing after the equals sign.
QString TComposicaoObra::ComplementoDaAprovacao(int obra, const QString &nome, const QVariant &inicio, const QVariant &duracao)
{
    const auto item = [](const QString &s) {
        if (!s.contains(u' ') && !s.contains(u',') && !s.contains(u'"'))
            return s;
        return u'"' + QString(s).replace(u'"', QStringLiteral("\"\"")) + u'"';
    };
    const QString data = inicio.isNull() ? QString() : inicio.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString meses = duracao.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(duracao.toDouble(), 'g', 15);
    return QStringList{item(QStringLiteral("Obra=%1").arg(obra)), item(QStringLiteral("Nome=") + nome.trimmed()),
                       item(QStringLiteral("Inicio=") + data), item(QString::fromUtf8("Duração=") + meses)}
        .join(u',');
}

void TComposicaoObra::aprovar(int obra, const QString &operador, bool estorno)
{
    db::TransactionGuard t(conexao_);
    // Setting Tipo to itself locks the row before it is read. Of two approvals started together,
    // the second waits, then reads the changed Tipo and is refused.
    executar(conexao_, QString::fromUtf8("update Obra set Tipo = Tipo where [Número] = :P0"), {obra});
    Consulta o(conexao_, QString::fromUtf8("select * from Obra where [Número] = :P0"), {obra});
    o.d.open();
    if (o.d.eof())
        throw EErro(QString::fromUtf8("Obra não encontrada"));
    const QString tipo = o.campo("Tipo").toString().trimmed();
    if (!estorno) {
        if (tipo.compare(QString::fromUtf8("Orçamento"), Qt::CaseInsensitive) != 0)
            throw EErro(QString::fromUtf8("Orçamento %1 já foi aprovado").arg(obra));
        if (!preenchido(o.campo("Centro de custo")))
            throw EErro(QStringLiteral("Centro de Custo deve ser informado"));
        if (!preenchido(o.campo("Cliente")))
            throw EErro(QStringLiteral("Cliente deve ser informado"));
    } else {
        if (tipo.compare(QStringLiteral("Obra"), Qt::CaseInsensitive) != 0)
            throw EErro(QString::fromUtf8("Obra %1 não está aprovada").arg(obra));
        if (valor(QString::fromUtf8("select count(*) from Boletim where Obra = :P0"), {obra}).toInt() > 0)
            throw EErro(QString::fromUtf8("Obra %1 tem boletins de fechamento e sua aprovação não pode ser estornada").arg(obra));
    }
    executar(conexao_, QString::fromUtf8("update Obra set Tipo = :P0 where [Número] = :P1"),
             {estorno ? QString::fromUtf8("Orçamento") : QStringLiteral("Obra"), obra});
    // Logged in the same transaction as the change, so neither is kept without the other. The
    // details come from the row as read before the update.
    executar(conexao_,
             // through the log's writer: an operator never writes the log's table himself
             QStringLiteral("exec RegistrarMovimento @Operador = :P0, @Tabela = 'Obra', @Tipo = :P1, @Complemento = :P2"),
             {operador, estorno ? QString::fromUtf8("Estorno aprovação de orçamento") : QString::fromUtf8("Aprovação de orçamento"),
              ComplementoDaAprovacao(obra, o.campo("Nome").toString(), o.campo("DataInicio"), o.campo("Duração"))});
    t.commit();
}

void TComposicaoObra::AprovarOrcamento(int obra, const QString &operador) { aprovar(obra, operador, false); }

void TComposicaoObra::EstornarAprovacao(int obra, const QString &operador) { aprovar(obra, operador, true); }
