#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/ValorTemporario.h"
#include "platform/ui/ModalResult.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/forms/janela/Conteineres.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QHash>
#include <QPointer>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

int ContadorDeJanelas = 0;
bool AplicacaoFechando = false;

namespace {
std::unique_ptr<TSolicitante> &registroPendente()
{
    static std::unique_ptr<TSolicitante> r;
    return r;
}

QList<TJanela *> &janelasVivas()
{
    static QList<TJanela *> j;
    return j;
}

}

void DefinirSolicitantePendente(std::unique_ptr<TSolicitante> solicitante)
{
    registroPendente() = ui::mainWindow() ? std::move(solicitante) : nullptr;
}

TSolicitante *SolicitantePendenteDefinido() { return registroPendente().get(); }

std::unique_ptr<TSolicitante> RetirarSolicitantePendente() { return std::move(registroPendente()); }

void ConsultarFechamentoDaJanelaPrincipal(bool &podeFechar, const std::function<bool()> &fechar,
                                          const std::function<void()> &desconectar)
{
    if (AplicacaoFechando)
        return;
    AplicacaoFechando = true;
    if (fechar && fechar()) {
        if (desconectar)
            desconectar();
        podeFechar = true;
    }
}

TJanela::TJanela(QWidget *dono, bool iniciar, std::unique_ptr<TSolicitante> solicitante)
    : QWidget(dono, Qt::Window), StorageRegistry(std::make_shared<settings::RegistryStorage>()),
      Posicionamento(this, Memoria)
{
    janelasVivas().append(this);
    connect(this, &QObject::objectNameChanged, this, [this] { TornarNomeUnico(); });
    setObjectName(QStringLiteral("Janela"));
    setWindowTitle(QStringLiteral("Janela"));
    resize(448, 205);
    ui::setOwner(this, dono);
    // The client area is under the window layer's engine (a descendant that sets a QLayout
    // leaves it to that layout), so aligned panels added to the window are laid out.
    ui::manageLayout(this);

    NumeroDaJanela = ++ContadorDeJanelas;

    ControleSolicitante = ComponenteEditado.data();
    if (ControleSolicitante)
        NumeroDaJanelaSolicitante = ObterNumeroJanelaDono(ControleSolicitante);

    Memoria.setStorage(StorageRegistry);
    Memoria.setFormName(objectName());
    Posicionamento.beforeRestore = [this] { MemoriaBeforeRestorePlacement(); };
    if (ui::mainWindow())
        ConfigurarMemoriaRegistro(Memoria, StorageRegistry);

    if (solicitante) {
        Solicitante = std::move(solicitante);
    } else if (registroPendente()) {
        Solicitante = std::move(registroPendente());
    } else if (ui::mainWindow()) {
        Solicitante = std::make_unique<TSolicitante>();
        Solicitante->Componente = dono;
    }

    if (iniciar) {
        try {
            InicializarCustomizacao();
        } catch (...) {
            // The destructor does not run for a constructor that fails.
            janelasVivas().removeAll(this);
            throw;
        }
    }
}

TJanela::~TJanela()
{
    janelasVivas().removeAll(this);
}

QObject *TJanela::Dono() const { return ui::owner(this); }

QSize TJanela::sizeHint() const
{
    if (!layout())
        if (const QSize alinhados = TamanhoDosAlinhados(this, false); alinhados.isValid())
            return alinhados;
    return QWidget::sizeHint();
}

void TJanela::TornarNomeUnico()
{
    if (renomeando_)
        return;
    const QString nome = objectName();
    auto ocupado = [this](const QString &n) {
        for (TJanela *j : janelasVivas())
            if (j != this && j->objectName() == n)
                return true;
        return false;
    };
    if (nome.isEmpty() || !ocupado(nome))
        return;
    const QString base = RemoverSufixoNumerico(nome);
    int n = 1;
    while (ocupado(base + u'_' + QString::number(n)))
        ++n;
    TValorTemporario renomeando(renomeando_, true, false);
    setObjectName(base + u'_' + QString::number(n));
}

