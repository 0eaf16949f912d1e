/*
 * Base behaviour of the program's windows: numbering, remembered settings, the record of who asked
 * for the window, and closing. The constructor takes the pending requester from a replaceable hook
 * and keeps it in the window. Closing runs in two steps inside closeEvent(): FormCloseQuery() may
 * refuse, then FormClose() chooses between hiding and freeing.
 */
#include "Repositorio/forms/Janela.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "platform/settings/Storage.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"

#include <QAction>
#include <QCloseEvent>
#include <QRegularExpression>

// Only ever incremented here, so a number is not reused after its window closes.
int ContadorDeJanelas = 0;

namespace {
// A static inside a function is built at first use, so the hook can be installed during static
// initialization too.
TTomarSolicitantePendente &tomada()
{
    static TTomarSolicitantePendente t;
    return t;
}

// "EdicaoCadastro_1" keeps its settings with "EdicaoCadastro".
QString SemSufixo(const QString &nome)
{
    static const QRegularExpression sufixo(QStringLiteral("_\\d+$"));
    return QString(nome).remove(sufixo);
}

std::unique_ptr<TSolicitante> SolicitanteDoItem(QObject *item)
{
    auto s = std::make_unique<TSolicitante>();
    s->Nome = item->objectName();
    QObject *dono = ui::owner(item);
    // The explicit owner comes first; the Qt parent serves when no owner was recorded.
    s->Componente = dono ? dono : item->parent();
    return s;
}
}

// Returns the former hook, so a caller can put it back afterwards.
TTomarSolicitantePendente DefinirTomadaDoSolicitantePendente(TTomarSolicitantePendente tomar)
{
    TTomarSolicitantePendente antes = std::move(tomada());
    tomada() = std::move(tomar);
    return antes;
}

TJanela::TJanela(QWidget *dono, bool iniciar) : QWidget(dono, Qt::Window)
{
    setObjectName(QStringLiteral("Janela"));
    setWindowTitle(QStringLiteral("Janela"));
    resize(448, 205);
    ui::setOwner(this, dono);

    NumeroDaJanela = ++ContadorDeJanelas;

    Memoria.setStorage(std::make_shared<settings::RegistryStorage>());
    // The name is read at the moment of restoring, because it may change after this constructor
    // has set "Janela".
    Memoria.beforeRestore = [this] { Memoria.setFormName(SemSufixo(objectName())); };

    std::optional<TSolicitantePendente> pendente;
    if (tomada())
        pendente = tomada()();
    if (pendente) {
        // A ready requester is taken over as it is. A bare component counts only if it is an
        // action. With neither, the window's owner is recorded as the requester.
        if (pendente->solicitante) {
            Solicitante = std::move(pendente->solicitante);
        } else if (pendente->componente) {
            if (qobject_cast<QAction *>(pendente->componente))
                Solicitante = SolicitanteDoItem(pendente->componente);
        } else {
            Solicitante = std::make_unique<TSolicitante>();
            Solicitante->Componente = dono;
        }
    }

    if (iniciar)
        InicializarCustomizacao();
}

TJanela::~TJanela() = default;

QObject *TJanela::Dono() const { return ui::owner(this); }

void TJanela::InicializarCustomizacao() {}

bool TJanela::Fechar()
{
    close();
    return true;
}

void TJanela::AtualizarControles() {}

void TJanela::RestaurarMemorias()
{
    Memoria.setFormName(SemSufixo(objectName()));
    Memoria.restore();
}

void TJanela::FormClose(TAcaoFechamento &acao)
{
    // A window shown modally is only hidden, since the code that ran it may still read its
    // results.
    if (LiberarAoFechar && !ui::isShownModally(this))
        acao = TAcaoFechamento::Liberar;
}

void TJanela::FormCloseQuery(bool &podeFechar)
{
    TAmpulheta ampulheta;
    podeFechar = true;
    ConsultarFechamentoDosForms(this);
}

void TJanela::closeEvent(QCloseEvent *event)
{
    bool podeFechar = true;
    try {
        FormCloseQuery(podeFechar);
    } catch (const EAbort &) {
        podeFechar = false;
    } catch (const std::exception &e) {
        podeFechar = false;
        MostrarExcecaoNucleo(this, e, QStringLiteral("TJanela::FormCloseQuery"));
    }
    if (!podeFechar) {
        event->ignore();
        return;
    }
    TAcaoFechamento acao = TAcaoFechamento::Esconder;
    FormClose(acao);
    if (acao == TAcaoFechamento::Nenhuma) {
        event->ignore();
        return;
    }
    // Written at each close, in both directions, so a value left by an earlier close cannot free a
    // window that should only be hidden.
    setAttribute(Qt::WA_DeleteOnClose, acao == TAcaoFechamento::Liberar);
    event->accept();
}
