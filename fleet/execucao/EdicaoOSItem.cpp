/*
 * Edits the items of one service order in a window, one row of a batch-cached dataset at a time.
 * Preparar loads the order and the wanted items and must run before the window is shown; the
 * slider then moves between rows, posting each to memory. Reactions on the date, the reading and
 * the mark keep those three fields consistent, through the shared vehicle module. Aplicar writes
 * all rows in one transaction, moves the subassemblies whose items changed and then reloads the
 * caller's list. Closing discards whatever was not applied.
 */
#include "fleet/execucao/EdicaoOSItem.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "fleet/Veiculo.h"
#include "fleet/execucao/OSItemGenerico.h"
#include "fleet/execucao/TrocaDeSubconjunto.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QString numeroGeralDoItem(double v)
{
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', 15);
}

// Margin for comparing meter readings held as doubles, so that a rounding difference is not taken
// for a lower reading. Against 1500, a reading of 1499.9999998 passes and 1499.5 does not.
const double kToleranciaDoItem = 0.0000004;

// A field's reaction taken off while another reaction writes it, put back however it ends.
class ReacaoSuspensa {
public:
    // The handler is copied by the initialiser before the body clears it. Suspending the same
    // field twice works: the inner object saves an empty handler and puts that back, and the outer
    // one restores the real one.
    explicit ReacaoSuspensa(db::Field &campo) : campo_(campo), reacao_(campo.onChange.handler()) { campo.onChange.clear(); }
    ~ReacaoSuspensa() { campo_.onChange.set(reacao_); }
    ReacaoSuspensa(const ReacaoSuspensa &) = delete;
    ReacaoSuspensa &operator=(const ReacaoSuspensa &) = delete;

private:
    // A reference, so the field must outlive the suspension.
    db::Field &campo_;
    db::Event<db::Field &>::Handler reacao_;
};

// Reads the dataset's current record, so the caller must first stand on the right row. The former
// status comes as an argument because the row already holds the new one.
TItemComTroca ItemComTroca(db::Dataset &d, const QString &statusAnterior)
{
    TItemComTroca i;
    i.item = d.fieldByName(QStringLiteral("ID_ITOSINTERNA")).asInteger();
    i.servico = d.fieldByName(QStringLiteral("CODSERVICO")).asString().trimmed();
    i.status = d.fieldByName(QStringLiteral("STATUS")).asString().trimmed();
    i.statusAnterior = statusAnterior;
    i.subconjunto = d.fieldByName(QStringLiteral("SUBCONJUNTO")).asInteger();
    i.novoSubconjunto = d.fieldByName(QStringLiteral("NovoSubconjunto")).asInteger();
    i.dataReal = d.fieldByName(QStringLiteral("DATAREAL")).asDateTime();
    i.dataPrev = d.fieldByName(QStringLiteral("DATAPREV")).asDateTime();
    // Kept as a variant, so an empty mark stays distinguishable from a mark of zero.
    i.marcReal = d.fieldByName(QStringLiteral("MARCREAL")).value();
    return i;
}

// The module is shared, and so is the equipment selected in it. That is why the reactions below
// select the order's equipment again before they ask for a reading.
TVeiculo &veiculoDoItem()
{
    CriarModuloVeiculo();
    return *Veiculo;
}

}