void TJanela::InicializarCustomizacao()
{
    if (!Solicitante)
        return;
    LibCamposAgregados = CriarCustomizacao(this);
    if (LibCamposAgregados)
        LibCamposAgregados->Iniciar(this, &Solicitante->IdPrograma);
    if (Solicitante->IdPrograma == -1)
        throw EAbort();
    if (Solicitante->IdPrograma <= 0)
        return;

    TValorTemporario ignorando(IgnorarAlteracoes, true, false);
    db::Dataset *rotina = LibCamposAgregados ? &LibCamposAgregados->RotinaDaJanela() : nullptr;
    if (rotina && rotina->isActive() && !rotina->isEmpty()) {
        const QString nome = CriarIdentificadorValido(this, rotina->fieldByName(QStringLiteral("Nome")).asString());
        if (!nome.isEmpty())
            setObjectName(nome);
    }
    CompiladorPascal = new TCompiladorPascal(this);
    CompiladorPascal->CarregarPrograma(Solicitante->IdPrograma);
    QString titulo;
    if (db::Field *f = CompiladorPascal->qryPrgAgrPorId.isActive()
                           ? CompiladorPascal->qryPrgAgrPorId.findField(QStringLiteral("Titulo"))
                           : nullptr)
        titulo = f->asString();
    if (LibCamposAgregados)
        LibCamposAgregados->DefinirTitulo(titulo);
    RegistrarEventosDeScript();
    // Such a window keeps only its location.
    Posicionamento.removeOption(ui::PlacementOption::State);
    Posicionamento.removeOption(ui::PlacementOption::Size);
    ExecutarPrograma();
    QVariantList argumentos = ArgumentosDoSolicitante();
    ExecutarEventoDeScript(EventoAoCriar, &argumentos, true);
}

bool TJanela::Fechar()
{
    close();
    return true;
}

void TJanela::RegistrarEventosDeScript()
{
    if (!CompiladorPascal)
        return;
    QString assinatura = QStringLiteral("Solicitante=String");
    if (LibCamposAgregados && CompiladorPascal->qryPrgAgrPorId.isActive()) {
        if (db::Field *f = CompiladorPascal->qryPrgAgrPorId.findField(QStringLiteral("Parametros"))) {
            const QString definicao = ObterValorDeParametro(QStringLiteral("Parâmetros"), f->asString());
            if (!definicao.isEmpty()) {
                const QString declaracao = MontarDeclaracaoDosParametros(definicao);
                if (!declaracao.isEmpty())
                    assinatura += u',' + declaracao;
            }
        }
    }
    CompiladorPascal->AcrescentarEvento(EventoAoCriar, assinatura, this, QStringLiteral("Ao criar"));
    CompiladorPascal->AcrescentarEvento(EventoAoAbrir, QString(), this, QStringLiteral("Ao abrir"));
}

void TJanela::ExecutarEventoDeScript(const QString &evento, QVariantList *argumentos, bool atualizar)
{
    if (!CompiladorPascal)
        return;
    const bool mostrar = (evento == EventoAoCriar || evento == EventoAoAbrir) && LibCamposAgregados &&
                         LibCamposAgregados->EmModoDeDepuracao();
    CompiladorPascal->ExecutarEvento(evento, argumentos, mostrar);
    if (atualizar)
        AtualizarControles();
}

void TJanela::DispararEvento(const QString &evento, bool atualizar)
{
    if (evento == EventoAoCriar) {
        QVariantList argumentos = ArgumentosDoSolicitante();
        ExecutarEventoDeScript(evento, &argumentos, atualizar);
    } else {
        ExecutarEventoDeScript(evento, nullptr, atualizar);
    }
    if (atualizar)
        AtualizarControles();
}

void TJanela::ExecutarPrograma()
{
    if (CompiladorPascal)
        CompiladorPascal->Compilar();
}

void TJanela::AtualizarControles() {}

QVariantList TJanela::ArgumentosDoSolicitante() const
{
    QVariantList argumentos(32);
    if (!Solicitante)
        return argumentos;
    if (!Solicitante->Nome.isEmpty())
        argumentos[0] = Solicitante->Nome;
    else if (Solicitante->Componente)
        argumentos[0] = Solicitante->Componente->objectName();
    const int quantidade = std::min(Solicitante->QuantidadeDeParametros, 31);
    for (int i = 0; i < quantidade; ++i)
        argumentos[i + 1] = Solicitante->Parametros[size_t(i)];
    return argumentos;
}

