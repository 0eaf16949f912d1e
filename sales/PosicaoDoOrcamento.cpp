/*
 * Works out the figures of the quote's position window and shows them. The two functions in sales
 * compute the margin and read the stock; the dialog does no arithmetic and no queries, it just
 * formats what Mostrar receives. Compactar switches its layout and may be called before each
 * Mostrar.
 */
#include "sales/PosicaoDoOrcamento.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace sales {

double VariacaoSobreOCusto(double custo, double venda)
{
    // Also keeps the division below away from a zero price.
    if (!ValorPositivo(custo) || !ValorPositivo(venda))
        return 0;
    // The margin is taken on the price, not on the cost: cost 60 and price 100 give 40, while cost
    // 120 and price 100 give -20, a sale at a loss.
    return (1 - custo / venda) * 100;
}

EstoqueDoItem LerEstoqueDoItem(const QVariant &produto, const QVariant &local)
{
    EstoqueDoItem r;
    // Without a product or a place there is nothing to look up, and the zeros of a fresh
    // EstoqueDoItem are returned without a query.
    if (produto.isNull() || local.toString().trimmed().isEmpty())
        return r;
    db::Dataset q(QStringLiteral("qryEstoqueDisponivel"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // Each coalesce turns the sum over no rows, which is null, into 0. Inactivity is tested on REF
    // itself, so an inactive product returns no row at all instead of a row of zeros. The place is
    // bound twice because the two subqueries name separate parameters.
    q.setSql(QStringLiteral("select coalesce((select sum(e.ESTINST) from ESTOQUE e where e.NUMREF = r.NUMREF and e.LOCAL = :LOCAL1), 0) as Estoque, "
                            "coalesce((select sum(a.[Qtde a entregar]) from PedVendaAtd a inner join PEDVENDA p on p.NUMPED = a.NUMPED "
                            "where a.NUMREF = r.NUMREF and p.SITPED = 'A' and p.LOCAL = :LOCAL2), 0) as Reserva "
                            "from REF r where r.NUMREF = :NUMREF and coalesce(r.Inativo, 'N') <> 'S'"));
    q.paramByName(QStringLiteral("LOCAL1")).setValue(local);
    q.paramByName(QStringLiteral("LOCAL2")).setValue(local);
    q.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    q.open();
    if (q.isEmpty())
        return r;
    r.Estoque = q.field(0).asFloat();
    r.Reserva = q.field(1).asFloat();
    // May go negative: 10 in stock with 12 reserved gives -2.
    r.Disponivel = r.Estoque - r.Reserva;
    return r;
}

} // namespace sales

// A tool window that stays on top, so it can float over the editor while the operator goes on
// working there.
TEdicaoOrcamentoPosicao::TEdicaoOrcamentoPosicao(QWidget *dono) : QDialog(dono, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("EdicaoOrcamentoPosicao"));
    setWindowTitle(QStringLiteral("Posição"));
    setStyleSheet(QStringLiteral("QDialog { background-color: #c0ffc0; }"));
    auto *corpo = new QVBoxLayout(this);
    // Both helpers create a widget and store it through the reference into the member, so the
    // order of the calls below is the order on screen.
    const auto caixa = [&](QGroupBox *&g, const char *nome, const QString &titulo) {
        g = new QGroupBox(titulo, this);
        g->setObjectName(QString::fromLatin1(nome));
        corpo->addWidget(g);
        return new QFormLayout(g);
    };
    const auto edicao = [&](QFormLayout *f, QLineEdit *&e, const char *nome, const QString &rotulo) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        f->addRow(rotulo, e);
    };
    QFormLayout *item = caixa(gbxItem, "gbxItem", QStringLiteral("Item"));
    edicao(item, edtCustoItem, "edtCustoItem", QStringLiteral("Custo unitário"));
    edicao(item, edtVariacaoItem, "edtVariacaoItem", QStringLiteral("Variação"));
    QFormLayout *orcamento = caixa(gbxOrcamento, "gbxOrcamento", QStringLiteral("Orçamento"));
    edicao(orcamento, edtCustoOrcamento, "edtCustoOrcamento", QStringLiteral("Custo total"));
    edicao(orcamento, edtVariacaoOrcamento, "edtVariacaoOrcamento", QStringLiteral("Variação"));
    QFormLayout *estoque = caixa(gbxEstoque, "gbxEstoque", QStringLiteral("Estoque atual"));
    edicao(estoque, edtEstoqueItem, "edtEstoqueItem", QStringLiteral("Estoque"));
    edicao(estoque, edtReservaItem, "edtReservaItem", QStringLiteral("Reserva"));
    edicao(estoque, edtDisponivelItem, "edtDisponivelItem", QStringLiteral("Disponível"));
    resize(220, 365);
}

void TEdicaoOrcamentoPosicao::Compactar(bool soEstoque, const QString &tituloDoItem)
{
    // Each property is set for both modes, so the same window can switch back and forth between
    // them.
    gbxOrcamento->setVisible(!soEstoque);
    edtReservaItem->setVisible(!soEstoque);
    edtDisponivelItem->setVisible(!soEstoque);
    gbxItem->setTitle(soEstoque ? tituloDoItem : QStringLiteral("Item"));
    if (soEstoque)
        resize(150, 95);
    else
        resize(220, 365);
}

void TEdicaoOrcamentoPosicao::Mostrar(double custoItem, double variacaoItem, double custoOrcamento, double variacaoOrcamento,
                                      const sales::EstoqueDoItem &estoque)
{
    // Money and percentages show two decimals, quantities three: a stock of 1234.5 reads
    // "1.234,500".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    edtCustoItem->setText(br.toString(custoItem, 'f', 2));
    edtVariacaoItem->setText(br.toString(variacaoItem, 'f', 2) + QStringLiteral(" %"));
    edtCustoOrcamento->setText(br.toString(custoOrcamento, 'f', 2));
    edtVariacaoOrcamento->setText(br.toString(variacaoOrcamento, 'f', 2) + QStringLiteral(" %"));
    edtEstoqueItem->setText(br.toString(estoque.Estoque, 'f', 3));
    edtReservaItem->setText(br.toString(estoque.Reserva, 'f', 3));
    edtDisponivelItem->setText(br.toString(estoque.Disponivel, 'f', 3));
}