TEdicaoOSItem::TEdicaoOSItem(QWidget *dono) : TJanela(dono, false)
{
    setObjectName(QStringLiteral("EdicaoOSItem"));
    setWindowTitle(QString::fromUtf8("Ordem de Serviço <> (nº <>)"));
    for (db::Dataset *d : {&qryItOSInternaSM, &qryOSInternaSM})
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
    // The order is only read here, for its equipment and its code; what this window writes are the
    // items.
    qryOSInternaSM.setLockType(db::LockType::ReadOnly);
    qryOSInternaSM.setSql(QStringLiteral("select * from OSINTERNASM where NUMOS=:NUMOS"));
    // Posting a row keeps it in memory; the database sees it at applyUpdates. Moving between
    // items, Descartar and the restore after a failed save depend on this.
    qryItOSInternaSM.setLockType(db::LockType::BatchOptimistic);
    // Three separate lines because Preparar replaces the one at index 1, the condition, and leaves
    // the select and the order alone. Until then the condition matches no item of any order.
    qryItOSInternaSM.setSql(QStringList{QStringLiteral("select * from ITOSINTERNASM"), QStringLiteral("where NUMOS is null /*Linha 1*/"),
                                        QStringLiteral("order by ITEM")});

    sbxItem = new QScrollArea(this);
    sbxItem->setObjectName(QStringLiteral("sbxItem"));
    sbxItem->setWidgetResizable(true);
    auto *conteudo = new QWidget(sbxItem);
    auto *colunas = new QVBoxLayout(conteudo);
    colunas->setContentsMargins(0, 0, 0, 0);
    pnlDetalhesDosItens = new QWidget(conteudo);
    pnlDetalhesDosItens->setObjectName(QStringLiteral("pnlDetalhesDosItens"));
    auto *detalhes = new QVBoxLayout(pnlDetalhesDosItens);
    memDetalhes = new QPlainTextEdit(pnlDetalhesDosItens);
    memDetalhes->setObjectName(QStringLiteral("memDetalhes"));
    memDetalhes->setReadOnly(true);
    QPalette amarelo = memDetalhes->palette();
    amarelo.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    memDetalhes->setPalette(amarelo);
    detalhes->addWidget(memDetalhes);
    pnlDetalhesDosItens->hide();
    colunas->addWidget(pnlDetalhesDosItens);
    Frame = new TOSItemGenerico(conteudo);
    colunas->addWidget(Frame, 1);
    sbxItem->setWidget(conteudo);

    btnAnterior = new QPushButton(QStringLiteral("<<"), this);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    btnProximo = new QPushButton(QStringLiteral(">>"), this);
    btnProximo->setObjectName(QStringLiteral("btnProximo"));
    trbItens = new QSlider(Qt::Horizontal, this);
    trbItens->setObjectName(QStringLiteral("trbItens"));
    // The slider's value is used directly as a record number, and those start at 1.
    trbItens->setMinimum(1);
    btnNovo = new QPushButton(QStringLiteral("Novo"), this);
    btnNovo->setObjectName(QStringLiteral("btnNovo"));
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btnAnterior);
    rodape->addWidget(btnProximo);
    rodape->addWidget(trbItens, 1);
    rodape->addWidget(btnNovo);
    rodape->addWidget(btnAplicar);
    rodape->addWidget(btnFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(sbxItem, 1);
    raiz->addLayout(rodape);
    resize(620, 560);

    connect(btnAplicar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoOSItem::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoOSItem::btnFecharClick"), [this] { btnFecharClick(); }));
    connect(btnNovo, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoOSItem::btnNovoClick"), [this] { NovoItem(); }));
    // The arrows only move the slider; its valueChanged does the posting and the change of row, so
    // every way of moving takes one path. At either end the slider clamps the value and nothing
    // happens.
    connect(btnAnterior, &QPushButton::clicked, this, [this] { trbItens->setValue(trbItens->value() - 1); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { trbItens->setValue(trbItens->value() + 1); });
    connect(trbItens, &QSlider::valueChanged, this, Protegido(this, QStringLiteral("TEdicaoOSItem::trbItensChange"), [this] { trbItensChange(); }));
    // Runs on every entry into edit mode, also the ones made by code after a move or a save. Code
    // that wants the button disabled must therefore do it after its own edit().
    qryItOSInternaSM.afterEdit.set([this](db::Dataset &) { btnAplicar->setEnabled(true); });
    // Completes new rows only. An empty STATUS or TIPO becomes "P"; a value set before the post
    // stays, which is how NovoItem keeps the "C" it gives to TIPO.
    qryItOSInternaSM.beforePost.set([this](db::Dataset &d) {
        if (d.state() != db::DatasetState::Insert)
            return;
        d.fieldByName(QStringLiteral("NUMOS")).setValue(numos_);
        for (const char *c : {"STATUS", "TIPO"})
            if (d.fieldByName(QString::fromLatin1(c)).asString().isEmpty())
                d.fieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("P"));
    });
    InicializarCustomizacao();
}

// The frame is bound to the datasets of this window. Members are destroyed before the base class
// deletes the child widgets, so without this delete the frame would outlive the datasets it points
// to.
TEdicaoOSItem::~TEdicaoOSItem()
{
    delete Frame;
    Frame = nullptr;
}

// Loads everything the window shows, in an order that matters: the order first, since it gives the
// equipment, then the items, their reactions, the starting row and the navigation. A non-empty
// list restricts the window to those items; otherwise all items of the order are loaded. The form
// and the dataset passed in are kept as plain pointers and not owned, so the dataset must still
// exist when Aplicar reloads it. Raises EErro when the order is gone.
void TEdicaoOSItem::Preparar(int numos, int idItem, const QList<int> &lista, QWidget *formulario, db::Dataset *itens, bool registroDeExecucao,
                             int tipoDeOS, bool novo)
{
    numos_ = numos;
    lista_ = lista;
    formulario_ = formulario;
    itens_ = itens;
    registroDeExecucao_ = registroDeExecucao;
    tipoDeOS_ = tipoDeOS;
    novo_ = novo;
    btnAplicar->setEnabled(false);

    qryOSInternaSM.close();
    qryOSInternaSM.paramByName(QStringLiteral("NUMOS")).setValue(numos);
    qryOSInternaSM.open();
    if (qryOSInternaSM.isEmpty())
        throw EErro(QString::fromUtf8("A OS nº %1 não existe mais").arg(numos));
    const QString equipamento = qryOSInternaSM.fieldByName(QStringLiteral("EQUIPAMENTO")).asString();
    // Selected before any item is described, because DescreverItem converts marks to readings
    // without selecting the equipment itself.
    veiculoDoItem().SelecionarEquipamento(equipamento);

    qryItOSInternaSM.close();
    if (!lista_.isEmpty()) {
        // the chosen items by bound values, never by the list's text
        QStringList marcas;
        // One parameter per item: a list of 7 and 9 gives "in (:Id0,:Id1)", with Id0 = 7 and Id1 =
        // 9.
        for (int i = 0; i < lista_.size(); ++i)
            marcas << QStringLiteral(":Id%1").arg(i);
        qryItOSInternaSM.setSqlLine(1, QStringLiteral("where NUMOS = :NUMOS and ID_ITOSINTERNA in (%1)").arg(marcas.join(u',')));
        // The values can be set only now, since the parameters exist once the new condition is in
        // the SQL.
        for (int i = 0; i < lista_.size(); ++i)
            qryItOSInternaSM.paramByName(QStringLiteral("Id%1").arg(i)).setValue(lista_[i]);
        // With a chosen list the window is restricted to those items, so adding another is not
        // offered.
        OcultarNovo();
    } else {
        qryItOSInternaSM.setSqlLine(1, QStringLiteral("where NUMOS = :NUMOS"));
    }
    // Set after the branches because both conditions use :NUMOS, and setting it earlier would
    // address the text about to be replaced.
    qryItOSInternaSM.paramByName(QStringLiteral("NUMOS")).setValue(numos);
    qryItOSInternaSM.open();
    LigarReacoes();

    // The list takes precedence and idItem is then ignored. Without a list, an idItem below 1 asks
    // for a new item.
    if (!lista_.isEmpty())
        qryItOSInternaSM.locate(QStringLiteral("ID_ITOSINTERNA"), lista_.first());
    else if (idItem < 1)
        NovoItem();
    else
        qryItOSInternaSM.locate(QStringLiteral("ID_ITOSINTERNA"), idItem);

    if (registroDeExecucao_ || qryItOSInternaSM.recordCount() < 2) {
        btnAnterior->hide();
        btnProximo->hide();
    }
    AtualizarNavegacao();
    // When registering an execution, a read-only summary takes at least half the height of the
    // scroll area, and the button becomes "OK" because btnAplicarClick also closes the window in
    // this mode.
    if (registroDeExecucao_) {
        memDetalhes->setPlainText(DescreverItens());
        pnlDetalhesDosItens->setMinimumHeight(sbxItem->height() / 2);
        pnlDetalhesDosItens->show();
        OcultarNovo();
        btnAplicar->setText(QStringLiteral("OK"));
    }
    TVeiculo &v = veiculoDoItem();
    // The equipment's code stands in for the prefix when the vehicle module has no row for it; a
    // missing description is left empty.
    const QString prefixo = v.qryInfoEquipamento.isActive() && !v.qryInfoEquipamento.isEmpty()
                                ? v.qryInfoEquipamento.fieldByName(QStringLiteral("PREFIXO")).asString()
                                : equipamento;
    const QString descricao = v.qryInfoVeiculo.isActive() && !v.qryInfoVeiculo.isEmpty()
                                  ? v.qryInfoVeiculo.fieldByName(QString::fromUtf8("Descrição")).asString()
                                  : QString();
    setWindowTitle(QString::fromUtf8("Ordem de Serviço %1 (nº %2) para o equipamento %3 %4")
                       .arg(qryOSInternaSM.fieldByName(QStringLiteral("CODOS")).asString())
                       .arg(numos)
                       .arg(prefixo, descricao));
    MostrarItem();
    // Comes last because the steps above may have enabled the button through afterEdit. Here it
    // depends only on there being an item to apply.
    btnAplicar->setEnabled(!qryItOSInternaSM.isEmpty());
}

// The date drives the reading or the mark, and these two drive each other, so each handler
// suspends the opposite reaction while it writes. Without that a typed reading would be converted
// to a mark and back again, over what was typed. Only the reading is validated.
void TEdicaoOSItem::LigarReacoes()
{
    qryItOSInternaSM.fieldByName(QStringLiteral("DATAREAL")).onChange.set([this](db::Field &) { DATAREALChange(); });
    qryItOSInternaSM.fieldByName(QStringLiteral("HorimetroReal")).onValidate.set([this](db::Field &c) { HorimetroRealValidate(c); });
    qryItOSInternaSM.fieldByName(QStringLiteral("HorimetroReal")).onChange.set([this](db::Field &) { HorimetroRealChange(); });
    qryItOSInternaSM.fieldByName(QStringLiteral("MARCREAL")).onChange.set([this](db::Field &) { MARCREALChange(); });
}

void TEdicaoOSItem::OcultarNovo()
{
    btnNovo->hide();
}

// Binds the frame to the current row and puts the focus on the widget that follows the frame in
// the tab order. The two flags are set first, so they are in place when Associar runs.
void TEdicaoOSItem::MostrarItem()
{
    Frame->tipoDeOS = tipoDeOS_;
    Frame->novo = novo_;
    Frame->Associar(&qryOSInternaSM, &qryItOSInternaSM, registroDeExecucao_);
    QWidget *primeiro = Frame->nextInFocusChain();
    if (primeiro)
        primeiro->setFocus();
}

// Gives one line with the item's number, the service's description, the hours and the due mark
// turned into a meter reading, such as "3 Troca de óleo 2 12500,5". An unknown service or an empty
// ACUMINT leaves its place blank. Reads the current record and queries the service once per call.
QString TEdicaoOSItem::DescreverItem()
{
    db::Dataset servico;
    servico.setLockType(db::LockType::ReadOnly);
    servico.setConnection(&ModuloDados->Empresa);
    servico.setSql(QStringLiteral("select DESCRICAO from TABSER where CODIGO = :CODIGO"));
    servico.paramByName(QStringLiteral("CODIGO")).setValue(qryItOSInternaSM.fieldByName(QStringLiteral("CODSERVICO")).asString());
    servico.open();
    const db::Field &acumint = qryItOSInternaSM.fieldByName(QStringLiteral("ACUMINT"));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(qryItOSInternaSM.fieldByName(QStringLiteral("ITEM")).asString(), servico.isEmpty() ? QString() : servico.field(0).asString(),
             qryItOSInternaSM.fieldByName(QStringLiteral("HORAS")).asString(),
             acumint.isNull() ? QString() : numeroGeralDoItem(veiculoDoItem().ObterMedidor(acumint.asFloat())));
}

// Starts with a heading and a blank line. Without a list it describes just the current item; with
// one it walks all loaded rows, so two chosen items give four lines under "Itens:".
QString TEdicaoOSItem::DescreverItens()
{
    QStringList linhas{!lista_.isEmpty() && qryItOSInternaSM.recordCount() > 1 ? QStringLiteral("Itens:") : QStringLiteral("Item:"), QString()};
    if (lista_.isEmpty()) {
        linhas << DescreverItem();
    } else {
        // The walk moves the cursor, so the position is kept and restored, with the controls
        // disabled so that the screen does not follow it.
        const db::Bookmark aqui = qryItOSInternaSM.bookmark();
        qryItOSInternaSM.disableControls();
        for (qryItOSInternaSM.first(); !qryItOSInternaSM.eof(); qryItOSInternaSM.next())
            linhas << DescreverItem();
        qryItOSInternaSM.gotoBookmark(aqui);
        qryItOSInternaSM.enableControls();
    }
    return linhas.join(u'\n');
}

int TEdicaoOSItem::PosicaoDoRegistro()
{
    return qryItOSInternaSM.recNo();
}

// Brings the slider in line with the dataset, for use after the rows or the position changed in
// code. With a single item, or when registering an execution, the slider is hidden and its value
// left alone.
void TEdicaoOSItem::AtualizarNavegacao()
{
    const bool varios = !registroDeExecucao_ && qryItOSInternaSM.recordCount() > 1;
    if (varios) {
        const bool antes = movendo_;
        // Setting the slider fires trbItensChange; the flag stops that from posting and moving the
        // row again. The previous value is restored instead of false, so a call made while it was
        // already set does not clear it.
        movendo_ = true;
        // The maximum goes first because the slider clamps its value: with a maximum of 3, asking
        // for record 4 would leave it at 3.
        trbItens->setMaximum(qryItOSInternaSM.recordCount());
        trbItens->setValue(PosicaoDoRegistro());
        movendo_ = antes;
        btnAnterior->setEnabled(trbItens->value() > 1);
        btnProximo->setEnabled(trbItens->value() < trbItens->maximum());
    }
    trbItens->setVisible(varios);
}

// The hint and the arrows are refreshed even when code moved the slider. Only a move by the
// operator goes on to change the record.
void TEdicaoOSItem::trbItensChange()
{
    setToolTip(QStringLiteral("%1/%2").arg(trbItens->value()).arg(trbItens->maximum()));
    btnAnterior->setEnabled(trbItens->value() > 1);
    btnProximo->setEnabled(trbItens->value() < trbItens->maximum());
    if (movendo_)
        return;
    // leaving an item keeps its changes in memory until the apply
    if (qryItOSInternaSM.isEditing())
        qryItOSInternaSM.post();
    qryItOSInternaSM.setRecNo(trbItens->value());
    // The new row goes straight into edit mode, ready for typing. This also enables Aplicar
    // through afterEdit, even if nothing was changed.
    if (!qryItOSInternaSM.isEditing())
        qryItOSInternaSM.edit();
}

// Enter works like Tab, except on the slider, where it goes to the next item and puts the focus in
// the frame. On the last item it leaves the slider like any other control.
void TEdicaoOSItem::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (focusWidget() == trbItens && trbItens->value() < trbItens->maximum()) {
            trbItens->setValue(trbItens->value() + 1);
            MostrarItem();
        } else {
            focusNextChild();
        }
        evento->accept();
        return;
    }
    TJanela::keyPressEvent(evento);
}

