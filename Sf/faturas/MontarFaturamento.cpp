/*
 * Lets the user search for documents still open to billing, pick several of one party and group
 * them in a fatura. A search builds its statement from the side and filters, lists up to 1000
 * documents and keeps their totals as hidden numbers beside the formatted text. Two flags carry
 * the state: whether a search was made and whether it holds results; AtualizarControles derives
 * the controls from them, the selection and the date choice. A change of side or filter discards
 * the result. Faturar checks the selection, hands it to the editor and removes the rows once the
 * fatura is generated.
 */
#include "Sf/faturas/MontarFaturamento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/faturas/EdicaoFaturas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sf::faturas {

// The optional conditions are added in the order party, code, branch. The parameters bind by
// position, so the caller must gather its values in that same order.
QString SqlDaSelecao(bool receber, bool parte, bool codigo, bool filial)
{
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    // Null, blank and 'P' all count as pending. The alias is filled in separately because the test
    // serves both the document's own row and its instalments.
    const QString pendente = QStringLiteral("coalesce(rtrim(%1SITPGTO), '') in ('', 'P')");
    // A document qualifies through its own row or through any pending instalment, so one whose
    // first instalment is settled still appears while a later one is open. The coalesce on Tipo
    // matters: comparing a null with <> would drop the row.
    QString sql = QStringLiteral("select distinct d.NUMINT, d.HISTORICO, d.DATAVENC, d.CODDOC, d.%1 as NUMCAD, d.FILIAL, d.NUMDOC, d.SERDOC, "
                                 "d.VALOR, d.VALORLCTO, d.SITPGTO, d.Tipo, d.DespesaPag, d.DespesaRec\n"
                                 "from %2 d\n"
                                 "where coalesce(d.FATURA, 0) = 0 and d.VALORLCTO > 0 and coalesce(d.Tipo, '') <> 'Previsão'\n"
                                 "and d.CODDOC in (select CODDOC from DOCUMENT where TIPO in ('%4'))\n"
                                 "and ((%5 and d.VALOR > 0) or exists (select 1 from %3 v where v.NUMINT = d.NUMINT and %6 and v.VALOR > 0))\n")
                      .arg(t.Parte, t.Documento, t.Parcelas, TiposFaturaveis.join(QStringLiteral("', '")), pendente.arg(QStringLiteral("d.")),
                           pendente.arg(QStringLiteral("v.")));
    if (parte)
        sql += QStringLiteral("and d.%1 = :PARTE\n").arg(t.Parte);
    if (codigo)
        sql += QStringLiteral("and d.CODDOC = :CODDOC\n");
    if (filial)
        sql += QStringLiteral("and d.FILIAL = :FILIAL\n");
    return sql + QStringLiteral("order by d.NUMINT");
}

namespace {
// the hidden document and pending totals
constexpr int kTotal = Qt::UserRole, kPendente = Qt::UserRole + 1;
}

// Orders two rows of the list by column. Numbers, amounts and dates are compared as values,
// because as text "10" would come before "9" and a date would sort by its day. The amounts come
// from the hidden roles, since the visible text carries thousands separators and a decimal comma.
bool CompararDocumentos(const QTreeWidgetItem &a, const QTreeWidgetItem &b, int coluna)
{
    switch (coluna) {
    case 1:
        return a.text(1).toInt() < b.text(1).toInt();
    case 3:
        return a.data(0, kTotal).toDouble() < b.data(0, kTotal).toDouble();
    case 4:
        return a.data(0, kPendente).toDouble() < b.data(0, kPendente).toDouble();
    case 5: {
        // no due date first; then by the first one listed
        const QDate da = QDate::fromString(a.text(5).section(u',', 0, 0).trimmed(), QStringLiteral("dd/MM/yyyy"));
        const QDate db = QDate::fromString(b.text(5).section(u',', 0, 0).trimmed(), QStringLiteral("dd/MM/yyyy"));
        // A row without a date precedes a dated one, and two without are equal: the answer is
        // false both ways, as a sort requires.
        if (!da.isValid() || !db.isValid())
            return !da.isValid() && db.isValid();
        return da < db;
    }
    default:
        return a.text(coluna) < b.text(coluna);
    }
}

} // namespace sf::faturas

