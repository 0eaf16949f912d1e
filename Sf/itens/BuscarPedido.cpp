/*
 * Fills the open financial document from orders the user picks in a list. BuscarPedido chooses a
 * path from the document's side and type, opens the matching order query, collects the picked rows
 * and hands them to a routine that writes the header and, on all but the simplified path, the
 * items. Amounts of several orders are gathered in a FusaoDaExpedicao and written once at the end.
 * The open datasets are copied before the first write, so an exception puts the document back
 * before it reaches the caller. A child object of the window keeps what outlives one search: the
 * marked-items option, the temporary ids and the asset destinations. Other entry points share out
 * categories and cost centres by order and connect the labels.
 */
#include "Sf/itens/BuscarPedido.h"

#include "Sf/itens/ExtrasDosItens.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Sf/editor/AberturaDoDocumento.h"
#include "Sf/editor/CamposDoCabecalho.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/parcelas/GeracaoDeVencimentos.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/ParcelasDoDocumento.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace sf {

namespace buscarpedido {

using sf::leitura::kTolerancia;

using leitura::Nulo;
using leitura::Numero;
using leitura::Texto;
using leitura::Valor;

// DespachoDoPedidoDoTipo picks a row by its position here, so a row inserted or moved sends
// document types down another path. The last flag decides whether the list window offers the
// "Itens marcados" box and whether its answer is remembered.
const DespachoDoPedido kDespacho[] = {
    {CaminhoDoPedido::ProducaoAProduzir, "qryPedProducaoEmAberto", "Pedidos para produção",
     "PedProducaoEmAberto de EdicaoDocFinanceiro", false},
    {CaminhoDoPedido::Expedicao, "qryPedProducaoExpedicao", "Itens produzidos para este cliente",
     "PedVendaEmAberto de EdicaoDocFinanceiro", false},
    {CaminhoDoPedido::PedidosDeVenda, "qryPedVendaEmAberto", "Pedidos em aberto", "PedVendaEmAberto de EdicaoDocFinanceiro", true},
    {CaminhoDoPedido::BaixaDeProducao, "qryPedProducaoBaixa", "Itens em produção", "PedProducaoEmAberto de EdicaoDocFinanceiro",
     false},
    {CaminhoDoPedido::Simplificados, "qryPedidosEmAbertoPG", "Pedidos em aberto", "PedidosEmAberto de EdicaoDocFinanceiro", false},
    {CaminhoDoPedido::PedidosDeCompra, "qryPedidosEmAberto", "Pedidos em aberto", "PedidosEmAberto de EdicaoDocFinanceiro", true},
};

// Column names and titles in this code carry accents, such as "Descrição do produto", so literals
// are decoded as UTF-8. Any other decoding would make findField miss those columns, and Por would
// then skip them silently.
QString U(const char *s) { return QString::fromUtf8(s); }

// The per-window state of the link.
class EstadoDaBusca : public QObject {
public:
    // The object name is the key by which EstadoDaBuscaDe and EstadoLido find this state again.
    // The name has to be the same in all three places, otherwise each call would add a fresh,
    // empty state to the window.
    explicit EstadoDaBusca(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("EstadoDaBuscaDePedido")); }
    // The box's last confirmed answer, offered as its starting value at the next search in the
    // same window.
    bool SomenteItensMarcados = false;
    // The last id handed out, not the next one: NovoIdTemporario increments before returning, so
    // the first id is 1.
    int ProximoIdTemporario = 0;
    // Joins an item to its asset through the number written in the item's ID_TEMP. One item may
    // have several entries with the same id.
    std::vector<DestinoDoBem> Destinos;
};

// Creates the state on first use. The window is its Qt parent and deletes it, so callers keep no
// ownership and must not hold the reference beyond the window's life.
EstadoDaBusca &EstadoDaBuscaDe(TEdicaoDocFinanceiro &e)
{
    // The class declares no Q_OBJECT, so the lookup tells it from other children by name alone.
    // That name must stay unique among the window's direct children, because the result is cast
    // without a further check.
    if (auto *s = e.findChild<EstadoDaBusca *>(QStringLiteral("EstadoDaBuscaDePedido"), Qt::FindDirectChildrenOnly))
        return *s;
    return *new EstadoDaBusca(&e);
}

// The lookup for const callers: it creates nothing and gives null while the window has no state
// yet, which its callers read as no destinations and an unticked box.
const EstadoDaBusca *EstadoLido(const TEdicaoDocFinanceiro &e)
{
    return e.findChild<EstadoDaBusca *>(QStringLiteral("EstadoDaBuscaDePedido"), Qt::FindDirectChildrenOnly);
}

// The list window: the lookup over the open list, several rows at a time, with "Itens marcados".
bool EscolherNaJanela(TEdicaoDocFinanceiro &e, db::Dataset &lista, const DespachoDoPedido &despacho, bool &itensMarcados,
                      std::vector<int> &linhas)
{
    std::unique_ptr<TConsultaTabela> janela = TConsultaTabela::LocalizaTabela(&e, true, lista, U(despacho.Memoria));
    janela->setWindowTitle(U(despacho.Titulo));
    if (janela->grdBase) {
        janela->grdBase->setMultiSelect(true);
        // Shift takes a range, a plain click one row
        janela->grdBase->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // Stays null when the path has no such option or the window has no lower panel. The caller's
    // itensMarcados then comes back unchanged.
    QCheckBox *marcados = nullptr;
    if (despacho.ItensMarcados && janela->pnlInferior) {
        marcados = new QCheckBox(QStringLiteral("Itens marcados"), janela->pnlInferior);
        marcados->setObjectName(QStringLiteral("cbxItensMarcados"));
        marcados->setChecked(itensMarcados);
        marcados->move(1, 0);
        marcados->show();
    }
    // Leaving the window in any way but Ok returns before linhas and itensMarcados are touched, so
    // the caller's values survive a cancel.
    if (ui::runModal(janela.get()) != int(ui::ModalResult::Ok))
        return false;
    linhas.clear();
    // The grid counts rows from 0 and setRecNo, used later by Visitar, counts from 1: grid row 0
    // becomes record 1. Without the shift each pick would land on the row above.
    if (janela->grdBase)
        for (int linha : janela->grdBase->selectedRows())
            linhas.push_back(linha + 1);
    if (marcados)
        itensMarcados = marcados->isChecked();
    return true;
}

// Holds the function that lets the user choose orders. It is one slot for the whole process, not
// one per window, and is returned by reference so that DefinirEscolhaDosPedidos can replace its
// content.
EscolhaDosPedidos &Escolha()
{
    static EscolhaDosPedidos escolha = EscolherNaJanela;
    return escolha;
}

// The asset question of a consumption entry.
RespostaDoBem PerguntarNaJanela(QWidget *dono, int &bem)
{
    QDialog janela(dono);
    janela.setObjectName(QStringLiteral("TPedeBem"));
    janela.setWindowTitle(QStringLiteral("Bem"));
    auto *layout = new QVBoxLayout(&janela);
    auto *form = new QFormLayout;
    auto *numero = new QLineEdit(&janela);
    numero->setObjectName(QStringLiteral("edtNumbem"));
    form->addRow(new QLabel(QStringLiteral("Bem consumidor"), &janela), numero);
    layout->addLayout(form);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &janela);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &janela, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &janela, &QDialog::reject);
    layout->addWidget(botoes);
    const int r = ui::runModal(&janela);
    // Both result vocabularies, ui::ModalResult and QDialog's own codes, are tested here and in
    // the next check, since the buttons end the dialog through accept and reject.
    if (r == int(ui::ModalResult::Cancel) || r == QDialog::Rejected)
        return RespostaDoBem::Cancelar;
    // Any other ending means no asset was named: BuscarPedido goes on without one, whereas
    // Cancelar abandons the whole search.
    if (r != int(ui::ModalResult::Ok) && r != QDialog::Accepted)
        return RespostaDoBem::Nenhum;
    bool ok = false;
    // Blanks around the number are accepted, so " 12 " gives 12. An empty text or "12a" fails the
    // conversion and raises the error below. The question comes before the first write, so the
    // document is untouched at that point.
    bem = numero->text().trimmed().toInt(&ok);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um número inteiro válido").arg(numero->text()));
    return RespostaDoBem::Ok;
}

// The replaceable slot for the asset question, built like Escolha: one per process, starting with
// the dialog above.
PerguntaDoBem &Pergunta()
{
    static PerguntaDoBem pergunta = PerguntarNaJanela;
    return pergunta;
}

// --- Writing into the document.

void Editar(db::Dataset &d)
{
    // Only a browsing dataset is moved to edit. One already inserting or editing keeps its pending
    // row, and a closed one is left closed.
    if (d.state() == db::DatasetState::Browse)
        d.edit();
}

// A column of the document, when the document has it.
void Por(db::Dataset &d, const char *coluna, const QVariant &v)
{
    // The column is looked up before Editar, so a name the document lacks does not even put the
    // row in edit mode. This lets the fill routines write one set of columns to document kinds
    // with different tables; a misspelt name also passes without a sign.
    db::Field *f = d.findField(U(coluna));
    if (!f)
        return;
    Editar(d);
    f->setValue(v);
}

QVariant Arred(double v) { return Arredondar(v); }

// Leftovers of floating-point arithmetic within the tolerance count as zero. A negative value is
// never greater, so callers that must keep negatives pass the absolute value.
bool Maior(double v) { return v > kTolerancia; }

// A field's validation taken off for a scope.
class SemValidacao {
public:
    // A null dataset or a missing column turns the guard into one that does nothing, so callers
    // need no check of their own.
    SemValidacao(db::Dataset *d, const char *coluna) : campo_(d ? d->findField(U(coluna)) : nullptr)
    {
        if (campo_) {
            // The handler has to be saved before it is cleared, because the destructor can give
            // back only what was stored here.
            guardado_ = campo_->onValidate.handler();
            campo_->onValidate.clear();
        }
    }
    ~SemValidacao()
    {
        // Runs on normal exit and during an exception alike. The field must therefore outlive the
        // guard.
        if (campo_)
            campo_->onValidate.set(guardado_);
    }
    // A copy would put the handler back when it ended, while the first guard was still meant to
    // hold the validation off.
    SemValidacao(const SemValidacao &) = delete;
    SemValidacao &operator=(const SemValidacao &) = delete;

private:
    db::Field *campo_;
    db::Event<db::Field &>::Handler guardado_;
};

// Builds a read-only query on the company connection and returns it unopened. Callers bind the
// parameters first and open it afterwards; the unique_ptr ends its life with the calling scope.
std::unique_ptr<db::Dataset> ConsultaNomeada(const QString &nome, const QString &sql)
{
    auto d = std::make_unique<db::Dataset>(nome);
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&ModuloDados->Empresa);
    d->setSql(sql);
    return d;
}

// Binds each name and value of a condition. The query must already contain the condition's text,
// and this must run before open, since the SQL carries only the placeholders.
void Vincular(db::Dataset &d, const CondicaoDaSelecao &c)
{
    for (const auto &[nome, valor] : c.Parametros)
        d.paramByName(nome).setValue(valor);
}

// A missing dataset and a closed one both give null, so callers have one test for a document kind
// that does not keep that table.
db::Dataset *Aberto(TEdicaoDocFinanceiro &e, const char *componente)
{
    db::Dataset *d = e.Conjunto(U(componente));
    return d && d->isActive() ? d : nullptr;
}

void ApagarLinhas(db::Dataset &d)
{
    // A pending edit or a row not yet posted is dropped first, so that the loop deletes from a
    // settled dataset.
    if (d.isEditing())
        d.cancel();
    // Going back to the first row at each turn avoids relying on where the cursor stands after a
    // removal. The loop ends when the dataset is empty; an exception from a removal goes to the
    // caller.
    while (!d.isEmpty()) {
        d.first();
        d.remove();
    }
}

// The document as it stood before the fill: every open dataset of the window, the running item
// totals and the link's own state; put back when the fill fails.
class CopiaDoDocumento {
public:
    // The comma expression makes TomarFotoAdiada run just before ValoresAnterioresDoItem is
    // copied. The static_cast copies only the MembrosDosTributos part of the window, and the last
    // two values come from the search state, which is created here if the window has none.
    explicit CopiaDoDocumento(TEdicaoDocFinanceiro &e)
        : e_(e), membros_(static_cast<const MembrosDosTributos &>(e)), anteriores_((e.TomarFotoAdiada(), e.ValoresAnterioresDoItem)),
          avisadas_(e.RetencoesQuitadasAvisadas), estado_(EstadoDaBuscaDe(e).ProximoIdTemporario), destinos_(EstadoDaBuscaDe(e).Destinos)
    {
        // Copied before the plan's datasets so that it stands first in copias_, the order in which
        // Restaurar works.
        copiar(&e.TabelaEdicao);
        // Components reported by Adiado are passed over. The plan may name the same dataset twice
        // or one that is closed, as copiar ignores both.
        for (const ConjuntoCriado &c : e.Plano())
            if (!e.Adiado(c.Componente))
                copiar(e.Conjunto(c.Componente));
    }
    // Puts rows back first and plain members after, so values changed while the rows are being
    // restored are overwritten too. SomenteItensMarcados is not part of the copy: the user's
    // answer to the box stays even when the fill fails.
    void Restaurar()
    {
        // The item hooks and the aggregates are held while snapshots go in, so they do not react
        // to a half-restored document. The counter must return to its earlier value on both ways
        // out, or the hooks would stay suspended for the rest of the window's life.
        ++e_.GanchosDosItensSuspensos;
        e_.DesabilitarAgregados();
        try {
            // the master first: a detail following its row is put back after it
            for (auto &[d, copia] : copias_)
                if (d->isActive())
                    d->restore(*copia);
        } catch (...) {
            e_.ReabilitarAgregados(false);
            --e_.GanchosDosItensSuspensos;
            throw;
        }
        e_.ReabilitarAgregados(false);
        --e_.GanchosDosItensSuspensos;
        static_cast<MembrosDosTributos &>(e_) = membros_;
        e_.ValoresAnterioresDoItem = anteriores_;
        e_.RetencoesQuitadasAvisadas = avisadas_;
        EstadoDaBuscaDe(e_).ProximoIdTemporario = estado_;
        EstadoDaBuscaDe(e_).Destinos = destinos_;
    }

private:
    // Snapshots one dataset once. Null and closed ones are ignored, and one already copied is not
    // taken again, which leaves its place in the restore order as it was.
    void copiar(db::Dataset *d)
    {
        if (!d || !d->isActive())
            return;
        for (const auto &c : copias_)
            if (c.first == d)
                return;
        copias_.emplace_back(d, d->snapshot());
    }
    TEdicaoDocFinanceiro &e_;
    // Pairs a dataset owned by the window with its snapshot, in the order of restoring.
    std::vector<std::pair<db::Dataset *, std::shared_ptr<db::Dataset::Snapshot>>> copias_;
    MembrosDosTributos membros_;
    ValoresDoItem anteriores_;
    QStringList avisadas_;
    // Holds the saved ProximoIdTemporario, so ids handed out during a failed fill are used again.
    int estado_;
    std::vector<DestinoDoBem> destinos_;
};

