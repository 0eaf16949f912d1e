/*
 * Groups the pending documents of one client or supplier into a single fatura, with an editable
 * list of billing rows that must add up to the pending total. Building the dialog fills the header
 * from the first document, checks that the others belong to the same party and proposes the rows.
 * From then on cobrancas_ holds the rows and the grid shows them: LerDaGrade copies the cells in,
 * MostrarCobrancas redraws them, and both match rows by index. "Faturar" closes the dialog with
 * Yes once Validar accepts; the opener then calls GerarFatura, which packs everything with Pedido
 * and runs the generator. The last function hooks this whole sequence into the saving of a
 * financial document.
 */
#include "Sf/faturas/EdicaoFaturas.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/ModalResult.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/gravacao/AposGravar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace sf::faturas;

namespace {

// The locale is fixed to Brazil and not taken from the machine, so 1234.5 is written with the
// digits 1.234,50 on any workstation.
QString Moeda(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toCurrencyString(valor, QStringLiteral("R$"), 2); }

// Reads a column of the company parameters that are already open; it opens nothing itself. A
// closed dataset and an unknown column both give empty text, so a caller comparing with a given
// letter or digit sees a missing parameter as one that is not set.
QString ParametroDaEmpresa(const char *coluna)
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return {};
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna));
    return f ? f->asString().trimmed() : QString();
}

// The warning of the series past 'Z' is shown once in the program's run.
bool &AvisoDeSeriesMostrado()
{
    // A function-local static outlives each dialog, and returning it by reference lets Construir
    // both test it and set it.
    static bool mostrado = false;
    return mostrado;
}

// Campo is the key the rest of the code uses to find a column through Coluna(), so it must match
// the names used in MostrarCobrancas and LerDaGrade. The two flags limit a column to payables or
// to the negotiation of a return.
struct TColunaDaGrade {
    const char *Campo, *Titulo;
    bool SoPagar, SoDevolucao;
};
// The order here is the order on screen. Column 0 is therefore "Sitpgto" in a return negotiation
// and "DATAVENC" otherwise, which matters to the Enter key, since it treats an empty first cell as
// the way out of the grid.
const std::array<TColunaDaGrade, 11> ColunasDaGrade{{
    {"Sitpgto", "Valor Devolvido", false, true},
    {"DATAVENC", "Vencimento", false, false},
    {"VALOR", "Valor", false, false},
    {"CODDOC", "Documento", false, false},
    {"DESCDOC", "Descrição", false, false},
    {"NUMDOC", "Número", false, false},
    {"SERDOC", "Série", false, false},
    {"CodBarraDigitado", "Código digitado", true, false},
    {"TipoCodigoDeBarras", "Concecionárias", true, false},
    {"CODBARRAS", "Código de barras", true, false},
    {"SACAVAL", "Sacador avalista", true, false},
}};

// The billing code of a row picked from the billing codes (description, code): typed or chosen
// in "Documento", or chosen by its description in "Descrição", which writes the code.
class TListaDeCobrancas : public QStyledItemDelegate {
public:
    // The delegate keeps a reference to the list of codes, so that model has to live as long as
    // the grid. The column of the code is passed in because the description editor writes there
    // and not in its own cell.
    TListaDeCobrancas(QObject *dono, QStandardItemModel &codigos, bool porDescricao, int colunaDoCodigo)
        : QStyledItemDelegate(dono), codigos_(codigos), porDescricao_(porDescricao), colunaDoCodigo_(colunaDoCodigo)
    {
    }
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *c = new QComboBox(pai);
        c->setObjectName(porDescricao_ ? QStringLiteral("cbxDescdoc") : QStringLiteral("cbxCoddoc"));
        c->setEditable(!porDescricao_);
        // Enter on a typed code must not add an item to the model, since the same model feeds the
        // lists of both columns.
        c->setInsertPolicy(QComboBox::NoInsert);
        auto *vista = new QTableView(c);
        vista->verticalHeader()->hide();
        vista->setSelectionBehavior(QAbstractItemView::SelectRows);
        vista->horizontalHeader()->setStretchLastSection(true);
        // The model is shared and not copied, so a later reload of the codes shows in the next
        // editor without further work.
        c->setModel(&codigos_);
        c->setView(vista);
        c->setModelColumn(porDescricao_ ? 0 : 1);
        vista->setMinimumWidth(300);
        // a choice in the list, or Enter on a code typed, is the cell's value at once
        auto *delegado = const_cast<TListaDeCobrancas *>(this);
        // The order matters: commitData makes the view call setModelData while the editor still
        // exists, and closing first would lose the choice. The const_cast above is needed because
        // createEditor is const and these signals are not.
        const auto confirmar = [delegado, c] {
            emit delegado->commitData(c);
            emit delegado->closeEditor(c, QAbstractItemDelegate::NoHint);
        };
        connect(c, &QComboBox::activated, c, confirmar);
        if (QLineEdit *texto = c->lineEdit()) {
            texto->setMaxLength(3);
            connect(texto, &QLineEdit::returnPressed, c, confirmar);
        }
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        auto *c = static_cast<QComboBox *>(editor);
        const QString texto = i.data().toString().trimmed();
        // MatchFixedString ignores case, so "abc" finds "ABC". A code outside the list gives index
        // -1 and an empty selection; the editable editor then still shows the text of the cell.
        c->setCurrentIndex(c->findText(texto, Qt::MatchFixedString));
        if (c->isEditable())
            c->setEditText(texto);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        auto *c = static_cast<QComboBox *>(editor);
        // A typed code is taken even when the list does not have it: " r1 " is stored as "R1". The
        // cut to three characters is the one LerDaGrade applies to CODDOC.
        if (!porDescricao_) {
            m->setData(i, c->currentText().trimmed().toUpper().left(3));
            return;
        }
        // Writing the code and not the description keeps one source for both cells: the change of
        // CODDOC makes the grid's itemChanged handler fill in the matching description. With
        // nothing selected the row stays as it was.
        if (c->currentIndex() >= 0)
            m->setData(m->index(i.row(), colunaDoCodigo_), codigos_.item(c->currentIndex(), 1)->text());
    }

private:
    QStandardItemModel &codigos_;
    bool porDescricao_;
    int colunaDoCodigo_;
};

} // namespace

