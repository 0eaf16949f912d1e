/*
 * Rebuilds the customisations of a window from its rows in the FormAgr table and holds the
 * operations that create and rearrange the controls. Rows that make containers or swap dimensions
 * are applied first; edited fields, panel redesigns and grid adjustments are put off and run once
 * per target, because they need those containers. AplicarModificacao reads a row's parameters into
 * FormAgrParametros before it calls the creating methods. New controls are owned by the window and
 * named, so that a later row can find them through ObterAlvo. Script events come from the engine's
 * compiler, or from the one given to the constructor when there is no engine.
 */
#include "Repositorio/custom/ModificacoesDaTela.h"
#include "Repositorio/forms/janela/DesenharPainel.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/custom/ErroDoMotor.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/FormBase.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/script/Evento.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/Properties.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/Tag.h"
#include "platform/ui/WidgetEvents.h"

#include <QAbstractItemModel>
#include <QTimer>
#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// These texts are matched against the Nome column of FormAgr, and the query in
// MontarModificacoesDoForm repeats three of them as literals; both places must change together.
const QString TipoCampoEditado = QStringLiteral("Campo editado");
const QString TipoRedesenhoDePainel = QStringLiteral("Redesenho de painel");
const QString TipoAjustesEmGrid = QStringLiteral("Ajustes em grid");
const QString FixarDimensaoTipo = QStringLiteral("Fixar dimensão");
const QString VariarDimensaoTipo = QStringLiteral("Variar dimensão");

// The sizes a new control of each kind starts with, as the screens were designed.
constexpr QSize TamanhoDeScrollBox{185, 41};
constexpr QSize TamanhoDePainel{185, 41};
constexpr QSize TamanhoDeGroupBox{185, 105};
constexpr QSize TamanhoDeGrid{320, 120};
constexpr QSize TamanhoDeBotao{75, 25};
constexpr QSize TamanhoDePageControl{289, 193};
constexpr int EspessuraDoSplitter = 3;
constexpr int EspacoEntreBotoes = 4;
constexpr int MargemDaBarraDeBotoes = 4;
// What a group box's caption takes above its client area.
constexpr int AlturaDaLegenda = 15;

// Compares the reported class name exactly, so a control that reports a derived class's name does
// not match. A null control gives false.
bool ClasseVcl(const QWidget *w, const char *nome)
{
    return w && ui::vclClassName(w) == QLatin1String(nome);
}

// Gives the opposite edge, with which TrocarDimensaoFixa keeps two panels on their sides when
// their roles are swapped. Client and None come back unchanged.
ui::Align InverterAlinhamento(ui::Align a)
{
    switch (a) {
    case ui::Align::Left: return ui::Align::Right;
    case ui::Align::Right: return ui::Align::Left;
    case ui::Align::Top: return ui::Align::Bottom;
    case ui::Align::Bottom: return ui::Align::Top;
    default: return a;
    }
}

// Puts a splitter beside the control on the alignment's side, so that the layout keeps it
// there once aligned.
void PosicionarSplitterAposControle(QWidget *splitter, ui::Align a, const QWidget *controle)
{
    // A left-aligned control at x 10 and 185 wide sends the splitter to 196, just past it. For a
    // right-aligned one the splitter goes to 0, to the left of the control, which is its inner
    // side.
    const QRect c = ui::bounds(controle);
    switch (a) {
    case ui::Align::Left: ui::setLeft(splitter, c.x() + c.width() + 1); break;
    case ui::Align::Right: ui::setLeft(splitter, 0); break;
    case ui::Align::Top: ui::setTop(splitter, c.y() + c.height() + 1); break;
    case ui::Align::Bottom: ui::setTop(splitter, 0); break;
    default: break;
    }
}

// A child widget created after its parent is visible stays hidden in Qt until it is shown, so a
// new control needs this call.
void MostrarCriado(QWidget *w)
{
    w->show();
}

// The column widths of a grid kept in proportion to its width: whenever the grid is
// resized or its columns are laid out again, they are scaled to fill it.
class TLargurasProporcionais : public QObject {
public:
    // The object is a child of the grid and lives as long as it. Its object name is how
    // LargurasDoGrid finds it again, so a grid needs no field for it.
    explicit TLargurasProporcionais(ui::DatasetGrid *grade) : QObject(grade), grade_(grade)
    {
        setObjectName(QString::fromLatin1(Nome));
        // The viewport is watched rather than the grid, since its width is what the columns fill:
        // it already leaves out the frame and a vertical scroll bar.
        grade->viewport()->installEventFilter(this);
        connect(grade->horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] { Ajustar(); });
        // After the grid's own handler, which gives the columns their widths.
        connect(grade->model(), &QAbstractItemModel::modelReset, this, [this] { Ajustar(); });
    }

    static constexpr const char *Nome = "_largurasProporcionais";
    // Switched off, the object stays connected but Ajustar does nothing, so the option can be
    // turned on again without building it anew.
    bool ligado = true;

    // Scales the visible columns to the viewport in proportion to their present widths. Columns of
    // 100 and 300 in a viewport 800 wide become 100 * 800 / 400 = 200 and the remaining 600.
    void Ajustar()
    {
        // Resizing a section can make a scroll bar come or go and so resize the viewport, which
        // would call this again in the middle of the loop.
        if (!ligado || ajustando_)
            return;
        QHeaderView *h = grade_->horizontalHeader();
        std::vector<int> colunas;
        int soma = 0;
        for (int i = 0; i < h->count(); ++i)
            if (!h->isSectionHidden(i)) {
                colunas.push_back(i);
                soma += h->sectionSize(i);
            }
        const int total = grade_->viewport()->width();
        // Nothing is done without visible columns or widths, when they fit already, or when there
        // is no more than one pixel for each column, as the loop gives every column at least one.
        if (colunas.empty() || soma <= 0 || total <= int(colunas.size()) || soma == total)
            return;
        ajustando_ = true;
        int resta = total;
        for (size_t k = 0; k + 1 < colunas.size(); ++k) {
            // The product is taken in 64 bits so that large widths do not overflow before the
            // division, and the minimum of 1 keeps a narrow column from shrinking to nothing.
            const int largura = std::max(1, int(qint64(h->sectionSize(colunas[k])) * total / soma));
            h->resizeSection(colunas[k], largura);
            resta -= largura;
        }
        // The last column takes what is left, so rounding leaves no gap: three columns of 100 in a
        // width of 500 become 166, 166 and 168.
        h->resizeSection(colunas.back(), std::max(1, resta));
        ajustando_ = false;
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The event is only observed. Returning false lets the viewport handle its resize as
        // usual.
        if (evento->type() == QEvent::Resize && objeto == grade_->viewport())
            Ajustar();
        return false;
    }