void TEdicaoOSItem::NovoItem()
{
    // Keeps what was typed in the current item before the loop below leaves it.
    if (qryItOSInternaSM.isEditing())
        qryItOSInternaSM.post();
    qryItOSInternaSM.disableControls();
    int ultimo = 0;
    // The new number is the highest one plus 1, not the count, so gaps left by deleted items cause
    // no duplicate: 1, 2 and 5 give 6. An order without items starts at 1.
    for (qryItOSInternaSM.first(); !qryItOSInternaSM.eof(); qryItOSInternaSM.next())
        ultimo = std::max(ultimo, qryItOSInternaSM.fieldByName(QStringLiteral("ITEM")).asInteger());
    try {
        qryItOSInternaSM.append();
        btnAplicar->setEnabled(true);
        // Must be set before the post, or beforePost would fill the empty TIPO with "P".
        if (tipoDeOS_ == 2)
            qryItOSInternaSM.fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("C"));
        qryItOSInternaSM.fieldByName(QStringLiteral("ITEM")).setValue(ultimo + 1);
        qryItOSInternaSM.fieldByName(QStringLiteral("TIPOITEMOS")).setValue(QStringLiteral("1"));
        // The post lets beforePost fill in the order's number and the defaults while the row is
        // still an insertion, and edit() then reopens it for typing. Nothing reaches the database
        // yet.
        qryItOSInternaSM.post();
        qryItOSInternaSM.edit();
    } catch (...) {
        qryItOSInternaSM.enableControls();
        throw;
    }
    qryItOSInternaSM.enableControls();
    AtualizarNavegacao();
}

