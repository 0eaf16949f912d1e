/*
 * Equips the document editor's items with what the plain grid lacks: checked characteristics,
 * lookup combos lent to its cells, a page of free fields, percentage discounts, links that copy an
 * earlier entry or open an address, and a jump out of the grid at the sale's item limit.
 * LigarExtrasDosItens wires these onto the editor's datasets and widgets, and the work then
 * happens inside the handlers. They share the editor's datasets as their state and put them in
 * edit before writing. Lookup lists open late and are narrowed to the current item while their
 * combo has the focus.
 */
#include "Sf/itens/ExtrasDosItens.h"
#include "Sf/itens/OrdensDeServicoDoDocumento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "masterdata/cadastro/EdicaoEnderecoEntrega.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ModalResult.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace sf::leitura;

namespace sf {

namespace {

using sf::leitura::Editando;

// A field can only be written with its dataset in edit. The call is skipped when that already
// holds, so changes under way go on undisturbed.
void EmEdicao(db::Dataset &d)
{
    if (!Editando(d))
        d.edit();
}

} // namespace

bool ItemNoLimiteDaVenda(int tipo, bool receber, int maximo, int linhas)
{
    static constexpr int vendas[] = {14, 28, 29, 30, 33, 37, 43};
    return receber && std::find(std::begin(vendas), std::end(vendas), tipo) != std::end(vendas) && maximo > 0 && linhas == maximo;
}

// Runs after a line is added by the user and counts it before deciding: 9 posted lines and the one
// being inserted make 10. At the limit the focus is sent out of the grid, but the line itself
// stays.
void qryDocfinitAfterInsert(TEdicaoDocFinanceiro &e, db::Dataset &itens)
{
    if (!e.Interativo)
        return;
    // the new line is not among the rows until it is posted
    const int linhas = itens.recordCount() + (itens.state() == db::DatasetState::Insert ? 1 : 0);
    if (ItemNoLimiteDaVenda(e.TipoDocumento(), e.Receber(), e.Estado.Parametros.MaximoItensVendaProdutos, linhas)) {
        // posted: the grid is still inside its own insert
        QPointer<TEdicaoDocFinanceiro> editor(&e);
        QTimer::singleShot(0, &e, [editor] {
            if (!editor)
                return;
            TGradeEdicao *grade = editor->GradeDeItens();
            QWidget *atual = QApplication::focusWidget();
            // By the time this runs the user may have gone elsewhere; the focus is moved only if
            // it is still on the grid or on a control inside it.
            if (!grade || !atual || (atual != grade && !grade->isAncestorOf(atual)))
                return;
            // the next control of the window's order outside the grid
            QWidget *proximo = grade->nextInFocusChain();
            // Qt's focus chain is a ring, so coming back to the grid ends the walk. Controls
            // inside the grid, hidden or disabled ones, and those that do not accept Tab are
            // passed over. If nothing suits, the focus stays where it is.
            while (proximo && proximo != grade
                   && (proximo == grade || grade->isAncestorOf(proximo) || !proximo->isVisible() || !proximo->isEnabled()
                       || !(proximo->focusPolicy() & Qt::TabFocus)))
                proximo = proximo->nextInFocusChain();
            if (proximo && proximo != grade)
                proximo->setFocus(Qt::TabFocusReason);
        });
        // Set at once, before the posted jump has run, and not cleared here.
        e.setProperty("ItensNoLimite", true);
    }
    e.MostrarEstoqueDisponivel();
}

double DescontoPercentualDoServico(const QString &texto, double valorBruto)
{
    // The typed text is the percentage: "10" on a gross value of 250 gives 10 x 250 x 0.01 = 25,
    // rounded by Arredondar.
    return Arredondar(TextoParaNumero(texto.trimmed()) * valorBruto * 0.01);
}

// Turns a typed percentage into an amount when "%" is pressed. `texto` is the edit's content
// before the key, so it holds just the number.
void edtDescontoSVItemKeyPress(TEdicaoDocFinanceiro &e, const QString &texto, QChar &tecla)
{
    if (tecla != u'%')
        return;
    // Cleared before the item is tested, so the sign does not enter the edit even when there is no
    // discount to write.
    tecla = QChar();
    db::Dataset *itens = e.ItensDoDocumento();
    if (!itens || !itens->isActive() || !itens->findField(QStringLiteral("DescontoSV")))
        return;
    EmEdicao(*itens);
    itens->fieldByName(QStringLiteral("DescontoSV")).setValue(DescontoPercentualDoServico(texto, Numero(*itens, "ValorBrutoSV")));
}

// Suggests the asset's cost centre for the item when the document keeps categories per item.
void qryDocfinitBEMChange(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    if (!e.Estado.Parametros.UsarCategoriaPorItem || !itens || !itens->isActive() || !itens->findField(QStringLiteral("CentroCustoIT")))
        return;
    // A cost centre already filled is kept, so changing the asset does not replace a choice made
    // earlier.
    if (!Texto(*itens, "CentroCustoIT").trimmed().isEmpty())
        return;
    const QVariant centro = PrimeiroValor(QStringLiteral("select CONTACC from BENS where NUMBEM=:BEM"), {Valor(*itens, "BEM")});
    // An asset without a cost centre leaves the item untouched, without even putting it in edit.
    if (centro.isNull() || centro.toString().trimmed().isEmpty())
        return;
    EmEdicao(*itens);
    itens->fieldByName(QStringLiteral("CentroCustoIT")).setValue(centro);
}

void qryDocrecitPesoBrutoChange(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    if (!itens || !itens->isActive() || !itens->findField(QStringLiteral("PesoLiquido")))
        return;
    EmEdicao(*itens);
    // The net weight starts as the gross one. It is copied at each change of the gross weight, so
    // a net weight typed earlier is replaced.
    itens->fieldByName(QStringLiteral("PesoLiquido")).setValue(Valor(*itens, "PesoBruto"));
}

namespace {

// The characteristics as a kind uses them: sales by their "Venda" column, the rest by "Compra".
QString ColunaDasCaracteristicas(int tipo) { return tipo == 14 ? QStringLiteral("Venda") : QStringLiteral("Compra"); }

} // namespace

// Gives one of the editor's lists already open, opening it at the first request. The result is
// null when the document has no items or no such list, so callers must test it. For qryREFESP it
// is also null until CriarControlesDosItens has made the cbxNumesp combo.
db::Dataset *ListaDosItens(TEdicaoDocFinanceiro &e, const char *nome)
{
    const QString componente = QString::fromLatin1(nome);
    // the specifications only where the grid offers them
    if (componente.compare(QStringLiteral("qryREFESP"), Qt::CaseInsensitive) == 0 && !e.findChild<QWidget *>(QStringLiteral("cbxNumesp")))
        return nullptr;
    db::Dataset *d = e.ItensDoDocumento() ? e.Conjunto(componente) : nullptr;
    if (d && !d->isActive())
        d->open();
    return d;
}

// Checks one typed characteristic against the list, the item and its product. The product is read
// again at each check, so after a change of NUMREF the value is judged by the new product's data.
void ValidarCaracteristicaDoItem(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    db::Dataset *caracteristicas = ListaDosItens(e, "qryCaracteristicas");
    // Chosen by kind and not by ItensDoDocumento, the same way LigarValidacaoDasCaracteristicas
    // picks the dataset whose fields it hooks.
    db::Dataset *itens = e.Conjunto(e.TipoDocumento() == 14 ? QStringLiteral("qryDocrecit") : QStringLiteral("qryDocpagit"));
    if (!caracteristicas || !itens || !itens->isActive() || !ModuloDados)
        return;
    db::Dataset produto(QStringLiteral("qryRef"));
    produto.setConnection(&ModuloDados->Empresa);
    produto.setLockType(db::LockType::ReadOnly);
    produto.setSql(QStringLiteral("select * from REF left join REFX on REFX.NUMREFX = REF.Numref where REF.Numref = :NUMREF"));
    produto.paramByName(QStringLiteral("NUMREF")).setValue(Valor(*itens, "NUMREF"));
    produto.open();
    TAgregarCampos::ValidarCaracteristica(campo, *caracteristicas, *itens, QStringLiteral("Item"), &produto, QStringLiteral("Produto"));
}

// Gives both grids a way to ask which product is current, so columns outside the product's group
// can be skipped. The callback stays with the grid, hence the guarded pointers to the editor and
// the grid.
void PularCaracteristicasForaDoGrupoNosItens(TEdicaoDocFinanceiro &e)
{
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    for (TGradeEdicao *grade : {e.dbgDocfinit, e.dbgDocpagit})
        if (grade) {
            QPointer<TGradeEdicao> g(grade);
            TAgregarCampos::PularCaracteristicasForaDoGrupo(
                *grade,
                [editor, g]() -> int {
                    // only while the document lists characteristics
                    db::Dataset *caracteristicas = editor ? ListaDosItens(*editor, "qryCaracteristicas") : nullptr;
                    db::Dataset *itens = g ? g->dataset() : nullptr;
                    if (!caracteristicas || caracteristicas->isEmpty() || !itens || !itens->isActive())
                        return 0;
                    const db::Field *produto = itens->findField(QStringLiteral("NUMREF"));
                    return produto ? produto->asInteger() : 0;
                },
                {QStringLiteral("Compra"), QStringLiteral("Venda")});
        }
}

// Carries an order's colour and characteristics into an item. The colour needs a colour list with
// rows and the column on both sides; the characteristics follow the column of the document's kind,
// "Venda" for kind 14 and "Compra" otherwise.
void CopiarCorECaracteristicasDoPedido(TEdicaoDocFinanceiro &e, db::Dataset &item, db::Dataset &pedido)
{
    if (db::Dataset *cores = ListaDosItens(e, "qryCor"); cores && !cores->isEmpty() && pedido.findField(QStringLiteral("COR"))
                                                        && item.findField(QStringLiteral("COR"))) {
        EmEdicao(item);
        item.fieldByName(QStringLiteral("COR")).setValue(pedido.fieldByName(QStringLiteral("COR")).value());
    }
    if (db::Dataset *caracteristicas = ListaDosItens(e, "qryCaracteristicas")) {
        EmEdicao(item);
        TAgregarCampos::CopiarCaracteristicas(*caracteristicas, pedido, item, ColunaDasCaracteristicas(e.TipoDocumento()));
    }
}

namespace {

// Kinds 7 and 14: every characteristic column the kind uses is checked as it is typed, again
// each time the items open (their fields are new then).
void LigarValidacaoDasCaracteristicas(TEdicaoDocFinanceiro &e)
{
    const int tipo = e.TipoDocumento();
    if (tipo != 7 && tipo != 14)
        return;
    db::Dataset *itens = e.Conjunto(tipo == 14 ? QStringLiteral("qryDocrecit") : QStringLiteral("qryDocpagit"));
    if (!itens)
        return;
    // the names are read once here; the list itself opens when a value is first checked
    QStringList nomes;
    // The column name is put into the text because SQL cannot bind an identifier; it is one of two
    // fixed words from ColunaDasCaracteristicas. Characteristics with any mode but the three
    // listed get no check.
    const auto lidas = Consulta(QString::fromUtf8("select Nome from [Características] where idTabela is null and %1 in ('Editar', 'Exibir', 'Ocultar')")
                                    .arg(ColunaDasCaracteristicas(tipo)),
                                {});
    for (lidas->first(); !lidas->eof(); lidas->next())
        nomes << lidas->field(0).asString().trimmed();
    if (nomes.isEmpty())
        return;
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    const auto validar = [editor](db::Field &f) {
        if (editor)
            ValidarCaracteristicaDoItem(*editor, f);
    };
    // The columns of the characteristics the kind edits or shows join the item grid (sales at
    // the 11th column, purchases at the 6th); their fields stay with the items and keep their check.
    if (TGradeEdicao *grade = e.GradeDeItens(); grade && !grade->isHidden())
        if (db::Dataset *caracteristicas = ListaDosItens(e, "qryCaracteristicas"); caracteristicas && !caracteristicas->isEmpty()) {
            // Fields and columns are added while the items are closed. The flag reopens them only
            // if they were open before.
            const bool aberto = itens->isActive();
            if (aberto)
                itens->close();
            TAgregarCampos::TOpcoes opcoes;
            // The fields created for the grid receive the check here, because the installer below
            // leaves persistent fields out.
            opcoes.Validacao = validar;
            TAgregarCampos::AgregarCaracteristicasNoGrid(*caracteristicas, *itens, *grade, tipo == 14 ? 11 : 6,
                                                        ColunaDasCaracteristicas(tipo), opcoes);
            TAgregarCampos::RetirarCaracteristicasSemColuna(*itens, *grade);
            if (aberto)
                itens->open();
        }
    const auto instalar = [nomes, validar](db::Dataset &d) {
        if (!d.isActive())
            return;
        for (const QString &nome : nomes)
            if (db::Field *campo = d.findField(nome); campo && !campo->isPersistent())
                campo->onValidate.chain(validar);
    };
    // Called right away for items that are already open, then at each later open; on a closed
    // dataset it does nothing.
    instalar(*itens);
    itens->afterOpen.chain(instalar);
}

} // namespace

// Fills the current document from the payable entry `numint`: header, items, transport data,
// categories and cost centres. An entry that is not found leaves the document as it was. The
// copied rows of the last two replace what the document had, whereas the items are handed one by
// one to AlterarItemDoDocumento.
void CopiarEntradaSimplesRemessa(TEdicaoDocFinanceiro &e, int numint)
{
    db::Dataset &m = e.TabelaEdicao;
    const auto entrada = Consulta(QStringLiteral("select * from DOCPAG where NUMINT=:N"), {numint});
    if (entrada->isEmpty())
        return;
    db::Dataset *itens = e.ItensDoDocumento();
    db::Dataset *categorias = e.Conjunto(QStringLiteral("qryDocpagev"));
    db::Dataset *centros = e.Conjunto(QStringLiteral("qryDocpagcc"));
    TAmpulheta ampulheta;
    // Keeps the grids and edits from following each written row. Each disableControls needs its
    // enableControls, which is why both ways out go through `reativar`.
    for (db::Dataset *d : {&m, itens, categorias, centros})
        if (d)
            d->disableControls();
    auto reativar = [&] {
        for (db::Dataset *d : {&m, itens, categorias, centros})
            if (d) {
                // The detail datasets go back to their first row while the controls are still off.
                // The header is left out, since moving it would leave the document.
                if (d != &m && d->isActive())
                    d->first();
                d->enableControls();
            }
    };
    try {
        // Date and local go in before the items because PreencherDoProduto refuses the products of
        // some kinds without them. Both are filled only when blank; HISTORICO is replaced
        // regardless.
        EmEdicao(m);
        if (Nulo(m, "DATAEMI"))
            m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
        if (Texto(m, "LOCAL").trimmed().isEmpty())
            m.fieldByName(QStringLiteral("LOCAL")).setValue(Valor(*entrada, "LOCAL"));
        m.fieldByName(QStringLiteral("HISTORICO")).setValue(Valor(*entrada, "HISTORICO"));
        if (itens && itens->isActive()) {
            // the short and the long complement are crossed between the sides
            const auto linhas = Consulta(QStringLiteral("select NUMREF, QTDE, VALOR, COMPLEMENT, Complemento from DOCPAGIT where NUMINT=:N order by ID_ITEM"), {numint});
            for (linhas->first(); !linhas->eof(); linhas->next()) {
                const QVariant numref = linhas->field(0).value(), qtde = linhas->field(1).value(), valor = linhas->field(2).value();
                const QVariant curto = linhas->field(3).value(), longo = linhas->field(4).value();
                e.AlterarItemDoDocumento(true, [&](db::Dataset &i) {
                    // The product goes first and the value last of the three, so the entry's own
                    // value stays even if the product or the quantity brought another one.
                    i.fieldByName(QStringLiteral("NUMREF")).setValue(numref);
                    i.fieldByName(QStringLiteral("QTDE")).setValue(qtde);
                    i.fieldByName(QStringLiteral("VALOR")).setValue(valor);
                    if (e.Receber()) {
                        i.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(curto);
                        i.fieldByName(QStringLiteral("COMPLEMENT")).setValue(longo);
                    } else {
                        i.fieldByName(QStringLiteral("COMPLEMENT")).setValue(curto);
                        i.fieldByName(QStringLiteral("Complemento")).setValue(longo);
                    }
                });
            }
        }
        // Done after the items, which may have left the header out of edit; the document's VALOR
        // is the entry's VALORLCTO and not a sum made here.
        EmEdicao(m);
        m.fieldByName(QStringLiteral("VALOR")).setValue(Valor(*entrada, "VALORLCTO"));
        if (e.tbsTransporte && !e.tbsTransporte->isHidden())
            for (const char *c : {"MARCA", "NUMERO", "ESPECIE", "PESOLIQ", "PESOBRT"})
                if (m.findField(QString::fromLatin1(c)))
                    m.fieldByName(QString::fromLatin1(c)).setValue(Valor(*entrada, c));
        // Empties a detail dataset and fills it from the entry. `colunas` must follow the order of
        // the select, since the source is read by position. A dataset that is missing or closed is
        // passed over.
        const auto copiar = [&](db::Dataset *destino, const QString &sql, const QStringList &colunas) {
            if (!destino || !destino->isActive())
                return;
            // A row under edit is dropped first, so that the loop below deletes stored rows only.
            if (Editando(*destino))
                destino->cancel();
            // There is no step forward: removing a row brings another under the cursor until none
            // is left.
            for (destino->first(); !destino->isEmpty();)
                destino->remove();
            const auto origem = Consulta(sql, {numint});
            for (origem->first(); !origem->eof(); origem->next()) {
                destino->append();
                for (int c = 0; c < colunas.size(); ++c)
                    destino->fieldByName(colunas[c]).setValue(origem->field(c).value());
                destino->post();
            }
        };
        // Categories go before the cost centres, whose rows carry a CONTAEV as well.
        copiar(categorias, QStringLiteral("select CONTAEV, VALOR from DOCPAGEV where NUMDOC=:N"), {QStringLiteral("CONTAEV"), QStringLiteral("VALOR")});
        copiar(centros, QStringLiteral("select CONTAEV, CONTACC, VALOR from DOCPAGCC where NUMDOC=:N"),
               {QStringLiteral("CONTAEV"), QStringLiteral("CONTACC"), QStringLiteral("VALOR")});
    } catch (...) {
        // Turns the controls back on before passing the exception along. What was already copied
        // is not undone.
        reativar();
        throw;
    }
    reativar();
}

// Lets the user pick an earlier entry of the document's client and copies it. The client's number
// is bound as FORNECEDOR, because in the entry that same party is the supplier.
void LblbscentClick(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    if (m.findField(QStringLiteral("CLIENTE")) && Numero(m, "CLIENTE") < 1) {
        MensagemErro(QStringLiteral("Não há cliente definido"));
        return;
    }
    db::Dataset entradas(QStringLiteral("qryEntradaSimplesRemessa"));
    entradas.setConnection(&ModuloDados->Empresa);
    entradas.setLockType(db::LockType::ReadOnly);
    entradas.setSql(kSqlEntradaSimplesRemessa);
    entradas.paramByName(QStringLiteral("FORNECEDOR")).setValue(Valor(m, "CLIENTE"));
    {
        // The block ends the hourglass as soon as the query is open, before the choice window
        // appears.
        TAmpulheta ampulheta;
        entradas.open();
    }
    std::unique_ptr<TConsultaTabela> escolha = TConsultaTabela::LocalizaTabela(&e, true, entradas);
    escolha->setObjectName(QStringLiteral("EntradaSimplesRemessa de EdicaoDocFinanceiro"));
    // Confirming an empty list is treated as giving up. The chosen row is the current one of
    // `entradas`, and its first column must be the entry's NUMINT.
    if (ui::runModal(escolha.get()) != int(ui::ModalResult::Ok) || entradas.isEmpty())
        return;
    CopiarEntradaSimplesRemessa(e, entradas.field(0).asInteger());
}

namespace {

// Watches the discount edit for "%". It is a child of that edit and goes with it, so the bare
// pointer to the edit stays valid as long as the filter does.
class PercentualDoDesconto : public QObject {
public:
    PercentualDoDesconto(TEdicaoDocFinanceiro &e, TDBEdicao *edicao) : QObject(edicao), editor_(&e), edicao_(edicao) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The type is tested before the cast, which is only valid for a key event. Comparing the
        // text instead of a key code works with any keyboard layout.
        if (evento->type() != QEvent::KeyPress || !editor_ || static_cast<QKeyEvent *>(evento)->text() != u"%")
            return QObject::eventFilter(objeto, evento);
        QChar tecla(u'%');
        ExecutarProtegido(editor_, QStringLiteral("TEdicaoDocFinanceiro::edtDescontoSVItemKeyPress"),
                          [&] { edtDescontoSVItemKeyPress(*editor_, edicao_->text(), tecla); });
        // The key is consumed here, so the edit does not receive the sign.
        return true;
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
    TDBEdicao *edicao_;
};

// Makes a plain widget act as a link: releasing the mouse on it runs the action under the given
// method name. It belongs to the widget it watches.
class CliqueNaLigacao : public QObject {
public:
    CliqueNaLigacao(TEdicaoDocFinanceiro &e, QWidget *ligacao, QString metodo, std::function<void()> acao)
        : QObject(ligacao), editor_(&e), metodo_(std::move(metodo)), acao_(std::move(acao)) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::MouseButtonRelease || !editor_)
            return QObject::eventFilter(objeto, evento);
        // A disabled link swallows the release without running anything.
        if (auto *w = qobject_cast<QWidget *>(objeto); w && !w->isEnabled())
            return true;
        ExecutarProtegido(editor_, metodo_, acao_);
        return true;
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
    QString metodo_;
    std::function<void()> acao_;
};

} // namespace