TEdicaoFaturas::TEdicaoFaturas(QWidget *dono, bool receber, const QStringList &numeros, const QString &codigoDeOrigem,
                               const QDate &vencimento, bool negociacaoDeDevolucao, bool oferecerRetencao)
    : QDialog(dono), receber_(receber), codigoDeOrigem_(codigoDeOrigem.trimmed()), devolucao_(negociacaoDeDevolucao),
      oferecerRetencao_(oferecerRetencao), personalizacao17_(PersonalizacaoCliente(17))
{
    // Texts that are not positive whole numbers are dropped: " 12 ", "abc" and "0" leave just 12.
    // If nothing remains, Construir refuses the window.
    for (const QString &n : numeros)
        if (n.trimmed().toInt() > 0)
            numeros_ << n.trimmed().toInt();
    // Must run before MontarGrade, which sizes the grid, its headers and its delegates from
    // colunas_.
    for (const TColunaDaGrade &c : ColunasDaGrade) {
        if ((c.SoPagar && receber_) || (c.SoDevolucao && !devolucao_))
            continue;
        // with the payment forms the kind of code follows its length alone
        if (!receber_ && personalizacao17_ && QLatin1StringView(c.Campo) == u"CodBarraDigitado")
            continue;
        colunas_ << QString::fromLatin1(c.Campo);
    }
    setObjectName(receber_ ? QStringLiteral("EdicaoFaturasReceber") : QStringLiteral("EdicaoFaturasPagar"));
    setWindowTitle(devolucao_ ? QStringLiteral("Negociação de pagamentos para devolução")
                              : receber_ ? QStringLiteral("Fatura a Receber: Edição") : QStringLiteral("Fatura a Pagar: Edição"));
    MontarGrade();
    // A failure while loading is shown and recorded in naoInicializado_ and does not leave the
    // constructor, so the caller receives a complete object and has to ask whether it is usable
    // before showing it.
    try {
        Construir(vencimento);
    } catch (const std::exception &e) {
        naoInicializado_ = true;
        MensagemErro(MensagemDaExcecao(e));
    }
}

TEdicaoFaturas::~TEdicaoFaturas()
{
    // the lookups go before the lists they show
    delete cbxParte;
    // Child widgets are deleted by the base class, after the members of this class are gone.
    // Without the two explicit deletes the combos would still exist when listaDePartes_ and
    // listaDeContas_ are freed.
    delete cbxConta;
}

// The dataset belongs to the unique_ptr passed in, and the pointer returned is a plain view of it.
// It is null when the company is not connected or the query fails; the caller then leaves the
// combo without a lookup table.
db::Dataset *TEdicaoFaturas::ListaDePesquisa(std::unique_ptr<db::Dataset> &propria, const QString &sql)
{
    // the window's own lists: the shared ones leave out inactive accounts and people of other
    // classes, which a grouped document may still name
    if (!ModuloDados || !ModuloDados->Empresa.isConnected())
        return nullptr;
    propria = std::make_unique<db::Dataset>();
    propria->setLockType(db::LockType::ReadOnly);
    propria->setConnection(&ModuloDados->Empresa);
    propria->setSql(sql);
    try {
        propria->open();
    } catch (const std::exception &) {
        // a company without the table keeps the code alone
        propria.reset();
    }
    return propria.get();
}

