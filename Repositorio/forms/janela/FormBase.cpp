#include "Repositorio/forms/janela/FormBase.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/janela/Tabulacao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/Dataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/ScrollBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace {
constexpr int QuantidadeDeArgumentos = 32;

QString TextoDaRotina(TCompiladorPascal &compilador, const char *coluna)
{
    db::Dataset &rotina = compilador.qryPrgAgrPorId;
    if (!rotina.isActive() || rotina.isEmpty())
        return {};
    db::Field *f = rotina.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}
}

QAbstractItemView *GradeDoControle(QWidget *ativo)
{
    auto grade = [](QWidget *w) -> QAbstractItemView * {
        auto *g = qobject_cast<QAbstractItemView *>(w);
        return g && ui::inheritsVclClass(g, QStringLiteral("TwwDBGrid")) ? g : nullptr;
    };
    if (QAbstractItemView *g = grade(ativo))
        return g;
    QWidget *pai = ativo->parentWidget();
    if (!pai)
        return nullptr;
    if (QAbstractItemView *g = grade(pai))
        return g;
    // A cell editor's parent is the grid's viewport.
    if (QAbstractItemView *g = grade(pai->parentWidget()); g && g->viewport() == pai)
        return g;
    return nullptr;
}

bool PrimeiroCampoNulo(QAbstractItemView *grade)
{
    const int linha = grade->currentIndex().isValid() ? grade->currentIndex().row() : 0;
    if (auto *dados = qobject_cast<ui::DatasetGrid *>(grade))
        if (db::Field *f = dados->fieldAtColumn(0))
            return f->isNull();
    if (!grade->model())
        return true;
    return grade->model()->index(linha, 0).data().isNull();
}

static bool ParadaDeTabulacao(QWidget *w, QWidget *janela)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(janela) && w->window() == janela &&
           !w->focusProxy();
}

QWidget *ProximoControle(QWidget *ativo, QWidget *janela)
{
    for (QWidget *w = ativo->nextInFocusChain(); w && w != ativo; w = w->nextInFocusChain())
        if (ParadaDeTabulacao(w, janela))
            return w;
    return nullptr;
}

QWidget *PrimeiroControleDaPagina(QWidget *pagina, QWidget *janela)
{
    for (QWidget *w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain()) {
        if (!pagina->isAncestorOf(w))
            continue;
        if (ParadaDeTabulacao(w, janela))
            return w;
    }
    return nullptr;
}

QTabWidget *ObterPageControl(QWidget *controle)
{
    if (!controle || qobject_cast<QTabWidget *>(controle))
        return nullptr;
    // The tab bar is the page control's own face.
    if (qobject_cast<QTabBar *>(controle) && qobject_cast<QTabWidget *>(controle->parentWidget()))
        return nullptr;
    for (QWidget *w = controle->parentWidget(); w; w = w->parentWidget())
        if (auto *paginas = qobject_cast<QTabWidget *>(w))
            return paginas;
    return nullptr;
}

TFormBase::TFormBase(QWidget *dono)
    : QWidget(dono, Qt::Window), Argumentos(QuantidadeDeArgumentos), Posicionamento(this, Memoria)
{
    setObjectName(QStringLiteral("FormBase"));
    setWindowTitle(QStringLiteral("Form base"));
    resize(335, 277);
    ui::setOwner(this, dono);

    ui::manageLayout(this);
    sbPainelBase = new ui::ScrollBox(this);
    sbPainelBase->setObjectName(QStringLiteral("sbPainelBase"));
    sbPainelBase->setFrameShape(QFrame::NoFrame);
    sbPainelBase->widget()->setAutoFillBackground(false);
    sbPainelBase->viewport()->setAutoFillBackground(false);
    ui::setBounds(sbPainelBase, QRect(8, 8, 319, 261));
    ui::setAnchors(sbPainelBase, ui::Anchors(ui::akLeft) | ui::akTop | ui::akRight | ui::akBottom);

    registro_ = std::make_shared<settings::RegistryStorage>();
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    Memoria.setFormName(objectName());
    ConfigurarMemoriaRegistro(Memoria, registro_);
    Posicionamento.setOptions(int(ui::PlacementOption::Location));
    // The key follows the name the routine gives the form.
    Posicionamento.beforeRestore = [this] {
        Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
        Memoria.setFormName(objectName());
        ConfigurarMemoriaRegistro(Memoria, registro_);
    };

    CompiladorPascal = new TCompiladorPascal(this);

    // Key preview: the form sees the keys of its controls first.
    qApp->installEventFilter(this);
}

