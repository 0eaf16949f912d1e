// The items of an approved quote kept as approved, the item's delivery term, a new item made
// from the selected one, the save's check of a quote stored approved, what leaving the grid
// brings and the product search.
#include "sales/EdicaoOrcamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "Repositorio/forms/dialogos/Ajuda.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>

#include <QLineEdit>
#include <QSet>
#include <cmath>

using namespace sales;

namespace {

// What an item of an approved quote keeps: its product, its quantity and its prices.
const char *const kColunasAprovadas[] = {"NUMREF", "QTDE", "ValorBruto", "Desconto", "VALORVENDA"};

// Two nulls are equal, but a null and a number are not, so emptying a cell that held 0 counts as a
// change. Other values are compared as numbers within kToleranciaDeValor, which absorbs rounding.
// Text that is not numeric would convert to 0, so this suits numeric columns only.
bool MesmoValor(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return std::abs(a.toDouble() - b.toDouble()) <= kToleranciaDeValor;
}

// F1 on the items' product column asks for the product search; the grid, its cell editors
// included, sees the key before the help does.
class TTeclaF1DosItens : public QObject {
public:
    TTeclaF1DosItens(TEdicaoOrcamento *editor) : QObject(editor), editor_(editor) {}
    // Returning false lets the event go on to its normal receiver, and true consumes it. Only a
    // plain F1 press is looked at; with Shift or Ctrl held it passes through.
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() != Qt::Key_F1 || tecla->modifiers() != Qt::NoModifier)
            return false;
        const db::Field *campo = editor_->grdItens->selectedField();
        // The search needs both customization 31 and the NUMREF column selected. With no selected
        // field the key counts as a call for help.
        if (!PersonalizacaoCliente(31) || !campo || campo->fieldName().compare(u"NUMREF", Qt::CaseInsensitive) != 0) {
            // anywhere else in the grid F1 is the help, as in the rest of the window
            bool chamarAjuda = false;
            return !AjudaDaTela(0, 0, chamarAjuda);
        }
        // The call goes through ExecutarProtegido because Qt does not support exceptions that
        // leave an event handler.
        ExecutarProtegido(editor_, QStringLiteral("TEdicaoOrcamento::edtNumrefKeyDown"), [this] { editor_->LocalizarProdutoDoItem(); });
        return true;
    }

private:
    TEdicaoOrcamento *editor_;
};

// A null widget counts as outside. The area itself and any widget nested in it count as inside.
bool DentroDe(const QWidget *w, const QWidget *area)
{
    return w && (w == area || area->isAncestorOf(w));
}

} // namespace

// The filter object is a child of this window and goes away with it. The focus signal comes from
// the application and so reports changes in every window; passing this as the context ends the
// connection when the window is destroyed.
void TEdicaoOrcamento::LigarGradeDeItens()
{
    grdItens->installEventFilter(new TTeclaF1DosItens(this));
    // the window's own F1 on the items' product is the product search, not the help
    grdItens->setProperty("TeclaF1DaJanela", true);
    // leaving the grid: the focus goes out of it, its cell editors and the discount edit it lends
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        const auto naGrade = [this](const QWidget *w) { return DentroDe(w, grdItens) || DentroDe(w, edtDescontoItem); };
        // Leaving means the focus was in the grid or the discount edit and is now on another
        // widget of this same window. Moving between those two does not count, nor does losing the
        // focus to nothing or to another window, so switching to a dialog and back does not set
        // off the exit work.
        if (!naGrade(antes) || naGrade(agora) || !agora || !isAncestorOf(agora))
            return;
        ExecutarProtegido(this, QStringLiteral("TEdicaoOrcamento::dbgItensExit"), [this] { dbgItensExit(); });
    });
}

// Answers for the quote shown in the window, not the stored one; VerificarOrcamentoAprovado checks
// that. With the table closed, or empty with no insert under way, there is no quote and nothing is
// frozen. An insert is let through because a new quote can be in progress while the table is still
// empty.
bool TEdicaoOrcamento::ItensCongelados()
{
    if (!TabelaEdicao.isActive() || (TabelaEdicao.isEmpty() && TabelaEdicao.state() != db::DatasetState::Insert))
        return false;
    return ItensDoOrcamentoCongelados(TabelaEdicao.fieldByName(QStringLiteral("SITORC")).asString(), etapa_, PersonalizacaoCliente(31));
}