// A null widget is accepted and ignored, so callers can pass links that a given document does not
// have.
void AoClicarNaLigacao(TEdicaoDocFinanceiro &e, QWidget *ligacao, const QString &metodo, std::function<void()> acao)
{
    if (ligacao)
        ligacao->installEventFilter(new CliqueNaLigacao(e, ligacao, metodo, std::move(acao)));
}

void lblEnderecoDeEntregaClick(TEdicaoDocFinanceiro &e)
{
    // The window is kept as a direct child of the editor and reused, so later clicks do not pile
    // up new ones.
    auto *janela = e.findChild<TEdicaoEnderecoEntrega *>(QString(), Qt::FindDirectChildrenOnly);
    if (!janela)
        janela = new TEdicaoEnderecoEntrega(&e, &e.dtsTabelaEdicao);
    ui::runModal(janela);
}

namespace {

// Runs the control's entry and exit handlers as it takes and loses the focus.
class FocoDoControleDoItem : public QObject {
public:
    FocoDoControleDoItem(QWidget *controle, std::function<void()> entrar, std::function<void()> sair)
        : QObject(controle), entrar_(std::move(entrar)), sair_(std::move(sair)) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Either handler may be empty. The event is passed on afterwards, so the control still
        // takes or loses the focus as usual.
        if (evento->type() == QEvent::FocusIn && entrar_)
            entrar_();
        else if (evento->type() == QEvent::FocusOut && sair_)
            sair_();
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> entrar_, sair_;
};

// The grid lends `controle` to the cells of the column (the name is the entry's next-to-last part).
void EmprestarAColuna(TGradeEdicao &grade, const QString &campo, QWidget *controle)
{
    QStringList tipos = grade.controlType();
    // Adds one entry to those the grid already has, for example "NUMESP;CustomEdit;cbxNumesp;F".
    // The control must have its object name by now, since the grid is given only the name.
    tipos << campo + QStringLiteral(";CustomEdit;") + controle->objectName() + QStringLiteral(";F");
    grade.setControlType(tipos);
}

// Makes a combo bound to a column of the items and lends it to the grid. It starts hidden beside
// the grid, writes `chave` of the chosen row into `campo`, and may be left blank.
TDBEdicaoPesquisa *ComboDoItem(TEdicaoDocFinanceiro &e, TGradeEdicao &grade, const char *nome, const char *campo, db::Dataset &lista,
                               const char *chave, const QStringList &colunas)
{
    auto *c = new TDBEdicaoPesquisa(grade.parentWidget());
    c->setObjectName(QString::fromLatin1(nome));
    c->hide();
    c->DefinirDataSource(e.FonteDoConjunto(e.Receber() ? QStringLiteral("qryDocrecit") : QStringLiteral("qryDocpagit")));
    c->DefinirDataField(QString::fromLatin1(campo));
    c->Selected = colunas;
    c->LookupField = QString::fromLatin1(chave);
    c->CanBeBlank = true;
    c->DefinirLookupTable(&lista);
    EmprestarAColuna(grade, QString::fromLatin1(campo), c);
    return c;
}

} // namespace

