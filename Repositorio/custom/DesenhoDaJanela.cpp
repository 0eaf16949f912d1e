// Designing a window in debug mode from the customisation menu: new panels and tabs stored as
// FormAgr rows and built at once, fixed or free sizes and column widths, and the redesigned
// panels stored again once a resize has settled.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/EdicaoListaValores.h"
#include "Repositorio/custom/ErroDoMotor.h"
#include "Repositorio/custom/ModeloDeParametros.h"
#include "Repositorio/custom/ModificacoesDaTela.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/janela/DesenharPainel.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"

#include <QEvent>
#include <QTabWidget>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace {

// These texts are data as well as captions: they are stored in the Nome column of FormAgr, so a
// changed text no longer matches the rows already stored.
const QString DesenhoAcrescentarPainel = QStringLiteral("Acrescentar painel");
const QString DesenhoPainelComGuias = QStringLiteral("Embutir em painel com guias");
const QString DesenhoNovaGuia = QStringLiteral("Acrescentar guia");
// Also written out inside the SQL of ppiFixarLarguraDaColunaClick; the two must stay equal or the
// grid's row is not found again.
const QString DesenhoAjustesEmGrid = QStringLiteral("Ajustes em grid");

bool DesenhoNaBorda(ui::Align a)
{
    return a == ui::Align::Left || a == ui::Align::Right || a == ui::Align::Top || a == ui::Align::Bottom;
}

// Whether the control is one of a splitter pair: its parent holds exactly it, a splitter and
// one other control. Only then has a fixed size somewhere to go.
bool DesenhoTemParDeSplitter(QWidget *controle)
{
    QWidget *pai = controle ? ui::parentControl(controle) : nullptr;
    const QList<QWidget *> lista = ui::controls(pai);
    if (lista.size() != 3 || !lista.contains(controle))
        return false;
    bool splitter = false, outro = false;
    for (QWidget *c : lista) {
        if (ui::isVclClass(c, QStringLiteral("TSplitter")))
            splitter = true;
        else if (c != controle)
            outro = true;
    }
    // Both are needed: with two splitters beside the control there is no partner, and with two
    // plain controls there is no splitter.
    return splitter && outro;
}

// The wait after the window's last resize; what is pending is stored when the window hides.
class TDesenhoEsperaDoRedimensionamento : public QObject {
public:
    // The owner is the engine and not the window, so the window is held by a guarded pointer and
    // may go first.
    TDesenhoEsperaDoRedimensionamento(QWidget *janela, QObject *dono, std::function<void()> gravar)
        : QObject(dono), janela_(janela), gravar_(std::move(gravar))
    {
        setObjectName(QStringLiteral("tmrRedimensionamentoDoMotor"));
        temporizador_.setSingleShot(true);
        temporizador_.setInterval(TLibCamposAgregados::EsperaDoRedimensionamento);
        connect(&temporizador_, &QTimer::timeout, this, [this] { Gravar(); });
        janela->installEventFilter(this);
    }

    // Starting a running timer begins its wait anew, so a drag that sends fifty resize events ends
    // in one call of Gravar, after the last of them.
    void Reiniciar() { temporizador_.start(); }

    void Gravar()
    {
        // When the call comes from the Hide event the timer is still running; stopped here, it
        // cannot store the same thing a second time.
        temporizador_.stop();
        try {
            gravar_();
        } catch (...) {
            // The callers are a timer's slot and an event filter, and an exception must not travel
            // through Qt's event loop, so it is shown here and ends.
            ui::handleException(janela_, std::current_exception());
        }
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Only a running wait means something is pending; hiding the window at any other time
        // stores nothing. The event itself is never held back.
        if (objeto == janela_ && evento->type() == QEvent::Hide && temporizador_.isActive())
            Gravar();
        return false;
    }

private:
    QPointer<QWidget> janela_;
    std::function<void()> gravar_;
    QTimer temporizador_;
};

}

QString TLibCamposAgregados::ObterNomeLivre(const QString &base) const
{
    return ui::freeComponentName(janela_, base);
}