// Gives all loaded items the execution typed in the current one. Any status other than "R" clears
// the mark, the date and the reading of every row instead of copying them. The changes stay in
// memory for Aplicar to write.
void TEdicaoOSItem::ReplicarExecucao()
{

    // Read before the loop, because they come from the current row and the loop moves away from
    // it.
    const QVariant marcReal = qryItOSInternaSM.fieldByName(QStringLiteral("MARCREAL")).value();
    const QVariant horimetro = qryItOSInternaSM.fieldByName(QStringLiteral("HorimetroReal")).value();
    const QVariant dataReal = qryItOSInternaSM.fieldByName(QStringLiteral("DATAREAL")).value();
    const QString status = qryItOSInternaSM.fieldByName(QStringLiteral("STATUS")).asString();
    // With the reactions active, writing the date or the mark of a row would recalculate the
    // others from that row's own data, and the rows would not all receive the same values.
    ReacaoSuspensa r1(qryItOSInternaSM.fieldByName(QStringLiteral("MARCREAL")));
    ReacaoSuspensa r2(qryItOSInternaSM.fieldByName(QStringLiteral("HorimetroReal")));
    ReacaoSuspensa r3(qryItOSInternaSM.fieldByName(QStringLiteral("DATAREAL")));
    qryItOSInternaSM.disableControls();
    try {
        for (qryItOSInternaSM.first(); !qryItOSInternaSM.eof(); qryItOSInternaSM.next()) {
            qryItOSInternaSM.edit();
            qryItOSInternaSM.fieldByName(QStringLiteral("STATUS")).setValue(status);
            const bool pendente = status != u"R";
            qryItOSInternaSM.fieldByName(QStringLiteral("MARCREAL")).setValue(pendente ? QVariant() : marcReal);
            // The date goes in before the reading because HorimetroRealValidate, which is not
            // suspended, checks the reading against the row's DATAREAL.
            qryItOSInternaSM.fieldByName(QStringLiteral("DATAREAL")).setValue(pendente ? QVariant() : dataReal);
            qryItOSInternaSM.fieldByName(QStringLiteral("HorimetroReal")).setValue(pendente ? QVariant() : horimetro);
            qryItOSInternaSM.post();
        }
    } catch (...) {
        qryItOSInternaSM.enableControls();
        throw;
    }
    qryItOSInternaSM.enableControls();
}