// The displays of the changed datasets held while the fill runs.
class TelasSuspensas {
public:
    // Null and closed datasets are ignored, so the result of a lookup can be passed straight in.
    // The dataset passed first has a special role in the destructor.
    void Suspender(db::Dataset *d)
    {
        if (d && d->isActive()) {
            d->disableControls();
            conjuntos_.push_back(d);
        }
    }
    ~TelasSuspensas()
    {
        // Each dataset but the first goes back to its first row before it is shown again; the
        // first keeps its position. BuscarPedido suspends the master first for that reason.
        // Datasets still being edited are not moved, as that would disturb the pending row.
        for (db::Dataset *d : conjuntos_) {
            // A destructor that lets an exception out ends the program, and this one also runs
            // while another exception unwinds. Swallowing it here also guarantees that
            // enableControls follows for this dataset and the rest.
            try {
                if (d->isActive() && d != conjuntos_.front() && !d->isEditing())
                    d->first();
            } catch (...) {
            }
            d->enableControls();
        }
    }

private:
    // A dataset suspended twice is listed twice, which keeps the calls to disableControls and
    // enableControls balanced.
    std::vector<db::Dataset *> conjuntos_;
};

bool GuiaVisivel(TEdicaoDocFinanceiro &e, QWidget *guia)
{
    if (!guia || !e.pgcInfo)
        return false;
    // indexOf gives -1 for a page that is not in the tab control, and such a page counts as not
    // visible.
    const int i = e.pgcInfo->indexOf(guia);
    return i >= 0 && e.pgcInfo->isTabVisible(i);
}

// Sets the server's date only when the document has no issue date. It has to run before the orders
// are merged, because due dates are moved by the days up to DATAEMI. The header is left in edit
// mode either way.
void DataDeEmissao(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    Editar(m);
    if (Texto(m, "DATAEMI").trimmed().isEmpty())
        Por(m, "DATAEMI", ModuloDados->ObterDataServidor());
}

// Counts whole days and ignores the time of day: from the 10th to the 15th gives 5, and an issue
// date before the base gives a negative number. If either date is missing the result is 0, so due
// dates stay where they were.
int DiasEntre(const QDate &de, const QDateTime &ate)
{
    if (!de.isValid() || !ate.isValid())
        return 0;
    return int(de.daysTo(ate.date()));
}

// The item, appended and filled under the item contract.
void NovoItem(TEdicaoDocFinanceiro &e, const std::function<void(db::Dataset &)> &preencher)
{
    e.AlterarItemDoDocumento(true, preencher);
}

// The same-named user fields of the order into the document's.
void CopiarCamposDoPedido(TEdicaoDocFinanceiro &e, const QVariant &pedido)
{
    db::Dataset *destino = Aberto(e, "qryDocrecVendaX");
    if (!destino)
        return;
    auto x = ConsultaNomeada(QStringLiteral("qryPedVendaX"), QStringLiteral("select * from PedVendaX where NUMPEDX = :NUMPED"));
    x->paramByName(QStringLiteral("NUMPED")).setValue(pedido);
    x->open();
    if (x->isEmpty())
        return;
    for (int i = 0; i < x->fieldCount(); ++i) {
        const db::Field &f = x->field(i);
        // NUMPEDX is the order's own key; copying it would put the order's number in a key column
        // of the document.
        if (f.fieldName().compare(QStringLiteral("NUMPEDX"), Qt::CaseInsensitive) == 0)
            continue;
        db::Field *alvo = destino->findField(f.fieldName());
        if (!alvo)
            continue;
        // The destination row is appended only when the first shared column turns up, so an order
        // with no column in common leaves no empty row. After the append the dataset is in an
        // editing state, and further columns go to the same row. The row is not posted here.
        if (destino->isEmpty() && !destino->isEditing())
            destino->append();
        else
            Editar(*destino);
        alvo->setValue(f.value());
    }
}

// The colour and the characteristics of the order item.
void CopiarCor(TEdicaoDocFinanceiro &e, db::Dataset &item, db::Dataset &linha)
{
    CopiarCorECaracteristicasDoPedido(e, item, linha);
}

// --- Purchase orders.

QString CondicaoDeCompra(int tipo)
{
    // The list and the stock item query both use this condition, so what the user sees in the list
    // is filtered like what is read afterwards. The text relies on the table being reachable under
    // the name Ref in both.
    switch (tipo) {
    case 47: return QStringLiteral("(Ref.Tipo='G' or Ref.Tipo='S')");
    case 4: return QStringLiteral("(Ref.Tipo='S' or Ref.EntradaComoServico='S')");
    case 5: return QStringLiteral("Ref.Tipo='S'");
    default: return QStringLiteral("Ref.Tipo='G'");
    }
}

QString CondicaoDeVenda(TEdicaoDocFinanceiro &e)
{
    // Shared by the sales list and the sales item query, which must agree on the product kinds.
    // The type tests come first, so the composition option has no effect on types 1, 2 and 42.
    const int tipo = e.TipoDocumento();
    if (tipo == 1 || tipo == 2)
        return QStringLiteral("Ref.Tipo='S'");
    if (tipo == 42)
        return QStringLiteral("(Ref.Tipo='S' or Ref.Tipo='G')");
    if (e.Estado.Parametros.UsarComposicaoProduto)
        return QStringLiteral("Ref.Tipo in ('G','C')");
    return QStringLiteral("Ref.Tipo='G'");
}

// Gives one row per attended item, with the order's header columns repeated on each. The aliases
// are a contract: the fill routines read "Pedido", "Entrada", "Data base dos vencimentos" and the
// others by these names. Stock orders are listed while there is quantity to deliver or invoice,
// and service orders while their value exceeds what was delivered. The caller must bind
// FORNECEDOR.
QString ListaDeCompra(int tipo, bool autorizacao)
{
    return QStringLiteral(
               "select p.NUMPED as Pedido, a.NUMREF as Produto, Ref.Ident as [Descrição do produto], a.[Qtde pedida], "
               "case when coalesce(p.Tipo, 'Estoque') = 'Estoque' then p.PAGAR else a.[Valor total] end as [Valor total], "
               "a.[Qtde faturada], a.[Qtde entregue], "
               "case when a.[Qtde pedida] > 0 then p.PAGAR / a.[Qtde pedida] * a.[Qtde faturada] else 0 end as [Valor faturado], "
               "case when a.[Qtde pedida] > 0 then p.PAGAR / a.[Qtde pedida] * a.[Qtde entregue] else 0 end as [Valor entregue], "
               "a.[Qtde a faturar] as [A faturar], a.[Qtde a entregar] as [A entregar], a.ENTREGA as [Data de Entrega], "
               "p.LOCAL as Local, l.DESCLOC as [Descrição do local], p.OPERACAO as [Operação], p.OBS as [Histórico], "
               "p.[Observação] as [Observação], p.FRETE as Frete, p.DESCONTO as Desconto, p.OUTROS as Outros, "
               "p.VALOR as Entrada, p.DATAVENC as [Vencimento entrada], "
               "case when p.SITPGTO = 'Q' then 'Sim' else 'Não' end as [A vista], "
               "case when p.BASEVENC = '2' then p.ENTREGA else p.DATAEMI end as [Data base dos vencimentos], "
               "p.TOTITENS, a.COMPLEMENT as Complement, l.FILIAL as Filial, p.Comprador, p.PEDFOR, "
               "coalesce(p.Tipo, 'Estoque') as Tipo "
               "from PEDIDO p inner join PEDIDOATD a on a.NUMPED = p.NUMPED inner join Ref on Ref.NUMREF = a.NUMREF "
               "left join LOCAL l on l.LOCAL = p.LOCAL "
               "where p.SITPED = 'A' and coalesce(p.eSimplificado, 'N') = 'N' and %1 and p.FORNECEDOR = :FORNECEDOR %2 "
               "and ((coalesce(p.Tipo, 'Estoque') = 'Estoque' and (a.[Qtde a entregar] > 0 or a.[Qtde a faturar] > 0)) "
               "or (upper(p.Tipo) = 'OS' and a.[Valor total] > a.[Valor entregue])) "
               "order by p.NUMPED, a.ID_ITEM")
        .arg(CondicaoDeCompra(tipo),
             autorizacao ? QStringLiteral("and coalesce(p.Autorizado, 'N') = 'S'") : QString());
}

// Attended quantities are summed per order, product and complement, so order lines sharing those
// three all carry the same sum. QuantidadesRestantes later consumes it line by line. Blank and
// null complements are joined as equal, and an item without a location takes the order's.
QString ItensDeCompra(int tipo, const QString &selecao)
{
    // what the entries attended of each product and complement of the order
    return QStringLiteral(
               "select i.*, coalesce(s.Entregue, 0) as [Qtde entregue], coalesce(s.ValorEntregue, 0) as [Valor entregue], "
               "coalesce(s.Entregue, 0) as [Qtde faturada], coalesce(i.LOCALIT, p.LOCAL) as LocalDoItem, i.Valor as Saldo "
               "from Pedidoit i inner join Ref on Ref.NUMREF = i.NUMREF inner join PEDIDO p on p.NUMPED = i.NUMPED "
               "left join (select NUMPED, NUMREF, coalesce(COMPLEMENT, '') as COMPLEMENT, sum([Qtde entregue]) as Entregue, "
               "sum([Valor entregue]) as ValorEntregue from PEDIDOATD group by NUMPED, NUMREF, coalesce(COMPLEMENT, '')) s "
               "on s.NUMPED = i.NUMPED and s.NUMREF = i.NUMREF and s.COMPLEMENT = coalesce(i.COMPLEMENT, '') "
               "where %1 and %2 order by i.ENTREGA, i.ID_ITEM")
        .arg(CondicaoDeCompra(tipo), selecao);
}

QString ItensDeCompraOS(const QString &selecao)
{
    // Joins the lines of one order, product and location into one row, identified by its smallest
    // ID_ITEM. Saldo is what remains in money: totals of 300 and 200 with 100 delivered on the
    // first give 400. No quantity is selected, as PreencherDeCompra sets it to 1.
    return QStringLiteral(
               "select i.NUMPED, i.NUMREF, min(i.ID_ITEM) as ID_ITEM, coalesce(i.LOCALIT, p.LOCAL) as LocalDoItem, "
               "sum(a.[Valor total]) - sum(a.[Valor entregue]) as Saldo, sum(a.[Valor total]) as [Valor total], "
               "sum(coalesce(i.IPI, 0)) as IPI, sum(coalesce(i.ISS, 0)) as ISS, sum(coalesce(i.IRRF, 0)) as IRRF, "
               "sum(coalesce(i.BaseSegSocial, 0)) as BaseSegSocial, sum(coalesce(i.ValorSegSocial, 0)) as ValorSegSocial "
               "from Pedidoit i inner join Ref on Ref.NUMREF = i.NUMREF inner join PEDIDO p on p.NUMPED = i.NUMPED "
               "inner join PEDIDOATD a on a.ID_ITEM = i.ID_ITEM "
               "where Ref.Tipo = 'S' and %1 "
               "group by i.NUMPED, i.NUMREF, coalesce(i.LOCALIT, p.LOCAL) order by min(i.ID_ITEM)")
        .arg(selecao);
}

// The purchase and sales paths use Linhas, with order, product and complement; the production
// paths use Ids. Visitar fills only the part whose column names it receives.
struct Escolhidas {
    std::vector<LinhaEscolhida> Linhas;
    QList<int> Ids;
};

// Collects the keys of the picked rows and, as a lasting effect, leaves the list on the last one.
// The fill routines then take the header data from that row, so with several orders the last
// picked supplies location, history and the like. A null column name skips that part.
Escolhidas Visitar(db::Dataset &lista, const std::vector<int> &linhas, const char *pedido, const char *produto,
                   const char *complemento, const char *item)
{
    Escolhidas r;
    for (int n : linhas) {
        lista.setRecNo(n);
        if (pedido)
            r.Linhas.push_back({Valor(lista, pedido), produto ? Valor(lista, produto) : QVariant(),
                                complemento ? Texto(lista, complemento) : QString()});
        if (item)
            r.Ids.push_back(int(Numero(lista, item)));
    }
    return r;
}