private:
    ui::DatasetGrid *grade_;
    bool ajustando_ = false;
};

// Null for a null grid or one whose proportional widths were never switched on. The dynamic cast
// also rules out another child that happens to have the same name.
TLargurasProporcionais *LargurasDoGrid(const ui::DatasetGrid *grade)
{
    return grade ? dynamic_cast<TLargurasProporcionais *>(grade->findChild<QObject *>(
                       QString::fromLatin1(TLargurasProporcionais::Nome), Qt::FindDirectChildrenOnly))
                 : nullptr;
}

struct TLinhaDeFormAgr {
    // The stage the query computes: 1 for containers and dimensions, 2 for edited fields, 3 for
    // redesigns and grid adjustments.
    int etapa = 1;
    QString painel, nome, parametros;
    // Kept as a variant so that a null order can be told from zero in the log.
    QVariant ordem;
};

struct TModificacaoAdiada {
    QString tipo;
    // A guarded pointer, because a stage that runs earlier may destroy the control; an entry whose
    // target is gone is skipped.
    QPointer<QWidget> alvo;
    TLinhaDeFormAgr linha; // the first row of the pair, named when it fails
};

}

TModificacoesDaTela::TModificacoesDaTela(TLibCamposAgregados &motor)
    : janela_(motor.Janela()), depuracao_(motor.EmModoDeDepuracao()), motor_(&motor)
{
}

TModificacoesDaTela::TModificacoesDaTela(QWidget *janela, bool depuracao, TCompiladorPascal *compilador)
    : janela_(janela), depuracao_(depuracao), compilador_(compilador)
{
}

// The engine is asked at each call and its answer is not stored. Without an engine this is the
// compiler the constructor received, which may be null, so callers test it.
TCompiladorPascal *TModificacoesDaTela::Compilador() const
{
    return motor_ ? motor_->ObterCompiladorDoForm() : compilador_;
}

QString TModificacoesDaTela::NomeBaseDaJanela() const
{
    return janela_ ? ObterNomeBase(janela_->objectName()) : QString();
}

// Finds the control a row names. The window answers to its base name without regard to case; other
// names are looked up among its components. Blank names, unknown names and components that are not
// windowed controls give null.
QWidget *TModificacoesDaTela::ObterAlvo(const QString &painel) const
{
    if (!janela_ || painel.trimmed().isEmpty())
        return nullptr;
    if (painel.compare(NomeBaseDaJanela(), Qt::CaseInsensitive) == 0)
        return janela_;
    auto *w = qobject_cast<QWidget *>(ui::findComponent(janela_, painel));
    return w && ui::isWindowedControl(w) ? w : nullptr;
}

// Makes the window the owner whatever the visual parent is, because ObterAlvo looks components up
// on the window. The name must be set too, or no later row could refer to the control.
void TModificacoesDaTela::Possuir(QWidget *componente, const QString &nome) const
{
    ui::setOwner(componente, janela_);
    componente->setObjectName(nome);
}

// A TEdicaoBase window connects the new control in its own way; for other windows this does
// nothing.
void TModificacoesDaTela::Conectar(QWidget *controle) const
{
    if (auto *edicao = qobject_cast<TEdicaoBase *>(janela_.data()))
        edicao->ConectarControle(controle);
}

// The routine's number comes from the compiler, and is 0 when there is none.
void TModificacoesDaTela::MontarModificacoesDoForm()
{
    TCompiladorPascal *c = Compilador();
    MontarModificacoesDoForm(c ? c->ObterIdPrgAgr() : 0);
}

