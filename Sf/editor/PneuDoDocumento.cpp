// The tyre sold by a document: the history id the tyre window writes into an item's
// complement, and the link of that history row to the sale.
#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

namespace sf {

// Reads back the id that MontarDescricaoPneu puts between parentheses: "Pneu 123(45) X" gives
// "45". Another title, or a text without the pair of parentheses, gives empty text, which
// VincularPneuAVenda refuses.
QString ExtrairIdHistoricoPneu(const QString &texto, const QString &titulo)
{
    if (titulo != u"Id Histórico")
        return {};
    const qsizetype abre = texto.indexOf(u'(');
    // The search starts after the opening parenthesis, so a closing one that comes earlier is
    // passed over: "a) P(7)" gives "7".
    const qsizetype fecha = abre < 0 ? -1 : texto.indexOf(u')', abre + 1);
    return fecha < 0 ? QString() : texto.mid(abre + 1, fecha - abre - 1).trimmed();
}

// Describes the tyre on the list's current row. The history id comes from the list; the rest is
// read anew from PNEU, or taken from the list's own columns when there is no positive tyre id, no
// data module or no row found.
TPneuDaLista LerPneuDaLista(const db::Dataset &lista)
{
    // A column the list lacks gives an invalid QVariant, which converts to empty text.
    const auto campo = [&lista](const char *nome) {
        const db::Field *f = lista.findField(QString::fromUtf8(nome));
        return f ? f->value() : QVariant();
    };
    TPneuDaLista p;
    p.historico = campo("Id Histórico").toString().trimmed();
    const db::Field *id = lista.findField(QStringLiteral("Id Pneu"));
    if (id && id->asInteger() > 0 && ModuloDados) {
        db::Dataset linha;
        linha.setConnection(&ModuloDados->Empresa);
        linha.setLockType(db::LockType::ReadOnly);
        // The tyre's own brand and model win over those of its product, and the left join keeps a
        // tyre that has no REF row, with a null product. The fields are read below by position, so
        // the select list and the indexes must change together.
        linha.setSql(QString::fromUtf8("select p.Código, coalesce(p.Marca, r.MARCA) as Marca, coalesce(p.Modelo, r.Modelo) as Modelo, r.Dimensão, "
                                       "r.Construção, r.NUMREF, p.LocalDeEstoque from PNEU p left join REF r on r.NUMREF = p.NUMREF "
                                       "where p.ID_Pneu = :ID"));
        linha.paramByName(QStringLiteral("ID")).setValue(id->asInteger());
        linha.open();
        if (!linha.isEmpty()) {
            p.codigo = linha.field(0).asString().trimmed();
            p.marca = linha.field(1).asString().trimmed();
            p.modelo = linha.field(2).asString().trimmed();
            p.dimensao = linha.field(3).asString().trimmed();
            p.construcao = linha.field(4).asString().trimmed();
            p.produto = linha.field(5).value();
            p.local = linha.field(6).value();
            return p;
        }
    }
    p.codigo = campo("Código").toString().trimmed();
    p.marca = campo("Marca").toString().trimmed();
    p.modelo = campo("Modelo").toString().trimmed();
    p.dimensao = campo("Dimensão").toString().trimmed();
    p.construcao = campo("Construção").toString().trimmed();
    p.produto = campo("NUMREF");
    p.local = campo("LocalDeEstoque");
    return p;
}

// With code 123, history 45, brand X, no model and dimension 295/80, the text is "Pneu 123(45) X
// 295/80". The form matters beyond display: once the item is stored, AposAtualizarDetalhe gets the
// history id back from it.
QString MontarDescricaoPneu(const TPneuDaLista &pneu)
{
    // an empty piece takes its blank away with it
    QString texto = QStringLiteral("Pneu ") + pneu.codigo + u'(' + pneu.historico + u')';
    for (const QString *p : {&pneu.marca, &pneu.modelo, &pneu.dimensao, &pneu.construcao})
        if (!p->isEmpty())
            texto += u' ' + *p;
    return texto;
}

QString MontarDescricaoPneu(const db::Dataset &pneus) { return MontarDescricaoPneu(LerPneuDaLista(pneus)); }

// Ties one history row to the sale item whose ID_ITEM is given in venda, and throws unless exactly
// one row was changed.
void VincularPneuAVenda(const QString &idHistorico, int venda)
{
    // The complement is free text: only a number naming a history row no sale has taken links.
    bool numero = false;
    // Empty or non-numeric text gives 0 and a false flag, so the update is not run, vinculados
    // stays 0 and the error below is raised.
    const int id = idHistorico.toInt(&numero);
    int vinculados = 0;
    if (numero && id > 0 && ModuloDados) {
        db::Params p;
        // The null test is part of the update, so checking that the row is free and taking it are
        // one statement. A row already linked to a sale is left as it is and the count comes back
        // 0.
        p.parseFrom(QStringLiteral("update PneuHis set ID_DOCRECIT=:VENDA where ID_PneuHis=:ID and ID_DOCRECIT is null"));
        p.byName(QStringLiteral("VENDA")).setValue(venda);
        p.byName(QStringLiteral("ID")).setValue(id);
        vinculados = ModuloDados->Empresa.execute(QStringLiteral("update PneuHis set ID_DOCRECIT=:VENDA where ID_PneuHis=:ID and ID_DOCRECIT is null"), p);
    }
    if (vinculados != 1)
        throw EErro(QString::fromUtf8("O histórico de pneu \"%1\" não existe ou já está vinculado a outra venda.").arg(idHistorico));
}

} // namespace sf