// Posts the current row, copies the execution to the chosen items if one is being registered, then
// writes the rows and their subassembly moves together. Either everything is committed or the rows
// in memory return to what they were just before the transaction. The caller's list is reloaded
// only after the commit.
void TEdicaoOSItem::Aplicar()
{
    TAmpulheta ampulheta;
    if (qryItOSInternaSM.isEditing())
        qryItOSInternaSM.post();
    if (registroDeExecucao_ && !lista_.isEmpty())
        ReplicarExecucao();
    // refused before anything is written
    if (!qryItOSInternaSM.isEmpty() && qryItOSInternaSM.fieldByName(QStringLiteral("CODSERVICO")).asString().trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Não foi informado o código do serviço."));
    {
        // the status each changed row had when read, to move its subassemblies on a P/R change
        std::vector<std::pair<db::Bookmark, QString>> alterados;
        // Two loops below move the cursor, and both return to this row.
        const db::Bookmark onde = qryItOSInternaSM.isEmpty() ? db::Bookmark() : qryItOSInternaSM.bookmark();
        qryItOSInternaSM.disableControls();
        for (qryItOSInternaSM.first(); !qryItOSInternaSM.eof(); qryItOSInternaSM.next())
            if (qryItOSInternaSM.rowStatus() == db::RowStatus::Inserted || qryItOSInternaSM.rowStatus() == db::RowStatus::Modified) {
                // A new row has no stored status and counts as "P", as does a stored null. An item
                // read as "P" and now "R" is noted with "P", which lets the move see the change
                // from P to R. This is collected before applyUpdates, while rowStatus still tells
                // changed rows from untouched ones.
                const QVariant antes = qryItOSInternaSM.rowStatus() == db::RowStatus::Inserted
                                           ? QVariant()
                                           : qryItOSInternaSM.fieldByName(QStringLiteral("STATUS")).oldValue();
                alterados.emplace_back(qryItOSInternaSM.bookmark(), antes.isNull() ? QStringLiteral("P") : antes.toString().trimmed());
            }
        if (!qryItOSInternaSM.isEmpty())
            qryItOSInternaSM.gotoBookmark(onde);
        qryItOSInternaSM.enableControls();
        // a failed move leaves the rows in memory as they were typed
        const auto digitado = qryItOSInternaSM.snapshot();
        try {
            // Declared inside the try, so the guard is already gone when the catch restores the
            // rows.
            db::TransactionGuard t(*qryItOSInternaSM.connection());
            // The items are written first and the moves follow in the same transaction, so a
            // failure in any move also prevents the commit of the items.
            qryItOSInternaSM.applyUpdates();
            qryItOSInternaSM.disableControls();
            try {
                for (const auto &[linha, anterior] : alterados) {
                    // ItemComTroca reads the current record, so each changed row has to be made
                    // current before its move.
                    qryItOSInternaSM.gotoBookmark(linha);
                    MoverSubconjuntosDoItem(*qryItOSInternaSM.connection(), ItemComTroca(qryItOSInternaSM, anterior));
                }
            } catch (...) {
                qryItOSInternaSM.enableControls();
                throw;
            }
            if (!qryItOSInternaSM.isEmpty())
                qryItOSInternaSM.gotoBookmark(onde);
            qryItOSInternaSM.enableControls();
            t.commit();
        } catch (...) {
            qryItOSInternaSM.restore(*digitado);
            throw;
        }
    }
    // The save is already committed here, so an error while reloading the list does not undo it.
    // The form serves only as a condition: without it, or with the list closed, nothing is
    // reloaded.
    if (formulario_ && itens_ && itens_->isActive()) {
        // Taken before the close, to return to the same item after the rows are read again.
        const QVariant atual = itens_->isEmpty() ? QVariant() : itens_->fieldByName(QStringLiteral("ID_ITOSINTERNA")).value();
        itens_->disableControls();
        try {
            itens_->close();
            itens_->open();
            if (atual.isValid())
                itens_->locate(QStringLiteral("ID_ITOSINTERNA"), atual);
        } catch (...) {
            itens_->enableControls();
            throw;
        }
        itens_->enableControls();
    }
    if (!qryItOSInternaSM.isEmpty() && !qryItOSInternaSM.isEditing())
        qryItOSInternaSM.edit();
    // Has to follow the edit() above, whose afterEdit enables the button again.
    btnAplicar->setEnabled(false);
}

// An exception in Aplicar skips the close, so the window stays open with what was typed.
void TEdicaoOSItem::btnAplicarClick()
{
    Aplicar();
    if (registroDeExecucao_)
        close();
}

void TEdicaoOSItem::Descartar()
{
    if (qryItOSInternaSM.isActive())
        qryItOSInternaSM.cancelUpdates();
}

void TEdicaoOSItem::btnFecharClick()
{
    Descartar();
    close();
}

// Covers the ways of closing that do not pass through btnFecharClick. After that button Descartar
// runs twice, and the second time there is nothing left to cancel.
void TEdicaoOSItem::FormClose(TAcaoFechamento &acao)
{
    Descartar();
    TJanela::FormClose(acao);
}

// Fills in the reading and the mark from the execution date by one of two routes. A preventive
// item ("P") without a subassembly, when the parameter is not "S", takes its due mark: ACUMINT
// 10000 gives MARCREAL 10000, and the reading is converted from that. In the other cases the
// reading is the meter's at that date, and the mark follows from HorimetroRealChange.
void TEdicaoOSItem::DATAREALChange()
{
    db::Dataset &d = qryItOSInternaSM;
    const QDateTime data = d.fieldByName(QStringLiteral("DATAREAL")).asDateTime();
    // a date typed marks the service done, whichever hears the date first
    if (d.fieldByName(QStringLiteral("STATUS")).asString() != u"R" && data.isValid() && !DiaZeroDoMedidor(data))
        d.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("R"));
    // An item that is still not done has no execution data to calculate.
    if (d.fieldByName(QStringLiteral("STATUS")).asString() != u"R")
        return;
    TVeiculo &v = veiculoDoItem();
    v.SelecionarEquipamento(qryOSInternaSM.fieldByName(QStringLiteral("EQUIPAMENTO")).asString());
    db::Dataset p;
    p.setLockType(db::LockType::ReadOnly);
    p.setConnection(d.connection());
    p.setSql(QStringLiteral("select InformarHorimetroRealizacao from PARFROTA"));
    p.open();
    // A missing parameter row counts as "not informed", the same as any value other than "S".
    const bool informar = !p.isEmpty() && p.field(0).asString().trimmed().toUpper() == u"S";
    if (!informar && d.fieldByName(QStringLiteral("TIPO")).asString() == u"P" && d.fieldByName(QStringLiteral("SUBCONJUNTO")).asInteger() < 1) {
        // done at its due point: the reading follows from MARCREAL's reaction
        ReacaoSuspensa r(d.fieldByName(QStringLiteral("HorimetroReal")));
        d.fieldByName(QStringLiteral("MARCREAL")).setValue(d.fieldByName(QStringLiteral("ACUMINT")).value());
    } else {
        // Only the mark's own reaction is off. The reading's stays on, since it is what calculates
        // the mark here.
        ReacaoSuspensa r(d.fieldByName(QStringLiteral("MARCREAL")));
        if (!data.isValid())
            return;
        d.fieldByName(QStringLiteral("HorimetroReal")).setValue(v.ObterMedidorNaData(data));
    }
}