void TModificacoesDaTela::MontarModificacoesDoForm(int idPrgAgr)
{
    // Kept first, even when nothing can be built, because RestaurarAjustesEmGrid reads it for its
    // own query.
    idPrgAgr_ = idPrgAgr;
    if (!janela_ || !ModuloDados)
        return;
    db::Dataset qryFormAgrParaMontagem(QStringLiteral("qryFormAgrParaMontagem"));
    qryFormAgrParaMontagem.setLockType(db::LockType::ReadOnly);
    // Whatever the operator's rights, outside debug mode.
    qryFormAgrParaMontagem.setConnection(depuracao_ ? &ModuloDados->Empresa : &ModuloDados->EmpresaAdm);
    // Panels and tabs first, so that the fields and redesigns find them.
    qryFormAgrParaMontagem.setSql(QStringList{
        QStringLiteral("select Painel, Nome, Parametros, Ordem,"),
        QStringLiteral("  case when Nome = 'Campo editado' then 2"),
        QStringLiteral("       when Nome in ('Redesenho de painel', 'Ajustes em grid') then 3 else 1 end as Etapa"),
        QStringLiteral("from FormAgr"),
        QStringLiteral("where fkPrgAgr = :fkPrgAgr and Painel is not null"),
        QStringLiteral("order by Etapa, Ordem, idFormAgr")});
    qryFormAgrParaMontagem.paramByName(QStringLiteral("fkPrgAgr")).setValue(idPrgAgr);
    qryFormAgrParaMontagem.open();
    std::vector<TLinhaDeFormAgr> linhas;
    for (qryFormAgrParaMontagem.first(); !qryFormAgrParaMontagem.eof(); qryFormAgrParaMontagem.next()) {
        TLinhaDeFormAgr l;
        l.etapa = qryFormAgrParaMontagem.fieldByName(QStringLiteral("Etapa")).asInteger();
        l.painel = qryFormAgrParaMontagem.fieldByName(QStringLiteral("Painel")).asString();
        l.nome = qryFormAgrParaMontagem.fieldByName(QStringLiteral("Nome")).asString();
        l.parametros = qryFormAgrParaMontagem.fieldByName(QStringLiteral("Parametros")).asString();
        l.ordem = qryFormAgrParaMontagem.fieldByName(QStringLiteral("Ordem")).value();
        linhas.push_back(std::move(l));
    }
    // The rows are copied and the dataset closed before the first is applied, so no query stays
    // open while controls are created and callbacks run.
    qryFormAgrParaMontagem.close();

    // Outside debug mode one broken row must not keep the window from opening: it is logged
    // and the rest is built. In debug mode whoever customises it sees the error.
    auto protegido = [&](const TLinhaDeFormAgr &l, const std::function<void()> &f) {
        // In debug mode the first error leaves the whole method, and the rows after it are not
        // applied.
        if (depuracao_) {
            f();
            return;
        }
        try {
            f();
        } catch (const EAbort &) {
            // An EAbort passes on to the caller even outside debug mode; it is a request to stop,
            // not a broken row to be logged.
            throw;
        } catch (const std::exception &e) {
            RegistrarLog(QStringLiteral("Modificação da rotina %1 não foi aplicada: Painel '%2', Nome '%3', Ordem %4: %5")
                             .arg(idPrgAgr)
                             .arg(l.painel, l.nome, l.ordem.isNull() ? QStringLiteral("nula") : l.ordem.toString(),
                                  MensagemDaExcecao(e)),
                         0, true);
        }
    };

    std::vector<TModificacaoAdiada> adiados;
    for (const TLinhaDeFormAgr &l : linhas) {
        // Looked up row by row, not beforehand: a stage 1 row may name a panel that the row before
        // it has just created. A row whose panel is not found is passed over.
        QWidget *alvo = ObterAlvo(l.painel);
        if (!alvo)
            continue;
        if (l.etapa > 1) {
            const QString tipo = l.etapa == 2 ? TipoCampoEditado
                                 : l.nome.compare(TipoRedesenhoDePainel, Qt::CaseInsensitive) == 0 ? TipoRedesenhoDePainel
                                                                                               : TipoAjustesEmGrid;
            // The deferred work is called with a kind and a target, not with a row, so one entry
            // per pair is enough. Three "Campo editado" rows on one panel make one entry, which
            // keeps the first row for the log.
            const bool repetido = std::any_of(adiados.begin(), adiados.end(),
                                              [&](const TModificacaoAdiada &a) { return a.tipo == tipo && a.alvo == alvo; });
            if (!repetido)
                adiados.push_back({tipo, alvo, l});
            continue;
        }
        // Names other than the two for dimensions go to AplicarModificacao, which does nothing for
        // a name it does not know.
        protegido(l, [&] {
            if (l.nome.compare(FixarDimensaoTipo, Qt::CaseInsensitive) == 0)
                FixarDimensao(alvo);
            else if (l.nome.compare(VariarDimensaoTipo, Qt::CaseInsensitive) == 0)
                VariarDimensao(alvo);
            else
                AplicarModificacao(alvo, l.nome, l.parametros);
        });
    }
    // Cleared so that the last row's parameters do not linger into the deferred stages.
    FormAgrParametros.clear();

    // The callback is optional and runs twice: here, before the edited fields are placed, and
    // again after them, ahead of the redesigns.
    if (AplicarDimensoesGuardadas)
        AplicarDimensoesGuardadas();
    auto etapa = [&](const QString &tipo) {
        for (const TModificacaoAdiada &a : adiados) {
            // The entries are in query order, so within one kind the targets are handled in the
            // order of their first rows.
            if (a.tipo != tipo || !a.alvo)
                continue;
            if (tipo == TipoAjustesEmGrid) {
                if (auto *grade = qobject_cast<ui::DatasetGrid *>(a.alvo.data()))
                    protegido(a.linha, [&] { RestaurarAjustesEmGrid(grade); });
                continue;
            }
            if (AplicarAdiado)
                protegido(a.linha, [&] { AplicarAdiado(tipo, a.alvo); });
        }
    };
    etapa(TipoCampoEditado);
    if (AplicarDimensoesGuardadas)
        AplicarDimensoesGuardadas();
    etapa(TipoRedesenhoDePainel);
    etapa(TipoAjustesEmGrid);

    // The callbacks above may have led to the window's destruction, hence the second test before
    // it is used again.
    if (!janela_)
        return;
    if (ui::isVclClass(janela_, QStringLiteral("TAutoEdicao")) || qobject_cast<TFormBase *>(janela_.data()) ||
        !adiados.empty())
        ReordenarTabulacao(janela_);
    if (depuracao_ && LigarMenuDeCustomizacao)
        LigarMenuDeCustomizacao();
}

// Returns the control the modification leads to, or null for an unknown name. Names are compared
// with their case here, unlike those of the dimension rows. The parameters are replaced as a
// whole, so nothing of the previous row remains.
QWidget *TModificacoesDaTela::AplicarModificacao(QWidget *alvo, const QString &nome, const QString &parametros)
{
    FormAgrParametros = LerCommaText(parametros);
    if (nome == u"Acrescentar painel")
        return AcrescentarPainel(alvo);
    if (nome == u"Acrescentar guia")
        return NovaGuia(alvo);
    if (nome == u"Embutir em painel com guias")
        return EmbutirEmPainelComGuias(alvo);
    return nullptr;
}

// Reads one "name=value" item of the list: names match without regard to case, the first match
// wins and an absent one gives an empty text. The value is returned untrimmed, but a required one
// made of blanks counts as missing and raises.
QString TModificacoesDaTela::ObterParametro(QWidget *controle, const QString &nome, bool obrigatorio,
                                            const QStringList &lista) const
{
    auto valor = [&lista](const QString &n) {
        for (const QString &item : lista) {
            const qsizetype igual = item.indexOf(u'=');
            if (igual >= 0 && item.left(igual).compare(n, Qt::CaseInsensitive) == 0)
                return item.mid(igual + 1);
        }
        return QString();
    };
    const QString v = valor(nome);
    if (!obrigatorio || !v.trimmed().isEmpty())
        return v;
    // An edited field's parameters carry its table and field, so the message can say which of a
    // panel's many fields lacks the value.
    const QString tabela = valor(QStringLiteral("Tabela")), campo = valor(QStringLiteral("Campo"));
    QString texto = QStringLiteral("Parâmetro '") + nome + QStringLiteral("' não foi definido para o ");
    if (!tabela.isEmpty() && !campo.isEmpty())
        texto += QStringLiteral("campo [") + tabela + u'.' + campo + QStringLiteral("] no ");
    const QString nomeDoControle =
        controle && controle == janela_ ? NomeBaseDaJanela() : (controle ? controle->objectName() : QString());
    LevantarErroDoMotor(QStringLiteral("ObterParametro"), texto + QStringLiteral("componente '") + nomeDoControle + u'\'');
}