void TEdicaoFaturas::MontarGrade()
{
    auto *layout = new QVBoxLayout(this);
    auto *cabecalho = new QFormLayout;
    // Returns the widget it was given, so a control can be created, placed and assigned in one
    // expression; the casts below restore its real type.
    const auto linha = [&](const QString &rotulo, QWidget *w) {
        cabecalho->addRow(rotulo, w);
        return w;
    };
    // a code with its name beside it, picked from the list or by F2 in the register's lookup
    const auto pesquisa = [&](const QString &rotulo, TEdicao *&edicao, TDBEdicaoPesquisa *&combo, const char *nome, db::Dataset *lista,
                              const QString &chave, const QStringList &colunas, const QString &consulta, const QString &inclusao) {
        edicao = new TEdicao(this);
        edicao->setObjectName(QStringLiteral("edt") + QString::fromLatin1(nome));
        combo = new TDBEdicaoPesquisa(this);
        combo->setObjectName(QStringLiteral("cbx") + QString::fromLatin1(nome));
        combo->LookupField = chave;
        combo->Selected = colunas;
        combo->CanBeBlank = true;
        if (lista)
            combo->DefinirLookupTable(lista);
        combo->DefinirLinkEdit(edicao);
        edicao->DefinirLinkCombo(combo);
        for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(edicao), static_cast<TControleComPesquisa *>(combo)}) {
            c->MenuLookup = consulta;
            c->MenuInsert = inclusao;
        }
        edicao->Loaded();
        combo->Loaded();
        auto *par = new QHBoxLayout;
        par->addWidget(edicao);
        par->addWidget(combo, 1);
        cabecalho->addRow(rotulo, par);
        // These pairs sit in a nested layout, so the loop that later collects the widgets of the
        // form's field column does not find them. The separate list is what gives them the Enter
        // key handling too.
        pesquisas_ << edicao << combo;
    };
    // The lambda needs references to TEdicao pointers, so these locals receive the new edits
    // before they are handed to edtParte and edtConta.
    TEdicao *parte = nullptr, *conta = nullptr;
    // the side's whole register, read now: the documents' own party is never outside the list
    pesquisa(receber_ ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), parte, cbxParte, "Parte",
             ListaDePesquisa(listaDePartes_, receber_ ? QStringLiteral("select c.NOMECAD as Nomecad, r.CLIENTE as Numcad from CLIENTE r "
                                                                       "inner join CADASTRO c on c.NUMCAD = r.CLIENTE order by c.NOMECAD")
                                                      : QStringLiteral("select c.NOMECAD as Nomecad, r.FORNECEDOR as Numcad from FORNEC r "
                                                                       "inner join CADASTRO c on c.NUMCAD = r.FORNECEDOR order by c.NOMECAD")),
             QStringLiteral("Numcad"), {QStringLiteral("Nomecad\t40\tNome"), QStringLiteral("Numcad\t8\tNúmero")},
             QStringLiteral("CadastroGeralConsulta"), QStringLiteral("CadastroGeralEdicao"));
    edtParte = parte;
    edtFaturaFor = static_cast<QLineEdit *>(linha(QStringLiteral("Número dado pelo fornecedor"), new QLineEdit(this)));
    edtFaturaFor->setMaxLength(10);
    cbxTipoTitulo = static_cast<QComboBox *>(linha(QStringLiteral("Tipo de título"), new QComboBox(this)));
    PreencherTiposDeTitulo();
    edtDescricaoOutros = static_cast<QLineEdit *>(linha(QStringLiteral("Descrição (Outros)"), new QLineEdit(this)));
    edtDescricaoOutros->setMaxLength(50);
    edtDescricaoOutros->setEnabled(false);
    edtDataEmi = static_cast<QDateEdit *>(linha(QStringLiteral("Data de emissão"), new QDateEdit(this)));
    edtDataEmi->setCalendarPopup(true);
    edtDataEmi->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtFilial = static_cast<QLineEdit *>(linha(QStringLiteral("Filial"), new QLineEdit(this)));
    edtLocal = static_cast<QLineEdit *>(linha(QStringLiteral("Local"), new QLineEdit(this)));
    edtOperacao = static_cast<QLineEdit *>(linha(QStringLiteral("Operação"), new QLineEdit(this)));
    pesquisa(QStringLiteral("Conta"), conta, cbxConta, "Conta",
             ListaDePesquisa(listaDeContas_, QStringLiteral("select NOMEBANCO, CODCONTA from CONTA order by NOMEBANCO")),
             QStringLiteral("CODCONTA"), {QStringLiteral("NOMEBANCO\t35\tNome"), QStringLiteral("CODCONTA\t8\tCódigo")},
             QStringLiteral("TabelaContaCorrenteConsulta"), QStringLiteral("TabelaContaCorrenteEdicao"));
    edtConta = conta;
    edtHistorico = static_cast<QLineEdit *>(linha(QStringLiteral("Histórico"), new QLineEdit(this)));
    // The same limit of 50 is applied when PreencherCabecalho copies the document's own text, so
    // the two have to change together.
    edtHistorico->setMaxLength(50);
    cbxCarteira = static_cast<QComboBox *>(linha(QStringLiteral("Carteira"), new QComboBox(this)));
    edtCodigoCarteira = static_cast<QLineEdit *>(linha(QStringLiteral("Código:"), new QLineEdit(this)));
    edtNumeroCarteira = static_cast<QLineEdit *>(linha(QStringLiteral("Número:"), new QLineEdit(this)));
    edtCodigoRemessa = static_cast<QLineEdit *>(linha(QStringLiteral("Código da remessa:"), new QLineEdit(this)));
    // The three codes follow from the account or the portfolio chosen: CarregarCarteiras and
    // CarteiraChange fill them.
    for (QLineEdit *e : {edtCodigoCarteira, edtNumeroCarteira, edtCodigoRemessa})
        e->setReadOnly(true);
    cbxFormaDePagamento = static_cast<QComboBox *>(linha(QStringLiteral("Forma de Pagamento"), new QComboBox(this)));
    // The blank entry must stay at index 0, because FormaDePagamentoChange goes back to it after a
    // refusal. The labels are also compared as text there and in Validar, so rewording one here
    // changes those checks.
    cbxFormaDePagamento->addItems({QString(), QStringLiteral("TED"), QStringLiteral("PIX"), QStringLiteral("Cobrança bancária")});
    layout->addLayout(cabecalho);
    chkReterNaPrimeira = new QCheckBox(QStringLiteral("Reter Tributos Federais na primeira parcela gerada"), this);
    chkIgnorarDiferenca = new QCheckBox(QStringLiteral("Ignonar diferença entre o valor do documento e o valor informado no código de barras"), this);
    layout->addWidget(chkReterNaPrimeira);
    layout->addWidget(chkIgnorarDiferenca);
    layout->addWidget(new QLabel(QStringLiteral("Documentos de cobrança"), this));
    grdCobrancas = new QTableWidget(0, int(colunas_.size()), this);
    QStringList titulos;
    // colunas_ may leave columns out, so a header is found by its field name and not by its
    // position in ColunasDaGrade.
    for (const QString &c : colunas_)
        for (const TColunaDaGrade &g : ColunasDaGrade)
            if (c == QLatin1StringView(g.Campo))
                titulos << QString::fromUtf8(g.Titulo);
    grdCobrancas->setHorizontalHeaderLabels(titulos);
    grdCobrancas->setObjectName(QStringLiteral("grdCobrancas"));
    // Column 0 is the description and column 1 the code. The delegates, LerDocumentosDeCobranca
    // and DescricaoDoDocumento rely on these positions.
    documentosDeCobranca_ = new QStandardItemModel(0, 2, this);
    documentosDeCobranca_->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Documento")});
    // CODDOC and DESCDOC are shown on both sides, so Coluna cannot return -1 here. Both delegates
    // get the code's column as their target.
    grdCobrancas->setItemDelegateForColumn(Coluna("CODDOC"), new TListaDeCobrancas(grdCobrancas, *documentosDeCobranca_, false, Coluna("CODDOC")));
    grdCobrancas->setItemDelegateForColumn(Coluna("DESCDOC"), new TListaDeCobrancas(grdCobrancas, *documentosDeCobranca_, true, Coluna("CODDOC")));
    layout->addWidget(grdCobrancas, 1);
    lblTotal = new QLabel(this);
    layout->addWidget(lblTotal);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnFaturar = new QPushButton(QStringLiteral("Faturar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addWidget(btnFaturar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);

    // the side's controls
    cabecalho->setRowVisible(edtFaturaFor, !receber_);
    chkIgnorarDiferenca->setVisible(!receber_);
    for (QWidget *e : std::initializer_list<QWidget *>{cbxCarteira, edtCodigoCarteira, edtNumeroCarteira, edtCodigoRemessa})
        cabecalho->setRowVisible(e, receber_);
    if (receber_) {
        connect(edtConta, &QLineEdit::editingFinished, this, [this] { CarregarCarteiras(); });
        // an account picked in its list changes the code as much as one typed
        connect(edtConta, &QLineEdit::textChanged, this, [this] {
            // While the user types in the field the reload waits for editingFinished; without this
            // test the portfolios would be queried on each keystroke.
            if (!edtConta->hasFocus())
                CarregarCarteiras();
        });
        connect(cbxCarteira, &QComboBox::currentIndexChanged, this, [this] { CarteiraChange(); });
    }
    if (!receber_ && personalizacao17_)
        connect(cbxFormaDePagamento, &QComboBox::currentIndexChanged, this, [this] { FormaDePagamentoChange(); });
    cabecalho->setRowVisible(cbxFormaDePagamento, !receber_ && personalizacao17_);
    chkReterNaPrimeira->setVisible(oferecerRetencao_);
    // In a return negotiation the party and the place stay as the first document gave them.
    if (devolucao_) {
        edtParte->setEnabled(false);
        cbxParte->setEnabled(false);
        edtLocal->setEnabled(false);
    }
    // Connected after PreencherTiposDeTitulo has run: the first item added to an empty combo
    // already changes the index, and the handler uses edtDescricaoOutros, which did not exist yet
    // at that point.
    connect(cbxTipoTitulo, &QComboBox::currentIndexChanged, this, [this] { TipoTituloChange(); });
    connect(edtFaturaFor, &QLineEdit::textEdited, this, [this] { FaturaForChange(); });
    // The button just closes the dialog with Yes. The fatura is generated by whoever opened it,
    // which must call GerarFatura after that answer.
    connect(btnFaturar, &QPushButton::clicked, this, [this] {
        if (Validar())
            done(int(ui::ModalResult::Yes));
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    for (int i = 0; i < cabecalho->rowCount(); ++i)
        if (QLayoutItem *campo = cabecalho->itemAt(i, QFormLayout::FieldRole); campo && campo->widget())
            controlesDoCabecalho_ << campo->widget();
    controlesDoCabecalho_ << pesquisas_ << chkReterNaPrimeira << chkIgnorarDiferenca;
    for (QWidget *w : std::as_const(controlesDoCabecalho_))
        w->installEventFilter(this);
    grdCobrancas->installEventFilter(this);
    connect(grdCobrancas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Redrawing sets cells and so raises this signal too. Without the flag a half-filled grid
        // would be read back over cobrancas_.
        if (mostrando_ || !item)
            return;
        // A bar code is checked before it is stored. When it is refused, the redraw puts the code
        // still held in cobrancas_ back in the cell.
        if (colunas_.value(item->column()) == u"CODBARRAS") {
            if (!DefinirCodigoDeBarras(item->row(), item->text()))
                MostrarCobrancas();
            return;
        }
        LerDaGrade();
        // the code's description follows the code
        if (colunas_.value(item->column()) == u"CODDOC" && item->row() < int(cobrancas_.size()))
            if (QTableWidgetItem *descricao = grdCobrancas->item(item->row(), Coluna("DESCDOC"))) {
                mostrando_ = true;
                descricao->setText(DescricaoDoDocumento(cobrancas_[size_t(item->row())].CODDOC));
                mostrando_ = false;
            }
    });
}

// Returning true consumes the event and false lets the widget handle it. The header controls and
// the grid share this filter, so the grid's own keys are tested before the general Enter handling.
bool TEdicaoFaturas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grdCobrancas && evento->type() == QEvent::FocusOut) {
        // a cell's own editor is still the grid
        if (QWidget *foco = QApplication::focusWidget(); foco && grdCobrancas->isAncestorOf(foco))
            return false;
        // the grid is entered again on its first column
        if (const int linha = grdCobrancas->currentRow(); linha >= 0 && grdCobrancas->currentColumn() != 0)
            grdCobrancas->setCurrentCell(linha, 0);
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    // Keys of the numeric keypad carry an extra modifier; without removing it, Insert or Down
    // pressed there would fail the NoModifier tests below.
    const Qt::KeyboardModifiers modificadores = static_cast<QKeyEvent *>(evento)->modifiers() & ~Qt::KeypadModifier;
    if (objeto == grdCobrancas) {
        // the rows as in the editing grids: Insert adds one before the current, Down past the
        // last appends one (a blank last row is not doubled), Ctrl+Delete asks and deletes
        const int linha = grdCobrancas->currentRow();
        // With no current row, currentRow() is -1 and the new row goes to the top.
        if (tecla == Qt::Key_Insert && modificadores == Qt::NoModifier) {
            InserirCobranca(linha < 0 ? 0 : linha);
            return true;
        }
        // In an empty grid the current row is -1, and -1 + 1 >= 0 holds, so Down also creates the
        // first row. In a grid of three rows it acts from row 2.
        if (tecla == Qt::Key_Down && modificadores == Qt::NoModifier && linha + 1 >= grdCobrancas->rowCount()) {
            if (cobrancas_.empty() || !CobrancaEmBranco(cobrancas_.back()))
                InserirCobranca(int(cobrancas_.size()));
            return true;
        }
        if (tecla == Qt::Key_Delete && modificadores == Qt::ControlModifier) {
            // The range is tested before the question so that nobody is asked about a row that
            // does not exist. No is the default answer, and the key is consumed whatever the
            // reply.
            if (linha >= 0 && linha < int(cobrancas_.size())
                && ui::question(QStringLiteral("Confirmação"), QStringLiteral("Excluir o registro?"),
                                {{ui::ModalResult::Yes, QStringLiteral("&Sim")}, {ui::ModalResult::No, QStringLiteral("&Não")}}, ui::ModalResult::No)
                       == ui::ModalResult::Yes)
                ExcluirCobranca(linha);
            return true;
        }
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, evento);
    if (objeto == grdCobrancas) {
        const int linha = grdCobrancas->currentRow(), coluna = grdCobrancas->currentColumn();
        if (linha < 0)
            return false;
        const QTableWidgetItem *item = grdCobrancas->item(linha, 0);
        // Enter on an empty first cell is the keyboard's way out of the grid, on to the next
        // control.
        if (coluna == 0 && (!item || item->text().trimmed().isEmpty())) {
            focusNextChild();
            return true;
        }
        // inside the grid Enter goes on to the next cell, never to "Faturar"
        if (coluna + 1 < grdCobrancas->columnCount())
            grdCobrancas->setCurrentCell(linha, coluna + 1);
        else if (linha + 1 < grdCobrancas->rowCount())
            grdCobrancas->setCurrentCell(linha + 1, 0);
        // Consumed on the last cell of the last row as well, where the current cell does not move;
        // passing it on could reach the dialog's default button.
        return true;
    }
    // The cast serves just to compare pointers in the list. Enter acts as Tab here and so does not
    // press "Faturar" while the header is being filled.
    if (controlesDoCabecalho_.contains(static_cast<QWidget *>(objeto))) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TEdicaoFaturas::PreencherTiposDeTitulo()
{
    // the kinds are the dictionary's value list of the fatura's column ("shown=stored")
    cbxTipoTitulo->clear();
    cbxTipoTitulo->addItem(QString(), QString());
    // Without the dictionary, or without an entry for the column, the list keeps its single blank
    // kind and the window still works.
    const TInfoCampoDicionario *info = DicionarioIniciado() ? ObterInfoCampo(QStringLiteral("TipoTítulo"), TabelasDaFatura(receber_).Fatura) : nullptr;
    if (!info)
        return;
    for (QString item : ListaDeValoresDoCampo(info->ValoresAssumidos).value_or(QStringList{})) {
        item.remove(u'"');
        // The last equals sign separates the label from the stored value, so a label may contain
        // one itself: "A=B"=07 loses its quotes and gives the label A=B with the value 07. An
        // entry without the sign uses its text for both.
        const qsizetype igual = item.lastIndexOf(u'=');
        const QString rotulo = (igual < 0 ? item : item.left(igual)).trimmed();
        cbxTipoTitulo->addItem(rotulo, igual < 0 ? rotulo : item.mid(igual + 1).trimmed());
    }
}

// CODDOC and Sitpgto are left out of the test because InserirCobranca fills them in by itself, so
// a row just added still counts as blank. A date alone is enough to make it a real row. Down uses
// this to avoid a second blank row and Validar to drop such rows.
bool TEdicaoFaturas::CobrancaEmBranco(const TCobranca &c)
{
    return !c.DATAVENC.isValid() && std::abs(c.VALOR) <= kTolerancia && c.NUMDOC == 0 && c.SERDOC.trimmed().isEmpty()
           && c.CODBARRAS.trimmed().isEmpty() && c.SACAVAL.trimmed().isEmpty();
}

// Adds a row before the given position, with the default document code of the numbering, and "P"
// in a return negotiation.
void TEdicaoFaturas::InserirCobranca(int linha)
{
    // The redraw below rewrites the whole grid from cobrancas_, so what is in the cells has to be
    // read first.
    LerDaGrade();
    TCobranca nova;
    nova.CODDOC = numeracao_.CodDocGer;
    if (devolucao_)
        nova.Sitpgto = QStringLiteral("P");
    // The upper limit is the size and not the last index, so appending is allowed: with three
    // rows, 3 or 7 both append at position 3.
    linha = std::clamp(linha, 0, int(cobrancas_.size()));
    cobrancas_.insert(cobrancas_.begin() + linha, nova);
    MostrarCobrancas();
    grdCobrancas->setCurrentCell(linha, 0);
}

void TEdicaoFaturas::ExcluirCobranca(int linha)
{
    if (linha < 0 || linha >= int(cobrancas_.size()))
        return;
    // Must come before the erase. LerDaGrade pairs grid rows and billing rows by index, and after
    // the erase each later row would receive the cells of the one before it.
    LerDaGrade();
    cobrancas_.erase(cobrancas_.begin() + linha);
    MostrarCobrancas();
    // The current cell stays at the same position, or moves to the new last row: deleting row 2 of
    // three selects row 1.
    if (!cobrancas_.empty())
        grdCobrancas->setCurrentCell(std::min(linha, int(cobrancas_.size()) - 1), 0);
}

void TEdicaoFaturas::LerDocumentosDeCobranca()
{
    // removeRows keeps the header labels set in MontarGrade, which clear() would drop, and makes a
    // second call replace the list instead of doubling it.
    documentosDeCobranca_->removeRows(0, documentosDeCobranca_->rowCount());
    db::Dataset d;
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Geral);
    d.setSql(QString::fromUtf8("select DESCDOC, CODDOC from DOCUMENT where TIPO = 'Cobrança' order by DESCDOC"));
    d.open();
    for (d.first(); !d.eof(); d.next())
        documentosDeCobranca_->appendRow({new QStandardItem(d.field(0).asString().trimmed()), new QStandardItem(d.field(1).asString().trimmed())});
}

// Searches the loaded codes ignoring case. An empty or unknown code gives an empty description,
// which leaves the cell blank without refusing the code.
QString TEdicaoFaturas::DescricaoDoDocumento(const QString &codigo) const
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return {};
    for (int i = 0; i < documentosDeCobranca_->rowCount(); ++i)
        if (documentosDeCobranca_->item(i, 1)->text().compare(c, Qt::CaseInsensitive) == 0)
            return documentosDeCobranca_->item(i, 0)->text();
    return {};
}