// Refuses by throwing, so it has to be called before the row is added.
void TEdicaoOrcamento::VerificarInclusaoDeItem()
{
    if (ItensCongelados())
        throw EErro(QStringLiteral("Orçamento está aprovado e não pode ter produtos incluídos."));
}

// A row being inserted has no earlier value to keep, so it never counts as unchanged.
bool TEdicaoOrcamento::ValorAprovadoMantido(const db::Field &campo)
{
    // a cell left with what it showed writes the same value again
    return qryItens.state() != db::DatasetState::Insert && MesmoValor(campo.value(), campo.oldValue());
}

// The check applies only while agregadosLigados_ is set. On a frozen quote, writing 10 over a
// stored 10 passes, writing 12 throws, and so does a quantity in a row being inserted.
void TEdicaoOrcamento::VerificarQuantidadeDoItem(const db::Field &campo)
{
    if (agregadosLigados_ && ItensCongelados() && !ValorAprovadoMantido(campo))
        throw EErro(QStringLiteral("Orçamento está aprovado e não pode ter a quantidade dos itens alterada."));
}

// Follows the same rule as the quantity. A price cleared to null is a change too, because
// MesmoValor tells null from any number.
void TEdicaoOrcamento::VerificarPrecoCongelado(const db::Field &campo)
{
    if (agregadosLigados_ && ItensCongelados() && !ValorAprovadoMantido(campo))
        throw EErro(QStringLiteral("Orçamento está aprovado e não pode ter os preços dos itens alterados."));
}