// Returns quietly when the panel is allowed and raises an error with the reason otherwise;
// AcrescentarModificacao shows that reason and opens its dialog again. Only the kind "Acrescentar
// painel" has rules here, any other passes.
void TLibCamposAgregados::ValidarNovoPainel(QWidget *alvo, const QString &tipo, const QString &parametros)
{
    if (tipo != DesenhoAcrescentarPainel)
        return;
    auto recusar = [](const QString &mensagem) { LevantarErroDoMotor(QStringLiteral("ValidarNovoPainel"), mensagem); };
    const QString onde = ObterValorDeParametro(QStringLiteral("Onde"), parametros);
    // Only the exact text "Sim" makes a grid. A caption of blanks counts as none, while any text
    // at all in "Botões" counts as buttons.
    const bool grid = ObterValorDeParametro(QStringLiteral("Grid"), parametros) == u"Sim";
    const bool botoes = !ObterValorDeParametro(QStringLiteral("Botões"), parametros).isEmpty();
    const bool legenda = !ObterValorDeParametro(QStringLiteral("Legenda"), parametros).trimmed().isEmpty();
    if (botoes && grid)
        recusar(QStringLiteral("Um grid não pode conter botões"));
    if (botoes && legenda)
        recusar(QStringLiteral("Um painel com botões não pode ter legenda"));
    if (grid && legenda)
        recusar(QStringLiteral("Um grid não pode ter legenda, para isto acrescente depois um painel com legenda por baixo do grid"));
    // The rules above concern the content and hold wherever the panel goes. From here on only a
    // panel over or under an existing one is checked, as only then the structure of the target
    // matters.
    const bool porCima = onde == u"Por cima", porBaixo = onde == u"Por baixo";
    if (!porCima && !porBaixo)
        return;
    if (grid && porBaixo)
        recusar(QStringLiteral("Um grid não pode ser acrescentado por baixo"));
    if (botoes)
        recusar(QStringLiteral("Um painel de botões não pode ser acrescentado por cima nem por baixo"));
    if (porCima && legenda)
        recusar(QStringLiteral("Um painel não pode ser acrescentado por cima de outro se tiver legenda"));

    QString codigo;
    TModificacoesDaTela::ObterWcDeFundo(alvo, &codigo);
    struct Estrutura {
        const char *codigo;
        bool porCima, porBaixo;
    };
    // What each structure accepts over and under it. The code must match whole: "Gb" takes a panel
    // over it but none under it, "Sb" only one under it, "Pn" both, "GbSb" neither. A code absent
    // from this table is refused at the end.
    static const Estrutura estruturas[] = {
        {"Sb", false, true},  {"GbSb", false, false}, {"Grid", false, true}, {"GbGrid", false, false},
        {"Gb", true, false},  {"Pn", true, true},     {"GbPn", true, false},
    };
    for (const Estrutura &e : estruturas) {
        if (codigo != QLatin1String(e.codigo))
            continue;
        if (porCima && !e.porCima)
            recusar(QStringLiteral("Um painel não pode ser acrescentado por cima deste"));
        if (porBaixo && !e.porBaixo)
            recusar(QStringLiteral("Um painel não pode ser acrescentado por baixo deste"));
        return;
    }
    recusar(QStringLiteral("Estrutura do painel '") + alvo->objectName() + QStringLiteral("' é inválida: ") + codigo);
}