// The merged categories in place of the document's.
void GravarCategoriasDaFusao(TEdicaoDocFinanceiro &e, const FusaoDaExpedicao &f)
{
    if (db::Dataset *categorias = Aberto(e, "qryDocpagev")) {
        // The document's own rows go even when the merge brought no category, so the result does
        // not mix two sources.
        ApagarLinhas(*categorias);
        for (const auto &[conta, valor] : f.Categorias) {
            categorias->append();
            Por(*categorias, "CONTAEV", conta);
            Por(*categorias, "VALOR", Arred(valor));
            categorias->post();
        }
    }
}

// The merged sellers in place of the document's, when the document keeps sellers.
void GravarVendedoresDaFusao(db::Dataset *vendedores, const FusaoDaExpedicao &f)
{
    // Null stands for a document that keeps no sellers, and nothing is erased in that case.
    if (vendedores) {
        ApagarLinhas(*vendedores);
        for (const FusaoDaExpedicao::Vendedor &v : f.Vendedores) {
            vendedores->append();
            Por(*vendedores, "Vendedor", v.Codigo);
            // A share of practically zero leaves the column unset. The absolute value lets a
            // negative share through.
            if (Maior(std::abs(v.Participacao)))
                Por(*vendedores, "Participação", v.Participacao);
            if (!v.Observacoes.isEmpty())
                Por(*vendedores, "Observação", v.Observacoes.join(QStringLiteral("; ")));
            vendedores->post();
        }
    }
}

// The category and cost-centre lines follow the document's value.
void RatearClassificacaoPeloValor(TEdicaoDocFinanceiro &e)
{
    // The value is read at the time of the call, so this must come after the header amounts and
    // the lines are written. Tables without rows are passed over, as there is nothing to spread
    // the value on.
    const double total = Numero(e.TabelaEdicao, "VALORLCTO");
    for (const char *nome : {"qryDocpagev", "qryDocpagcc"})
        if (db::Dataset *d = Aberto(e, nome); d && !d->isEmpty())
            RatearValorDoDocumento(e, total, *d);
}

// The financial data of the distinct orders chosen, each read once from its first chosen row and
// summed: freight, discount, expenses, insurance, the entries and instalments merged by due date
// (pending ones moved by the days from the order's base date to the issue date, unless its dates
// are fixed), categories, cost centres and sellers. The list is left on the last row visited.
void CopiarFinanceiroDosPedidos(TEdicaoDocFinanceiro &e, db::Dataset &lista, const std::vector<int> &linhas, bool venda)
{
    db::Dataset &m = e.TabelaEdicao;
    // Remembers the row left by Visitar, because the loops below move the list.
    const int ultima = lista.recNo();
    std::vector<std::pair<QVariant, int>> pedidos;
    for (int n : linhas) {
        lista.setRecNo(n);
        const QVariant pedido = Valor(lista, "Pedido");
        // The list has a row per item, with header amounts repeated. An order picked through three
        // rows with freight 50 must add 50, not 150, so only its first row counts. Orders keep the
        // sequence of picking, and the first one supplies the document's entry.
        if (std::none_of(pedidos.begin(), pedidos.end(), [&](const auto &p) { return p.first == pedido; }))
            pedidos.emplace_back(pedido, n);
    }
    // A closed instalment table is treated like a missing one: instalments are then neither read
    // from the orders nor written.
    db::Dataset *parcelas = e.Vencimentos();
    if (parcelas && !parcelas->isActive())
        parcelas = nullptr;
    db::Dataset *vendedores = venda ? Aberto(e, "qryDocrecvnd") : nullptr;
    const QDateTime emissao = m.fieldByName(QStringLiteral("DATAEMI")).asDateTime();
    const QString tabela = venda ? QStringLiteral("PEDVENDA") : QStringLiteral("PEDIDO");
    FusaoDaExpedicao f;
    for (const auto &[pedido, linha] : pedidos) {
        lista.setRecNo(linha);
        f.Frete += Numero(lista, "Frete");
        f.Desconto += Numero(lista, "Desconto");
        // The two lists name the same kind of amount differently, so the column depends on the
        // side.
        f.Despesas += Numero(lista, venda ? "Despesas" : "Outros");
        if (venda)
            f.Seguro += Numero(lista, "Seguro");
        // The purchase list has no VencimentoFixo column, and the short circuit keeps it from
        // being read there: purchase dates can be moved in all cases.
        const bool movel = !venda || Texto(lista, "VencimentoFixo").trimmed().toUpper() != u"S";
        const int dias = movel ? DiasEntre(Valor(lista, "Data base dos vencimentos").toDate(), emissao) : 0;
        // Shifts pending dates only. With a base on the 10th and issue on the 15th, a pending due
        // date on the 20th becomes the 25th, while one marked "Q" stays on the 20th. A missing
        // date stays missing.
        const auto mover = [dias](const QString &situacao, const QDate &data) {
            return situacao == u"P" && data.isValid() ? data.addDays(dias) : data;
        };
        const QString aVista = Texto(lista, "A vista") == u"Sim" ? QStringLiteral("Q") : QStringLiteral("P");
        // Called for each order, even with a zero entry: the first call secures the element that
        // Vencimentos puts at the head and that becomes the header's entry.
        f.SomarEntrada(aVista, mover(aVista, Valor(lista, "Vencimento entrada").toDate()), Numero(lista, "Entrada"));
        if (parcelas) {
            auto vc = ConsultaNomeada(QStringLiteral("qryPedidovc"),
                               venda ? QStringLiteral("select DATAVENC, VALOR, CODDOC, NUMDOC, SERDOC, Sitpgto, HISTORICO, banco "
                                                      "from PEDVENDAVC where NUMPED = :NUMPED order by DATAVENC, Id_vc")
                                     : QStringLiteral("select DATAVENC, VALOR from PEDIDOVC where NUMPED = :NUMPED order by DATAVENC, id"));
            vc->paramByName(QStringLiteral("NUMPED")).setValue(pedido);
            vc->open();
            for (vc->first(); !vc->eof(); vc->next()) {
                QString situacao = Texto(*vc, "Sitpgto").trimmed().toUpper();
                // A blank situation counts as pending, which also makes its due date movable.
                if (situacao.isEmpty())
                    situacao = QStringLiteral("P");
                f.SomarParcela(situacao, mover(situacao, Valor(*vc, "DATAVENC").toDate()), Texto(*vc, "CODDOC"),
                               Texto(*vc, "SERDOC"), Valor(*vc, "NUMDOC"), Numero(*vc, "VALOR"), Valor(*vc, "banco"),
                               Valor(*vc, "HISTORICO"));
            }
        }
        // The child tables are named after the order table, so PEDVENDA leads to PEDVENDAEV and
        // PEDVENDACC, and PEDIDO to PEDIDOEV and PEDIDOCC.
        auto ev = ConsultaNomeada(QStringLiteral("qryPedidoev"), QStringLiteral("select CONTAEV, VALOR from %1EV where NUMPED = :NUMPED").arg(tabela));
        ev->paramByName(QStringLiteral("NUMPED")).setValue(pedido);
        ev->open();
        for (ev->first(); !ev->eof(); ev->next())
            f.SomarCategoria(Texto(*ev, "CONTAEV"), Numero(*ev, "VALOR"));
        // Obra is selected for purchases only. For sales the merge gets an empty value in its
        // place, so lines are then joined by category and cost centre alone.
        auto cc = ConsultaNomeada(QStringLiteral("qryPedidocc"),
                           QStringLiteral("select CONTAEV, CONTACC, VALOR%2 from %1CC where NUMPED = :NUMPED")
                               .arg(tabela, venda ? QString() : QStringLiteral(", Obra")));
        cc->paramByName(QStringLiteral("NUMPED")).setValue(pedido);
        cc->open();
        for (cc->first(); !cc->eof(); cc->next())
            f.SomarCentro(Texto(*cc, "CONTAEV"), Texto(*cc, "CONTACC"), Numero(*cc, "VALOR"), venda ? QVariant() : Valor(*cc, "Obra"));
        if (vendedores) {
            auto vnd = ConsultaNomeada(QStringLiteral("qryPedVendaVnd"),
                                QStringLiteral("select Vendedor, [Participação], [Observação] from PedVendaVnd where NUMPED = :NUMPED order by Id_item"));
            vnd->paramByName(QStringLiteral("NUMPED")).setValue(pedido);
            vnd->open();
            for (vnd->first(); !vnd->eof(); vnd->next())
                f.SomarVendedor(int(Numero(*vnd, "Vendedor")), Numero(*vnd, "Participação"), Texto(*vnd, "Observação"));
        }
    }
    lista.setRecNo(ultima);

    // When freight is kept per item in a sale, PreencherDeVenda has written it on the items;
    // writing it here as well would count it twice.
    if ((!venda || !e.Estado.Parametros.UsarFretePorItem) && Maior(f.Frete))
        Por(m, "FRETE", Arred(f.Frete));
    // A zero sum is not written, so an amount already in the document stays. The same holds for
    // expenses and insurance below.
    if (Maior(f.Desconto))
        Por(m, "DESCINC", Arred(f.Desconto));
    if (Maior(f.Despesas))
        Por(m, "DESPESAS", Arred(f.Despesas));
    if (venda && Maior(f.Seguro))
        Por(m, "SEGURO", Arred(f.Seguro));
    if (parcelas) {
        ApagarLinhas(*parcelas);
        // The first element of Vencimentos is the down payment and belongs to the header columns.
        // The others become rows of the instalment table.
        bool entrada = true;
        for (const FusaoDaExpedicao::Vencimento &v : f.Vencimentos()) {
            if (entrada) {
                Por(m, "VALOR", Arred(v.Valor));
                // An invalid date is stored as null instead of being handed to the field as it is.
                Por(m, "DATAVENC", v.Data.isValid() ? QVariant(v.Data) : QVariant());
                Por(m, "SITPGTO", v.Situacao);
                entrada = false;
                continue;
            }
            parcelas->append();
            Por(*parcelas, "DATAVENC", v.Data);
            Por(*parcelas, "VALOR", Arred(v.Valor));
            Por(*parcelas, "SITPGTO", v.Situacao);
            // The purchase query reads only date and value, so the document, bank and history
            // columns have nothing to receive on that side.
            if (venda) {
                Por(*parcelas, "CODDOC", v.Documento.isEmpty() ? QVariant() : QVariant(v.Documento));
                Por(*parcelas, "NUMDOC", v.Numero);
                Por(*parcelas, "banco", v.Banco);
                Por(*parcelas, "Historico", v.Historico);
            }
            parcelas->post();
        }
    }
    GravarCategoriasDaFusao(e, f);
    if (db::Dataset *centros = Aberto(e, "qryDocpagcc")) {
        ApagarLinhas(*centros);
        for (const FusaoDaExpedicao::Centro &c : f.Centros) {
            centros->append();
            // A cost centre without a category leaves the column unset instead of storing a blank
            // text.
            if (!c.Conta.trimmed().isEmpty())
                Por(*centros, "CONTAEV", c.Conta);
            Por(*centros, "CONTACC", c.CentroDeCusto);
            Por(*centros, "VALOR", Arred(c.Valor));
            if (!c.Obra.isNull())
                Por(*centros, "Obra", c.Obra);
            centros->post();
        }
    }
    AlternarAbaClassificacao(e);
    GravarVendedoresDaFusao(vendedores, f);
    // Comes after both classification tables have been rewritten, since it spreads VALORLCTO over
    // the rows it finds there.
    RatearClassificacaoPeloValor(e);
    if (parcelas)
        GerarVencimentos(e, false);
}

