/*
 * Works out the budget reports' figures in memory from a works' rows, read through read-only
 * queries that each take the works' number. A row of `ServiçosObra` with no parent item belongs to
 * the spreadsheet, while one that names an item details that item. The input list follows those
 * links down from the spreadsheet rows, the spreadsheet keeps to the parentless rows and adds
 * title lines, and the ABC classes are plain arithmetic over values that the caller supplies
 * already sorted.
 */
#include "works/relatorios/DadosDoOrcamento.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace {

// The statement must contain `:Obra`, and its text is set before the parameter is looked up
// because the parameter belongs to it. The caller owns both the dataset and the connection.
db::Dataset *abrir(db::Dataset &d, db::Connection &c, const QString &sql, int obra)
{
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.paramByName(QStringLiteral("Obra")).setValue(obra);
    d.open();
    return &d;
}

}

std::vector<TInsumoDaLista> ListaDeInsumosDaObra(db::Connection &conexao, int obra, const QStringList &tipos)
{
    struct Item {
        int id, linha, material;
        double qtde, producao;
        QVariant valor, data;
        QString tipo, codigo, descricao, unidade;
    };
    // every item of the works' rows at once, each row's items in the database's order
    db::Dataset q;
    abrir(q, conexao,
          QString::fromUtf8("select i.Identificador, i.[Id_ServiçosObra], i.Material, i.Qtde, s.[Produção], i.Valor, i.Data, r.TipoInsumo, "
                            "r.CODREF, r.IDENT, r.UNIDADE from [ItensServiçoObra] i join [ServiçosObra] s on s.Identificador = i.[Id_ServiçosObra] "
                            "left join REF r on r.NUMREF = i.Material where s.Obra = :Obra order by i.[Id_ServiçosObra], i.Identificador"),
          obra);
    // Keyed by the row that holds the items, so a spreadsheet row and an auxiliary row are looked
    // up the same way.
    QHash<int, std::vector<Item>> itensDaLinha;
    for (; !q.eof(); q.next())
        itensDaLinha[q.field(1).value().toInt()].push_back({q.field(0).value().toInt(), q.field(1).value().toInt(), q.field(2).value().toInt(),
                                                            q.field(3).value().toDouble(), q.field(4).value().toDouble(), q.field(5).value(),
                                                            q.field(6).value(), q.field(7).asString().trimmed(), q.field(8).asString().trimmed(),
                                                            q.field(9).asString().trimmed(), q.field(10).asString().trimmed()});
    db::Dataset l;
    abrir(l, conexao,
          QString::fromUtf8("select Identificador, [Id_ItensServiçoObra], Qtde from [ServiçosObra] where Obra = :Obra order by Identificador"), obra);
    // Leads from an item to the row that details it. When several rows name the same item, the one
    // with the lowest `Identificador` wins, thanks to the query's order and the `contains` test.
    QHash<int, int> auxiliarDoItem;
    std::vector<std::pair<int, double>> planilha;
    for (; !l.eof(); l.next()) {
        if (l.field(1).value().isNull())
            planilha.emplace_back(l.field(0).value().toInt(), l.field(2).value().toDouble());
        else if (!auxiliarDoItem.contains(l.field(1).value().toInt()))
            auxiliarDoItem.insert(l.field(1).value().toInt(), l.field(0).value().toInt());
    }
    std::vector<TInsumoDaLista> lista;
    QHash<int, size_t> posicao;
    // a chain of auxiliary rows that comes back to itself is walked once
    std::vector<int> caminho;
    // `m` is the product of the quantities above the item. A spreadsheet row of 10 whose item of 2
    // is detailed by an item of 3 gives 10 * 2 * 3 = 60. The auxiliary row's own `Qtde` takes no
    // part.
    std::function<void(const Item &, double)> adicionar = [&](const Item &item, double m) {
        // A detailed item is replaced by its details, so its own kind is never tested against
        // `tipos`, and it adds nothing if its auxiliary row has no items.
        if (const auto a = auxiliarDoItem.constFind(item.id); a != auxiliarDoItem.constEnd()) {
            if (std::find(caminho.begin(), caminho.end(), *a) != caminho.end())
                return;
            caminho.push_back(*a);
            for (const Item &filho : itensDaLinha.value(*a))
                adicionar(filho, m * item.qtde);
            // Only the rows on the current path are remembered, so an auxiliary row reached again
            // by another branch counts again.
            caminho.pop_back();
            return;
        }
        if (!tipos.contains(item.tipo))
            return;
        // Materials are merged by number. The first occurrence fixes the value, date and texts,
        // and later ones only add quantity. The map holds an index, not a pointer, because
        // `push_back` may move the elements.
        auto p = posicao.constFind(item.material);
        if (p == posicao.constEnd()) {
            TInsumoDaLista novo;
            novo.numero = item.material;
            novo.tipo = item.tipo;
            novo.valor = item.valor;
            novo.data = item.data;
            novo.codigo = item.codigo;
            novo.descricao = item.descricao;
            novo.unidade = item.unidade;
            lista.push_back(novo);
            p = posicao.insert(item.material, lista.size() - 1);
        }
        const bool porProducao = item.tipo == u"Mão de obra" || item.tipo == u"Equipamento";
        // A null, zero or tiny production counts as 1, which avoids dividing by zero. Labour of 8
        // in a row of 10 with production 4 adds 10 * 8 / 4 = 20.
        const double d = porProducao && item.producao >= 0.0000004 ? item.producao : 1;
        lista[*p].qtde += m * item.qtde / d;
    };
    for (const auto &[linha, qtde] : planilha)
        for (const Item &item : itensDaLinha.value(linha))
            adicionar(item, qtde);
    // Sorting makes the indexes in `posicao` stale, so it has to wait until every item has been
    // added.
    std::stable_sort(lista.begin(), lista.end(), [](const TInsumoDaLista &a, const TInsumoDaLista &b) {
        return std::pair(a.tipo, a.descricao) < std::pair(b.tipo, b.descricao);
    });
    return lista;
}