void CriarControlesDosItens(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    TGradeEdicao *grade = e.GradeDeItens();
    // The items must be open, because the columns are looked for below. An existing cbxNumesp
    // means the controls were already made.
    if (!itens || !itens->isActive() || !grade || e.findChild<QWidget *>(QStringLiteral("cbxNumesp")))
        return;
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    // Wraps a handler so that it runs only while the editor lives. That test also covers the bare
    // dataset pointers the handlers capture, which come from the editor.
    const auto protegido = [editor](const char *metodo, std::function<void(TEdicaoDocFinanceiro &)> f) {
        return [editor, metodo, f] {
            if (editor)
                ExecutarProtegido(editor, QString::fromLatin1(metodo), [&] { f(*editor); });
        };
    };
    // the kinds that offer specifications keep the grid's specification column: it shows and
    // edits the item's specification number
    QStringList colunas = grade->selected();
    bool comEspecificacao = false;
    for (QString &c : colunas)
        if (c.section(u'\t', 0, 0).trimmed() == u"Especificacao") {
            // Only the name before the first tab changes, so width and title stay:
            // "Especificacao\t10\tEspec." becomes "NUMESP\t10\tEspec.".
            c = QStringLiteral("NUMESP") + c.mid(c.indexOf(u'\t'));
            comEspecificacao = true;
        }
    if (db::Dataset *especificacoes = e.Conjunto(QStringLiteral("qryREFESP"));
        especificacoes && comEspecificacao && itens->findField(QStringLiteral("NUMESP"))) {
        // `colunas` is a copy until here, so a document without the list or the NUMESP field keeps
        // its original column.
        grade->setSelected(colunas);
        TDBEdicaoPesquisa *c = ComboDoItem(e, *grade, "cbxNumesp", "NUMESP", *especificacoes, "NUMESP",
                                           {QString::fromUtf8("NUMESP\t10\tEspecificação")});
        QPointer<TDBEdicaoPesquisa> combo(c);
        c->installEventFilter(new FocoDoControleDoItem(
            c, protegido("TEdicaoDocFinanceiro::cbxNumespEnter", [especificacoes, combo](TEdicaoDocFinanceiro &x) {
                // The dataset is narrowed first and the combo reloads from it afterwards; the
                // other way round it would offer the previous list.
                cbxNumespEnter(x, *especificacoes);
                if (combo)
                    combo->CarregarLista();
            }),
            protegido("TEdicaoDocFinanceiro::cbxNumespExit", [especificacoes](TEdicaoDocFinanceiro &x) { cbxNumespExit(x, *especificacoes); })));
    }
    const int tipo = e.TipoDocumento();
    if (db::Dataset *produtos = e.Conjunto(QStringLiteral("qryProdutoFinal"));
        produtos && (tipo == 31 || tipo == 32) && itens->findField(QStringLiteral("PedVendaIt"))) {
        // Shows description and code but stores Id_Item, which ties the item to one line of the
        // sales order and not just to a product.
        TDBEdicaoPesquisa *c = ComboDoItem(e, *grade, "cbxProdutoFinal", "PedVendaIt", *produtos, "Id_Item",
                                           {QString::fromUtf8("Descrição\t40\tProduto final"), QStringLiteral("Codref\t12\tCódigo")});
        QPointer<TDBEdicaoPesquisa> combo(c);
        c->installEventFilter(new FocoDoControleDoItem(
            c, protegido("TEdicaoDocFinanceiro::AjustarQryProdutoFinal", [produtos, combo](TEdicaoDocFinanceiro &x) {
                AjustarQryProdutoFinal(x, *produtos);
                if (combo)
                    combo->CarregarLista();
            }),
            protegido("TEdicaoDocFinanceiro::LiberarQryProdutoFinal", [produtos](TEdicaoDocFinanceiro &x) { LiberarQryProdutoFinal(x, *produtos); })));
    }
}