// Gives -1 for a column this side does not show; the code that reads or writes cells tests for
// that before using the index.
int TEdicaoFaturas::Coluna(const char *campo) const { return int(colunas_.indexOf(QString::fromLatin1(campo))); }

// Loads the data in a fixed order: the header comes first because it refuses missing documents and
// mixed parties, and the codes come before the rows because drawing a row looks up its
// description. An exception from any step goes to the constructor.
void TEdicaoFaturas::Construir(const QDate &vencimento)
{
    db::Connection &c = ModuloDados->Empresa;
    if (numeros_.isEmpty())
        throw EErro(QStringLiteral("Um dos documentos selecionados para faturamento não foi encontrado."));
    PreencherCabecalho();
    LerDocumentosDeCobranca();
    // PrepararNumeros receives the document numbers, while LerPendentes below is called without
    // them, so the two must stay in this order on the same connection.
    PrepararNumeros(c, numeros_);
    numeracao_ = LerNumeracao(ModuloDados->Geral, codigoDeOrigem_);
    // Set from the company's parameter before numeracao_ is used, since both proposals below take
    // the numbering as input.
    numeracao_.NumeracaoDerivada = ParametroDaEmpresa("NumeraçãoDerivada");
    std::vector<TPendente> cabecalhos, parcelas;
    LerPendentes(c, receber_, cabecalhos, parcelas);
    // Amounts from the two lists add up per document: a document with 100 in one list and 50 in
    // the other ends with 150.
    for (const auto *lista : {&cabecalhos, &parcelas})
        for (const TPendente &p : *lista)
            pendentes_[p.Numint] += p.Valor;
    TProposta proposta;
    // A valid date puts the whole amount in one billing proposal on that day; otherwise the rows
    // follow the due dates of the documents. The refusal of a total near zero belongs to the
    // second path alone.
    if (vencimento.isValid()) {
        proposta = MontarCobrancaUnica(receber_, vencimento, cabecalhos, parcelas, numeracao_);
    } else {
        proposta = MontarCobrancasPorVencimento(receber_, cabecalhos, parcelas, numeracao_);
        if (proposta.SeriesEsgotadas && !AvisoDeSeriesMostrado()) {
            AvisoDeSeriesMostrado() = true;
            MensagemAdvertencia(QString::fromUtf8(AvisoDeSeries));
        }
        if (proposta.Total < kTolerancia)
            throw EErro(QStringLiteral("Não foi possível gerar nenhum documento destino."));
    }
    cobrancas_ = proposta.Linhas;
    // This total is fixed from here on. Editing rows does not change it, and Validar compares
    // their sum with it.
    total_ = proposta.Total;
    ultimoVencimento_ = proposta.UltimoVencimento;
    lblTotal->setText(Moeda(total_));
    MostrarCobrancas();
    if (receber_)
        CarregarCarteiras();
}