// Adds a container inside, around or beside the target, depending on "Onde". The control returned
// is the new container, except for "Por baixo", where the target itself comes back because the new
// group box lies behind it.
QWidget *TModificacoesDaTela::AcrescentarPainel(QWidget *alvo)
{
    const QString novo = ObterParametro(alvo, QStringLiteral("NovoPainel"), true);
    const QString onde = ObterParametro(alvo, QStringLiteral("Onde"));
    const bool grid = ObterParametro(alvo, QStringLiteral("Grid")) == u"Sim";

    // "Por cima" puts the new container inside the target and fills it. A scroll box takes over
    // the controls found there; a grid cannot hold them, so none are moved.
    if (onde == u"Por cima") {
        if (grid)
            return CriarGrid(alvo, novo, ui::Align::Client);
        ui::ScrollBox *sb = CriarScrollBox(alvo, novo, ui::Align::Client);
        TransferirControles(alvo, sb);
        return sb;
    }

    // A target framed by a group box is moved together with its frame, so everything below works
    // on the frame.
    QWidget *fundo = ObterWcDeFundo(alvo);
    QWidget *paiDoFundo = ui::parentControl(fundo);
    if (onde == u"Por baixo") {
        QGroupBox *gb = CriarGroupBox(paiDoFundo, novo, ObterParametro(alvo, QStringLiteral("Legenda")), ui::align(fundo));
        // The group box takes the place of the control it will hold, so the bounds have to be
        // copied before the control changes parent and is made to fill it.
        CopiarPosicao(fundo, gb);
        VincularPainel(fundo, gb);
        ui::setAlign(fundo, ui::Align::Client);
        return alvo;
    }

    // A button bar needs no splitter or outer panel: it lies on the target itself.
    const QString botoes = ObterParametro(alvo, QStringLiteral("Botões"));
    if (!botoes.isEmpty())
        return CriarBarraDeBotoes(alvo, novo, onde, botoes);

    // Left is also the answer for an empty or unknown "Onde".
    const ui::Align lado = onde == u"A direita" ? ui::Align::Right
                           : onde == u"No alto" ? ui::Align::Top
                           : onde == u"Embaixo" ? ui::Align::Bottom
                                                : ui::Align::Left;
    const QString identificador = CriarIdentificadorValido(nullptr, novo);
    // The outer panel takes over the place and alignment of the target. In the end it holds the
    // new container, a splitter and the target, the three controls that ObterPainelIrmao and
    // TrocarDimensaoFixa expect of a pair.
    QWidget *externo = CriarPainel(paiDoFundo, ui::freeComponentName(janela_, QStringLiteral("pnDe") + identificador),
                                   ui::align(fundo));
    CopiarPosicao(fundo, externo);
    QWidget *container = grid ? static_cast<QWidget *>(CriarGrid(externo, novo, lado))
                              : static_cast<QWidget *>(CriarScrollBox(externo, novo, lado));
    // The old alignment and size limits are dropped before the move, since they belong to the old
    // place and limits would keep the target from filling what the splitter leaves.
    ui::setAlign(fundo, ui::Align::None);
    ui::setConstraints(fundo, {});
    CriarSplitter(ui::freeComponentName(janela_, QStringLiteral("spDe") + identificador), lado, container);
    // Moved in after the container and the splitter, so that both already hold their side when the
    // target is told to fill the rest.
    VincularPainel(fundo, externo);
    ui::setAlign(fundo, ui::Align::Client);
    Conectar(container);
    return container;
}

// Two buttons of 75 by 25 stacked lie at 0 and 29 and make a bar 54 high; in a row they lie at 0
// and 79 and make it 154 wide. The bar is sized to its buttons, so they are created and measured
// before it is placed.
QWidget *TModificacoesDaTela::CriarBarraDeBotoes(QWidget *alvo, const QString &nome, const QString &onde,
                                                 const QString &botoes)
{
    QWidget *barra = CriarPainel(alvo, nome, ui::Align::None);
    // At the right, or with no place given, the buttons are stacked; anywhere else in a row.
    const bool empilhados = onde.isEmpty() || onde == u"A direita";
    std::vector<QPushButton *> lista;
    for (const QString &linha : SepararLinhasDeBotoes(botoes))
        lista.push_back(CriarBotao(barra, linha));
    int largura = 0, altura = 0, posicao = 0;
    for (QPushButton *b : lista) {
        const QRect r = ui::bounds(b);
        if (empilhados) {
            ui::setBounds(b, QRect(0, posicao, r.width(), r.height()));
            posicao += r.height() + EspacoEntreBotoes;
            largura = std::max(largura, r.width());
        } else {
            ui::setBounds(b, QRect(posicao, 0, r.width(), r.height()));
            posicao += r.width() + EspacoEntreBotoes;
            altura = r.height();
        }
    }
    // Each button adds a gap after itself, and the one after the last is taken off again.
    const int total = lista.empty() ? 0 : posicao - EspacoEntreBotoes;
    if (empilhados) {
        altura = total;
        // Stacked buttons all get the width of the widest, so their edges line up.
        for (QPushButton *b : lista)
            ui::setWidth(b, largura);
    } else {
        largura = total;
    }
    // The bar lies 4 pixels from the chosen edge and is centred along it: 154 wide at the top of a
    // client area of 400, it starts at (400 - 154) / 2 = 123. The anchor then ties it to that
    // edge.
    const int w = ui::clientWidget(alvo)->width(), h = ui::clientWidget(alvo)->height();
    int top, left;
    ui::Anchors ancoras;
    if (onde == u"A direita") {
        top = (h - altura) / 2;
        left = w - largura - MargemDaBarraDeBotoes;
        ancoras = ui::akRight;
    } else if (onde == u"No alto") {
        top = MargemDaBarraDeBotoes;
        left = (w - largura) / 2;
        ancoras = ui::akTop;
    } else if (onde == u"Embaixo") {
        top = h - altura - MargemDaBarraDeBotoes;
        left = (w - largura) / 2;
        ancoras = ui::akBottom;
    } else {
        top = (h - altura) / 2;
        left = MargemDaBarraDeBotoes;
        ancoras = ui::akLeft;
    }
    ui::setBounds(barra, QRect(left, top, largura, altura));
    ui::setAnchors(barra, ancoras);
    return barra;
}