std::vector<TLinhaDaPlanilha> PlanilhaDaObra(db::Connection &conexao, int obra)
{
    db::Dataset b;
    abrir(b, conexao, QStringLiteral("select dbo.ObterBDI(:Obra)"), obra);
    // The BDI is used as a multiplier, so 1 leaves the cost unchanged when the works has none.
    const double bdiDaObra = b.isEmpty() || b.field(0).value().isNull() ? 1 : b.field(0).value().toDouble();
    db::Dataset q;
    abrir(q, conexao,
          QString::fromUtf8("select s.[Código], s.Titulo, s.[Serviço], v.[Descrição], v.Unidade, s.UnidSol, s.Qtde, s.BDI, "
                            "dbo.ObterCustoUnitarioServico(s.Identificador), dbo.ObterPrecoUnitarioServico(s.Identificador) "
                            "from [ServiçosObra] s left join [Serviço] v on v.[Número] = s.[Serviço] "
                            "where s.Obra = :Obra and s.[Id_ItensServiçoObra] is null order by s.[Código], s.Identificador"),
          obra);
    std::vector<TLinhaDaPlanilha> servicos;
    std::vector<std::pair<QString, QString>> codigos;
    QString ultimo;
    for (; !q.eof(); q.next()) {
        const QString codigo = q.field(0).asString().trimmed();
        codigos.emplace_back(codigo, q.field(1).asString());
        // Taken over every row, even those without a service. Its length decides below which codes
        // are titles: if the last is "02.03.001", then "02" and "02.03" are titles.
        ultimo = std::max(ultimo, codigo);
        if (q.field(2).value().isNull())
            continue;
        TLinhaDaPlanilha l;
        l.codigo = codigo;
        l.numero = q.field(2).value().toInt();
        l.descricao = q.field(3).asString();
        l.unidade = q.field(4).asString();
        l.unidSol = q.field(5).asString();
        l.qtde = q.field(6).value().toDouble();
        l.bdi = q.field(7).value().toDouble();
        l.custo = q.field(8).value().toDouble();
        l.valor = q.field(9).value().toDouble();
        // A null BDI on the row falls back to the works' one, while `l.bdi` itself stays 0. A cost
        // of 10, a quantity of 3 and a BDI of 1.2 give 36.
        l.custoComBDI = l.custo * l.qtde * (q.field(7).value().isNull() ? bdiDaObra : l.bdi);
        servicos.push_back(l);
    }
    std::vector<TLinhaDaPlanilha> linhas = servicos;
    for (const auto &[codigo, titulo] : codigos) {
        if (codigo.size() >= ultimo.size())
            continue;
        TLinhaDaPlanilha g;
        g.grupo = true;
        g.codigo = codigo;
        g.descricao = titulo;
        for (const TLinhaDaPlanilha &s : servicos)
            if (s.codigo.startsWith(codigo)) {
                // In a title `custo` and `valor` are totals, whereas in a service line they are
                // unit figures. `custoComBDI` already includes the quantity in both, so it is
                // added as it is.
                g.custo += s.qtde * s.custo;
                g.valor += s.qtde * s.valor;
                g.custoComBDI += s.custoComBDI;
            }
        linhas.push_back(g);
    }
    // a title before the rows it heads
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaDaPlanilha &a, const TLinhaDaPlanilha &b) {
        // A code sorts before the longer codes that begin with it, and at equal codes the negated
        // flag puts the title first.
        return std::pair(a.codigo, !a.grupo) < std::pair(b.codigo, !b.grupo);
    });
    return linhas;
}

// The result has one entry per value, in the same order. Nothing is sorted here, so the running
// share means something only if the largest values come first.
std::vector<TClasseABC> ClassesABC(const std::vector<double> &valores)
{
    double total = 0;
    for (double v : valores)
        total += v;
    std::vector<TClasseABC> r;
    double acumulado = 0;
    for (double v : valores) {
        TClasseABC c;
        c.percentual = total > 0 ? v * 100 / total : 0;
        // Shares of 50, 30 and 20 start at 0, 50 and 80, giving A, A and B. The 1e-9 margin keeps
        // a sum that rounding left just under 80 or 95 from staying in the earlier class. With a
        // total of zero, every line has share 0 and class A.
        const double antes = acumulado;
        acumulado += c.percentual;
        c.acumulado = acumulado;
        // a line is of the class its share starts in
        c.classe = antes < 80 - 1e-9 ? QStringLiteral("A") : antes < 95 - 1e-9 ? QStringLiteral("B") : QStringLiteral("C");
        r.push_back(c);
    }
    return r;
}