void TEdicaoFaturas::CarregarCarteiras()
{
    // Clearing and filling the combo would otherwise call CarteiraChange in the middle of the
    // load. That is why it is called by hand once the first portfolio is selected.
    const QSignalBlocker bloqueio(cbxCarteira);
    cbxCarteira->clear();
    for (QLineEdit *e : {edtCodigoCarteira, edtNumeroCarteira, edtCodigoRemessa})
        e->clear();
    const QString conta = edtConta->text().trimmed();
    if (conta.isEmpty())
        return;
    db::Dataset d;
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select Descricao, CodigoCarteira, NumeroCarteira, CodigoRemessa, Identificacao from CartCob where idCONTA = :CONTA "
                            "order by Descricao, CodigoCarteira"));
    d.params()[0].setValue(conta.toInt());
    d.open();
    for (d.first(); !d.eof(); d.next()) {
        QString rotulo;
        // Null columns add neither text nor separator. A description "Simples" with the codes 1
        // and 17, a null third code and the identification X gives "Simples: 1 17 X".
        const auto parte = [&](int i, const QString &depois) {
            if (!d.field(i).isNull())
                rotulo += d.field(i).asString().trimmed() + depois;
        };
        parte(0, QStringLiteral(": "));
        parte(1, QStringLiteral(" "));
        parte(2, QStringLiteral(" "));
        parte(3, QStringLiteral(" "));
        parte(4, QString());
        // The item carries its three codes in the order CarteiraChange reads them by position:
        // CodigoCarteira, NumeroCarteira, CodigoRemessa.
        cbxCarteira->addItem(rotulo.trimmed(), QStringList{d.field(1).asString().trimmed(), d.field(2).asString().trimmed(),
                                                           d.field(3).asString().trimmed()});
    }
    if (cbxCarteira->count() > 0) {
        cbxCarteira->setCurrentIndex(0);
        CarteiraChange();
        return;
    }
    // no portfolio: the account's own codes
    db::Dataset c;
    c.setLockType(db::LockType::ReadOnly);
    c.setConnection(&ModuloDados->Empresa);
    c.setSql(QStringLiteral("select CodigoCarteira, NumeroCarteira, CodigoRemessa from CONTA where CODCONTA = :CONTA"));
    c.params()[0].setValue(conta.toInt());
    c.open();
    // The account's own codes are cut to one, three and two characters, unlike those of a
    // portfolio, which are shown whole. An account that is not found leaves the three fields
    // empty.
    if (!c.isEmpty()) {
        edtCodigoCarteira->setText(c.field(0).asString().trimmed().left(1));
        edtNumeroCarteira->setText(c.field(1).asString().trimmed().left(3));
        edtCodigoRemessa->setText(c.field(2).asString().trimmed().left(2));
    }
}