using namespace sf::faturas;

namespace {

// Sends Qt's sorting to CompararDocumentos, as the base class would not know the hidden totals. An
// item outside a tree has no sort column and falls back to the first.
class TItemDoDocumento : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &outro) const override
    {
        const QTreeWidget *lista = treeWidget();
        return CompararDocumentos(*this, outro, lista ? lista->sortColumn() : 0);
    }
};

// Brazilian format with two decimals: 1234.5 reads "1.234,50".
QString Numero(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Payables of these types are listed with a text built from the document they were withheld from.
// The match is exact, accents and capitals included.
const QStringList TiposDeRetencao{QStringLiteral("INSS"), QStringLiteral("ISS"), QStringLiteral("IRRF"), QStringLiteral("INSSRPA"),
                                  QStringLiteral("RetençãoCSLL_COFINS_PIS"), QStringLiteral("RetençãoCSLL"), QStringLiteral("RetençãoCOFINS"),
                                  QStringLiteral("RetençãoPIS")};

// Opens a read-only query, on the company's connection when none is given. Values bind by
// position, and a surplus on either side is ignored without an error.
std::unique_ptr<db::Dataset> Ler(const QString &sql, const QVariantList &valores = {}, db::Connection *c = nullptr)
{
    auto d = std::make_unique<db::Dataset>();
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(c ? c : &ModuloDados->Empresa);
    d->setSql(sql);
    for (int i = 0; i < valores.size() && i < d->params().count(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

// A withholding payable names the document it was withheld from.
QString HistoricoDaRetencao(const db::Dataset &d)
{
    const QString tipo = d.fieldByName(QStringLiteral("Tipo")).asString().trimmed();
    // The payable link is tried before the receivable one, and the first that leads to an existing
    // document gives the text, such as "ISS de Nota de serviço a pagar de Fulano nº Interno: 120
    // NF 45". With neither, the row's own history is used.
    for (const auto &[coluna, tabela, parte, lado] :
         {std::tuple{"DespesaPag", "DOCPAG", "FORNECEDOR", " a pagar "}, std::tuple{"DespesaRec", "DOCREC", "CLIENTE", " a receber "}}) {
        const db::Field &f = d.fieldByName(QString::fromLatin1(coluna));
        if (f.isNull() || f.asInteger() <= 0)
            continue;
        // The left join keeps the document when its party is not registered; the name is then
        // blank.
        const auto o = Ler(QStringLiteral("select o.Tipo, c.NOMECAD, o.NUMINT, o.CODDOC, o.NUMDOC from %1 o left join CADASTRO c on c.NUMCAD = o.%2 "
                                          "where o.NUMINT = :N")
                               .arg(QString::fromLatin1(tabela), QString::fromLatin1(parte)),
                           {f.asInteger()});
        if (o->isEmpty())
            continue;
        return tipo + QStringLiteral(" de ") + o->field(0).asString().trimmed() + QString::fromLatin1(lado) + QStringLiteral("de ")
               + o->field(1).asString().trimmed() + QStringLiteral(" nº Interno: ") + o->field(2).asString() + u' '
               + o->field(3).asString().trimmed() + u' ' + o->field(4).asString().trimmed();
    }
    return d.fieldByName(QStringLiteral("HISTORICO")).asString();
}

} // namespace

// The order of construction counts: the lookup lists are opened before the fields tied to them,
// and the signals are connected before the remembered settings return, so a restored filter goes
// through the same handlers as a typed one.
TMontarFaturamento::TMontarFaturamento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarFaturamento"));
    setWindowTitle(QStringLiteral("Contas para faturamento: Seleção"));
    setMinimumSize(446, 285);
    auto *layout = new QVBoxLayout(this);
    auto *opcoes = new QGridLayout;
    rdbPagar = new QRadioButton(QStringLiteral("Contas a Pagar"), this);
    rdbPagar->setObjectName(QStringLiteral("rdbPagar"));
    rdbReceber = new QRadioButton(QStringLiteral("Contas a Receber"), this);
    rdbReceber->setObjectName(QStringLiteral("rdbReceber"));
    rdbReceber->setChecked(true);
    // The four radio buttons share one parent, and without separate groups Qt would make them
    // exclude one another: choosing a date option would clear the side.
    auto *lados = new QButtonGroup(this);
    lados->addButton(rdbPagar);
    lados->addButton(rdbReceber);
    rdbConformeDocumento = new QRadioButton(QStringLiteral("Conforme documento faturado"), this);
    rdbConformeDocumento->setChecked(true);
    rdbFixarData = new QRadioButton(QStringLiteral("Fixar data em:"), this);
    auto *datas = new QButtonGroup(this);
    datas->addButton(rdbConformeDocumento);
    datas->addButton(rdbFixarData);
    edtDataFixa = new QDateEdit(this);
    edtDataFixa->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataFixa->setCalendarPopup(true);
    auto *filial = new TEdicao(this);
    edtFilial = filial;
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    auto *parte = new TEdicao(this);
    edtParte = parte;
    edtParte->setObjectName(QStringLiteral("edtParte"));
    auto *documento = new TEdicao(this);
    edtDocumento = documento;
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    // The member receives its dataset before the guarded opening, so the lookups below have an
    // object to attach to even if the list could not be read.
    const auto lista = [this](std::unique_ptr<db::Dataset> &d, db::Connection &c, const QString &sql) {
        d = std::make_unique<db::Dataset>();
        d->setLockType(db::LockType::ReadOnly);
        d->setConnection(&c);
        d->setSql(sql);
        ExecutarProtegido(this, QStringLiteral("TMontarFaturamento::FormCreate"), [&] { d->open(); });
    };
    lista(qryFiliais_, ModuloDados->Empresa, QStringLiteral("select DESCFIL, FILIAL from FILIAL order by DESCFIL"));
    lista(qryPartes_, ModuloDados->Geral, QStringLiteral("select NOMECAD, NUMCAD from CADASTRO order by NOMECAD"));
    lista(qryDocumentos_, ModuloDados->Geral,
          QStringLiteral("select DESCDOC, CODDOC from DOCUMENT where TIPO in ('%1') order by DESCDOC").arg(TiposFaturaveis.join(QStringLiteral("', '"))));
    // Ties a code field and its lookup to each other, with both links in place before either is
    // told it is loaded. Blank is allowed because an empty field means no filter.
    const auto pesquisa = [this](TEdicao *edicao, db::Dataset *d, const QString &chave, const QStringList &colunas, const QString &nome) {
        auto *c = new TDBEdicaoPesquisa(this);
        c->setObjectName(nome);
        c->LookupField = chave;
        c->Selected = colunas;
        c->CanBeBlank = true;
        c->DefinirLookupTable(d);
        c->DefinirLinkEdit(edicao);
        edicao->DefinirLinkCombo(c);
        edicao->Loaded();
        c->Loaded();
        return c;
    };
    cbxFilial = pesquisa(filial, qryFiliais_.get(), QStringLiteral("FILIAL"),
                         {QStringLiteral("DESCFIL\t30\tDescrição"), QStringLiteral("FILIAL\t6\tFilial")}, QStringLiteral("cbxFilial"));
    cbxParte = pesquisa(parte, qryPartes_.get(), QStringLiteral("NUMCAD"), {QStringLiteral("NOMECAD\t40\tNome"), QStringLiteral("NUMCAD\t8\tNúmero")},
                        QStringLiteral("cbxParte"));
    cbxDocumento = pesquisa(documento, qryDocumentos_.get(), QStringLiteral("CODDOC"),
                            {QStringLiteral("DESCDOC\t30\tDescrição"), QStringLiteral("CODDOC\t6\tCódigo")}, QStringLiteral("cbxDocumento"));
    // The signal is emitted for typing only, so the setText here does not trigger it again. The
    // test avoids a needless setText, which would move the cursor to the end.
    connect(edtDocumento, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper())
            edtDocumento->setText(t.toUpper());
    });
    lblParte = new QLabel(QStringLiteral("Cliente:"), this);
    opcoes->addWidget(rdbPagar, 0, 0);
    opcoes->addWidget(rdbReceber, 1, 0);
    opcoes->addWidget(new QLabel(QStringLiteral("Data de cobrança"), this), 0, 1);
    opcoes->addWidget(rdbConformeDocumento, 1, 1);
    opcoes->addWidget(rdbFixarData, 2, 1);
    opcoes->addWidget(edtDataFixa, 2, 2);
    opcoes->addWidget(new QLabel(QStringLiteral("Filial:"), this), 0, 3);
    opcoes->addWidget(edtFilial, 0, 4);
    opcoes->addWidget(cbxFilial, 0, 5);
    opcoes->addWidget(lblParte, 1, 3);
    opcoes->addWidget(edtParte, 1, 4);
    opcoes->addWidget(cbxParte, 1, 5);
    opcoes->addWidget(new QLabel(QStringLiteral("Documento:"), this), 2, 3);
    opcoes->addWidget(edtDocumento, 2, 4);
    opcoes->addWidget(cbxDocumento, 2, 5);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setDefault(true);
    btnFaturar = new QPushButton(QStringLiteral("Faturar..."), this);
    btnFaturar->setObjectName(QStringLiteral("btnFaturar"));
    opcoes->addWidget(btnPesquisar, 0, 6);
    opcoes->addWidget(btnFaturar, 1, 6);
    layout->addLayout(opcoes);
    lstDocumentos = new QTreeWidget(this);
    lstDocumentos->setObjectName(QStringLiteral("lstDocumentos"));
    lstDocumentos->setRootIsDecorated(false);
    lstDocumentos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstDocumentos->setHeaderLabels({QStringLiteral("Histórico"), QStringLiteral("N°Interno"), QStringLiteral("Documento"), QStringLiteral("Valor total"),
                                    QStringLiteral("Valor faturável"), QStringLiteral("Vencimentos"), QStringLiteral("Filial"),
                                    QStringLiteral("Cliente"), QStringLiteral("Código do documento"), QStringLiteral("Tipo")});
    lstDocumentos->header()->setSectionsClickable(true);
    // Automatic sorting stays off, so rows keep the statement's order by internal number until a
    // header is clicked. Without results the list holds just a message row, which needs no
    // sorting.
    connect(lstDocumentos->header(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        if (comResultado_)
            lstDocumentos->sortItems(coluna, Qt::AscendingOrder);
    });
    lstDocumentos->setContextMenuPolicy(Qt::ActionsContextMenu);
    ppmFaturar = new QAction(QStringLiteral("&Faturar..."), lstDocumentos);
    ppmFaturar->setObjectName(QStringLiteral("ppmFaturar"));
    ppmSelecionarTudo = new QAction(QStringLiteral("&Selecionar Tudo"), lstDocumentos);
    ppmSelecionarTudo->setObjectName(QStringLiteral("ppmSelecionarTudo"));
    lstDocumentos->addActions({ppmFaturar, ppmSelecionarTudo});
    layout->addWidget(lstDocumentos, 1);
    auto *status = new QHBoxLayout;
    pnlResultado = new QLabel(this);
    pnlTotal = new QLabel(this);
    status->addWidget(pnlResultado, 1);
    status->addWidget(pnlTotal, 1);
    layout->addLayout(status);

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(btnFaturar, &QPushButton::clicked, this, [this] { Faturar(); });
    // the pop-up's "Faturar..." is the button's, refused where the button is disabled
    connect(ppmFaturar, &QAction::triggered, this, [this] {
        if (btnFaturar->isEnabled())
            Faturar();
    });
    connect(ppmSelecionarTudo, &QAction::triggered, this, [this] {
        if (comResultado_)
            lstDocumentos->selectAll();
        AtualizarControles();
    });
    // a code picked in a lookup changes the filter as much as one typed
    for (QLineEdit *e : {edtFilial, edtParte, edtDocumento})
        connect(e, &QLineEdit::textChanged, this, [this] { InvalidarPesquisa(); });
    // One button is enough: the two sides exclude each other, so either choice toggles this one.
    connect(rdbReceber, &QRadioButton::toggled, this, [this] { InvalidarPesquisa(); });
    // The due-date choice is not part of the search, so the result stays and only the controls are
    // refreshed.
    for (QRadioButton *r : {rdbConformeDocumento, rdbFixarData})
        connect(r, &QRadioButton::toggled, this, [this] { AtualizarControles(); });
    connect(lstDocumentos, &QTreeWidget::itemSelectionChanged, this, [this] { AtualizarControles(); });
    // the side, the due-date choice, the fixed date and the filters come back as they were left
    Memoria.addBoolean(QStringLiteral("rdbPagar.Checked"), [this] { return rdbPagar->isChecked(); },
                       [this](bool v) { (v ? rdbPagar : rdbReceber)->setChecked(true); });
    Memoria.addBoolean(QStringLiteral("rdbFixarData.Checked"), [this] { return rdbFixarData->isChecked(); },
                       [this](bool v) { (v ? rdbFixarData : rdbConformeDocumento)->setChecked(true); });
    // Kept as ISO text, which does not depend on the display format; a stored text that is no date
    // leaves the field as it is.
    Memoria.addText(QStringLiteral("edtDataFixa.Date"), [this] { return edtDataFixa->date().toString(Qt::ISODate); }, [this](const QString &v) {
        if (const QDate d = QDate::fromString(v, Qt::ISODate); d.isValid())
            edtDataFixa->setDate(d);
    });
    for (QLineEdit *e : {edtFilial, edtParte, edtDocumento})
        Memoria.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    // the key follows the name this window took after its base was built
    MemoriaBeforeRestorePlacement();
    RestaurarMemorias();
    // Called directly because a restore that changes nothing emits no signal; the list also needs
    // its first message row.
    AtualizarControles();
}