TFormBase::~TFormBase() = default;

void TFormBase::CarregarRotina(int idPrgAgr, const QString &nomeSolicitante)
{
    IdPrgAgr = idPrgAgr;
    NomeSolicitante = nomeSolicitante;

    LibCamposAgregados = CriarCustomizacao(this);
    int id = idPrgAgr;
    if (LibCamposAgregados)
        LibCamposAgregados->Iniciar(this, &id);
    // An inactive routine: the engine has told the operator.
    if (id == -1)
        throw EAbort();

    CompiladorPascal->CarregarPrograma(idPrgAgr);
    if (!CompiladorPascal->qryPrgAgrPorId.isActive() || CompiladorPascal->qryPrgAgrPorId.isEmpty())
        throw EErro(QStringLiteral("Rotina de código %1 não encontrada").arg(idPrgAgr));
}

QString TFormBase::AssinaturaAoCriar() const
{
    QString assinatura = QStringLiteral("Solicitante=String");
    const QString definicao =
        ObterValorDeParametro(QStringLiteral("Parâmetros"), TextoDaRotina(*CompiladorPascal, "Parametros"));
    if (!definicao.isEmpty()) {
        const QString declaracao = MontarDeclaracaoDosParametros(definicao);
        if (!declaracao.isEmpty())
            assinatura += u',' + declaracao;
    }
    return assinatura;
}

void TFormBase::PreencherArgumentos(const QVariantList &parametros, int quantidade, const QString &nomeSolicitante)
{
    Argumentos = QVariantList(QuantidadeDeArgumentos);
    if (!nomeSolicitante.isEmpty())
        Argumentos[0] = nomeSolicitante;
    else if (QObject *dono = ui::owner(this))
        Argumentos[0] = dono->objectName();
    const int n = std::min({quantidade, QuantidadeDeArgumentos - 1, int(parametros.size())});
    for (int i = 0; i < n; ++i)
        Argumentos[i + 1] = parametros[i];
}

void TFormBase::Iniciar(int idPrgAgr, const QVariantList &parametros, int quantidade, const QString &nomeSolicitante)
{
    CarregarRotina(idPrgAgr, nomeSolicitante);

    const QString nome = CriarIdentificadorValido(this, CompiladorPascal->ObterNomeDaRotina());
    if (!nome.isEmpty())
        setObjectName(nome);

    CompiladorPascal->AcrescentarEvento(EventoAoCriar, AssinaturaAoCriar(), this, QStringLiteral("Ao criar"));
    CompiladorPascal->AcrescentarEvento(EventoAoAbrir, QString(), this, QStringLiteral("Ao abrir"));

    if (LibCamposAgregados)
        LibCamposAgregados->DefinirTitulo(TextoDaRotina(*CompiladorPascal, "Titulo"));
    CompiladorPascal->Compilar();

    PreencherArgumentos(parametros, quantidade, nomeSolicitante);
    ExecutarEventoDeScript(EventoAoCriar, &Argumentos);
}

void TFormBase::ExecutarEventoDeScript(const QString &evento, QVariantList *argumentos)
{
    const bool doCiclo = evento == EventoAoCriar || evento == EventoAoAbrir;
    const bool silencioso = doCiclo && LibCamposAgregados && LibCamposAgregados->EmModoDeDepuracao();
    CompiladorPascal->ExecutarEvento(evento, argumentos, silencioso);
    AposExecutarEvento();
}

void TFormBase::DispararEvento(const QString &evento)
{
    if (evento == EventoAoAbrir || evento == EventoAoCriar)
        ExecutarEventoDeScript(evento, &Argumentos);
    else
        ExecutarEventoDeScript(evento, nullptr);
}