// The item's term is judged against the quote's own. RecusaDoPrazoDoItem returns the message to
// show, and an empty one means the term is accepted.
void TEdicaoOrcamento::VerificarPrazoDoItem()
{
    if (!TabelaEdicao.isActive())
        return;
    const QString recusa = RecusaDoPrazoDoItem(qryItens.fieldByName(QStringLiteral("PRAZOENTREGA")).value(),
                                              TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA")).value());
    if (!recusa.isEmpty())
        throw EErro(recusa);
}

// The last check before a save, made against the database because the window may show a situation
// that is out of date. It holds the quote's row, reads the stored situation, and if that is frozen
// looks for a change in the stage, the rows shown and the stored item list, in that order. The row
// stays held only if the caller has a transaction open on Empresa: otherwise the lock ends with
// the update itself.
void TEdicaoOrcamento::VerificarOrcamentoAprovado()
{
    const int numero = TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    // A quote not yet stored has no approval to protect.
    if (numero <= 0 || TabelaEdicao.state() == db::DatasetState::Insert)
        return;
    // the quote's row held until the save ends: an approval elsewhere waits for it, or it for that
    db::Dataset trava(QStringLiteral("qryTravaOrcamento"));
    trava.setConnection(&ModuloDados->Empresa);
    trava.setSql(QStringLiteral("update Orçamento set SITORC = SITORC where NUMORC = :NUMORC"));
    trava.paramByName(QStringLiteral("NUMORC")).setValue(numero);
    trava.execSQL();
    // The situation is read after the row is held, so it cannot change between this reading and
    // the end of the save.
    db::Dataset gravado(QStringLiteral("qrySituacaoGravada"));
    gravado.setConnection(&ModuloDados->Empresa);
    gravado.setLockType(db::LockType::ReadOnly);
    gravado.setSql(QStringLiteral("select SITORC from Orçamento where NUMORC = :NUMORC"));
    gravado.paramByName(QStringLiteral("NUMORC")).setValue(numero);
    gravado.open();
    // If the quote is gone or its stored situation does not freeze it, any change is allowed.
    if (gravado.isEmpty() || !ItensDoOrcamentoCongelados(gravado.field(0).asString(), etapa_, PersonalizacaoCliente(31)))
        return;
    // a stage that writes another situation would take the approval back
    bool alterado = false;
    // An empty situation means the stage writes none, which leaves the approval as it is.
    const QString situacao = QString::fromUtf8(DadosDaEtapa().Situacao);
    if (!situacao.isEmpty() && situacao != SituacaoAprovado)
        alterado = true;
    // Collects the numbers of the items seen in the window for the comparison with the stored ones
    // further down. The loop may stop early, but only when a change is already found, and then
    // that comparison is skipped, so an incomplete set is never used.
    QSet<qint64> vistos;
    if (!alterado && qryItens.isActive()) {
        const db::Bookmark marca = qryItens.bookmark();
        qryItens.disableControls();
        for (qryItens.first(); !qryItens.eof() && !alterado; qryItens.next()) {
            const db::RowStatus estado = qryItens.rowStatus();
            // An inserted row is a change in itself, so it is not compared or recorded.
            if (estado == db::RowStatus::Inserted) {
                alterado = true;
                break;
            }
            vistos.insert(qryItens.fieldByName(QStringLiteral("Id_item")).asLargeInt());
            // A row left untouched only needs its number recorded; the old and new values are
            // compared for modified rows alone.
            if (estado != db::RowStatus::Modified)
                continue;
            // Only the approved columns count, so a change to a remark, for instance, does not
            // stop the save. A column absent from the query is passed over.
            for (const char *nome : kColunasAprovadas)
                if (db::Field *f = qryItens.findField(QString::fromLatin1(nome)); f && !MesmoValor(f->value(), f->oldValue()))
                    alterado = true;
        }
        // The operator's place is restored before the controls are switched on again, so the walk
        // through the rows is not seen in the grid.
        if (qryItens.bookmarkValid(marca))
            qryItens.gotoBookmark(marca);
        qryItens.enableControls();
    }
    if (!alterado) {
        // an item stored and not in the window: deleted here, or added elsewhere after the approval
        db::Dataset ids(QStringLiteral("qryItensGravados"));
        ids.setConnection(&ModuloDados->Empresa);
        ids.setLockType(db::LockType::ReadOnly);
        ids.setSql(QStringLiteral("select Id_item from Orçamentoit where NUMORC = :NUMORC"));
        ids.paramByName(QStringLiteral("NUMORC")).setValue(numero);
        ids.open();
        // One stored item not seen in the window is enough: with 1 and 2 in the window and 1, 2
        // and 3 stored, item 3 causes the refusal.
        for (; !ids.eof() && !alterado; ids.next())
            alterado = !vistos.contains(ids.field(0).asLargeInt());
    }
    if (alterado)
        throw EErro(RecusaDoOrcamentoAprovado(numero, etapa_));
}

// Works by copying the current row as text lines of the form name=value, dropping the lines that
// identify the row, appending a new row and writing the rest into it.
void TEdicaoOrcamento::CriarNovoItemAPartirDoSelecionado()
{
    if (!qryItens.isActive() || qryItens.isEmpty())
        return;
    // A row without a product is not worth copying, so a number below 1 ends the method with
    // nothing changed.
    if (qryItens.fieldByName(QStringLiteral("NUMREF")).asInteger() < 1)
        return;
    // Pending edits are posted first, so that the copy is taken from a finished row.
    if (qryItens.isEditing())
        qryItens.post();
    QStringList valores;
    SalvarValoresCampos(qryItens, valores);
    // the new row has its own key, number and place
    valores.erase(std::remove_if(valores.begin(), valores.end(),
                                 [](const QString &l) {
                                     // The name is the part before the first equals sign, so a
                                     // value that itself contains one cannot disturb the
                                     // comparison.
                                     const QString nome = l.section(u'=', 0, 0).trimmed();
                                     return nome.compare(u"Id_item", Qt::CaseInsensitive) == 0 ||
                                            nome.compare(u"Item", Qt::CaseInsensitive) == 0 ||
                                            nome.compare(u"Ordem", Qt::CaseInsensitive) == 0 ||
                                            nome.compare(u"NUMORC", Qt::CaseInsensitive) == 0;
                                 }),
                  valores.end());
    qryItens.append();
    // the copied product, quantity and prices stay as they were: nothing is looked up again
    DesabilitarAgregados();
    try {
        // If a value cannot be written, the aggregates are switched on again before the error goes
        // on. Otherwise they would stay off for the rest of the editing.
        RestaurarValoresCampos(qryItens, valores);
    } catch (...) {
        ReabilitarAgregados(true);
        throw;
    }
    ReabilitarAgregados(true);
    // Called once the aggregates are back, because the fields were filled while they were off.
    ItemAlterado();
    grdItens->setFocus();
}

// Gathers the instalment dates and the approval date and leaves the judgement to
// RecusaDosVencimentos, whose non-empty answer becomes the error. Only customization 31 asks for
// this check, and the stage "Manutenção" is exempt.
void TEdicaoOrcamento::VerificarVencimentosDaAprovacao()
{
    if (!PersonalizacaoCliente(31) || etapa_ == u"Manutenção" || !qryParcelas.isActive())
        return;
    QList<QDate> vencimentos;
    const db::Bookmark marca = qryParcelas.bookmark();
    qryParcelas.disableControls();
    // Instalments with no date yet are left out of the list.
    for (qryParcelas.first(); !qryParcelas.eof(); qryParcelas.next())
        if (db::Field *f = qryParcelas.findField(QStringLiteral("DATAVENC")); f && !f->isNull())
            vencimentos << f->asDateTime().date();
    if (qryParcelas.bookmarkValid(marca))
        qryParcelas.gotoBookmark(marca);
    qryParcelas.enableControls();
    // Stays an invalid date when the quote has no DATAPROV, and the lines below rely on that.
    QDate aprovacao;
    if (qryORCAM.isActive() && !qryORCAM.isEmpty())
        if (db::Field *f = qryORCAM.findField(QStringLiteral("DATAPROV")); f && !f->isNull())
            aprovacao = f->asDateTime().date();
    // The server's date is asked for only in the stage "Aprovação" with no approval date stored.
    // In the other cases an invalid date is passed and the server is not queried.
    const QDate hoje = aprovacao.isValid() || etapa_ != u"Aprovação" ? QDate() : ModuloDados->ObterDataServidor();
    const QString recusa = RecusaDosVencimentos(vencimentos, aprovacao, etapa_, true, hoje);
    if (!recusa.isEmpty())
        throw EErro(recusa);
}

// Runs when the focus leaves the items. The guards come first because the code below reads the
// quote and walks the items; an approved quote is left entirely alone, its delivery term included.
void TEdicaoOrcamento::dbgItensExit()
{
    if (!TabelaEdicao.isActive() || (TabelaEdicao.isEmpty() && !TabelaEdicao.isEditing()) || !qryItens.isActive())
        return;
    if (TabelaEdicao.fieldByName(QStringLiteral("SITORC")).asString().trimmed() == SituacaoAprovado)
        return;
    // The term is written into the quote's record, so the quote must already be in editing:
    // leaving the grid must not start an edit by itself.
    if (PersonalizacaoCliente(31) && TabelaEdicao.isEditing() && etapa_ != u"Manutenção" && etapa_ != u"Visualização")
        PrazoDasLinhasDosProdutos();
    AtualizarGerarRemessa();
}

// Works out the quote's delivery term from its products: the distinct product numbers are
// gathered, the PrazoMedio of each one's line is looked up, and PrazoDasLinhasDeProduto reduces
// the list to one number.
void TEdicaoOrcamento::PrazoDasLinhasDosProdutos()
{
    if (qryItens.isEditing())
        qryItens.post();
    QList<QVariant> produtos;
    {
        const db::Bookmark marca = qryItens.bookmark();
        qryItens.disableControls();
        // Each product is taken once: rows with 10, 10 and 12 lead to two lookups, not three. Rows
        // without a product are skipped.
        for (qryItens.first(); !qryItens.eof(); qryItens.next())
            if (const db::Field &f = qryItens.fieldByName(QStringLiteral("NUMREF")); !f.isNull() && !produtos.contains(f.value()))
                produtos << f.value();
        if (qryItens.bookmarkValid(marca))
            qryItens.gotoBookmark(marca);
        qryItens.enableControls();
    }
    db::Dataset linha(QStringLiteral("qryLinhaDecor"));
    linha.setConnection(&ModuloDados->Empresa);
    linha.setLockType(db::LockType::ReadOnly);
    // Because of the inner join, a product that belongs to no line returns no row and adds nothing
    // to the list.
    linha.setSql(QStringLiteral("select LinhaDecor.* from linhadecor inner join ref on ref.linha=linhadecor.idLinhaDecor where REF.NUMREF=:NUMREF"));
    QList<QVariant> prazos;
    for (const QVariant &produto : produtos) {
        linha.close();
        linha.paramByName(QStringLiteral("NUMREF")).setValue(produto);
        linha.open();
        for (; !linha.eof(); linha.next())
            prazos << linha.fieldByName(QStringLiteral("PrazoMedio")).value();
    }
    const int prazo = PrazoDasLinhasDeProduto(prazos);
    db::Field &campo = TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA"));
    // Written only when it differs, so the quote is not marked as changed for nothing. The null
    // test comes first so that a calculated 0 still replaces an empty term.
    if (campo.isNull() || campo.asInteger() != prazo)
        campo.setValue(prazo);
    MostrarDataDeEntrega();
}

// The box is enabled, bold and red as soon as one item has a ProdutoAuxiliar of 1 or more. The
// items query must be open, as dbgItensExit makes sure before calling.
void TEdicaoOrcamento::AtualizarGerarRemessa()
{
    bool auxiliar = false;
    const db::Bookmark marca = qryItens.bookmark();
    qryItens.disableControls();
    // The loop stops at the first such item, so a later row cannot overwrite the answer.
    for (qryItens.first(); !qryItens.eof() && !auxiliar; qryItens.next())
        if (db::Field *f = qryItens.findField(QStringLiteral("ProdutoAuxiliar")))
            auxiliar = !f->isNull() && f->asInteger() >= 1;
    if (qryItens.bookmarkValid(marca))
        qryItens.gotoBookmark(marca);
    qryItens.enableControls();
    // Set before the early return below, which concerns only the look of the box.
    chkGerarRemessa->setEnabled(auxiliar);
    // a style sheet set again polishes the box again: only a change is written
    const QString cor = auxiliar ? QStringLiteral("color: red") : QStringLiteral("color: black");
    if (chkGerarRemessa->font().bold() == auxiliar && chkGerarRemessa->styleSheet() == cor)
        return;
    QFont fonte = chkGerarRemessa->font();
    fonte.setBold(auxiliar);
    chkGerarRemessa->setFont(fonte);
    chkGerarRemessa->setStyleSheet(cor);
}

// Lets the operator pick a product and writes its number into the current item, either through the
// open cell editor or directly into the dataset.
void TEdicaoOrcamento::LocalizarProdutoDoItem()
{
    if (!PersonalizacaoCliente(31) || !qryItens.isActive())
        return;
    // The search window is created on first use and kept, owned by this window. Each later search
    // closes it with Encerrar and sets it up again.
    if (!LocalizacaoDeProduto)
        LocalizacaoDeProduto = new TEdicaoTabelaEmGrid(this);
    LocalizacaoDeProduto->Encerrar();
    // A product whose inativo is null counts as active, through the coalesce to 'N'.
    LocalizacaoDeProduto->Consulta = QString::fromUtf8(
        "select numref as Produto,codref as Código,substring(FORMAT(REF.VALORSERV, 'N'),1,15) as Preço,ident as Descrição,Medida,"
        "TIPREF.DESCTIPO as Tipo, Inativo from ref left outer join TIPREF on TIPREF.TIPREF=REF.TIPREF where coalesce(ref.inativo,'N')='N'");
    const int produto = LocalizacaoDeProduto->SelecionarNumero(QStringLiteral("REF"), windowTitle() + QStringLiteral(": Localizar"),
                                                               QStringLiteral("Produto"));
    if (produto > 0) {
        // the number goes into the cell being typed, which writes it as the operator's own
        if (auto *celula = qobject_cast<QLineEdit *>(grdItens->indexWidget(grdItens->currentIndex()))) {
            celula->setText(QString::number(produto));
            grdItens->FecharEditor();
        } else {
            // No cell is being typed in, so the number goes straight to the field. If the row
            // already holds that product nothing is written, and the row is not put into editing.
            grdItens->FecharEditor();
            db::Field &numref = qryItens.fieldByName(QStringLiteral("NUMREF"));
            if (numref.isNull() || numref.asInteger() != produto) {
                // With no items yet a row is appended to receive the product; otherwise the
                // current row is opened for editing. A row already in editing is used as it is.
                if (qryItens.isEmpty() && !qryItens.isEditing())
                    qryItens.append();
                else if (!qryItens.isEditing())
                    qryItens.edit();
                numref.setValue(produto);
            }
        }
    }
    // The selection moves one column to the right even when no product was chosen. On the last
    // column it stays put: with 8 columns, position 7 has nowhere to go.
    if (const int coluna = grdItens->selectedIndex(); coluna + 1 < grdItens->model()->columnCount())
        grdItens->setSelectedIndex(coluna + 1);
}