// Stores one modification of the window as a FormAgr row. Interactive calls ask for the parameters
// first and build the result at once; the others only store the row, for a caller that has already
// changed the screen itself.
void TLibCamposAgregados::AcrescentarModificacao(const QString &tipo, const QString &parametrosIniciais, bool interativo)
{
    // With no control chosen, the modification is for the window itself.
    QWidget *alvo = alvo_ ? alvo_.data() : janela_.data();
    if (!alvo || !ModuloDados)
        LevantarErroDoMotor(QStringLiteral("AcrescentarModificacao"));
    const int rotina = NumeroDaRotina();
    if (rotina < 1)
        LevantarErroDoMotor(QStringLiteral("AcrescentarModificacao"));

    QString parametros = parametrosIniciais;
    if (interativo) {
        // A free name is proposed ahead of the caller's own parameters, so "Titulo=Principal"
        // becomes "NovoPainel=<free name>,Titulo=Principal".
        parametros = QStringLiteral("NovoPainel=") + ObterNomeLivre(QStringLiteral("SemNome"));
        if (!parametrosIniciais.isEmpty())
            parametros += u',' + parametrosIniciais;
        const TModeloDeParametros modelo = MontarModeloDeParametros(tipo, alvo);
        for (;;) {
            // Giving up the dialog ends here, before any row or transaction exists.
            if (!EditarListaDeValores(parametros, modelo, tipo, true))
                return;
            try {
                ValidarNovoPainel(alvo, tipo, parametros);
                break;
            } catch (const EAbort &) {
                throw;
            } catch (...) {
                // The reason, and the dialog again with what was typed.
                ui::handleException(alvo, std::current_exception());
            }
        }
    }

    db::Connection &empresa = ModuloDados->Empresa;
    db::Dataset incFormAgrDePainel(QStringLiteral("incFormAgrDePainel"));
    incFormAgrDePainel.setConnection(&empresa);
    // The descending order puts the highest Ordem in the first row, the only one read below. The
    // three kinds left out take no part in the numbering.
    incFormAgrDePainel.setSql(QStringList{
        QStringLiteral("select * from FormAgr"),
        QStringLiteral("where fkPrgAgr = :fkPrgAgr"),
        QStringLiteral("  and Nome not in ('Agregar tabelas', 'Campo editado', 'Redesenho de painel')"),
        QStringLiteral("order by Ordem desc, idFormAgr desc")});
    incFormAgrDePainel.paramByName(QStringLiteral("fkPrgAgr")).setValue(rotina);

    // The row and what it builds stand or fall together.
    std::unique_ptr<db::TransactionGuard> transacao;
    // Inside a transaction already open no guard is made, and the commit is left to whoever opened
    // it. A guard made here is committed only on the last line, so an error from the build skips
    // it.
    if (!empresa.inTransaction())
        transacao = std::make_unique<db::TransactionGuard>(empresa);
    incFormAgrDePainel.open();
    // Steps of ten: after a highest order of 30 the new row gets 40. With no rows, or none that
    // has an order, it gets 10.
    int ordem = 10;
    if (!incFormAgrDePainel.isEmpty()) {
        // Rows without order (a grid's adjustments) sort last.
        const db::Field &ultima = incFormAgrDePainel.fieldByName(QStringLiteral("Ordem"));
        if (!ultima.isNull())
            ordem = ultima.asInteger() + 10;
    }
    // The window is stored under its base name, a control under its own object name.
    const QString painel = alvo == janela_ ? ObterNomeBase(janela_->objectName()) : alvo->objectName();
    incFormAgrDePainel.append();
    try {
        incFormAgrDePainel.fieldByName(QStringLiteral("fkPrgAgr")).setValue(rotina);
        incFormAgrDePainel.fieldByName(QStringLiteral("Painel")).setValue(painel);
        incFormAgrDePainel.fieldByName(QStringLiteral("Nome")).setValue(tipo);
        incFormAgrDePainel.fieldByName(QStringLiteral("Ordem")).setValue(ordem);
        incFormAgrDePainel.fieldByName(QStringLiteral("Parametros")).setValue(parametros);
        incFormAgrDePainel.post();
    } catch (...) {
        // Leaves the append state before the error goes on, so no half-filled row stays pending in
        // the dataset.
        incFormAgrDePainel.cancel();
        throw;
    }
    if (interativo) {
        TModificacoesDaTela modificacoes(*this);
        modificacoes.LigarMouse = [this](QWidget *controle) { LigarMouse(controle); };
        modificacoes.AplicarModificacao(alvo, tipo, parametros);
    }
    if (transacao)
        transacao->commit();
}

void TLibCamposAgregados::ppiAcrescentarPainelClick()
{
    TAmpulheta ampulheta;
    AcrescentarModificacao(DesenhoAcrescentarPainel, QString(), true);
}

void TLibCamposAgregados::ppiPainelComGuiasClick()
{
    TAmpulheta ampulheta;
    AcrescentarModificacao(DesenhoPainelComGuias, QStringLiteral("Titulo=Principal"), true);
}

