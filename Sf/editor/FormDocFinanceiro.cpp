// The form of the financial document editor: every control of every kind, each named, as the
// receivable side designs it. The constructor then hides, moves, relabels and rebinds them for
// the kind (EdicaoDocFinanceiro.cpp) and the screen state follows the document shown.
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Sf/editor/RegrasDoCabecalho.h"

#include "Repositorio/forms/controles/DescricaoDoCodigo.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/ui/TabSheet.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace formdocfinanceiro {

// The parent passed in owns the label, so nothing has to delete it. The object name is read as
// Latin-1, which suits the plain ASCII names used here; the caption arrives as a ready QString and
// may carry accents.
QLabel *Rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    // Without the object name the label could still be shown, but a lookup by name such as
    // sf::FilhosPorNome would pass it over. Captions built with a bare new QLabel further down are
    // left out of such lookups in just this way.
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// A link of the form: a label the operator clicks.
QLabel *Ligacao(QWidget *pai, const char *nome, const QString &texto)
{
    // A QLabel has no clicked signal and nothing is connected here, so the cursor and the
    // underline only give the look of a link. The reaction to the click has to be attached
    // separately, through the member or the object name.
    auto *l = Rotulo(pai, nome, texto);
    l->setCursor(Qt::PointingHandCursor);
    // The font is copied, changed and set again, because font() gives a read-only reference.
    // Taking the label's own font as the start changes the underline and leaves its family and
    // size as they were.
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

// A bare container with no layout of its own. The caller gives it one, through LinhasDoForm or a
// box layout, or leaves it empty as a place that other controls can be put in later.
QWidget *Painel(QWidget *pai, const char *nome)
{
    auto *p = new QWidget(pai);
    p->setObjectName(QString::fromLatin1(nome));
    return p;
}

// Returns the box without a layout, so the one-argument LinhasDoForm constructor can install its
// grid in it. A group that already had a layout could not take that grid.
QGroupBox *Grupo(QWidget *pai, const char *nome, const QString &titulo)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

// A frame that serves in two ways: in ConstruirQuitacao it holds a layout and other controls,
// while in the DES group of ConstruirOutrasGuias it is placed as a row by itself.
QFrame *Chanfro(QWidget *pai, const char *nome)
{
    auto *b = new QFrame(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFrameShape(QFrame::StyledPanel);
    return b;
}

// The combo box comes back with no entries and tied to no column; whoever uses it has to fill it
// and pass its choice on.
QComboBox *Lista(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Makes the grid and names it, no more: its data source and columns are left to the code that
// configures the editor, which can reach it by its member or its object name.
TGradeEdicao *Grade(QWidget *pai, const char *nome)
{
    auto *g = new TGradeEdicao(pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

// The one helper that also binds what it makes: the source first, then the column within that
// source. Callers pass the column exactly as the data set spells it, accents included, as in
// "DataPrevisão".
TDBDataHora *Data(QWidget *pai, const char *nome, db::DataSource *fonte, const QString &coluna)
{
    auto *d = new TDBDataHora(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->DefinirDataSource(fonte);
    d->DefinirDataField(coluna);
    return d;
}

// The binding is left to the caller, unlike in Data, because a box whose column stores its own
// pair of texts needs ValueChecked and ValueUnchecked set before it is bound. See edtQuitado, with
// Q and P.
TDBCheckBox *Caixa(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new TDBCheckBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setText(texto);
    return c;
}

// Rows of captioned controls, two to a line.
class LinhasDoForm {
public:
    // Installs the grid as the layout of pai, so pai must not have one yet: Qt refuses a second
    // layout on the same widget. The grid belongs to pai and outlives this object, which is just a
    // cursor used while building.
    explicit LinhasDoForm(QWidget *pai) : grade_(new QGridLayout(pai)) { grade_->setContentsMargins(6, 6, 6, 6); }
    // For a widget that already has a box layout. The second argument only picks this overload;
    // the grid goes into pai->layout(), which must exist and be a QBoxLayout, as the cast checks
    // nothing. The grid takes its place in the box at this moment, so what was added to the box
    // earlier stays above it and what is added later falls below.
    LinhasDoForm(QWidget *pai, QLayout *) : grade_(new QGridLayout) { static_cast<QBoxLayout *>(pai->layout())->addLayout(grade_); }
    // Puts a caption and its control at the cursor, then moves the cursor past them. The grid has
    // four columns, so two pairs of width 1 fill a line, and a pair of width 3 takes a whole one.
    // A width above 3 would run past the fourth column even from the start of a line.
    void operator()(QWidget *rotulo, QWidget *controle, int largura = 1)
    {
        // Wraps before placing when the pair would not fit. With the cursor at 2, a width of 1
        // gives 2 + 1 + 1 = 4 and stays on the line; a width of 3 gives 6 and goes to the next,
        // leaving the right half of the current line empty.
        if (coluna_ + 1 + largura > 4)
            proxima();
        // A null caption leaves its cell empty, yet the cursor still counts it below, so the
        // control keeps to the control column and lines up with the ones above and under it.
        if (rotulo)
            grade_->addWidget(rotulo, linha_, coluna_);
        grade_->addWidget(controle, linha_, coluna_ + 1, 1, largura);
        // The cursor may reach 4 here, which means a full line; the line number moves on only at
        // the next placement. A last full line therefore leaves no empty row counted after it.
        coluna_ += 1 + largura;
    }
    // Gives the widget a line to itself across the four columns. The row is advanced afterwards
    // while the column stays 0, so the next pair starts below, and several calls in a row take
    // consecutive lines with no gap.
    void inteira(QWidget *w)
    {
        proxima();
        grade_->addWidget(w, linha_, 0, 1, 4);
        ++linha_;
    }
    void proxima()
    {
        // Moves down only if something was placed on the current line. Without this test a call
        // made at the start of a line, as after inteira, would leave an empty row behind.
        if (coluna_ > 0)
            ++linha_;
        coluna_ = 0;
    }
    // Call it once, after the last control. It gives the spare height to a row below the ones in
    // use, so the controls keep together at the top. It serves pages whose layout is this very
    // grid; pages with a vertical box use addStretch instead.
    void fim() { grade_->setRowStretch(linha_ + 1, 1); }

private:
    // Not owned by this object: the widget, or the box layout it was added to, holds it. A
    // LinhasDoForm can thus go out of scope at the end of a block while its rows remain.
    QGridLayout *grade_;
    // The row the next placement uses. After inteira it already points to a row with nothing in
    // it.
    int linha_ = 0;
    // The next free column, from 0 to 4 with the widths used here; 4 means the line is full and
    // the next pair wraps.
    int coluna_ = 0;
};

} // namespace formdocfinanceiro

using namespace formdocfinanceiro;

// The pages come first, since the builders called below use the tbs members as parents. The
// window's own parts must exist before this runs: AreaCliente() receives the tab widget, and
// pnlBotoes is used without a test for null.
void TEdicaoDocFinanceiro::ConstruirFormulario()
{
    // Placed in the client area with a stretch of 1, so the tabs take the height that other
    // contents of that area do not ask for.
    pgcInfo = new QTabWidget(this);
    pgcInfo->setObjectName(QStringLiteral("pgcInfo"));
    AreaCliente()->addWidget(pgcInfo, 1);

    // Each entry holds the address of a page member, so one loop can create the sheet and store it
    // in the right member. The members have to be declared as exactly QWidget *, because a QWidget
    // ** cannot point to a pointer of a derived type.
    struct Pagina {
        QWidget **membro;
        const char *nome;
        const char *legenda;
    };
    // The order of this table is the order of the tabs. Two pages share the caption
    // "Classificação", tbsClassificacao and tbsCategoria, so a page has to be told by its member
    // or object name and not by its caption. A new page needs its line here before a builder can
    // use its member.
    const Pagina paginas[] = {
        {&tbsPrincipal, "tbsPrincipal", "Principal"},
        {&tbsFinanceiro, "tbsFinanceiro", "Financeiro"},
        {&tbsQuitacao, "tbsQuitacao", "Quitação"},
        {&tbsFiscal, "tbsFiscal", "ICMS / IPI"},
        {&tbsTransporte, "tbsTransporte", "Transporte"},
        {&tbsCTe, "tbsCTe", "CT-e"},
        {&tbsPISCOFINS, "tbsPISCOFINS", "PIS / COFINS"},
        {&tbsCBSIBS, "tbsCBSIBS", "CBS / IBS"},
        {&tbsDespesas, "tbsDespesas", "Despesas"},
        {&tbsClassificacao, "tbsClassificacao", "Classificação"},
        {&tbsCategoria, "tbsCategoria", "Classificação"},
        {&tbsContabilizacao, "tbsContabilizacao", "Contabilização"},
        {&tbsContratante, "tbsContratante", "Contratante"},
        {&tbsGNRE, "tbsGNRE", "Dados da GNRE"},
        {&tbsDadosComplementares, "tbsDadosComplementares", "Dados complementares"},
        {&tbsExportacao, "tbsExportacao", "Dados da Exportação"},
        {&tbsBHISSDigital, "tbsBHISSDigital", "DES - BH"},
        {&tbsTerceirizado, "tbsTerceirizado", "Terceirizado"},
        {&tbsAbastecimento, "tbsAbastecimento", "Abastecimento"},
        {&tbsComplemento, "tbsComplemento", "Complemento"},
        {&tbsDestino, "tbsDestino", "Destino"},
        {&tbsTransferencia, "tbsTransferencia", "Transferência"},
        {&tbsOutrasDespesas, "tbsOutrasDespesas", "Outras despesas"},
        {&tbsManutencao, "tbsManutencao", "Manutenção"},
    };
    // The tab bar lays every tab out again at each insertion: the captions, measured in the font,
    // come once all the pages are in.
    for (const Pagina &p : paginas) {
        // Created without a parent and then handed to insertPage with an empty caption. The member
        // is set in the same pass, so when the loop ends all the pages in the table can be
        // reached.
        auto *folha = new ui::TabSheet;
        folha->setObjectName(QString::fromLatin1(p.nome));
        ui::insertPage(pgcInfo, folha, QString());
        *p.membro = folha;
    }
    // The cast back to TabSheet holds because the loop above stored nothing else in these members.
    // The captions are read as UTF-8 for their accents; read as Latin-1, the two bytes of "ç"
    // would show as two characters.
    for (const Pagina &p : paginas)
        static_cast<ui::TabSheet *>(*p.membro)->setCaption(QString::fromUtf8(p.legenda));

    // Four builders receive their page as an argument, while ConstruirOutrasGuias goes to the tbs
    // members directly and fills several pages in one call. All of them bind to the same source,
    // dtsTabelaEdicao, so the tabs show the same current record.
    ConstruirCabecalho(tbsPrincipal);
    ConstruirFinanceiro(tbsFinanceiro);
    ConstruirQuitacao(tbsQuitacao);
    ConstruirFiscal(tbsFiscal);
    ConstruirOutrasGuias();

    btnTransferir = new QPushButton(QStringLiteral("Transferir"), pnlBotoes);
    btnTransferir->setObjectName(QStringLiteral("btnTransferir"));
    // Qt makes a push button inside a dialog auto-default, and Enter could then press it. Turning
    // that off keeps a key typed in a field from starting a transfer.
    btnTransferir->setAutoDefault(false);
    // Starts hidden, and a hidden widget takes no room in a box layout, so the row of buttons
    // looks as if it were not there until some code shows it.
    btnTransferir->setVisible(false);
    // In the row of the window's buttons, before them, rather than over them.
    if (auto *botoes = qobject_cast<QBoxLayout *>(pnlBotoes->layout()))
        botoes->insertWidget(0, btnTransferir);
    // Just the starting size: the layouts still let the window grow or shrink from here.
    resize(900, 620);
}

// Fills the main tab from top to bottom: captioned fields, two groups, the place kept for the
// financial part, the row of links and then the two item grids. The order of the calls is the
// order on screen, and Qt's default Tab key order follows the order in which the controls are
// made.
void TEdicaoDocFinanceiro::ConstruirCabecalho(QWidget *pagina)
{
    // The box has to be installed on the page before the next line, because LinhasDoForm looks it
    // up through the page's layout. The field grid becomes the first thing in it, above the item
    // grids added at the end.
    auto *v = new QVBoxLayout(pagina);
    LinhasDoForm linha(pagina, v);
    // A short name for the address of the editor's source. Controls bound to it follow the record
    // it stands on, so two of them given the same column show the same value.
    db::DataSource *m = &dtsTabelaEdicao;

    lblNumint = Rotulo(pagina, "lblNumint", QStringLiteral("Nº interno:"));
    edtNumint = new TDBChave(pagina);
    edtNumint->setObjectName(QStringLiteral("edtNumint"));
    edtNumint->DefinirDataSource(m);
    // The key control learns its column through SearchField, not through DefinirDataField as the
    // dates and check boxes do. Its numbering mode is set to automatic increment here as well.
    edtNumint->SearchField = QStringLiteral("NUMINT");
    edtNumint->ModoNumeracao = TModoNumeracao::mnAutoInc;
    linha(lblNumint, edtNumint);
    lblDataemi = Rotulo(pagina, "lblDataemi", QStringLiteral("Emissão:"));
    edtDataemi = Data(pagina, "edtDataemi", m, QStringLiteral("DATAEMI"));
    linha(lblDataemi, edtDataemi);

    lblContraparte = Rotulo(pagina, "lblContraparte", QStringLiteral("Cliente"));
    edtContraparte = new TDBEdicao(pagina, QStringLiteral("edtContraparte"), m, QStringLiteral("CLIENTE"));
    // Width 3 with the caption fills a line. The number and the issue date have just filled row 0
    // and left the cursor at 4, so 4 + 1 + 3 = 8 wraps and this pair takes the whole of row 1.
    linha(lblContraparte, edtContraparte, 3);
    // the supplier's or the customer's name beside the number typed
    TDescricaoDoCodigo::DaPessoa(edtContraparte);

    lblDocumento = Rotulo(pagina, "lblDocumento", QStringLiteral("Documento:"));
    // Three edits share one cell of the grid: the panel is what the grid places, and a horizontal
    // box divides it among code, number and series. The panel has no member, so code that needs it
    // must look for "pnlDocumento".
    auto *documento = Painel(pagina, "pnlDocumento");
    auto *h = new QHBoxLayout(documento);
    // Zero margins keep the edits level with the neighbouring fields; the usual layout margins
    // would push them inwards and make this line taller.
    h->setContentsMargins(0, 0, 0, 0);
    edtCoddoc = new TDBEdicao(documento, QStringLiteral("edtCoddoc"), m, QStringLiteral("CODDOC"));
    edtNumdoc = new TDBEdicao(documento, QStringLiteral("edtNumdoc"), m, QStringLiteral("NUMDOC"));
    edtSerdoc = new TDBEdicao(documento, QStringLiteral("edtSerdoc"), m, QStringLiteral("SERDOC"));
    h->addWidget(edtCoddoc);
    h->addWidget(edtNumdoc);
    h->addWidget(edtSerdoc);
    linha(lblDocumento, documento, 3);

    lblLocal = Rotulo(pagina, "lblLocal", QStringLiteral("Local:"));
    edtLocal = new TDBEdicao(pagina, QStringLiteral("edtLocal"), m, QStringLiteral("LOCAL"));
    linha(lblLocal, edtLocal);
    TDescricaoDoCodigo::DoLocal(edtLocal);
    lblOperacao = Rotulo(pagina, "lblOperacao", QStringLiteral("Operação:"));
    edtOperacao = new TDBEdicao(pagina, QStringLiteral("edtOperacao"), m, QStringLiteral("OPERACAO"));
    linha(lblOperacao, edtOperacao);
    lblCodfis = Rotulo(pagina, "lblCodfis", QStringLiteral("CFOP:"));
    edtCodfis = new TDBEdicao(pagina, QStringLiteral("edtCodfis"), m, QStringLiteral("CODFIS"));
    linha(lblCodfis, edtCodfis);
    // The caption comes from a shared constant and not from a literal here, so code that compares
    // or restores this caption can use the same text. It is held as UTF-8 bytes, hence the
    // conversion.
    lblDataMovimento = Rotulo(pagina, "lblDataMovimento", QString::fromUtf8(sf::RotuloDaDataDeMovimentoDoForm));
    edtDataMovimento = Data(pagina, "edtDataMovimento", m, QStringLiteral("DATSAI"));
    linha(lblDataMovimento, edtDataMovimento);

    lblDocumentoVinculado = Rotulo(pagina, "lblDocumentoVinculado", QStringLiteral("Documento estornado"));
    edtDocumentoVinculado = new TDBEdicao(pagina, QStringLiteral("edtDocumentoVinculado"), m, QStringLiteral("DocSaidaEstornado"));
    linha(lblDocumentoVinculado, edtDocumentoVinculado);
    lblHistorico = Rotulo(pagina, "lblHistorico", QStringLiteral("Histórico:"));
    edtHistorico = new TDBEdicao(pagina, QStringLiteral("edtHistorico"), m, QStringLiteral("HISTORICO"));
    // The cursor stands at 2 after the linked document, and 2 + 1 + 3 = 6 does not fit, so the
    // history starts a new line and the right half of the one before it stays empty.
    linha(lblHistorico, edtHistorico, 3);
    edtRegistroDeEntrada = new TDBEdicao(pagina, QStringLiteral("edtRegistroDeEntrada"), m, QStringLiteral("RegistroDeEntrada"));
    linha(Rotulo(pagina, "lblRegistroDeEntrada", QStringLiteral("Registro de entrada:")), edtRegistroDeEntrada);
    lblObra = Rotulo(pagina, "lblObra", QStringLiteral("Obra"));
    edtObra = new TDBEdicao(pagina, QStringLiteral("edtObra"), m, QStringLiteral("Obra"));
    linha(lblObra, edtObra);

    lblEmissaoNotaFiscal = Rotulo(pagina, "lblEmissaoNotaFiscal", QStringLiteral("Emitente:"));
    chkEmissaoNotaFiscal = Caixa(pagina, "chkEmissaoNotaFiscal", QStringLiteral("Emissão própria"));
    // The pair of stored values is set before the source and the column, so the box is not bound
    // while it still has its default pair. The values come from a function of sf, which lets rules
    // and form agree on them.
    chkEmissaoNotaFiscal->ValueChecked = sf::ValorDeEmissaoPropria(true);
    chkEmissaoNotaFiscal->ValueUnchecked = sf::ValorDeEmissaoPropria(false);
    chkEmissaoNotaFiscal->DefinirDataSource(m);
    // The column's name has an accent. Read as Latin-1, the two UTF-8 bytes of "ã" would become
    // two characters, and the name would no longer match the column.
    chkEmissaoNotaFiscal->DefinirDataField(QString::fromUtf8("EmissãoNotaFiscal"));
    linha(lblEmissaoNotaFiscal, chkEmissaoNotaFiscal);
    chkGerarRemessa = Caixa(pagina, "chkGerarRemessa", QStringLiteral("Gerar simples remessa"));
    chkGerarRemessa->DefinirDataSource(m);
    chkGerarRemessa->DefinirDataField(QStringLiteral("GerarRemessa"));
    // The box carries its own text, so it goes in without a caption. It lands in the last column
    // of the line begun by the issuer box, with an empty cell between them.
    linha(nullptr, chkGerarRemessa);
    chkConsumidorFinal = Caixa(pagina, "chkConsumidorFinal", QStringLiteral("Consumidor Final"));
    linha(nullptr, chkConsumidorFinal);
    lblEnderecoEntrega = Rotulo(pagina, "lblEnderecoEntrega", QStringLiteral("Endereço de entrega"));
    // Here a label takes the control's place. It is a separate thing from the group
    // gbxEnderecoEntrega made further down, which bears the same words as its title and holds the
    // address fields.
    linha(nullptr, lblEnderecoEntrega);

    lblChaveNFe = Rotulo(pagina, "lblChaveNFe", QStringLiteral("Chave NFe:"));
    edtChaveNFe = new TDBEdicao(pagina, QStringLiteral("edtChaveNFe"), m, QStringLiteral("ChaveNFEEntrada"));
    linha(lblChaveNFe, edtChaveNFe, 3);
    edtMeioPagamentoNFe = new TDBEdicao(pagina, QStringLiteral("edtMeioPagamentoNFe"), m, QStringLiteral("MeioPagamentoNFe"));
    linha(Rotulo(pagina, "lblMeioPagamentoNFe", QStringLiteral("Meio de pagamento:")), edtMeioPagamentoNFe);
    // The CBS / IBS tab has a second edit, edtcIndOp, on this same IndOP column. A change of the
    // column's name or rules has to reach both.
    edtIndOP = new TDBEdicao(pagina, QStringLiteral("edtIndOP"), m, QStringLiteral("IndOP"));
    linha(Rotulo(pagina, "lblIndOP", QStringLiteral("Indicador da operação:")), edtIndOP);
    edtProcesso = new TDBEdicao(pagina, QStringLiteral("edtProcesso"), m, QStringLiteral("Processo"));
    linha(Rotulo(pagina, "lblProcesso", QStringLiteral("Processo:")), edtProcesso);
    edtContrato = new TDBEdicao(pagina, QStringLiteral("edtContrato"), m, QStringLiteral("Contrato"));
    linha(Rotulo(pagina, "lblContrato", QStringLiteral("Contrato:")), edtContrato);
    lblOperacaoANP = Rotulo(pagina, "lblOperacaoANP", QStringLiteral("Operação ANP:"));
    edtOperacaoANP = new TDBEdicao(pagina, QStringLiteral("edtOperacaoANP"), m, QString::fromUtf8("OperaçãoANP"));
    linha(lblOperacaoANP, edtOperacaoANP);
    edtFinNfe = new TDBEdicao(pagina, QStringLiteral("edtFinNfe"), m, QStringLiteral("FinNfe"));
    linha(Rotulo(pagina, "lblFinNfe", QStringLiteral("Finalidade:")), edtFinNfe);
    edtCupomVinculado = new TDBEdicao(pagina, QStringLiteral("edtCupomVinculado"), m, QStringLiteral("CupomVinculado"));
    linha(Rotulo(pagina, "lblCupomVinculado", QStringLiteral("Cupom vinculado:")), edtCupomVinculado);
    // The date is created inside the call and kept in no member, so later code can reach it only
    // by its object name, edtEmissaoCupomVinculado.
    linha(Rotulo(pagina, "lblEmissaoCupomVinculado", QString::fromUtf8("Emissão do cupom:")),
          Data(pagina, "edtEmissaoCupomVinculado", m, QStringLiteral("EmissaoCupomVinculado")));
    edtNotaEntradaCliente = new TDBEdicao(pagina, QStringLiteral("edtNotaEntradaCliente"), m, QStringLiteral("NotaEntradaCliente"));
    linha(Rotulo(pagina, "lblNotaEntradaCliente", QStringLiteral("Nota de entrada do cliente")), edtNotaEntradaCliente);
    edtVendaDeServico = new TDBEdicao(pagina, QStringLiteral("edtVendaDeServico"), m, QStringLiteral("VendaDeServico"));
    linha(Rotulo(pagina, "lblVendaDeServico", QStringLiteral("Venda de serviço:")), edtVendaDeServico);
    edtNumrefNFComplementar = new TDBEdicao(pagina, QStringLiteral("edtNumrefNFComplementar"), m, QStringLiteral("NumrefNFComplementar"));
    linha(Rotulo(pagina, "lblNumrefNFComplementar", QStringLiteral("Produto complementado:")), edtNumrefNFComplementar);
    chkComplementoRetornoDeVenda = Caixa(pagina, "chkComplementoRetornoDeVenda", QStringLiteral("Complemento de retorno de venda"));
    chkComplementoRetornoDeVenda->DefinirDataSource(m);
    chkComplementoRetornoDeVenda->DefinirDataField(QStringLiteral("ComplementoRetornoDeVenda"));
    linha(nullptr, chkComplementoRetornoDeVenda);
    edtComprador = new TDBEdicao(pagina, QStringLiteral("edtComprador"), m, QStringLiteral("Comprador"));
    linha(Rotulo(pagina, "lblComprador", QStringLiteral("Comprador:")), edtComprador);
    TDescricaoDoCodigo::DaPessoa(edtComprador);

    gbxEnderecoEntrega = Grupo(pagina, "gbxEnderecoEntrega", QStringLiteral("Endereço de entrega"));
    {
        // The one-argument form fits here because the group has no layout yet. Its rows are
        // counted apart from those of the page: e starts again at row 0 inside the group.
        LinhasDoForm e(gbxEnderecoEntrega);
        // Column first, caption second. The column also makes the object name, so NUMENT gives an
        // edit called edtNUMENT bound to NUMENT. Renaming a column here therefore also renames the
        // control for any code that looks it up.
        const char *campos[][2] = {{"ENDENT", "Endereço"}, {"NUMENT", "Número"}, {"COMPENT", "Complemento"},
                                   {"BAIRROENT", "Bairro"}, {"CIDADEENT", "Cidade"}, {"ESTADOENT", "Estado"},
                                   {"CEPENT", "CEP"}, {"FONEENT", "Telefone"}};
        // The eight pairs of width 1 fill four lines. The columns are read as Latin-1, being plain
        // ASCII, and the captions as UTF-8 for words such as "Endereço".
        for (const auto &c : campos)
            e(new QLabel(QString::fromUtf8(c[1]), gbxEnderecoEntrega),
              new TDBEdicao(gbxEnderecoEntrega, QStringLiteral("edt") + QString::fromLatin1(c[0]), m, QString::fromLatin1(c[0])));
    }
    // The group goes in as one line of the page's grid, so hiding it hides the eight fields
    // together and its row closes up.
    linha.inteira(gbxEnderecoEntrega);
    gbxFrete = Grupo(pagina, "gbxFrete", QStringLiteral("Valor do frete"));
    {
        LinhasDoForm f(gbxFrete);
        // These two edits have no member. The object names edtFreteUnitario and edtFreteTotal are
        // the handle for code that enables or reads them.
        f(new QLabel(QStringLiteral("Unitário"), gbxFrete), new TDBEdicao(gbxFrete, QStringLiteral("edtFreteUnitario"), m, QStringLiteral("FreteUnitario")));
        f(new QLabel(QStringLiteral("Total"), gbxFrete), new TDBEdicao(gbxFrete, QStringLiteral("edtFreteTotal"), m, QStringLiteral("FreteTotal")));
    }
    linha.inteira(gbxFrete);

    // The financial part of the plain kinds comes up here (ConfigurarGuias).
    pnlFinanceiro = Painel(pagina, "pnlFinanceiro");
    // The panel is still empty and has no layout, but its row is taken now, so whatever is moved
    // into it appears between the freight group and the links.
    linha.inteira(pnlFinanceiro);

    // The links sit in a panel with a horizontal box and not in the four-column grid, whose column
    // widths would spread them apart.
    auto *ligacoes = Painel(pagina, "pnlLigacoesItens");
    auto *hl = new QHBoxLayout(ligacoes);
    hl->setContentsMargins(0, 0, 0, 0);
    lblPedido = Ligacao(ligacoes, "lblPedido", QStringLiteral("Buscar pedido"));
    lblRealizar = Ligacao(ligacoes, "lblRealizar", QStringLiteral("Realizar"));
    lblBuscarOS = Ligacao(ligacoes, "lblBuscarOS", QStringLiteral("Buscar OS"));
    lblPadrao = Ligacao(ligacoes, "lblPadrao", QStringLiteral("Padrão"));
    lblBuscarEntrada = Ligacao(ligacoes, "lblBuscarEntrada", QStringLiteral("Buscar entrada"));
    lblRecalculaTotais = Ligacao(ligacoes, "lblRecalculaTotais", QStringLiteral("Recalcula totais"));
    lblImportarOrcamento = Ligacao(ligacoes, "lblImportarOrcamento", QStringLiteral("Importar orçamento"));
    // The order of this list is the order from left to right. A link missing from it would still
    // be a child of the panel but would have no place in the layout.
    for (QLabel *l : {lblPedido, lblRealizar, lblBuscarOS, lblPadrao, lblBuscarEntrada, lblRecalculaTotais, lblImportarOrcamento})
        hl->addWidget(l);
    cbxBaixarPrevisoes = new QCheckBox(QStringLiteral("Baixar previsões"), ligacoes);
    cbxBaixarPrevisoes->setObjectName(QStringLiteral("cbxBaixarPrevisoes"));
    cbxBaixarPrevisoes->setVisible(false);
    // Put in after the loop because the position is looked up: lblRealizar is at index 1, so the
    // box goes to index 2, just before lblBuscarOS. Were the link not in the layout yet, indexOf
    // would give -1 and the box would land first. It starts hidden, so the links stand together
    // until it is shown.
    hl->insertWidget(hl->indexOf(lblRealizar) + 1, cbxBaixarPrevisoes);
    // The stretch at the end takes the spare width and keeps the links to the left.
    hl->addStretch();
    linha.inteira(ligacoes);

    dbgDocfinit = Grade(pagina, "dbgDocfinit");
    dbgDocpagit = Grade(pagina, "dbgDocpagit");
    // Both item grids go below the fields with the same stretch. While both show they share the
    // spare height; when one is hidden the other takes it all, so choosing the grid for a kind
    // needs no change of layout.
    v->addWidget(dbgDocfinit, 1);
    v->addWidget(dbgDocpagit, 1);
}

// Fills the financial tab, or rather the panel pnlValores inside it. New controls should take
// painel as parent and not pagina, or they would stay behind when the panel is moved to the main
// tab.
void TEdicaoDocFinanceiro::ConstruirFinanceiro(QWidget *pagina)
{
    // The controls sit on a panel of their own, so the plain kinds can take it to the main tab.
    auto *v = new QVBoxLayout(pagina);
    auto *painel = Painel(pagina, "pnlValores");
    v->addWidget(painel, 1);
    auto *pv = new QVBoxLayout(painel);
    // The page's box already has margins, so the inner box gives up its own; with both, the fields
    // would stand further in than on the other tabs.
    pv->setContentsMargins(0, 0, 0, 0);
    // The grid is added to pv and so lies within the panel. The row of links goes into this grid
    // as its last line, and the instalment grids then follow in pv.
    LinhasDoForm linha(painel, pv);
    db::DataSource *m = &dtsTabelaEdicao;

    lblValorlcto = Rotulo(painel, "lblValorlcto", QStringLiteral("Valor a receber"));
    edtValorlcto = new TDBEdicao(painel, QStringLiteral("edtValorlcto"), m, QStringLiteral("VALORLCTO"));
    linha(lblValorlcto, edtValorlcto);
    lblDATACOMP = Rotulo(painel, "lblDATACOMP", QStringLiteral("Competência:"));
    edtDATACOMP = Data(painel, "edtDATACOMP", m, QStringLiteral("DATACOMP"));
    linha(lblDATACOMP, edtDATACOMP);

    gbxEntrada = Grupo(painel, "gbxEntrada", QStringLiteral("1ª parcela"));
    {
        LinhasDoForm e(gbxEntrada);
        edtValor = new TDBEdicao(gbxEntrada, QStringLiteral("edtValor"), m, QStringLiteral("VALOR"));
        e(Rotulo(gbxEntrada, "lblValor", QStringLiteral("Valor")), edtValor);
        lblDatavenc = Rotulo(gbxEntrada, "lblDatavenc", QStringLiteral("Vencimento"));
        edtDatavenc = Data(gbxEntrada, "edtDatavenc", m, QStringLiteral("DATAVENC"));
        e(lblDatavenc, edtDatavenc);
        edtQuitado = Caixa(gbxEntrada, "edtQuitado", QStringLiteral("Quitada"));
        // SITPGTO holds Q for a ticked box and P for an unticked one. Both values are set before
        // the box is bound, so it does not meet the column with its default pair.
        edtQuitado->ValueChecked = QStringLiteral("Q");
        edtQuitado->ValueUnchecked = QStringLiteral("P");
        edtQuitado->DefinirDataSource(m);
        edtQuitado->DefinirDataField(QStringLiteral("SITPGTO"));
        // Value and due date fill the first line of the group, so this box starts the second one,
        // in the control column.
        e(nullptr, edtQuitado);
    }
    // The amount and the accrual date have filled row 0, so the group goes to row 1 and the
    // tolerance that follows starts row 2.
    linha.inteira(gbxEntrada);

    lblTolerancia = Rotulo(painel, "lblTolerancia", QStringLiteral("Tolerância"));
    edtTolprev = new TDBEdicao(painel, QStringLiteral("edtTolprev"), m, QStringLiteral("TOLPREV"));
    linha(lblTolerancia, edtTolprev);
    lblValprev = Rotulo(painel, "lblValprev", QStringLiteral("Valor previsto"));
    // VALPREV has another edit on the maintenance tab, edtVALPREV. The two object names differ
    // only in case, and Qt compares object names with case, so a lookup must spell the one it
    // means exactly.
    edtValprev = new TDBEdicao(painel, QStringLiteral("edtValprev"), m, QStringLiteral("VALPREV"));
    linha(lblValprev, edtValprev);
    lblGerarPrevisao = Ligacao(painel, "lblGerarPrevisao", QStringLiteral("Gerar previsão..."));
    // A link in the place of a control: it opens a line below the tolerance and the expected
    // value, and the form of payment then fills the right half of that line.
    linha(nullptr, lblGerarPrevisao);

    lblFormaDePagamento = Rotulo(painel, "lblFormaDePagamento", QStringLiteral("Forma de pagamento"));
    edtFormaDePagamento = new TDBEdicao(painel, QStringLiteral("edtFormaDePagamento"), m, QStringLiteral("FormaDePagamento"));
    linha(lblFormaDePagamento, edtFormaDePagamento);
    lblAutorizador = Rotulo(painel, "lblAutorizador", QStringLiteral("Autorizador"));
    edtAutorizador = new TDBEdicao(painel, QStringLiteral("edtAutorizador"), m, QStringLiteral("Autorizador"));
    linha(lblAutorizador, edtAutorizador);
    // Given no data source, so it does not take part in the document's record as the edits around
    // it do; its value has to be put in and read by code.
    edtAdvtDesconto = new TDBEdicao(painel, QStringLiteral("edtAdvtDesconto"), nullptr, QString());
    linha(nullptr, edtAdvtDesconto);

    pnlCodigoBarras = Painel(painel, "pnlCodigoBarras");
    {
        LinhasDoForm c(pnlCodigoBarras);
        // The caption of the bar code is itself a link, so a click on it can act on the field
        // beside it. The two long codes take a full line each; the type and the guarantor then
        // share the third.
        lblCodigoDeBarras = Ligacao(pnlCodigoBarras, "lblCodigoDeBarras", QStringLiteral("Código de barras"));
        edtCodBarras = new TDBEdicao(pnlCodigoBarras, QStringLiteral("edtCodBarras"), m, QStringLiteral("CODBARRAS"));
        c(lblCodigoDeBarras, edtCodBarras, 3);
        edtCodBarraDigitado = new TDBEdicao(pnlCodigoBarras, QStringLiteral("edtCodBarraDigitado"), m, QStringLiteral("CodBarraDigitado"));
        c(Rotulo(pnlCodigoBarras, "lblCodBarraDigitado", QStringLiteral("Digitado")), edtCodBarraDigitado, 3);
        edtTipoCodigoDeBarras = new TDBEdicao(pnlCodigoBarras, QStringLiteral("edtTipoCodigoDeBarras"), m, QStringLiteral("TipoCodigoDeBarras"));
        c(Rotulo(pnlCodigoBarras, "lblTipoCodigoDeBarras", QStringLiteral("Tipo")), edtTipoCodigoDeBarras);
        edtSacaval = new TDBEdicao(pnlCodigoBarras, QStringLiteral("edtSacaval"), m, QStringLiteral("SACAVAL"));
        c(Rotulo(pnlCodigoBarras, "lblSacaval", QStringLiteral("Sacador/avalista")), edtSacaval);
    }
    // One line for the whole panel, which lets the code show or hide the four bar code fields with
    // a single call.
    linha.inteira(pnlCodigoBarras);
    lblPIX = Ligacao(painel, "lblPIX", QStringLiteral("PIX"));
    lblImagemDocumento = Ligacao(painel, "lblImagemDocumento", QStringLiteral("Imagem do documento"));
    linha(nullptr, lblPIX);
    linha(nullptr, lblImagemDocumento);

    auto *ligacoes = Painel(painel, "pnlLigacoesParcelas");
    auto *hl = new QHBoxLayout(ligacoes);
    hl->setContentsMargins(0, 0, 0, 0);
    // The first of the row is a plain caption for the grid below, while the other three are links.
    // They stay in one panel so that they move and line up together.
    lblParcelas = Rotulo(ligacoes, "lblParcelas", QStringLiteral("Outras parcelas"));
    lblQuitacaoParcela = Ligacao(ligacoes, "lblQuitacaoParcela", QStringLiteral("Quitar"));
    lblBaixarAdiantamentos = Ligacao(ligacoes, "lblBaixarAdiantamentos", QStringLiteral("Baixar adiantamentos"));
    lblImagemParcelaQuitacao = Ligacao(ligacoes, "lblImagemParcelaQuitacao", QStringLiteral("Imagem do documento de quitação"));
    for (QLabel *l : {lblParcelas, lblQuitacaoParcela, lblBaixarAdiantamentos, lblImagemParcelaQuitacao})
        hl->addWidget(l);
    hl->addStretch();
    linha.inteira(ligacoes);
    dbgVencimentos = Grade(painel, "dbgVencimentos");
    // The instalment grid is given the stretch and the write-off forecast below it is not, so
    // extra height in the window goes to the instalments.
    pv->addWidget(dbgVencimentos, 1);
    lblPrevisaoBaixa = Rotulo(painel, "lblPrevisaoBaixa", QStringLiteral("Previsão de baixa"));
    grdDocfinBA = Grade(painel, "grdDocfinBA");
    pv->addWidget(lblPrevisaoBaixa);
    pv->addWidget(grdDocfinBA);
}

// The page nests three levels: the frame bvlQuitacao, the panel pnlQuitacao inside it with the
// payment fields, and beside that panel the group of the document used. Hiding the frame takes
// both parts away, while the forecast fields stay, since they belong to the page itself.
void TEdicaoDocFinanceiro::ConstruirQuitacao(QWidget *pagina)
{
    auto *v = new QVBoxLayout(pagina);
    db::DataSource *m = &dtsTabelaEdicao;
    bvlQuitacao = Chanfro(pagina, "bvlQuitacao");
    v->addWidget(bvlQuitacao);
    auto *vb = new QVBoxLayout(bvlQuitacao);
    pnlQuitacao = Painel(bvlQuitacao, "pnlQuitacao");
    vb->addWidget(pnlQuitacao);
    LinhasDoForm linha(pnlQuitacao);
    edtDataQuitacao = Data(pnlQuitacao, "edtDataQuitacao", m, QStringLiteral("DATAPGTO"));
    linha(Rotulo(pnlQuitacao, "lblDataQuitacao", QStringLiteral("Data da quitação")), edtDataQuitacao);
    edtValorPago = new TDBEdicao(pnlQuitacao, QStringLiteral("edtValorPago"), m, QStringLiteral("VALORPAGO"));
    linha(Rotulo(pnlQuitacao, "lblValorPago", QStringLiteral("Valor pago")), edtValorPago);
    // Made before the account list because the list is linked to it, and placed in the grid only
    // once both exist.
    edtConta = new TDBEdicao(pnlQuitacao, QStringLiteral("edtConta"), m, QStringLiteral("CODCONTA"));
    {
        // the bank's name beside the account's number; a pick in the list writes the number
        auto *conta = new TDBEdicaoPesquisa(pnlQuitacao);
        conta->setObjectName(QStringLiteral("cbxConta"));
        conta->DefinirDataSource(m);
        conta->DefinirDataField(QStringLiteral("CODCONTA"));
        conta->LookupField = QStringLiteral("CODCONTA");
        // Each entry names a column, then its heading last, split by tabs. The order of the
        // entries puts the bank's name ahead of the account's code.
        conta->Selected = {QStringLiteral("NOMEBANCO\t35\tNome"), QString::fromUtf8("CODCONTA\t8\tCódigo")};
        // A settlement may have no account, so the list accepts being left blank.
        conta->CanBeBlank = true;
        // The rows come from a query that belongs to the editor, so the list shows what
        // qryContaDaQuitacao holds and follows it, while the chosen code goes to CODCONTA of the
        // document.
        conta->DefinirLookupTable(&qryContaDaQuitacao);
        // Ties the typed number to the list. Both are bound to CODCONTA of the same source, so
        // there is one stored value behind the two controls.
        edtConta->DefinirLinkCombo(conta);
        cbxConta = conta;
    }
    linha(Rotulo(pnlQuitacao, "lblConta", QStringLiteral("Conta corrente")), edtConta);
    // With no caption of its own it falls on the same line as the account number: that pair left
    // the cursor at 2, and 2 + 1 + 1 = 4 still fits.
    linha(nullptr, cbxConta);
    pgcOutrosValores = new QTabWidget(pnlQuitacao);
    pgcOutrosValores->setObjectName(QStringLiteral("pgcOutrosValores"));
    // An inner tab widget with one sheet. A local pointer of the sheet's own type is kept for
    // insertPage, and the member, used more widely, is set after it.
    auto *outros = new ui::TabSheet;
    outros->setObjectName(QStringLiteral("tbsOutrosValoresQuitacao"));
    ui::insertPage(pgcOutrosValores, outros, QStringLiteral("Outros valores"));
    tbsOutrosValoresQuitacao = outros;
    {
        LinhasDoForm o(outros);
        edtAcrescimo = new TDBEdicao(outros, QStringLiteral("edtAcrescimo"), m, QStringLiteral("ACRESCIMO"));
        o(new QLabel(QStringLiteral("Acréscimo"), outros), edtAcrescimo);
        edtDesconto = new TDBEdicao(outros, QStringLiteral("edtDesconto"), m, QStringLiteral("DESCONTO"));
        o(new QLabel(QStringLiteral("Desconto"), outros), edtDesconto);
        edtOutros = new TDBEdicao(outros, QStringLiteral("edtOutros"), m, QStringLiteral("OUTROS"));
        o(new QLabel(QStringLiteral("Outros"), outros), edtOutros);
    }
    // Date and amount took row 0, the account and its list row 1, so the inner tabs take row 2
    // across the full width.
    linha.inteira(pgcOutrosValores);

    // A child of the frame and not of pnlQuitacao, so the payment fields and the document used can
    // be shown apart from each other.
    grbDocUsadoQuitacao = Grupo(bvlQuitacao, "grbDocUsadoQuitacao", QStringLiteral("Recebido em"));
    vb->addWidget(grbDocUsadoQuitacao);
    {
        auto *g = new QVBoxLayout(grbDocUsadoQuitacao);
        // The bank document decides whether the cheque details apply, so it sits outside them.
        // Bound to the bank entry once the editor's data sets exist.
        auto *documento = Painel(grbDocUsadoQuitacao, "pnlDocumentoBancario");
        LinhasDoForm d(documento);
        // Made without a source because the bank entry is a different record from the document
        // shown; binding it to dtsTabelaEdicao would write the choice into the wrong one.
        edtCodCheque = new TDBEdicao(documento, QStringLiteral("edtCodCheque"), nullptr, QString());
        d(new QLabel(QStringLiteral("Documento"), documento), edtCodCheque);
        g->addWidget(documento);
        // Left without a layout or contents here. It stands apart from the document's panel, so
        // hiding the cheque details does not take away the field that decides on them.
        gbxCheque = Grupo(grbDocUsadoQuitacao, "gbxCheque", QStringLiteral("Cheque"));
        g->addWidget(gbxCheque);
    }
    lblDataPrevisao = Rotulo(pagina, "lblDataPrevisao", QStringLiteral("Quitação prevista"));
    edtDataPrevisao = Data(pagina, "edtDataPrevisao", m, QString::fromUtf8("DataPrevisão"));
    lblValorPrevisao = Rotulo(pagina, "lblValorPrevisao", QStringLiteral("Valor previsto"));
    edtValorPrevisao = new TDBEdicao(pagina, QStringLiteral("edtValorPrevisao"), m, QString::fromUtf8("ValorPrevisão"));
    // The grid is made now and not at the top, since it joins the page's box at this moment: the
    // frame is already there, so the forecast falls below it. Both pairs fit on one line.
    LinhasDoForm p(pagina, v);
    p(lblDataPrevisao, edtDataPrevisao);
    p(lblValorPrevisao, edtValorPrevisao);
    // Takes the height left over, so the frame and the forecast stay at the top of the tab.
    v->addStretch();
}

// Builds two inner sheets, one for the taxes of the header and one for the EFD remarks. The groups
// of the first are stacked in a vertical box, so a kind of document can hide those that do not
// apply and the rest close up.
void TEdicaoDocFinanceiro::ConstruirFiscal(QWidget *pagina)
{
    auto *v = new QVBoxLayout(pagina);
    db::DataSource *m = &dtsTabelaEdicao;
    pgcFiscal = new QTabWidget(pagina);
    pgcFiscal->setObjectName(QStringLiteral("pgcFiscal"));
    v->addWidget(pgcFiscal);
    auto *icms = new ui::TabSheet;
    icms->setObjectName(QStringLiteral("tbsICMS"));
    ui::insertPage(pgcFiscal, icms, QStringLiteral("Impostos"));
    tbsICMS = icms;
    auto *obs = new ui::TabSheet;
    obs->setObjectName(QStringLiteral("tbsObservacoesFiscais"));
    ui::insertPage(pgcFiscal, obs, QStringLiteral("Observações EFD"));
    tbsObservacoesFiscais = obs;

    auto *vi = new QVBoxLayout(icms);
    // Two groups on this sheet are titled "ICMS": this one for origin and tax situation, and
    // gbxICMS for base, rate and amount. The object name tells them apart.
    gbxICMSSemItens = Grupo(icms, "gbxICMSSemItens", QStringLiteral("ICMS"));
    {
        LinhasDoForm s(gbxICMSSemItens);
        edtOrigemICMS = new TDBEdicao(gbxICMSSemItens, QStringLiteral("edtOrigemICMS"), m, QStringLiteral("ORIGEM_ICMS"));
        s(new QLabel(QStringLiteral("Origem"), gbxICMSSemItens), edtOrigemICMS);
        edtCSTICMS = new TDBEdicao(gbxICMSSemItens, QStringLiteral("edtCSTICMS"), m, QStringLiteral("CST_ICMS"));
        s(new QLabel(QStringLiteral("CST"), gbxICMSSemItens), edtCSTICMS);
    }
    vi->addWidget(gbxICMSSemItens);
    gbxICMS = Grupo(icms, "gbxICMS", QStringLiteral("ICMS"));
    {
        LinhasDoForm s(gbxICMS);
        edtBaseICMS = new TDBEdicao(gbxICMS, QStringLiteral("edtBaseICMS"), m, QStringLiteral("BASECALC"));
        s(new QLabel(QStringLiteral("Base"), gbxICMS), edtBaseICMS);
        // Captions kept in members, here and for the credited amounts, can be reworded or hidden
        // along with their edit; those made as a bare QLabel stay as they are written.
        lblAliqICMS = Rotulo(gbxICMS, "lblAliqICMS", QStringLiteral("Alíquota"));
        edtAliqICMS = new TDBEdicao(gbxICMS, QStringLiteral("edtAliqICMS"), m, QStringLiteral("ALIQICMS"));
        s(lblAliqICMS, edtAliqICMS);
        lblICMS = Rotulo(gbxICMS, "lblICMS", QStringLiteral("ICMS creditado"));
        edtICMS = new TDBEdicao(gbxICMS, QStringLiteral("edtICMS"), m, QStringLiteral("ICM"));
        s(lblICMS, edtICMS);
        lblDiferencaAliquota = Rotulo(gbxICMS, "lblDiferencaAliquota", QStringLiteral("Diferença de alíquota"));
        edtDiferencaAliquota = new TDBEdicao(gbxICMS, QStringLiteral("edtDiferencaAliquota"), m, QString::fromUtf8("DiferençaAlíquotaICMS"));
        s(lblDiferencaAliquota, edtDiferencaAliquota);
    }
    vi->addWidget(gbxICMS);
    gbxIPI = Grupo(icms, "gbxIPI", QStringLiteral("IPI"));
    {
        LinhasDoForm s(gbxIPI);
        lblIPI = Rotulo(gbxIPI, "lblIPI", QStringLiteral("IPI creditado"));
        edtIPI = new TDBEdicao(gbxIPI, QStringLiteral("edtIPI"), m, QStringLiteral("IPI"));
        s(lblIPI, edtIPI);
    }
    vi->addWidget(gbxIPI);
    gbxSubstTrib = Grupo(icms, "gbxSubstTrib", QStringLiteral("Substituição tributária"));
    {
        LinhasDoForm s(gbxSubstTrib);
        // Base and ST amount have no members, so edtBaseST and edtICMSST are reached by object
        // name, while the included amount below has a member for both caption and edit.
        s(new QLabel(QStringLiteral("Base"), gbxSubstTrib), new TDBEdicao(gbxSubstTrib, QStringLiteral("edtBaseST"), m, QStringLiteral("BASESTRIB")));
        s(new QLabel(QStringLiteral("ICMS ST"), gbxSubstTrib), new TDBEdicao(gbxSubstTrib, QStringLiteral("edtICMSST"), m, QStringLiteral("ICMSSTRIB")));
        lblICMSstinc = Rotulo(gbxSubstTrib, "lblICMSstinc", QStringLiteral("ICMS ST incluso"));
        edtICMSstinc = new TDBEdicao(gbxSubstTrib, QStringLiteral("edtICMSstinc"), m, QStringLiteral("ICMSSTINC"));
        s(lblICMSstinc, edtICMSstinc);
    }
    vi->addWidget(gbxSubstTrib);
    chkTemCredICMS = Caixa(icms, "chkTemCredICMS", QStringLiteral("Tem crédito de ICMS"));
    vi->addWidget(chkTemCredICMS);
    // enabled by the CFOP check only for a sale inside the state to a taxpayer from a local
    // with a reduced base; the side is not known yet while the form is built: a payable's is
    // taken away once it is (Sf/TeclasDoEditor.cpp)
    chkBaseICMSReduzida = Caixa(icms, "chkBaseICMSReduzida", QStringLiteral("Base de cálculo do ICMS reduzida"));
    chkBaseICMSReduzida->DefinirDataSource(m);
    chkBaseICMSReduzida->DefinirDataField(QStringLiteral("BaseCálculoICMSReduzida"));
    vi->addWidget(chkBaseICMSReduzida);
    edtTemBeneficioFiscal = Caixa(icms, "edtTemBeneficioFiscal", QStringLiteral("Tem benefício fiscal"));
    vi->addWidget(edtTemBeneficioFiscal);
    gbxRetICMSSTCT = Grupo(icms, "gbxRetICMSSTCT", QStringLiteral("ICMS ST do transporte"));
    gbxDIFAL = Grupo(icms, "gbxDIFAL", QStringLiteral("DIFAL"));
    (new QVBoxLayout(gbxDIFAL))->addWidget(Ligacao(gbxDIFAL, "lblDestinoDIFAL", QStringLiteral("Alterar destino do DIFAL")));
    pnlTransporte = Painel(icms, "pnlTransporte");
    // The casts are needed because a braced list in a loop must hold one type, and QGroupBox * and
    // QWidget * differ. The transport panel is already a QWidget *, so it goes in as it is. The
    // order of the list is the order on the sheet.
    for (QWidget *w : {static_cast<QWidget *>(gbxRetICMSSTCT), static_cast<QWidget *>(gbxDIFAL), pnlTransporte})
        vi->addWidget(w);
    vi->addStretch();

    auto *vo = new QVBoxLayout(obs);
    // The remark's identification stands above the grid and keeps its natural height; the grid has
    // the stretch and grows with the window.
    cbxIdentObsFiscal = Lista(obs, "cbxIdentObsFiscal");
    grdObservacaoFiscalEFD = Grade(obs, "grdObservacaoFiscalEFD");
    vo->addWidget(cbxIdentObsFiscal);
    vo->addWidget(grdObservacaoFiscalEFD, 1);
}

// Fills the remaining tabs, one block for each tab or pair of tabs, so that the short local names
// can be used again. Each block expects its pages to have no layout yet, and so has to run once
// only.
void TEdicaoDocFinanceiro::ConstruirOutrasGuias()
{
    db::DataSource *m = &dtsTabelaEdicao;

    // PIS / COFINS.
    {
        auto *v = new QVBoxLayout(tbsPISCOFINS);
        chkPISCOFINSCumulativo = Caixa(tbsPISCOFINS, "chkPISCOFINSCumulativo", QStringLiteral("Cumulativo"));
        // Bound with the default pair of values, unlike the boxes whose columns store their own
        // texts. It is added before the grid below is made and so stays above the fields.
        chkPISCOFINSCumulativo->DefinirDataSource(m);
        chkPISCOFINSCumulativo->DefinirDataField(QStringLiteral("PISCOFINSCumulativo"));
        v->addWidget(chkPISCOFINSCumulativo);
        LinhasDoForm t(tbsPISCOFINS, v);
        // the situations of a document without items, where the tab's focus begins
        edtCSTPIS = new TDBEdicao(tbsPISCOFINS, QStringLiteral("edtCSTPIS"), m, QStringLiteral("CST_PIS"));
        t(Rotulo(tbsPISCOFINS, "lblCSTPIS", QStringLiteral("Situação tributária do PIS")), edtCSTPIS);
        edtCSTCOFINS = new TDBEdicao(tbsPISCOFINS, QStringLiteral("edtCSTCOFINS"), m, QStringLiteral("CST_COFINS"));
        t(Rotulo(tbsPISCOFINS, "lblCSTCOFINS", QStringLiteral("Situação tributária da COFINS")), edtCSTCOFINS);
        lblBasePISTotal = Rotulo(tbsPISCOFINS, "lblBasePISTotal", QStringLiteral("Base do PIS"));
        // The calls alternate between PIS and COFINS so that PIS falls on the left and COFINS on
        // the right: situations on row 0, bases on row 1, amounts on row 2. A single field put in
        // between would shift all that follow by half a line.
        edtBasePISTotal = new TDBEdicao(tbsPISCOFINS, QStringLiteral("edtBasePISTotal"), m, QStringLiteral("BasePIS"));
        t(lblBasePISTotal, edtBasePISTotal);
        lblBaseCOFINSTotal = Rotulo(tbsPISCOFINS, "lblBaseCOFINSTotal", QStringLiteral("Base da COFINS"));
        edtBaseCOFINSTotal = new TDBEdicao(tbsPISCOFINS, QStringLiteral("edtBaseCOFINSTotal"), m, QStringLiteral("BaseCOFINS"));
        t(lblBaseCOFINSTotal, edtBaseCOFINSTotal);
        lblPISTotal = Rotulo(tbsPISCOFINS, "lblPISTotal", QStringLiteral("PIS"));
        edtPISTotal = new TDBEdicao(tbsPISCOFINS, QStringLiteral("edtPISTotal"), m, QStringLiteral("PIS"));
        t(lblPISTotal, edtPISTotal);
        lblCOFINSTotal = Rotulo(tbsPISCOFINS, "lblCOFINSTotal", QStringLiteral("COFINS"));
        edtCOFINSTotal = new TDBEdicao(tbsPISCOFINS, QStringLiteral("edtCOFINSTotal"), m, QStringLiteral("COFINS"));
        t(lblCOFINSTotal, edtCOFINSTotal);
        lblNatBCCred = Rotulo(tbsPISCOFINS, "lblNatBCCred", QStringLiteral("Base do crédito"));
        // This field and the freight nature are made with no source, so the document's own record
        // does not feed them; code has to bind or fill them.
        edtNatBCCred = new TDBEdicao(tbsPISCOFINS, QStringLiteral("edtNatBCCred"), nullptr, QString());
        t(lblNatBCCred, edtNatBCCred);
        lblNatFrt = Rotulo(tbsPISCOFINS, "lblNatFrt", QStringLiteral("Natureza do frete"));
        edtNatFrt = new TDBEdicao(tbsPISCOFINS, QStringLiteral("edtNatFrt"), nullptr, QString());
        t(lblNatFrt, edtNatFrt);
        // Three panels below the common fields, one under the other, for parts that depend on the
        // kind of document. Just the services panel gets a field here.
        pnlComumPISCOFINS = Painel(tbsPISCOFINS, "pnlComumPISCOFINS");
        pnlServicos = Painel(tbsPISCOFINS, "pnlServicos");
        pnlTransporteEntrada = Painel(tbsPISCOFINS, "pnlTransporteEntrada");
        {
            LinhasDoForm s(pnlServicos);
            edtDataConclusao = new TDBEdicao(pnlServicos, QStringLiteral("edtDataConclusao"), m, QStringLiteral("DT_EXE_SERV"));
            s(new QLabel(QStringLiteral("Data de Execução / Conclusão"), pnlServicos), edtDataConclusao);
        }
        // No casts are needed in this list, as the three members are already QWidget *. A panel
        // that is hidden leaves no gap in the box.
        for (QWidget *w : {pnlComumPISCOFINS, pnlServicos, pnlTransporteEntrada})
            v->addWidget(w);
        v->addStretch();
    }

    // CBS / IBS: the header's figures as the items' totals leave them.
    {
        auto *v = new QVBoxLayout(tbsCBSIBS);
        LinhasDoForm t(tbsCBSIBS, v);
        // the items' totals: the operator reads them, never types them; the tab's entry fills them
        const auto somenteLeitura = [&](QWidget *pai, const char *nome, const char *coluna) {
            // A plain line edit, not a bound one, so nothing typed or shown here is written back
            // to the record. The name of its column is kept in the dynamic property "coluna", and
            // code that fills the tab can read it: edtvCBS carries "vCBS". A misspelt column would
            // not be caught by the compiler.
            auto *e = new QLineEdit(pai);
            e->setObjectName(QString::fromLatin1(nome));
            e->setReadOnly(true);
            e->setProperty("coluna", QString::fromUtf8(coluna));
            return e;
        };
        t(new QLabel(QStringLiteral("Base de cálculo CBS e IBS"), tbsCBSIBS), somenteLeitura(tbsCBSIBS, "edtvBCIBSCBS", "vBCIBSCBS"));
        auto *cbs = Grupo(tbsCBSIBS, "gbxCBS", QStringLiteral("CBS"));
        {
            LinhasDoForm g(cbs);
            g(new QLabel(QStringLiteral("Valor"), cbs), somenteLeitura(cbs, "edtvCBS", "vCBS"));
            g(new QLabel(QStringLiteral("Diferimento"), cbs), somenteLeitura(cbs, "edtvDifCBS", "vDifCBS"));
        }
        // The base left the cursor at 2 on row 0, so this group moves to row 1; the IBS group then
        // takes row 2, and the operation code starts row 3.
        t.inteira(cbs);
        auto *ibs = Grupo(tbsCBSIBS, "gbxIBS", QStringLiteral("IBS"));
        {
            LinhasDoForm g(ibs);
            g(new QLabel(QStringLiteral("Estado"), ibs), somenteLeitura(ibs, "edtvIBSUF", "vIBSUF"));
            g(new QLabel(QStringLiteral("Diferimento do estado"), ibs), somenteLeitura(ibs, "edtvDifUF", "vDifUF"));
            g(new QLabel(QStringLiteral("Município"), ibs), somenteLeitura(ibs, "edtvIBSMunicipio", "vIBSMunicipio"));
            g(new QLabel(QStringLiteral("Diferimento do município"), ibs), somenteLeitura(ibs, "edtvDifMunicipio", "vDifMunicipio"));
            // The two IBS totals are members and carry no "coluna" property. A walk over the edits
            // that follows that property passes them by, so their values have to be set through
            // the members.
            edtValorTotalIBS = new QLineEdit(ibs);
            edtValorTotalIBS->setObjectName(QStringLiteral("edtValorTotalIBS"));
            edtValorTotalIBS->setReadOnly(true);
            g(new QLabel(QStringLiteral("Total do IBS"), ibs), edtValorTotalIBS);
            edtValorTotalDifIBS = new QLineEdit(ibs);
            edtValorTotalDifIBS->setObjectName(QStringLiteral("edtValorTotalDifIBS"));
            edtValorTotalDifIBS->setReadOnly(true);
            g(new QLabel(QStringLiteral("Total do diferimento do IBS"), ibs), edtValorTotalDifIBS);
        }
        t.inteira(ibs);
        // Shares the IndOP column with edtIndOP on the main tab. This one can be edited, although
        // the figures above it are read-only.
        edtcIndOp = new TDBEdicao(tbsCBSIBS, QStringLiteral("edtcIndOp"), m, QStringLiteral("IndOP"));
        t(Rotulo(tbsCBSIBS, "lblcIndOp", QStringLiteral("Código indicador de operação")), edtcIndOp);
        v->addStretch();
    }

    // Expenses and the service panels.
    {
        // The tab stacks the general expenses and the panels for services, and which of them shows
        // depends on the kind. Being separate children of one box, they can be hidden singly
        // without disturbing the others.
        auto *v = new QVBoxLayout(tbsDespesas);
        pnlDespesas = Painel(tbsDespesas, "pnlDespesas");
        {
            LinhasDoForm d(pnlDespesas);
            d(new QLabel(QStringLiteral("Frete"), pnlDespesas), new TDBEdicao(pnlDespesas, QStringLiteral("edtFrete"), m, QStringLiteral("FRETE")));
            d(new QLabel(QStringLiteral("Seguro"), pnlDespesas), new TDBEdicao(pnlDespesas, QStringLiteral("edtSeguro"), m, QStringLiteral("SEGURO")));
            // This caption is named, so that code can find it and reword it; the edit has no
            // member and goes by the name edtDespesas.
            d(Rotulo(pnlDespesas, "lblOutrasDespesas", QStringLiteral("Outras despesas:")),
              new TDBEdicao(pnlDespesas, QStringLiteral("edtDespesas"), m, QStringLiteral("DESPESAS")));
            gbxIPIDespesas = Grupo(pnlDespesas, "gbxIPIDespesas", QStringLiteral("IPI das despesas"));
            d.inteira(gbxIPIDespesas);
            auto *naoInclusas = Grupo(pnlDespesas, "gbxNaoInclusas", QStringLiteral("Não inclusas"));
            // This grid is installed in the group, while d goes on placing lines in the panel. The
            // group itself enters the panel by the inteira call that follows.
            LinhasDoForm n(naoInclusas);
            n(new QLabel(QStringLiteral("Despesas"), naoInclusas), new TDBEdicao(naoInclusas, QStringLiteral("edtDESPNAOINC"), m, QStringLiteral("DESPNAOINC")));
            d.inteira(naoInclusas);
        }
        v->addWidget(pnlDespesas);
        pnlDocrecSV = Painel(tbsDespesas, "pnlDocrecSV");
        {
            LinhasDoForm s(pnlDocrecSV);
            lblTributacaoRPS = Rotulo(pnlDocrecSV, "lblTributacaoRPS", QStringLiteral("Tributação do RPS:"));
            edtTributacaoRPS = new TDBEdicao(pnlDocrecSV, QStringLiteral("edtTributacaoRPS"), m, QString::fromUtf8("TributaçãoRPS"));
            s(lblTributacaoRPS, edtTributacaoRPS);
            // The control speaks of the sale but the column is that of the tax withheld, as with
            // COFINSRetida and PISRetido below. For what is stored, go by the column and not by
            // the name of the edit.
            edtCSLLVenda = new TDBEdicao(pnlDocrecSV, QStringLiteral("edtCSLLVenda"), m, QStringLiteral("CSLLRetida"));
            s(new QLabel(QStringLiteral("CSLL"), pnlDocrecSV), edtCSLLVenda);
            edtCOFINSVenda = new TDBEdicao(pnlDocrecSV, QStringLiteral("edtCOFINSVenda"), m, QStringLiteral("COFINSRetida"));
            s(new QLabel(QStringLiteral("COFINS"), pnlDocrecSV), edtCOFINSVenda);
            edtPISVenda = new TDBEdicao(pnlDocrecSV, QStringLiteral("edtPISVenda"), m, QStringLiteral("PISRetido"));
            s(new QLabel(QStringLiteral("PIS"), pnlDocrecSV), edtPISVenda);
            edtEstadoIncidencia = new TDBEdicao(pnlDocrecSV, QStringLiteral("edtEstadoIncidencia"), m, QString::fromUtf8("EstadoIncidênciaISSQN"));
            s(new QLabel(QStringLiteral("Estado de incidência"), pnlDocrecSV), edtEstadoIncidencia);
            edtMunicipioIncidencia = new TDBEdicao(pnlDocrecSV, QStringLiteral("edtMunicipioIncidencia"), m, QString::fromUtf8("CidadeIncidênciaISSQN"));
            s(new QLabel(QStringLiteral("Município de incidência"), pnlDocrecSV), edtMunicipioIncidencia);
            pnlDocrecSVISSRetido = Painel(pnlDocrecSV, "pnlDocrecSVISSRetido");
            pnlDocrecSVDespesasInclusas = Painel(pnlDocrecSV, "pnlDocrecSVDespesasInclusas");
            // Each panel has a line of its own and no contents yet. The five pairs before them end
            // half way along a line, after 0, 0, 1, 1 and 2, with one more on 2; inteira moves on
            // from wherever the cursor stands.
            s.inteira(pnlDocrecSVISSRetido);
            s.inteira(pnlDocrecSVDespesasInclusas);
            lblDestinoISS = Ligacao(pnlDocrecSV, "lblDestinoISS", QStringLiteral("Alterar destino do ISS"));
            s(nullptr, lblDestinoISS);
            grdVendedores = Grade(pnlDocrecSV, "grdVendedores");
            s.inteira(grdVendedores);
        }
        v->addWidget(pnlDocrecSV);
        // Added below the sales panel as empty containers, which ask for next to no height until
        // something is put in them.
        pnlServicoContratado = Painel(tbsDespesas, "pnlServicoContratado");
        pnlAutonomo = Painel(tbsDespesas, "pnlAutonomo");
        v->addWidget(pnlServicoContratado);
        v->addWidget(pnlAutonomo);
        v->addStretch();
    }

    // Classification.
    {
        auto *v = new QVBoxLayout(tbsClassificacao);
        grdDocpagev = Grade(tbsClassificacao, "grdDocpagev");
        grdDocpagcc = Grade(tbsClassificacao, "grdDocpagcc");
        v->addWidget(grdDocpagev, 1);
        v->addWidget(grdDocpagcc, 1);
        // The links of this tab are not kept in members, so the object name is the one way to
        // attach their click. The other classification tab has links with the same captions, and
        // different names keep the two sets apart.
        v->addWidget(Ligacao(tbsClassificacao, "lblDistribuirConformePedidos", QStringLiteral("Distribuir conforme pedidos")));
        v->addWidget(Ligacao(tbsClassificacao, "lblDistCCBem", QStringLiteral("Distribuir conforme bens")));
        v->addWidget(Ligacao(tbsClassificacao, "lblDistribuirCatConfProdutos", QStringLiteral("Distribuir conforme os produtos <F3>")));
        // The second classification tab is built in the same block but with a box of its own: one
        // grid for categories where the first tab has two, then the same three kinds of link.
        auto *c = new QVBoxLayout(tbsCategoria);
        grdCategoria = Grade(tbsCategoria, "grdCategoria");
        c->addWidget(grdCategoria, 1);
        c->addWidget(Ligacao(tbsCategoria, "lblDistribuirConformePedidosCls", QStringLiteral("Distribuir conforme pedidos")));
        c->addWidget(Ligacao(tbsCategoria, "lblDistCCBemCls", QStringLiteral("Distribuir conforme bens")));
        c->addWidget(Ligacao(tbsCategoria, "lblDistribuirCatCCConfProdutos", QStringLiteral("Distribuir conforme os produtos <F3>")));
    }

    // Accounting.
    {
        // The provision lies directly on the page, and the settlement in a group below it, with
        // the same four parts in each: title, grid, link to redo the entries and link to add an
        // account. A change to one half usually has to be repeated in the other.
        auto *v = new QVBoxLayout(tbsContabilizacao);
        lblLctoPro = Rotulo(tbsContabilizacao, "lblLctoPro", QStringLiteral("Provisão"));
        grdLctctbPro = Grade(tbsContabilizacao, "grdLctctbPro");
        lblRefazerLctosPro = Ligacao(tbsContabilizacao, "lblRefazerLctosPro", QStringLiteral("Refazer lançamentos"));
        lblDistribuirCCPro = Ligacao(tbsContabilizacao, "lblDistribuirCCPro", QStringLiteral("Incluir conta com rateio por Centro de Custo"));
        // The casts bring labels and grid to one type, which the braced list requires. Title, grid
        // and links appear in the order written.
        for (QWidget *w : {static_cast<QWidget *>(lblLctoPro), static_cast<QWidget *>(grdLctctbPro),
                           static_cast<QWidget *>(lblRefazerLctosPro), static_cast<QWidget *>(lblDistribuirCCPro)})
            v->addWidget(w);
        gbxContabilizacaoQuitacao = Grupo(tbsContabilizacao, "gbxContabilizacaoQuitacao", QStringLiteral("Quitação"));
        // The settlement's controls are children of the group, so a document not yet settled can
        // have them all hidden by hiding the group.
        auto *q = new QVBoxLayout(gbxContabilizacaoQuitacao);
        lblLctoQui = Rotulo(gbxContabilizacaoQuitacao, "lblLctoQui", QStringLiteral("Quitação"));
        grdLctctbQui = Grade(gbxContabilizacaoQuitacao, "grdLctctbQui");
        lblRefazerLctosQui = Ligacao(gbxContabilizacaoQuitacao, "lblRefazerLctosQui", QStringLiteral("Refazer lançamentos"));
        lblDistribuirCCQui = Ligacao(gbxContabilizacaoQuitacao, "lblDistribuirCCQui", QStringLiteral("Incluir conta com rateio por Centro de Custo"));
        for (QWidget *w : {static_cast<QWidget *>(lblLctoQui), static_cast<QWidget *>(grdLctctbQui),
                           static_cast<QWidget *>(lblRefazerLctosQui), static_cast<QWidget *>(lblDistribuirCCQui)})
            q->addWidget(w);
        v->addWidget(gbxContabilizacaoQuitacao);
    }

    // The municipal service tax.
    {
        auto *v = new QVBoxLayout(tbsBHISSDigital);
        gbxDESDocrec = Grupo(tbsBHISSDigital, "gbxDESDocrec", QStringLiteral("DES - BH"));
        // The fields belong to the group, and the group enters the page's box only at the end of
        // the block; the order does not matter to Qt, since the group already has its parent.
        LinhasDoForm s(gbxDESDocrec);
        edtModeloBHISSDigital = new TDBEdicao(gbxDESDocrec, QStringLiteral("edtModeloBHISSDigital"), m, QStringLiteral("ModeloDES30"));
        s(new QLabel(QStringLiteral("Modelo"), gbxDESDocrec), edtModeloBHISSDigital);
        lblNaturezaOperacaoNFSE = Rotulo(gbxDESDocrec, "lblNaturezaOperacaoNFSE", QStringLiteral("Natureza da operação"));
        edtNatOpeNFSE = new TDBEdicao(gbxDESDocrec, QStringLiteral("edtNatOpeNFSE"), m, QStringLiteral("NatOpeNFSE"));
        s(lblNaturezaOperacaoNFSE, edtNatOpeNFSE);
        lblTipoNegocioDES = Rotulo(gbxDESDocrec, "lblTipoNegocioDES", QStringLiteral("Tipo de negócio"));
        edtTipoNegocioDES = new TDBEdicao(gbxDESDocrec, QStringLiteral("edtTipoNegocioDES"), m, QString::fromUtf8("TipoNegócioDES30"));
        s(lblTipoNegocioDES, edtTipoNegocioDES);
        lblExigibilidadeISSQNDES = Rotulo(gbxDESDocrec, "lblExigibilidadeISSQNDES", QStringLiteral("Exigibilidade do ISSQN"));
        // A combo box in spite of the edt in its name, so code that looks it up has to ask for a
        // QComboBox. It has no entries and no column at this point.
        edtExigibilidadeISSQNDES = Lista(gbxDESDocrec, "edtExigibilidadeISSQNDES");
        s(lblExigibilidadeISSQNDES, edtExigibilidadeISSQNDES);
        edtRegimeEspecialDES = new TDBEdicao(gbxDESDocrec, QStringLiteral("edtRegimeEspecialDES"), m, QString::fromUtf8("RegimeEspecialTributaçãoDES30"));
        s(Rotulo(gbxDESDocrec, "lblRegimeEspecialDES", QStringLiteral("Regime especial")), edtRegimeEspecialDES);
        lblPreposto = Rotulo(gbxDESDocrec, "lblPreposto", QStringLiteral("Terceiro vinculado / Intermediário"));
        edtPreposto = new TDBEdicao(gbxDESDocrec, QStringLiteral("edtPreposto"), m, QStringLiteral("Preposto"));
        s(lblPreposto, edtPreposto);
        lblCEI = Rotulo(gbxDESDocrec, "lblCEI", QStringLiteral("Código da Obra (CEI)"));
        edtCEI = new TDBEdicao(gbxDESDocrec, QStringLiteral("edtCEI"), m, QStringLiteral("CodigoDaObra"));
        s(lblCEI, edtCEI);
        lblArt = Rotulo(gbxDESDocrec, "lblArt", QStringLiteral("ART"));
        edtArt = new TDBEdicao(gbxDESDocrec, QStringLiteral("edtArt"), m, QStringLiteral("Art"));
        s(lblArt, edtArt);
        bvlEntradaMaterialAplicado = Chanfro(gbxDESDocrec, "bvlEntradaMaterialAplicado");
        lblEntradaMaterialAplicado = Rotulo(gbxDESDocrec, "lblEntradaMaterialAplicado",
                                            QStringLiteral("Dedução Vinculada de Materiais, Serviços ou Repasses"));
        grdEntradaMaterialAplicado = Grade(gbxDESDocrec, "grdEntradaMaterialAplicado");
        // The eight pairs above fill rows 0 to 3, so frame, title and grid take rows 4, 5 and 6.
        // They are three separate lines and have to be shown or hidden one by one.
        s.inteira(bvlEntradaMaterialAplicado);
        s.inteira(lblEntradaMaterialAplicado);
        s.inteira(grdEntradaMaterialAplicado);
        v->addWidget(gbxDESDocrec);
        v->addStretch();
    }

    // Export and import.
    {
        auto *v = new QVBoxLayout(tbsExportacao);
        // Export and import share this tab as two panels, so the kind can show one and hide the
        // other without a second page. The import panel gets no fields here.
        pnlExportacao = Painel(tbsExportacao, "pnlExportacao");
        pnlImportacao = Painel(tbsExportacao, "pnlImportacao");
        {
            LinhasDoForm e(pnlExportacao);
            e(new QLabel(QStringLiteral("Declaração de exportação"), pnlExportacao),
              new TDBEdicao(pnlExportacao, QStringLiteral("edtDeclaracaoExportacao"), m, QStringLiteral("DeclaracaoExportacao")));
            e(new QLabel(QStringLiteral("Local de embarque"), pnlExportacao),
              new TDBEdicao(pnlExportacao, QStringLiteral("edtLocalEmbarque"), m, QStringLiteral("LocalEmbarque")));
        }
        v->addWidget(pnlExportacao);
        v->addWidget(pnlImportacao);
        v->addStretch();
    }

    // Outsourced billing.
    {
        // The grid is the page's own layout here, with no box around it, which is why this block
        // ends with fim and not with addStretch.
        LinhasDoForm t(tbsTerceirizado);
        lblFaturado = Rotulo(tbsTerceirizado, "lblFaturado", QStringLiteral("Faturado"));
        t(nullptr, lblFaturado);
        cbxFaturarTerceirizado = Lista(tbsTerceirizado, "cbxFaturarTerceirizado");
        t(new QLabel(QStringLiteral("A faturar"), tbsTerceirizado), cbxFaturarTerceirizado);
        edtClienteTerceirizado = new TDBEdicao(tbsTerceirizado, QStringLiteral("edtClienteTerceirizado"), m, QStringLiteral("Cliente"));
        cbxClienteTerceirizado = Lista(tbsTerceirizado, "cbxClienteTerceirizado");
        t(new QLabel(QStringLiteral("Cliente"), tbsTerceirizado), edtClienteTerceirizado);
        // The list of customers falls on the line of the customer's number: that pair left the
        // cursor at 2, and the list takes the last column with no caption.
        t(nullptr, cbxClienteTerceirizado);
        edtValorVendaServico = new TDBEdicao(tbsTerceirizado, QStringLiteral("edtValorVendaServico"), m, QString::fromUtf8("ValorVendaServiço"));
        t(new QLabel(QStringLiteral("Valor de venda"), tbsTerceirizado), edtValorVendaServico);
        edtAdicional = new TDBEdicao(tbsTerceirizado, QStringLiteral("edtAdicional"), m, QStringLiteral("AdicionalValorContratado"));
        t(new QLabel(QStringLiteral("Adicional"), tbsTerceirizado), edtAdicional);
        // The six placements end on row 2, so the stretch goes to row 3 and the fields stay at the
        // top.
        t.fim();
    }

    // Destination, GNRE, fuelling, maintenance.
    {
        LinhasDoForm d(tbsDestino);
        edtDATENTTRF = Data(tbsDestino, "edtDATENTTRF", m, QStringLiteral("DATENTTRF"));
        d(new QLabel(QStringLiteral("Entrada no destino"), tbsDestino), edtDATENTTRF);
        edtCODFISTRF = new TDBEdicao(tbsDestino, QStringLiteral("edtCODFISTRF"), m, QStringLiteral("CODFISTRF"));
        d(new QLabel(QStringLiteral("CFOP"), tbsDestino), edtCODFISTRF);
        // Both fields fit on row 0, and row 1 takes the spare height.
        d.fim();
    }
    {
        LinhasDoForm g(tbsGNRE);
        edtNumeroGNRE = new TDBEdicao(tbsGNRE, QStringLiteral("edtNumeroGNRE"), m, QString::fromUtf8("NúmeroGNRE"));
        g(new QLabel(QStringLiteral("Número"), tbsGNRE), edtNumeroGNRE);
        edtProtocolo = new TDBEdicao(tbsGNRE, QStringLiteral("edtProtocolo"), m, QStringLiteral("Protocolo"));
        g(new QLabel(QStringLiteral("Protocolo"), tbsGNRE), edtProtocolo);
        edtReferencia = new TDBEdicao(tbsGNRE, QStringLiteral("edtReferencia"), m, QString::fromUtf8("Referência"));
        g(new QLabel(QStringLiteral("Referência"), tbsGNRE), edtReferencia);
        // With three fields the last one opens row 1 and fills half of it. The stretch goes to row
        // 2, below the row in use, even though that line is not full.
        g.fim();
    }
    {
        LinhasDoForm a(tbsAbastecimento);
        edtVeiculo = new TDBEdicao(tbsAbastecimento, QStringLiteral("edtVeiculo"), m, QString::fromUtf8("Veículo"));
        a(new QLabel(QStringLiteral("Veículo"), tbsAbastecimento), edtVeiculo);
        edtOdometro = new TDBEdicao(tbsAbastecimento, QStringLiteral("edtOdometro"), m, QString::fromUtf8("Odômetro"));
        a(new QLabel(QStringLiteral("Odômetro"), tbsAbastecimento), edtOdometro);
        // The external fuelling lines; the works' payable shows them on its own tab.
        gbxAbastecimento = Grupo(tbsAbastecimento, "gbxAbastecimento", QStringLiteral("Dados do Abastecimento e Adicionais"));
        auto *g = new QVBoxLayout(gbxAbastecimento);
        // A child of the group, so moving the group to another tab takes the grid and its title
        // together, with no need to bind the grid again.
        grdDocpagcp = Grade(gbxAbastecimento, "grdDocpagcp");
        g->addWidget(grdDocpagcp);
        a.inteira(gbxAbastecimento);
        // The group was placed by inteira on row 1 and the cursor is already at row 2, so the
        // stretch falls on row 3. Row 2 stays empty and takes no height of its own.
        a.fim();
    }
    {
        LinhasDoForm c(tbsManutencao);
        edtSITIMP = new TDBEdicao(tbsManutencao, QStringLiteral("edtSITIMP"), m, QStringLiteral("SITIMP"));
        c(new QLabel(QStringLiteral("Impressão"), tbsManutencao), edtSITIMP);
        // A second edit on VALPREV, besides edtValprev of the financial tab. Both are bound to the
        // same source, so they work on one stored value.
        edtVALPREV = new TDBEdicao(tbsManutencao, QStringLiteral("edtVALPREV"), m, QStringLiteral("VALPREV"));
        c(new QLabel(QStringLiteral("Valor previsto"), tbsManutencao), edtVALPREV);
        c.fim();
    }
}
