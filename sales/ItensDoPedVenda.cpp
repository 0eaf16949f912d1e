// The order's item grid around its rows: the colour and specification lists the items look up,
// narrowed while their cell is edited, and the stock window of the current item.
#include "sales/EdicaoPedVenda.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/itens/EstoqueDisponivel.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace sales {

namespace {

// Runs a one-value query and gives its first field, so callers can read a number without testing
// for a missing row. The keys of `valores` must be the parameter names in `sql`, since each entry
// is bound by its key.
QVariant PrimeiroValorDoPedVenda(const QString &sql, const QVariantMap &valores)
{
    db::Dataset q(QStringLiteral("qryEstoqueDoPedVenda"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
    for (auto v = valores.cbegin(); v != valores.cend(); ++v)
        q.paramByName(v.key()).setValue(v.value());
    q.open();
    // Both tests are needed: a plain select may find no row, while a `sum` over no rows still
    // returns one row holding NULL. Either way the answer is 0.0.
    return q.isEmpty() || q.field(0).isNull() ? QVariant(0.0) : q.field(0).value();
}

// Quotes a column name for SQL Server. A closing bracket inside the name is doubled, so `A]B`
// becomes `[A]]B]` and the name does not end early.
QString ColunaEntreColchetes(const QString &nome)
{
    QString n = nome;
    n.replace(u']', QStringLiteral("]]"));
    return u'[' + n + u']';
}

} // namespace

// Gathers the three stock figures of one product in one place with three separate queries. Without
// the data module or a product it returns the structure as constructed and touches no table.
EstoqueDoItemDoPedVenda LerEstoqueDoItemDoPedVenda(const QVariant &local, const QVariant &produto)
{
    EstoqueDoItemDoPedVenda e;
    if (!ModuloDados || produto.isNull())
        return e;
    const QVariantMap chave{{QStringLiteral("LOCAL"), local}, {QStringLiteral("NUMREF"), produto}};
    // the availability query narrowed to the order's place: an inactive product has no stock
    db::Dataset q(QStringLiteral("qryEstoqueDisponivel"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // The outer select is on REF, so an unknown or inactive product gives no row and `Estoque`
    // keeps its initial value. An active product without stock rows still gives a row, with 0 from
    // the inner coalesce. A null INATIVO counts as active.
    q.setSql(QStringLiteral("select (select coalesce(sum(e.ESTINST), 0) from ESTOQUE e where e.LOCAL = :LOCAL and e.NUMREF = r.NUMREF) as Estoque\n"
                            "from REF r where r.NUMREF = :NUMREF and coalesce(r.INATIVO, 'N') = 'N'"));
    q.paramByName(QStringLiteral("LOCAL")).setValue(local);
    q.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    q.open();
    if (!q.isEmpty())
        e.Estoque = q.field(0).asFloat();
    e.Ressuprimento = PrimeiroValorDoPedVenda(QStringLiteral("select RESSUP from Estloc where LOCAL = :LOCAL and NUMREF = :NUMREF"), chave)
                          .toDouble();
    // PEDIDOATD has no place of its own in this query, so the join to PEDIDO supplies it. The sum
    // runs over all matching lines, and a product with none comes out as 0.
    e.PedidoAReceber = PrimeiroValorDoPedVenda(QStringLiteral("select sum(a.[Qtde a entregar]) from PEDIDO p inner join PEDIDOATD a "
                                                              "on a.NUMPED = p.NUMPED where p.LOCAL = :LOCAL and a.NUMREF = :NUMREF"),
                                               chave)
                           .toDouble();
    return e;
}

// Returns the query in three parts: select, an empty slot for a join and filter, and the order.
// ReabrirCores fills the slot by index, so the slot must stay at position 1. Both variants must
// expose `Descrição` and `Código`, the names the colour lookup field uses.
QStringList SqlDasCoresDoPedVenda(bool producao)
{
    if (!producao)
        return {QStringLiteral("select [Descrição], [Código] from COR"), QString(), QStringLiteral("order by [Descrição]")};
    // a colour without a line keeps its description
    return {QStringLiteral("select [Descrição] + coalesce(' Linha ' + Linha, '') as [Descrição], [Código] from COR"), QString(),
            QStringLiteral("order by [Descrição]")};
}

// Builds the select expression that turns a specification's columns into one text. For `Largura`
// and `Altura` with values 10 and 20 the row reads `Largura=10; Altura=20`. The coalesce around
// each part matters because adding a NULL with `+` would make the whole text NULL.
QString DescricaoDasEspecificacoes(const QStringList &colunas)
{
    // The alias must exist even with nothing to describe, because the lookup field reads
    // `Especificação` by name.
    if (colunas.isEmpty())
        return QStringLiteral("NULL AS [Especificação]");
    QStringList partes;
    for (const QString &c : colunas) {
        QString rotulo = c;
        // The name also goes inside a quoted SQL literal as the label, so its apostrophes are
        // doubled there, while the column reference gets the bracket quoting instead.
        rotulo.replace(u'\'', QStringLiteral("''"));
        partes << QStringLiteral("coalesce('%1%2=' + convert(varchar(100), %3), '')")
                      .arg(partes.isEmpty() ? QString() : QStringLiteral("; "), rotulo, ColunaEntreColchetes(c));
    }
    return partes.join(u'+') + QStringLiteral(" AS [Especificação]");
}

} // namespace sales

using namespace sales;

// Sets the text of the two list queries and adds the lookup fields that read them, without opening
// either list. It must run before ReabrirEspecificacoes, which indexes into the
// `sqlEspecificacoes_` built here.
void TEdicaoPedVenda::PrepararListasDosItens()
{
    auto lista = [](db::Dataset &d, const QStringList &sql) {
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql.join(u'\n'));
    };
    lista(qryCor, SqlDasCoresDoPedVenda(producao_));
    // the specifications described by the columns the company added to them
    QString descricao = QStringLiteral("NULL AS [Especificação]");
    if (usarEspecificacao_) {
        db::Dataset colunas(QStringLiteral("qryColunasREFESP"));
        colunas.setConnection(&ModuloDados->Empresa);
        colunas.setLockType(db::LockType::ReadOnly);
        // The false condition brings no rows; only the field names are wanted.
        colunas.setSql(QStringLiteral("select * from REFESP where 1 = 0"));
        colunas.open();
        QStringList nomes;
        // The first three columns are left out of the description, so this depends on the column
        // order of REFESP. With three columns or fewer the list stays empty and the description is
        // NULL.
        for (int i = 3; i < colunas.fieldCount(); ++i)
            nomes << colunas.field(i).fieldName();
        descricao = DescricaoDasEspecificacoes(nomes);
    }
    // Position 3 is the empty slot for the product filter, and the order clause must remain after
    // it. Specifications without a customer are offered to every customer.
    sqlEspecificacoes_ = {QStringLiteral("select"), QStringLiteral("NUMESP, ") + descricao,
                          QStringLiteral("from REFESP where (CLIENTE = :CLIENTE or CLIENTE is null) and NUMESP is not null"), QString(),
                          QStringLiteral("order by NUMESP")};
    lista(qryREFESP, sqlEspecificacoes_);

    // Adds a lookup field to the items: `chave` is the item's own key, matched against
    // `chaveDaLista` in the list to show `resultado`. The field keeps the address of the list, so
    // that dataset must live as long as the field is used.
    auto procura = [this](const char *nome, int tamanho, const char *chave, db::Dataset &lista, const char *chaveDaLista,
                          const char *resultado) {
        db::Field &f = qryPedvendaIT.addField(QString::fromUtf8(nome), db::FieldType::String, tamanho);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QString::fromUtf8(chave);
        f.lookupDataset = &lista;
        f.lookupKeyFields = QString::fromUtf8(chaveDaLista);
        f.lookupResultField = QString::fromUtf8(resultado);
    };
    procura("DescricaoCor", 50, "COR", qryCor, "Código", "Descrição");
    procura("Especificacao", 100, "NUMESP", qryREFESP, "NUMESP", "Especificação");
}

// Rebuilds the colour query with `filtro` in the middle slot and opens it again. A filter that is
// not empty must contain `:NUMREF`, because the product is bound whenever there is one; with an
// empty filter the parameter does not exist and `produto` is ignored.
void TEdicaoPedVenda::ReabrirCores(const QString &filtro, const QVariant &produto)
{
    QStringList sql = SqlDasCoresDoPedVenda(producao_);
    sql[1] = filtro;
    qryCor.close();
    qryCor.setSql(sql.join(u'\n'));
    if (!filtro.isEmpty())
        qryCor.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    qryCor.open();
}

// Reopens the specifications for one product, or for all of them when `produto` is null. The
// customer is taken from the order afresh at each call, so the list follows a change of customer
// only when it is reopened.
void TEdicaoPedVenda::ReabrirEspecificacoes(const QVariant &produto)
{
    QStringList sql = sqlEspecificacoes_;
    sql[3] = produto.isNull() ? QString() : QStringLiteral("and NUMREF = :NUMREF");
    qryREFESP.close();
    qryREFESP.setSql(sql.join(u'\n'));
    // Setting the SQL comes before binding, as the parameters belong to the new text. With no
    // order open the customer is null, the equality matches nothing, and only specifications
    // without a customer remain.
    qryREFESP.paramByName(QStringLiteral("CLIENTE"))
        .setValue(TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value() : QVariant());
    if (!produto.isNull())
        qryREFESP.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    qryREFESP.open();
}

// Tells two cases apart that callers treat differently: a null value means there is no current
// item, and 0 means the item has no product yet. A null passed to ReabrirEspecificacoes removes
// the filter, while 0 keeps it.
QVariant TEdicaoPedVenda::ProdutoDoItem()
{
    // `&&` binds before `||`, so this reads as inactive, or empty and not inserting. The first
    // item of an order is typed while the dataset is still empty, and the Insert state makes it
    // count as an item.
    if (!qryPedvendaIT.isActive() || qryPedvendaIT.isEmpty() && qryPedvendaIT.state() != db::DatasetState::Insert)
        return {};
    const QVariant v = qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).value();
    return v.isNull() ? QVariant(0) : v;
}

// Outside production the colour list is left whole. In production, with no current item the
// product is bound as null and no colour matches.
void TEdicaoPedVenda::AjustarQueryCodcor(QObject *)
{
    // only the product's own colours while its cell is edited
    if (producao_)
        ReabrirCores(QStringLiteral("inner join CORPROD on CORPROD.COR = COR.[Código] where CORPROD.NUMREF = :NUMREF"), ProdutoDoItem());
}

// Undoes the narrowing, so the colour descriptions of the other items can be looked up again.
// Outside production the list was never narrowed, and it is only opened if it is still closed.
void TEdicaoPedVenda::LiberarQueryCodcor(QObject *)
{
    if (producao_ || !qryCor.isActive())
        ReabrirCores(QString(), {});
}

// An item without product passes 0, so the list is filtered on product 0 rather than showing every
// product's specifications.
void TEdicaoPedVenda::cbxNumespEnter(QObject *)
{
    ReabrirEspecificacoes(ProdutoDoItem());
}

void TEdicaoPedVenda::cbxNumespExit(QObject *)
{
    // every product's again, for the other items' descriptions
    ReabrirEspecificacoes({});
}

void TEdicaoPedVenda::LigarListasDosItens()
{
    itmMostrarEstoque = new QAction(QStringLiteral("Mostrar estoque"), this);
    itmMostrarEstoque->setObjectName(QStringLiteral("itmMostrarEstoque"));
    itmMostrarEstoque->setCheckable(true);
    dbgItens->setContextMenuPolicy(Qt::ActionsContextMenu);
    dbgItens->addAction(itmMostrarEstoque);
    // `triggered` answers the user's choice only; unlike `toggled`, it is not emitted when code
    // calls `setChecked`.
    connect(itmMostrarEstoque, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TEdicaoPedVenda::itmMostrarEstoqueClick"), [this] { MostrarEstoqueDisponivel(); }));

    // the grid's columns as the company's data asks for them
    QStringList colunas = dbgItens->selected();
    // Each entry of the grid's column list holds tab-separated parts with the field name first.
    // The whole name is compared, ignoring case, so removing `COR` leaves `DescricaoCor` in place.
    const auto tirar = [&colunas](const char *campo) {
        colunas.removeIf([campo](const QString &c) {
            return c.section(u'\t', 0, 0).compare(QString::fromUtf8(campo), Qt::CaseInsensitive) == 0;
        });
    };
    if (!usarEspecificacao_) {
        tirar("NUMESP");
        tirar("Especificacao");
    }
    // In production the colour columns stay without asking the table; otherwise they go when the
    // company has no colours registered.
    if (!producao_) {
        db::Dataset cores(QStringLiteral("qryHaCores"));
        cores.setConnection(&ModuloDados->Empresa);
        cores.setLockType(db::LockType::ReadOnly);
        cores.setSql(QStringLiteral("select count(*) from COR"));
        cores.open();
        if (cores.isEmpty() || cores.field(0).asInteger() == 0) {
            tirar("COR");
            tirar("DescricaoCor");
        }
    }
    dbgItens->setSelected(colunas);

    // the colour and specification cells narrow their lists while they are edited
    QPointer<TEdicaoPedVenda> editor(this);
    connect(dbgItens->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, editor](const QModelIndex &atual, const QModelIndex &anterior) {
                if (!editor)
                    return;
                const auto campo = [this](const QModelIndex &i) {
                    const db::Field *f = i.isValid() ? dbgItens->fieldAtColumn(i.column()) : nullptr;
                    return f ? f->fieldName() : QString();
                };
                const QString antes = anterior.column() != atual.column() || anterior.row() != atual.row() ? campo(anterior) : QString();
                const QString agora = campo(atual);
                if (antes == agora)
                    return;
                ExecutarProtegido(this, QStringLiteral("TEdicaoPedVenda::dbgItensCellChanged"), [&] {
                    // The cell being left is released before the new one is narrowed. Going from
                    // COR to NUMESP first reopens all colours and then limits the specifications
                    // to the item's product.
                    if (antes == u"COR")
                        LiberarQueryCodcor(this);
                    else if (antes == u"NUMESP")
                        cbxNumespExit(this);
                    if (agora == u"COR")
                        AjustarQueryCodcor(this);
                    else if (agora == u"NUMESP")
                        cbxNumespEnter(this);
                });
            });
}

// Brings the stock window in line with the menu option. The window is created at the first use
// with the option checked and reused afterwards; unchecking closes it. A missing action counts as
// unchecked, so this may run before the menu exists.
void TEdicaoPedVenda::MostrarEstoqueDisponivel()
{
    const bool marcado = itmMostrarEstoque && itmMostrarEstoque->isChecked();
    if (!marcado && !JanelaEstoqueDisponivel)
        return;
    if (!JanelaEstoqueDisponivel)
        JanelaEstoqueDisponivel = new TEdicaoDocFinanceiroMostrarEstoque(this);
    if (!marcado) {
        JanelaEstoqueDisponivel->close();
        return;
    }
    if (!TabelaEdicao.isActive() || !qryPedvendaIT.isActive())
        return;
    // With no current item the product is passed as null, so the window gets the structure's
    // initial values. An item still being inserted into an empty dataset is read normally.
    const EstoqueDoItemDoPedVenda e =
        LerEstoqueDoItemDoPedVenda(TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).value(),
                                   qryPedvendaIT.isEmpty() && qryPedvendaIT.state() != db::DatasetState::Insert
                                       ? QVariant()
                                       : qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).value());
    JanelaEstoqueDisponivel->Mostrar(e.Estoque, e.Ressuprimento, e.PedidoAReceber);
}