void TLibCamposAgregados::ppiNovaGuiaClick()
{
    TAmpulheta ampulheta;
    auto *paginas = qobject_cast<QTabWidget *>(alvo_.data());
    // currentIndex counts from 0 and is -1 without tabs. With the first tab active the proposed
    // Ordem is 0 + 2 = 2, the place right after it; with no tab widget or no tabs it is 1.
    const int ativa = paginas ? paginas->currentIndex() : -1;
    AcrescentarModificacao(DesenhoNovaGuia, QStringLiteral("Titulo=Complemento,Ordem=") + QString::number(ativa + 2), true);
}

// Switches between a fixed and a free size and stores which of the two was chosen. The window
// itself has no partner to share space with, so it is left out.
void TLibCamposAgregados::ppiFixarDimensaoClick()
{
    if (!alvo_ || alvo_ == janela_)
        return;
    TAmpulheta ampulheta;
    QWidget *fundo = TModificacoesDaTela::ObterWcDeFundo(alvo_);
    // A container on an edge has the fixed size and hands it to its partner; a free one takes it.
    const bool fixo = DesenhoNaBorda(ui::align(fundo));
    QWidget *controle = fixo ? TModificacoesDaTela::ObterPainelIrmao(fundo) : fundo;
    // Without a splitter and exactly one partner nothing is switched and no row is stored.
    if (!DesenhoTemParDeSplitter(controle))
        return;
    TModificacoesDaTela::TrocarDimensaoFixa(controle);
    // fixo was read before the switch, so the row names the new state: a container that was fixed
    // is stored as "Variar dimensão". The call is not interactive because the screen has already
    // changed; the row goes under alvo_, not under fundo.
    AcrescentarModificacao(fixo ? QStringLiteral("Variar dimensão") : QStringLiteral("Fixar dimensão"), QString(), false);
}

// Each click turns the column widths to the opposite of what the grid shows now: proportional
// widths become "Fixa", the others "Variavel".
void TLibCamposAgregados::ppiFixarLarguraDaColunaClick()
{
    auto *grade = qobject_cast<ui::DatasetGrid *>(alvo_.data());
    if (!grade || !ui::isVclClass(grade, QStringLiteral("TwwDBGrid")) || !ModuloDados)
        return;
    TAmpulheta ampulheta;
    const QString texto = QStringLiteral("LarguraColuna=") +
                          (TModificacoesDaTela::OpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais)
                               ? QStringLiteral("Fixa")
                               : QStringLiteral("Variavel"));
    db::Dataset qryAjustesEmGrid(QStringLiteral("qryAjustesEmGrid"));
    qryAjustesEmGrid.setConnection(&ModuloDados->Empresa);
    qryAjustesEmGrid.setSql(QStringList{
        QStringLiteral("select * from FormAgr"),
        QStringLiteral("where fkPrgAgr = :fkPrgAgr and Painel = :Painel and Nome = 'Ajustes em grid'"),
        QStringLiteral("order by idFormAgr")});
    qryAjustesEmGrid.paramByName(QStringLiteral("fkPrgAgr")).setValue(NumeroDaRotina());
    qryAjustesEmGrid.paramByName(QStringLiteral("Painel")).setValue(grade->objectName());
    qryAjustesEmGrid.open();
    // The grid's row is reused when there is one, so repeated clicks change that row instead of
    // piling up new ones. Should there be several, the one with the lowest idFormAgr is edited.
    // Ordem is not filled in, so a new row stays out of the numbering in AcrescentarModificacao.
    if (qryAjustesEmGrid.isEmpty())
        qryAjustesEmGrid.append();
    else
        qryAjustesEmGrid.edit();
    try {
        qryAjustesEmGrid.fieldByName(QStringLiteral("fkPrgAgr")).setValue(NumeroDaRotina());
        qryAjustesEmGrid.fieldByName(QStringLiteral("Painel")).setValue(grade->objectName());
        qryAjustesEmGrid.fieldByName(QStringLiteral("Nome")).setValue(DesenhoAjustesEmGrid);
        qryAjustesEmGrid.fieldByName(QStringLiteral("Parametros")).setValue(texto);
        qryAjustesEmGrid.post();
    } catch (...) {
        qryAjustesEmGrid.cancel();
        throw;
    }
    // The grid changes only after the row was stored, so a failed post leaves the screen as it
    // was.
    TModificacoesDaTela::AplicarAjustesEmGrid(grade, texto);
}

