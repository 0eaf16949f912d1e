/*
 * Answers keys, clicks and focus changes in the financial document editor, and prepares the
 * controls those reactions need. LigarTeclasDoEditor wires one editor: it installs an event
 * observer, creates the options menu, arranges the Setor and Turno combos and connects the tab and
 * combo signals. Key handling is separate: the caller passes the key and the focused widget, and a
 * static rule table decides where the focus goes or what is written. Nearly everything reads and
 * writes the editor's TabelaEdicao, so the handlers check that it is open, and often its state,
 * before changing a field.
 */
#include "Sf/editor/TeclasDoEditor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/imagens/ImagemSelecao.h"
#include "Repositorio/forms/imagens/ImagemVinculo.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/parcelas/AdiantamentosDoDocumento.h"
#include "Sf/editor/ConjuntosDoEditor.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/FilhosPorNome_p.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "tributos/Autonomo.h"
#include "tributos/ConsultasNoBanco.h"
#include "mainwindow/servicos/OpcoesBase.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTabWidget>

#include <memory>
#include <tuple>

using namespace sf::leitura;

namespace sf {

namespace {

using sf::leitura::Editando;

// The controls the rules name that this form builds under another name.
QString NomeNoFormulario(const TEdicaoDocFinanceiro &e, const QString &nome)
{
    // Rule names are translated only here, so the rule table and the callers keep their own names.
    // For example, edtBasecalc finds the widget called edtBaseICMS, and dbgDocrecit finds whatever
    // name the item grid has at that moment.
    if (nome == u"edtDescontosQ")
        return QStringLiteral("edtDesconto");
    if (nome == u"edtAcrescimos")
        return QStringLiteral("edtAcrescimo");
    if (nome == u"edtBasecalc")
        return QStringLiteral("edtBaseICMS");
    if (nome == u"dbgDocrecit")
        return e.GradeDeItens() ? e.GradeDeItens()->objectName() : nome;
    return nome;
}

// Looks the control up by name on each call and keeps no pointer, so a control made later or
// deleted is handled correctly. Gives null when the name is the editor's own or no descendant has
// it; callers must test for that.
QWidget *Controle(const TEdicaoDocFinanceiro &e, const QString &nome)
{
    const QString n = NomeNoFormulario(e, nome);
    if (e.objectName() == n)
        return nullptr;
    return e.findChild<QWidget *>(n);
}

// The active control, or one of its parents inside the window (the editor of a grid's cell).
bool Ativo(const TEdicaoDocFinanceiro &e, QWidget *foco, const QString &nome)
{
    QWidget *c = Controle(e, nome);
    if (!c)
        return false;
    // Climbs from the focused widget and stops before the editor itself. A cell editor inside
    // dbgDocrecit therefore counts as the grid, and a null focus matches nothing.
    for (QWidget *w = foco; w && w != &e; w = w->parentWidget())
        if (w == c)
            return true;
    return false;
}

// A control that does not exist counts as not enabled. The rules for the last field depend on
// this: a form without edtOutros behaves like one where it is disabled.
bool Habilitado(const TEdicaoDocFinanceiro &e, const char *nome)
{
    QWidget *c = Controle(e, QString::fromLatin1(nome));
    return c && c->isEnabled();
}
// Asks whether the widget would show inside its window, so the answer does not depend on the
// window being on screen yet. A widget on a tab page that is not current gives false, because its
// page is hidden.
bool Visivel(QWidget *w) { return w && w->isVisibleTo(w->window()) && !w->isHidden(); }

void ProximaPaginaVisivel(QTabWidget *paginas)
{
    if (!paginas || paginas->count() == 0)
        return;
    // Tries the pages after the current one and wraps round, skipping hidden and disabled tabs.
    // With 4 pages and page 2 current it tries 3, 0, 1 and then 2 itself, so when no other page
    // qualifies the current one stays.
    for (int i = 1; i <= paginas->count(); ++i) {
        const int j = (paginas->currentIndex() + i) % paginas->count();
        if (paginas->isTabVisible(j) && paginas->isTabEnabled(j)) {
            paginas->setCurrentIndex(j);
            return;
        }
    }
}

void Focar(const TEdicaoDocFinanceiro &e, const char *nome)
{
    if (QWidget *c = Controle(e, QString::fromLatin1(nome)))
        c->setFocus();
}

// The last field of the fiscal panel: the IPI observation, the ST registration or the other values of the book.
QString UltimoCampoFiscal(const TEdicaoDocFinanceiro &e)
{
    // The order matters: when both groups show, the IPI field is taken as the last one. Aplica
    // compares the focus with this single name, so the other two candidates do not turn the page.
    if (Visivel(e.gbxIPI))
        return QStringLiteral("cbxCodobsIPI");
    if (Visivel(e.gbxSubstTrib))
        return QStringLiteral("edtInscetrib");
    return QStringLiteral("edtLF_Outras");
}

// Decides whether a rule holds for the current focus and document. Effects with extra conditions
// have their own case; the rest only need the focus to be in one of the rule's controls.
bool Aplica(const TEdicaoDocFinanceiro &e, QWidget *foco, const RegraDaTecla &r)
{
    auto ativo = [&](const char *nome) { return Ativo(e, foco, QString::fromLatin1(nome)); };
    switch (r.Efeito) {
    case EfeitoDaTecla::ProximaPaginaDeOutrosValores:
        // Finds the last usable of three fields. If edtOutros is disabled and edtDescontosQ
        // enabled, the key turns the page from edtDescontosQ but not from edtAcrescimos; with both
        // disabled, edtAcrescimos does it.
        return ativo("edtOutros") || (ativo("edtDescontosQ") && !Habilitado(e, "edtOutros"))
               || (ativo("edtAcrescimos") && !Habilitado(e, "edtDescontosQ") && !Habilitado(e, "edtOutros"));
    case EfeitoDaTecla::ProximaPaginaFiscal:
        return ativo("grdCupomFiscalRef") || Ativo(e, foco, UltimoCampoFiscal(e));
    case EfeitoDaTecla::ProximaPaginaDeInfo:
        // Two rules share this effect and are told apart by their control list. The item grid
        // turns the page only for kinds 10, 11 and 12, while the fiscal observation grid does so
        // for every kind.
        if (r.Controles.contains(QStringLiteral("dbgDocrecit")))
            return ativo("dbgDocrecit") && (e.TipoDocumento() == 10 || e.TipoDocumento() == 11 || e.TipoDocumento() == 12);
        return ativo("grdObservacaoFiscalEFD");
    case EfeitoDaTecla::LubrificacaoRecomendada: {
        if (!ativo("dbgDocrecit") || e.TipoDocumento() != 46 || !PersonalizacaoCliente(12))
            return false;
        db::Dataset *itens = e.ItensDoDocumento();
        TGradeEdicao *grade = e.GradeDeItens();
        // The value is only offered on an item still being inserted, with a product filled in and
        // the mode still null, so a mode already chosen is not overwritten. Column 4 is the grid's
        // zero-based index. Aplicar relies on the findField test here before it names the field.
        return itens && grade && itens->state() == db::DatasetState::Insert && grade->currentIndex().column() == 4
               && !Nulo(*itens, "NUMREF") && itens->findField(QString::fromUtf8("ModoDeLubrificação"))
               && Nulo(*itens, QString::fromUtf8("ModoDeLubrificação"));
    }
    default:
        for (const QString &c : r.Controles)
            if (Ativo(e, foco, c))
                return true;
        return false;
    }
}

// Carries out the effect without testing the rule again, so it should be called only after Aplica
// has said yes for the same focus.
void Aplicar(TEdicaoDocFinanceiro &e, EfeitoDaTecla efeito)
{
    switch (efeito) {
    case EfeitoDaTecla::ProximaPaginaDeOutrosValores: ProximaPaginaVisivel(e.pgcOutrosValores); break;
    case EfeitoDaTecla::FocoDepoisDaQuitacao:
        // The other values panel wins when it is visible; only then does the kind matter, with
        // kind 40 going to edtConta and the rest to edtCodCheque. Focar does nothing if the chosen
        // control is absent.
        if (Visivel(e.pgcOutrosValores))
            Focar(e, "edtAcrescimos");
        else if (e.TipoDocumento() == 40)
            Focar(e, "edtConta");
        else
            Focar(e, "edtCodCheque");
        break;
    case EfeitoDaTecla::FocoNoFrete: Focar(e, "edtFrete"); break;
    case EfeitoDaTecla::FocoNaProxima: Focar(e, "btnProxima"); break;
    case EfeitoDaTecla::FocoNoONUCTE: Focar(e, "edtONUCTE"); break;
    case EfeitoDaTecla::ProximaPaginaDeInfo: ProximaPaginaVisivel(e.pgcInfo); break;
    case EfeitoDaTecla::LubrificacaoRecomendada:
        if (db::Dataset *itens = e.ItensDoDocumento())
            itens->fieldByName(QString::fromUtf8("ModoDeLubrificação")).setValue(QStringLiteral("R"));
        break;
    case EfeitoDaTecla::ProximaPaginaFiscal: ProximaPaginaVisivel(e.pgcFiscal); break;
    }
}

// Converts from Latin-1, so the names given here must be plain ASCII. Accented names elsewhere go
// through fromUtf8 instead.
const QStringList Lista(std::initializer_list<const char *> nomes)
{
    QStringList l;
    for (const char *n : nomes)
        l << QString::fromLatin1(n);
    return l;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned span
// stays valid.
std::span<const RegraDaTecla> RegrasDasTeclas()
{
    using E = EfeitoDaTecla;
    // The text in the third column only describes the condition; Aplica tests it in code, so both
    // must change together. The kind 46 rule has both flags false, so it writes its value and
    // leaves the key to go on to the grid.
    static const RegraDaTecla regras[] = {
        {13, Lista({"edtOutros", "edtDescontosQ", "edtAcrescimos"}),
         "edtDescontosQ while edtOutros is disabled; edtAcrescimos while both are", E::ProximaPaginaDeOutrosValores, true, true},
        {13, Lista({"edtDataQuitacao"}), "", E::FocoDepoisDaQuitacao, true, true},
        {13, Lista({"edtDescontoRateado"}), "", E::FocoNoFrete, true, true},
        {13, Lista({"grdCategoriasCC", "grdCC"}), "", E::FocoNaProxima, true, false},
        {9, Lista({"grdDocori"}), "", E::FocoNoONUCTE, true, false},
        {13, Lista({"dbgDocrecit"}), "kinds 10, 11 and 12", E::ProximaPaginaDeInfo, true, false},
        {13, Lista({"dbgDocrecit"}),
         "kind 46 with PersonalizacaoCliente12, column 4, a new item with a product and no lubrication mode",
         E::LubrificacaoRecomendada, false, false},
        {13, Lista({"grdObservacaoFiscalEFD"}), "", E::ProximaPaginaDeInfo, true, false},
        {13, Lista({"grdCupomFiscalRef", "cbxCodobsIPI", "edtInscetrib", "edtLF_Outras"}),
         "the last field of the fiscal panel by the groups shown", E::ProximaPaginaFiscal, true, false},
    };
    return regras;
}

// Runs the rules for one key and sets tecla to 0 when a rule consumes it; the result tells the
// caller whether the key was used up.
bool TeclaDoEditor(TEdicaoDocFinanceiro &e, QWidget *foco, int &tecla)
{
    const auto regras = RegrasDasTeclas();
    // Exclusive rules go first, and the first that applies ends the search. Their effects move the
    // focus or the page while foco still holds the old widget, so going on would test later rules
    // against a stale focus.
    for (const RegraDaTecla &r : regras)
        if (r.Exclusiva && r.Tecla == tecla && Aplica(e, foco, r)) {
            Aplicar(e, r.Efeito);
            tecla = 0;
            return true;
        }
    // The remaining rules run in table order and more than one may act, until one consumes the
    // key. The test for 0 stops the rules after that.
    for (const RegraDaTecla &r : regras)
        if (!r.Exclusiva && tecla != 0 && r.Tecla == tecla && Aplica(e, foco, r)) {
            Aplicar(e, r.Efeito);
            if (r.Consome)
                tecla = 0;
        }
    return tecla == 0;
}

// Handles F3 and F7 and returns true when the key needs no further handling. The labels are used
// as buttons, so each must exist, be enabled and be visible before its key acts.
bool TeclaDeFuncaoDoEditor(TEdicaoDocFinanceiro &e, int tecla)
{
    if (tecla == Qt::Key_F3) {
        QWidget *pagina = e.pgcInfo ? e.pgcInfo->currentWidget() : nullptr;
        auto pronto = [&](const char *rotulo) {
            QWidget *r = Controle(e, QString::fromLatin1(rotulo));
            return r && r->isEnabled() && Visivel(r);
        };
        // F3 distributes categories only from the category or classification page, when the label
        // of the visible page is ready and a handler has been assigned. Otherwise it falls through
        // to the order link, which works only on the main page.
        const bool classificacao = pagina && (pagina == e.tbsCategoria || pagina == e.tbsClassificacao);
        if (classificacao
            && ((Visivel(e.tbsCategoria) && pronto("lblDistribuirCatCCConfProdutos"))
                || (Visivel(e.tbsClassificacao) && pronto("lblDistribuirCatConfProdutos")))
            && e.NaSaidaDaGrade.DistribuirCategoriasConformeProdutos) {
            e.NaSaidaDaGrade.DistribuirCategoriasConformeProdutos();
            return true;
        }
        if (e.lblPedido && e.lblPedido->isEnabled() && Visivel(e.lblPedido) && pagina == e.tbsPrincipal) {
            // the link's own click handler
            QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // The event is delivered synchronously, so one on the stack is enough. Sending it to
            // the label keeps a single path for the mouse and the key.
            QApplication::sendEvent(e.lblPedido, &clique);
            return true;
        }
        return false;
    }
    if (tecla == Qt::Key_F7) {
        if (e.lblRealizar && e.lblRealizar->isEnabled() && Visivel(e.lblRealizar)) {
            QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(e.lblRealizar, &clique);
        }
        // F7 is reported as handled even when the label is not available, so the caller does not
        // pass it on. F3 returns false in the same situation.
        return true;
    }
    return false;
}

bool AbreAdiantamentosAoEntrar(const TEdicaoDocFinanceiro &e)
{
    // True only for a new, unpaid document with an issue date and an amount, when the parameter
    // turns advances on. The 4e-7 limit treats rounding residue as zero: 0.01 passes, 0.0000001
    // does not.
    const db::Dataset &m = e.TabelaEdicao;
    return e.Estado.Parametros.UsarAdiantamento && m.isActive() && m.state() == db::DatasetState::Insert
           && Numero(m, "VALORLCTO") > 4e-7 && !Texto(m, "DATAEMI").trimmed().isEmpty() && Texto(m, "SITPGTO").trimmed() == u"P";
}

void tbsFinanceiraEnter(TEdicaoDocFinanceiro &e)
{
    if (AbreAdiantamentosAoEntrar(e))
        SelecionarAdiantamentos(e);
}

void tbsFiscalEnter(TEdicaoDocFinanceiro &e)
{
    // The ICMS page is brought forward before any focus is set, because focar below refuses a
    // control that is not visible.
    if (e.pgcFiscal && e.tbsICMS)
        e.pgcFiscal->setCurrentWidget(e.tbsICMS);
    auto focar = [&](const char *nome) {
        QWidget *c = Controle(e, QString::fromLatin1(nome));
        if (c && c->isVisible() && c->isEnabled())
            c->setFocus();
        return c != nullptr;
    };
    // The groups are tried in order and only the first match gets the focus. The ST base is
    // reached only when the group without items is not visible and the ICMS group is missing or
    // disabled.
    if (Visivel(e.gbxICMSSemItens)) {
        // edtCodfis is focused only while it sits directly in this group; if its parent is another
        // widget, the origin combo takes the focus instead.
        if (e.edtCodfis && e.edtCodfis->parentWidget() == e.gbxICMSSemItens)
            e.edtCodfis->setFocus();
        else
            focar("edtOrigemGbxICMSSemItens");
    } else if (e.gbxICMS && e.gbxICMS->isEnabled()) {
        focar("edtBasecalc");
    } else if (Visivel(e.gbxSubstTrib)) {
        focar("edtBasestrib");
    }
}

// Combos whose tooltip repeats their text. LigarTeclasDoEditor looks them up by these names and
// skips any that the form does not have or that are not a QComboBox.
QStringList CombosComDica()
{
    return Lista({"edtCodicmsItem", "edtModoLubrificacao", "edtAplicacaoItem", "edtTributacaoRPS", "edtOrigemGbxICMSSemItens",
                  "edtCSTGbxICMSSemItens", "edtOrigemProcRef", "edtModeloDocArrecadRef", "edtOperacaoDocFiscalRef",
                  "edtIndEmitenteDocFiscalRef", "edtCodDocFiscalRef", "edtCodCupomFiscalRef", "edtindFinal", "edtindPres",
                  "cbxFinNfe", "edtTipoCTe", "edtOrigemProcRefPISCOFINS", "edtUnidadeMedida", "edtRespfrete", "edtViatransp",
                  "edtTipoNegocioDES", "edtExigibilidadeISSQNDES", "edtModeloBHISSDigital", "edtRegimeEspecialDES",
                  "edtNatOpeNFSE", "edtTipoDeducao", "edtNaturezaExportacao", "edtTipoDocExportacao", "edtTipoDocImp",
                  "edtViaTranspImp", "edttpIntermedio", "edtSitimp", "edtEmitente"});
}

std::span<const CidadeDoEstado> CidadesDosEstados()
{
    // Each row ties a city combo to its city column and to the state column that filters its list.
    // Column names may have accents and are read as UTF-8; combo names are read as Latin-1 and
    // must stay ASCII.
    static const CidadeDoEstado cidades[] = {
        {"edtCidade", "CidadeOrigem", "EstadoOrigem"},
        {"edtCidadeDestino", "CidadeDestino", "EstadoDestino"},
        {"edtLoccoleta", "LOCCOLETA", "UFColeta"},
        {"edtLocentrega", "LOCENTREGA", "UFEntrega"},
        {"edtMunicipioIncidencia", "CidadeIncidênciaISSQN", "EstadoIncidênciaISSQN"},
        {"edtMunicipioPrestacao", "CidadeLocalDaPrestação", "EstadoLocalDaPrestação"},
    };
    return cidades;
}

// Keeps the country of the service in step with its state, where EX means abroad. State MG with an
// empty country becomes BRASIL; EX with BRASIL is cleared; EX with another country is left alone.
// An empty state counts as domestic.
void AjustarPaisDaPrestacao(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const QString estado = QString::fromUtf8("EstadoLocalDaPrestação"), pais = QString::fromUtf8("PaisLocalDaPrestação");
    if (!m.isActive() || !m.findField(estado) || !m.findField(pais))
        return;
    const bool exterior = Texto(m, estado).trimmed().toUpper() == u"EX";
    const bool brasil = Texto(m, pais).trimmed().toUpper() == u"BRASIL";
    if (!exterior && !brasil) {
        // The record enters edit only when the country really has to change, so focusing the combo
        // on a consistent record does not alter its state.
        if (!Editando(m))
            m.edit();
        m.fieldByName(pais).setValue(QStringLiteral("BRASIL"));
    } else if (exterior && brasil) {
        if (!Editando(m))
            m.edit();
        m.fieldByName(pais).clear();
    }
}

// Reloads the list on each call, so a state changed since the last visit is taken into account. A
// name not in the table gives an empty list and touches nothing, which lets the observer call this
// for any widget.
QStringList CidadesDoCombo(TEdicaoDocFinanceiro &e, const QString &combo)
{
    for (const CidadeDoEstado &c : CidadesDosEstados()) {
        if (combo != QString::fromLatin1(c.Combo))
            continue;
        // Only this combo also corrects the country, and may therefore write to the record; the
        // others just read it.
        if (combo == u"edtMunicipioPrestacao")
            AjustarPaisDaPrestacao(e);
        const QString estado = Texto(e.TabelaEdicao, QString::fromUtf8(c.Estado)).trimmed();
        QStringList cidades;
        if (ModuloDados) {
            // the cities are the general database's
            db::Dataset d(QStringLiteral("qryBuscarMunicipio"));
            d.setLockType(db::LockType::ReadOnly);
            d.setConnection(&ModuloDados->Geral);
            d.setSql(QString::fromUtf8("select Cidade from \"Municípios\" where UF=:ESTADO order by Cidade"));
            d.paramByName(QStringLiteral("ESTADO")).setValue(estado);
            d.open();
            for (d.first(); !d.eof(); d.next())
                cidades << d.field(0).asString();
        }
        if (auto *caixa = e.findChild<QComboBox *>(combo)) {
            // Clearing the combo also wipes its edit text, so the text is saved and put back. A
            // city that is not in the new list is kept this way.
            const QString atual = caixa->currentText();
            caixa->clear();
            caixa->addItems(cidades);
            caixa->setEditText(atual);
        }
        return cidades;
    }
    return {};
}

// ---- Setor and Turno ----

namespace {

// Only these two combos may take values outside their list, and AceitarNovoValor refuses any other
// name.
bool Livre(const QString &controle) { return controle == u"edtSetor" || controle == u"edtTurno"; }

TMenuOpcoesDoCampo *MenuDeOpcoes(TEdicaoDocFinanceiro &e)
{
    // The menu is a direct child of the editor, created in LigarTeclasDoEditor. Before that this
    // returns null, and every caller checks for it.
    return e.findChild<TMenuOpcoesDoCampo *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// Returns true when the menu's options allow new values for this combo, and notes on the editor
// which of the two lists got one. A refusal leaves both flags as they were.
bool AceitarNovoValor(TEdicaoDocFinanceiro &e, const QString &controle)
{
    TMenuOpcoesDoCampo *menu = MenuDeOpcoes(e);
    if (!Livre(controle) || !menu || !menu->Opcoes.Permitidas(controle))
        return false;
    if (controle == u"edtSetor")
        e.NovoSetor = true;
    else
        e.NovoTurno = true;
    return true;
}

void AlternarNaoPermitirMaisOpcoes(TEdicaoDocFinanceiro &e, const QString &controle)
{
    // the menu acts on the combos it was given, made with their tab
    e.FilhoPeloNome(controle);
    if (TMenuOpcoesDoCampo *menu = MenuDeOpcoes(e))
        menu->Alternar(controle);
}

void EditarOpcoesDoSetorOuTurno(TEdicaoDocFinanceiro &e, const QString &controle)
{
    // Asking for the combo by name gets it built if its tab has not been shown yet; the menu only
    // knows the combos after that.
    e.FilhoPeloNome(controle);
    if (TMenuOpcoesDoCampo *menu = MenuDeOpcoes(e))
        menu->Editar(controle);
}

// ---- images ----

void lblImagemDocumentoClick(TEdicaoDocFinanceiro &e, QObject *remetente)
{
    // The clicked label decides the image field: the document's, the settlement's or the current
    // instalment's. An unknown sender, or a table without the column, ends with no field and
    // nothing happens.
    db::Dataset &m = e.TabelaEdicao;
    if (!m.isActive() || !remetente)
        return;
    db::Field *campo = nullptr;
    if (remetente == e.lblImagemDocumento) {
        campo = m.findField(QStringLiteral("ID_ImagemDoc"));
    } else if (remetente->objectName() == u"lblImagemDocumentoQuitacao") {
        campo = m.findField(QStringLiteral("ID_ImagemQui"));
    } else if (remetente == e.lblImagemParcelaQuitacao) {
        db::Dataset *parcelas = e.Vencimentos();
        // An instalment with no amount has no image to open; values up to 4e-7 count as zero.
        if (!parcelas || !parcelas->isActive() || Numero(*parcelas, "VALOR") <= 4e-7)
            return;
        campo = parcelas->findField(QStringLiteral("ID_Imagem"));
    }
    if (!campo)
        return;
    if (Parametro("ArmazenarImagensEmDisco").toUpper() == u"S") {
        const QString parte = e.Receber() ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
        // The four values go to VincularImagemAoDocumento to identify the document, so they must
        // be filled before the record is touched. The party column is CLIENTE for a receivable and
        // FORNECEDOR for a payable.
        if (Nulo(m, "CODDOC") || Nulo(m, "NUMDOC") || Nulo(m, parte) || Nulo(m, "LOCAL"))
            throw EErro(QStringLiteral("Para vincular a imagem, é preciso preencher antes: Local, Fornecedor, Documento e Número."));
        db::Field *arquivo = m.findField(QStringLiteral("NomeArquivoImagemDocumento"));
        if (!arquivo)
            return;
        e.DetalheAlterado(m);
        // The linking call receives the field itself, so the record has to be in edit before it.
        if (!Editando(m))
            m.edit();
        VincularImagemAoDocumento(*arquivo, Texto(m, "LOCAL"), Texto(m, parte), Texto(m, "CODDOC"), Texto(m, "NUMDOC"),
                                  Texto(m, "SERDOC"), Valor(m, "DATAEMI").toDate(), false);
        return;
    }
    MostrarImagemDoCampo(*campo, Texto(m, "CODDOC") + Texto(m, "NUMDOC") + Texto(m, "SERDOC"), Texto(m, "HISTORICO"));
}

// ---- outsourced billing ----

void cbxFaturarTerceirizadoClick(TEdicaoDocFinanceiro &e, const QString &escolha)
{
    db::Dataset &m = e.TabelaEdicao;
    const bool marcado = escolha.trimmed().toUpper() == u"S";
    // The controls follow the choice even when the record is only being viewed; the fields below
    // change only while it is being edited. The casts give the braced list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(e.edtClienteTerceirizado), static_cast<QWidget *>(e.cbxClienteTerceirizado),
                       static_cast<QWidget *>(e.edtValorVendaServico), static_cast<QWidget *>(e.edtAdicional)})
        if (w)
            w->setEnabled(marcado);
    if (!m.isActive() || !Editando(m))
        return;
    if (m.findField(QStringLiteral("AFaturar")))
        m.fieldByName(QStringLiteral("AFaturar")).setValue(escolha.trimmed().toUpper());
    // The order must match the SELECT below, because the values are copied by position.
    const QStringList colunas{QStringLiteral("Cliente"), QString::fromUtf8("ValorVendaServiço"), QStringLiteral("AdicionalValorContratado")};
    if (!marcado) {
        // Unmarking clears all three values, so marking again starts from the supplier's record
        // and not from what was typed before.
        for (const QString &c : colunas)
            if (m.findField(c))
                m.fieldByName(c).clear();
        return;
    }
    const auto fornecedor = Consulta(QString::fromUtf8("select Cliente, \"ValorVendaServiço\", AdicionalValorContratado from FORNEC where FORNECEDOR=:F"),
                                     {Valor(m, "FORNECEDOR")});
    // The supplier's values replace the current ones. If the supplier is not found, each column
    // receives a null value.
    for (int i = 0; i < colunas.size(); ++i)
        if (m.findField(colunas[i]))
            m.fieldByName(colunas[i]).setValue(fornecedor->isEmpty() ? QVariant() : fornecedor->field(i).value());
}

// ---- expense categorisation ----

std::span<const CategoriaDaDespesa> CategoriasDasDespesas()
{
    // Each row links a member name to the column it is read from and to the payable type that
    // receives it. The type is compared with GruposDePagar and must match it exactly, accents
    // included.
    static const CategoriaDaDespesa categorias[] = {
        {"CategoriaINSS", "CategoriaSeguridade", "INSS", "qryINSS", "qryINSSCat"},
        {"CategoriaIRRF", "CategoriaIRRF", "IRRF", "qryIRRF", "qryIRRFCat"},
        {"CategoriaISS", "CategoriaISS", "ISS", "qryISS", "qryISSCat"},
        {"CategoriaINSSAutonomo", "CategoriaINSSAutonomoRPA", "INSSRPA", "qryINSSAutonomoRPA", "qryINSSAutonomoRPACat"},
        {"CategoriaSESTSENAT", "CategoriaSESTSENAT", "SESTSENAT", "qrySestSenat", "qrySestSenatCat"},
        {"CategoriaCOFINS", "CategoriaCOFINS", "RetençãoCOFINS", "qryCOFINS", "qryCOFINSCat"},
        {"CategoriaCSLL", "CategoriaCSLL", "RetençãoCSLL", "qryCSLL", "qryCSLLCat"},
        {"CategoriaPIS", "CategoriaPIS", "RetençãoPIS", "qryPIS", "qryPISCat"},
        {"CategoriaRetencaoConjunta", "CategoriaTF", "RetençãoCSLL_COFINS_PIS", "qryTF", "qryTFCat"},
    };
    return categorias;
}

// The INSS column depends on the document kind. An empty result tells the caller to leave both the
// member and its payable as they are.
QString ColunaDaCategoriaINSS(int tipo)
{
    if (tipo == 4 || tipo == 47)
        return QStringLiteral("CategoriaSeguridade");
    if (tipo == 5)
        return QStringLiteral("CategoriaINSSEmpresaRPA");
    return {};
}

void DocfinCategorizacaoDespesasChange(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const QString coluna = QString::fromUtf8("CategorizaçãoDespesas");
    if (!m.isActive() || !m.findField(coluna))
        return;
    // A blank categorisation is refused before any category is read, so the current ones stay
    // unchanged.
    if (Texto(m, coluna).trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Você deve informar a categorização das despesas"));
    const auto linha = Consulta(QString::fromUtf8("select * from \"CategorizaçãoDespesas\" where \"Número\"=:NUMERO"), {Valor(m, coluna)});
    // Starts from the stored map instead of an empty one, so a member skipped in the loop keeps
    // its earlier category.
    QHash<QString, QString> membros = e.property("CategoriasDasDespesas").value<QHash<QString, QString>>();
    for (const CategoriaDaDespesa &c : CategoriasDasDespesas()) {
        QString origem = QString::fromLatin1(c.Coluna);
        // The column in the table is replaced for this member. Kind 5 reads
        // CategoriaINSSEmpresaRPA and kind 47 reads CategoriaSeguridade, while kind 10 skips the
        // row.
        if (QString::fromLatin1(c.Membro) == u"CategoriaINSS") {
            origem = ColunaDaCategoriaINSS(e.TipoDocumento());
            if (origem.isEmpty())
                continue;   // other kinds keep theirs
        }
        // If the categorisation row is not found, the category is empty, and that empty value also
        // goes to the payables below.
        const QString categoria = linha->isEmpty() ? QString() : Texto(*linha, origem);
        membros.insert(QString::fromLatin1(c.Membro), categoria);
        // the withholding's own payable, when it is open and has a value
        for (const GrupoDePagar &g : GruposDePagar()) {
            if (QString::fromUtf8(g.Tipo) != QString::fromUtf8(c.Tipo))
                continue;
            // Each withholding has two datasets: the payable, and its rows under the same name
            // with ev added. Both must be open and the payable must have a value before CONTAEV is
            // written to the current row.
            db::Dataset *pagar = e.Conjunto(QString::fromLatin1(g.Componente));
            db::Dataset *linhas = e.Conjunto(QString::fromLatin1(g.Componente) + QStringLiteral("ev"));
            if (!pagar || !pagar->isActive() || Numero(*pagar, "VALORLCTO") <= 4e-7 || !linhas || !linhas->isActive())
                continue;
            if (!Editando(*linhas))
                linhas->edit();
            linhas->fieldByName(QStringLiteral("CONTAEV")).setValue(categoria);
        }
    }
    e.setProperty("CategoriasDasDespesas", QVariant::fromValue(membros));
}

// ---- the binding ----

void chkBaseICMSReduzidaExit(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    db::Dataset *itens = e.ItensDoDocumento();
    // The recalculation is only for a document being inserted with the box checked; leaving the
    // box in any other state changes no item.
    if (m.state() != db::DatasetState::Insert || !e.chkBaseICMSReduzida || !e.chkBaseICMSReduzida->isChecked() || !itens
        || !itens->isActive() || !ModuloDados)
        return;
    // An item still being typed is posted first, because the loop moves the cursor and must also
    // include that item.
    if (Editando(*itens))
        itens->post();
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    const bool receber = e.Receber();
    for (itens->first(); !itens->eof(); itens->next()) {
        // The before and after calls surround each item's change as they do for a manual edit, and
        // the states are loaded before the rates that depend on them.
        e.ExecutarAntesDeAlterarItem(nullptr);
        e.CarregarUFsDoDocumento();
        itens->edit();
        // Writes a column only if the item table has it, so the same code serves tables with
        // different columns.
        const auto por = [&](const char *coluna, const QVariant &v) {
            if (db::Field *f = itens->findField(QString::fromUtf8(coluna)))
                f->setValue(v);
        };
        // Two sources for the rates: with the parameter on, the tax object fills the item itself;
        // otherwise the rate and reduction come from the product and the two states.
        if (e.Estado.Parametros.CalcularICMSPorEstados) {
            if (e.Tributos)
                e.Tributos->PreencherDadosICMSDoItem(*itens, e.UFOrigem, e.UFDestino, e.BuscarAplicacao(itens, true), true, true);
        } else {
            const qint64 produto = Valor(*itens, "NUMREF").toLongLong();
            const tributos::DadosICMSEntreEstados icms = tributos::BuscarDadosICMSProduto(consultas, produto, e.UFOrigem, e.UFDestino, true);
            const auto codigos = Consulta(QStringLiteral("select CodICMS, CSOSN, cBenef, MVA from REF where NUMREF = :N"), {produto});
            por("ALIQICMS", icms.ICMS);
            por("REDICMS", icms.Reducao);
            // The codes come from the product's own record. If it is not found, they keep their
            // values, but the rates and the reduction above have already been written.
            if (!codigos->isEmpty()) {
                por("CODICMS", codigos->field(0).value());
                por("CSOSN", codigos->field(1).value());
                if (receber)
                    por("cBenef", codigos->field(2).value());
                por("MVA", codigos->field(3).value());
            }
            por("AliquotaAplicavelSN", e.AliquotaSimplesLocal);
            por("AliquotaCargaTributaria", icms.AliquotaTributos);
        }
        e.ExecutarDepoisDeAlterarItem(nullptr);
        // The state is tested again because the item may no longer be in edit after the call
        // above.
        if (Editando(*itens))
            itens->post();
    }
    itens->first();
}

namespace {

class ObservadorDoEditor : public QObject {
public:
    // The editor is the parent, so the observer is destroyed with it. The QPointer turns null when
    // the editor goes, and events arriving after that are ignored.
    explicit ObservadorDoEditor(TEdicaoDocFinanceiro &e) : QObject(&e), editor_(&e) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (!editor_)
            return false;
        const QString nome = objeto->objectName();
        // FocusOut matters only for the reduced-base box. FocusIn is accepted from any observed
        // widget, because CidadesDoCombo ignores names outside its table.
        if (evento->type() == QEvent::FocusOut && objeto == editor_->chkBaseICMSReduzida) {
            ExecutarProtegido(editor_, QStringLiteral("TEdicaoDocFinanceiro::chkBaseICMSReduzidaExit"),
                              [&] { chkBaseICMSReduzidaExit(*editor_); });
        } else if (evento->type() == QEvent::FocusIn) {
            ExecutarProtegido(editor_, QStringLiteral("TEdicaoDocFinanceiro::edtMunicipioEnter"),
                              [&] { CidadesDoCombo(*editor_, nome); });
        } else if (evento->type() == QEvent::MouseButtonRelease && (objeto == editor_->lblImagemDocumento
                                                                     || objeto == editor_->lblImagemParcelaQuitacao
                                                                     || nome == u"lblImagemDocumentoQuitacao")) {
            ExecutarProtegido(editor_, QStringLiteral("TEdicaoDocFinanceiro::lblImagemDocumentoClick"),
                              [&] { lblImagemDocumentoClick(*editor_, objeto); });
            // The release is consumed so the label does not handle it as well. Other events return
            // false and reach the widget as usual.
            return true;
        }
        return false;
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

// Gives the combo its list the first time it is entered. The filter is a child of the combo, so
// its plain combo pointer stays valid for as long as the filter lives.
class ListaAoEntrar : public QObject {
public:
    ListaAoEntrar(TDBEdicaoPesquisa *combo, db::Dataset *lista) : QObject(combo), combo_(combo), lista_(lista) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The mouse press is watched as well as the focus, so the list is already set when a click
        // opens the combo. Once a list is set, later events change nothing.
        if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonPress) && !combo_->LookupTable())
            combo_->DefinirLookupTable(lista_);
        return QObject::eventFilter(objeto, evento);
    }

private:
    TDBEdicaoPesquisa *combo_;
    db::Dataset *lista_;
};

// Builds the panel with both combos, binds them to the document and hands them to the options
// menu. It runs either at once or when the page's deferred content is requested.
void MontarSetorETurno(TEdicaoDocFinanceiro &e, QWidget *guia, QSpacerItem *lugar)
{
    auto *painel = new QWidget(guia);
    painel->setObjectName(QStringLiteral("pnlSetorTurno"));
    auto *f = new QFormLayout(painel);
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    QList<TDBEdicaoPesquisa *> combos;
    for (const auto &[nome, coluna, lista] : {std::tuple{"edtSetor", "Setor", &e.qrySetor}, std::tuple{"edtTurno", "Turno", &e.qryTurno}}) {
        auto *c = new TDBEdicaoPesquisa(painel);
        c->setObjectName(QString::fromLatin1(nome));
        c->LookupField = QString::fromLatin1(coluna);
        // the list is read when the combo is first entered, not with every editor
        c->installEventFilter(new ListaAoEntrar(c, lista));
        c->CanBeBlank = true;
        c->OnNotInList.set([editor, c](QObject *s, const QString &, bool &aceitar) {
            // a value the program writes is the document's, not a new option typed
            if (!c->hasFocus()) {
                aceitar = true;
                return;
            }
            // The flags in AceitarNovoValor are therefore set only by values entered while the
            // combo has the focus. If the editor is gone, the value is refused.
            aceitar = editor && s && AceitarNovoValor(*editor, s->objectName());
        });
        // bound once it takes any value: made late, it shows the document's at once
        c->DefinirDataSource(&e.dtsTabelaEdicao);
        c->DefinirDataField(QString::fromLatin1(coluna));
        combos << c;
        f->addRow(QString::fromLatin1(coluna), c);
    }
    // in the place kept for it, else after what the tab holds
    auto *caixa = qobject_cast<QBoxLayout *>(guia->layout());
    // The placeholder is only compared by address here. If it is no longer in the layout, the
    // index is -1 and the panel goes to the end.
    const int i = caixa && lugar ? caixa->indexOf(lugar) : -1;
    if (i >= 0) {
        // takeAt hands ownership of the item to the caller, so it must be deleted. The panel then
        // takes the same index, which keeps the order of the tab.
        delete caixa->takeAt(i);
        caixa->insertWidget(i, painel);
    } else if (guia->layout()) {
        guia->layout()->addWidget(painel);
    }
    // one menu for both; it acts on the combo it was opened over
    if (TMenuOpcoesDoCampo *menu = MenuDeOpcoes(e))
        menu->Ligar(combos);
}

void CriarSetorETurno(TEdicaoDocFinanceiro &e, ObservadorDoEditor *)
{
    db::Dataset &m = e.TabelaEdicao;
    // Falls back to the main page when the form has no complementary data page. Nothing is built
    // if the table lacks either column or if edtSetor already exists, so a second call does not
    // duplicate the combos.
    QWidget *guia = e.tbsDadosComplementares ? e.tbsDadosComplementares : e.tbsPrincipal;
    if (!guia || !m.isActive() || !m.findField(QStringLiteral("Setor")) || !m.findField(QStringLiteral("Turno"))
        || e.findChild<TDBEdicaoPesquisa *>(QStringLiteral("edtSetor")))
        return;
    if (guia != e.tbsDadosComplementares) {
        MontarSetorETurno(e, guia, nullptr);
        return;
    }
    // made when their tab first shows or a rule asks for them by name; their place in the tab's
    // layout is kept now by an empty item, so what joins the layout later stays below them
    QSpacerItem *lugar = nullptr;
    if (auto *caixa = qobject_cast<QBoxLayout *>(guia->layout())) {
        lugar = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        caixa->addItem(lugar);
    }
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    QPointer<QWidget> alvo(guia);
    // The three names let a search by name trigger the construction, not only showing the tab. The
    // lambda holds weak pointers because the editor or the page may be gone by the time it runs.
    e.AdiarConteudoDaPagina(guia, {QStringLiteral("pnlSetorTurno"), QStringLiteral("edtSetor"), QStringLiteral("edtTurno")},
                            [editor, alvo, lugar] {
                                if (editor && alvo)
                                    MontarSetorETurno(*editor, alvo, lugar);
                            });
}

} // namespace

// Call it with the form's controls already created and the document table open; with the table
// closed, the Setor and Turno combos are not made.
void LigarTeclasDoEditor(TEdicaoDocFinanceiro &e)
{
    auto *observador = new ObservadorDoEditor(e);
    // Both groups of names go into a single search, and the result serves the tooltips and the
    // city filters below.
    QStringList nomes = CombosComDica();
    for (const CidadeDoEstado &c : CidadesDosEstados())
        nomes << QString::fromLatin1(c.Combo);
    const QHash<QString, QList<QWidget *>> porNome = FilhosPorNome<QWidget>(e, nomes);
    for (const QString &nome : CombosComDica())
        for (QWidget *w : porNome.value(nome))
            if (auto *c = qobject_cast<QComboBox *>(w))
                QObject::connect(c, &QComboBox::currentTextChanged, c, [c](const QString &texto) { c->setToolTip(texto); });
    for (const CidadeDoEstado &c : CidadesDosEstados()) {
        const QString nome = QString::fromLatin1(c.Combo);
        const QList<QWidget *> achados = porNome.value(nome);
        // a name given twice keeps the widget findChild gives
        if (QWidget *w = achados.size() == 1 ? achados.front() : achados.isEmpty() ? nullptr : e.findChild<QWidget *>(nome))
            w->installEventFilter(observador);
    }
    // Absent labels are null in this list and are skipped. The settlement label is found by name.
    for (QWidget *w : {static_cast<QWidget *>(e.lblImagemDocumento), static_cast<QWidget *>(e.lblImagemParcelaQuitacao),
                       e.findChild<QWidget *>(QStringLiteral("lblImagemDocumentoQuitacao"))})
        if (w)
            w->installEventFilter(observador);
    if (e.chkBaseICMSReduzida && !e.Receber()) {
        // a payable has no reduced-base column
        delete e.chkBaseICMSReduzida;
        // The pointer must be cleared after the delete, because the test just below, the observer
        // and chkBaseICMSReduzidaExit all read it.
        e.chkBaseICMSReduzida = nullptr;
    }
    if (e.chkBaseICMSReduzida)
        e.chkBaseICMSReduzida->installEventFilter(observador);
    // one list for every document editor, whatever the kind names its window
    auto *opcoes = new TMenuOpcoesDoCampo(&e, QStringLiteral("EdicaoDocFinanceiro"), QStringLiteral("TEdicaoDocFinanceiro"));
    opcoes->PodeAlterar = OperadorPodeAlterarParametros;
    opcoes->Tabela = e.Receber() ? QStringLiteral("Docrec") : QStringLiteral("Docpag");
    opcoes->Opcoes.Ler();
    // Comes after the menu is created and its options read, because building the combos looks the
    // menu up in order to attach them.
    CriarSetorETurno(e, observador);
    // The activated signal comes only from a choice made by the user, so loading a document into
    // the combo does not overwrite its values with the supplier's.
    if (e.cbxFaturarTerceirizado)
        QObject::connect(e.cbxFaturarTerceirizado, &QComboBox::activated, &e, [editor = QPointer<TEdicaoDocFinanceiro>(&e)] {
            if (editor && editor->cbxFaturarTerceirizado)
                ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::cbxFaturarTerceirizadoClick"),
                                  [&] { cbxFaturarTerceirizadoClick(*editor, editor->cbxFaturarTerceirizado->currentText()); });
        });
    if (e.pgcInfo)
        QObject::connect(e.pgcInfo, &QTabWidget::currentChanged, &e, [editor = QPointer<TEdicaoDocFinanceiro>(&e)] {
            if (!editor || !editor->pgcInfo)
                return;
            // The enter handlers run on a page change, not on focus, so moving between fields of
            // the same page does not repeat them.
            QWidget *pagina = editor->pgcInfo->currentWidget();
            if (pagina && pagina == editor->tbsFinanceiro)
                ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::tbsFinanceiraEnter"), [&] { tbsFinanceiraEnter(*editor); });
            else if (pagina && pagina == editor->tbsFiscal)
                ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::tbsFiscalEnter"), [&] { tbsFiscalEnter(*editor); });
        });
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    // A handler already assigned is kept. The one set here runs only while the editor is
    // interactive, so values written by the program do not replace the categories.
    if (!e.Manipuladores.DocfinCategorizacaoDespesasChange)
        e.Manipuladores.DocfinCategorizacaoDespesasChange = [editor](db::Field &) {
            if (editor && editor->Interativo)
                DocfinCategorizacaoDespesasChange(*editor);
        };
}

} // namespace sf