// Refuses a reading by raising EErro. Without a date or a reading there is nothing to compare and
// it passes. Zero or less is refused whatever the parameter says; a reading below the meter's
// value at that date is refused only when the parameter is "S". With 1500 at the date, 1480 is
// then refused and 1520 accepted.
void TEdicaoOSItem::HorimetroRealValidate(db::Field &campo)
{
    db::Dataset &d = qryItOSInternaSM;
    const QDateTime data = d.fieldByName(QStringLiteral("DATAREAL")).asDateTime();
    if (!data.isValid() || campo.isNull())
        return;
    TVeiculo &v = veiculoDoItem();
    v.SelecionarEquipamento(qryOSInternaSM.fieldByName(QStringLiteral("EQUIPAMENTO")).asString());
    const double leitura = campo.asFloat();
    if (leitura <= kToleranciaDoItem)
        throw EErro(QString::fromUtf8("Marcação não pode ficar em branco"));
    db::Dataset p;
    p.setLockType(db::LockType::ReadOnly);
    p.setConnection(d.connection());
    p.setSql(QStringLiteral("select InformarHorimetroRealizacao from PARFROTA"));
    p.open();
    const double naData = v.ObterMedidorNaData(data);
    if (!p.isEmpty() && p.field(0).asString().trimmed().toUpper() == u"S" && leitura < naData - kToleranciaDoItem)
        throw EErro(QString::fromUtf8("Equipamento já evoluiu até %1 nesta data, portanto a marcação de %2 é irregular.")
                        .arg(numeroGeralDoItem(naData), numeroGeralDoItem(leitura)));
}