namespace {
void MontarCamposLivres(TEdicaoDocFinanceiro &e, QWidget *pagina, QVBoxLayout *v, db::DataSource *fonte);
} // namespace

void CriarCamposLivres(TEdicaoDocFinanceiro &e)
{
    db::DataSource *fonte = e.FonteDoConjunto(QStringLiteral("qryCamposLivres"));
    // The page needs both data sources and is made once; finding tbsCamposLivres ends a repeated
    // call.
    if (!e.pgcFiscal || !fonte || !e.FonteDoConjunto(QStringLiteral("qryNomesCamposLivres")) || e.findChild<QWidget *>(QStringLiteral("tbsCamposLivres")))
        return;
    auto *pagina = new QWidget(e.pgcFiscal);
    pagina->setObjectName(QStringLiteral("tbsCamposLivres"));
    auto *v = new QVBoxLayout(pagina);
    ui::insertPage(e.pgcFiscal, pagina, QStringLiteral("Campos livres"));
    // few documents show this page: its grid and combo are made when it shows or is reached
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    QPointer<QWidget> alvo(pagina);
    // The two names are those of controls that do not exist yet, so a search for either can bring
    // the content into being. The layout belongs to the page, so testing the page covers `v` as
    // well.
    e.AdiarConteudoDaPagina(pagina, {QStringLiteral("grdCamposLivres"), QStringLiteral("cbxxCampos")}, [editor, alvo, fonte, v] {
        if (editor && alvo)
            MontarCamposLivres(*editor, alvo, v, fonte);
    });
}