// The text is a comma text of name, caption and "Sim" for minimum width, as in
// "btnAbrir,Abrir,Sim". The last two may be missing: the caption is then empty and the width is
// not reduced.
QPushButton *TModificacoesDaTela::CriarBotao(QWidget *pai, const QString &texto)
{
    const QStringList partes = LerCommaText(texto);
    // A button without a name could never be told apart, nor get its click event.
    if (partes.isEmpty() || partes.at(0).trimmed().isEmpty())
        LevantarErroDoMotor(QStringLiteral("CriarBotao"));
    auto *botao = new QPushButton(ui::clientWidget(pai));
    Possuir(botao, partes.at(0));
    botao->resize(TamanhoDeBotao);
    if (depuracao_ && LigarMouse)
        LigarMouse(botao);
    const QString legenda = partes.value(1);
    const bool larguraMinima = partes.value(2) == u"Sim";
    botao->setText(legenda);
    // Measured in the window's font, plus 16 pixels. A caption 40 wide needs 56: with minimum
    // width the button shrinks to 56, without it the standard 75 stays, and a longer caption
    // widens it in both cases.
    const int largura = QFontMetrics(janela_ ? janela_->font() : botao->font()).horizontalAdvance(legenda) + 16;
    if (larguraMinima || botao->width() < largura)
        botao->resize(largura, botao->height());
    MostrarCriado(botao);
    // Without a compiler there are no scripts to run, and the button is returned with no click
    // event.
    if (TCompiladorPascal *c = Compilador()) {
        c->AcrescentarEvento(QStringLiteral("AoClicar"), QStringLiteral("Sender=TButton"), botao, QStringLiteral("Ao clicar"));
        if (motor_) {
            // The engine's handler: the routine's error reaches the application's error handling.
            QPointer<TLibCamposAgregados> motor(motor_);
            QObject::connect(botao, &QPushButton::clicked, motor_, [motor, botao] {
                // Nothing may be thrown through Qt's signal delivery, so the error is handed over
                // here.
                try {
                    if (motor)
                        motor->DoBotaoClick(botao);
                } catch (...) {
                    ui::handleException(botao, std::current_exception());
                }
            });
            return botao;
        }
        // The compiler may be destroyed before the button, so it is watched and a click after that
        // does nothing.
        QPointer<TCompiladorPascal> host(c);
        QObject::connect(botao, &QPushButton::clicked, botao, [host, botao] {
            if (!host)
                return;
            QString legendaDoEvento;
            QVariantList argumentos{QVariant::fromValue<QObject *>(botao)};
            host->ExecutarEvento(MontarNomeDoEvento(QStringLiteral("AoClicar"), legendaDoEvento, botao), &argumentos, true);
        });
    }
    return botao;
}

ui::ScrollBox *TModificacoesDaTela::CriarScrollBox(QWidget *pai, const QString &nome, ui::Align alinhamento)
{
    auto *sb = new ui::ScrollBox(ui::clientWidget(pai));
    Possuir(sb, nome);
    sb->resize(TamanhoDeScrollBox);
    // The parent's background shows through, and no border.
    sb->setFrameShape(QFrame::NoFrame);
    // The frame, the viewport and the inner area each paint a background of their own; one left on
    // would cover the parent's.
    sb->setAutoFillBackground(false);
    sb->viewport()->setAutoFillBackground(false);
    if (QWidget *area = sb->widget())
        area->setAutoFillBackground(false);
    if (depuracao_ && LigarMouse)
        LigarMouse(sb);
    MostrarCriado(sb);
    ui::setAlign(sb, alinhamento);
    return sb;
}

QGroupBox *TModificacoesDaTela::CriarGroupBox(QWidget *pai, const QString &nome, const QString &legenda,
                                              ui::Align alinhamento)
{
    auto *gb = new QGroupBox(legenda, ui::clientWidget(pai));
    Possuir(gb, nome);
    gb->resize(TamanhoDeGroupBox);
    MostrarCriado(gb);
    ui::setAlign(gb, alinhamento);
    return gb;
}

QWidget *TModificacoesDaTela::CriarPainel(QWidget *pai, const QString &nome, ui::Align alinhamento)
{
    auto *pn = new QFrame(ui::clientWidget(pai));
    Possuir(pn, nome);
    pn->setFrameShape(QFrame::NoFrame);
    pn->resize(TamanhoDePainel);
    MostrarCriado(pn);
    ui::setAlign(pn, alinhamento);
    return pn;
}

// The splitter stays unaligned until its size and position are set. The alignment comes last
// because the layout orders controls on one side by position, and the splitter must end up on the
// inner side of the control.
ui::Splitter *TModificacoesDaTela::CriarSplitter(const QString &nome, ui::Align alinhamento, QWidget *controle)
{
    QWidget *pai = ui::parentControl(controle);
    auto *sp = new ui::Splitter(ui::clientWidget(pai));
    ui::setAlign(sp, ui::Align::None);
    Possuir(sp, nome);
    // Its own colour, the window's, not the parent's.
    QPalette paleta = sp->palette();
    paleta.setColor(QPalette::Window, (janela_ ? janela_.data() : pai)->palette().color(QPalette::Window));
    sp->setPalette(paleta);
    sp->setAutoFillBackground(true);
    const bool horizontal = alinhamento == ui::Align::Top || alinhamento == ui::Align::Bottom;
    // As long as the control it serves and 3 pixels thick. The minimum of 1 covers a control that
    // has no size yet.
    sp->resize(horizontal ? std::max(controle->width(), 1) : EspessuraDoSplitter,
               horizontal ? EspessuraDoSplitter : std::max(controle->height(), 1));
    MostrarCriado(sp);
    PosicionarSplitterAposControle(sp, alinhamento, controle);
    ui::setAlign(sp, alinhamento);
    return sp;
}