// Puts DoFormResize in front of the window's own resize handler, which is kept and called from
// there. Outside debug mode the window is left untouched.
void TLibCamposAgregados::LigarRedimensionamento()
{
    if (!janela_ || !EmModoDeDepuracao())
        return;
    // Made once per engine: the test below compares handlers by identity, and a new one at each
    // call would never be recognised as already installed. The guarded pointer lets the window
    // keep the handler after the engine is gone.
    if (!redimensionar_) {
        QPointer<TLibCamposAgregados> motor(this);
        redimensionar_ = ui::Event<QWidget *>::make([motor](QWidget *sender) {
            if (motor)
                motor->DoFormResize(sender);
        });
    }
    // A second build must not make the handler call itself.
    auto &aoRedimensionar = ui::events(janela_).onResize;
    if (aoRedimensionar.handler() == redimensionar_)
        return;
    // The present handler is kept before set replaces it; the other way round it would be lost.
    redimensionarDaJanela_ = aoRedimensionar.handler();
    aoRedimensionar.set(redimensionar_);
}

void TLibCamposAgregados::DoFormResize(QWidget *sender)
{
    // The window's own handler runs first and in any case, even when debug mode has been turned
    // off since.
    if (redimensionarDaJanela_)
        (*redimensionarDaJanela_)(sender);
    if (!janela_ || !EmModoDeDepuracao())
        return;
    auto *espera = static_cast<TDesenhoEsperaDoRedimensionamento *>(esperaDoRedimensionamento_.data());
    // Created at the first resize and reused after that, so all resizes share one timer. It is a
    // child of this engine and goes with it.
    if (!espera) {
        espera = new TDesenhoEsperaDoRedimensionamento(janela_, this, [this] { GravarRedesenhosDaJanela(); });
        esperaDoRedimensionamento_ = espera;
    }
    espera->Reiniciar();
}

// Runs when the wait ends or the window hides. It refreshes the "Redesenho de painel" rows that
// exist and adds none. Conditions that no longer hold make it return quietly, since time has
// passed since the resize.
void TLibCamposAgregados::GravarRedesenhosDaJanela()
{
    const int rotina = NumeroDaRotina();
    if (!janela_ || rotina < 1 || !ModuloDados || !EmModoDeDepuracao())
        return;
    TAmpulheta ampulheta;
    db::Connection &empresa = ModuloDados->Empresa;
    db::Dataset qryRedesenhoOnResize(QStringLiteral("qryRedesenhoOnResize"));
    qryRedesenhoOnResize.setConnection(&empresa);
    qryRedesenhoOnResize.setSql(QStringList{
        QStringLiteral("select * from FormAgr"),
        QStringLiteral("where fkPrgAgr = :fkPrgAgr and Nome = 'Redesenho de painel'"),
        QStringLiteral("order by Ordem, idFormAgr")});
    qryRedesenhoOnResize.paramByName(QStringLiteral("fkPrgAgr")).setValue(rotina);
    // All the panels' texts of one moment, or none.
    std::unique_ptr<db::TransactionGuard> transacao;
    if (!empresa.inTransaction())
        transacao = std::make_unique<db::TransactionGuard>(empresa);
    qryRedesenhoOnResize.open();
    const TModificacoesDaTela modificacoes(*this);
    // Only Fonte is written, and the query neither filters nor sorts by it, so the rows keep their
    // place while they are walked.
    for (qryRedesenhoOnResize.first(); !qryRedesenhoOnResize.eof(); qryRedesenhoOnResize.next()) {
        // A panel no longer on the window, or not windowed, keeps its text.
        QWidget *painel = modificacoes.ObterAlvo(qryRedesenhoOnResize.fieldByName(QStringLiteral("Painel")).asString());
        if (!painel)
            continue;
        qryRedesenhoOnResize.edit();
        try {
            qryRedesenhoOnResize.fieldByName(QStringLiteral("Fonte")).setValue(ObterFonteDeRedesenho(painel));
            qryRedesenhoOnResize.post();
        } catch (...) {
            // The first failure ends the loop with the commit not reached, and the error comes out
            // in the wait's Gravar, which shows it to the user.
            qryRedesenhoOnResize.cancel();
            throw;
        }
    }
    if (transacao)
        transacao->commit();
}