// --- The sale note of the tyre board.

#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QPushButton>
#include <QScopeGuard>

// Links each stored item of a tyre note to its history row, after the base class has done its
// part. Other documents, other detail datasets and an empty detail leave at once. An error in
// linking is not caught here and goes up to the caller.
void TEdicaoDocFinanceiro::AposAtualizarDetalhe(db::Dataset &detalhe)
{
    TEdicaoBase::AposAtualizarDetalhe(detalhe);
    if (!VendaDePneus || &detalhe != ItensDoDocumento() || detalhe.isEmpty())
        return;
    // the stored items with the keys the database gave them; every item of the note is a tyre,
    // and a tyre another note took meanwhile keeps this one out
    db::Dataset itens;
    itens.setConnection(&ModuloDados->Empresa);
    itens.setLockType(db::LockType::ReadOnly);
    itens.setSql(QStringLiteral("select ID_ITEM, COMPLEMENTO from DOCRECIT where NUMINT = :NUMINT order by ID_ITEM"));
    itens.paramByName(QStringLiteral("NUMINT")).setValue(detalhe.fieldByName(QStringLiteral("NUMINT")).value());
    itens.open();
    for (; !itens.eof(); itens.next())
        sf::VincularPneuAVenda(sf::ExtrairIdHistoricoPneu(itens.fieldByName(QStringLiteral("COMPLEMENTO")).asString(), QString::fromUtf8("Id Histórico")),
                               itens.fieldByName(QStringLiteral("ID_ITEM")).asInteger());
}