ui::DatasetGrid *TModificacoesDaTela::CriarGrid(QWidget *pai, const QString &nome, ui::Align alinhamento)
{
    auto *grid = new ui::DatasetGrid(ui::clientWidget(pai));
    Possuir(grid, nome);
    // The tag marks the grid as one made by the engine, as opposed to a grid of the window's own.
    ui::setTag(grid, TagDeGridDoMotor);
    grid->resize(TamanhoDeGrid);
    // Its columns are the ones the engine selects, not the dataset's fields.
    grid->setUseDatasetFields(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Only whoever customises the window resizes its columns.
    AlterarOpcaoDoGrid(grid, TOpcaoDoGrid::RedimensionarColunas, depuracao_);
    // Proportional from the start. A stored "Ajustes em grid" row is applied in the last stage and
    // may switch this off again.
    AlterarOpcaoDoGrid(grid, TOpcaoDoGrid::LargurasProporcionais, true);
    if (depuracao_ && LigarMouse)
        LigarMouse(grid);
    MostrarCriado(grid);
    ui::setAlign(grid, alinhamento);
    LigarEventosDoGrid(grid);
    return grid;
}

// Registers the grid's three script events and connects their handlers. Without a compiler the
// double click is still connected, and the colouring and selection handlers are not.
void TModificacoesDaTela::LigarEventosDoGrid(ui::DatasetGrid *grid)
{
    TCompiladorPascal *c = Compilador();
    if (c) {
        c->AcrescentarEvento(QStringLiteral("AoColorir"),
                             QStringLiteral("Sender=TGrid,Campo=TField,LinhaSelecionada=bool,Fonte=TFont,Pincel=TBrush"), grid,
                             QStringLiteral("Ao colorir"));
        c->AcrescentarEvento(QStringLiteral("AoDuploClique"), QStringLiteral("Sender=TGrid"), grid,
                             QStringLiteral("Ao duplo clique"));
        c->AcrescentarEvento(QStringLiteral("AoSelecionar"), QStringLiteral("Sender=TGrid,Selecionado=bool,\"Aceitar=var bool\""),
                             grid, QStringLiteral("Ao selecionar em modo multiseleção"));
    }
    QPointer<TCompiladorPascal> host(c);
    // The event's name is derived from the grid at the moment it is fired, so it follows the
    // grid's current name. The caption is an output the handlers have no use for.
    auto evento = [grid](const char *base) {
        QString legenda;
        return MontarNomeDoEvento(QString::fromLatin1(base), legenda, grid);
    };
    auto aoDuploClique = [this, host, grid, evento](const QModelIndex &indice) {
        db::Field *campo = grid->fieldAtColumn(indice.column());
        // A double click on a blob column opens the image editor, when one is set, in place of the
        // script's event.
        if (campo && campo->dataType() == db::FieldType::Blob && AbrirEditorDeImagem) {
            AbrirEditorDeImagem(grid, campo);
            return;
        }
        if (!host)
            return;
        QVariantList argumentos{QVariant::fromValue<QObject *>(grid)};
        host->ExecutarEvento(evento("AoDuploClique"), &argumentos, true);
    };
    if (motor_) {
        // The engine's handler, which it drops when the routine's event fails.
        QPointer<TLibCamposAgregados> motor(motor_);
        QObject::connect(grid, &QAbstractItemView::doubleClicked, motor_, [motor, grid] {
            try {
                if (motor)
                    motor->DoGradeDblClick(grid);
            } catch (...) {
                ui::handleException(grid, std::current_exception());
            }
        });
    } else {
        QObject::connect(grid, &QAbstractItemView::doubleClicked, grid, aoDuploClique);
    }
    if (!c)
        return;
    // The colouring runs for every cell painted: a routine that fails there loses the handler
    // at its first error, which is shown once, after the painting (nothing is thrown through
    // Qt's painting).
    auto &cores = ui::events(grid).onCalcCellColors;
    using Cores = std::remove_reference_t<decltype(cores)>;
    // The handler needs the previous one and itself, but both are known only once chain has
    // returned, so it shares these two boxes, which are filled afterwards.
    auto anterior = std::make_shared<Cores::Handler>();
    // A weak pointer, since a handler holding a strong one to itself would never be freed.
    auto proprio = std::make_shared<std::weak_ptr<const Cores::Function>>();
    auto falhou = std::make_shared<bool>(false); // for a handler chained after it, which keeps it
    *anterior = cores.chain([host, evento, anterior, proprio, falhou](QWidget *sender, db::Field *campo, bool selecionada,
                                                                       QFont &fonte, QColor &, QBrush &pincel) {
        if (!host || *falhou)
            return;
        // The font and the brush are passed as pointers, so what the script sets on them acts
        // directly on the cell being painted.
        QVariantList argumentos{QVariant::fromValue<QObject *>(sender), QVariant::fromValue(static_cast<void *>(campo)),
                                selecionada, QVariant::fromValue(static_cast<void *>(&fonte)),
                                QVariant::fromValue(static_cast<void *>(&pincel))};
        try {
            host->ExecutarEvento(evento("AoColorir"), &argumentos, false);
        } catch (...) {
            *falhou = true;
            if (auto *grade = qobject_cast<ui::DatasetGrid *>(sender)) {
                Cores &desta = ui::events(grade).onCalcCellColors;
                // The previous handler is put back only while this one is still the current. If
                // another was chained after it, replacing would drop that one too, and the failure
                // flag silences this one instead.
                if (desta.handler() && desta.handler() == proprio->lock())
                    desta.set(*anterior);
            }
            const std::exception_ptr erro = std::current_exception();
            QPointer<QWidget> alvo(sender);
            // A timer of zero runs on return to the event loop, after the painting. The grid is
            // its context, so nothing is shown if the grid is gone by then.
            QTimer::singleShot(0, sender, [alvo, erro] { ui::handleException(alvo, erro); });
        }
    });
    *proprio = cores.handler();
    ui::events(grid).onMultiSelectRecord.chain([host, evento](QWidget *sender, bool selecionado, bool &aceitar) {
        if (!host)
            return;
        // `aceitar` goes in as a copy at index 2 and is read back from there after the event,
        // which is how the script's answer reaches the grid.
        QVariantList argumentos{QVariant::fromValue<QObject *>(sender), selecionado, aceitar};
        host->ExecutarEvento(evento("AoSelecionar"), &argumentos, true);
        aceitar = argumentos.value(2).toBool();
    });
}

// Adds a tab to a page control and returns the scroll box inside it. That scroll box gets the name
// from "NovoPainel", so later rows that name the panel act on it, not on the tab sheet.
ui::ScrollBox *TModificacoesDaTela::NovaGuia(QWidget *alvo)
{
    auto *paginas = qobject_cast<QTabWidget *>(alvo);
    if (!paginas || !ClasseVcl(alvo, "TPageControl"))
        LevantarErroDoMotor(QStringLiteral("NovaGuia"), QStringLiteral("Componente '") + (alvo ? alvo->objectName() : QString()) +
                                                            QStringLiteral("' deve ser do tipo 'TPageControl'"));
    const QString novo = ObterParametro(alvo, QStringLiteral("NovoPainel"), true);
    const QString titulo = ObterParametro(alvo, QStringLiteral("Titulo"), true);
    bool numero = false;
    // An order that is empty, no number or below 1 leaves the new tab where it was inserted. A
    // valid one counts visible tabs and is turned into a page index, which hidden pages may shift.
    const int ordem = ObterParametro(alvo, QStringLiteral("Ordem")).trimmed().toInt(&numero);
    const QString legenda = ObterParametro(alvo, QStringLiteral("Legenda"));

    auto *guia = new ui::TabSheet;
    Possuir(guia, ui::freeComponentName(janela_, QStringLiteral("tsDe") + novo));
    ui::insertPage(paginas, guia, titulo);
    if (numero && ordem > 0)
        if (const int indice = ui::pageIndexOfVisibleTab(paginas, ordem); indice >= 0)
            guia->setPageIndex(indice);
    QWidget *pai = guia;
    // With a caption, a group box filling the tab is put between it and the scroll box.
    if (!legenda.isEmpty())
        pai = CriarGroupBox(guia, ui::freeComponentName(janela_, QStringLiteral("gbDe") + novo), legenda, ui::Align::Client);
    ui::ScrollBox *sb = CriarScrollBox(pai, novo, ui::Align::Client);
    ui::setWidth(sb, pai->width());
    Conectar(sb);
    return sb;
}

// Puts a page control in the target's place and moves the target into its first tab. The target
// keeps its name, so rows that refer to it still find it; the page control gets the one from
// "NovoPainel".
QTabWidget *TModificacoesDaTela::EmbutirEmPainelComGuias(QWidget *alvo)
{
    const QString novo = ObterParametro(alvo, QStringLiteral("NovoPainel"), true);
    const QString titulo = ObterParametro(alvo, QStringLiteral("Titulo"));
    QWidget *pai = ui::parentControl(alvo);
    if (!pai)
        LevantarErroDoMotor(QStringLiteral("EmbutirEmPainelComGuias"));
    auto *paginas = new QTabWidget(ui::clientWidget(pai));
    Possuir(paginas, ui::freeComponentName(janela_, QStringLiteral("pgDe") + novo));
    paginas->resize(TamanhoDePageControl);
    CopiarPosicao(alvo, paginas);
    paginas->setObjectName(novo);
    if (depuracao_ && LigarMouse)
        LigarMouse(paginas);
    MostrarCriado(paginas);
    // The target's alignment is taken over here, before the lines below change it to fill the tab.
    ui::setAlign(paginas, ui::align(alvo));

    auto *guia = new ui::TabSheet;
    Possuir(guia, ui::freeComponentName(janela_, QStringLiteral("tsDe") + novo));
    ui::insertPage(paginas, guia, titulo);

    ui::setAlign(alvo, ui::Align::Client);
    ui::setAnchors(alvo, ui::Anchors(ui::akLeft) | ui::akTop);
    // Limits meant for the old place could keep the target from filling the tab.
    ui::setConstraints(alvo, {});
    VincularPainel(alvo, guia);
    // Set again now that the anchors, the limits and the parent have changed, so that the target
    // fills its new parent.
    ui::setAlign(alvo, ui::Align::Client);
    paginas->setCurrentIndex(0);
    Conectar(paginas);
    return paginas;
}

// The destination's limits are cleared first because they could clip the copied bounds; the
// origin's are put on last, when the size is in place.
void TModificacoesDaTela::CopiarPosicao(QWidget *origem, QWidget *destino)
{
    const ui::Constraints limites = ui::constraints(origem);
    ui::setConstraints(destino, {});
    ui::setBounds(destino, ui::bounds(origem));
    ui::setAnchors(destino, ui::anchors(origem));
    ui::setConstraints(destino, limites);
}

void TModificacoesDaTela::TransferirControles(QWidget *origem, QWidget *destino)
{
    // A group box's controls count from above its caption; a scroll box's from its top.
    const bool subir = ClasseVcl(origem, "TGroupBox") && ClasseVcl(destino, "TScrollBox");
    for (QWidget *c : ui::controls(origem)) {
        // The destination has been created inside the origin and is one of its controls; it cannot
        // be moved into itself.
        if (c == destino)
            continue;
        ui::setParentControl(c, destino);
        // A control at 20 in the group box goes to 5 in the scroll box and so stays where it was
        // on screen.
        if (subir)
            ui::setTop(c, ui::bounds(c).y() - AlturaDaLegenda);
    }
}

// The lowest edge of the container's controls, 0 when it has none: controls at 10 with height 25
// and at 40 with height 21 give 61. A TAutoEdicao window that has an "lbId" answers with the top
// of that control instead.
int TModificacoesDaTela::ObterAlturaOcupada(QWidget *container) const
{
    if (container && container == janela_ && ui::isVclClass(container, QStringLiteral("TAutoEdicao")))
        if (auto *lbId = qobject_cast<QWidget *>(ui::findComponent(container, QStringLiteral("lbId"))))
            return ui::bounds(lbId).y();
    int maior = 0;
    for (const QWidget *c : ui::controls(container)) {
        const QRect r = ui::bounds(c);
        maior = std::max(maior, r.y() + r.height());
    }
    return maior;
}

// Finds the control that stands for the target in the layout: the group box around a scroll box,
// grid or panel, otherwise the target itself. `codigo`, when given, tells which case applied. Null
// and other classes raise.
QWidget *TModificacoesDaTela::ObterWcDeFundo(QWidget *controle, QString *codigo)
{
    QWidget *pai = controle ? ui::parentControl(controle) : nullptr;
    const bool emGroupBox = ClasseVcl(pai, "TGroupBox");
    struct Linha {
        const char *classe;
        bool pelaMoldura;
        const char *codigo;
    };
    static const Linha tabela[] = {
        {"TScrollBox", true, "GbSb"}, {"TwwDBGrid", true, "GbGrid"}, {"TPanel", true, "GbPn"},
        {"TScrollBox", false, "Sb"},  {"TwwDBGrid", false, "Grid"},  {"TGroupBox", false, "Gb"},
        {"TPanel", false, "Pn"},      {"TPageControl", false, "Pc"},
    };
    // The first row that fits wins, so the framed cases must stay ahead of the plain ones: a panel
    // in a group box gives "GbPn" and the group box, elsewhere "Pn" and the panel.
    for (const Linha &l : tabela) {
        if (!ClasseVcl(controle, l.classe) || (l.pelaMoldura && !emGroupBox))
            continue;
        if (codigo)
            *codigo = QString::fromLatin1(l.codigo);
        return l.pelaMoldura ? pai : controle;
    }
    LevantarErroDoMotor(QStringLiteral("ObterWcDeFundo"), QStringLiteral("Painel '") +
                                                             (controle ? controle->objectName() : QString()) +
                                                             QStringLiteral("' não pode ser modificado"));
}

// The partner of a control in a split pair, whose parent holds exactly the two and a splitter. Any
// other number of controls gives null, and so does a null control.
QWidget *TModificacoesDaTela::ObterPainelIrmao(QWidget *controle)
{
    QWidget *pai = controle ? ui::parentControl(controle) : nullptr;
    const QList<QWidget *> lista = ui::controls(pai);
    if (lista.size() != 3)
        return nullptr;
    QWidget *irmao = nullptr;
    for (QWidget *c : lista)
        if (c != controle && !ClasseVcl(c, "TSplitter"))
            irmao = c;
    return irmao;
}

// Gives the control the fixed size and lets its partner fill the rest. When the parent does not
// hold three controls with a splitter among them, nothing changes.
void TModificacoesDaTela::TrocarDimensaoFixa(QWidget *controle)
{
    QWidget *pai = controle ? ui::parentControl(controle) : nullptr;
    const QList<QWidget *> lista = ui::controls(pai);
    if (lista.size() != 3)
        return;
    QWidget *splitter = nullptr, *outro = nullptr;
    for (QWidget *c : lista) {
        if (ClasseVcl(c, "TSplitter"))
            splitter = c;
        else if (c != controle)
            outro = c;
    }
    if (!splitter || !outro)
        return;
    // With the partner aligned Left and the control filling, the control becomes Right and the
    // partner Client, so both stay on the sides where they were.
    const ui::Align a = InverterAlinhamento(ui::align(outro));
    // The three are released first, so that no half-changed mix of alignments is laid out. Then
    // the control takes its edge, the splitter settles beside it, and the partner gets what
    // remains.
    ui::setAlign(controle, ui::Align::None);
    ui::setAlign(outro, ui::Align::None);
    ui::setAlign(splitter, ui::Align::None);
    ui::setAlign(controle, a);
    PosicionarSplitterAposControle(splitter, a, controle);
    ui::setAlign(splitter, a);
    ui::setAlign(outro, ui::Align::Client);
}

// Afterwards the target keeps its size when the window is resized and its partner absorbs the
// change. VariarDimensao does the reverse by making the same swap from the partner's side.
void TModificacoesDaTela::FixarDimensao(QWidget *alvo)
{
    TrocarDimensaoFixa(ObterWcDeFundo(alvo));
}

void TModificacoesDaTela::VariarDimensao(QWidget *alvo)
{
    // A container without a partner has no size to hand over.
    if (QWidget *irmao = ObterPainelIrmao(ObterWcDeFundo(alvo)))
        TrocarDimensaoFixa(irmao);
}

// Walks up from the new parent, which is itself included, and raises if the container is met.
// Without this check a control could become its own ancestor.
void TModificacoesDaTela::VincularPainel(QWidget *container, QWidget *novoPai)
{
    for (QWidget *p = novoPai; p; p = ui::parentControl(p))
        if (p == container)
            LevantarErroDoMotor(QStringLiteral("VincularPainel"),
                                QStringLiteral("Painel '") + container->objectName() + QStringLiteral("' não pode ser vinculado ao painel '") +
                                    novoPai->objectName() + QStringLiteral("' porque este último já é vinculado a ele"));
    ui::setParentControl(container, novoPai);
}

void TModificacoesDaTela::ReordenarTabulacao(QWidget *container)
{
    OrdenarTabulacao(container);
}

// Turns "btnA~Abrir~Sim|btnB~Fechar" into the lines "btnA,Abrir,Sim" and "btnB,Fechar", the form
// CriarBotao reads. One empty item at the end is dropped; an empty one in the middle stays a line.
QStringList SepararLinhasDeBotoes(const QString &texto)
{
    QStringList linhas;
    QStringList botoes = texto.split(u'|');
    // As lines of a text: a break at the very end starts no further line.
    if (!botoes.isEmpty() && botoes.last().isEmpty())
        botoes.removeLast();
    for (const QString &botao : std::as_const(botoes))
        linhas << MontarCommaText(botao.split(u'~'));
    return linhas;
}

void TModificacoesDaTela::AlterarOpcaoDoGrid(ui::DatasetGrid *grade, TOpcaoDoGrid opcao, bool incluir)
{
    if (!grade)
        return;
    switch (opcao) {
    case TOpcaoDoGrid::RedimensionarColunas:
        // Columns added later take the same mode.
        grade->horizontalHeader()->setSectionResizeMode(incluir ? QHeaderView::Interactive : QHeaderView::Fixed);
        // Kept as a property as well, because this is where OpcaoDoGrid reads the option back
        // from.
        grade->setProperty("_redimensionarColunas", incluir);
        break;
    case TOpcaoDoGrid::LargurasProporcionais: {
        TLargurasProporcionais *larguras = LargurasDoGrid(grade);
        // Switching off what was never on creates nothing.
        if (!larguras && !incluir)
            break;
        if (!larguras)
            larguras = new TLargurasProporcionais(grade);
        // The flag is set before the call, so the columns are scaled at once when switched on;
        // when switched off Ajustar returns and they keep their widths.
        larguras->ligado = incluir;
        larguras->Ajustar();
        break;
    }
    }
}

// A grid on which an option was never set answers false, as does a null one.
bool TModificacoesDaTela::OpcaoDoGrid(const ui::DatasetGrid *grade, TOpcaoDoGrid opcao)
{
    if (!grade)
        return false;
    switch (opcao) {
    case TOpcaoDoGrid::RedimensionarColunas:
        return grade->property("_redimensionarColunas").toBool();
    case TOpcaoDoGrid::LargurasProporcionais: {
        const TLargurasProporcionais *larguras = LargurasDoGrid(grade);
        return larguras && larguras->ligado;
    }
    }
    return false;
}

// Only the exact value "Fixa" stops the proportional widths; a missing or different one switches
// them on.
void TModificacoesDaTela::AplicarAjustesEmGrid(ui::DatasetGrid *grade, const QString &parametros)
{
    AlterarOpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais,
                       ObterValorDeParametro(QStringLiteral("LarguraColuna"), parametros) != u"Fixa");
}