namespace {

void MontarCamposLivres(TEdicaoDocFinanceiro &e, QWidget *pagina, QVBoxLayout *v, db::DataSource *fonte)
{
    auto *grade = new TGradeEdicao(pagina);
    grade->setObjectName(QStringLiteral("grdCamposLivres"));
    grade->setSelected({QStringLiteral("xCampo\t25\tCampo"), QStringLiteral("xValor\t40\tValor")});
    grade->setDataSource(fonte);
    v->addWidget(grade, 1);
    auto *c = new TDBEdicaoPesquisa(pagina);
    c->setObjectName(QStringLiteral("cbxxCampos"));
    c->hide();
    c->DefinirDataSource(fonte);
    c->DefinirDataField(QStringLiteral("xCampo"));
    c->LookupField = QStringLiteral("xCampo");
    c->CanBeBlank = true;
    // any new name is a field of its own
    c->OnNotInList.set([](QObject *, const QString &, bool &aceitar) { aceitar = true; });
    // the names already used are read when the combo is first entered
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    QPointer<TDBEdicaoPesquisa> combo(c);
    // Opens the names and ties them to the combo at the first entry only: later ones find the list
    // open and the table set, so nothing is read again. There is no exit handler, as this list is
    // not narrowed.
    c->installEventFilter(new FocoDoControleDoItem(c, [editor, combo] {
        if (!editor || !combo)
            return;
        db::Dataset *lista = editor->Conjunto(QStringLiteral("qryNomesCamposLivres"));
        if (lista && !lista->isActive())
            lista->open();
        if (lista && !combo->LookupTable())
            combo->DefinirLookupTable(lista);
    }, nullptr));
    EmprestarAColuna(*grade, QStringLiteral("xCampo"), c);
}

} // namespace

