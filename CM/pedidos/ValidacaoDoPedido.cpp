/*
 * Runs the ten checks of a purchase order one after another against the open editor; each reads
 * the editor's datasets and returns when the order passes. A refusal throws EErro with its
 * message, and the question in Passo3 can throw EAbort, so either one ends the loop in
 * VerificarPedido and the later checks do not run. The order matters: Passo2 has already matched
 * both distributions to the amount before Passo3 offers to rebuild the cost centres from them.
 * That rebuild is the one step here that changes the order's rows.
 */
#include "CM/pedidos/ValidacaoDoPedido.h"

#include "CM/pedidos/EdicaoPedido.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "platform/db/Field.h"
#include "platform/ui/Presenter.h"

#include <QTabWidget>
#include <QWidget>

#include <cmath>

namespace cm {

namespace {

[[noreturn]] void RecusarPedido(const QString &mensagem)
{
    throw EErro(mensagem);
}

[[noreturn]] void RecusarNoCampo(TEdicaoPedido &e, QWidget *campo, const QString &mensagem)
{
    // The page comes first: a field on a tab that is not showing reports isVisible() as false, and
    // the focus would then be skipped.
    if (e.pgcPaginas && e.tbsPrincipal)
        e.pgcPaginas->setCurrentWidget(e.tbsPrincipal);
    if (campo && campo->isVisible() && campo->isEnabled())
        campo->setFocus();
    RecusarPedido(mensagem);
}

struct Linhas {
    int Quantidade = 0;
    double Soma = 0;
    bool ComZero = false;
};

// Counts and adds the rows' VALOR in one pass, then puts the cursor back where it was. A dataset
// that is not open counts as zero rows. Rows of 60, 0 and 40 give Quantidade 3, Soma 100 and
// ComZero true, since a value within Tolerancia of zero is flagged instead of added.
Linhas LerLinhas(TEdicaoPedido &e, db::Dataset &d)
{
    Linhas l;
    if (!d.isActive())
        return l;
    const db::Bookmark marca = d.bookmark();
    d.disableControls();
    for (d.first(); !d.eof(); d.next()) {
        ++l.Quantidade;
        const double v = e.Valor(d, "VALOR");
        if (std::abs(v) > Tolerancia)
            l.Soma += v;
        else
            l.ComZero = true;
    }
    d.gotoBookmark(marca);
    d.enableControls();
    return l;
}

void Passo1(TEdicaoPedido &e)
{
    // Written as a lower bound, so a negative amount is refused along with zero.
    if (e.Valor("PAGAR") < Tolerancia)
        RecusarPedido(QStringLiteral("Valor do documento deve ser maior que zero"));
}

void Passo2(TEdicaoPedido &e)
{
    const double pagar = e.Valor("PAGAR");
    const Linhas ev = LerLinhas(e, e.qryPedidoEV);
    if (ev.Quantidade == 0)
        RecusarPedido(QStringLiteral("Você deve distribuir as categorias"));
    if (ev.ComZero)
        RecusarPedido(QStringLiteral("Uma das categorias informada está com valor inválido"));
    // Compared within Tolerancia because a sum of doubles can miss the exact total by a hair: 60
    // and 40 pass against 100, 60 and 30 do not.
    if (std::abs(ev.Soma - pagar) > Tolerancia)
        RecusarPedido(QStringLiteral("Valor total da classificação por categoria não confere com o valor do pedido"));
    const Linhas cc = LerLinhas(e, e.qryPedidoCC);
    if (cc.Quantidade == 0)
        RecusarPedido(QStringLiteral("Você deve distribuir os centros de custo"));
    if (cc.ComZero)
        RecusarPedido(QStringLiteral("Um dos centros de custo informado está com valor inválido"));
    if (std::abs(cc.Soma - pagar) > Tolerancia)
        RecusarPedido(QStringLiteral("Valor total da classificação por centro de custo não confere com o valor do pedido"));
}

void Passo3(TEdicaoPedido &e)
{
    // The question needs at least two categories and two cost centres that are not yet bound; with
    // a single row on either side there is just one way to pair them.
    if (e.LayoutVinculado() || e.qryPedidoEV.recordCount() <= 1 || e.qryPedidoCC.recordCount() <= 1)
        return;
    const ui::ModalResult r = ui::question(
        QStringLiteral("Confirmação"),
        QStringLiteral("Usando múltiplos centros de custos com múltiplas categorias a distribuição dos valores relativos nos "
                       "relatórios gerenciais será proporcional, o que geralmente não corresponde à realidade. Você quer voltar e "
                       "informar os vínculos ?"),
        {{ui::ModalResult::Yes, {}}, {ui::ModalResult::No, {}}, {ui::ModalResult::Cancel, {}}}, ui::ModalResult::No);
    // No keeps the rows as they are and lets the remaining checks run. Yes and Cancel both reach
    // the EAbort at the end, Yes after the rows were rebuilt.
    if (r == ui::ModalResult::No)
        return;
    if (r == ui::ModalResult::Yes) {
        VincularCentrosAsCategorias(e);
        // every line now bound: the bound layout, for the operator to review
        e.DecidirLayout();
    }
    throw EAbort();
}

void Passo4(TEdicaoPedido &e)
{
    // Without rows here VALOR must equal PAGAR by itself; with rows of 30 and 30, a VALOR of 40
    // matches a PAGAR of 100. ComZero is not consulted, so a zero row is accepted.
    const Linhas vc = LerLinhas(e, e.qryPedidoVC);
    const double soma = e.Valor("VALOR") + vc.Soma;
    if (std::abs(soma - e.Valor("PAGAR")) > Tolerancia)
        RecusarPedido(QStringLiteral("Soma dos valores não confere com o valor total do pedido"));
}

bool Vazio(TEdicaoPedido &e, const char *campo)
{
    // A column the dataset lacks counts as empty, and so does text made of blanks alone.
    const db::Field *f = e.TabelaEdicao.findField(QString::fromUtf8(campo));
    return !f || f->isNull() || f->asString().trimmed().isEmpty();
}

void Passo5(TEdicaoPedido &e)
{
    if (Vazio(e, "DATAEMI"))
        RecusarNoCampo(e, e.edtDataemi, QStringLiteral("A data de emissão deve ser preenchida."));
}

void Passo6(TEdicaoPedido &e)
{
    if (Vazio(e, "LOCAL"))
        RecusarNoCampo(e, e.edtLocal, QStringLiteral("O local deve ser preenchido."));
}

void Passo7(TEdicaoPedido &e)
{
    // A code of zero or less counts as not filled in, even though the field itself holds a value.
    if (Vazio(e, "FORNECEDOR") || e.Valor("FORNECEDOR") <= 0)
        RecusarNoCampo(e, e.edtFornecedor, QStringLiteral("O fornecedor deve ser preenchido."));
}

void Passo8(TEdicaoPedido &e)
{
    if (Vazio(e, "ENTREGA"))
        RecusarNoCampo(e, e.edtEntrega, QStringLiteral("A entrega deve ser preenchida."));
}

void Passo9(TEdicaoPedido &e)
{
    if (!e.SaldoInsumoObra || e.Tipo().Servico)
        return;
    e.SaldoInsumoObra->Limpar();
    // An order still being inserted passes 0; one being edited passes its own NUMPED.
    e.SaldoInsumoObra->DocumentoGravado = e.TabelaEdicao.state() == db::DatasetState::Insert ? 0 : int(e.Valor("NUMPED"));
    db::Dataset &itens = e.qryPedidoIT;
    const int obraDoPedido = int(e.Valor("Obra"));
    const db::Bookmark marca = itens.bookmark();
    itens.disableControls();
    for (itens.first(); !itens.eof(); itens.next()) {
        const db::Field *obra = itens.findField(QStringLiteral("Obra"));
        // An item without its own Obra takes the order's: with 7 on the order, a null item goes to
        // 7 and an item marked 9 stays at 9. A result of zero or less leaves the item out.
        const int o = obra && !obra->isNull() ? obra->asInteger() : obraDoPedido;
        if (o > 0)
            e.SaldoInsumoObra->AdicionarInsumo(o, int(e.Valor(itens, "NUMREF")), e.Valor(itens, "QTDE"),
                                               e.Valor(itens, "Valor") + e.Valor(itens, "IPI"));
    }
    itens.gotoBookmark(marca);
    itens.enableControls();
    e.SaldoInsumoObra->VerificarTolerancia();
}

void Passo10(TEdicaoPedido &e)
{
    const QVariant fornecedor = e.TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).value();
    // Passo7 refuses a missing supplier earlier in the sequence; this return covers the check
    // being run by itself through VerificacoesDoPedido.
    if (fornecedor.isNull())
        return;
    db::Dataset &f = e.qryBuscarInfoFornecedor;
    f.close();
    f.paramByName(QStringLiteral("Fornecedor")).setValue(fornecedor);
    f.open();
    // The text is copied out and the query closed before the refusal can throw, so a refused order
    // does not leave the query open.
    const QString tipo = f.isEmpty() ? QString() : f.fieldByName(QStringLiteral("HistoricoMontado")).asString();
    f.close();
    // blanks name no composer, however many the column keeps
    if (!tipo.trimmed().isEmpty() && Vazio(e, "OBS"))
        RecusarPedido(QStringLiteral("O histórico é obrigatório para fornecedores nos quais tenha informado o tipo de histórico montado."));
}

// VerificarPedido follows the position in this array, not the number in the first column, so
// moving a row changes the sequence.
constexpr VerificacaoDoPedido kVerificacoes[] = {
    {1, "Valor a pagar", Passo1},
    {2, "Categorias e centros de custo", Passo2},
    {3, "Vínculo entre centros de custo e categorias", Passo3},
    {4, "Parcelas", Passo4},
    {5, "Data de emissão", Passo5},
    {6, "Local", Passo6},
    {7, "Fornecedor", Passo7},
    {8, "Entrega", Passo8},
    {9, "Tolerância das obras", Passo9},
    {10, "Histórico montado", Passo10},
};

}

