/*
 * Ties a document that reverses another to the one it reverses, guided by a table keyed on the
 * document's kind and side. Picking from the list only writes a number into a field; the header
 * field's check then validates it, asks before replacing items, refills them with the quantities
 * still open and proposes a history. LigarEstorno has to run first, since it connects that check
 * and the list's key and mouse triggers. A property on the editor remembers the reference last
 * applied, which stops the same number from refilling the items. When the operator answers no,
 * EAbort leaves the check before an item is touched.
 */
#include "Sf/gravacao/EstornoDoDocumento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/consultas/EdicaoDocFinanceiroDocsEstornar.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace sf::leitura;

namespace sf {

namespace {

// A remaining quantity up to this size counts as fully reversed. A leftover of 0.0000001 from
// decimal arithmetic brings no item, while 0.001 does.
constexpr double ToleranciaDoEstorno = 4e-7;
// The document and the reference whose items it took, "NUMINT:reference".
constexpr const char *PropriedadeDoEstorno = "EstornoAplicado";

// A column the dataset lacks is passed over in silence, which lets one list of assignments serve
// different item layouts. The dataset must already be in editing; the header's HISTORICO is
// written through here too.
void PorNoItem(db::Dataset &d, const char *coluna, const QVariant &v)
{
    if (db::Field *f = d.findField(QString::fromUtf8(coluna)))
        f->setValue(v);
}

// " 45 " gives 45, while an empty text or "45a" gives 0, which the callers treat as no number.
int NumeroDoTexto(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Kind 30 has no list only on the receivable side, which agrees with the null Pessoa in its table
// row. Kinds 23 and 26 have no row in that table at all.
bool SemLista(int tipo, bool receber) { return tipo == 23 || tipo == 26 || (tipo == 30 && receber); }

// The list for the kind, filled and shown; the chosen number, 0 when given up.
int EscolherNaLista(TEdicaoDocFinanceiro &e, const EstornoDoTipo &t, int numero)
{
    TEdicaoDocFinanceiroDocsEstornar *lista = e.DocsEstornar;
    if (!lista)
        return 0;
    const db::Dataset &m = e.TabelaEdicao;
    const QString local = Texto(m, "LOCAL").trimmed();
    {
        // The inner block ends this object before the modal list opens, so it lasts only while the
        // list is being loaded.
        TAmpulheta ampulheta;
        // The flag passed to the entry list is false for kind 20 and true for 28, the only other
        // kind in the table that refers to an entry.
        if (t.RefereSaida)
            lista->MostrarDocumentosSaida(numero, local, Valor(m, t.Pessoa));
        else
            lista->MostrarDocumentosEntrada(numero, local, Valor(m, t.Pessoa), t.Tipo != 20);
    }
    const bool ok = ui::runModal(lista) == int(ui::ModalResult::Ok);
    const int escolhido = lista->DocumentoEscolhido();
    return ok ? escolhido : 0;
}

// The items are replaced: what was typed goes only when the operator agrees.
void ConfirmarSubstituicao(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    // With nothing typed there is nothing to lose, so the question is skipped.
    if (!itens || !itens->isActive() || itens->isEmpty())
        return;
    // The second button is the default, so a hasty Enter does not replace the items. An answer
    // other than yes aborts the field's check.
    if (Perguntar(QString::fromUtf8(PerguntaSubstituirItens), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        throw EAbort();
}

void RemoverItens(TEdicaoDocFinanceiro &e, db::Dataset &itens)
{
    // A row still being typed is dropped first. If it was a new row and the only one, the list is
    // then empty and the loop below does not run.
    if (itens.isEditing())
        itens.cancel();
    // the delete hooks take each item out of the document's totals
    while (!itens.isEmpty()) {
        itens.first();
        itens.remove();
    }
    (void)e;
}

QVariant Proprio(const TEdicaoDocFinanceiro &e)
{
    // A document not yet saved has no NUMINT, and 0 stands in for it. With null, the SQL test
    // d.NUMINT <> :PROPRIO would be true for no row, the sum would find nothing, and quantities
    // already reversed would come back as open.
    return Nulo(e.TabelaEdicao, "NUMINT") ? QVariant(0) : Valor(e.TabelaEdicao, "NUMINT");
}

// "Devolução de NF 12 1": the referenced document's code, number and series.
void ProporHistorico(TEdicaoDocFinanceiro &e, const char *tabela, const QString &inicio, int numero)
{
    db::Dataset &m = e.TabelaEdicao;
    // A history already typed is kept; the proposal only fills a blank one.
    if (!Texto(m, "HISTORICO").trimmed().isEmpty())
        return;
    // A table name cannot be a bound parameter, so it is put into the text. Callers pass the
    // literals DOCPAG or DOCREC.
    const auto d = Consulta(QStringLiteral("select coddoc, numdoc, serdoc from %1 where numint = :N").arg(QString::fromLatin1(tabela)),
                            {numero});
    if (d->isEmpty())
        return;
    const QString historico = inicio + d->field(0).asString().trimmed() + u' ' + d->field(1).asString().trimmed() + u' '
                              + d->field(2).asString().trimmed();
    if (!m.isEditing())
        m.edit();
    PorNoItem(m, "HISTORICO", historico);
}

// Rebuilds the item list from origem, which must have a RESTANTE column. The callback fills one
// new item from the row origem stands on at that moment, so it must read origem directly and not
// move it.
template <class F>
void Preencher(TEdicaoDocFinanceiro &e, db::Dataset &origem, F preencher)
{
    db::Dataset *itens = e.ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    // Controls stay off during the refill and are turned on again at the end. The protected call
    // in between keeps an error from skipping that last step.
    itens->disableControls();
    // an error is shown and leaves the document with the items built so far
    ExecutarProtegido(&e, QStringLiteral("TEdicaoDocFinanceiro::PreencherItensDoDocumentoEstornado"), [&] {
        RemoverItens(e, *itens);
        for (origem.first(); !origem.eof(); origem.next()) {
            // With 10 sold and 4 already returned, 6 remain and an item is created. With 10 of 10
            // returned, or more, the row is skipped.
            if (Numero(origem, "RESTANTE") <= ToleranciaDoEstorno)
                continue;
            // The editor's own item routine supplies the row, so items brought in go through the
            // same path as its other item changes.
            e.AlterarItemDoDocumento(true, [&](db::Dataset &r) { preencher(r); });
        }
    });
    itens->first();
    itens->enableControls();
}

// Event filter for the document number box. It is a child of the editor, so Qt deletes it along
// with the editor. The shared flag stays readable even if the editor is already gone, and both it
// and the guarded pointer are tested before use.
class ListaDoEstorno : public QObject {
public:
    explicit ListaDoEstorno(TEdicaoDocFinanceiro &e) : QObject(&e), editor_(&e), vivo_(e.Vivo()) {}

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        const bool abrir = tipo == QEvent::MouseButtonDblClick
                           || (tipo == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2);
        if (!abrir || !*vivo_ || !editor_)
            return false;
        TEdicaoDocFinanceiro *e = editor_;
        // An exception must not escape from a Qt event handler, so the click runs inside the
        // protected call.
        ExecutarProtegido(e, QStringLiteral("TEdicaoDocFinanceiro::edtDocEstornadoButtonClick"), [e] { edtDocEstornadoButtonClick(*e); });
        // Returning true consumes the event, so the double click does not also select text in the
        // box. Other events return false and reach the box as usual.
        return true;
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
    std::shared_ptr<const bool> vivo_;
};

} // namespace

std::span<const EstornoDoTipo> EstornosDosTipos()
{
    // Tipo and Receber together form the key, and no pair repeats. Kind 28 appears twice: on the
    // payable side it refers to an output and filters by FORNECEDOR, on the receivable side to an
    // entry and filters by CLIENTE. The array is static because the returned span points into it.
    static const EstornoDoTipo tabela[] = {
        {15, true, "DocSaidaEstornado", "DocSaidaEstornadoIT", true, "CLIENTE", "Transferência", nullptr},
        {18, true, "DocSaidaEstornado", "DocSaidaEstornadoIT", true, "CLIENTE", "Retorno", nullptr},
        {19, true, "DocSaidaEstornado", "DocSaidaEstornadoIT", true, "CLIENTE", "Retorno", nullptr},
        {28, false, "DocSaidaEstornado", "DocSaidaEstornadoIT", true, "FORNECEDOR", "Simples remessa", nullptr},
        {30, true, "DocSaidaEstornado", "DocSaidaEstornadoIT", true, nullptr, "Simples faturamento", nullptr},
        {20, true, "DocEntradaEstornado", "DocEntradaEstornadoIT", false, "CLIENTE", nullptr, "Entrada"},
        {28, true, "DocEntradaEstornado", "DocEntradaEstornadoIT", false, "CLIENTE", nullptr, "Simples remessa"},
    };
    return tabela;
}

// A kind that reverses nothing gives nullopt, which is how the functions below know to do nothing.
// The copy returned can be kept, since its pointers are to string literals.
std::optional<EstornoDoTipo> EstornoDe(int tipo, bool receber)
{
    for (const EstornoDoTipo &t : EstornosDosTipos())
        if (t.Tipo == tipo && t.Receber == receber)
            return t;
    return std::nullopt;
}

void LigarEstorno(TEdicaoDocFinanceiro &e)
{
    // Meant for one call per editor: a second call would install another filter and repeat the
    // line in the tooltip.
    const auto t = EstornoDe(e.TipoDocumento(), e.Receber());
    if (!t)
        return;
    TEdicaoDocFinanceiro *editor = &e;
    e.Manipuladores.DocrecDocEstornadoValidate = [editor](db::Field &campo) { DocrecDocEstornadoValidate(*editor, campo); };
    // Kinds with no Pessoa keep the check connected above but get no list, so their number can
    // only be typed.
    if (!t->Pessoa || !e.edtDocumentoVinculado)
        return;
    // F2 or a double click on the number opens the list
    auto *teclas = new ListaDoEstorno(e);
    e.edtDocumentoVinculado->installEventFilter(teclas);
    e.edtDocumentoVinculado->setToolTip(
        (e.edtDocumentoVinculado->toolTip().isEmpty() ? QString() : e.edtDocumentoVinculado->toolTip() + u'\n')
        + QStringLiteral("F2 ou duplo clique: documentos que podem ser estornados"));
}

void edtDocEstornadoButtonClick(TEdicaoDocFinanceiro &e)
{
    const auto t = EstornoDe(e.TipoDocumento(), e.Receber());
    if (!t || !t->Pessoa || SemLista(e.TipoDocumento(), e.Receber()))
        return;
    // Text that is not a number becomes 0, and the list still opens.
    const int numero = e.edtDocumentoVinculado ? NumeroDoTexto(e.edtDocumentoVinculado->text()) : 0;
    const int escolhido = EscolherNaLista(e, *t, numero);
    if (escolhido < 1)
        return;
    db::Dataset &m = e.TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    // the assignment runs the field's check
    m.fieldByName(QString::fromUtf8(t->Cabecalho)).setValue(escolhido);
}

void edtDocEstornadoITButtonClick(TEdicaoDocFinanceiro &e)
{
    // The same choice as for the header, but the number is read from the current item's column and
    // written back there.
    const auto t = EstornoDe(e.TipoDocumento(), e.Receber());
    db::Dataset *itens = e.ItensDoDocumento();
    if (!t || !t->Pessoa || SemLista(e.TipoDocumento(), e.Receber()) || !itens || !itens->isActive())
        return;
    const int numero = NumeroDoTexto(Texto(*itens, t->Item));
    const int escolhido = EscolherNaLista(e, *t, numero);
    if (escolhido < 1)
        return;
    if (!itens->isEditing())
        itens->edit();
    itens->fieldByName(QString::fromUtf8(t->Item)).setValue(escolhido);
}

void DocrecDocEstornadoValidate(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    const auto t = EstornoDe(e.TipoDocumento(), e.Receber());
    // a program filling the document writes the reference as it stands
    if (!t || !e.Interativo)
        return;
    const db::Dataset &m = e.TabelaEdicao;
    if (campo.isNull()) {
        // Clearing the field forgets the reference but leaves the items. Typing the same number
        // again then counts as a new reference.
        e.setProperty(PropriedadeDoEstorno, QVariant());
        return;
    }
    const int tipo = e.TipoDocumento();
    const int numero = campo.asInteger();
    // the same number written again (the box's text reaching its field at the save) is the
    // reference already taken: the items are not replaced again
    const QString aplicado = Texto(m, "NUMINT") + u':' + QString::number(numero);
    if (e.property(PropriedadeDoEstorno).toString() == aplicado)
        return;
    const QString local = Texto(m, "LOCAL").trimmed();
    if (!t->RefereSaida) {
        if (numero >= 1) {
            if (e.DocsEstornar)
                e.DocsEstornar->ValidarDocumentoEntrada(numero, local, Valor(m, "CLIENTE"));
            ConfirmarSubstituicao(e);
            PreencherItensDaEntradaEstornada(e, numero);
            if (PersonalizacaoCliente(17) && tipo == 20) {
                TPerguntaContabilizacaoDevolucao pergunta(&e);
                // Cancel does not mean giving up here: it is the result of the dialog's
                // consumption button, while the stock button gives Ok.
                e.DevolucaoDeConsumo = ui::runModal(&pergunta) == int(ui::ModalResult::Cancel);
            }
        }
    } else {
        if (tipo == 30 && e.Receber()) {
            const bool sim = Perguntar(QString::fromUtf8(PerguntaNotaComplementar), pbSimNao | pbSegundoBotaoPadrao) == rpSim;
            // The answer is recorded before the abort, so a no is also stored in the editor.
            e.SaidaEstornadaNoDocumento = sim;
            if (!sim)
                throw EAbort();
        }
        if (numero >= 1) {
            bool faturamento = tipo == 30;
            // every kind that lists its outputs takes only a number the list would offer
            if (t->Pessoa && e.DocsEstornar)
                faturamento = e.DocsEstornar->ValidarDocumentoSaida(numero, local, Valor(m, t->Pessoa));
            ConfirmarSubstituicao(e);
            // The movement is changed before the refill, so the items of kind 19 are already
            // created under it.
            if (tipo == 19 && faturamento)
                e.Estado.TipMov = 'N';
            PreencherItensDaSaidaEstornada(e, numero, QString::fromUtf8(t->TipoQueEstorna));
            // Refilling by program does not move the focus out of the grid, so its exit handler is
            // called by hand.
            e.dbgDocfinitExit(nullptr);
        }
    }
    // Reached only when nothing above threw. After a refused number the earlier mark stays, so
    // typing that number again repeats the whole check.
    e.setProperty(PropriedadeDoEstorno, aplicado);
    e.AjustarTela();
}

void PreencherItensDaEntradaEstornada(TEdicaoDocFinanceiro &e, int numero)
{
    // A simple remittance counts only other simple remittances as earlier reversals; kind 20
    // counts documents of whatever type.
    const bool remessa = e.TipoDocumento() == 28;
    // RESTANTE is the entry's quantity less what other, uncancelled documents took of the same
    // product and complement. With 10 entered, 3 returned and 2 more on a cancelled document, 7
    // remain. The coalesce calls make a null complement match an empty one and turn an absent sum
    // into 0. Values are given in the order the parameters appear: PROPRIO, then N.
    const auto origem = Consulta(
        QStringLiteral(
            "select i.numref, i.COMPLEMENT, i.valor, i.IPI, i.ALIQICMS, i.REDICMS, i.DescontoItem,\n"
            "  i.qtde - coalesce((select sum(r.qtde) from DOCRECIT r inner join DOCREC d on d.NUMINT = r.NUMINT\n"
            "    where d.DocEntradaEstornado = i.NUMINT and r.numref = i.numref\n"
            "      and coalesce(r.COMPLEMENTO, '') = coalesce(i.COMPLEMENT, '') and d.NUMINT <> :PROPRIO\n"
            "      and coalesce(d.SITPGTO, '') <> 'C'%1), 0) as RESTANTE\n"
            "from DOCPAGIT i where i.NUMINT = :N order by i.ID_ITEM")
            .arg(remessa ? QStringLiteral(" and d.Tipo = 'Simples remessa'") : QString()),
        {Proprio(e), numero});
    const bool ipi = e.Fiscal.IPI;
    // Runs inside Preencher, before this function returns, so capturing the query and the local
    // values by reference is sound.
    Preencher(e, *origem, [&](db::Dataset &r) {
        PorNoItem(r, "NUMREF", Valor(*origem, "numref"));
        PorNoItem(r, "COMPLEMENTO", Valor(*origem, "COMPLEMENT"));
        // Only the open quantity is brought over; price, rates and discount are those of the
        // original line.
        PorNoItem(r, "QTDE", Numero(*origem, "RESTANTE"));
        PorNoItem(r, "VALOR", Valor(*origem, "valor"));
        PorNoItem(r, "ALIQICMS", Valor(*origem, "ALIQICMS"));
        PorNoItem(r, "REDICMS", Valor(*origem, "REDICMS"));
        if (ipi)
            PorNoItem(r, "IPI", Valor(*origem, "IPI"));
        PorNoItem(r, "DescontoItem", Valor(*origem, "DescontoItem"));
        PorNoItem(r, "DocEntradaEstornadoIT", numero);
    });
    ProporHistorico(e, "DOCPAG", QStringLiteral("Devolução de "), numero);
}

void PreencherItensDaSaidaEstornada(TEdicaoDocFinanceiro &e, int numero, const QString &tipoQueEstorna)
{
    const int tipo = e.TipoDocumento();
    // an item stored without the component mark is not a component
    const auto origem = Consulta(
        QStringLiteral(
            "select i.numref, i.COMPLEMENTO, i.valor, i.cmv, i.bem, i.DescontoItem, i.ipi,\n"
            "  i.qtde - coalesce((select sum(r.qtde) from DOCRECIT r inner join DOCREC d on d.NUMINT = r.NUMINT\n"
            "    where d.DocSaidaEstornado = i.NUMINT and d.Tipo = :T and r.numref = i.numref\n"
            "      and coalesce(r.COMPLEMENTO, '') = coalesce(i.COMPLEMENTO, '') and d.NUMINT <> :PROPRIO\n"
            "      and coalesce(d.SITPGTO, '') <> 'C'), 0) as RESTANTE\n"
            "from DOCRECIT i where i.NUMINT = :N and coalesce(i.componente, 'N') <> 'S' order by i.ID_ITEM"),
        {tipoQueEstorna, Proprio(e), numero});
    const bool ipi = e.Fiscal.IPI;
    Preencher(e, *origem, [&](db::Dataset &r) {
        PorNoItem(r, "NUMREF", Valor(*origem, "numref"));
        PorNoItem(r, "COMPLEMENTO", Valor(*origem, "COMPLEMENTO"));
        PorNoItem(r, "QTDE", Numero(*origem, "RESTANTE"));
        // The stored value goes into ValorBrutoSV, unlike the entry refill, which writes VALOR;
        // the discount is written separately below.
        PorNoItem(r, "ValorBrutoSV", Valor(*origem, "valor"));
        if (ipi)
            PorNoItem(r, "IPI", Valor(*origem, "ipi"));
        PorNoItem(r, "DescontoItem", Valor(*origem, "DescontoItem"));
        if (tipo == 15 || tipo == 18)
            PorNoItem(r, "BEM", Valor(*origem, "bem"));
        if (tipo == 19)
            PorNoItem(r, "CMV", Valor(*origem, "cmv"));
        PorNoItem(r, "DocSaidaEstornadoIT", numero);
    });
    // Kind 30 on the receivable side is confirmed by the operator as a complementary note, not a
    // return, so no "Retorno de" history is proposed.
    if (!(tipo == 30 && e.Receber()))
        ProporHistorico(e, "DOCREC", QStringLiteral("Retorno de "), numero);
}

} // namespace sf


// The two buttons are the answers themselves, each closing the dialog with its own result code.
// Widgets and layouts belong to the dialog through Qt's parent links, so nothing is deleted by
// hand.
TPerguntaContabilizacaoDevolucao::TPerguntaContabilizacaoDevolucao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PerguntaContabilizacaoDevolucao"));
    setWindowTitle(QStringLiteral("Contabilização"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Esta devolução refere-se a qual tipo de entrada?"), this));
    auto *botoes = new QHBoxLayout;
    auto *estoque = new QPushButton(QStringLiteral("Entrada para estoque"), this);
    estoque->setObjectName(QStringLiteral("btnEstoque"));
    auto *consumo = new QPushButton(QStringLiteral("Entrada para consumo"), this);
    consumo->setObjectName(QStringLiteral("btnConsumo"));
    botoes->addWidget(estoque);
    botoes->addWidget(consumo);
    layout->addLayout(botoes);
    connect(estoque, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(consumo, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}