// Applies the grid's stored adjustments, the row with the lowest idFormAgr when there are several.
// Without a row the grid keeps what it has.
void TModificacoesDaTela::RestaurarAjustesEmGrid(ui::DatasetGrid *grade)
{
    if (!grade || !ModuloDados)
        return;
    db::Dataset qryAjustesEmGrid(QStringLiteral("qryAjustesEmGrid"));
    qryAjustesEmGrid.setLockType(db::LockType::ReadOnly);
    qryAjustesEmGrid.setConnection(depuracao_ ? &ModuloDados->Empresa : &ModuloDados->EmpresaAdm);
    qryAjustesEmGrid.setSql(QStringList{
        QStringLiteral("select Parametros from FormAgr"),
        QStringLiteral("where fkPrgAgr = :fkPrgAgr and Painel = :Painel and Nome = 'Ajustes em grid'"),
        QStringLiteral("order by idFormAgr")});
    // The number kept by MontarModificacoesDoForm, which must therefore have run before this is
    // called on its own.
    qryAjustesEmGrid.paramByName(QStringLiteral("fkPrgAgr")).setValue(idPrgAgr_);
    qryAjustesEmGrid.paramByName(QStringLiteral("Painel")).setValue(grade->objectName());
    qryAjustesEmGrid.open();
    if (!qryAjustesEmGrid.isEmpty())
        AplicarAjustesEmGrid(grade, qryAjustesEmGrid.fieldByName(QStringLiteral("Parametros")).asString());
}
