// The screen state of the financial document editor: every rule recomputes its controls from
// the document shown, so AjustarTela may run as often as the document changes. The rules run in
// order; a later one may change what an earlier one set.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/gravacao/ValorLiquido.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/impostos/ConstantesFiscais.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>

#include <cmath>

using namespace sf;

namespace teladodocfinanceiro {

using namespace sf::leitura;

// Null entries are skipped, so a rule may list controls the form lacks for the current kind. In Qt
// a widget enabled here still stays unusable while its parent is disabled.
void Habilitar(std::initializer_list<QWidget *> controles, bool habilitar)
{
    for (QWidget *w : controles)
        if (w)
            w->setEnabled(habilitar);
}

// Whether the focus of a control's window lies on one of them or inside one.
bool FocoDentro(std::initializer_list<QWidget *> controles)
{
    // Asks the window for its focus widget instead of the application, so the answer does not
    // depend on the window being the active one. A child counts too: an editor open inside a grid
    // means the focus is in that grid.
    for (QWidget *w : controles)
        if (w)
            if (QWidget *foco = w->window()->focusWidget(); foco && (foco == w || w->isAncestorOf(foco)))
                return true;
    return false;
}

// Null entries are skipped. A control made visible here still does not appear while its parent or
// tab page is hidden, which is why AjustarTela tests isHidden, the control's own flag, and not
// isVisible.
void Exibir(std::initializer_list<QWidget *> controles, bool exibir)
{
    for (QWidget *w : controles)
        if (w)
            w->setVisible(exibir);
}

// The list items of the exigibility of the municipal service tax: shown text, a tab, the code.
const char *const ExigibilidadeForaDeBH[] = {"05-Tributação fora de BH\t05", "16-ISSQN Retido\t16"};
// The first entry carries two blanks as its code. PreencherLista does not trim, so that choice is
// kept as two blanks and not as an empty string.
const char *const ExigibilidadeEmBH[] = {
    "  -Indefinido\t  ", "01-Não retido\t01", "02-Imunidade Tributária\t02", "03-Regime de Estimativa em BH\t03",
    "04-Isenta do ISSQN em BH\t04", "05-Tributação fora de BH\t05", "06-SPL - Sociedade de Profissionais Liberais\t06",
    "07-Incentivador Cultural em BH\t07", "08-Exigibilidade do ISSQN Suspensa por Decisão Judicial\t08",
    "09-Profissional Autônomo inscrito na PBH\t09", "10-Não Incidência/Reembolso/Repasse\t10", "12-Cartórios\t12",
    "13-PROEMP\t13", "14-MEI – Microempreendedor Individual\t14", "15-Desobrigado legalmente\t15",
    "16-ISSQN Retido\t16", "17-Exportação\t17"};

// The array is taken by reference so that its length is deduced; lists of 2 and of 17 items go
// through the same code with no count to keep in step.
template <std::size_t N>
void PreencherLista(QComboBox *c, const char *const (&itens)[N])
{
    // Clearing first makes repeated runs give the same list instead of appending to it. It also
    // drops the current selection of the combo.
    c->clear();
    for (const char *i : itens) {
        // "16-ISSQN Retido\t16" becomes the shown text "16-ISSQN Retido" with "16" as the item's
        // data. An entry without a tab would get an empty code, since value() does not fail on a
        // missing index.
        const QStringList partes = QString::fromUtf8(i).split(u'\t');
        c->addItem(partes.value(0), partes.value(1));
    }
}

// Read by rule 8 of AjustarTela in the negative: a kind missing here, such as 0 or 40, has its
// value field enabled on every pass.
constexpr ConjuntoDeTipos TiposComValorDosItens{1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                21, 28, 29, 30, 31, 32, 33, 37, 38, 39, 42, 43, 45, 46, 47};
constexpr ConjuntoDeTipos TiposComBeneficioFiscal{0, 7, 8, 9, 22, 23, 28, 29, 34, 40, 47};
// Rule 3 of AjustarTela decides the export and import tab for these kinds alone; for other kinds
// it leaves the tab as it was. A kind tested inside that rule must therefore be in this set too.
constexpr ConjuntoDeTipos TiposDeExportacao{7, 14, 19, 20, 28, 30};

} // namespace teladodocfinanceiro

using namespace teladodocfinanceiro;