// Order of work: header from the list's current row, items still open, then the financial merge.
// Location is the exception in the header: the document's own is kept if it has one. When bem
// holds a value, each item created is tied to that asset through a temporary id.
void PreencherDeCompra(TEdicaoDocFinanceiro &e, db::Dataset &lista, const std::vector<int> &linhas, const Escolhidas &escolhidas,
                       bool marcados, std::optional<int> bem)
{
    db::Dataset &m = e.TabelaEdicao;
    const int tipo = e.TipoDocumento();
    const QVariant pedido = Valor(lista, "Pedido");
    DataDeEmissao(e);
    if (Texto(m, "LOCAL").trimmed().isEmpty())
        Por(m, "LOCAL", Valor(lista, "Local"));
    {
        auto obra = ConsultaNomeada(QStringLiteral("qryBuscarObraDoPedido"), QStringLiteral("select Obra from PEDIDO where NUMPED = :NUMPED"));
        obra->paramByName(QStringLiteral("NUMPED")).setValue(pedido);
        obra->open();
        if (!obra->isEmpty() && !obra->field(0).isNull())
            Por(m, "Obra", obra->field(0).value());
    }
    if (tipo == 4)
        Por(m, "Contrato", Valor(lista, "PEDFOR"));
    db::Dataset *parcelas = e.Vencimentos();
    // Doubles as a test of the document kind: OPERACAO is copied only where instalments are kept.
    if (parcelas && !parcelas->isActive())
        parcelas = nullptr;
    if (parcelas)
        Por(m, "OPERACAO", Valor(lista, "Operação"));
    Por(m, "HISTORICO", Valor(lista, "Histórico"));
    Por(m, "OBSERVACAO", Valor(lista, "Observação"));
    if (Numero(lista, "Comprador") > 0)
        Por(m, "Comprador", Valor(lista, "Comprador"));

    // Decided once, from the row the list stands on, and then applied to the whole selection.
    const bool os = Texto(lista, "Tipo").trimmed().toUpper() == u"OS";
    // With the box ticked the condition names order, product and complement of each picked row;
    // without it, only the orders, so all their items that match the product kind are brought in.
    const CondicaoDaSelecao sel = MontarCondicaoDaSelecao(escolhidas.Linhas, marcados, QStringLiteral("i.NUMPED"),
                                                         QStringLiteral("i.NUMREF"), QStringLiteral("i.COMPLEMENT"));
    auto itens = ConsultaNomeada(QStringLiteral("qryPedidoit"), os ? ItensDeCompraOS(sel.Texto) : ItensDeCompra(tipo, sel.Texto));
    Vincular(*itens, sel);
    itens->open();

    std::vector<double> quantidades;
    if (!os) {
        // The quantities are computed in a first pass over the whole result, since what was
        // attended has to be spread over several lines. They are matched to the rows by position,
        // so both passes must read the same open query in the same order.
        std::vector<LinhaDoPedido> lidas;
        for (itens->first(); !itens->eof(); itens->next())
            lidas.push_back({Valor(*itens, "NUMREF"), Texto(*itens, "COMPLEMENT"), Numero(*itens, "QTDE"),
                             Numero(*itens, "Qtde entregue"), Numero(*itens, "Qtde faturada")});
        quantidades = QuantidadesRestantes(tipo, lidas);
    }
    // "C" holds for a document without CODFIS. With one, the code's own APLICACAO takes its place
    // on each item.
    QString aplicacao = QStringLiteral("C");
    if (!Texto(m, "CODFIS").trimmed().isEmpty())
        aplicacao = leitura::PrimeiroValor(QStringLiteral("select APLICACAO from CODFIS where CODFIS = :C"), {Valor(m, "CODFIS")})
                        .toString()
                        .toUpper();
    const QString filialDoDocumento = BuscarFilialDoLocal(Texto(m, "LOCAL"));
    EstadoDaBusca &estado = EstadoDaBuscaDe(e);
    db::Dataset *item = e.ItensDoDocumento();
    int n = 0;
    // The counter advances in the loop header, so it stays level with the rows even when an
    // attended item is skipped by continue.
    for (itens->first(); !itens->eof(); itens->next(), ++n) {
        // A service is entered as quantity 1 while there is balance, with the balance as its
        // value. When nothing is left it gets 0 and is skipped, like a stock item with no
        // remaining quantity.
        const double qtde = os ? (Maior(Numero(*itens, "Saldo")) ? 1.0 : 0.0) : quantidades[size_t(n)];
        if (!Maior(qtde))
            continue;
        const db::Dataset &l = *itens;
        NovoItem(e, [&](db::Dataset &d) {
            {
                // The product goes in with its validation held off. The inner block ends right
                // after it, so the fields written next are no longer covered.
                SemValidacao semProduto(&d, "NUMREF");
                Por(d, "NUMREF", Valor(l, "NUMREF"));
            }
            Por(d, "QTDE", qtde);
            // The item keeps its own location only if that belongs to the same branch as the
            // document's; otherwise LOCALIT is not written.
            if (e.Estado.Parametros.UsarLocalPorItem && BuscarFilialDoLocal(Texto(l, "LocalDoItem")) == filialDoDocumento)
                Por(d, "LOCALIT", Valor(l, "LocalDoItem"));
            if (l.findField(QStringLiteral("Obra")) && !Nulo(l, "Obra"))
                Por(d, "Obra", Valor(l, "Obra"));
            CopiarCor(e, d, *itens);
            Por(d, "Aplicação", aplicacao);
            if (os) {
                // a service order's item carries what is left of its value, its taxes scaled to it
                const double saldo = Numero(l, "Saldo"), total = Numero(l, "Valor total");
                // The share still open scales the taxes of the whole order: with a balance of 400
                // out of 500 the factor is 0.8, and an IPI of 50 becomes 40. A total of zero gives
                // factor 0, which avoids the division.
                const double fator = total > kTolerancia ? saldo / total : 0.0;
                Por(d, "VALOR", saldo);
                if (tipo == 4) {
                    Por(d, "ValorBrutoSV", saldo);
                    Por(d, "DescontoSV", 0);
                }
                Por(d, "Id_ItemPedidoIt", Valor(l, "ID_ITEM"));
                Por(d, "IPI", Numero(l, "IPI") * fator);
                if (tipo == 4)
                    for (const char *c : {"ISS", "IRRF", "BaseSegSocial", "ValorSegSocial"})
                        Por(d, c, Numero(l, c) * fator);
            } else {
                Por(d, "VALOR", Valor(l, "Valor"));
                if (!Nulo(l, "DescontoItem"))
                    Por(d, "DescontoItem", Valor(l, "DescontoItem"));
                if (tipo == 4) {
                    Por(d, "ValorBrutoSV", Valor(l, "Valor"));
                    Por(d, "DescontoSV", 0);
                }
                Por(d, "COMPLEMENT", Valor(l, "COMPLEMENT"));
                Por(d, "Complemento", Valor(l, "Complemento"));
                Por(d, "Id_ItemPedidoIt", Valor(l, "ID_ITEM"));
                // A tax that is null in the order is not written, so the item keeps whatever it
                // had for it. The taxes for type 4 below follow the same rule.
                if (!Nulo(l, "IPI"))
                    Por(d, "IPI", Valor(l, "IPI"));
                if (tipo == 4)
                    for (const char *c : {"ISS", "IRRF", "BaseSegSocial", "ValorSegSocial"})
                        if (!Nulo(l, c))
                            Por(d, c, Valor(l, c));
            }
            Por(d, "PEDIDO", Valor(l, "NUMPED"));
            // Each item gets its own id, and the same number goes into ID_TEMP and into the
            // destination list. The full quantity goes to the one asset given. If the fill fails,
            // CopiaDoDocumento takes both the list and the counter back.
            if (bem) {
                const int temporario = NovoIdTemporario(e);
                Por(d, "ID_TEMP", temporario);
                estado.Destinos.push_back({temporario, *bem, qtde});
            }
        });
    }
    Q_UNUSED(item);
    e.dbgDocfinitExit(nullptr);

    if (PersonalizacaoCliente12()) {
        const CondicaoDaSelecao s = MontarCondicaoDaSelecao(escolhidas.Linhas, marcados, QStringLiteral("i.NUMPED"),
                                                           QStringLiteral("i.NUMREF"), QStringLiteral("i.COMPLEMENT"));
        auto a = ConsultaNomeada(QStringLiteral("qryBuscarAutorizadorDoMapa"),
                          QStringLiteral("select distinct m.Autorizador from Pedidoit i inner join MapcotIt mi on mi.Id_MapcotIt = i.NUMMAPIT "
                                         "inner join MAPCOT m on m.NUMMAP = mi.NUMMAP where ")
                              + s.Texto);
        Vincular(*a, s);
        try {
            a->open();
            // The authoriser is written only if the distinct query gives exactly one. Items that
            // lead to two different names leave the field as it is.
            if (a->recordCount() == 1 && !a->field(0).isNull())
                Por(m, "Autorizador", a->field(0).value());
        } catch (const std::exception &) {
            // a company without quotation maps names no authoriser
        }
    }

    // Left for the end because it needs DATAEMI filled and finishes by reading VALORLCTO, which
    // should be that of the document with its items.
    CopiarFinanceiroDosPedidos(e, lista, linhas, false);
}

// --- Simplified purchase orders.

void PreencherDeSimplificados(TEdicaoDocFinanceiro &e, db::Dataset &lista)
{
    // Writes header columns only: no item, category or instalment rows. It takes one order, that
    // of the row the list stands on, and records its number in PedidoSimplificado.
    db::Dataset &m = e.TabelaEdicao;
    DataDeEmissao(e);
    if (Texto(m, "LOCAL").trimmed().isEmpty())
        Por(m, "LOCAL", Valor(lista, "Local"));
    if (db::Dataset *parcelas = e.Vencimentos(); parcelas && parcelas->isActive())
        Por(m, "OPERACAO", Valor(lista, "Operação"));
    Por(m, "HISTORICO", Valor(lista, "Histórico"));
    Por(m, "VALORLCTO", Valor(lista, "Valor total"));
    Por(m, "PedidoSimplificado", Valor(lista, "Pedido"));
}

// --- Sales orders.

QString ListaDeVenda(TEdicaoDocFinanceiro &e, bool comCliente)
{
    // A null TipoAtendimento counts as 'A', which each document type accepts. Two groups of types
    // accept one more kind, 'V' or 'S'.
    const int tipo = e.TipoDocumento();
    QString atendimento;
    if (tipo == 14 || tipo == 37)
        atendimento = QStringLiteral("and (coalesce(p.TipoAtendimento, 'A') = 'A' or coalesce(p.TipoAtendimento, 'A') = 'V')");
    else if (tipo == 28 || tipo == 29 || tipo == 30 || tipo == 43)
        atendimento = QStringLiteral("and (coalesce(p.TipoAtendimento, 'A') = 'A' or coalesce(p.TipoAtendimento, 'A') = 'S')");
    else
        atendimento = QStringLiteral("and coalesce(p.TipoAtendimento, 'A') = 'A'");
    // Approval is demanded only when the parameter holds "A"; with any other content unapproved
    // orders are listed too.
    const QString aprovacao = leitura::Parametro("SitPedVendaFaturamento").toUpper() == u"A"
                                  ? QStringLiteral("and p.SitAprovado = 'A'")
                                  : QString();
    // One row per attended item with the header repeated, as in the purchase list.
    // PreencherDeVenda reads these aliases by name. The CLIENTE placeholder exists only if
    // comCliente is true, so the caller must bind it in exactly that case.
    return QStringLiteral(
               "select p.NUMPED as Pedido, p.CLIENTE as Cliente, a.NUMREF as Produto, Ref.Ident as [Descrição do produto], "
               "a.COMPLEMENT as Complement, a.[Qtde pedida], a.[Qtde faturada], a.[Qtde entregue], p.VALORLCTO as [Valor total], "
               "case when a.[Qtde pedida] > 0 then p.VALORLCTO / a.[Qtde pedida] * a.[Qtde faturada] else 0 end as [Valor faturado], "
               "case when a.[Qtde pedida] > 0 then p.VALORLCTO / a.[Qtde pedida] * a.[Qtde entregue] else 0 end as [Valor entregue], "
               "a.[Qtde a faturar] as [A faturar], a.[Qtde a entregar] as [A entregar], "
               "p.LOCAL as Local, l.DESCLOC as [Descrição do local], p.OPERACAO as [Operação], p.OBSERVACAO as [Histórico], "
               "p.[Observações] as [Observação], p.FRETE as Frete, p.SEGURO as Seguro, p.DESPESAS as Despesas, "
               "p.DESCONTO as Desconto, p.TOTITENS, p.VALOR as Entrada, p.DATAVENC as [Vencimento entrada], p.VencimentoFixo, "
               "case when p.BASEVENC = '2' then p.ENTREGA else p.DATAEMI end as [Data base dos vencimentos], "
               "case when p.SITPGTO = 'Q' then 'Sim' else 'Não' end as [A vista], "
               "p.[Responsável], p.PEDCLI, p.GerarRemessa, p.Transportadora as TRANSPORTADORA, p.CODFIS, p.ESPECIE, p.VIATRANSP, "
               "p.MARCA, p.PESOLIQ, p.PESOBRT, p.QTDETRP, p.RESPFRETE, p.NUMEROVOLUME, p.CEPENT as Cepent, p.ENDENT as EndEnt, "
               "p.COMPENT as Compent, p.BAIRROENT as Bairroent, p.ESTADOENT as Estadoent, p.CIDADEENT as Cidadeent, "
               "p.FONEENT as FoneEnt, p.NUMENT as Nument "
               "from PEDVENDA p inner join PedVendaAtd a on a.NUMPED = p.NUMPED inner join Ref on Ref.NUMREF = a.NUMREF "
               "left join LOCAL l on l.LOCAL = p.LOCAL "
               "where p.SITPED = 'A' and %1 %2 %3 and coalesce(p.Tipo, 'Comum') = 'Comum' %4 "
               "and (a.[Qtde a entregar] > 0 or a.[Qtde a faturar] > 0) "
               "order by p.NUMPED, a.ID_ITEM")
        .arg(CondicaoDeVenda(e), aprovacao, atendimento,
             comCliente ? QStringLiteral("and p.CLIENTE = :CLIENTE") : QString());
}