// Sets up the price procedure's parameters first and then hands the procedure to the
// characteristics, whose grid columns go in beside the existing ones. The callbacks and option
// pointers refer to members of this editor, so they are valid only while it exists.
void TEdicaoPedVenda::PrepararCaracteristicas()
{
    // the price procedure the items ask, with the characteristics that price them
    stpBuscarPrecoVenda.setConnection(&ModuloDados->Empresa);
    stpBuscarPrecoVenda.setProcedureName(QStringLiteral("BuscarPrecoVenda"));
    for (const char *nome : {"Numref", "Data", "Operacao", "Cliente", "Qtde", "Local"})
        stpBuscarPrecoVenda.params().add(db::Param(QString::fromLatin1(nome), db::FieldType::Unknown));
    stpBuscarPrecoVenda.params().add(db::Param(QStringLiteral("Preco"), db::FieldType::Float, db::ParamDirection::Output));

    qryCaracteristicas.setConnection(&ModuloDados->Empresa);
    qryCaracteristicas.setLockType(db::LockType::ReadOnly);
    qryCaracteristicas.setSql(QStringLiteral("select * from [Características] where idTabela is null "
                                             "and [Pedido de venda] in ('Editar', 'Exibir', 'Ocultar') order by Ordem"));
    qryCaracteristicas.open();
    // The closed query is the sign that there are no characteristics:
    // AbrirCaracteristicasDoProduto checks it and does nothing.
    if (qryCaracteristicas.isEmpty()) {
        qryCaracteristicas.close();
        return;
    }
    TAgregarCampos::PrepararBuscaPrecoVendaComCaracteristica(stpBuscarPrecoVenda);
    {
        // the item's colour goes in just before the price
        const db::Param preco = stpBuscarPrecoVenda.params().byName(QStringLiteral("Preco"));
        std::vector<db::Param> parametros;
        for (const db::Param &p : stpBuscarPrecoVenda.params())
            if (p.name().compare(QStringLiteral("Preco"), Qt::CaseInsensitive) != 0)
                parametros.push_back(p);
        parametros.emplace_back(QStringLiteral("COR"), db::FieldType::String, db::ParamDirection::Input);
        parametros.push_back(preco);
        stpBuscarPrecoVenda.params().clear();
        for (const db::Param &p : parametros)
            stpBuscarPrecoVenda.params().add(p);
    }
    TAgregarCampos::TOpcoes opcoes;
    opcoes.Validacao = [this](db::Field &campo) {
        TAgregarCampos::ValidarCaracteristica(campo, qryCaracteristicas, qryPedvendaIT, QStringLiteral("Item"), &qryRefCaracteristicas,
                                              QStringLiteral("Produto"));
    };
    opcoes.ProcedimentoDeVenda = &stpBuscarPrecoVenda;
    opcoes.CamposDoPreco = &camposDoPreco_;
    opcoes.AoMudarPreco = [this](db::Field &campo) { BuscarPrecoDoItem(campo.fieldName()); };
    // right before the quantity
    int posicao = 1;
    const QStringList colunas = dbgItens->selected();
    // With QTDE at index 4 the new columns go in at 4 and push the quantity right. With QTDE at
    // index 0, or absent, the position is 1, so the first column keeps its place.
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].section(u'\t', 0, 0) == u"QTDE")
            posicao = std::max(1, i);
    TAgregarCampos::AgregarCaracteristicasNoGrid(qryCaracteristicas, qryPedvendaIT, *dbgItens, posicao, QStringLiteral("Pedido de venda"),
                                                 opcoes);

    for (db::Dataset *d : {&qryRefCaracteristicas}) {
        d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
    }
    // The left join keeps a product that has no REFX row, with those columns null.
    qryRefCaracteristicas.setSql(QStringLiteral("select * from REF left outer join REFX on REF.NUMREF = REFX.NUMREFX where REF.NUMREF = :NUMREF"));
    // a characteristic the item's product group does not use is stepped over
    QPointer<TEdicaoPedVenda> eu(this);
    TAgregarCampos::PularCaracteristicasForaDoGrupo(
        *dbgItens,
        [eu]() -> int { return eu && eu->qryPedvendaIT.isActive() ? eu->ProdutoDoItem().toInt() : 0; },
        {QStringLiteral("Pedido de venda")});
}

// Reloads the product row that the characteristic validation reads, for the current item. It must
// be called again whenever the item or its product changes, or validation would use the earlier
// product.
void TEdicaoPedVenda::AbrirCaracteristicasDoProduto()
{
    if (!qryCaracteristicas.isActive() || !qryPedvendaIT.isActive())
        return;
    const QVariant produto = ProdutoDoItem();
    for (db::Dataset *d : {&qryRefCaracteristicas}) {
        d->close();
        // No item and no product are both bound as 0, so the query opens with a defined key.
        d->paramByName(QStringLiteral("NUMREF")).setValue(produto.isNull() ? QVariant(0) : produto);
        d->open();
    }
}