// Looks the document's CODDOC up in qryDocumentoPrincipal and hands back its type and fiscal
// model. Either pointer may be null. On false the outputs are not written, so callers should start
// them empty.
bool TEdicaoDocFinanceiro::BuscarDocumentoFinanceiro(QString *tipo, QString *modfiscal)
{
    const QString coddoc = Texto(TabelaEdicao, "CODDOC").trimmed();
    if (coddoc.isEmpty() || !qryDocumentoPrincipal.isActive())
        return false;
    const QVariant chave(coddoc);
    // locate moves the current row of the query, so the position is taken before it and restored
    // below whether or not the code was found.
    const db::Bookmark marca = qryDocumentoPrincipal.bookmark();
    const bool achou = qryDocumentoPrincipal.locate(QStringLiteral("CODDOC"), chave, {});
    if (achou) {
        if (tipo)
            *tipo = Texto(qryDocumentoPrincipal, "TIPO").trimmed();
        if (modfiscal)
            *modfiscal = Texto(qryDocumentoPrincipal, "MODFISCAL").trimmed();
    }
    qryDocumentoPrincipal.gotoBookmark(marca);
    return achou;
}

double TEdicaoDocFinanceiro::TotalTributosFederaisRetidos()
{
    return sf::TotalTributosFederaisRetidos(*this, false);
}

// Takes the facts that AjustarTela needs but must not re-read while the user types: the values as
// loaded, the retention flags and the supplier already known. It has to run for a newly loaded
// document before AjustarTela, or the rules would work with the previous document's facts.
void TEdicaoDocFinanceiro::LerDocumentoCarregado()
{
    // Kept as loaded: rule 6 of AjustarTela tests this copy, so changing FATURA on the screen does
    // not make the instalments vanish in the middle of an edit.
    FaturaCarregada = Numero(TabelaEdicao, "FATURA");
    if (cbxBaixarPrevisoes)
        cbxBaixarPrevisoes->setChecked(false);
    SituacaoCarregada = Texto(TabelaEdicao, "SITPGTO").trimmed();
    const QVariant lancamento = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("NUMLANBCO")).value() : QVariant();
    LancamentoBancarioCompartilhado = false;
    if (!lancamento.isNull()) {
        // Receivables and payables are counted together because both can point to the same bank
        // entry. One of each gives 1 + 1 = 2, which is shared; a total of 1 is not. Without an
        // entry number the query is skipped and the flag stays false.
        const QVariant n = PrimeiroValor(QStringLiteral("select (select count(*) from DOCREC where NUMLANBCO=:A) + "
                                                "(select count(*) from DOCPAG where NUMLANBCO=:B)"),
                                 {lancamento, lancamento});
        LancamentoBancarioCompartilhado = n.toInt() > 1;
    }
    const int tipo = Estado.TipoDocumento;
    // Cleared before the conditions below, so a document that skips the queries does not inherit
    // the flags of the one shown before it.
    FornecedorRetemCSLL = FornecedorRetemCOFINS = FornecedorRetemPIS = ClienteRetemTF = false;
    // The supplier is queried just for payables of these kinds, and only where retention happens
    // on contracting. A flag is true for exactly "S"; a null or a missing supplier row reads as
    // false.
    if (!Estado.Receber && RetencaoNaContratacao && (tipo == 0 || tipo == 4 || tipo == 47)) {
        const QVariant fornecedor = TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).value();
        FornecedorRetemCSLL = PrimeiroValor(QStringLiteral("select RetemCSLL from FORNEC where FORNECEDOR=:F"), {fornecedor}).toString() == u"S";
        FornecedorRetemCOFINS = PrimeiroValor(QStringLiteral("select RetemCOFINS from FORNEC where FORNECEDOR=:F"), {fornecedor}).toString() == u"S";
        FornecedorRetemPIS = PrimeiroValor(QStringLiteral("select RetemPIS from FORNEC where FORNECEDOR=:F"), {fornecedor}).toString() == u"S";
    }
    if (Estado.Receber && (tipo == 0 || tipo == 1 || tipo == 2 || tipo == 42)) {
        const QVariant cliente = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value();
        ClienteRetemTF = PrimeiroValor(QStringLiteral("select RetentorCSLL_COFINS_PIS from CLIENTE where CLIENTE=:C"), {cliente}).toString() == u"S";
    }
    // The states belong to the document, so the previous one's are dropped here. The rules that
    // need them call CarregarUFsDoDocumento before reading them.
    UFOrigem.clear();
    UFDestino.clear();
    // The stored supplier counts as already handled, so AjustarISSMunicipal does not rewrite the
    // model and series when a saved payable is merely shown. Receivables have no supplier here and
    // start empty.
    fornecedorDoISS_ = Estado.Receber ? QString() : Texto(TabelaEdicao, "FORNECEDOR");
}