// Wires everything above onto one editor; call it once, as the hooks add up. The characteristics
// come first because they may close and reopen the items and change the grid's columns, which
// CriarControlesDosItens then reads.
void LigarExtrasDosItens(TEdicaoDocFinanceiro &e)
{
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    LigarValidacaoDasCaracteristicas(e);
    CriarControlesDosItens(e);
    CriarCamposLivres(e);
    for (const char *nome : {"qryDocrecit", "qryDocpagit"})
        if (db::Dataset *itens = e.Conjunto(QString::fromLatin1(nome)))
            itens->afterInsert.chain([editor](db::Dataset &d) {
                // Both sides are hooked, but only the dataset that holds this document's items is
                // answered.
                if (editor && &d == editor->ItensDoDocumento())
                    qryDocfinitAfterInsert(*editor, d);
            });
    PularCaracteristicasForaDoGrupoNosItens(e);
    // Fills the slot only if nobody has taken it, and works only in interactive use, so values
    // written by a program do not bring a cost centre along.
    if (!e.Manipuladores.qryDocfinitBEMChange)
        e.Manipuladores.qryDocfinitBEMChange = [editor](db::Field &) {
            if (editor && editor->Interativo)
                qryDocfinitBEMChange(*editor);
        };
    if (auto *desconto = e.findChild<TDBEdicao *>(QStringLiteral("edtDescontoSVItem")))
        desconto->installEventFilter(new PercentualDoDesconto(e, desconto));
    if (e.lblEnderecoEntrega) {
        // the sales that deliver: the link to their delivery address
        const int t = e.TipoDocumento();
        e.lblEnderecoEntrega->setVisible(e.Receber() && (t == 14 || t == 19 || t == 26 || t == 28 || t == 30));
        e.lblEnderecoEntrega->setCursor(Qt::PointingHandCursor);
        QFont fonte = e.lblEnderecoEntrega->font();
        fonte.setUnderline(true);
        e.lblEnderecoEntrega->setFont(fonte);
    }
    AoClicarNaLigacao(e, e.lblEnderecoEntrega, QStringLiteral("TEdicaoDocFinanceiro::lblEnderecoDeEntregaClick"), [editor] {
        if (editor)
            lblEnderecoDeEntregaClick(*editor);
    });
    AoClicarNaLigacao(e, e.lblBuscarEntrada, QStringLiteral("TEdicaoDocFinanceiro::LblbscentClick"), [editor] {
        if (editor)
            LblbscentClick(*editor);
    });
    AoClicarNaLigacao(e, e.lblBuscarOS, QStringLiteral("TEdicaoDocFinanceiro::LblbscentClick"), [editor] {
        if (editor)
            AbrirEdicaoDocFinanceirosOSs(*editor);
    });
}

