/*
 * Runs a record-editing window from construction to closing: it builds the field area and the
 * button bar, opens the main table on a blank record, follows changes and carries out the save,
 * cancel and close requests. Detalhes and FontesDosDetalhes run in parallel: the same index gives
 * a detail dataset and the source it hangs on. ConstruirComponentes comes first, then Inicializar,
 * which wires the controls and collects the details before a record is started. A change in a
 * detail takes the details off their masters and puts the main record in edit; a cancel drops the
 * pending rows and links them back. Interativo and IgnorarAlteracoes keep the window's own filling
 * from being taken for the operator's typing.
 */
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/Conteineres.h"
#include "Repositorio/forms/edicao/EdicaoBase_p.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/Presenter.h"
#include "platform/db/Error.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace edicaobase {

// The search goes through the whole tree below the window and gives null when there is no key
// control; the methods that use the result test for that.
TDBChave *ProcurarControleChave(const QWidget *janela)
{
    return janela->findChild<TDBChave *>();
}

// A null object gives false, so the focused widget can be passed straight in even when nothing has
// the focus.
bool EhControleChave(const QObject *o)
{
    return qobject_cast<const TDBChave *>(o) != nullptr;
}

QString CampoDeBuscaDaChave(const TDBChave *chave)
{
    return chave ? chave->SearchField : QString();
}

// Only an answer of Yes gives true; any other result counts as a refusal.
bool PerguntarSimNao(const QString &texto)
{
    // the report framework's question box lives above this library: the same box, asked here
    QCoreApplication::processEvents();
    const QList<ui::ButtonSpec> botoes{{ui::ModalResult::Yes, QString()}, {ui::ModalResult::No, QString()}};
    return ui::question(QGuiApplication::applicationDisplayName(), texto, botoes, ui::ModalResult::No) == ui::ModalResult::Yes;
}

bool ConfirmarPerdaDasAlteracoes()
{
    return PerguntarSimNao(QStringLiteral("O registro em edição foi alterado.\n\nVocê deseja continuar e perder as alterações ?"));
}