// The datasets are members and would be destroyed before the base class deletes the child widgets,
// leaving the lookups with dangling pointers for a while.
TMontarFaturamento::~TMontarFaturamento()
{
    // the lookups go before the lists they show
    delete cbxFilial;
    delete cbxParte;
    delete cbxDocumento;
}

bool TMontarFaturamento::Receber() const { return rdbReceber->isChecked(); }

// Without a result the list may hold a message row, which must not be counted as a document.
int TMontarFaturamento::Documentos() const { return comResultado_ ? lstDocumentos->topLevelItemCount() : 0; }

void TMontarFaturamento::Pesquisar()
{
    TAmpulheta ampulheta;
    ListarDocumentos();
}

// Runs the search with the current side and filters and refills the list, with one further query
// per document for its pending instalments.
void TMontarFaturamento::ListarDocumentos()
{
    lstDocumentos->setUpdatesEnabled(false);
    LimparLista();
    try {
        // Text that is not a number becomes 0 and, like an empty field, sets no party filter.
        const int parte = edtParte->text().trimmed().toInt();
        const QString codigo = edtDocumento->text().trimmed();
        const QString filial = edtFilial->text().trimmed();
        // Filled in the order in which SqlDaSelecao adds its conditions; swapping two would bind a
        // code to the branch.
        QVariantList valores;
        if (parte > 0)
            valores << parte;
        if (!codigo.isEmpty())
            valores << codigo;
        if (!filial.isEmpty())
            valores << filial;
        const auto d = Ler(SqlDaSelecao(Receber(), parte > 0, !codigo.isEmpty(), !filial.isEmpty()), valores);
        const TTabelasDaFatura t = TabelasDaFatura(Receber());
        int linhas = 0;
        bool cortada = false;
        for (d->first(); !d->eof(); d->next()) {
            if (d->fieldByName(QStringLiteral("NUMINT")).asInteger() <= 0)
                continue;
            // Tested before the row is added, so the list is marked as cut only when a further
            // document exists: exactly 1000 give no warning.
            if (linhas >= 1000) {
                cortada = true;
                break;
            }
            // What can still be billed: the document's own row, if pending, plus its pending
            // instalments. With the own row of 300 settled and two instalments of 300 open, it is
            // 600 with two due dates.
            double pendente = 0;
            QStringList vencimentos;
            if (d->fieldByName(QStringLiteral("SITPGTO")).asString().trimmed().isEmpty()
                || d->fieldByName(QStringLiteral("SITPGTO")).asString().trimmed() == u"P") {
                pendente += d->fieldByName(QStringLiteral("VALOR")).asFloat();
                vencimentos << d->fieldByName(QStringLiteral("DATAVENC")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
            }
            // The pending test must agree with the one in SqlDaSelecao, or a document could be
            // listed with nothing to bill.
            const auto p = Ler(QStringLiteral("select DATAVENC, VALOR from %1 where NUMINT = :N and coalesce(rtrim(SITPGTO), '') in ('', 'P') "
                                              "order by DATAVENC")
                                   .arg(t.Parcelas),
                               {d->fieldByName(QStringLiteral("NUMINT")).value()});
            for (p->first(); !p->eof(); p->next()) {
                vencimentos << p->field(0).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
                pendente += p->field(1).asFloat();
            }
            // Only on the payable side is the history replaced; the extra query runs just for the
            // withholding types.
            const bool retencao = !Receber() && TiposDeRetencao.contains(d->fieldByName(QStringLiteral("Tipo")).asString().trimmed());
            const QString historico = retencao ? HistoricoDaRetencao(*d) : d->fieldByName(QStringLiteral("HISTORICO")).asString();
            const double total = d->fieldByName(QStringLiteral("VALORLCTO")).asFloat();
            auto *item = new TItemDoDocumento(
                lstDocumentos,
                {historico.trimmed(), d->fieldByName(QStringLiteral("NUMINT")).asString(),
                 d->fieldByName(QStringLiteral("CODDOC")).asString().trimmed() + u' '
                     + FormatarNumeroFixo(d->fieldByName(QStringLiteral("NUMDOC")).asInteger(), 9, false) + u' '
                     + d->fieldByName(QStringLiteral("SERDOC")).asString().trimmed(),
                 Numero(total), Numero(pendente), vencimentos.join(QStringLiteral(", ")), d->fieldByName(QStringLiteral("FILIAL")).asString().trimmed(),
                 d->fieldByName(QStringLiteral("NUMCAD")).asString(), d->fieldByName(QStringLiteral("CODDOC")).asString().trimmed(),
                 d->fieldByName(QStringLiteral("Tipo")).asString().trimmed()});
            // Sorting and the sum of the selection read these numbers, not the formatted cells.
            item->setData(0, kTotal, total);
            item->setData(0, kPendente, pendente);
            ++linhas;
        }
        // An exception skips these lines, so the result flag stays false from LimparLista and
        // AtualizarControles disables the list.
        pesquisado_ = true;
        comResultado_ = linhas > 0;
        if (linhas == 0)
            pnlResultado->setText(QStringLiteral("Nenhum documento foi encontrado"));
        else if (linhas == 1)
            pnlResultado->setText(QStringLiteral("Apenas um documento foi encontrado"));
        else if (cortada) {
            MensagemAdvertencia(QStringLiteral("Apenas os primeiros 1000 documentos serão listados"));
            pnlResultado->setText(QStringLiteral("Mais de 1000 documentos foram encontrados, apenas 1000 estão listados"));
        } else
            pnlResultado->setText(QStringLiteral("%1 documentos foram encontrados").arg(linhas));
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        pnlResultado->setText(QStringLiteral("Ocorreu erro na última pesquisa"));
    }
    // Placed after the catch so that the list is painted again after a failure too.
    lstDocumentos->setUpdatesEnabled(true);
    AtualizarControles();
}

// Leaves the searched flag alone: a search about to run and a filter that changed each set it
// differently.
void TMontarFaturamento::LimparLista()
{
    lstDocumentos->clear();
    comResultado_ = false;
}

// Drops a result that no longer matches the side or the filters. This is more than tidiness:
// Faturar gives the editor the side chosen at that moment, and numbers listed from the other side
// would name different documents.
void TMontarFaturamento::InvalidarPesquisa()
{
    if (comResultado_) {
        LimparLista();
        pnlResultado->clear();
    }
    pesquisado_ = false;
    AtualizarControles();
}

// Derives the captions and the enabled state from the search flags, the selection and the date
// choice. Code that changes one of these has to end with a call here.
void TMontarFaturamento::AtualizarControles()
{
    lblParte->setText(Receber() ? QStringLiteral("Cliente:") : QStringLiteral("Fornecedor:"));
    lstDocumentos->headerItem()->setText(7, Receber() ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    const bool fixar = rdbFixarData->isChecked();
    edtDataFixa->setEnabled(fixar);
    if (fixar && edtDataFixa->date() == edtDataFixa->minimumDate() && ModuloDados)
        edtDataFixa->setDate(ModuloDados->ObterDataServidor());
    const bool semData = fixar && !edtDataFixa->date().isValid();
    btnPesquisar->setEnabled(!semData);
    // The searched flag picks the message: nothing found, or no search yet. The row is added only
    // to an empty list, so repeated calls do not pile up messages, and the disabled list keeps it
    // from being selected.
    if (!pesquisado_ || !comResultado_) {
        if (lstDocumentos->topLevelItemCount() == 0)
            new QTreeWidgetItem(lstDocumentos, {pesquisado_ ? QStringLiteral("Não há documentos a exibir") : QStringLiteral("Não foi realizada nenhuma pesquisa")});
        lstDocumentos->setEnabled(false);
        btnFaturar->setEnabled(false);
        ppmFaturar->setEnabled(false);
        pnlTotal->clear();
        return;
    }
    lstDocumentos->setEnabled(true);
    double soma = 0;
    // The sum uses the pending amounts, not the totals: two documents with 150 and 250.50 pending
    // show R$ 400,50, whatever was already settled.
    for (const QTreeWidgetItem *item : lstDocumentos->selectedItems())
        soma += item->data(0, kPendente).toDouble();
    // A selection with nothing pending leaves the button disabled, just like an empty one.
    if (soma > kTolerancia) {
        pnlTotal->setText(QStringLiteral("O valor total selecionado é ")
                          + QLocale(QLocale::Portuguese, QLocale::Brazil).toCurrencyString(soma, QStringLiteral("R$"), 2));
        btnFaturar->setEnabled(!semData);
    } else {
        pnlTotal->clear();
        btnFaturar->setEnabled(false);
    }
    // The menu copies the button's state, so it comes after both branches.
    ppmFaturar->setEnabled(btnFaturar->isEnabled());
}

// Checks that the selected documents share one party and have billable codes, then opens the
// editor. The list changes only after the editor reports a generated fatura; a refusal or a
// cancelled editor leaves the rows and the selection as they were.
void TMontarFaturamento::Faturar()
{
    TAmpulheta ampulheta;
    try {
        QStringList numeros;
        QString referencia;
        // Starts true and falls at the first document of another type, so it tells the editor that
        // the whole selection is service notes.
        bool notaDeServico = true;
        // the codes of the lookup: those of the five faturable types
        QStringList codigos;
        {
            const auto d = Ler(QStringLiteral("select CODDOC from DOCUMENT where TIPO in ('%1')").arg(TiposFaturaveis.join(QStringLiteral("', '"))), {},
                               &ModuloDados->Geral);
            for (d->first(); !d->eof(); d->next())
                codigos << d->field(0).asString().trimmed().toUpper();
        }
        QList<QTreeWidgetItem *> selecionados;
        // Walking the list gives the documents in the order shown on screen, whatever order they
        // were clicked in. The first one sets the party the others are compared with and heads the
        // numbers sent to the editor.
        for (int i = 0; i < lstDocumentos->topLevelItemCount(); ++i)
            if (lstDocumentos->topLevelItem(i)->isSelected())
                selecionados << lstDocumentos->topLevelItem(i);
        for (const QTreeWidgetItem *item : selecionados) {
            // Passing through a number turns a blank party into "0". Left empty, it would look
            // like a reference not yet set, and a document without a party could be grouped with
            // the next one's.
            const QString parte = QString::number(item->text(7).toInt());
            if (referencia.isEmpty())
                referencia = parte;
            else if (parte != referencia) {
                // a fatura is one party's: grouping another's under the first would bill it to the wrong one
                MensagemErro(QStringLiteral("Os documentos a faturar não são do mesmo ") + (Receber() ? QStringLiteral("cliente") : QStringLiteral("fornecedor"))
                             + QStringLiteral("; selecione os documentos de um só"));
                return;
            }
            if (!codigos.contains(item->text(8).trimmed().toUpper())) {
                MensagemErro(QStringLiteral("Documento '") + item->text(8) + QStringLiteral("' não é faturável"));
                return;
            }
            if (item->text(9) != u"Nota de serviço")
                notaDeServico = false;
            numeros << item->text(1);
        }
        if (numeros.isEmpty())
            return;
        // The null date stands for keeping the documents' own due dates. The editor is a local
        // object: it is destroyed on leaving this block, so its result must be used here.
        TEdicaoFaturas editor(this, Receber(), numeros, edtDocumento->text().trimmed(), rdbFixarData->isChecked() ? edtDataFixa->date() : QDate(),
                              false, notaDeServico);
        if (editor.NaoInicializado())
            return;
        // The generation is attempted only after the editor closes with Yes; any other answer, or
        // a generation that fails, returns before a row is removed.
        if (ui::runModal(&editor) != int(ui::ModalResult::Yes) || !editor.GerarFatura())
            return;
        // Deleting an item also takes it out of its tree, so the count below covers just the
        // documents left. The pointers in the list are dangling from here on.
        qDeleteAll(selecionados);
        const int restantes = lstDocumentos->topLevelItemCount();
        if (restantes == 0) {
            pnlResultado->setText(QStringLiteral("Todos os documentos foram faturados"));
            // The searched flag stays true, so AtualizarControles fills the emptied list with the
            // message that there is nothing to show.
            comResultado_ = false;
        } else if (restantes == 1)
            pnlResultado->setText(QStringLiteral("Apenas um documento disponível para faturamento"));
        else
            pnlResultado->setText(QStringLiteral("%1 documentos disponíveis para faturamento").arg(restantes));
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
    }
    // Reached after a generation or an exception; the early returns skip it because they change
    // neither list nor selection.
    AtualizarControles();
}

// Opens the selection window under the main one; ownership of the requester passes to the window's
// constructor.
void AbrirMontarFaturamento(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TMontarFaturamento(ui::mainWindow(), std::move(solicitante)));
}