std::span<const VerificacaoDoPedido> VerificacoesDoPedido()
{
    // The span views an array with static storage, so it stays valid after the return.
    return kVerificacoes;
}

void VerificarPedido(TEdicaoPedido &editor)
{
    for (const VerificacaoDoPedido &v : kVerificacoes)
        v.Verificar(editor);
}

// Expects rows in both datasets, as Passo3 has checked. Centres and categories are copied to
// memory first because the centre rows are deleted and built anew: two categories and three
// centres end as six rows.
void VincularCentrosAsCategorias(TEdicaoPedido &e)
{
    db::Dataset &centros = e.qryPedidoCC, &categorias = e.qryPedidoEV;
    struct Parte {
        QVariant Centro, Obra;
        double Valor;
    };
    std::vector<Parte> partes;
    double total = 0;
    for (centros.first(); !centros.eof(); centros.next()) {
        partes.push_back({centros.fieldByName(QStringLiteral("CONTACC")).value(), centros.fieldByName(QStringLiteral("Obra")).value(),
                          e.Valor(centros, "VALOR")});
        total += partes.back().Valor;
    }
    // Leaves before anything is deleted when the centres add up to nothing, since total is the
    // divisor of every share.
    if (total < Tolerancia)
        return;
    std::vector<std::pair<QVariant, double>> lista;
    for (categorias.first(); !categorias.eof(); categorias.next())
        lista.emplace_back(categorias.fieldByName(QStringLiteral("CONTAEV")).value(), e.Valor(categorias, "VALOR"));
    while (!centros.isEmpty()) {
        centros.first();
        centros.remove();
    }
    for (const auto &[conta, valor] : lista) {
        double soma = 0;
        for (size_t i = 0; i < partes.size(); ++i) {
            // The last centre gets the remainder so that each category closes on its own value: 10
            // over three equal centres, rounded to cents, gives 3.33, 3.33 and 10 - 6.66 = 3.34.
            const double v = i + 1 == partes.size() ? Arredondar(valor - soma) : Arredondar(valor * partes[i].Valor / total);
            soma += v;
            centros.append();
            centros.fieldByName(QStringLiteral("CONTACC")).setValue(partes[i].Centro);
            centros.fieldByName(QStringLiteral("VALOR")).setValue(v);
            centros.fieldByName(QStringLiteral("CONTAEV")).setValue(conta);
            centros.fieldByName(QStringLiteral("Obra")).setValue(partes[i].Obra);
            centros.post();
        }
    }
}

}