// Blank or non-numeric text gives 0, the same as a typed zero: " 42 " gives 42, "4a" gives 0. A
// caller cannot tell the two cases apart from the result.
int TextoComoInteiro(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool EstaEditando(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

}

using namespace edicaobase;

TEdicaoBase::TEdicaoBase(QWidget *dono, bool iniciar, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    try {
        ConstruirComponentes();
        // With iniciar false the window is left built but not started: Inicializar has to be
        // called later, once the controls and datasets it searches for exist.
        if (iniciar)
            Inicializar();
    } catch (...) {
        // the half-built window goes with the error; its owner never sees it
        setAttribute(Qt::WA_DeleteOnClose, false);
        // An exception that leaves a constructor skips this class's own destructor; only the
        // members and bases already built are destroyed.
        throw;
    }
}

TEdicaoBase::~TEdicaoBase()
{
    // The details are usually members of the descendant and are gone by now; one that lives
    // on keeps a handler that sees the window has gone and does nothing.
    *vivo_ = false;
    // Deleting the children below can move the focus, so this handler is cut first and does not
    // run over a window being taken apart.
    disconnect(focoMudou_);
    Interativo = false;
    Detalhes.clear();
    FontesDosDetalhes.clear();
    // the controls point at the data sources and datasets that die with the members
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void TEdicaoBase::ConstruirComponentes()
{
    setObjectName(QStringLiteral("EdicaoBase"));
    setWindowTitle(QStringLiteral("<Descrição>: Edição"));
    // The height is 141 for the client area plus the 33 given to the bottom bar below.
    resize(518, 141 + 33);

    // The bottom bar and the client area stand on the window layer, where the customisation
    // wraps and splits them; the editors' controls keep the client area's layout.
    pnlInferior = CriarPainelAlinhado(this, QStringLiteral("pnlInferior"), ui::Align::Bottom);
    pnlInferior->setContentsMargins(4, 4, 4, 4);
    ui::setHeight(pnlInferior, 33);
    pnlCliente = CriarPainelAlinhado(this, QStringLiteral("pnlCliente"), ui::Align::Client);
    // A record taller than the screen scrolls its fields; the buttons below stay in view.
    area_ = CriarAreaRolavel(pnlCliente, QStringLiteral("Campos"), 33);
    pnlBotoes = CriarPainelAlinhado(pnlInferior, QStringLiteral("pnlBotoes"), ui::Align::Right);
    auto *botoes = new QHBoxLayout(pnlBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    // The button is stored through the reference to the member and added at the right end of the
    // row, so the order of the calls is the order on the screen. Without auto-default, Enter does
    // not press whichever button happens to have the focus.
    auto botao = [&](QPushButton *&b, const char *nome, const QString &legenda) {
        b = new QPushButton(legenda, pnlBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(btnOK, "btnOK", QStringLiteral("OK"));
    botao(btnCancelar, "btnCancelar", QStringLiteral("Fechar"));
    botao(btnAplicar, "btnAplicar", QStringLiteral("&Aplicar"));
    botao(btnLocalizar, "btnLocalizar", QStringLiteral("&Localizar"));
    botao(btnIncluir, "btnIncluir", QStringLiteral("&Novo"));
    botao(btnExcluir, "btnExcluir", QStringLiteral("Excluir"));
    // Tab reaches Apply before OK, although OK was created first and stands to its left.
    setTabOrder(btnAplicar, btnOK);
    AjustarAoConteudo(pnlBotoes);
    AcompanharTamanhoMinimo(this);

    // Qt does not support exceptions leaving a slot, and these handlers raise them on purpose, as
    // btnOKClick does with EAbort; so each one is wrapped in Protegido together with its name.
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBase::btnOKClick"), [this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBase::btnCancelarClick"), [this] { btnCancelarClick(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBase::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnLocalizar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBase::btnLocalizarClick"), [this] { btnLocalizarClick(); }));
    connect(btnIncluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBase::btnIncluirClick"), [this] { btnIncluirClick(); }));
    connect(btnExcluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBase::btnExcluirClick"), [this] { btnExcluirClick(btnExcluir); }));

    // focusChanged belongs to QApplication, so nothing is connected under a plain core
    // application. The connection is kept because the sender outlives the window and the
    // destructor has to cut it early.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        focoMudou_ = connect(app, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *depois) {
            AoMudarFoco(antes, depois);
        });

    TabelaEdicao.setLockType(db::LockType::Optimistic);
    TabelaEdicao.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    TabelaEdicao.afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });
    antesDeCancelar_ = db::Event<db::Dataset &>::make([this](db::Dataset &d) { TabelaEdicaoBeforeCancel(d); });
    TabelaEdicao.beforeCancel.set(antesDeCancelar_);
    dtsTabelaEdicao.onStateChange.set([this](db::DataSource &f) { dtsTabelaEdicaoStateChange(f); });
    dtsTabelaEdicao.onDataChange.set([this](db::DataSource &f, db::Field *c) { DoOnDataChange(f, c); });
    qryBuscaIdentity.setSql(QStringLiteral("select @@identity"));
    qryBuscaIdentity.setLockType(db::LockType::ReadOnly);
    stpBuscaNumeracao.params().add(db::Param(QStringLiteral("NUMERO"), db::FieldType::Integer, db::ParamDirection::Output));
    // Without the data module the three datasets are left with no connection from here.
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        qryBuscaIdentity.setConnection(&ModuloDados->Empresa);
        stpBuscaNumeracao.setConnection(&ModuloDados->Empresa);
    }
    // A detail can outlive the window and still hold this event. The flag is captured by its own
    // shared copy and tested first, so `this` is not touched after the destructor has cleared it.
    detalheAlterado_ = db::Event<db::Dataset &>::make([this, vivo = vivo_](db::Dataset &d) {
        if (*vivo && DetalheGravado(d))
            DetalheAlterado(d);
    });

    AdicionarComponente(dtsTabelaEdicao);
    AdicionarComponente(TabelaEdicao);
    AdicionarComponente(qryBuscaIdentity);
    AdicionarComponente(stpBuscaNumeracao);
}

// A repeated dataset is ignored: ColetarDetalhes reads this list, and a duplicate would become two
// details. Only the address is kept, so the dataset must live as long as the window uses it.
void TEdicaoBase::AdicionarComponente(db::Dataset &dataset)
{
    if (std::find(dataSets_.begin(), dataSets_.end(), &dataset) == dataSets_.end())
        dataSets_.push_back(&dataset);
}

void TEdicaoBase::AdicionarComponente(db::DataSource &fonte)
{
    if (std::find(fontes_.begin(), fontes_.end(), &fonte) == fontes_.end())
        fontes_.push_back(&fonte);
}

// The main source comes first, then the registered ones, then those of the details, without nulls
// or repeats. The repeats are real: dtsTabelaEdicao is also in fontes_, and several details can
// share it as master. A source listed twice would be held twice.
std::vector<db::DataSource *> TEdicaoBase::FontesDaJanela() const
{
    std::vector<db::DataSource *> r{const_cast<db::DataSource *>(&dtsTabelaEdicao)};
    for (const auto &lista : {fontes_, FontesDosDetalhes})
        for (db::DataSource *f : lista)
            if (f && std::find(r.begin(), r.end(), f) == r.end())
                r.push_back(f);
    return r;
}

void TEdicaoBase::SuspenderControles()
{
    for (db::DataSource *f : FontesDaJanela())
        f->holdListeners();
}

// The list is built again here, so the window's sources must be the same as when
// SuspenderControles ran for the holds and releases to match.
void TEdicaoBase::RetomarControles()
{
    for (db::DataSource *f : FontesDaJanela())
        f->releaseListeners();
}

// The order matters: controls are wired and details collected before the table opens and the first
// record starts, since AbrirNovoregistro goes through DataSetsCancel, which walks the details.
void TEdicaoBase::Inicializar()
{
    TAmpulheta ampulheta;
    LocalizacaoDesatualizada = true;
    for (QWidget *w : findChildren<QWidget *>())
        ConectarControle(w);
    ControleDePaginas = findChild<QTabWidget *>();
    ColetarDetalhes();
    for (db::Dataset *d : Detalhes) {
        LigarDetalhe(*d);
        // opened before they were known as details: their links are filled by the save
        DoAfterOpenDoDetalhe(*d);
    }
    ControleChave = ProcurarControleChave(this);
    // The mark sits on the control itself, so running the initialisation again does not chain a
    // second handler. The handler holds a QPointer because the control's event may fire when the
    // window is already gone.
    if (ControleChave && !ControleChave->property("_valoresBaseLigados").toBool()) {
        ControleChave->setProperty("_valoresBaseLigados", true);
        QPointer<TEdicaoBase> janela(this);
        ControleChave->OnRegistroBuscado.chain([janela](QObject *) {
            if (janela && !janela->recarregandoAposGravar_)
                janela->AtualizarValoresBaseDaEntidade();
        });
    }
    // The menu entry is recognised by its exact caption; a changed text or an added "&" would
    // leave it without this connection.
    if (ControleChave && ControleChave->PopupMenu())
        for (QAction *a : ControleChave->PopupMenu()->actions())
            if (a->text() == QLatin1String("Pesquisar")) {
                connect(a, &QAction::triggered, this,
                        Protegido(this, QStringLiteral("TEdicaoBase::btnLocalizarClick"), [this] { btnLocalizarClick(); }));
                a->setEnabled(true);
            }
    TabelaADO = &TabelaEdicao;
    if (!TabelaEdicao.isActive())
        TabelaEdicao.open();
    AbrirNovoregistro();
    Interativo = true;
    // Set only after the first AbrirNovoregistro, which moves the focus just when this is true;
    // the first focus is left to FormShow.
    Inicializado = true;
    InicializarCustomizacao();
}

// Can be called again for the same control: the mark set here prevents a second event filter and
// second signal connections.
void TEdicaoBase::ConectarControle(QWidget *controle)
{
    // Most controls carry no property of their own: the short list is read before the name is
    // looked up among the class's properties.
    if (!controle || (!controle->dynamicPropertyNames().isEmpty() && controle->property("_edicaoConectada").toBool()))
        return;
    controle->setProperty("_edicaoConectada", true);
    // keys reach the window first, as with the VCL's key preview
    controle->installEventFilter(this);
    // The key control gets the key preview but no change signal, so typing a key does not light
    // Apply.
    if (EhControleChave(controle))
        return;
    // textEdited and clicked come from the operator only; setText and setChecked do not emit them,
    // so a value put in by code is not counted as a change.
    if (auto *edt = qobject_cast<QLineEdit *>(controle))
        connect(edt, &QLineEdit::textEdited, this, [this] { ControleAlterado(); });
    else if (auto *chk = qobject_cast<QCheckBox *>(controle))
        connect(chk, &QCheckBox::clicked, this, [this] { ControleAlterado(); });
}

// Only an empty event is filled. A handler already set on the detail stays, and for that event the
// window's own is not added.
void TEdicaoBase::LigarDetalhe(db::Dataset &d)
{
    if (!d.afterInsert)
        d.afterInsert.set(detalheAlterado_);
    if (!d.afterEdit)
        d.afterEdit.set(detalheAlterado_);
    if (!d.afterDelete)
        d.afterDelete.set(detalheAlterado_);
}

// A detail is a registered dataset that has a master source and batch optimistic locking. The
// lists are rebuilt from zero, so this must run while the details are still linked: one taken off
// by DesligarDetalhes would be missed, and those added through RegistrarDetalhe are dropped.
void TEdicaoBase::ColetarDetalhes()
{
    Detalhes.clear();
    FontesDosDetalhes.clear();
    for (db::Dataset *d : dataSets_)
        if (d->masterSource() && d->lockType() == db::LockType::BatchOptimistic) {
            FontesDosDetalhes.push_back(d->masterSource());
            Detalhes.push_back(d);
        }
}

// `fonte` is the source that shows the detail, not its master's. The master's source is read from
// the dataset and stored at the same index, null when it has none.
void TEdicaoBase::RegistrarDetalhe(db::DataSource &fonte)
{
    db::Dataset *d = fonte.dataset();
    if (!d)
        return;
    Detalhes.push_back(d);
    FontesDosDetalhes.push_back(d->masterSource());
    LigarDetalhe(*d);
}

// RegistroModificado compares against these texts, by upper-case field name, to tell a filled-in
// default from typed work. Until the first call there is no map at all, and then any filled field
// counts as a change.
void TEdicaoBase::GuardarValorPadrao(const db::Field &campo)
{
    if (!ValoresPadrao)
        ValoresPadrao.emplace();
    ValoresPadrao->insert(campo.fieldName().toUpper(), campo.asString());
}

// Gives a master only when it is itself a detail. The result is null for a detail that hangs on
// the main record, for a master not in the list, for a missing source and for an index out of
// range.
db::Dataset *TEdicaoBase::DetalheMestre(size_t indice) const
{
    db::Dataset *mestre = indice < FontesDosDetalhes.size() && FontesDosDetalhes[indice] ? FontesDosDetalhes[indice]->dataset() : nullptr;
    if (!mestre || mestre == &TabelaEdicao || std::find(Detalhes.begin(), Detalhes.end(), mestre) == Detalhes.end())
        return nullptr;
    return mestre;
}

// Gives indexes into Detalhes, not datasets. With depths 2, 0 and 1 for details 0, 1 and 2, the
// result is 1, 2, 0, so a parent is handled before the rows that hang on it.
std::vector<size_t> TEdicaoBase::DetalhesPaisAntesDosFilhos() const
{
    // depth 0 hangs on the record, 1 on a detail of depth 0, ...; a loop of links stops at the
    // number of details
    std::vector<size_t> profundidade(Detalhes.size(), 0);
    for (size_t i = 0; i < Detalhes.size(); ++i) {
        const db::Dataset *mestre = DetalheMestre(i);
        // Climbs one master per turn and counts the steps. The lookup of the position cannot fail,
        // because DetalheMestre returns only masters present in Detalhes.
        for (size_t n = 0; mestre && n < Detalhes.size(); ++n) {
            ++profundidade[i];
            const auto j = size_t(std::find(Detalhes.begin(), Detalhes.end(), mestre) - Detalhes.begin());
            mestre = DetalheMestre(j);
        }
    }
    std::vector<size_t> ordem(Detalhes.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    // The stable sort keeps details of the same depth in the order they were registered.
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return profundidade[a] < profundidade[b]; });
    return ordem;
}

// Details with any tag other than 0 or 1, or not open, are passed over by the change tracking, the
// cancel and the disabling of controls.
bool TEdicaoBase::DetalheGravado(const db::Dataset &detalhe)
{
    return (detalhe.tag() == 0 || detalhe.tag() == 1) && detalhe.isActive();
}

// Matched by name and not by address, so the details need distinct names: the first match wins.
// Null means either that the dataset is not a detail or that its detail has no source.
db::DataSource *TEdicaoBase::ObterDataSourceDoDetalhe(const db::Dataset &dataset) const
{
    for (size_t i = 0; i < Detalhes.size(); ++i)
        if (Detalhes[i]->name() == dataset.name())
            return FontesDosDetalhes[i];
    return nullptr;
}

// Matched by address, among the registered sources only; the sources kept for the details are not
// searched.
db::DataSource *TEdicaoBase::ObterDataSourceDoDataSet(const db::Dataset &dataset) const
{
    for (db::DataSource *f : fontes_)
        if (f->dataset() == &dataset)
            return f;
    return nullptr;
}

// Finds the field a parameter is compared with by reading the SQL text backwards from the
// parameter. In "where T.Pedido = :CHAVE" it steps over the space and the "=", then takes the word
// up to the dot, "Pedido". Only the first whole occurrence of the parameter is looked at.
db::Field *TEdicaoBase::ObterCampoDoParametro(db::Dataset &dataset, const QString &parametro)
{
    const QString sql = dataset.sqlText();
    const QString maiusculo = sql.toUpper();
    const QString marca = u':' + parametro.toUpper();
    int pos = -1;
    // ":CHAVE" is not the start of ":CHAVE1"
    for (int de = 0; (pos = maiusculo.indexOf(marca, de)) >= 0; de = pos + 1) {
        // `fim` is the first character after the name; the match holds at the end of the text or
        // when that character cannot continue an identifier.
        const int fim = pos + int(marca.size());
        if (fim >= maiusculo.size() || !(maiusculo[fim].isLetterOrNumber() || maiusculo[fim] == u'_'))
            break;
    }
    if (pos < 0)
        return nullptr;
    static const QString delimitadores = QStringLiteral(" =<>()[]\t\r\n,.");
    bool passouIgual = false;
    int i = pos - 1;
    // Skips the separators between the parameter and the word before it, noting whether an "=" was
    // among them. In "in (:CHAVE)" there is none, so the result is null.
    for (; i >= 0 && delimitadores.contains(sql[i]); --i)
        if (sql[i] == u'=')
            passouIgual = true;
    const int fimDaPalavra = i + 1;
    for (; i >= 0 && !delimitadores.contains(sql[i]); --i) {
    }
    // The scan stopped on the delimiter before the word, or at -1 when the word opens the text, so
    // the word starts at i + 1 in both cases.
    const QString palavra = sql.mid(i + 1, fimDaPalavra - i - 1);
    if (!passouIgual || palavra.isEmpty())
        return nullptr;
    return dataset.findField(palavra);
}

QString TEdicaoBase::TextoDaChave() const
{
    return ControleChave ? ControleChave->text() : QString();
}

void TEdicaoBase::DefinirTextoDaChave(const QString &texto)
{
    if (ControleChave)
        ControleChave->setText(texto);
}

void TEdicaoBase::BuscarRegistroDaChave()
{
    if (ControleChave)
        ControleChave->BuscarRegistro();
}

// The tests keep the calls from nesting: after two calls in a row, one HabilitarControles is
// enough.
void TEdicaoBase::DesabilitarControles()
{
    if (!TabelaEdicao.controlsDisabled())
        TabelaEdicao.disableControls();
    for (db::Dataset *d : Detalhes)
        if (DetalheGravado(*d) && !d->controlsDisabled())
            d->disableControls();
}

// Works from the current state and not from a record of what was disabled here, so a dataset
// disabled elsewhere is enabled too.
void TEdicaoBase::HabilitarControles()
{
    if (TabelaEdicao.controlsDisabled())
        TabelaEdicao.enableControls();
    for (db::Dataset *d : Detalhes)
        if (DetalheGravado(*d) && d->controlsDisabled())
            d->enableControls();
}

// An edit always counts as a change, even with no field altered. A new record counts only when it
// holds something beyond its defaults or a detail has rows of its own.
bool TEdicaoBase::RegistroModificado()
{
    if (TabelaEdicao.state() == db::DatasetState::Edit)
        return true;
    if (TabelaEdicao.state() != db::DatasetState::Insert)
        return false;
    for (int i = 0; i < TabelaEdicao.fieldCount(); ++i) {
        const db::Field &f = TabelaEdicao.field(i);
        if (f.isNull())
            continue;
        if (!ValoresPadrao)
            return true;
        // With 1 kept as the default of a field, a value reading "1" is no change and "2" is one;
        // a filled field without a kept default is a change too.
        const auto it = ValoresPadrao->constFind(f.fieldName().toUpper());
        if (it == ValoresPadrao->constEnd() || *it != f.asString())
            return true;
    }
    for (size_t i = 0; i < Detalhes.size(); ++i) {
        db::Dataset &d = *Detalhes[i];
        if (!DetalheGravado(d))
            continue;
        if (d.state() == db::DatasetState::Insert)
            return true;
        if (d.isEmpty())
            continue;
        db::Dataset *mestre = FontesDosDetalhes[i] ? FontesDosDetalhes[i]->dataset() : nullptr;
        // A detail row whose link to the master is still null was typed for this unsaved record,
        // so it counts. Only the parameters the master has a field for are links, and only the
        // current row is read.
        for (db::Param &p : d.params())
            if (mestre && mestre->findField(p.name()))
                if (db::Field *ligado = ObterCampoDoParametro(d, p.name()); ligado && ligado->isNull())
                    return true;
    }
    return false;
}

// isVisibleTo asks whether the button would show with the window, so it also works before the
// window appears. A button hidden on purpose keeps its enabled state.
void TEdicaoBase::AtualizarControles()
{
    if (!Interativo || !TabelaEdicao.isActive())
        return;
    if (btnAplicar->isVisibleTo(this))
        btnAplicar->setEnabled(RegistroModificado() && PodeGravar());
    if (btnExcluir->isVisibleTo(this))
        btnExcluir->setEnabled(TabelaEdicao.state() == db::DatasetState::Browse);
}

// Text still in the control has not reached the field, so RegistroModificado would not see it yet;
// on a new record Apply is enabled at the first key. A record in edit already counts as modified.
void TEdicaoBase::ControleAlterado()
{
    if (Interativo && TabelaEdicao.state() == db::DatasetState::Insert && PodeGravar())
        btnAplicar->setEnabled(true);
}

void TEdicaoBase::DetalheAlterado(db::Dataset &)
{
    if (!Interativo)
        return;
    // The details come off first, so that they keep the rows being typed and no longer follow the
    // master once it goes into edit.
    DesligarDetalhes();
    // Entering edit raises the source's state change, which refreshes the buttons; they need a
    // direct call only when the master is already being edited or has no record.
    if (TabelaEdicao.state() == db::DatasetState::Browse && !TabelaEdicao.isEmpty())
        TabelaEdicao.edit();
    else
        AtualizarControles();
}

bool TEdicaoBase::CancelarInclusaoVazia(db::Dataset &dataset)
{
    return LibCamposAgregados && LibCamposAgregados->CancelarInclusaoVazia(dataset);
}

bool TEdicaoBase::EhGradeDeItens(const ui::DatasetGrid &grade) const
{
    const db::Dataset *d = grade.dataset();
    // the record itself is never dropped from here: its cancel takes the details with it
    if (!d || d == &TabelaEdicao || !isAncestorOf(&grade))
        return false;
    // An editing grid qualifies whatever its dataset; another kind of grid does so only when it
    // shows one of the details that are saved.
    return qobject_cast<const TGradeEdicao *>(&grade) ||
           (DetalheGravado(*d) && std::find(Detalhes.begin(), Detalhes.end(), d) != Detalhes.end());
}

void TEdicaoBase::AtualizarValoresBaseDaEntidade()
{
    if (LibCamposAgregados)
        LibCamposAgregados->AtualizarValoresBaseDaEntidade();
}

void TEdicaoBase::AoMudarFoco(QWidget *antes, QWidget *depois)
{
    // Only a move to another control of this window leaves a grid: a dialog or another
    // window taking the focus leaves the line as it is.
    if (!antes || !depois || !*vivo_ || !Inicializado || !LibCamposAgregados || !isAncestorOf(antes) ||
        (depois != this && !isAncestorOf(depois)))
        return;
    // The focus is often in a cell editor inside the grid, so the grid is looked for among the
    // parents of the control being left.
    ui::DatasetGrid *grade = nullptr;
    for (QWidget *w = antes; w && w != this && !grade; w = w->parentWidget())
        grade = qobject_cast<ui::DatasetGrid *>(w);
    if (!grade || depois == grade || grade->isAncestorOf(depois) || !EhGradeDeItens(*grade))
        return;
    db::Dataset *d = grade->dataset();
    // Only a line still being inserted can be dropped; a stored line under edit stays as it is.
    if (d->state() != db::DatasetState::Insert)
        return;
    ExecutarProtegido(this, QStringLiteral("TEdicaoBase::AoMudarFoco"), [&] { CancelarInclusaoVazia(*d); });
}

void TEdicaoBase::DoOnDataChange(db::DataSource &fonte, db::Field *campo)
{
    if (IgnorarAlteracoes || !Interativo)
        return;
    // A notice from another source, or about a field of another dataset, is a change in a detail.
    // It counts only while that dataset is being edited: moving between rows also raises it and
    // must not put the record in edit.
    if (&fonte != &dtsTabelaEdicao || (campo && &campo->dataset() != &TabelaEdicao)) {
        if (fonte.dataset() && EstaEditando(*fonte.dataset()))
            DetalheAlterado(*fonte.dataset());
        return;
    }
    // No field means the record changed as a whole, and a lookup field only shows a value found
    // elsewhere; neither runs the script event. The flag stops notices raised by the refresh from
    // coming back in here.
    if (!campo || campo->kind() == db::FieldKind::Lookup) {
        TValorTemporario ignorando(IgnorarAlteracoes, true, false);
        AtualizarControles();
        return;
    }
    // the routine's arguments only where a routine may run: the table's name costs a search
    if (!CompiladorPascal) {
        ExecutarEventoDeScript(EventoAposAlterarCampo, nullptr, true);
        return;
    }
    QVariantList argumentos = ArgumentosDoCampo(*campo);
    ExecutarEventoDeScript(EventoAposAlterarCampo, &argumentos, true);
}

void TEdicaoBase::dtsTabelaEdicaoStateChange(db::DataSource &)
{
    if (IgnorarAlteracoes || !Interativo)
        return;
    TValorTemporario ignorando(IgnorarAlteracoes, true, false);
    AtualizarControles();
}

// Called at each change of a detail: one already off its master is skipped, so the master row
// remembered the first time is not replaced by a later one.
void TEdicaoBase::DesligarDetalhes()
{
    for (size_t i = 0; i < Detalhes.size(); ++i) {
        db::Dataset *d = Detalhes[i];
        if (!DetalheGravado(*d) || !d->masterSource())
            continue;
        // Off its master, a detail of a detail keeps the rows of the master's row shown now,
        // whatever row the master moves to later: the save links them to that row.
        if (db::Dataset *mestre = DetalheMestre(i); mestre && mestre->isActive() && !mestre->isEmpty())
            linhasDosMestres_.emplace_back(d, mestre->bookmark());
        d->setMasterSource(nullptr);
        desligados_.push_back(d);
    }
}

void TEdicaoBase::ReligarDetalhes()
{
    // only those taken off here: a mark may have changed in between
    for (size_t i = 0; i < Detalhes.size(); ++i)
        if (std::find(desligados_.begin(), desligados_.end(), Detalhes[i]) != desligados_.end())
            Detalhes[i]->setMasterSource(FontesDosDetalhes[i]);
    desligados_.clear();
    linhasDosMestres_.clear();
}

// The table's cancel raises its before-cancel event, which calls back here. `cancelando_` breaks
// that loop, while a cancel made directly on the table still passes through the question and the
// details.
void TEdicaoBase::DataSetsCancel()
{
    if (cancelando_)
        return;
    // The question is asked only with Apply visible, the window interactive, the focus outside the
    // key control and real changes. A refusal raises EAbort before anything is dropped, so the
    // record and its details stay as they were.
    if (btnAplicar->isVisibleTo(this) && Interativo && !EhControleChave(QApplication::focusWidget()) &&
        RegistroModificado()) {
        if (!ConfirmarPerdaDasAlteracoes())
            throw EAbort();
    }
    for (db::Dataset *d : Detalhes)
        if (DetalheGravado(*d))
            d->cancelUpdates();
    try {
        TValorTemporario cancelando(cancelando_, true, false);
        TabelaEdicao.cancel();
    } catch (const EAbort &) {
        // An abort passes on without a message. Any other error is shown here once and goes on as
        // an abort, so that the callers stop without showing it again.
        throw;
    } catch (const std::exception &e) {
        MostrarException(this, e, QStringLiteral("TEdicaoBase::DataSetsCancel"));
        throw EAbort();
    }
    // Linked again only after the master's cancel has worked; when it fails, the exception skips
    // this line and the details stay off.
    ReligarDetalhes();
}

// Entry for a cancel that did not start in DataSetsCancel. The first flag stops the event from
// entering itself, the second ignores the cancel that DataSetsCancel makes.
void TEdicaoBase::TabelaEdicaoBeforeCancel(db::Dataset &)
{
    if (antesDeCancelarAtivo_ || cancelando_)
        return;
    try {
        TValorTemporario ativo(antesDeCancelarAtivo_, true, false);
        DataSetsCancel();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MostrarException(this, e, QStringLiteral("TEdicaoBase::TabelaEdicaoBeforeCancel"));
        throw EAbort();
    }
}

// Walks the Tab order once round, until it comes back to the window, and gives null when no field
// can take the focus. Controls of the bottom bar are skipped.
QWidget *TEdicaoBase::PrimeiroControle() const
{
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && isAncestorOf(w) &&
            !pnlInferior->isAncestorOf(w))
            return w;
    return nullptr;
}

void TEdicaoBase::AbrirNovoregistro()
{
    // May raise EAbort when the operator keeps the changes; the current record then stays and no
    // new one is started.
    DataSetsCancel();
    // A program saving record after record unread drops each saved one here: kept, they would
    // pile up in the master and every save would copy them all for its restore on failure.
    if (!ReleituraAposGravar && TabelaEdicao.state() == db::DatasetState::Browse && !TabelaEdicao.isEmpty() &&
        !TabelaEdicao.updatesPending())
        TabelaEdicao.emptyKeepingFields();
    TValorTemporario naoInterativo(Interativo, false);
    ExecutarProtegido(this, QStringLiteral("TEdicaoBase::AbrirNovoregistro"), [this] {
        TabelaEdicao.append();
        ReiniciarPosicaoDosControles(this);
        DefinirTextoDaChave(QStringLiteral("0"));
        if (Inicializado && isVisible())
            if (QWidget *w = PrimeiroControle()) {
                // A tab widget is itself a stop in the Tab order; the next one is taken so that
                // typing does not land on the tab headers.
                if (qobject_cast<QTabWidget *>(w) && w->nextInFocusChain())
                    w = w->nextInFocusChain();
                w->setFocus();
            }
    });
    // Has to be true before the refresh, because AtualizarControles does nothing while the window
    // is not interactive.
    Interativo = true;
    AtualizarControles();
}

void TEdicaoBase::btnOKClick()
{
    if (!PodeGravar())
        throw EErro(QStringLiteral("Registro não pode ser gravado"));
    // With nothing to save, OK goes straight to closing.
    if (btnAplicar->isVisibleTo(this) && btnAplicar->isEnabled() && RegistroModificado()) {
        TAmpulheta ampulheta;
        QString mensagem;
        GravarRegistro(false, mensagem, nullptr, true);
        // The save reports through the text: "abort" stops without a message, any other text is
        // raised as an error, and an empty one still needs the test of gravou_ below.
        if (mensagem == QLatin1String("abort"))
            throw EAbort();
        if (!mensagem.isEmpty())
            throw EErro(mensagem);
        // A silent abort of the validations leaves the record unsaved: the window stays open
        // rather than closing as if the record had been written.
        if (!gravou_)
            throw EAbort();
    }
    Fechar();
    ui::setModalResult(this, int(ui::ModalResult::Ok));
}

void TEdicaoBase::btnCancelarClick()
{
    TAmpulheta ampulheta;
    Fechar();
}

void TEdicaoBase::btnAplicarClick()
{
    TAmpulheta ampulheta;
    QString mensagem;
    GravarRegistro(true, mensagem, nullptr, true);
}

void TEdicaoBase::btnLocalizarClick()
{
    LocalizarRegistro();
}

void TEdicaoBase::btnIncluirClick()
{
    // Held over the whole method, so that filling the blank record neither fires the field script
    // event nor counts as a change.
    TValorTemporario ignorando(IgnorarAlteracoes, true);
    AbrirNovoregistro();
    ExecutarAoMostrarRegistro();
    if (ControleChave) {
        if (ControleChave->isVisible() && ControleChave->isEnabled())
            ControleChave->setFocus();
        else
            ExecutarAoMostrarRegistro();
    }
    if (isVisible() && EhControleChave(QApplication::focusWidget()))
        focusNextChild();
}

void TEdicaoBase::FormCloseQuery(bool &podeFechar)
{
    TJanela::FormCloseQuery(podeFechar);
    // The base class may already have refused to close; then the operator is not asked about the
    // changes.
    if (!podeFechar)
        return;
    TAmpulheta ampulheta;
    // DataSetsCancel asks about losing changes only in an interactive window, so the flag is
    // raised here in case it was off.
    Interativo = true;
    // Text still in the control with the focus counts as a change: "Sair" from the menu or
    // the main window's close box leaves the focus where it was.
    bool textoRecusado = false;
    if (EstaEditando(TabelaEdicao)) {
        try {
            dtsTabelaEdicao.notifyUpdateData();
        } catch (const std::exception &) {
            // a text the field refuses stays on the screen
            textoRecusado = true;
        }
    }
    // The window stays open, and interactive, when the loss of changes is refused or fails.
    if (!ExecutarProtegido(this, QStringLiteral("TEdicaoBase::FormCloseQuery"), [this, textoRecusado] {
            // A text the field refused is typed work too, though the record does not hold it
            // (nor what was typed after it): it is not dropped without the same question.
            if (textoRecusado && btnAplicar->isVisibleTo(this) && !RegistroModificado()
                && !ConfirmarPerdaDasAlteracoes())
                throw EAbort();
            // May raise EAbort, and then the next line does not run: the window stops being
            // interactive only once the changes are really dropped.
            DataSetsCancel();
            Interativo = false;
        }))
        podeFechar = false;
}

void TEdicaoBase::DoBeforeOpen(db::Dataset &dataset)
{
    if (ModuloDados)
        ModuloDados->DoBeforeOpen(dataset);
}

void TEdicaoBase::DoAfterOpen(db::Dataset &dataset)
{
    if (ModuloDados)
        ModuloDados->DoAfterOpen(dataset);
    DoAfterOpenDoDetalhe(dataset);
}

// Detail rows are typed before the master has a key, so the field each link parameter is compared
// with stops being required; otherwise the row could not be posted. For "where Pedido = :CHAVE"
// and a master with a field CHAVE, that field is Pedido.
void TEdicaoBase::DoAfterOpenDoDetalhe(db::Dataset &dataset)
{
    db::DataSource *fonte = ObterDataSourceDoDetalhe(dataset);
    db::Dataset *mestre = fonte ? fonte->dataset() : nullptr;
    if (!mestre)
        return;
    // the save fills the links from the master
    for (db::Param &p : dataset.params())
        if (mestre->findField(p.name()))
            if (db::Field *ligado = ObterCampoDoParametro(dataset, p.name()))
                ligado->setRequired(false);
}

void TEdicaoBase::RegistrarEventosDeScript()
{
    TJanela::RegistrarEventosDeScript();
    if (!CompiladorPascal)
        return;
    // The routines reach the window's datasets by name, as its controls.
    for (db::Dataset *d : dataSets_)
        CompiladorPascal->AcrescentarDataSet(*d);
    // The argument lists declared here must agree in number and order with what the callers pass:
    // the dataset in ExecutarAoMostrarRegistro, the field and its name in ArgumentosDoCampo.
    CompiladorPascal->AcrescentarEvento(EventoAoMostrarRegistro, QStringLiteral("Entidade=TDataSet"), this,
                                        QStringLiteral("Ao mostrar um registro"));
    CompiladorPascal->AcrescentarEvento(EventoAposAlterarCampo, QStringLiteral("Campo=TField,NomeDoCampo=String"), this,
                                        QStringLiteral("Após alterar algum campo"));
    CompiladorPascal->AcrescentarEvento(EventoAoAplicar, QString(), this, QStringLiteral("Ao aplicar"));
    CompiladorPascal->AcrescentarEvento(EventoAoExcluir, QString(), this, QStringLiteral("Ao excluir"));
}

// The base class is told not to refresh, so the buttons are updated at most once by this call,
// after the routine has run.
void TEdicaoBase::ExecutarEventoDeScript(const QString &evento, QVariantList *argumentos, bool atualizar)
{
    // The buttons follow the change whether or not a routine handles the event.
    if (CompiladorPascal)
        TJanela::ExecutarEventoDeScript(evento, argumentos, false);
    if (atualizar)
        AtualizarControles();
}

void TEdicaoBase::ExecutarAoMostrarRegistro()
{
    QVariantList argumentos{QVariant::fromValue(static_cast<void *>(&TabelaEdicao))};
    ExecutarEventoDeScript(EventoAoMostrarRegistro, &argumentos, true);
}

// The field travels as a bare address, good only while its dataset keeps it. The second argument
// is the qualified name, such as "Itens.Preco" for field Preco of a dataset that reads table
// Itens.
QVariantList TEdicaoBase::ArgumentosDoCampo(db::Field &campo)
{
    return {QVariant::fromValue(static_cast<void *>(&campo)),
            ExtrairTabelaDoSQL(campo.dataset().sqlText()) + u'.' + campo.fieldName()};
}

// Fires an event on request and has to make up the arguments a real occurrence would bring.
// Without the script compiler it returns at once, and the buttons are not refreshed either.
void TEdicaoBase::DispararEvento(const QString &evento, bool atualizar)
{
    if (!CompiladorPascal)
        return;
    if (evento == EventoAoMostrarRegistro) {
        QVariantList argumentos{QVariant::fromValue(static_cast<void *>(&TabelaEdicao))};
        ExecutarEventoDeScript(evento, &argumentos, false);
    } else if (evento == EventoAposAlterarCampo) {
        // The field of the focused control, or the master's first one.
        db::Field *campo = nullptr;
        // Climbs from the focused widget to the nearest one with a field link as a direct child,
        // since the focus may be in an inner editor of the bound control.
        for (QWidget *w = QApplication::focusWidget(); w && !campo && w != this; w = w->parentWidget())
            if (auto *ligacao = w->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly))
                campo = ligacao->field();
        if (!campo && TabelaEdicao.isActive() && TabelaEdicao.fieldCount() > 0)
            campo = &TabelaEdicao.field(0);
        if (!campo)
            return;
        QVariantList argumentos = ArgumentosDoCampo(*campo);
        ExecutarEventoDeScript(evento, &argumentos, false);
    } else {
        TJanela::DispararEvento(evento, false);
    }
    if (atualizar)
        AtualizarControles();
}