void TEdicaoFaturas::CarteiraChange()
{
    const QStringList codigos = cbxCarteira->currentData().toStringList();
    // An empty combo has no data and so gives an empty list, which is normal for an account
    // without portfolios and returns quietly. The message appears when there are items but the
    // current one does not carry its three codes.
    if (codigos.size() != 3) {
        if (cbxCarteira->count() > 0)
            MensagemErro(QStringLiteral("Erro ao tentar localizar carteira"));
        return;
    }
    edtCodigoCarteira->setText(codigos[0]);
    edtNumeroCarteira->setText(codigos[1]);
    edtCodigoRemessa->setText(codigos[2]);
}

// Checks, as soon as TED or PIX is chosen, that the supplier's record can receive it. Other forms,
// the blank one included, pass without a query. The answer is false when the choice was refused
// and undone.
bool TEdicaoFaturas::FormaDePagamentoChange()
{
    const QString forma = cbxFormaDePagamento->currentText().toUpper();
    if (forma != u"TED" && forma != u"PIX")
        return true;
    db::Dataset d;
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select f.CONTABANCO, f.NUMAGENCIA, f.CODBANCO, f.ChavePIX from FORNEC f where f.FORNECEDOR = :FORNECEDOR"));
    d.params()[0].setValue(edtParte->text().trimmed().toInt());
    d.open();
    // A supplier without a record counts as one with all its fields blank, and the field is not
    // read in that case.
    const auto vazio = [&d](int i) { return d.isEmpty() || d.field(i).asString().trimmed().isEmpty(); };
    QString recusa;
    // TED needs the account, the agency and the bank together, so one blank field is enough to
    // refuse; PIX needs its key alone.
    if (forma == u"TED" && (vazio(0) || vazio(1) || vazio(2)))
        recusa = QStringLiteral("Os dados bancários do fornecedor não estão preenchidos.");
    else if (forma == u"PIX" && vazio(3))
        recusa = QStringLiteral("A chave de PIX do fornecedor não está preenchida.");
    if (recusa.isEmpty())
        return true;
    MensagemErro(recusa);
    // Index 0 is the blank form. The signal is blocked so that undoing the choice does not run
    // this handler again.
    const QSignalBlocker bloqueio(cbxFormaDePagamento);
    cbxFormaDePagamento->setCurrentIndex(0);
    return false;
}

// The header's values come from the first document alone; the others are read just to confirm that
// they exist and share its party.
void TEdicaoFaturas::PreencherCabecalho()
{
    db::Dataset d;
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    const TTabelasDaFatura t = TabelasDaFatura(receber_);
    d.setSql(QStringLiteral("select CODCONTA, FILIAL, LOCAL, OPERACAO, HISTORICO, %1 from %2 where NUMINT = :NUMINT").arg(t.Parte, t.Documento));
    d.params()[0].setValue(numeros_.first());
    d.open();
    if (d.isEmpty())
        throw EErro(QStringLiteral("Um dos documentos selecionados para faturamento não foi encontrado."));
    const QString conta = d.field(0).asString().trimmed();
    // An account of "0" means none and leaves the field blank, while a code that is not a number
    // is kept as it is.
    edtConta->setText(conta.toLongLong() > 0 || (!conta.isEmpty() && conta != u"0") ? conta : QString());
    edtFilial->setText(d.field(1).asString().trimmed());
    edtLocal->setText(d.field(2).asString().trimmed());
    edtOperacao->setText(d.field(3).asString().trimmed());
    edtHistorico->setText(d.field(4).asString().trimmed().left(50));
    // A null party stays an empty QVariant, so the edit is blank. In the comparison below it
    // becomes 0, the same value coalesce gives to the other documents without a party.
    parte_ = d.field(5).isNull() ? QVariant() : d.field(5).value();
    edtParte->setText(parte_.toString());
    edtDataEmi->setDate(ModuloDados->ObterDataServidor());
    // the fatura is one party's: a document of another is refused here, not grouped under the first
    db::Dataset outras;
    outras.setLockType(db::LockType::ReadOnly);
    outras.setConnection(&ModuloDados->Empresa);
    QStringList marcas;
    // The numbers are integers already, so the list joined into the SQL can contain nothing but
    // digits, signs and commas.
    for (int i = 0; i < numeros_.size(); ++i)
        marcas << QString::number(numeros_[i]);
    outras.setSql(QStringLiteral("select NUMINT, coalesce(%1, 0) from %2 where NUMINT in (%3)").arg(t.Parte, t.Documento, marcas.join(u',')));
    outras.open();
    int encontrados = 0;
    for (outras.first(); !outras.eof(); outras.next()) {
        ++encontrados;
        if (outras.field(1).asInteger() != parte_.toInt())
            throw EErro(receber_ ? QStringLiteral("Os documentos a faturar não são do mesmo cliente: fature cada cliente em separado")
                                 : QStringLiteral("Os documentos a faturar não são do mesmo fornecedor: fature cada fornecedor em separado"));
    }
    // Fewer rows than numbers means a document is gone. A number given twice also ends here: in
    // (5,5) returns its row once, so 1 found against 2 asked is refused.
    if (encontrados != numeros_.size())
        throw EErro(QStringLiteral("Um dos documentos selecionados para faturamento não foi encontrado."));
}

// Redraws the whole grid from cobrancas_. Anything typed and not yet read is lost, so callers that
// depend on it run LerDaGrade first.
void TEdicaoFaturas::MostrarCobrancas()
{
    mostrando_ = true;
    grdCobrancas->setRowCount(int(cobrancas_.size()));
    for (int i = 0; i < int(cobrancas_.size()); ++i) {
        const TCobranca &c = cobrancas_[size_t(i)];
        const auto por = [&](const char *campo, const QString &texto) {
            const int k = Coluna(campo);
            if (k >= 0)
                grdCobrancas->setItem(i, k, new QTableWidgetItem(texto));
        };
        por("Sitpgto", c.Sitpgto);
        por("DATAVENC", c.DATAVENC.toString(QStringLiteral("dd/MM/yyyy")));
        por("VALOR", QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.VALOR, 'f', 2));
        por("CODDOC", c.CODDOC);
        por("DESCDOC", DescricaoDoDocumento(c.CODDOC));
        // Zero is shown as blank, and LerDaGrade reads a blank back as zero, so the round trip
        // does not alter a row without a number.
        por("NUMDOC", c.NUMDOC > 0 ? QString::number(c.NUMDOC) : QString());
        por("SERDOC", c.SERDOC);
        por("CodBarraDigitado", c.CodBarraDigitado);
        por("TipoCodigoDeBarras", c.TipoCodigoDeBarras);
        por("CODBARRAS", c.CODBARRAS);
        por("SACAVAL", c.SACAVAL);
    }
    mostrando_ = false;
}