// Converts the reading into the accumulated mark, using the date as well. An emptied reading, or
// an item not done, leaves the mark as it was.
void TEdicaoOSItem::HorimetroRealChange()
{
    db::Dataset &d = qryItOSInternaSM;

    if (d.fieldByName(QStringLiteral("STATUS")).asString() != u"R" || d.fieldByName(QStringLiteral("HorimetroReal")).isNull())
        return;
    TVeiculo &v = veiculoDoItem();
    v.SelecionarEquipamento(qryOSInternaSM.fieldByName(QStringLiteral("EQUIPAMENTO")).asString());
    ReacaoSuspensa r(d.fieldByName(QStringLiteral("MARCREAL")));
    d.fieldByName(QStringLiteral("MARCREAL"))
        .setValue(v.ObterAcumulado(d.fieldByName(QStringLiteral("HorimetroReal")).asFloat(), d.fieldByName(QStringLiteral("DATAREAL")).asDateTime()));
}

// The inverse of HorimetroRealChange: converts the accumulated mark into a meter reading, this
// time without the date. An empty mark leaves the reading alone.
void TEdicaoOSItem::MARCREALChange()
{
    db::Dataset &d = qryItOSInternaSM;
    if (d.fieldByName(QStringLiteral("STATUS")).asString() != u"R" || d.fieldByName(QStringLiteral("MARCREAL")).isNull())
        return;
    TVeiculo &v = veiculoDoItem();
    v.SelecionarEquipamento(qryOSInternaSM.fieldByName(QStringLiteral("EQUIPAMENTO")).asString());
    ReacaoSuspensa r(d.fieldByName(QStringLiteral("HorimetroReal")));
    d.fieldByName(QStringLiteral("HorimetroReal")).setValue(v.ObterMedidor(d.fieldByName(QStringLiteral("MARCREAL")).asFloat()));
}

// The window is shown only after Preparar succeeds. If that raises, because the order no longer
// exists for instance, the window is deleted here and the error goes on to the caller, so no
// half-prepared window remains under the main one.
TEdicaoOSItem *AbrirEdicaoOSItem(int numos, int idItem, const QList<int> &lista, QWidget *formulario, db::Dataset *itens,
                                 bool registroDeExecucao, int tipoDeOS, bool novo)
{
    auto *janela = new TEdicaoOSItem(ui::mainWindow());
    try {
        janela->Preparar(numos, idItem, lista, formulario, itens, registroDeExecucao, tipoDeOS, novo);
    } catch (...) {
        delete janela;
        throw;
    }
    MostrarForm(janela);
    return janela;
}