void TJanela::RestaurarMemorias()
{
    Posicionamento.restore();
    Memoria.restore();
}

void TJanela::GravarMemorias()
{
    // Descendants name themselves after the base was built: the key is made again here.
    MemoriaBeforeRestorePlacement();
    Posicionamento.save();
    Memoria.save();
}

void TJanela::MemoriaBeforeRestorePlacement()
{
    // The key follows the current system, company database and window name.
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    Memoria.setFormName(objectName());
    ConfigurarMemoriaRegistro(Memoria, StorageRegistry);
}

void TJanela::FormShow()
{
    if (!CompiladorPascal)
        return;
    {
        TValorTemporario ignorando(IgnorarAlteracoes, true, false);
        if (LibCamposAgregados) {
            LibCamposAgregados->AoMostrarForm();
            LibCamposAgregados->MontarModificacoesDoForm();
        }
    }
    ExecutarEventoDeScript(EventoAoAbrir, nullptr, true);
}

void TJanela::FormClose(TAcaoFechamento &acao)
{
    if (LiberarAoFechar && !ui::isShownModally(this))
        acao = TAcaoFechamento::Liberar;
}

void TJanela::ForcarFechamento()
{
    if (ui::isShownModally(this)) {
        ui::setModalResult(this, int(ui::ModalResult::Cancel));
        return;
    }
    TValorTemporario forcando(forcandoFechamento_, true, false);
    close();
}

void TJanela::FormCloseQuery(bool &podeFechar)
{
    TAmpulheta ampulheta;
    podeFechar = true;
    ConsultarFechamentoDosForms(this);
}

void TJanela::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    ExecutarProtegido(this, QStringLiteral("TJanela::FormShow"), [this] { FormShow(); });
}

void TJanela::closeEvent(QCloseEvent *event)
{
    bool podeFechar = true;
    if (!ExecutarProtegido(this, QStringLiteral("TJanela::FormCloseQuery"), [&] { FormCloseQuery(podeFechar); }))
        podeFechar = false;
    if (!podeFechar) {
        event->ignore();
        return;
    }
    TAcaoFechamento acao = TAcaoFechamento::Esconder;
    FormClose(acao);
    if (forcandoFechamento_)
        acao = TAcaoFechamento::Liberar;
    if (acao == TAcaoFechamento::Nenhuma) {
        event->ignore();
        return;
    }
    if (isVisible())
        GravarMemorias();
    setAttribute(Qt::WA_DeleteOnClose, acao == TAcaoFechamento::Liberar);
    event->accept();
}

// ---- the calling control

namespace {
db::Dataset *DataSetDe(db::DataSource *fonte) { return fonte ? fonte->dataset() : nullptr; }

bool TextoOuMemo(const db::Field &f)
{
    return f.isStringType() || f.dataType() == db::FieldType::Memo || f.dataType() == db::FieldType::WideMemo;
}

// Writes `valor` into `alvo` (or the edit's text when there is no target).
void Escrever(QObject *controle, db::Field *alvo, const QVariant &valor, bool acrescentar)
{
    auto *edicao = qobject_cast<QLineEdit *>(controle);
    if (alvo && (!acrescentar || !TextoOuMemo(*alvo))) {
        alvo->setValue(valor);
        if (edicao)
            edicao->end(false);
        return;
    }
    if (!edicao)
        return;
    if (acrescentar) {
        edicao->insert(valor.toString());
        // The field's echo may put the caret elsewhere; the next item goes where this one ended.
        const int cursor = edicao->cursorPosition();
        if (alvo)
            alvo->setValue(edicao->text());
        edicao->setCursorPosition(cursor);
    } else {
        edicao->setText(valor.toString());
        edicao->end(false);
    }
}

void ColocarEmEdicao(db::Dataset &destino)
{
    if (destino.state() != db::DatasetState::Edit && destino.state() != db::DatasetState::Insert)
        destino.edit();
}
}