// Copies the cells into cobrancas_. A date or an amount that cannot be read keeps the row's
// previous value: with "31/02/2025" the old due date remains. A number that cannot be read becomes
// 0 instead.
void TEdicaoFaturas::LerDaGrade()
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < int(cobrancas_.size()) && i < grdCobrancas->rowCount(); ++i) {
        TCobranca &c = cobrancas_[size_t(i)];
        const auto texto = [&](const char *campo) {
            const int k = Coluna(campo);
            const QTableWidgetItem *item = k >= 0 ? grdCobrancas->item(i, k) : nullptr;
            return item ? item->text().trimmed() : QString();
        };
        // Tested because a hidden column reads as empty text, which would turn into "P" in windows
        // that are not a return negotiation. With the column shown, any text other than D counts
        // as P.
        if (Coluna("Sitpgto") >= 0)
            c.Sitpgto = texto("Sitpgto").toUpper() == u"D" ? QStringLiteral("D") : QStringLiteral("P");
        const QDate data = QDate::fromString(texto("DATAVENC"), QStringLiteral("dd/MM/yyyy"));
        if (data.isValid())
            c.DATAVENC = data;
        bool ok = false;
        // Read with the same locale that MostrarCobrancas writes, so "1.234,56" gives 1234.56.
        const double valor = brasil.toDouble(texto("VALOR"), &ok);
        if (ok)
            c.VALOR = valor;
        c.CODDOC = texto("CODDOC").toUpper().left(3);
        c.NUMDOC = texto("NUMDOC").toInt();
        c.SERDOC = texto("SERDOC").toUpper().left(2);
        // These columns exist for payables alone; reading them on the other side would blank the
        // fields. CODBARRAS and CodBarraDigitado are not copied here because they change through
        // DefinirCodigoDeBarras, after its checks.
        if (!receber_) {
            c.TipoCodigoDeBarras = texto("TipoCodigoDeBarras").toUpper().left(1);
            c.SACAVAL = texto("SACAVAL").left(40);
        }
    }
}

// Collects the header as typed, without checking it; Validar and Pedido both start from this. The
// description goes along just with the kind 99, and a blank party becomes an empty QVariant
// instead of party 0.
TCabecalhoDaFatura TEdicaoFaturas::Cabecalho() const
{
    TCabecalhoDaFatura f;
    f.Filial = edtFilial->text().trimmed();
    f.Local = edtLocal->text().trimmed();
    f.Operacao = edtOperacao->text().trimmed();
    f.Banco = edtConta->text().trimmed();
    f.Mensagem = edtHistorico->text().trimmed();
    f.FaturaFor = receber_ ? QString() : edtFaturaFor->text().trimmed();
    f.TipoTitulo = cbxTipoTitulo->currentData().toString();
    f.DescricaoOutros = f.TipoTitulo == u"99" ? edtDescricaoOutros->text().trimmed() : QString();
    f.FormaDePagamento = cbxFormaDePagamento->currentText();
    f.Parte = edtParte->text().trimmed().isEmpty() ? QVariant() : QVariant(edtParte->text().trimmed().toInt());
    f.DataEmi = edtDataEmi->date();
    f.CodigoCarteira = edtCodigoCarteira->text().trimmed();
    f.NumeroCarteira = edtNumeroCarteira->text().trimmed();
    f.CodigoRemessa = edtCodigoRemessa->text().trimmed();
    return f;
}

void TEdicaoFaturas::TipoTituloChange()
{
    const bool outros = cbxTipoTitulo->currentData().toString() == u"99";
    edtDescricaoOutros->setEnabled(outros);
    // Kind 99 asks for a description, so the cursor goes straight to it. Any other kind clears the
    // text, and an old description does not come back if 99 is chosen again.
    if (outros)
        edtDescricaoOutros->setFocus();
    else
        edtDescricaoOutros->clear();
}

// On a payable with derived numbering the supplier's number is the number of each billing row, so
// typing it rewrites NUMDOC in all of them, including numbers typed in the grid. Text that is not
// a number gives 0, shown as blank.
void TEdicaoFaturas::FaturaForChange()
{
    if (receber_ || !numeracao_.Derivada())
        return;
    const int numero = edtFaturaFor->text().trimmed().toInt();
    for (TCobranca &c : cobrancas_)
        c.NUMDOC = numero;
    const int atual = grdCobrancas->currentRow();
    MostrarCobrancas();
    if (atual >= 0)
        grdCobrancas->setCurrentCell(atual, 0);
}

// Checks a bar code for one row and stores it. False means the row kept its previous code, and the
// caller has to redraw the cell.
bool TEdicaoFaturas::DefinirCodigoDeBarras(int linha, const QString &codigo)
{
    if (receber_ || linha < 0 || linha >= int(cobrancas_.size()))
        return false;
    TCobranca &c = cobrancas_[size_t(linha)];
    const QString texto = codigo.trimmed();
    // An empty text removes the code and its typed form without any check.
    if (texto.isEmpty()) {
        c.CODBARRAS.clear();
        c.CodBarraDigitado.clear();
        return true;
    }
    // Reading errors and the refusals below all end in the same handler, which shows the message
    // and returns false. The row is assigned after the last check, so a refusal leaves it
    // unchanged.
    try {
        const TLeituraDoCodigo leitura = LerCodigoDeBarras(texto, c.TipoCodigoDeBarras);
        const QString repetido = DocumentoComOMesmoCodigo(ModuloDados->Empresa, texto);
        // A code that carries an amount is held to it: 150.00 read on a row of 100.00 is refused
        // unless the difference is ignored by the check box, and a code already used elsewhere is
        // refused outright. Without an amount, a repeated code is left to the user's confirmation.
        if (leitura.Valor > kTolerancia) {
            if (std::abs(leitura.Valor - c.VALOR) > kTolerancia && !chkIgnorarDiferenca->isChecked())
                throw EErro(QStringLiteral("Valor do código de barras informado, igual a ") + Moeda(leitura.Valor)
                            + QStringLiteral(", não confere com o valor do documento"));
            if (!repetido.isEmpty())
                throw EErro(repetido);
        } else if (!repetido.isEmpty()
                   && MensagemPergunta(repetido + QStringLiteral(". Você confirma a operação ?"), 4 | 0x100) != int(ui::ModalResult::Yes)) {
            return false;
        }
        // the same code on two rows of this fatura would pay one bill twice
        for (size_t i = 0; i < cobrancas_.size(); ++i)
            if (int(i) != linha && cobrancas_[i].CODBARRAS.trimmed() == texto)
                throw EErro(QStringLiteral("O código de barras informado já está em outro documento de cobrança desta fatura"));
        c.CODBARRAS = texto;
        c.CodBarraDigitado = leitura.CodBarraDigitado;
        MostrarCobrancas();
        return true;
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
}

// Has to accept the rows before GerarFatura, which does not repeat these checks. It stops at the
// first problem, shows its message and returns false with the dialog still open.
bool TEdicaoFaturas::Validar()
{
    LerDaGrade();
    // a row added and left blank is no billing document
    const auto brancas = std::remove_if(cobrancas_.begin(), cobrancas_.end(), &TEdicaoFaturas::CobrancaEmBranco);
    // The redraw brings grid and vector back to the same indexes. Without it, the LerDaGrade
    // inside Pedido would copy the cells of the removed blank rows over the real ones.
    if (brancas != cobrancas_.end()) {
        cobrancas_.erase(brancas, cobrancas_.end());
        MostrarCobrancas();
    }
    const TCabecalhoDaFatura f = Cabecalho();
    if (!f.DataEmi.isValid()) {
        MensagemErro(QStringLiteral("Data de emissão deve ser preenchida"));
        return false;
    }
    double soma = 0;
    for (const TCobranca &c : cobrancas_) {
        if (personalizacao17_ && !receber_ && f.FormaDePagamento.toUpper() == QStringLiteral("COBRANÇA BANCÁRIA") && c.CODBARRAS.trimmed().isEmpty()) {
            MensagemErro(QStringLiteral("O código de barras deve ser preenchido quando a forma de pagamento é Cobrança bancária."));
            return false;
        }
        // A due date equal to the date of issue passes. A row with an amount but no date stops
        // here as well, because an invalid QDate compares as earlier than any valid one.
        if (f.DataEmi > c.DATAVENC) {
            MensagemErro(QStringLiteral("Data de emissão da fatura não pode ser posterior a nenhum vencimento dos documentos de cobrança"));
            return false;
        }
        soma += c.VALOR;
    }
    // Compared within kTolerancia because sums of doubles are not exact. Rows of 100, 100 and 90
    // against a total of 300 are refused, and the message shows both amounts.
    if (std::abs(soma - total_) > kTolerancia) {
        MensagemErro(QStringLiteral("Valor total de cobrança é de ") + Moeda(soma) + QStringLiteral(" e está diferente do valor total a faturar que é de ")
                     + Moeda(total_));
        return false;
    }
    return true;
}

namespace {

// Passes the generator's progress on to the progress window. It holds a reference, so the window
// has to exist for as long as the generator runs.
class TNaJanela : public TAcompanhamento {
public:
    explicit TNaJanela(TEvolucaoFaturamento &j) : j_(j) {}
    bool Cancelado() override { return j_.Cancelado(); }
    void Documento(int numint, const QDate &vencimento, double valor) override
    {
        // The tree owns the item from its construction, so the pointer is not kept or deleted
        // here.
        auto *item = new QTreeWidgetItem(j_.lstDocs, {QString::number(numint), vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                                            QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2)});
        (void)item;
        j_.Avancar();
    }

private:
    TEvolucaoFaturamento &j_;
};

} // namespace