void PreencherDeVenda(TEdicaoDocFinanceiro &e, db::Dataset &lista, const std::vector<int> &linhas, const Escolhidas &escolhidas,
                      bool marcados)
{
    db::Dataset &m = e.TabelaEdicao;
    const int tipo = e.TipoDocumento();
    const QVariant pedido = Valor(lista, "Pedido");
    DataDeEmissao(e);
    // Unlike in a purchase, the order's location replaces the one already in the document.
    Por(m, "LOCAL", Valor(lista, "Local"));
    db::Dataset *parcelas = e.Vencimentos();
    if (parcelas && !parcelas->isActive())
        parcelas = nullptr;
    if (parcelas)
        Por(m, "OPERACAO", Valor(lista, "Operação"));
    // The list may have been opened without a customer. The order's then fills the gap, while one
    // already chosen is kept.
    if (Numero(m, "CLIENTE") < 1)
        Por(m, "CLIENTE", Valor(lista, "Cliente"));
    // Comes after the line above because it overrides it: under this setting the person
    // responsible, when there is one, becomes the document's customer.
    if (PersonalizacaoCliente14() && Numero(lista, "Responsável") > 0)
        Por(m, "CLIENTE", Valor(lista, "Responsável"));
    Por(m, "GerarRemessa", Valor(lista, "GerarRemessa"));
    Por(m, "HISTORICO", Valor(lista, "Histórico"));
    Por(m, "OBSERVACAO", Valor(lista, "Observação"));
    // Transport and delivery data are copied only for documents that show the transport tab, so
    // none are written where the user could not see them.
    if (GuiaVisivel(e, e.tbsTransporte)) {
        Por(m, "PEDCLI", Valor(lista, "PEDCLI"));
        if (Numero(lista, "TRANSPORTADORA") > 0)
            Por(m, "TRANSPORTE", Valor(lista, "TRANSPORTADORA"));
        for (const char *c : {"CODFIS", "ESPECIE", "VIATRANSP", "RESPFRETE", "MARCA"})
            Por(m, c, Valor(lista, c));
        Por(m, "NUMERO", Valor(lista, "NUMEROVOLUME"));
        // Weights of zero are not copied, so values already in the document survive.
        for (const char *c : {"PESOLIQ", "PESOBRT"})
            if (Maior(Numero(lista, c)))
                Por(m, c, Valor(lista, c));
        Por(m, "QTDETRP", Valor(lista, "QTDETRP"));
        {
            // the address comes with the order, not from the post-code lookup
            SemValidacao semCep(&m, "CEPENT");
            Por(m, "CEPENT", Valor(lista, "Cepent"));
        }
        // Pairs the document's column with the alias used in the list.
        const std::pair<const char *, const char *> endereco[] = {{"ENDENT", "EndEnt"},       {"COMPENT", "Compent"},
                                                                  {"BAIRROENT", "Bairroent"}, {"ESTADOENT", "Estadoent"},
                                                                  {"CIDADEENT", "Cidadeent"}, {"FONEENT", "FoneEnt"}};
        for (const auto &[alvo, fonte] : endereco)
            Por(m, alvo, Valor(lista, fonte));
        // The number arrives as text and is stored only if it reads as a positive integer: "120"
        // is written as 120, while "S/N" converts to 0 and is left out.
        const int numero = Texto(lista, "Nument").trimmed().toInt();
        if (numero > 0)
            Por(m, "NUMENT", numero);
    }
    CopiarCamposDoPedido(e, pedido);

    const CondicaoDaSelecao sel = MontarCondicaoDaSelecao(escolhidas.Linhas, marcados, QStringLiteral("i.NUMPED"),
                                                         QStringLiteral("i.NUMREF"), QStringLiteral("i.COMPLEMENT"));
    // Component lines, those with ComponenteDE filled, are left out, so the item itself enters and
    // not its parts. Attended quantities come from PedVendaAtd by order, product and complement,
    // with none found counting as zero.
    auto itens = ConsultaNomeada(QStringLiteral("qryPedVendait"),
                          QStringLiteral("select i.*, coalesce(a.[Qtde entregue], 0) as [Qtde entregue], "
                                         "coalesce(a.[Qtde faturada], 0) as [Qtde faturada] "
                                         "from PEDVENDAIT i inner join Ref on Ref.NUMREF = i.NUMREF "
                                         "left join PedVendaAtd a on a.NUMPED = i.NUMPED and a.NUMREF = i.NUMREF "
                                         "and coalesce(a.COMPLEMENT, '') = coalesce(i.COMPLEMENT, '') "
                                         "where i.ComponenteDE is null and %1 and %2 order by i.ENTREGA, i.Id_item")
                              .arg(CondicaoDeVenda(e), sel.Texto));
    Vincular(*itens, sel);
    itens->open();
    std::vector<LinhaDoPedido> lidas;
    for (itens->first(); !itens->eof(); itens->next())
        lidas.push_back({Valor(*itens, "NUMREF"), Texto(*itens, "COMPLEMENT"), Numero(*itens, "QTDE"),
                         Numero(*itens, "Qtde entregue"), Numero(*itens, "Qtde faturada")});
    const std::vector<double> quantidades = QuantidadesRestantes(tipo, lidas);
    // These types take gross value and discount as the order has them, for example 100 and 10. The
    // others get the sale price as gross with no discount. VALOR is the sale price in both cases.
    const bool brutoDoPedido = tipo == 1 || tipo == 14 || tipo == 28 || tipo == 29 || tipo == 30 || tipo == 42 || tipo == 43;
    db::Dataset *especificacoes = ListaDosItens(e, "qryREFESP");
    int n = 0;
    // As in the purchase fill, n has to advance on skipped rows too, because quantidades has one
    // entry per row read.
    for (itens->first(); !itens->eof(); itens->next(), ++n) {
        const double qtde = quantidades[size_t(n)];
        if (!Maior(qtde))
            continue;
        const db::Dataset &l = *itens;
        NovoItem(e, [&](db::Dataset &d) {
            Por(d, "NUMREF", Valor(l, "NUMREF"));
            if ((tipo == 14 || tipo == 28 || tipo == 30) && Numero(l, "ProdutoAuxiliar") > 0)
                Por(d, "ProdutoAuxiliar", Valor(l, "ProdutoAuxiliar"));
            Por(d, "QTDE", qtde);
            CopiarCor(e, d, *itens);
            if (brutoDoPedido) {
                Por(d, "ValorBrutoSV", Valor(l, "ValorBruto"));
                Por(d, "DescontoSV", Valor(l, "Desconto"));
            } else {
                Por(d, "ValorBrutoSV", Valor(l, "VALORVENDA"));
                Por(d, "DescontoSV", 0);
            }
            Por(d, "VALOR", Valor(l, "VALORVENDA"));
            if (!Nulo(l, "DescontoItem"))
                Por(d, "DescontoItem", Valor(l, "DescontoItem"));
            // A specification number is written only if the document's specification list exists
            // and is open.
            if (Numero(l, "NUMESP") >= 1 && especificacoes && especificacoes->isActive())
                Por(d, "NUMESP", Valor(l, "NUMESP"));
            Por(d, "COR", Valor(l, "COR"));
            Por(d, "COMPLEMENTO", Valor(l, "COMPLEMENT"));
            // Ties the document item to the order line. The production queries below look for this
            // column to tell which lines already have documents.
            Por(d, "PedVendaIt", Valor(l, "Id_item"));
            Por(d, "IPI", Valor(l, "IPI"));
            // The counterpart of the test in CopiarFinanceiroDosPedidos, which leaves the header
            // freight alone under this option.
            if (e.Estado.Parametros.UsarFretePorItem)
                Por(d, "Frete", Valor(l, "Frete"));
            Por(d, "PEDIDO", Valor(l, "NUMPED"));
            Por(d, "PERCCOM", Valor(l, "PERCCOM"));
        });
    }
    e.dbgDocfinitExit(nullptr);

    CopiarFinanceiroDosPedidos(e, lista, linhas, true);
}

// --- Production.

const char *const kColunasDaProducao =
    "p.NUMPED as Pedido, %1 as Item, i.NUMREF as Produto, Ref.Ident as [Descrição do produto], i.COR as Cor, i.NUMESP, "
    "i.COMPLEMENT, %2 as QTDE, i.VALORCUSTO, p.VALORLCTO as [Valor total], p.LOCAL as Local, l.DESCLOC as [Descrição do local], "
    "p.OPERACAO as [Operação], p.OBSERVACAO as [Histórico], p.[Observações] as [Observação], p.PEDCLI, p.FRETE as Frete, "
    "p.SEGURO as Seguro, p.DESPESAS as Despesas, p.DESCONTO as Desconto, p.TOTITENS, p.VALOR as Entrada, "
    "p.DATAVENC as [Vencimento entrada], "
    "case when p.BASEVENC = '2' then p.ENTREGA else p.DATAEMI end as [Data base dos vencimentos], "
    "case when p.SITPGTO = 'Q' then 'Sim' else 'Não' end as [A vista]";

// Serves two purposes. Without components it lists parent items that have at least one component
// and no document item yet. With components it gives the parts of the chosen parents, and "Item"
// is then the parent's id, not the part's. The id that PreencherDaProducao writes therefore makes
// the parent disappear from the next list.
QString ListaDaProducao(bool componentes, const QString &restricao)
{
    QString sql = QStringLiteral("select ") + QString::fromUtf8(kColunasDaProducao)
                                                  .arg(componentes ? QStringLiteral("i.ComponenteDE") : QStringLiteral("i.Id_item"),
                                                       QStringLiteral("i.QTDE"));
    sql += QStringLiteral(
        " from PEDVENDA p inner join PEDVENDAIT i on i.NUMPED = p.NUMPED inner join Ref on Ref.NUMREF = i.NUMREF "
        "left join LOCAL l on l.LOCAL = p.LOCAL "
        "where p.SITPED = 'A' and p.Tipo = 'Produção' and Ref.Tipo = 'G' "
        "and not exists (select 1 from DOCRECIT r where r.PedVendaIt = i.Id_item) ");
    // The restriction is used only in this branch, and it must not be empty, since it directly
    // follows an "and". MontarListaDeIds meets that even for an empty list. Accessories are left
    // out.
    if (componentes)
        sql += QStringLiteral("and coalesce(i.ACESSORIO, 'N') = 'N' and ") + restricao;
    else
        sql += QStringLiteral("and exists (select 1 from PEDVENDAIT c where c.ComponenteDE = i.Id_item) and i.ComponenteDE is null");
    return sql + QStringLiteral(" order by p.NUMPED, i.Id_item");
}

// Quantity written off for an order line by production write-offs alone, with 0 when there are
// none. The text is a correlated subquery and needs the order item under the alias i.
const char *const kProduzido =
    "coalesce((select sum(b.QTDE) from DOCPAGIT b inner join DOCPAG bd on bd.NUMINT = b.NUMINT "
    "where b.PedVendaIt = i.Id_item and bd.Tipo = 'Baixa de produção'), 0)";
// The shipped counterpart, counting only documents of the shipping kind for the same order line.
const char *const kExpedido =
    "coalesce((select sum(x.QTDE) from DOCRECIT x inner join DOCREC xd on xd.NUMINT = x.NUMINT "
    "where x.PedVendaIt = i.Id_item and xd.Tipo = 'Expedição'), 0)";

// The remaining quantity is used both as the QTDE column and as the filter, so a line leaves the
// list when nothing remains: 10 ordered with 4 written off shows 6. A line must also have a
// document item already, and must not be a component. An empty restriction gives the full list.
QString ListaDaBaixa(const QString &restricao)
{
    // what is left of each item once every write-off that names it is counted
    const QString resto = QStringLiteral("i.QTDE - coalesce((select sum(b.QTDE) from DOCPAGIT b where b.PedVendaIt = i.Id_item), 0)");
    QString sql = QStringLiteral("select ") + QString::fromUtf8(kColunasDaProducao).arg(QStringLiteral("i.Id_item"), resto);
    sql += QStringLiteral(
               " from PEDVENDA p inner join PEDVENDAIT i on i.NUMPED = p.NUMPED inner join Ref on Ref.NUMREF = i.NUMREF "
               "left join LOCAL l on l.LOCAL = p.LOCAL "
               "where p.SITPED = 'A' and p.Tipo = 'Produção' and Ref.Tipo = 'G' and %1 > 0 "
               "and exists (select 1 from DOCRECIT r where r.PedVendaIt = i.Id_item) and i.ComponenteDE is null %2 "
               "order by p.NUMPED, i.Id_item")
               .arg(resto, restricao.isEmpty() ? QString() : QStringLiteral("and ") + restricao);
    return sql;
}

QString ListaDaExpedicao(const QString &restricao)
{
    const QString produzido = QString::fromUtf8(kProduzido), expedido = QString::fromUtf8(kExpedido);
    // Goods produced and not yet shipped: 10 produced and 4 shipped give 6. If the two are equal,
    // as for an item that is not produced at all, the quantity still to deliver is taken instead.
    const QString qtde = QStringLiteral("case when %1 - %2 <> 0 then %1 - %2 else coalesce(a.[Qtde a entregar], 0) end").arg(produzido, expedido);
    QString sql = QStringLiteral("select ") + QString::fromUtf8(kColunasDaProducao).arg(QStringLiteral("i.Id_item"), qtde)
                  + QStringLiteral(", i.VALORVENDA, i.IPI, i.ValorST");
    // Besides lines with produced stock, products without a formula are accepted if they are not
    // components, since they have no write-off to count. The CLIENTE parameter must be bound both
    // for the window's list and for the fill.
    sql += QStringLiteral(
               " from PEDVENDA p inner join PEDVENDAIT i on i.NUMPED = p.NUMPED inner join Ref on Ref.NUMREF = i.NUMREF "
               "left join LOCAL l on l.LOCAL = p.LOCAL "
               "left join PedVendaAtd a on a.NUMPED = i.NUMPED and a.NUMREF = i.NUMREF and coalesce(a.COMPLEMENT, '') = coalesce(i.COMPLEMENT, '') "
               "where p.SITPED = 'A' and p.Tipo = 'Produção' and Ref.Tipo = 'G' and p.CLIENTE = :CLIENTE "
               "and (%1 - %2 > 0 or (not exists (select 1 from FORMULA f where f.NUMREF = i.NUMREF) and i.ComponenteDE is null)) %3 "
               "order by p.NUMPED, i.Id_item")
               .arg(produzido, expedido, restricao.isEmpty() ? QString() : QStringLiteral("and ") + restricao);
    return sql;
}

// The header part shared by the three production fills, read from the list's current row. Only
// shipping asks for the operation too.
void CabecalhoDaProducao(TEdicaoDocFinanceiro &e, db::Dataset &lista, bool operacao)
{
    db::Dataset &m = e.TabelaEdicao;
    DataDeEmissao(e);
    Por(m, "LOCAL", Valor(lista, "Local"));
    if (operacao)
        Por(m, "OPERACAO", Valor(lista, "Operação"));
    Por(m, "HISTORICO", Valor(lista, "Histórico"));
    Por(m, "OBSERVACAO", Valor(lista, "Observação"));
}

void DistribuirCategorias(TEdicaoDocFinanceiro &e)
{
    try {
        // The distribution is a callable that may not have been set, and calling an empty one
        // would raise an exception.
        if (e.NaSaidaDaGrade.DistribuirCategoriasConformeProdutos)
            e.NaSaidaDaGrade.DistribuirCategoriasConformeProdutos();
    } catch (const std::exception &) {
        // the items stay whatever the categories make of them
    }
}