void TJanela::DevolverRegistroAoSolicitante(db::Dataset &escolhido, const QString &campos)
{
    QObject *controle = ControleSolicitante.data();
    if (!controle || !JanelaExiste(NumeroDaJanelaSolicitante))
        return;
    TInfoDoControle info = ObterInfoDoControle(controle);
    if (!campos.isEmpty())
        info.camposDeLigacao = campos;

    bool acrescentar = false;
    auto item = [&](QString nome) -> db::Field * {
        nome = nome.trimmed();
        if (nome.startsWith(u'+')) {
            nome.remove(0, 1);
            acrescentar = true;
        }
        return escolhido.findField(nome.trimmed());
    };

    if (!info.camposDeLigacao.isEmpty() && info.destino) {
        const QStringList itens = LerCommaText(QString(info.camposDeLigacao).replace(u';', u','));
        auto *chave = qobject_cast<TDBChave *>(controle);
        for (int i = 0; i < itens.size(); ++i) {
            db::Field *origem = item(itens[i]);
            if (!origem)
                continue;
            if (i == 0 && chave) {
                info.destino->cancel();
                chave->setText(origem->asString());
                chave->BuscarRegistro();
                continue;
            }
            ColocarEmEdicao(*info.destino);
            Escrever(controle, &info.destino->fieldByName(info.campoDestino), origem->value(), acrescentar);
        }
    } else if (!info.campoDeLigacao.isEmpty()) {
        db::Field *origem = item(info.campoDeLigacao);
        if (!origem)
            return;
        if (info.destino) {
            ColocarEmEdicao(*info.destino);
            Escrever(controle, &info.destino->fieldByName(info.campoDestino), origem->value(), acrescentar);
        } else {
            Escrever(controle, nullptr, origem->value(), acrescentar);
        }
    }
}

TInfoDoControle ObterInfoDoControle(QObject *controle)
{
    TInfoDoControle info;
    if (auto *p = qobject_cast<TDBEdicaoPesquisa *>(controle)) {
        info.menuInsert = p->MenuInsert;
        info.campoDeLigacao = p->LookupField;
        info.destino = DataSetDe(p->DataSource());
        info.campoDestino = p->DataField();
        if (info.destino)
            if (db::Field *f = info.destino->findField(info.campoDestino); f && f->kind() == db::FieldKind::Lookup)
                info.campoDestino = f->keyFields;
    } else if (auto *c = qobject_cast<TDBChave *>(controle)) {
        info.destino = DataSetDe(c->DataSource());
        info.campoDestino = c->SearchField;
    } else if (auto *d = qobject_cast<TDBDataHora *>(controle)) {
        info.menuInsert = d->MenuInsert;
        info.camposDeLigacao = d->LinkFields;
        info.destino = DataSetDe(d->DataSource());
        info.campoDestino = d->DataField();
    } else if (auto *e = qobject_cast<TDBEdicao *>(controle)) {
        info.menuInsert = e->MenuInsert;
        info.camposDeLigacao = e->LinkFields;
        info.destino = DataSetDe(e->DataSource());
        info.campoDestino = e->DataField();
    } else if (auto *t = qobject_cast<TEdicao *>(controle)) {
        info.menuInsert = t->MenuInsert;
        info.campoDeLigacao = t->LinkField;
    }
    return info;
}

bool PodeIncluirPeloControle(QObject *controle)
{
    const QString menu = ObterInfoDoControle(controle).menuInsert;
    if (menu.isEmpty())
        return true;
    QAction *item = ObterItemDoMenu(menu);
    return item && item->isVisible();
}

QString ObterTextoDoControle(QObject *controle)
{
    if (auto *p = qobject_cast<TDBEdicaoPesquisa *>(controle))
        return p->Valor().toString();
    if (qobject_cast<TDBChave *>(controle) || qobject_cast<TDBDataHora *>(controle) ||
        qobject_cast<TDBEdicao *>(controle) || qobject_cast<TEdicao *>(controle))
        return static_cast<QLineEdit *>(controle)->text();
    return {};
}

bool JanelaExiste(int numero)
{
    for (TJanela *j : janelasVivas())
        if (j->NumeroDaJanela == numero)
            return true;
    return false;
}

int ObterNumeroJanelaDono(QObject *controle)
{
    // A control's owner is its window; controls here are owned through their parents.
    for (QObject *o = controle; o;) {
        if (auto *janela = qobject_cast<TJanela *>(o))
            return janela->NumeroDaJanela;
        QObject *dono = ui::owner(o);
        o = dono ? dono : o->parent();
    }
    return 0;
}