void TFormBase::RestaurarMemorias()
{
    Posicionamento.restore();
}

void TFormBase::FormShow()
{
    if (!LibCamposAgregados)
        return;
    LibCamposAgregados->RestaurarDimensoes();
    LibCamposAgregados->AoMostrarForm();
    LibCamposAgregados->MontarModificacoesDoForm();
    ExecutarEventoDeScript(EventoAoAbrir, nullptr);
}

void TFormBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    Posicionamento.restore();
    ExecutarProtegido(this, QStringLiteral("TFormBase::FormShow"), [this] { FormShow(); });
}

void TFormBase::FormCloseQuery(bool &podeFechar)
{
    podeFechar = false;
    ConsultarFechamentoDosForms(this);

    // Moving the focus away makes the focused control commit what was typed.
    QPointer<QWidget> ativo = focusWidget();
    if (ativo) {
        const bool ativa = isActiveWindow();
        focusNextChild();
        QCoreApplication::processEvents();
        if (!ativa && ativo) {
            // An inactive window gets no focus events from the move.
            QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(ativo, &saida);
        }
        if (ativo && ativo->isEnabled() && ativo->isVisible())
            ativo->setFocus();
    }
    podeFechar = PodeFechar();
}

void TFormBase::closeEvent(QCloseEvent *event)
{
    bool podeFechar = false;
    if (!ExecutarProtegido(this, QStringLiteral("TFormBase::FormCloseQuery"), [&] { FormCloseQuery(podeFechar); }))
        podeFechar = false;
    if (!podeFechar) {
        event->ignore();
        return;
    }
    if (isVisible())
        Posicionamento.save();
    // A modal showing leaves freeing to whoever showed the form.
    setAttribute(Qt::WA_DeleteOnClose, liberarAoFechar_ && !ui::isShownModally(this));
    event->accept();
}

bool TFormBase::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(objeto);
    if (w->window() != this)
        return false;
    // Only the first delivery: to the focused control, or to the form when none has focus.
    QWidget *foco = focusWidget();
    if (foco ? w != foco : w != this)
        return false;
    return FormKeyPress(static_cast<QKeyEvent *>(evento));
}

bool TFormBase::FormKeyPress(QKeyEvent *tecla)
{
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    QWidget *ativo = focusWidget();
    // A focused button is pressed by Enter, as the platform does before the form sees the key.
    if (qobject_cast<QAbstractButton *>(ativo))
        return false;

    if (QAbstractItemView *grade = ativo ? GradeDoControle(ativo) : nullptr) {
        const QModelIndex atual = grade->currentIndex();
        if (atual.isValid() && atual.column() == 1 && PrimeiroCampoNulo(grade)) {
            grade->setCurrentIndex(grade->model()->index(atual.row(), 0, atual.parent()));
            MoverFoco();
            return true;
        }
        return false;
    }

    if (QTabWidget *paginas = ObterPageControl(ativo)) {
        QWidget *proximo = ProximoControle(ativo, this);
        if (!proximo || ObterPageControl(proximo) != paginas) {
            for (int i = paginas->currentIndex() + 1; i < paginas->count(); ++i) {
                if (!paginas->isTabVisible(i))
                    continue;
                paginas->setCurrentIndex(i);
                if (QWidget *primeiro = PrimeiroControleDaPagina(paginas->widget(i), this))
                    primeiro->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    MoverFoco();
    return true;
}

void TFormBase::MoverFoco()
{
    focusNextChild();
}

TFormBase *CriarFormBase(QObject *dono, int idPrgAgr, const QVariantList &parametros, int quantidade,
                         const QString &nomeSolicitante)
{
    auto *form = new TFormBase(qobject_cast<QWidget *>(dono));
    ui::setOwner(form, dono);
    try {
        form->Iniciar(idPrgAgr, parametros, quantidade, nomeSolicitante);
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}

void RegistrarFormBase()
{
    DefinirCriadorDeFormBase([](QObject *dono, int id, const QVariantList &parametros, int quantidade,
                                const QString &nomeSolicitante) -> QWidget * {
        return CriarFormBase(dono, id, parametros, quantidade, nomeSolicitante);
    });
}