void PreencherDaProducao(TEdicaoDocFinanceiro &e, db::Dataset &lista, const QList<int> &ids)
{
    CabecalhoDaProducao(e, lista, false);
    CopiarCamposDoPedido(e, Valor(lista, "Pedido"));
    // The picked ids are parent items, so the filter is on ComponenteDE and brings their parts.
    const CondicaoDaSelecao restricao = MontarListaDeIds(QStringLiteral("i.ComponenteDE"), ids);
    auto componentes = ConsultaNomeada(QStringLiteral("qryPedProducaoEmAberto"), ListaDaProducao(true, restricao.Texto));
    Vincular(*componentes, restricao);
    componentes->open();
    db::Dataset *especificacoes = ListaDosItens(e, "qryREFESP");
    for (componentes->first(); !componentes->eof(); componentes->next()) {
        const db::Dataset &l = *componentes;
        NovoItem(e, [&](db::Dataset &d) {
            Por(d, "NUMREF", Valor(l, "Produto"));
            Por(d, "COR", Valor(l, "Cor"));
            Por(d, "QTDE", Valor(l, "QTDE"));
            if (Numero(l, "NUMESP") > 0 && especificacoes && especificacoes->isActive())
                Por(d, "NUMESP", Valor(l, "NUMESP"));
            Por(d, "COMPLEMENTO", Valor(l, "COMPLEMENT"));
            Por(d, "PEDIDO", Valor(l, "Pedido"));
            // "Item" holds the parent's id in this query, so the parts of one parent all point to
            // the same order line.
            Por(d, "PedVendaIt", Valor(l, "Item"));
        });
    }
    DistribuirCategorias(e);
}

void PreencherDaBaixa(TEdicaoDocFinanceiro &e, db::Dataset &lista, const QList<int> &ids)
{
    CabecalhoDaProducao(e, lista, false);
    const CondicaoDaSelecao restricao = MontarListaDeIds(QStringLiteral("i.Id_item"), ids);
    // Runs the list's query again, limited to the picked lines, so the quantity is what remains at
    // the time of the fill.
    auto itens = ConsultaNomeada(QStringLiteral("qryPedProducaoBaixa"), ListaDaBaixa(restricao.Texto));
    Vincular(*itens, restricao);
    itens->open();
    for (itens->first(); !itens->eof(); itens->next()) {
        const db::Dataset &l = *itens;
        NovoItem(e, [&](db::Dataset &d) {
            Por(d, "NUMREF", Valor(l, "Produto"));
            Por(d, "COR", Valor(l, "Cor"));
            Por(d, "QTDE", Valor(l, "QTDE"));
            Por(d, "VALOR", Valor(l, "VALORCUSTO"));
            Por(d, "COMPLEMENT", Valor(l, "COMPLEMENT"));
            Por(d, "PedVenda", Valor(l, "Pedido"));
            Por(d, "PedVendaIt", Valor(l, "Item"));
        });
    }
    DistribuirCategorias(e);
}

// Unlike the purchase and sales fills, which take the full amounts of each order, this one takes
// from each order only the part that corresponds to the items shipped. It adds item by item into
// fusao and writes the result after the loop.
void PreencherDaExpedicao(TEdicaoDocFinanceiro &e, db::Dataset &lista, const QList<int> &ids)
{
    db::Dataset &m = e.TabelaEdicao;
    CabecalhoDaProducao(e, lista, true);
    CopiarCamposDoPedido(e, Valor(lista, "Pedido"));
    const CondicaoDaSelecao restricao = MontarListaDeIds(QStringLiteral("i.Id_item"), ids);
    auto itens = ConsultaNomeada(QStringLiteral("qryPedProducaoExpedicao"), ListaDaExpedicao(restricao.Texto));
    itens->paramByName(QStringLiteral("CLIENTE")).setValue(Valor(m, "CLIENTE"));
    Vincular(*itens, restricao);
    itens->open();
    db::Dataset *vendedores = Aberto(e, "qryDocrecvnd");
    FusaoDaExpedicao fusao;
    const QDateTime emissao = m.fieldByName(QStringLiteral("DATAEMI")).asDateTime();
    for (itens->first(); !itens->eof(); itens->next()) {
        const db::Dataset &l = *itens;
        NovoItem(e, [&](db::Dataset &d) {
            Por(d, "NUMREF", Valor(l, "Produto"));
            Por(d, "COR", Valor(l, "Cor"));
            Por(d, "QTDE", Valor(l, "QTDE"));
            Por(d, "VALOR", Valor(l, "VALORVENDA"));
            Por(d, "COMPLEMENTO", Valor(l, "COMPLEMENT"));
            Por(d, "PEDIDO", Valor(l, "Pedido"));
            Por(d, "PedVendaIt", Valor(l, "Item"));
            Por(d, "IPI", Valor(l, "IPI"));
        });
        const double qtde = Numero(l, "QTDE"), totalDoPedido = Numero(l, "TOTITENS");
        // The item's share of its order: unit price, IPI and ST times the quantity, over the
        // order's item total. With 90, 5 and 5 at quantity 2 and a total of 1000 the share is 0.2,
        // so a freight of 50 adds 10. An order total of zero gives share 0 and avoids the
        // division.
        const double parte = totalDoPedido > 0 ? (Numero(l, "VALORVENDA") + Numero(l, "IPI") + Numero(l, "ValorST")) * qtde / totalDoPedido : 0.0;
        fusao.Frete += Numero(l, "Frete") * parte;
        fusao.Desconto += Numero(l, "Desconto") * parte;
        fusao.Despesas += Numero(l, "Despesas") * parte;
        fusao.Seguro += Numero(l, "Seguro") * parte;
        // ValorST is an amount per unit, so it is multiplied by the quantity and not by the share.
        fusao.ST += Numero(l, "ValorST") * qtde;
        const int dias = DiasEntre(Valor(l, "Data base dos vencimentos").toDate(), emissao);
        // The date moves here whatever the situation is, while CopiarFinanceiroDosPedidos moves
        // pending ones only.
        fusao.SomarEntrada(Texto(l, "A vista") == u"Sim" ? QStringLiteral("Q") : QStringLiteral("P"),
                           Valor(l, "Vencimento entrada").toDate().addDays(dias), Numero(l, "Entrada") * parte);
        const QVariant pedido = Valor(l, "Pedido");
        auto vc = ConsultaNomeada(QStringLiteral("qryPedVendavc"),
                           QStringLiteral("select DATAVENC, VALOR, CODDOC, SERDOC, NUMDOC from PEDVENDAVC where NUMPED = :NUMPED order by DATAVENC, Id_vc"));
        vc->paramByName(QStringLiteral("NUMPED")).setValue(pedido);
        vc->open();
        // Runs for each item, even if several belong to the same order. Their parts meet again in
        // SomarParcela: shares of 0.2 and 0.3 of an instalment of 100 become one of 50.
        for (vc->first(); !vc->eof(); vc->next())
            fusao.SomarParcela(QStringLiteral("P"), Valor(*vc, "DATAVENC").toDate().addDays(dias), Texto(*vc, "CODDOC"), Texto(*vc, "SERDOC"),
                               Valor(*vc, "NUMDOC"), Numero(*vc, "VALOR") * parte);
        auto ev = ConsultaNomeada(QStringLiteral("qryPedVendaev"), QStringLiteral("select CONTAEV, VALOR from PEDVENDAEV where NUMPED = :NUMPED order by id_ev"));
        ev->paramByName(QStringLiteral("NUMPED")).setValue(pedido);
        ev->open();
        for (ev->first(); !ev->eof(); ev->next())
            fusao.SomarCategoria(Texto(*ev, "CONTAEV"), Numero(*ev, "VALOR") * parte);
        auto cc = ConsultaNomeada(QStringLiteral("qryPedVendacc"), QStringLiteral("select CONTAEV, CONTACC, VALOR from PEDVENDACC where NUMPED = :NUMPED order by id_cc"));
        cc->paramByName(QStringLiteral("NUMPED")).setValue(pedido);
        cc->open();
        for (cc->first(); !cc->eof(); cc->next())
            fusao.SomarCentro(Texto(*cc, "CONTAEV"), Texto(*cc, "CONTACC"), Numero(*cc, "VALOR") * parte);
        if (vendedores) {
            auto vnd = ConsultaNomeada(QStringLiteral("qryPedVendaVnd"),
                                QStringLiteral("select Vendedor, [Participação], [Observação] from PedVendaVnd where NUMPED = :NUMPED order by Id_item"));
            vnd->paramByName(QStringLiteral("NUMPED")).setValue(pedido);
            vnd->open();
            for (vnd->first(); !vnd->eof(); vnd->next())
                fusao.SomarVendedor(int(Numero(*vnd, "Vendedor")), Numero(*vnd, "Participação") * parte, Texto(*vnd, "Observação"));
        }
    }

    if (Maior(fusao.Frete))
        Por(m, "FRETE", Arred(fusao.Frete));
    if (Maior(fusao.Desconto))
        Por(m, "DESCINC", Arred(fusao.Desconto));
    if (Maior(fusao.Seguro))
        Por(m, "SEGURO", Arred(fusao.Seguro));
    if (Maior(fusao.ST))
        Por(m, "ICMSSTINC", Arred(fusao.ST));
    // Expenses may be negative and are kept then, hence the absolute value that the other amounts
    // do not have.
    if (Maior(std::abs(fusao.Despesas)))
        Por(m, "DESPESAS", Arred(fusao.Despesas));

    // instalments only where the kind keeps them
    if (db::Dataset *parcelas = e.Vencimentos(); parcelas && parcelas->isActive()) {
        ApagarLinhas(*parcelas);
        bool primeira = true;
        for (const FusaoDaExpedicao::Vencimento &v : fusao.Vencimentos()) {
            // The head of the list goes to the header as the down payment, and the rows after it
            // become instalments.
            if (primeira) {
                Por(m, "VALOR", Arred(v.Valor));
                Por(m, "DATAVENC", v.Data);
                Por(m, "SITPGTO", v.Situacao);
                primeira = false;
                continue;
            }
            parcelas->append();
            Por(*parcelas, "DATAVENC", v.Data);
            Por(*parcelas, "VALOR", Arred(v.Valor));
            Por(*parcelas, "SITPGTO", v.Situacao);
            Por(*parcelas, "CODDOC", v.Documento);
            Por(*parcelas, "SERDOC", v.Serie);
            // A missing or non-numeric document number converts to 0 and leaves NUMDOC unset.
            if (v.Numero.toDouble() > 0)
                Por(*parcelas, "NUMDOC", v.Numero);
            parcelas->post();
        }
    }
    GravarCategoriasDaFusao(e, fusao);
    if (db::Dataset *cc = Aberto(e, "qryDocpagcc")) {
        ApagarLinhas(*cc);
        for (const FusaoDaExpedicao::Centro &c : fusao.Centros) {
            cc->append();
            Por(*cc, "CONTAEV", c.Conta);
            Por(*cc, "CONTACC", c.CentroDeCusto);
            Por(*cc, "VALOR", Arred(c.Valor));
            cc->post();
        }
    }
    AlternarAbaClassificacao(e);
    GravarVendedoresDaFusao(vendedores, fusao);
    RatearClassificacaoPeloValor(e);
    if (db::Dataset *parcelas = e.Vencimentos(); parcelas && parcelas->isActive())
        GerarVencimentos(e, false);
}

// The row of `d` whose columns hold the values, appended with them when there is none.
void LinhaDaChave(db::Dataset &d, const std::vector<std::pair<const char *, QString>> &chave)
{
    // Leaves the dataset on the row in edit or insert mode without posting, so a call to Somar has
    // to follow. All columns of the key must match exactly as text. When nothing matches, a row is
    // added with the key already filled.
    for (d.first(); !d.eof(); d.next()) {
        bool igual = true;
        for (const auto &[coluna, valor] : chave)
            igual = igual && Texto(d, coluna) == valor;
        if (igual) {
            d.edit();
            return;
        }
    }
    d.append();
    for (const auto &[coluna, valor] : chave)
        Por(d, coluna, valor);
}

// Completes LinhaDaChave: adds to the amount on the current row, rounds and posts. Rounding
// happens at every addition, so 100.00 plus 33.333 is stored as 133.33.
void Somar(db::Dataset &d, double valor)
{
    Por(d, "VALOR", Arredondar(valor + Numero(d, "VALOR")));
    d.post();
}

// Turns a mouse release on a plain label into a click. The window owns the filter, and the flag
// chooses between the order search and the sharing out by orders.
class CliqueNoPedido : public QObject {
public:
    explicit CliqueNoPedido(TEdicaoDocFinanceiro *editor, bool classificacao = false)
        : QObject(editor), editor_(editor), classificacao_(classificacao) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Returning false lets the event go on to the label as usual; only a release that was
        // handled is consumed, with true.
        if (evento->type() != QEvent::MouseButtonRelease || !editor_)
            return false;
        auto *rotulo = qobject_cast<QWidget *>(objeto);
        if (rotulo && !rotulo->isEnabled())
            return false;
        if (classificacao_)
            lblDistribuirConformePedidosClick(*editor_);
        else
            lblPedidoClick(*editor_);
        return true;
    }

private:
    // Becomes null by itself when the window is destroyed, which the test in eventFilter relies
    // on.
    QPointer<TEdicaoDocFinanceiro> editor_;
    bool classificacao_;
};

} // namespace buscarpedido

using namespace buscarpedido;

// The index numbers follow the row order of kDespacho. Types without a case of their own fall to
// sales orders on the receiving side and to purchase orders on the other.
const DespachoDoPedido &DespachoDoPedidoDoTipo(bool receber, int tipo)
{
    if (receber)
        return tipo == 31 ? kDespacho[0] : tipo == 33 ? kDespacho[1] : kDespacho[2];
    return tipo == 32 ? kDespacho[3] : tipo == 0 ? kDespacho[4] : kDespacho[5];
}

