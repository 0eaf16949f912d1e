/*
 * Runs a window that keeps a tree of codes and the record of the selected node in step. A change
 * of node goes through grdContasChange, which settles pending edits and then reloads qryConta;
 * saving and deleting each run in a transaction, reread the tree and place it again. The flag
 * `mudando_` is raised while the code itself moves the tree, so that those moves do not load
 * records or ask questions. Derived editors join in through virtual hooks, and must call Iniciar
 * once their own fields exist.
 */
#include "Cb/plano/EdicaoEmArvore.h"

#include "Cb/plano/RegrasDoPlano.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "masterdata/categorias/ArvoreDeNiveis.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Edit and Insert are the two states in which there is something to post.
bool EmEdicao(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

}

TEdicaoEmArvore::TEdicaoEmArvore(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, TDefinicao definicao)
    : TJanela(dono, false, std::move(solicitante)), def_(std::move(definicao))
{
    setObjectName(def_.nome);
    setWindowTitle(def_.titulo);
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));

    auto *l = new QVBoxLayout(this);
    auto *divisor = new QSplitter(Qt::Horizontal, this);
    divisor->setObjectName(QStringLiteral("splContas"));
    grdContas = new TArvoreDeNiveis(divisor);
    grdContas->setObjectName(QStringLiteral("grdContas"));
    grdContas->setContextMenuPolicy(Qt::CustomContextMenu);
    ppmContas = new QMenu(this);
    ppmContas->setObjectName(QStringLiteral("ppmContas"));
    ipmExcluir = ppmContas->addAction(QStringLiteral("Excluir"));
    ipmExcluir->setObjectName(QStringLiteral("ipmExcluir"));
    connect(ipmExcluir, &QAction::triggered, this,
            Protegido(this, def_.nome + QStringLiteral("::ipmExcluirClick"), [this] { ipmExcluirClick(); }));
    connect(grdContas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { ppmContas->popup(grdContas->viewport()->mapToGlobal(p)); });
    // The tree reports moves made by the user and by the code alike; `mudando_` tells them apart
    // inside grdContasChange.
    grdContas->AoMudar = [this] {
        ExecutarProtegido(this, def_.nome + QStringLiteral("::grdContasChange"), [this] { grdContasChange(); });
    };
    pnlConta = new QWidget(divisor);
    pnlConta->setObjectName(QStringLiteral("pnlConta"));
    campos_ = new QFormLayout(pnlConta);
    // Created here but added to no form row: the derived editor places both through Campos().
    edtCodigo = new TDBEdicao(pnlConta, QStringLiteral("edtCodigo"), &dtsConta, def_.campoCodigo);
    edtDescricao = new TDBEdicao(pnlConta, QStringLiteral("edtDescricao"), &dtsConta, def_.campoDescricao);
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 1);
    l->addWidget(divisor, 1);

    pnlInferior = new QWidget(this);
    pnlInferior->setObjectName(QStringLiteral("pnlInferior"));
    inferior_ = new QVBoxLayout(pnlInferior);
    inferior_->setContentsMargins(0, 0, 0, 0);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnAplicar = new QPushButton(QStringLiteral("&Aplicar"), pnlInferior);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnNova = new QPushButton(QStringLiteral("&Nova"), pnlInferior);
    btnNova->setObjectName(QStringLiteral("btnNova"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), pnlInferior);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnAplicar);
    botoes->addWidget(btnNova);
    botoes->addWidget(btnFechar);
    inferior_->addLayout(botoes);
    l->addWidget(pnlInferior);
    connect(btnNova, &QPushButton::clicked, this, Protegido(this, def_.nome + QStringLiteral("::btnNovaClick"), [this] { btnNovaClick(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, def_.nome + QStringLiteral("::btnAplicarClick"), [this] { btnAplicarClick(true); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });

    qryConta.setConnection(&ModuloDados->Empresa);
    // With the table LCBA9, the code field CONTACC and no condition this reads "select * from
    // LCBA9 where CONTACC=:Codigo". The condition is pasted right after the parameter, so it must
    // begin with its own separator.
    qryConta.setSql(QStringList{QStringLiteral("select * from %1").arg(def_.tabelaGravada),
                                QStringLiteral("where %1=:Codigo%2").arg(def_.campoCodigo, def_.condicao)});
    ModuloDados->LigarDataSet(qryConta);
    dtsConta.onStateChange.set([this](db::DataSource &) { dtsContaStateChange(); });
}

TEdicaoEmArvore::~TEdicaoEmArvore()
{
    // The handlers capture `this` and reach widgets that are about to be deleted, so they are
    // detached first.
    dtsConta.onStateChange.clear();
    grdContas->AoMudar = nullptr;
    // The controls point at the data sources and datasets that die with the members.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Kept out of the constructor because it ends up calling virtual hooks, which during the base
// constructor would not reach the derived editor.
void TEdicaoEmArvore::Iniciar(const QStringList &niveisDaMascara, int tipoDaMascara)
{
    niveisDaMascara_ = niveisDaMascara;
    try {
        // The message is shown here and the failure goes on as a silent EAbort, so whoever opens
        // the window must not show it again.
        ValidarMascara(niveisDaMascara_, tipoDaMascara);
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        throw EAbort();
    }
    // Registered before the first CarregarRegistro so that it applies from the first opening, and
    // repeated on each one. A result without the code field is left without mask or validation.
    qryConta.afterOpen.chain([this](db::Dataset &d) {
        db::Field *codigo = d.findField(def_.campoCodigo);
        if (!codigo)
            return;
        QStringList noves;
        // Each level contributes as many nines as it has characters: levels of 1, 2 and 3
        // characters give "9.99.999;0;_".
        for (const QString &n : niveisDaMascara_)
            noves << QString(n.size(), u'9');
        codigo->setEditMask(noves.join(u'.') + QStringLiteral(";0;_"));
        codigo->onValidate.set([this](db::Field &f) { ValidarCodigo(f.asString()); });
    });
    CriarNiveisDaArvore(*grdContas, niveisDaMascara_, def_.tabela, def_.campoCodigo, def_.campoDescricao, qryNiveis, dtsNiveis,
                        mascarasDosNiveis_);
    AposLerArvore();
    CarregarControlesDados(this);
    // Covers the widgets that exist now, including those of the derived editor; later ones would
    // not get the Enter handling.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // No row at the first level means an empty tree, so the window starts on a new record instead
    // of loading a node.
    if (qryNiveis.front()->isEmpty()) {
        CarregarRegistro(QString());
        qryConta.append();
        AoNovo(QString());
        edtCodigo->setFocus();
    } else {
        CarregarRegistro(grdContas->CodigoAtual());
    }
    dtsContaStateChange();
    InicializarCustomizacao();
}

QString TEdicaoEmArvore::CodigoFormatado(const QString &codigo) const
{
    return CodigoNaMascara(niveisDaMascara_, codigo);
}

// Cancels before closing, so whatever was being typed is lost: callers settle pending changes
// first. New records come through here too, with an empty code, and append afterwards.
void TEdicaoEmArvore::CarregarRegistro(const QString &codigo)
{
    qryConta.cancel();
    qryConta.close();
    db::Param &p = qryConta.paramByName(QStringLiteral("Codigo"));
    p.setType(db::FieldType::String);
    p.setValue(codigo);
    qryConta.open();
    AoCarregar();
}

// A record in Edit always counts, a new one only once it was modified. An untouched insert can
// thus be left without a question.
bool TEdicaoEmArvore::AlteracoesPendentes() const
{
    return qryConta.state() == db::DatasetState::Edit || (qryConta.state() == db::DatasetState::Insert && qryConta.modified()) ||
           OutrasAlteracoes();
}

void TEdicaoEmArvore::dtsContaStateChange()
{
    // The code is the key used by the record's query, so it can be typed only while the record is
    // new.
    edtCodigo->DefinirSomenteLeitura(qryConta.state() != db::DatasetState::Insert);
    btnAplicar->setEnabled(EmEdicao(qryConta));
}

void TEdicaoEmArvore::grdContasChange()
{
    // The move came from this window's own code, which loads the record itself if it needs to.
    if (mudando_)
        return;
    TValorTemporario<bool> guarda(mudando_, true);
    // Read before saving, because the save rereads the tree and its current node may no longer be
    // the one the user chose.
    const QString destino = grdContas->CodigoAtual();
    if (AlteracoesPendentes() && Perguntar(def_.perguntaAlterada, pbSimNao) == rpSim) {
        const db::Field *f = qryConta.findField(def_.campoCodigo);
        const QString editada = f ? f->asString().trimmed() : QString();
        try {
            btnAplicarClick(false);
        } catch (const EAbort &) {
            // The save failed and showed why: the tree goes back to the node still being edited
            // and the abort skips the loading below, which would drop the typed values.
            grdContas->Selecionar(editada);
            throw;
        }
        grdContas->Selecionar(destino);
    }
    // Reached after a successful save, after a "no" and when nothing was pending. In the second
    // case this is where the edits are given up.
    DescartarOutrasAlteracoes();
    CarregarRegistro(destino);
}

void TEdicaoEmArvore::btnAplicarClick(bool peloBotao)
{
    if (!EmEdicao(qryConta) && !OutrasAlteracoes())
        return;
    TAmpulheta ampulheta;
    const int nivelAtual = grdContas->NivelAtual();
    const QString selecionada = grdContas->CodigoAtual();
    // Taken before the hooks and the post, so that a failure at any step can bring back the typed
    // values.
    const auto copia = qryConta.snapshot();
    QString codigo;
    try {
        // `aplicando_` is true only while the save runs, for derived editors to consult. Both
        // guards are destroyed before the catch body starts, so the transaction is no longer open
        // while the message is on screen.
        TValorTemporario<bool> guarda(aplicando_, true);
        db::TransactionGuard transacao(ModuloDados->Empresa);
        codigo = qryConta.fieldByName(def_.campoCodigo).asString().trimmed();
        AntesDePostar();
        // The record may be untouched when only the editor's other changes are pending; the hooks
        // around the post still run for them in the same transaction.
        if (EmEdicao(qryConta))
            qryConta.post();
        AposPostar(codigo);
        transacao.commit();
    } catch (const std::exception &e) {
        // Nothing reached the database: the record goes back to what was typed.
        if (!dynamic_cast<const EAbort *>(&e))
            MostrarExcecaoPadrao(e);
        // A second failure here is swallowed, so that the caller still receives the EAbort it
        // relies on.
        try {
            if (copia)
                qryConta.restore(*copia);
        } catch (const std::exception &) {
        }
        dtsContaStateChange();
        throw EAbort();
    }
    AposGravar(codigo);
    // Rereading and selecting would fire grdContasChange, which would load a record over the one
    // just saved.
    TValorTemporario<bool> guarda(mudando_, true);
    grdContas->Recarregar();
    AposLerArvore();
    // When called from a change of node or from closing, the tree is left for the caller to place,
    // unless it had no current level. If the saved code is not found, the former node is selected
    // again.
    if (peloBotao || nivelAtual < 0) {
        if (!grdContas->Selecionar(codigo))
            grdContas->Selecionar(selecionada);
        btnNova->setFocus();
    }
    dtsContaStateChange();
}

// Starts a new record beside the current node. The last code of the current level seeds the
// proposal; on an empty tree there is no sibling and the code stays blank.
void TEdicaoEmArvore::btnNovaClick()
{
    QString irmao;
    if (db::Dataset *nivel = grdContas->DataSetAtual(); nivel && nivel->isActive() && !nivel->isEmpty()) {
        // Going to the last row may move the tree, and without the guard that would count as a
        // choice of node.
        TValorTemporario<bool> guarda(mudando_, true);
        nivel->last();
        irmao = nivel->fieldByName(def_.campoCodigo).asString().trimmed();
    }
    qryConta.cancel();
    DescartarOutrasAlteracoes();
    CarregarRegistro(QString());
    qryConta.append();
    if (!irmao.isEmpty())
        qryConta.fieldByName(def_.campoCodigo).setValue(ProximoCodigoDoNivel(niveisDaMascara_, irmao));
    AoNovo(irmao);
    edtCodigo->setFocus();
}

void TEdicaoEmArvore::ipmExcluirClick()
{
    db::Dataset *nivel = grdContas->DataSetAtual();
    const QString codigo = grdContas->CodigoAtual();
    if (!nivel || codigo.isEmpty())
        return;
    VerificarExclusao(codigo);
    // The second button, the "no", is the default, so a hasty Enter does not delete.
    if (Perguntar(PerguntaDeExclusao(CodigoFormatado(codigo), *nivel), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    try {
        db::TransactionGuard transacao(ModuloDados->Empresa);
        AntesDeExcluir(codigo);
        db::Params p;
        db::Param c(QStringLiteral("Codigo"), db::FieldType::String);
        c.setValue(codigo);
        p.add(c);
        // The column is trimmed on the right because a stored code may carry trailing blanks that
        // the code from the tree lacks. The value goes in as a parameter, never in the text.
        ModuloDados->Empresa.execute(
            QStringLiteral("delete from %1 where rtrim(%2)=:Codigo%3").arg(def_.tabelaGravada, def_.campoCodigo, def_.condicao), p);
        transacao.commit();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
    qryConta.cancel();
    DescartarOutrasAlteracoes();
    {
        // The guard ends with this block; the record is loaded explicitly below, once the tree has
        // settled.
        TValorTemporario<bool> guarda(mudando_, true);
        grdContas->Recarregar();
        AposLerArvore();
        QString proximo;
        // The code after the removed one is tried so that the selection stays nearby. If none can
        // be computed the exception is ignored and the tree stays where the reload left it.
        try {
            proximo = ProximoCodigoDoNivel(niveisDaMascara_, codigo);
        } catch (const std::exception &) {
        }
        if (!proximo.isEmpty())
            grdContas->Selecionar(proximo);
    }
    // With the last node gone the window goes back to a new record, as Iniciar does on an empty
    // tree.
    if (qryNiveis.front()->isEmpty()) {
        CarregarRegistro(QString());
        qryConta.append();
        AoNovo(QString());
    } else {
        CarregarRegistro(grdContas->CodigoAtual());
    }
}

// The base decides first, and its refusal stands without a question. A "yes" whose save fails
// keeps the window open with the typed values, and any answer other than yes or no keeps it open
// too.
void TEdicaoEmArvore::FormCloseQuery(bool &podeFechar)
{
    TJanela::FormCloseQuery(podeFechar);
    if (!podeFechar || !AlteracoesPendentes())
        return;
    switch (Perguntar(def_.perguntaAlterada, pbSimNaoCancelar)) {
    case rpSim:
        try {
            btnAplicarClick(false);
        } catch (const EAbort &) {
            podeFechar = false;
        }
        break;
    case rpNao:
        DescartarOutrasAlteracoes();
        qryConta.cancel();
        break;
    default:
        podeFechar = false;
        break;
    }
}

// Makes Enter act as Tab. The tree and the data grids keep Enter for themselves, but the editor's
// own handler is asked before the grid test and so may claim Enter inside a grid. True means the
// key was consumed.
bool TEdicaoEmArvore::TeclaEnter(QWidget *foco)
{
    if (!foco || foco == grdContas || grdContas->isAncestorOf(foco))
        return false;
    if (TeclaEnterPropria(foco))
        return true;
    for (QWidget *w = foco; w; w = w->parentWidget())
        if (qobject_cast<ui::DatasetGrid *>(w))
            return false;
    focusNextChild();
    return true;
}

bool TEdicaoEmArvore::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        QWidget *alvo = qobject_cast<QWidget *>(objeto);
        QWidget *foco = QApplication::focusWidget();
        // Qt passes an unhandled key on to the parent widgets, which carry this filter as well.
        // Requiring the target to be the focused widget handles one key press once.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && tecla->modifiers() == Qt::NoModifier && alvo &&
            (!foco || foco == alvo)) {
            bool tratada = false;
            // The result comes out through a captured variable. If the handler fails it stays
            // false and the key follows its normal course.
            ExecutarProtegido(this, def_.nome + QStringLiteral("::FormKeyPress"), [&] { tratada = TeclaEnter(alvo); });
            if (tratada)
                return true;
        }
    }
    return TJanela::eventFilter(objeto, evento);
}
