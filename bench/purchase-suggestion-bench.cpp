// The purchase suggestion's search over a branch of 2,000 products in 5 places, each with last
// month's consumption and an open order: the window's "Pesquisar" (the list and each product's
// places through temporary tables, products without a suggestion taken off), beside the same
// product and place statements read by the database layer and the allocation done in C++.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "CM/reposicao/SugestaoCompra.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/procedures/Compras.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>
#include <QLineEdit>

namespace sugestaobench {

using namespace bench_documento;

// Two ways of finding the same suggestions are timed over one seeded branch, S9. prepararFilial
// writes the rows through the data module, so each timed function builds its connection object
// first; a static flag lets the second one reuse what the first one seeded. medida clicks the
// window's own search, while piso opens the list statement, runs the place statement for each
// product listed and hands the places to DistribuirSugestao. Both compare their result with
// produtos() and stop with an error on a mismatch.
constexpr int kPrimeiroProduto = 800001, kLocais = 5;

// Called again for the seeding, the range's end and both checks, so it has to give the same count
// throughout a run: the rows are inserted only once, and a different count later would fail the
// comparisons.
int produtos() { return TamanhoDaBancada(2000, 5); }

// Gives S91 to S95 for the five places; the seeding and the stock rows depend on these codes.
QString local(int i) { return QStringLiteral("S9%1").arg(i); }

// The branch, its places, products, stock levels, last month's exits and an open order per
// place, once per server.
void prepararFilial()
{
    // Set after the last insert, so whichever figure runs second skips the seeding instead of
    // inserting the same product numbers again.
    static bool feito = false;
    if (feito)
        return;
    database::RegistrarProcedimentosDasCompras();
    db::Connection &c = ModuloDados->Empresa;
    // Inclusive, as `between` needs: 2,000 products run from 800001 to 802000.
    const int ultimo = kPrimeiroProduto + produtos() - 1;
    const QDate hoje = QDate::currentDate();
    // Stepping back from the first of the month avoids month-length trouble: on 2026-05-20 it goes
    // to 2026-05-01, then 2026-04-01, then the 10th, 2026-04-10. That day lies inside the period
    // piso asks for.
    const QString mesPassado = QDate(hoje.year(), hoje.month(), 1).addMonths(-1).addDays(9).toString(Qt::ISODate);
    for (int p = kPrimeiroProduto; p <= ultimo; ++p)
        c.execute(QStringLiteral("insert into REF (Numref, Ident, Tipo) values (%1, 'Produto %1', 'G')").arg(p));
    for (int l = 1; l <= kLocais; ++l) {
        c.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('%1', 'Local %1', 'S9')").arg(local(l)));
        // One insert-select per place covers the whole product range, so the limits are the same
        // for each product and place.
        c.execute(QStringLiteral("insert into Estloc (LOCAL, NUMREF, Estmin, RESSUP, ESTMAX) select '%1', Numref, 0, 5, 40 from REF "
                                 "where Numref between %2 and %3")
                      .arg(local(l))
                      .arg(kPrimeiroProduto)
                      .arg(ultimo));
        // Both numbers run from 800001 to 800005, one per place; they may coincide because exits
        // and orders go to separate tables.
        const int saida = 800000 + l, pedido = 800000 + l;
        // The two-argument arg fills %2 and %3 together, and %3 appears twice, so the exit and
        // issue dates are equal.
        c.execute(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATSAI, DATAEMI, SITPGTO) "
                                    "values (%1, 'Saída', 'S', '%2', '%3', '%3', 'P')")
                      .arg(saida)
                      .arg(local(l), mesPassado));
        // The quantity grows with the place, 2 in the first and 10 in the fifth, so a product has
        // 2 + 4 + 6 + 8 + 10 = 30 units of exits and the places differ in consumption.
        c.execute(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE) select %1, Numref, %2 from REF where Numref between %3 and %4")
                      .arg(saida)
                      .arg(l * 2)
                      .arg(kPrimeiroProduto)
                      .arg(ultimo));
        c.execute(QStringLiteral("insert into PEDIDO (NUMPED, LOCAL, SITPED, Tipo) values (%1, '%2', 'A', 'Estoque')").arg(pedido).arg(local(l)));
        c.execute(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE) select %1, Numref, 1 from REF where Numref between %2 and %3")
                      .arg(pedido)
                      .arg(kPrimeiroProduto)
                      .arg(ultimo));
    }
    feito = true;
}