// Returns one quantity per line, in the same order, which callers rely on when they index by
// position. What was attended of a group is used up from its first line on: lines of 5, 5 and 5
// with 7 attended give 0, 3 and 5.
std::vector<double> QuantidadesRestantes(int tipo, const std::vector<LinhaDoPedido> &linhas)
{
    std::vector<double> r;
    r.reserve(linhas.size());
    double atendida = 0;
    // Points into linhas, which does not change during the loop, and marks the line that opened
    // the current group.
    const LinhaDoPedido *grupo = nullptr;
    for (const LinhaDoPedido &l : linhas) {
        // A group is a run of neighbouring lines with equal product and complement. The attended
        // sum is taken once, from the line opening the group, because the others repeat it.
        if (!grupo || grupo->Produto != l.Produto || grupo->Complemento != l.Complemento) {
            grupo = &l;
            // Which sum counts depends on the type: invoiced, delivered, or the larger of the two.
            // With 3 delivered and 5 invoiced the last case takes 5.
            if (tipo == 30 || tipo == 43)
                atendida = l.Faturada;
            else if (tipo == 28 || tipo == 29)
                atendida = l.Entregue;
            else
                atendida = std::max(l.Entregue, l.Faturada);
        }
        double q = l.Qtde;
        if (atendida > kTolerancia) {
            // Attended beyond this line: the line is done and the surplus goes on to the next. If
            // both are equal the other branch leaves zero on each side.
            if (atendida > q) {
                atendida -= q;
                q = 0;
            } else {
                q -= atendida;
                atendida = 0;
            }
        }
        // The entry is added even when it is 0, which keeps the result as long as the input.
        // Remains within the tolerance become a plain 0.
        r.push_back(q > kTolerancia ? ArredondarCasas(q, 4) : 0.0);
    }
    return r;
}

// Values travel as parameters and never inside the text. Two picked orders give "(i.NUMPED = :SEL0
// or i.NUMPED = :SEL1)". The result is useful only together with Vincular, which binds the names.
CondicaoDaSelecao MontarCondicaoDaSelecao(const std::vector<LinhaEscolhida> &linhas, bool itensMarcados,
                                          const QString &colunaPedido, const QString &colunaProduto,
                                          const QString &colunaComplemento)
{
    CondicaoDaSelecao c;
    QStringList termos;
    const auto parametro = [&c](const QVariant &v) {
        // The name comes from the number of parameters so far, so it is unique within the
        // condition.
        const QString nome = QStringLiteral("SEL%1").arg(c.Parametros.size());
        c.Parametros.emplace_back(nome, v);
        return u':' + nome;
    };
    for (const LinhaEscolhida &l : linhas) {
        QString termo = QStringLiteral("%1 = %2").arg(colunaPedido, parametro(l.Pedido));
        // A marked item needs product and complement as well as its order. The coalesce lets a
        // null complement in the table match the empty text of a picked row.
        if (itensMarcados) {
            const QString produto = parametro(l.Produto);
            const QString complemento = parametro(l.Complemento);
            termo = QStringLiteral("(%1 and %2 = %3 and coalesce(%4, '') = %5)")
                        .arg(termo, colunaProduto, produto, colunaComplemento, complemento);
        }
        termos << termo;
    }
    // An empty selection becomes a false condition, so the query gives no rows; leaving it out
    // would bring all orders. The outer brackets keep the "or" terms together when the caller
    // joins them with "and".
    c.Texto = termos.isEmpty() ? QStringLiteral("(1 = 0)") : u'(' + termos.join(QStringLiteral(" or ")) + u')';
    return c;
}

// Ids 7 and 9 on i.Id_item give "i.Id_item in (:ID0, :ID1)" with both values bound separately. An
// empty list gives a condition that is false for every row.
CondicaoDaSelecao MontarListaDeIds(const QString &coluna, const QList<int> &ids)
{
    CondicaoDaSelecao c;
    QStringList nomes;
    for (int id : ids) {
        const QString nome = QStringLiteral("ID%1").arg(c.Parametros.size());
        c.Parametros.emplace_back(nome, id);
        nomes << u':' + nome;
    }
    c.Texto = nomes.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("%1 in (%2)").arg(coluna, nomes.join(QStringLiteral(", ")));
    return c;
}

// The first entry is stored even at zero, which gives Vencimentos its head. Later ones count only
// if they have a value, and join an entry with equal situation and date.
void FusaoDaExpedicao::SomarEntrada(const QString &situacao, const QDate &data, double valor)
{
    // an order without an entry adds none beside the first
    if (!entradas_.empty() && std::abs(valor) <= kTolerancia)
        return;
    for (Vencimento &v : entradas_)
        if (v.Situacao == situacao && v.Data == data) {
            v.Valor += valor;
            return;
        }
    entradas_.push_back({situacao, data, {}, {}, {}, valor});
}

void FusaoDaExpedicao::SomarParcela(const QString &situacao, const QDate &data, const QString &documento, const QString &serie,
                                    const QVariant &numero, double valor, const QVariant &banco, const QVariant &historico)
{
    // Document and series are trimmed and cut to three characters before the comparison, so texts
    // that differ only after the third merge, and the short form is what gets stored.
    const QString d = documento.trimmed().left(3), s = serie.trimmed().left(3);
    // A null number is compared as empty text, so two instalments without a number can join.
    const QString n = numero.isNull() ? QString() : numero.toString();
    for (Vencimento &v : parcelas_)
        if (v.Situacao == situacao && v.Data == data && v.Documento == d && v.Serie == s
            && (v.Numero.isNull() ? QString() : v.Numero.toString()) == n) {
            // Only the value is added; bank and history stay those of the first instalment met.
            v.Valor += valor;
            return;
        }
    parcelas_.push_back({situacao, data, d, s, numero, valor, banco, historico});
}

// Categories keep the order in which they first appear, and that is the order in which they are
// written to the document.
void FusaoDaExpedicao::SomarCategoria(const QString &conta, double valor)
{
    for (auto &[c, v] : Categorias)
        if (c == conta) {
            v += valor;
            return;
        }
    Categorias.emplace_back(conta, valor);
}

void FusaoDaExpedicao::SomarCentro(const QString &conta, const QString &centro, double valor, const QVariant &obra)
{
    // Obra is part of the key, so the same cost centre under two works stays on two lines.
    for (Centro &c : Centros)
        if (c.Conta == conta && c.CentroDeCusto == centro && c.Obra == obra) {
            c.Valor += valor;
            return;
        }
    Centros.push_back({conta, centro, obra, valor});
}

// A seller appears once, with the shares added up. Each distinct note is kept once, and blank
// notes are dropped.
void FusaoDaExpedicao::SomarVendedor(int vendedor, double participacao, const QString &observacao)
{
    auto i = std::find_if(Vendedores.begin(), Vendedores.end(), [vendedor](const Vendedor &v) { return v.Codigo == vendedor; });
    if (i == Vendedores.end()) {
        Vendedores.push_back({vendedor, 0, {}});
        // push_back may move the elements and invalidate iterators, so the position is taken
        // again.
        i = Vendedores.end() - 1;
    }
    i->Participacao += participacao;
    const QString o = observacao.trimmed();
    if (!o.isEmpty() && !i->Observacoes.contains(o))
        i->Observacoes << o;
}

std::vector<FusaoDaExpedicao::Vencimento> FusaoDaExpedicao::Vencimentos() const
{
    // the first entry met is the document's own; the rest are instalments with the others
    std::vector<Vencimento> r;
    std::vector<Vencimento> resto;
    for (size_t i = 0; i < entradas_.size(); ++i)
        (i == 0 ? r : resto).push_back(entradas_[i]);
    for (const Vencimento &v : parcelas_)
        resto.push_back(v);
    // The first entry stays at the head whatever its date. Among the others, equal dates keep
    // entries before instalments because the sort is stable, and a missing date sorts before any
    // real one. With entries on the 10th and 20th and an instalment on the 15th the result is
    // 10th, 15th, 20th.
    std::stable_sort(resto.begin(), resto.end(), [](const Vencimento &a, const Vencimento &b) { return a.Data < b.Data; });
    r.insert(r.end(), resto.begin(), resto.end());
    return r;
}

// Replaces the way orders are chosen and returns the previous one, so a caller can put it back. An
// empty function brings the standard window back, and the slot is thus never left empty.
EscolhaDosPedidos DefinirEscolhaDosPedidos(EscolhaDosPedidos escolha)
{
    EscolhaDosPedidos antiga = std::move(Escolha());
    Escolha() = escolha ? std::move(escolha) : EscolhaDosPedidos(EscolherNaJanela);
    return antiga;
}

// Works like DefinirEscolhaDosPedidos, for the asset question: the previous function is returned
// and an empty one restores the dialog.
PerguntaDoBem DefinirPerguntaDoBem(PerguntaDoBem pergunta)
{
    PerguntaDoBem antiga = std::move(Pergunta());
    Pergunta() = pergunta ? std::move(pergunta) : PerguntaDoBem(PerguntarNaJanela);
    return antiga;
}

// Returns false when the document was left alone: no partner defined, cancelled, or nothing
// picked. True means the fill ran to its end. If the fill throws, the copy is restored and the
// exception goes on to the caller.
bool BuscarPedido(TEdicaoDocFinanceiro &e)
{
    TAmpulheta ampulheta;
    const DespachoDoPedido &despacho = DespachoDoPedidoDoTipo(e.Receber(), e.TipoDocumento());
    db::Dataset &m = e.TabelaEdicao;
    const int tipo = e.TipoDocumento();

    // Both purchase lists are filtered by supplier, so without one there is nothing sensible to
    // show. Shipping needs the customer for the same reason; sales orders can do without.
    const bool compra = despacho.Caminho == CaminhoDoPedido::PedidosDeCompra || despacho.Caminho == CaminhoDoPedido::Simplificados;
    if (compra && Numero(m, "FORNECEDOR") < 1) {
        MensagemErro(QString::fromUtf8("Não há fornecedor definido"));
        return false;
    }
    if (despacho.Caminho == CaminhoDoPedido::Expedicao && Numero(m, "CLIENTE") < 1) {
        MensagemErro(QString::fromUtf8("Não há cliente definido"));
        return false;
    }

    std::unique_ptr<db::Dataset> lista;
    switch (despacho.Caminho) {
    case CaminhoDoPedido::PedidosDeCompra:
        lista = ConsultaNomeada(U(despacho.Lista), ListaDeCompra(tipo, leitura::Parametro("UsarAutorizacaoPedidoDeCompra").toUpper() == u"S"));
        lista->paramByName(QStringLiteral("FORNECEDOR")).setValue(Valor(m, "FORNECEDOR"));
        break;
    case CaminhoDoPedido::Simplificados:
        lista = ConsultaNomeada(U(despacho.Lista),
                         QStringLiteral("select p.NUMPED as Pedido, p.PAGAR as [Valor total], p.LOCAL as Local, "
                                        "l.DESCLOC as [Descrição do local], l.FILIAL as Filial, p.OPERACAO as [Operação], "
                                        "p.OBS as [Histórico], p.TOTITENS from PEDIDO p left join LOCAL l on l.LOCAL = p.LOCAL "
                                        "where p.SITPED = 'A' and coalesce(p.eSimplificado, 'N') = 'S' "
                                        "and coalesce(p.Autorizado, 'N') = 'S' and p.FORNECEDOR = :FORNECEDOR order by p.NUMPED"));
        lista->paramByName(QStringLiteral("FORNECEDOR")).setValue(Valor(m, "FORNECEDOR"));
        break;
    case CaminhoDoPedido::PedidosDeVenda: {
        const bool comCliente = Numero(m, "CLIENTE") >= 1;
        lista = ConsultaNomeada(U(despacho.Lista), ListaDeVenda(e, comCliente));
        // The placeholder is in the SQL only in this case, so binding follows the same condition
        // that built the text.
        if (comCliente) {
            db::Param &p = lista->paramByName(QStringLiteral("CLIENTE"));
            p.setValue(int(Numero(m, "CLIENTE")));
        }
        break;
    }
    case CaminhoDoPedido::ProducaoAProduzir:
        lista = ConsultaNomeada(U(despacho.Lista), ListaDaProducao(false, {}));
        break;
    case CaminhoDoPedido::BaixaDeProducao:
        lista = ConsultaNomeada(U(despacho.Lista), ListaDaBaixa({}));
        break;
    case CaminhoDoPedido::Expedicao:
        lista = ConsultaNomeada(U(despacho.Lista), ListaDaExpedicao({}));
        lista->paramByName(QStringLiteral("CLIENTE")).setValue(Valor(m, "CLIENTE"));
        break;
    }
    lista->open();
    // Hiding affects the window alone: the fill still reads "Observação" and "TOTITENS" by name.
    // The simplified list keeps these columns in view.
    for (const char *oculta : {"Observação", "TOTITENS", "Filial"})
        if (db::Field *f = lista->findField(U(oculta)); f && despacho.Caminho != CaminhoDoPedido::Simplificados)
            f->setVisible(false);
    for (const char *dinheiro : {"Valor total", "Valor faturado", "Valor entregue"})
        if (db::Field *f = lista->findField(U(dinheiro)))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));

    EstadoDaBusca &estado = EstadoDaBuscaDe(e);
    bool marcados = estado.SomenteItensMarcados;
    std::vector<int> linhas;
    // Confirming with no row selected is treated like a cancel. From here on linhas has at least
    // one row, which the header copy depends on.
    if (!Escolha()(e, *lista, despacho, marcados, linhas) || linhas.empty())
        return false;
    // Stored only after confirmation and only for paths that show the box, so the other paths do
    // not change the remembered answer.
    if (despacho.ItensMarcados)
        estado.SomenteItensMarcados = marcados;

    std::optional<int> bem;
    // Asked before the copy and the first write, so cancelling needs no undoing.
    if (despacho.Caminho == CaminhoDoPedido::PedidosDeCompra && tipo == 8 && e.Estado.Parametros.PedirBemConsumidor) {
        int numero = 0;
        switch (Pergunta()(&e, numero)) {
        case RespostaDoBem::Ok: bem = numero; break;
        case RespostaDoBem::Cancelar: return false;
        case RespostaDoBem::Nenhum: break;
        }
    }

    // Lets pending events, such as repainting after the windows closed, run before the long fill.
    // It must stay ahead of the copy, because handlers that run here may still change the
    // document.
    QApplication::processEvents();
    TAmpulheta segunda;
    CopiaDoDocumento copia(e);
    // Declared outside the try so that the handler can end it before the rows are restored. The
    // items' PEDIDO is written without its validation during the fill; the simplified path writes
    // no items and needs no guard.
    std::optional<SemValidacao> semPedido;
    if (despacho.Caminho != CaminhoDoPedido::Simplificados)
        semPedido.emplace(e.ItensDoDocumento(), "PEDIDO");
    try {
        // Lives inside the try, so on an exception the displays are released before the handler
        // starts restoring.
        TelasSuspensas telas;
        // The master goes first because TelasSuspensas leaves its first dataset on its row and
        // rewinds the others.
        telas.Suspender(&m);
        if (despacho.Caminho != CaminhoDoPedido::Simplificados) {
            telas.Suspender(e.ItensDoDocumento());
            telas.Suspender(e.Vencimentos());
            telas.Suspender(Aberto(e, "qryDocpagev"));
            telas.Suspender(Aberto(e, "qryDocpagcc"));
            if (e.Receber())
                telas.Suspender(Aberto(e, "qryDocrecvnd"));
        }
        switch (despacho.Caminho) {
        case CaminhoDoPedido::PedidosDeCompra:
            // Visitar is evaluated as an argument, before the routine's body starts, so the list
            // already stands on the last picked row when the header is read.
            PreencherDeCompra(e, *lista, linhas, Visitar(*lista, linhas, "Pedido", "Produto", "Complement", nullptr), marcados, bem);
            break;
        case CaminhoDoPedido::Simplificados:
            // Called with no columns, just to place the list on the last picked row.
            Visitar(*lista, linhas, nullptr, nullptr, nullptr, nullptr);
            Editar(m);
            PreencherDeSimplificados(e, *lista);
            break;
        case CaminhoDoPedido::PedidosDeVenda:
            PreencherDeVenda(e, *lista, linhas, Visitar(*lista, linhas, "Pedido", "Produto", "Complement", nullptr), marcados);
            break;
        case CaminhoDoPedido::ProducaoAProduzir:
            PreencherDaProducao(e, *lista, Visitar(*lista, linhas, nullptr, nullptr, nullptr, "Item").Ids);
            break;
        case CaminhoDoPedido::BaixaDeProducao:
            PreencherDaBaixa(e, *lista, Visitar(*lista, linhas, nullptr, nullptr, nullptr, "Item").Ids);
            break;
        case CaminhoDoPedido::Expedicao:
            PreencherDaExpedicao(e, *lista, Visitar(*lista, linhas, nullptr, nullptr, nullptr, "Item").Ids);
            break;
        }
    } catch (...) {
        // what the fill wrote goes: the document is as it was before the click
        semPedido.reset();
        copia.Restaurar();
        // The exception goes on after the restore; lblPedidoClick is the caller that shows it.
        throw;
    }
    if (despacho.Caminho == CaminhoDoPedido::PedidosDeVenda && PersonalizacaoCliente14())
        AjustarBloqueioDoClientePeloPedido(e);
    return true;
}