void TEdicaoBase::FormShow()
{
    // The operator starts on the first field, not on the buttons built before the fields.
    if (QWidget *foco = focusWidget(); !foco || foco == this || pnlInferior->isAncestorOf(foco))
        if (QWidget *w = PrimeiroControle()) {
            if (qobject_cast<QTabWidget *>(w) && w->nextInFocusChain())
                w = w->nextInFocusChain();
            w->setFocus();
        }
    // The customised fields and the events below need both the script compiler and a table name in
    // the main SQL; without either, only the focus has been set.
    if (!CompiladorPascal || ExtrairTabelaDoSQL(TabelaEdicao.sqlText()).trimmed().isEmpty())
        return;
    TValorTemporario interativo(Interativo, false);
    TValorTemporario ignorando(IgnorarAlteracoes, true);
    if (LibCamposAgregados) {
        LibCamposAgregados->AoMostrarForm();
        LibCamposAgregados->MontarModificacoesDoForm();
    }
    // The window can be shown more than once; the flag keeps the exit handler from being chained
    // again, which would run the event several times per exit.
    if (ControleChave && !chaveVigiada_) {
        chaveVigiada_ = true;
        QPointer<TEdicaoBase> janela(this);
        ControleChave->OnExit.chain([janela](QObject *) {
            if (!janela || !janela->Interativo)
                return;
            TValorTemporario ignorando(janela->IgnorarAlteracoes, true);
            janela->ExecutarAoMostrarRegistro();
        });
    }
    // What the two events change is the window's own filling, not the operator's editing.
    ExecutarEventoDeScript(EventoAoAbrir, nullptr, true);
    ExecutarAoMostrarRegistro();
}