// Needs an open data set and does nothing without one. The order of the rules matters: 7 hides a
// link that 6 may have shown, and 15 and 18 close settlement controls that 10 and 11 may have
// opened. A new rule that locks something belongs after those that unlock it.
void TEdicaoDocFinanceiro::AjustarTela()
{
    if (!dtsTabelaEdicao.dataset() || !TabelaEdicao.isActive())
        return;
    const int tipo = Estado.TipoDocumento;
    const bool receber = Estado.Receber;
    const db::Dataset &m = TabelaEdicao;
    const QString sitpgto = Texto(m, "SITPGTO").trimmed();
    const bool inserindo = m.state() == db::DatasetState::Insert;
    bool guiaContabil = false;
    for (const GuiaVisivel &g : Guias)
        guiaContabil = guiaContabil || g.Qual == Guia::Contabilizacao;

    // 1.
    edtAdvtDesconto->setVisible(false);

    // 2. Accounting tab.
    if (IntegracaoContabil && guiaContabil)
        ui::setPageVisible(tbsContabilizacao, sitpgto != u"C");
    // Read after rule 2, so it reflects the page's new state. Rules 11, 15 and 18 use it to leave
    // the accounting controls of the settlement alone when their page is not shown.
    const bool mostraContabil = ui::isPageVisible(tbsContabilizacao);

    // 3. Export and import.
    if (TiposDeExportacao.Contem(tipo)) {
        CarregarUFsDoDocumento();
        const bool destinoEX = UFDestino.toUpper() == u"EX", origemEX = UFOrigem.toUpper() == u"EX";
        auto *guia = static_cast<ui::TabSheet *>(tbsExportacao);
        // Export is tested first, so it wins when both states are "EX". For kind 28, destination
        // "EX" shows the export panel, while origin "EX" with destination "MG" falls to the import
        // branch. Kind 14 with just the origin "EX" matches neither and the tab is hidden.
        if ((destinoEX && ConjuntoDeTipos{14, 20, 28, 30}.Contem(tipo)) || (origemEX && tipo == 19)) {
            ui::setPageVisible(tbsExportacao, true);
            guia->setCaption(QStringLiteral("Dados da Exportação"));
            pnlExportacao->setVisible(true);
            pnlImportacao->setVisible(false);
        } else if (origemEX && ConjuntoDeTipos{7, 28, 30}.Contem(tipo)) {
            ui::setPageVisible(tbsExportacao, true);
            guia->setCaption(QStringLiteral("Dados da Importação"));
            pnlImportacao->setVisible(true);
            pnlExportacao->setVisible(false);
        } else {
            ui::setPageVisible(tbsExportacao, false);
        }
    }

    // 4 and 5. The links that fill an empty document.
    db::Dataset *itens = Conjunto(receber ? QStringLiteral("qryDocrecit") : QStringLiteral("qryDocpagit"));
    const bool itensAbertos = itens && itens->isActive();
    // A line whose QTDE is null counts as no item, so a blank line just started does not disable
    // the links. The order of the tests matters: the field is read only once the set is known to
    // be open and not empty.
    const bool semItens = !itensAbertos || itens->isEmpty() || itens->fieldByName(QStringLiteral("QTDE")).isNull();
    if (!lblPedido->isHidden())
        lblPedido->setEnabled(inserindo && semItens);
    if (!lblRealizar->isHidden()) {
        db::Dataset *centros = Conjunto(QStringLiteral("qryDocpagcc"));
        const bool semCentros = !centros || !centros->isActive() || centros->isEmpty();
        // With the items open, both they and the cost centres must be empty. When the item set is
        // missing or closed, the cost centres alone decide.
        lblRealizar->setEnabled(itensAbertos ? inserindo && semItens && semCentros : inserindo && semCentros);
    }

    // 6. Instalments of an invoiced document.
    QWidget *parcelas[] = {dbgVencimentos, lblParcelas, lblQuitacaoParcela, lblBaixarAdiantamentos, lblImagemParcelaQuitacao};
    if (!TiposDeAdiantamento.Contem(tipo)) {
        // A document loaded with FATURA 120 and status "P" loses its instalment controls and shows
        // gbxEntrada instead; with status "T", or FATURA 0, the other branch applies. That branch
        // must restore every control hidden here, because the same form may show another document
        // next.
        if (FaturaCarregada > 0 && SituacaoCarregada != u"T") {
            for (QWidget *w : parcelas)
                w->setVisible(false);
            gbxEntrada->setVisible(true);
            if (Regras.PersonalizacaoCliente17)
                Exibir({edtDATACOMP, lblDATACOMP}, false);
        } else {
            // Back as the construction left them for the kind.
            for (QWidget *w : parcelas)
                w->setVisible(VisivelNoTipo(w));
            gbxEntrada->setVisible(VisivelNoTipo(gbxEntrada));
            if (Regras.PersonalizacaoCliente17)
                for (QWidget *w : {static_cast<QWidget *>(edtDATACOMP), static_cast<QWidget *>(lblDATACOMP)})
                    w->setVisible(VisivelNoTipo(w));
        }
    }

    // 7. Settling an instalment needs the settle command.
    {
        QAction *quitar = nullptr;
        if (QMainWindow *principal = ui::mainWindow(); principal && principal->menuBar())
            quitar = LocalizarAcaoDoMenu(principal->menuBar(), QStringLiteral("MovimentoQuitacao"));
        // The link follows the menu command: absent, hidden or disabled, it takes the link away.
        // This step only hides, and so must come after rule 6, which may have made the link
        // visible again.
        if (!quitar || !quitar->isVisible() || !quitar->isEnabled())
            lblQuitacaoParcela->setVisible(false);
    }

    // 8.
    if (!TiposComValorDosItens.Contem(tipo))
        edtValorlcto->setEnabled(true);

    // 9 and 10. Value and status.
    const bool comValor = NaoZero(Numero(m, "VALORLCTO"));
    // The status below settles both at once; the value's setting in between only counts where it
    // takes the focus out of them (each toggle costs the whole group's widgets), so it runs only then.
    if (FocoDentro({dbgVencimentos, gbxEntrada}))
        Habilitar({dbgVencimentos, gbxEntrada}, comValor);
    // An empty status is treated like "P" and "Q" and leaves the groups open; another one, such as
    // "C", closes them. This overrides whatever the value test above set, so a document without a
    // value still ends with the groups enabled.
    if (sitpgto != u"Q" && sitpgto != u"P" && !sitpgto.isEmpty()) {
        Habilitar({gbxEntrada, dbgVencimentos}, false);
        botaoDoValor_ = false;
    } else {
        Habilitar({gbxEntrada, dbgVencimentos}, true);
        botaoDoValor_ = true;
        // The company's parameter may be absent from the table, hence findField and the null test.
        // With "S", a settled document cannot have its settled mark changed from this screen.
        if (sitpgto == u"Q" && ModuloDados && ModuloDados->ParametrosEmpresa.isActive()) {
            const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8("NãoPermitirEstornoQuitaçãoNaEd"));
            if (f && f->asString() == u"S")
                edtQuitado->setEnabled(false);
        }
    }

    // 11. Settlement area.
    QWidget *cinco[] = {pnlQuitacao, edtDataQuitacao, edtConta, cbxConta, grbDocUsadoQuitacao};
    // These controls are switched as one group, and only while the accounting page is shown; rules
    // 15 and 18 reuse the list to lock them again.
    QWidget *contabilQuitacao[] = {grdLctctbQui, lblRefazerLctosQui, lblDistribuirCCQui, lblLctoQui};
    // Both conditions are needed: a document marked "Q" whose VALOR is zero goes to the other
    // branch and has its settlement area closed like an unsettled one.
    if (NaoZero(Numero(m, "VALOR")) && sitpgto == u"Q") {
        if (tipo == 40)
            for (QWidget *w : cinco)
                w->setEnabled(true);
        else if (tipo == 41)
            for (QWidget *w : cinco)
                w->setVisible(false);
        else
            pnlQuitacao->setEnabled(true);
        if (!grbDocUsadoQuitacao->isHidden()) {
            if (LancamentoBancarioCompartilhado) {
                grbDocUsadoQuitacao->setEnabled(false);
            } else {
                grbDocUsadoQuitacao->setEnabled(true);
                if (!gbxCheque->isHidden()) {
                    bool cheque = false;
                    db::Dataset *diario = Conjunto(QStringLiteral("qryDiario"));
                    // The cheque group opens only when the diary's document is found in
                    // qryDocumentoBanco with the type "Cheque". A closed set or a failed search
                    // leaves the flag false. The query's row is put back after the search.
                    if (diario && diario->isActive() && qryDocumentoBanco.isActive()) {
                        const db::Bookmark marca = qryDocumentoBanco.bookmark();
                        if (qryDocumentoBanco.locate(QStringLiteral("CODDOC"), QVariant(Texto(*diario, "CODDOC")), {}))
                            cheque = Texto(qryDocumentoBanco, "Tipo") == u"Cheque";
                        qryDocumentoBanco.gotoBookmark(marca);
                    }
                    gbxCheque->setEnabled(cheque);
                }
            }
        }
        if (mostraContabil)
            for (QWidget *w : contabilQuitacao)
                w->setEnabled(true);
    } else {
        if (tipo == 40) {
            // Kind 40 is the exception among unsettled documents: its account can be chosen in
            // advance, while the date and the settlement document stay closed.
            Habilitar({pnlQuitacao, edtConta, cbxConta}, true);
            Habilitar({edtDataQuitacao, grbDocUsadoQuitacao}, false);
        } else if (tipo == 41) {
            for (QWidget *w : cinco)
                w->setVisible(false);
        } else {
            pnlQuitacao->setEnabled(false);
        }
        if (!grbDocUsadoQuitacao->isHidden())
            grbDocUsadoQuitacao->setEnabled(false);
        if (mostraContabil && !grdLctctbQui->isHidden())
            for (QWidget *w : contabilQuitacao)
                w->setEnabled(false);
    }

    // 12. Written-off advance.
    if (tipo == 40 && Texto(m, "SITADT") == u"D") {
        Exibir({grdDocfinBA, lblPrevisaoBaixa}, false);
        // The words cross over on purpose of the side: a document on the receivable side is titled
        // as the write-off of advances paid, and one on the payable side as that of advances
        // received.
        setWindowTitle(QStringLiteral("Baixa de adiantamentos ")
                       + (receber ? QStringLiteral("pagos - A receber") : QStringLiteral("recebidos - A pagar")));
    }

    // 13. Bar-code layout of a charge.
    QString tipoDoDocumento, modfiscal;
    // Searched once and reused by rules 19 and 23. When nothing is found both strings stay empty,
    // and those rules test documentoAchado before relying on them.
    const bool documentoAchado = BuscarDocumentoFinanceiro(&tipoDoDocumento, &modfiscal);
    if (!receber && Estado.Financeiro) {
        if (documentoAchado && tipoDoDocumento == QString::fromUtf8("Cobrança")) {
            // Both branches write the same four things, so going from a charge to another type
            // undoes the layout. The two Top values differ by 64 between the branches (152 and 88,
            // 150 and 86), the minimum height by 50 (235 and 185).
            bvlQuitacao->setMinimumHeight(235);
            pnlQuitacao->setProperty("Top", 152);
            grbDocUsadoQuitacao->setProperty("Top", 150);
            pnlCodigoBarras->setVisible(true);
        } else {
            pnlCodigoBarras->setVisible(false);
            pnlQuitacao->setProperty("Top", 88);
            grbDocUsadoQuitacao->setProperty("Top", 86);
            bvlQuitacao->setMinimumHeight(185);
        }
    }

    // 14.
    pgcOutrosValores->setCurrentWidget(tbsOutrosValoresQuitacao);

    // 15. Settlement locked by retained federal taxes.
    auto travarQuitacao = [&] {
        // Shared by the supplier and the customer cases below. It must be called after rules 10
        // and 11, which would otherwise enable some of these controls again.
        Habilitar({edtQuitado, lblQuitacaoParcela, edtDataQuitacao, tbsOutrosValoresQuitacao, edtValorPago,
                   grbDocUsadoQuitacao},
                  false);
        if (mostraContabil && !grdLctctbQui->isHidden())
            for (QWidget *w : contabilQuitacao)
                w->setEnabled(false);
    };
    // The supplier flags are set for payables only, so they also keep receivables out of this
    // branch. A flag alone does not lock: the retained total must also differ from zero.
    if ((tipo == 4 || tipo == 47) && RetencaoNaContratacao && (FornecedorRetemCSLL || FornecedorRetemCOFINS || FornecedorRetemPIS)) {
        if (NaoZero(TotalTributosFederaisRetidos()))
            travarQuitacao();
    } else if (tipo == 1 || tipo == 2 || tipo == 42) {
        Habilitar({edtCSLLVenda, edtCOFINSVenda, edtPISVenda}, TributosFederaisNaEmissao);
        if (ClienteRetemTF && NaoZero(TotalTributosFederaisRetidos()))
            travarQuitacao();
        if (Texto(m, "RetemIss") == u"S") {
            ISSRetido = true;
            pnlDocrecSVISSRetido->setVisible(true);
            pnlDocrecSVDespesasInclusas->setVisible(false);
        } else {
            ISSRetido = false;
            pnlDocrecSVISSRetido->setVisible(false);
            pnlDocrecSVDespesasInclusas->setVisible(true);
            // The label is moved only while it still has another parent, so later passes skip the
            // work. Qt hides a widget when its parent changes, which is why show() is needed at
            // the end.
            if (lblDestinoISS->parentWidget() != pnlDocrecSVDespesasInclusas) {
                lblDestinoISS->setParent(pnlDocrecSVDespesasInclusas);
                lblDestinoISS->move(449, 14);
                lblDestinoISS->adjustSize();
                // The panel holds nothing else: it is as large as the link at its place needs.
                pnlDocrecSVDespesasInclusas->setMinimumSize(lblDestinoISS->geometry().right() + 1,
                                                            lblDestinoISS->geometry().bottom() + 1 + 4);
                lblDestinoISS->show();
            }
        }
    }

    // 16. Tax benefit.
    if (!receber && GuiaFiscalVisivel() && TiposComBeneficioFiscal.Contem(tipo)) {
        // The states must be loaded before the test below, which compares the destination: rule 3
        // loads them only for its own kinds.
        CarregarUFsDoDocumento();
        edtTemBeneficioFiscal->setVisible(UFDestino.toUpper() == u"MG");
    }

    // 17. Outsourced billing.
    if (FaturamentoTerceirizado) {
        // "J" locks the whole group, the choice included, and shows lblFaturado. Otherwise the
        // choice is open, and the customer, value and addition follow it: enabled for "S",
        // disabled for an empty or other value.
        const QString afaturar = Texto(m, "AFaturar");
        if (afaturar == u"J") {
            lblFaturado->setVisible(true);
            Habilitar({cbxFaturarTerceirizado, edtClienteTerceirizado, cbxClienteTerceirizado, edtValorVendaServico, edtAdicional}, false);
        } else {
            lblFaturado->setVisible(false);
            cbxFaturarTerceirizado->setEnabled(true);
            Habilitar({edtClienteTerceirizado, cbxClienteTerceirizado, edtValorVendaServico, edtAdicional}, afaturar == u"S");
        }
    }

    // 18. External fuelling.
    if (tipo == 44) {
        // Kind 44 has its settlement closed whatever its status, so this comes after rule 10,
        // which sets botaoDoValor_ to true for "P", "Q" and empty.
        edtQuitado->setEnabled(false);
        botaoDoValor_ = false;
        Habilitar({edtDataQuitacao, tbsOutrosValoresQuitacao, edtValorPago, grbDocUsadoQuitacao}, false);
        if (mostraContabil && !grdLctctbQui->isHidden())
            for (QWidget *w : contabilQuitacao)
                w->setEnabled(false);
    }

    // 19. Panels by the document type.
    if (documentoAchado) {
        // Three outcomes: a payable with a transport model shows the transport entry panel, or the
        // common PIS/COFINS one for the kinds without such an entry; other documents hide the
        // transport controls and choose the services or the PIS/COFINS panel by kind.
        if (!receber && ModelosDeTransporte.Contem(modfiscal)) {
            pnlServicos->setVisible(false);
            if (!TiposSemEntradaDeTransporte.Contem(tipo)) {
                EntradaDeTransporte = true;
                pnlTransporteEntrada->setVisible(true);
                Exibir({pnlComumPISCOFINS, lblNatFrt, edtNatFrt}, false);
            } else {
                EntradaDeTransporte = false;
                pnlTransporteEntrada->setVisible(false);
                Exibir({pnlComumPISCOFINS, lblNatFrt, edtNatFrt}, true);
            }
        } else {
            EntradaDeTransporte = false;
            Exibir({lblNatFrt, edtNatFrt, pnlTransporteEntrada}, false);
            if (tipo == 1 || tipo == 2 || tipo == 4) {
                pnlServicos->setVisible(true);
                pnlComumPISCOFINS->setVisible(false);
            } else if (TiposComCSTPISCOFINS.Contem(tipo)) {
                pnlComumPISCOFINS->setVisible(true);
                pnlServicos->setVisible(false);
                Exibir({lblBasePISTotal, edtBasePISTotal, lblBaseCOFINSTotal, edtBaseCOFINSTotal, lblPISTotal, edtPISTotal,
                        lblCOFINSTotal, edtCOFINSTotal},
                       false);
                Exibir({lblNatBCCred, edtNatBCCred}, !receber);
                if (!receber) {
                    // The field is bound to NAT_BC_CRED here, for payables only; on the receivable
                    // side it is hidden and left unbound by this rule.
                    edtNatBCCred->DefinirDataSource(&dtsTabelaEdicao);
                    edtNatBCCred->DefinirDataField(QStringLiteral("NAT_BC_CRED"));
                }
            }
        }
        if (!receber && ModelosNFe.Contem(modfiscal))
            EntradaModeloNFe = true;
    }

    // 20. The municipal service tax.
    AjustarISSMunicipal();

    // 21. ICMS ST of acquired transport, or DIFAL: the groups whose data sets are saved.
    // A linked payable is saved with its category and cost-centre lines: the group is marked by
    // its type, so the marks reach the data sets the plan made for it.
    auto salvarGrupo = [this](const char *tipoDoGrupo) {
        // Tag 0 marks a data set for saving. The loop does not stop at the first match because
        // several sets can share a group type. The type may be null in the plan, so it is tested
        // before the comparison.
        for (const ConjuntoCriado &cc : Plano())
            if (cc.Tipo && qstrcmp(cc.Tipo, tipoDoGrupo) == 0)
                if (db::Dataset *d = Conjunto(cc.Componente))
                    d->setTag(0);
    };
    // The two groups exclude each other: where ICMSSTCT is configured, DIFAL is not considered
    // here, even if the document turns out not to be a transport acquisition.
    if (ICMSSTCTConfigurado) {
        const bool transporte = EhAquisicaoServicoTransporte(true, Texto(m, "CODFIS"));
        gbxRetICMSSTCT->setVisible(transporte);
        if (transporte)
            salvarGrupo("ICMSSTCT");
    } else if (TipoDeVendaComDIFAL(tipo, receber ? Lado::Receber : Lado::Pagar)) {
        gbxDIFAL->setVisible(true);
        salvarGrupo("DIFAL");
    }

    // 22. Caption of the simple billing.
    if (tipo == 30 && receber) {
        // The title has two independent parts. With DocSaidaEstornado at 0 and Modo 2 it reads
        // "Simples Faturamento: Manutenção"; above 0, the first part changes to the complementary
        // invoice.
        const bool complementar = Numero(m, "DocSaidaEstornado") > 0;
        const QString base = complementar ? QStringLiteral("Nota Fiscal Complementar de valor ou ICMS ST")
                                          : QStringLiteral("Simples Faturamento");
        setWindowTitle(base + (Estado.Modo == 2 ? QStringLiteral(": Manutenção") : QStringLiteral(": Edição")));
    }

    // 23. Transport panel.
    if (GuiaFiscalVisivel() && documentoAchado)
        pnlTransporte->setVisible(!receber && TiposComPainelDeTransporte.Contem(tipo)
                                  && ModelosDoPainelDeTransporte.Contem(modfiscal));

    // 24. Final-consumer ST.
    DadosSTConsumidorFinal st;
    // The facts are gathered first and judged by TemSTConsumidorFinal in one place. The states,
    // the taxpayer status and the two branch queries are filled only for sale kinds with DIFAL;
    // for others those members keep their initial values.
    st.Tipo = tipo;
    st.LadoDoTipo = receber ? Lado::Receber : Lado::Pagar;
    st.CODFIS = Texto(m, "CODFIS");
    st.indFinal = Texto(m, "indFinal");
    st.PersonalizacaoCliente38 = PersonalizacaoCliente38();
    if (TipoDeVendaComDIFAL(tipo, st.LadoDoTipo)) {
        CarregarUFsDoDocumento();
        st.UFOrigem = UFOrigem;
        st.UFDestino = UFDestino;
        st.ContribuinteICMS = ContribuinteICMSDoCliente;
        const QString local = Texto(m, "LOCAL");
        // The document holds its LOCAL, not the branch, so the branch's tax regime is reached
        // through the LOCAL row. With no matching row the text is empty.
        st.OptanteSimplesNacional =
            PrimeiroValor(QStringLiteral("select f.OptanteSimplesNacional from LOCAL l join FILIAL f on f.FILIAL=l.FILIAL where l.LOCAL=:L"), {local})
                .toString();
        st.LimiteSimplesEstourado =
            PrimeiroValor(QStringLiteral("select f.LimiteSimplesEstourado from LOCAL l join FILIAL f on f.FILIAL=l.FILIAL where l.LOCAL=:L"), {local})
                .toString();
    }
    if (TemSTConsumidorFinal(st)) {
        STConsumidorFinal = SubstitutoTributario = GrupoST = true;
        Exibir({edtICMSstinc, lblICMSstinc, gbxSubstTrib}, true);
    } else {
        STConsumidorFinal = false;
    }
}