void AjustarBloqueioDoClientePeloPedido(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    // Judged by the item row the dataset stands on. A missing, closed or empty item table counts
    // as not coming from an order.
    const bool doPedido = itens && itens->isActive() && !itens->isEmpty() && Numero(*itens, "PEDIDO") > 0;
    const auto travar = [&e](const char *nome, bool somenteLeitura) {
        auto *w = e.findChild<QWidget *>(U(nome));
        if (!w)
            return;
        // A line edit becomes read-only, which still allows its text to be selected and copied;
        // other widgets can only be disabled. Controls the window does not have are ignored.
        if (auto *edicao = qobject_cast<QLineEdit *>(w))
            edicao->setReadOnly(somenteLeitura);
        else
            w->setEnabled(!somenteLeitura);
    };
    // the form's customer edit is its counterpart's
    if (e.edtContraparte)
        e.edtContraparte->setReadOnly(doPedido);
    if (doPedido) {
        travar("edtCadastro", true);
        travar("cbxCadastro", true);
        return;
    }
    // Releasing covers more controls than the lock above: unit price, value, due date and the
    // instalment grid are made editable here as well.
    for (const char *nome : {"edtCadastro", "cbxCadastro", "edtValorUnitarioItem", "edtValor", "edtDatavenc", "dbgVencimentos"})
        travar(nome, false);
}

void lblPedidoClick(TEdicaoDocFinanceiro &e)
{
    // Called from an event filter, and Qt does not support exceptions passing through its event
    // handling, so they end here in a message.
    try {
        BuscarPedido(e);
    } catch (const std::exception &erro) {
        MostrarException(&e, erro, QStringLiteral("TEdicaoDocFinanceiro::lblPedidoClick"));
    }
}

// Rebuilds both tables from the orders named on the items: each item takes from its order a part
// equal to its weight, and lines with the same key add up. All three datasets must be open.
// Existing rows are erased before the orders are read.
void DistribuirClassificacaoConformePedidos(TEdicaoDocFinanceiro &e, db::Dataset &itens, db::Dataset &centros,
                                            db::Dataset &categorias, double total)
{
    ApagarLinhas(categorias);
    ApagarLinhas(centros);
    // A pending item row is posted first, so the walk below starts from settled data and does not
    // move off an unfinished edit.
    if (itens.isEditing())
        itens.post();
    auto ev = ConsultaNomeada(QStringLiteral("qryPedidoev"), QStringLiteral("select CONTAEV, VALOR from PEDIDOEV where NUMPED = :NUMPED order by id"));
    auto cc = ConsultaNomeada(QStringLiteral("qryPedidocc"), QStringLiteral("select CONTAEV, CONTACC, VALOR from PEDIDOCC where NUMPED = :NUMPED order by id"));
    const db::Bookmark marca = itens.bookmark();
    for (itens.first(); !itens.eof(); itens.next()) {
        // Items without an order add nothing here; their value comes in through the final sharing
        // out of the total.
        if (Nulo(itens, "PEDIDO"))
            continue;
        // The two queries are created once and reused, so each must be closed, bound to the next
        // order and opened again.
        ev->close();
        ev->paramByName(QStringLiteral("NUMPED")).setValue(Valor(itens, "PEDIDO"));
        ev->open();
        double totalDoPedido = 0;
        for (ev->first(); !ev->eof(); ev->next())
            totalDoPedido += Numero(*ev, "VALOR");
        const double qtde = Numero(itens, "QTDE");
        const double valorDoItem = Arredondar(qtde * Numero(itens, "VALOR")) + Arredondar(qtde * Numero(itens, "IPI"));
        // The item's value over the sum of the order's categories. Quantity 2 at 100 with IPI 5 is
        // 210; against categories of 600 and 400 the weight is 0.21, and they receive 126 and 84.
        // An order without category values gives weight 0.
        const double peso = Maior(totalDoPedido) ? valorDoItem / totalDoPedido : 0.0;
        for (ev->first(); !ev->eof(); ev->next()) {
            LinhaDaChave(categorias, {{"CONTAEV", Texto(*ev, "CONTAEV")}});
            Somar(categorias, Numero(*ev, "VALOR") * peso);
        }
        cc->close();
        cc->paramByName(QStringLiteral("NUMPED")).setValue(Valor(itens, "PEDIDO"));
        cc->open();
        if (cc->recordCount() == 1) {
            // one cost centre: each category of the order goes to it
            const QString centro = Texto(*cc, "CONTACC");
            for (ev->first(); !ev->eof(); ev->next()) {
                LinhaDaChave(centros, {{"CONTAEV", Texto(*ev, "CONTAEV")}, {"CONTACC", centro}});
                Somar(centros, Numero(*ev, "VALOR") * peso);
            }
        } else {
            ev->first();
            // With several cost centres their own values are used. If the order has a single
            // category, it is put on each centre line in place of what the line says. An order
            // without cost centres passes through without adding any.
            const bool umaCategoria = ev->recordCount() == 1;
            const QString categoria = umaCategoria ? Texto(*ev, "CONTAEV") : QString();
            for (cc->first(); !cc->eof(); cc->next()) {
                LinhaDaChave(centros, {{"CONTAEV", umaCategoria ? categoria : Texto(*cc, "CONTAEV")}, {"CONTACC", Texto(*cc, "CONTACC")}});
                Somar(centros, Numero(*cc, "VALOR") * peso);
            }
        }
    }
    // Returns the user to the item row where the walk began, if that row can still be reached.
    if (marca && itens.bookmarkValid(marca))
        itens.gotoBookmark(marca);
    AlternarAbaClassificacao(e);
    // The parts summed by order need not match the document, so the total is spread again over the
    // lines. An empty table is passed over.
    for (db::Dataset *d : {&categorias, &centros})
        if (!d->isEmpty())
            RatearValorDoDocumento(e, total, *d);
}

void lblDistribuirConformePedidosClick(TEdicaoDocFinanceiro &e)
{
    TAmpulheta ampulheta;
    db::Dataset *itens = Aberto(e, "qryDocpagit");
    db::Dataset *centros = Aberto(e, "qryDocpagcc");
    db::Dataset *categorias = Aberto(e, "qryDocpagev");
    // All three tables are needed; a document that lacks one or has it closed leaves the click
    // without effect.
    if (!itens || !centros || !categorias)
        return;
    TelasSuspensas telas;
    // centros is the first one here, so it is the one TelasSuspensas does not take back to its
    // first row.
    for (db::Dataset *d : {centros, itens, categorias})
        telas.Suspender(d);
    try {
        Editar(e.TabelaEdicao);
        DistribuirClassificacaoConformePedidos(e, *itens, *centros, *categorias, Numero(e.TabelaEdicao, "VALORLCTO"));
    } catch (const std::exception &erro) {
        MostrarException(&e, erro, QStringLiteral("TEdicaoDocFinanceiro::lblDistribuirConformePedidosClick"));
    }
}

void LigarBuscarPedido(TEdicaoDocFinanceiro &e)
{
    // the same label on each of the two classification tabs
    for (const char *nome : {"lblDistribuirConformePedidos", "lblDistribuirConformePedidosCls"})
        if (auto *distribuir = e.findChild<QLabel *>(QString::fromLatin1(nome))) {
            // Sharing out by orders needs a document on the paying side that keeps items;
            // elsewhere the label is hidden.
            const bool comPedidos = !e.Receber() && e.ItensDoDocumento();
            distribuir->setVisible(comPedidos);
            // The property marks a label already connected, so calling this again does not pile up
            // filters on it. Visibility is set anew each time.
            if (comPedidos && !distribuir->property("Ligada").toBool()) {
                distribuir->setProperty("Ligada", true);
                distribuir->installEventFilter(new CliqueNoPedido(&e, true));
            }
        }
    // isHidden is true only for a label hidden explicitly. isVisible would also be false while the
    // window itself has not been shown yet.
    if (!e.lblPedido || e.lblPedido->isHidden())
        return;
    e.lblPedido->setToolTip(QStringLiteral("Buscar pedido <F3>"));
    e.lblPedido->installEventFilter(new CliqueNoPedido(&e));
}

// Returns a copy, so the caller can change it freely and give it back through
// DefinirDestinosDoItem. Reading does not create the state.
std::vector<DestinoDoBem> DestinosDosBens(const TEdicaoDocFinanceiro &e)
{
    const EstadoDaBusca *s = EstadoLido(e);
    return s ? s->Destinos : std::vector<DestinoDoBem>{};
}

void AdicionarDestinoDoBem(TEdicaoDocFinanceiro &e, int idTemporario, int bem, double qtde)
{
    EstadoDaBuscaDe(e).Destinos.push_back({idTemporario, bem, qtde});
}

// Replaces all destinations of one item and leaves those of the others. An empty list just removes
// them.
void DefinirDestinosDoItem(TEdicaoDocFinanceiro &e, int idTemporario, const std::vector<DestinoDoBem> &destinos)
{
    std::vector<DestinoDoBem> &todos = EstadoDaBuscaDe(e).Destinos;
    std::erase_if(todos, [&](const DestinoDoBem &d) { return d.IdTemporario == idTemporario; });
    // Taken by value because the id is overwritten: whatever the entries carried, they end up
    // belonging to this item.
    for (DestinoDoBem d : destinos) {
        d.IdTemporario = idTemporario;
        todos.push_back(d);
    }
}

// Numbers are unique within the window until EsquecerDestinosDosBens starts the count again.
int NovoIdTemporario(TEdicaoDocFinanceiro &e) { return ++EstadoDaBuscaDe(e).ProximoIdTemporario; }

// Clears the list and the counter together. Ids start again at 1, so items still carrying an old
// ID_TEMP must no longer be matched against destinations.
void EsquecerDestinosDosBens(TEdicaoDocFinanceiro &e)
{
    EstadoDaBusca &s = EstadoDaBuscaDe(e);
    s.Destinos.clear();
    s.ProximoIdTemporario = 0;
}

// A window that has made no search yet answers false, the same as an unticked box.
bool SomenteItensMarcados(const TEdicaoDocFinanceiro &e)
{
    const EstadoDaBusca *s = EstadoLido(e);
    return s && s->SomenteItensMarcados;
}

} // namespace sf