// The empty fifth line is a slot: Reabrir writes its filter there by position, so lines may not be
// added or removed before it. The brackets keep the "or" together, otherwise the filter would bind
// only to its last part.
QStringList SqlDasEspecificacoes()
{
    return {QStringLiteral("select * from REFESP"), QStringLiteral("where (CLIENTE = :CLIENTE"), QStringLiteral("  or CLIENTE is null)"),
            QStringLiteral("  and NUMESP is not null"), QString(), QStringLiteral("order by NUMESP")};
}

// Keeps the same empty fifth line for Reabrir, and the "where" before it lets a filter start with
// "and". A line without a colour shows the plain Ident; with one it reads like "Mesa Cor: Azul".
QStringList SqlDosProdutosFinais()
{
    return {QString::fromUtf8("select Ref.Ident + coalesce(' Cor: ' + c.\"Descrição\", '') as \"Descrição\", Ref.Codref, Ref.Numref, "
                              "Ref.Unidade, PedVendaIt.Id_Item"),
            QStringLiteral("from PedVendaIt inner join Ref on Ref.NUMREF = PedVendaIt.NUMREF"),
            QString::fromUtf8("left join COR c on c.\"Código\" = PedVendaIt.COR"), QStringLiteral("where PedVendaIt.ComponenteDe is null"),
            QString(), QString::fromUtf8("order by 1")};
}