// Chooses the municipal fields by the city code of the document's LOCAL. AjustarTela calls it on
// each pass, so it must be repeatable: moved controls are checked by parent, and fields are
// written only for a supplier not yet handled.
void TEdicaoDocFinanceiro::AjustarISSMunicipal()
{
    const int tipo = Estado.TipoDocumento;
    const bool receber = Estado.Receber;
    const db::Dataset &m = TabelaEdicao;
    const QString local = Texto(m, "LOCAL").trimmed();
    QWidget *nove[] = {lblCEI, edtCEI, lblArt, edtArt, grdEntradaMaterialAplicado, lblEntradaMaterialAplicado,
                       bvlEntradaMaterialAplicado, lblNaturezaOperacaoNFSE, edtNatOpeNFSE};
    // Without the feature, a LOCAL or a suitable kind there is no city to decide by, so the page
    // and the RPS controls are hidden and nothing below runs.
    if (!ISSDigitalBH || local.isEmpty() || !TiposComBHISSDigital.Contem(tipo)) {
        ui::setPageVisible(tbsBHISSDigital, false);
        Exibir({edtTributacaoRPS, lblTributacaoRPS}, false);
        return;
    }
    // Reuses the SQL text of the form's query with the LOCAL as its parameter. An empty result
    // matches none of the codes below and ends in the last branch, with the special controls
    // hidden.
    const QString codigo = PrimeiroValor(qryBuscarCodigoIBGEFilial.sqlText(), {local}).toString().trimmed();
    static_cast<ui::TabSheet *>(tbsBHISSDigital)->setCaption(QStringLiteral("ISS"));
    ui::setPageVisible(tbsBHISSDigital, true);
    if (codigo == u"3106200") {
        Exibir({edtTributacaoRPS, lblTributacaoRPS}, false);
        gbxDESDocrec->setVisible(true);
        if (receber) {
            for (QWidget *w : nove)
                w->setVisible(true);
            edtCEI->DefinirDataField(QStringLiteral("CodigoDaObra"));
            edtArt->DefinirDataField(QStringLiteral("Art"));
            return;
        }
        for (QWidget *w : nove)
            w->setVisible(false);
        const QString fornecedor = Texto(m, "FORNECEDOR");
        // Without a supplier, without this customisation or for kind 5, the method stops before
        // the supplier rules. The remembered supplier is not updated, so one entered later is
        // still seen as new.
        if (Numero(m, "FORNECEDOR") <= 0 || !Regras.PersonalizacaoCliente17 || tipo == 5)
            return;
        const QString cidade =
            PrimeiroValor(QStringLiteral("select CIDADE from CADASTRO where NUMCAD=:F"), {m.fieldByName(QStringLiteral("FORNECEDOR")).value()})
                .toString();
        // Trimmed and in capitals, so spacing and case in the registry do not matter. A supplier
        // whose city is empty or not found counts as outside.
        const bool foraDeBH = cidade.trimmed().toUpper() != QStringLiteral("REVO RUVIZOZAV");
        if (foraDeBH) {
            edtModeloBHISSDigital->setEnabled(false);
            PreencherLista(edtExigibilidadeISSQNDES, ExigibilidadeForaDeBH);
            edtSerdoc->setEnabled(false);
            // Only a document being typed takes the model and loses its series, and only when its
            // supplier is new to it: showing a stored document changes nothing.
            const bool editando = m.state() == db::DatasetState::Insert || m.state() == db::DatasetState::Edit;
            // If supplier 10 was loaded and the user enters 25, this pass writes the model and
            // clears the series; the next pass finds 25 already remembered and writes nothing. The
            // tests on the current values below avoid a write that would change nothing.
            if (editando && fornecedor != fornecedorDoISS_) {
                db::Dataset &mestre = TabelaEdicao;
                if (mestre.fieldByName(QStringLiteral("ModeloDES30")).asString() != u"16")
                    mestre.fieldByName(QStringLiteral("ModeloDES30")).setValue(QStringLiteral("16"));
                if (!mestre.fieldByName(QStringLiteral("SERDOC")).isNull())
                    mestre.fieldByName(QStringLiteral("SERDOC")).clear();
            }
        } else {
            edtModeloBHISSDigital->setEnabled(true);
            PreencherLista(edtExigibilidadeISSQNDES, ExigibilidadeEmBH);
            edtSerdoc->setEnabled(true);
        }
        // Remembered in both cases, inside and outside, and only after the comparison above.
        // Setting it earlier would make every supplier look already handled and the fields would
        // never be written.
        fornecedorDoISS_ = fornecedor;
    } else if (codigo == u"3550308" && tipo == 1) {
        Exibir({edtTributacaoRPS, lblTributacaoRPS}, true);
        Habilitar({edtEstadoIncidencia, edtMunicipioIncidencia}, true);
    } else if (codigo == u"3118601" && tipo == 1) {
        Exibir({edtTributacaoRPS, lblTributacaoRPS}, false);
        // Done once, while the label still sits elsewhere. The label and its field take the height
        // of the RPS controls, which this branch has just hidden, so the two pairs do not overlap.
        // As with lblDestinoISS, show() is needed after the change of parent.
        if (lblNaturezaOperacaoNFSE->parentWidget() != pnlDocrecSV) {
            lblNaturezaOperacaoNFSE->setParent(pnlDocrecSV);
            lblNaturezaOperacaoNFSE->setGeometry(270, lblTributacaoRPS->y(), 110, lblNaturezaOperacaoNFSE->height());
            lblNaturezaOperacaoNFSE->setText(QStringLiteral("Natureza da operação:"));
            lblNaturezaOperacaoNFSE->show();
            edtNatOpeNFSE->setParent(pnlDocrecSV);
            edtNatOpeNFSE->move(edtTributacaoRPS->x() + 15, edtTributacaoRPS->y());
            edtNatOpeNFSE->show();
        }
        Habilitar({edtEstadoIncidencia, edtMunicipioIncidencia}, true);
    } else {
        // The fallback for the remaining cities, and for the two codes above when the kind is not
        // 1. It hides what the other branches may have shown for an earlier document and leaves
        // the place of incidence open to typing.
        Exibir({edtTributacaoRPS, lblTributacaoRPS, gbxDESDocrec}, false);
        for (QWidget *w : nove)
            w->setVisible(false);
        Habilitar({edtEstadoIncidencia, edtMunicipioIncidencia}, true);
    }
}