namespace sf {

namespace {

// OK of the note: it saves what changed (the note has no "Aplicar") and closes with OK; a refused
// save keeps the window open.
void OKDaNotaDeVendaDePneus(TEdicaoDocFinanceiro &e)
{
    if (!e.PodeGravar())
        throw EErro(QStringLiteral("Registro não pode ser gravado"));
    if (e.RegistroModificado()) {
        TAmpulheta ampulheta;
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        // "abort" is a signal and not a message for the user, so it becomes EAbort, while other
        // text is raised as an EErro that carries it.
        if (mensagem == QLatin1String("abort"))
            throw EAbort();
        if (!mensagem.isEmpty())
            throw EErro(mensagem);
        // An empty message alone does not prove the save: Gravou must confirm it before the window
        // may close.
        if (!e.Gravou())
            throw EAbort();
    }
    e.Fechar();
    ui::setModalResult(&e, int(ui::ModalResult::Ok));
}

} // namespace

// Turns a new editor into a tyre sale note: it adapts the buttons, adds one item per chosen tyre
// and then locks the rows. On failure it returns false with the editor possibly half prepared, so
// the caller should discard it.
bool PrepararNotaDeVendaDePneus(TEdicaoDocFinanceiro &e, TGradeEdicao &pneus)
{
    db::Dataset *tabela = pneus.dataSource() ? pneus.dataSource()->dataset() : nullptr;
    if (!tabela || !tabela->isActive()) {
        MostrarExcecaoPadrao(EErro(QStringLiteral("Não há pneus selecionados")));
        return false;
    }
    const db::Bookmark posicao = tabela->bookmark();
    tabela->disableControls();
    // Reading the tyres moves the list's cursor. The guard puts the cursor back and enables the
    // controls on every way out, exceptions included.
    const auto volta = qScopeGuard([&] {
        if (tabela->bookmarkValid(posicao))
            tabela->gotoBookmark(posicao);
        tabela->enableControls();
    });
    try {
        QList<int> linhas = pneus.selectedRows();
        // With nothing selected, the current row is taken. Selected rows count from 0 and recNo
        // from 1, so record 3 is kept as 2 and becomes 3 again in setRecNo.
        if (linhas.isEmpty() && !tabela->isEmpty())
            linhas << tabela->recNo() - 1;
        if (linhas.isEmpty())
            throw EErro(QStringLiteral("Não há pneus selecionados"));
        db::Dataset *itens = e.ItensDoDocumento();
        if (!itens)
            throw EErro(QStringLiteral("Este documento não tem itens"));
        e.setWindowTitle(QStringLiteral("Nota de venda de pneu"));
        for (QWidget *w : {static_cast<QWidget *>(e.btnLocalizar), static_cast<QWidget *>(e.btnIncluir), static_cast<QWidget *>(e.btnAplicar)})
            if (w)
                w->hide();
        e.btnOK->show();
        e.btnCancelar->setText(QStringLiteral("Cancelar"));
        if (e.edtNumint)
            e.edtNumint->setEnabled(false);
        // Connecting only adds a handler. Without this disconnect a click would also run the
        // handlers already attached to the button.
        QObject::disconnect(e.btnOK, &QPushButton::clicked, nullptr, nullptr);
        QObject::connect(e.btnOK, &QPushButton::clicked, &e,
                         Protegido(&e, QStringLiteral("TEdicaoDocFinanceiro::btnOKClick"), [ed = &e] { OKDaNotaDeVendaDePneus(*ed); }));
        // AposAtualizarDetalhe links tyres only while this is set, and the row guards below test
        // it too.
        e.VendaDePneus = true;
        // each tyre as it is now: its product, text and (the first one's) place
        QList<TPneuDaLista> pneusDaNota;
        // All tyres are read before the first item is added, so a failed read leaves the note
        // without items.
        for (const int linha : linhas) {
            tabela->setRecNo(linha + 1);
            pneusDaNota << LerPneuDaLista(*tabela);
        }
        if (!e.TabelaEdicao.isEditing())
            e.TabelaEdicao.edit();
        e.TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(ModuloDados->ObterDataServidor().startOfDay());
        // The note has one place, taken from the first tyre; linhas was checked above, so the list
        // is not empty.
        e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(pneusDaNota.first().local);
        for (const TPneuDaLista &pneu : pneusDaNota) {
            const QVariant produto = pneu.produto;
            const QString texto = MontarDescricaoPneu(pneu);
            e.AlterarItemDoDocumento(true, [&](db::Dataset &item) {
                item.fieldByName(QStringLiteral("NUMREF")).setValue(produto);
                item.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(texto);
                item.fieldByName(QStringLiteral("QTDE")).setValue(1);
            });
        }
        e.dbgDocfinitExit();
        itens->first();
        // The complement carries the history id needed for the link, so it is locked against
        // typing once the items are written.
        if (db::Field *f = itens->findField(QStringLiteral("COMPLEMENTO")))
            f->setReadOnly(true);
        e.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        // one item per tyre: the grid neither adds nor deletes rows
        const auto fixos = [ed = &e](db::Dataset &) {
            if (ed->VendaDePneus)
                throw EAbort();
        };
        // These guards come after the loop that adds the items, because they would refuse those
        // inserts as well.
        itens->beforeInsert.chain(fixos);
        itens->beforeDelete.chain(fixos);
    } catch (const std::exception &erro) {
        MostrarExcecaoPadrao(erro);
        return false;
    }
    return true;
}

// Runs the note as a modal window and returns true only when it closes with OK. The editor belongs
// to this function and is destroyed on each return.
bool GerarNotaDeVendaDePneus(QWidget *quadro, TGradeEdicao &pneus)
{
    auto nota = std::make_unique<TEdicaoDocFinanceiro>(quadro, 14, 1, QStringLiteral("DOCREC"));
    // The constructor reports failure through this flag, so it is checked before the editor is
    // prepared.
    if (nota->NaoInicializado())
        return false;
    if (!PrepararNotaDeVendaDePneus(*nota, pneus))
        return false;
    return ui::runModal(nota.get()) == int(ui::ModalResult::Ok);
}

} // namespace sf