namespace {

// The controls a window's reset touches, found by one walk and kept while no widget joins or
// leaves any watched tree. Every widget walked is watched; a change anywhere bumps the generation,
// which drops every kept list.
struct TControlesDaPosicao {
    quint64 geracao = 0;
    QList<QPointer<QScrollArea>> rolagens;
    QList<QPointer<QTabWidget>> paginas;
    QList<QPointer<QAbstractItemView>> grades;
};

class TVigiaDaArvore : public QObject {
public:
    quint64 geracao = 1;
    QHash<QWidget *, TControlesDaPosicao> janelas;

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved) {
            QObject *filho = static_cast<QChildEvent *>(e)->child();
            if (filho && filho->isWidgetType())
                ++geracao;
        }
        return false;
    }
};

TVigiaDaArvore &VigiaDaArvore()
{
    // Never deleted: widgets may outlive any owner we could give it.
    static auto *vigia = new TVigiaDaArvore;
    return *vigia;
}

// Same order as findChildren: each child before its own children.
void ColetarControles(QWidget *w, TControlesDaPosicao &c, TVigiaDaArvore &vigia)
{
    for (QObject *o : w->children()) {
        if (!o->isWidgetType())
            continue;
        auto *filho = static_cast<QWidget *>(o);
        filho->installEventFilter(&vigia);
        if (auto *r = qobject_cast<QScrollArea *>(filho))
            c.rolagens.append(r);
        if (auto *p = qobject_cast<QTabWidget *>(filho))
            c.paginas.append(p);
        if (auto *g = qobject_cast<QAbstractItemView *>(filho))
            c.grades.append(g);
        ColetarControles(filho, c, vigia);
    }
}

const TControlesDaPosicao &ControlesDaPosicao(QWidget *janela)
{
    TVigiaDaArvore &vigia = VigiaDaArvore();
    auto it = vigia.janelas.find(janela);
    if (it == vigia.janelas.end()) {
        QObject::connect(janela, &QObject::destroyed, &vigia, [janela] { VigiaDaArvore().janelas.remove(janela); });
        it = vigia.janelas.insert(janela, {});
    } else if (it->geracao == vigia.geracao) {
        return *it;
    }
    TControlesDaPosicao c;
    janela->installEventFilter(&vigia);
    ColetarControles(janela, c, vigia);
    c.geracao = vigia.geracao;
    *it = std::move(c);
    return *it;
}

} // namespace

quint64 GeracaoDaArvore(QWidget *janela)
{
    // the walk puts the watch on every widget added since the last change
    ControlesDaPosicao(janela);
    return VigiaDaArvore().geracao;
}

void ReiniciarPosicaoDosControles(QWidget *janela)
{
    // Each step takes the list again: a page shown for the first time may build its grids.
    const QList<QPointer<QScrollArea>> rolagens = ControlesDaPosicao(janela).rolagens;
    for (const QPointer<QScrollArea> &rolagem : rolagens)
        if (rolagem) {
            rolagem->horizontalScrollBar()->setValue(0);
            rolagem->verticalScrollBar()->setValue(0);
        }
    const QList<QPointer<QTabWidget>> paginas = ControlesDaPosicao(janela).paginas;
    for (const QPointer<QTabWidget> &p : paginas)
        if (p && p->count() > 0)
            p->setCurrentIndex(0);
    const QList<QPointer<QAbstractItemView>> grades = ControlesDaPosicao(janela).grades;
    for (const QPointer<QAbstractItemView> &grade : grades)
        if (grade && ui::inheritsVclClass(grade, QStringLiteral("TwwDBGrid")) && grade->model()) {
            const QModelIndex atual = grade->currentIndex();
            grade->setCurrentIndex(grade->model()->index(atual.isValid() ? atual.row() : 0, 0, atual.parent()));
        }
}

void ReiniciarRolagemDosComponentes(QWidget *janela)
{
    ReiniciarRolagemDosControles(janela);
}

void ReiniciarRolagemDosControles(QWidget *controle)
{
    for (QScrollArea *rolagem : controle->findChildren<QScrollArea *>()) {
        rolagem->horizontalScrollBar()->setValue(0);
        rolagem->verticalScrollBar()->setValue(0);
    }
}