namespace {

// The list's statement with its fifth line as given, reopened with its values bound.
void Reabrir(db::Dataset &d, QStringList sql, const QString &filtro, const QVariantMap &valores)
{
    // Closed before anything else, so without a data module the list ends closed instead of
    // showing rows of the previous filter.
    d.close();
    if (!ModuloDados)
        return;
    if (!d.connection())
        d.setConnection(&ModuloDados->Empresa);
    sql[4] = filtro;
    d.setSql(sql.join(u'\n'));
    // The parameters exist only once the new statement is set, so the values come after setSql.
    // The names given must be those in the statement with its filter.
    for (auto v = valores.cbegin(); v != valores.cend(); ++v)
        d.paramByName(v.key()).setValue(v.value());
    d.open();
}

QVariant Cliente(TEdicaoDocFinanceiro &e)
{
    const db::Field *f = e.TabelaEdicao.isActive() ? e.TabelaEdicao.findField(QStringLiteral("CLIENTE")) : nullptr;
    // Without a client the value is empty, and a comparison with null matches nothing in SQL, so
    // only specifications that name no client remain.
    return f ? f->value() : QVariant();
}

} // namespace

// Narrows the specifications to the current item's product while the combo is in use;
// cbxNumespExit undoes it.
void cbxNumespEnter(TEdicaoDocFinanceiro &e, db::Dataset &especificacoes)
{
    db::Dataset *itens = e.ItensDoDocumento();
    const QVariant produto = itens && itens->isActive() ? Valor(*itens, "NUMREF") : QVariant();
    // an item without a product yet lists nothing to choose from
    Reabrir(especificacoes, SqlDasEspecificacoes(), QStringLiteral("  and NUMREF = :NUMREF"),
            {{QStringLiteral("CLIENTE"), Cliente(e)}, {QStringLiteral("NUMREF"), produto}});
}

void cbxNumespExit(TEdicaoDocFinanceiro &e, db::Dataset &especificacoes)
{
    // With the slot empty the list again covers all products, so the numbers of the other rows can
    // be found in it.
    Reabrir(especificacoes, SqlDasEspecificacoes(), QString(), {{QStringLiteral("CLIENTE"), Cliente(e)}});
}

// Narrows the final products to the lines of the item's sales order. Kind 32 keeps the order in
// PedVenda and the others in PEDIDO; the parameter has the same name as the column, so one name
// serves both the reading and the binding. Without an order the list is empty.
void AjustarQryProdutoFinal(TEdicaoDocFinanceiro &e, db::Dataset &produtos)
{
    db::Dataset *itens = e.ItensDoDocumento();
    const bool producao = e.TipoDocumento() == 32;
    const char *coluna = producao ? "PedVenda" : "PEDIDO";
    const QVariant pedido = itens && itens->isActive() && itens->findField(QString::fromLatin1(coluna)) ? Valor(*itens, coluna) : QVariant();
    Reabrir(produtos, SqlDosProdutosFinais(), producao ? QStringLiteral("and PedVendaIt.NUMPED = :PedVenda") : QStringLiteral("and PedVendaIt.NUMPED = :PEDIDO"),
            {{QString::fromLatin1(coluna), pedido}});
}

void LiberarQryProdutoFinal(TEdicaoDocFinanceiro &, db::Dataset &produtos)
{
    // Back to the lines of all orders; the statement has no parameters then, hence the empty map.
    Reabrir(produtos, SqlDosProdutosFinais(), QString(), {});
}

} // namespace sf