void medida(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    prepararFilial();
    // Built once, outside the loop, so the figure holds repeated searches and not the window's
    // construction. Declared after the connection, it is also destroyed before it.
    TMontarSugestaoCompra janela;
    janela.edtFilial->setText(QStringLiteral("S9"));
    for (auto _ : estado) {
        janela.btnPesquisarClick();
        // A search that lost products would look faster than it is. The break is needed because
        // SkipWithError does not leave the loop by itself.
        if (janela.Ressuprimento().recordCount() != produtos()) {
            estado.SkipWithError("the suggestion did not list every product");
            break;
        }
    }
}

void piso(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    prepararFilial();
    const QDate hoje = QDate::currentDate();
    const QDate inicio = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
    for (auto _ : estado) {
        // Created inside the loop, so setting up and opening the list counts in each turn.
        db::Dataset lista;
        lista.setConnection(&ModuloDados->EmpresaAdm);
        lista.setLockType(db::LockType::ReadOnly);
        lista.setSql(cm::SqlDoRessuprimento({}, {}));
        lista.paramByName(QStringLiteral("FILIAL")).setValue(QStringLiteral("S9"));
        lista.paramByName(QStringLiteral("AMANHA")).setValue(QDateTime(hoje.addDays(1), QTime(0, 0)));
        lista.open();
        db::Dataset locais;
        locais.setConnection(&ModuloDados->Empresa);
        locais.setLockType(db::LockType::ReadOnly);
        locais.setSql(cm::SqlDosLocaisDaSugestao());
        int comSugestao = 0;
        for (; !lista.eof(); lista.next()) {
            // The statement text is set once above; for each product the dataset is only closed,
            // given new parameters and reopened.
            locais.close();
            locais.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(inicio, QTime(0, 0)));
            // The last millisecond of the previous month: from 2026-04-01 it gives 2026-04-30
            // 23:59:59.999, so exits late on the last day still count.
            locais.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(inicio.addMonths(1).addDays(-1), QTime(23, 59, 59, 999)));
            locais.paramByName(QStringLiteral("NUMREF")).setValue(lista.fieldByName(QStringLiteral("NUMREF")).asInteger());
            locais.paramByName(QStringLiteral("FILIAL")).setValue(QStringLiteral("S9"));
            locais.paramByName(QStringLiteral("TRESMESES")).setValue(QDateTime::currentDateTime().addMonths(-3));
            locais.open();
            std::vector<cm::TLocalDaSugestao> l;
            // Columns are read by position, so this order has to follow the one in
            // SqlDosLocaisDaSugestao.
            for (; !locais.eof(); locais.next())
                l.push_back({locais.field(0).asString(), locais.field(1).asString(), locais.field(2).asFloat(), locais.field(3).asFloat(),
                             locais.field(4).asFloat(), 0});
            cm::DistribuirSugestao(lista.fieldByName(QStringLiteral("Defasagem")).asFloat(), l, std::nullopt, QString());
            // The allocation leaves its shares in `l`. Stopping at the first positive one counts a
            // product once, however many places receive something, which makes the total
            // comparable with produtos().
            for (const cm::TLocalDaSugestao &x : l)
                if (x.Sugestao > 0) {
                    ++comSugestao;
                    break;
                }
        }
        if (comSugestao != produtos()) {
            estado.SkipWithError("the floor did not find every product");
            break;
        }
    }
}

} // namespace sugestaobench

void RegistrarBenchmarksDaSugestaoDeCompra()
{
    using namespace sugestaobench;
    RegistrarComPiso("Compras/SugestaoCom2000ProdutosEm5Locais", medida, piso);
}