// Gathers all that the generator needs in one value, so the run does not read the controls. The
// grid is read once more first, to include the last edits.
TPedidoDeFatura TEdicaoFaturas::Pedido()
{
    LerDaGrade();
    TPedidoDeFatura p;
    p.Receber = receber_;
    p.Numeros = numeros_;
    p.Pendentes = pendentes_;
    p.Cabecalho = Cabecalho();
    p.Cobrancas = cobrancas_;
    p.Total = total_;
    p.NegociacaoDeDevolucao = devolucao_;
    // The check box counts just when the option was offered, since otherwise it is hidden from the
    // user.
    p.ReterNaPrimeira = oferecerRetencao_ && chkReterNaPrimeira->isChecked();
    p.FormaDePagamento = !receber_ && personalizacao17_;
    p.RetencoesNoReceber = ParametroDaEmpresa("TratarTributosFederais").toUpper() == u"Q";
    p.NumeroDaFaturaNosDocumentos = receber_ && numeracao_.Derivada() && numeracao_.NumeracaoDerivada == u"1";
    return p;
}

// Runs the generator and keeps its answer in resultado_. True means a fatura number above zero; an
// exception is shown here and does not reach the caller.
bool TEdicaoFaturas::GerarFatura()
{
    const TPedidoDeFatura p = Pedido();
    // Cleared first, so that a failed run cannot leave the number of an earlier fatura for the
    // caller to read.
    resultado_ = {};
    if (Acompanhamento) {
        // a program's own run: no window
        try {
            resultado_ = sf::faturas::GerarFatura(ModuloDados->Empresa, p, *Acompanhamento);
            return resultado_.Fatura > 0;
        } catch (const std::exception &e) {
            MensagemErro(MensagemDaExcecao(e));
            resultado_ = {};
            return false;
        }
    }
    // Created without a parent because it stays open with its list after this dialog is closed and
    // destroyed.
    auto *evolucao = new TEvolucaoFaturamento(nullptr);
    TNaJanela naJanela(*evolucao);
    try {
        evolucao->Iniciar();
        // The bar's length is the number of billing rows, and TNaJanela moves it one step for each
        // document reported.
        evolucao->pgbEvolucao->setMaximum(int(cobrancas_.size()));
        evolucao->DefinirFase(QStringLiteral("Gerando fatura..."));
        resultado_ = sf::faturas::GerarFatura(ModuloDados->Empresa, p, naJanela);
        // the window stays with its list until its "OK", and frees itself then
        evolucao->Terminar(true);
        evolucao->pnlPrincipal->setEnabled(true);
        // A run that ends without an exception but without a number was interrupted. The window
        // says so and stays open, and the caller receives false.
        if (resultado_.Fatura < 1) {
            evolucao->setWindowTitle(QStringLiteral("Faturamento interrompido"));
            evolucao->DefinirFase(QString::fromUtf8(falhas::Interrompido));
            return false;
        }
        QDate ultimo;
        // Worked out from the rows as they are now, because the user may have changed the due
        // dates since the proposal.
        for (const TCobranca &c : cobrancas_)
            if (!ultimo.isValid() || c.DATAVENC > ultimo)
                ultimo = c.DATAVENC;
        evolucao->setWindowTitle(QStringLiteral("Faturamento concluído"));
        evolucao->DefinirFase(resultado_.Documentos.size() == 1 ? QStringLiteral("Foi gerado 1 documento")
                                                                : QStringLiteral("Foram gerados %1 documentos").arg(resultado_.Documentos.size()));
        evolucao->lblFatura->setText(QStringLiteral("Foi gerada a fatura %1, de valor %2, \r\ncom último vencimento em %3.")
                                            .arg(resultado_.Fatura)
                                            .arg(Moeda(total_), ultimo.toString(QStringLiteral("dd/MM/yyyy"))));
        return true;
    } catch (const std::exception &e) {
        // On an error the window is ended with false, unlike the runs above that keep their list,
        // and the message takes its place.
        evolucao->Terminar(false);
        MensagemErro(MensagemDaExcecao(e));
        resultado_ = {};
        return false;
    }
}

void sf::faturas::InstalarFaturamentoNaGravacao()
{
    // The handler captures nothing, so it can stay installed without depending on the life of any
    // window. It receives the document just being saved and answers whether it was invoiced.
    sf::DefinirFaturamentoNaGravacao([](TEdicaoDocFinanceiro &editor, int numint, bool receber) {
        // the code of the billing documents is picked in the grid
        TEdicaoFaturas faturas(&editor, receber, {QString::number(numint)}, QString(), QDate(), false, false);
        // a window that could not be built leaves the document uninvoiced: the save is refused
        if (faturas.FalhaNaCriacaoDoFaturamento())
            return false;
        // Yes is given after Validar has accepted the rows. Cancelling returns false, the same
        // answer as a failure.
        if (ui::runModal(&faturas) != int(ui::ModalResult::Yes))
            return false;
        return faturas.GerarFatura() && faturas.Resultado().Fatura > 0;
    });
}
